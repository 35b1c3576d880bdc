/*
 * Runs one of three restores, chosen by the key given to ruecksicherungAusfuehren: the lists, the
 * whole data, or the data of another client. The last two meet in einlesen, which has the open
 * database replaced and then opens the data folder again. The client import first packs the other
 * client's data into an archive, so that einlesen gets an archive in both cases. Each path asks
 * the user before its work begins.
 */
#include "forms/berichte/ruecksicherungen.h"

#include "forms/shell/symand.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/glutil/glmandanten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/syreorg/ruecksicherung.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vz::berichte {

namespace {

const QString kZip = u"Zip-Archive (*.zip *.ZIP)"_s;

QString vomUm(const QString &datei)
{
    const QDateTime t = QFileInfo(datei).lastModified();
    return u"vom: "_s + t.date().toString(u"dd.MM.yyyy"_s) + u" um: "_s + t.time().toString(u"hh:mm:ss"_s);
}

// The live data folder's database: the one the program has open.
std::optional<vz::db::DatabaseConfig> liveDatenbank()
{
    const auto s = vz::db::currentSession();
    if (!s) {
        glFehler(u"Es ist kein Datenbestand geöffnet."_s);
        return std::nullopt;
    }
    // Returned by value, so the settings stay usable after the database has been closed for the
    // restore.
    return s->database().config();
}

// Replaces the database with the archive and opens the data folder again.
void einlesen(const QString &archiv, const Ruecksicherungsaufruf &aufruf, bool eigeneNamen)
{
    const auto live = liveDatenbank();
    if (!live)
        return;
    vz::kl::JahreswechselDienst *dienst = vz::kl::jahreswechselDienst();
    if (!dienst) {
        // the program could not open its data folder again: it would go on with the replaced database
        glFehler(u"In diesem Programm kann keine Sicherung eingelesen werden. Es wurde nichts verändert."_s);
        return;
    }
    // Set by the callback below. It stays false when the restore ends before closing anything, and
    // then the data folder need not be opened again.
    bool geschlossen = false;
    Ruecksicherungsauftrag a;
    a.archiv = archiv;
    a.datenbank = *live;
    // Only the client import passes true, as its data come from another installation; for a backup
    // chosen as a file the names stay unset.
    if (eigeneNamen)
        a.eigeneNamen = std::make_pair(aufruf.name1, aufruf.name2);
    // Captures local variables by reference, so it may be called only while this function runs.
    // The caller's tables are closed before the database they belong to.
    a.verbindungenSchliessen = [&] {
        if (aufruf.tabellenSchliessen)
            aufruf.tabellenSchliessen();
        dienst->jahresDatenbankSchliessen();
        geschlossen = true;
    };
    glWaitWindow(u"Rücksicherung läuft - Bitte Warten"_s);
    const Ruecksicherung r = datensicherungEinlesen(a);
    glWaitWindow(QString());
    // Depends on the closing alone, not on success: after a failed restore the data folder has to
    // be opened again too. The tables follow the database here, the reverse of the closing order.
    if (geschlossen) {
        vz::kl::Datenordnerwahl wahl;
        wahl.ordner = ProjektUmgebung().text(u"setpath"_s);
        wahl.anmelden = false;
        wahl.versionPruefen = false;
        vz::kl::datenordnerWechseln(wahl);
        if (aufruf.tabellenOeffnen)
            aufruf.tabellenOeffnen();
    }
    // Shown only now, when the data folder has been opened again.
    if (r.eingelesen)
        glMeldung(r.meldung);
    else
        glFehler(r.meldung);
}

void listen(const Ruecksicherungsaufruf &aufruf)
{
    const QString datei = glOeffnenDateiWaehlen(aufruf.eltern, aufruf.importordner, kZip, u"Sicherung"_s);
    if (datei.isEmpty())
        return;
    if (!glFrageJN(u"Sicherungsdatei: "_s + QFileInfo(datei).fileName() + u"\r\r"_s + vomUm(datei) + u"\r\r"_s
                   + u"Soll die Rücksicherung der Listen jetzt gestartet werden?"_s))
        return;
    glWaitWindow(u"Rücksicherung der Listen läuft - Bitte Warten"_s);
    // This path does not go through einlesen, so the data folder is neither closed nor opened
    // again here.
    listensicherungEinlesen(datei);
    glWaitWindow(QString());
}

void daten(const Ruecksicherungsaufruf &aufruf)
{
    const QString datei = glOeffnenDateiWaehlen(aufruf.eltern, QDir::currentPath(), kZip, u"Sicherung"_s);
    if (datei.isEmpty())
        return;
    if (!glFrageJN(u"Um die Gesamstsicherung einlesen zu können,\rmüssen alle anderen Benutzer das Programm\r"
                   u"beenden.\r\rSicherungsdatei: "_s
                   + QFileInfo(datei).fileName() + u"\r\r"_s + vomUm(datei)
                   + u"\r\rSoll die Rücksicherung jetzt gestartet werden?"_s))
        return;
    einlesen(datei, aufruf, false);
}

void mandant(const Ruecksicherungsaufruf &aufruf)
{
    // Both sides are compared as absolute paths, so a trailing slash or a relative spelling makes
    // no difference.
    const QString eigener = QDir(glPRGPfad()).absolutePath();
    QString ordner;
    // Asks again after the user has chosen this installation itself, and ends when the choice is
    // cancelled or the list has fewer than two entries.
    for (;;) {
        const std::optional<QString> wahl = symandWaehlen();
        if (!wahl || wahl->isEmpty())
            return;
        if (QDir(*wahl).absolutePath() != eigener) {
            ordner = *wahl;
            break;
        }
        glMeldung(u"Sie können einen Mandanten nicht auf sich selber kopieren!"_s);
        // a list with only this installation offers nothing else
        const auto alle = mandantenLesen(mandantenDatei());
        if (!alle || alle->size() < 2)
            return;
    }
    const auto live = liveDatenbank();
    if (!live)
        return;
    const QString quelle = QDir(ordner).filePath(u"dat"_s);
    // on PostgreSQL the data folder's last component names the schema
    const bool selbst = QDir(quelle) == QDir(live->dataFolder)
                        || (live->engine == vz::db::Engine::Postgres
                            && QFileInfo(quelle).fileName().compare(QFileInfo(live->dataFolder).fileName(),
                                                                    Qt::CaseInsensitive)
                                   == 0);
    // The test above compared installation folders, this one the data. Without it the import could
    // pack the very database that einlesen then replaces.
    if (selbst) {
        glMeldung(u"Sie können einen Mandanten nicht auf sich selber kopieren!"_s);
        return;
    }
    // Takes over the connection settings of the open database. Schema and name are cleared because
    // they belong to that database and not to the source folder.
    vz::db::DatabaseConfig q = *live;
    q.dataFolder = quelle;
    q.schema.clear();
    q.name.clear();
    const QString archiv = glLokalerPfad(
        mandantenArchiv(ordner + u"dat/"_s, ProjektUmgebung().text(u"exportpfad"_s), vz::Clock::today()));
    if (archiv.isEmpty())
        return;
    if (!glFrageJN(u"Soll der Mandant jetzt importiert werden?"_s))
        return;
    glWaitWindow(u"Sicherung läuft - Bitte Warten"_s);
    const QString fehler = mandantPacken(q, archiv);
    glWaitWindow(QString());
    // An empty text means success. On an error the open database is still untouched, because only
    // einlesen below replaces it.
    if (!fehler.isEmpty()) {
        glFehler(fehler + u" Es wurde nichts verändert."_s);
        return;
    }
    einlesen(archiv, aufruf, true);
}

} // namespace

// True says only that the key is known, not that anything was restored: a cancelled choice or a
// failed restore answers true as well. Blanks around the key and its case do not matter, so "
// mandantimport " starts the client import.
bool ruecksicherungAusfuehren(const QString &key, const Ruecksicherungsaufruf &aufruf)
{
    const QString k = key.trimmed().toUpper();
    if (k == u"VR_SICHERUNG_LISTEN"_s)
        listen(aufruf);
    else if (k == u"VR_SICHERUNG"_s)
        daten(aufruf);
    else if (k == u"MANDANTIMPORT"_s)
        mandant(aufruf);
    else
        return false;
    return true;
}

} // namespace vz::berichte
