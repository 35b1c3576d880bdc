/*
 * Lists, copies and checks the layout files of one folder. A copy checks the source, asks for the
 * new name and reads the layout and its memo file into memory before it writes anything, so a
 * failure up to that point leaves the folder unchanged. Listing and copying treat names that
 * differ only in case as the same name. Both functions that ask about printer information end in
 * layoutdateiBereinigen, which loads a file and does not change it.
 */
#include "forms/berichte/layoutdateien.h"

#include "platform/core/localpath.h"
#include "platform/db/xbase.h"
#include "platform/report/layout.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

namespace vz::berichte {

namespace {

const QString kEndung = QStringLiteral(".frx");

QString ohneEndung(const QString &name)
{
    QString n = name.trimmed();
    // Cuts one extension only: "A.frx" becomes "A", but "A.frx.frx" becomes "A.frx". The trim
    // comes first, since a blank after the extension would hide it.
    if (n.endsWith(kEndung, Qt::CaseInsensitive))
        n.chop(kEndung.size());
    return n;
}

// The existing file of `datei` in the folder, found without regard to case;
// "" when there is none.
QString vorhandeneDatei(const QDir &ordner, const QString &datei)
{
    const QString pfad = vz::findExisting(QDir::cleanPath(ordner.absoluteFilePath(datei)));
    // A folder that bears the name counts as no file.
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

// The memo file beside a layout file (same name, ".frt" in any case).
QString memodateiVon(const QString &layoutdatei)
{
    const QFileInfo fi(layoutdatei);
    // completeBaseName() cuts only after the last dot, so "a.b.frx" leads to "a.b.frt" and not to
    // "a.frt".
    return vorhandeneDatei(fi.dir(), fi.completeBaseName() + QStringLiteral(".frt"));
}

// A file that does not exist has no permission bits and therefore counts as protected too.
bool schreibgeschuetzt(const QString &datei)
{
    // the owner's write bit, as the Windows attribute says: an administrator's
    // right to write anyway does not make it writable
    return !(QFileInfo(datei).permissions() & QFileDevice::WriteOwner);
}

// Whether the file begins as a table of the old report writer.
bool alteBinaerliste(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray anfang = f.read(1);
    // An empty or unreadable file answers false, so alleDruckinfosLoeschen passes it on to
    // layoutdateiBereinigen without asking for a memo file.
    return !anfang.isEmpty() && vz::db::xbaseFamilyOf(quint8(anfang.at(0))).has_value();
}

// Writes `inhalt` whole into a new file `ziel` of `ordner`: a temporary file
// first, then its name, never over a file that exists. The reason of a
// failure in `grund` (empty when `ziel` was taken meanwhile).
bool neuSchreiben(const QDir &ordner, const QString &ziel, const QByteArray &inhalt, QString &grund)
{
    // Lies in the target folder, so the later rename stays within one folder. Process number and
    // random number keep parallel copies apart; the latter is padded to eight hex digits, so 255
    // gives "000000ff". The ending ".tmp" keeps a leftover out of the listings, which look for
    // ".frx".
    const QString zwischen =
        ordner.filePath(QStringLiteral(".%1.%2.%3.tmp")
                            .arg(QFileInfo(ziel).fileName())
                            .arg(QCoreApplication::applicationPid())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    QFile neu(zwischen);
    if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        grund = neu.errorString();
        return false;
    }
    // The content has to be on the disk before the file gets its final name, or a crash could
    // leave a short file under that name. flush() comes before fsync(), which covers only what the
    // system has already received.
    const bool geschrieben = neu.write(inhalt) == inhalt.size() && neu.flush() && ::fsync(neu.handle()) == 0;
    // Taken before close(), which can reset the error.
    grund = neu.errorString();
    neu.close();
    if (!geschrieben) {
        QFile::remove(zwischen);
        return false;
    }
    // a rename never replaces a file: one made meanwhile stays
    if (!neu.rename(ziel)) {
        // An empty reason tells layoutKopieren that the name was taken, and it looks for the next
        // one; any other reason ends the copy.
        grund = QFileInfo::exists(ziel) ? QString() : neu.errorString();
        QFile::remove(zwischen);
        return false;
    }
    return true;
}

bool lesen(const QString &datei, QByteArray &inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    inhalt = f.readAll();
    // readAll() returns what it got up to an error, so the error state decides, and `inhalt`
    // counts only after true. An empty file is read successfully.
    return f.error() == QFileDevice::NoError;
}

} // namespace

// ------------------------------------------------------------ listing

Layoutverzeichnis Layoutverzeichnis::lesen(const QString &ordner)
{
    Layoutverzeichnis v;
    // QDir takes an empty path as the current folder, whose files would be listed without this
    // test.
    if (ordner.trimmed().isEmpty())
        return v;
    // "*.FRX" in any case: the folder's names compared here, not by the pattern
    for (const QFileInfo &fi : QDir(ordner).entryInfoList(QDir::Files, QDir::Name)) {
        if (!fi.fileName().endsWith(kEndung, Qt::CaseInsensitive))
            continue;
        // Where the file system keeps case apart, "A.frx" and "a.FRX" share the key "a", and the
        // one listed first keeps its date.
        const QString name = ohneEndung(fi.fileName()).toLower();
        if (!v.m_daten.contains(name))
            v.m_daten.insert(name, fi.lastModified().date());
    }
    return v;
}

QDate Layoutverzeichnis::datum(const QString &name) const
{
    // An unknown name gives a default QDate, which is invalid; enthaelt rests on that.
    return m_daten.value(ohneEndung(name).toLower());
}

// ------------------------------------------------------------ copy

QString layoutnameBereinigen(const QString &name)
{
    QString n = name.toUpper();
    QString out;
    out.reserve(n.size());
    for (const QChar c : std::as_const(n)) {
        // The category also covers the control characters from 127 to 159, which the comparison
        // with 32 does not reach.
        if (c.category() == QChar::Other_Control || c.unicode() < 32)
            continue;
        if (QStringLiteral("/\\>#*:?| ").contains(c))
            continue;
        out.append(c);
    }
    return out;
}

QString kopievorschlag(const QString &ort, const QString &layout)
{
    const QString name = ohneEndung(layout);
    const qsizetype strich = name.indexOf(QLatin1Char('_'));
    // With the town "Ulm" and the layout "ALT_Liste 1.frx", the part after the first "_" is "Liste
    // 1", the joined name "Ulm_Liste 1" and the proposal "ULM_LISTE1".
    return layoutnameBereinigen(ort.trimmed() + QLatin1Char('_') + (strich < 0 ? name : name.mid(strich + 1)));
}

QString layoutKopieren(const QString &ordner, const QString &layout, const QString &ort, const Namensfrage &frage)
{
    const QString quelle = layout.trimmed();
    if (quelle.isEmpty()) {
        glMeldung(QStringLiteral("Es wurde kein Bericht zum Kopieren ausgewählt."));
        return {};
    }
    if (!vz::report::Layout::isPlainName(quelle)) {
        glFehler(vz::report::Layout::notPlainNameMessage(quelle));
        return {};
    }
    const QString quelldatei = ordner.trimmed().isEmpty() ? QString() : vz::report::Layout::find(ordner, quelle);
    if (quelldatei.isEmpty() || !QFileInfo(quelldatei).isFile()) {
        glMeldung(QStringLiteral("Die angegebene Datei wurde nicht gefunden."));
        return {};
    }
    if (!frage)
        return {};
    const std::optional<QString> antwort =
        frage(QStringLiteral("Bitte geben Sie einen Dateinamen für die neue Datei ein."),
              QStringLiteral("Dateiname der neuen Datei eingeben"), kopievorschlag(ort, quelle));
    if (!antwort || antwort->trimmed().isEmpty())
        return {}; // cancelled or left empty: nothing copied
    // Cleaned before the extension is cut: "neu .frx" becomes "NEU.FRX" and then "NEU". An answer
    // of ".frx" alone ends up empty and is refused below.
    const QString name = ohneEndung(layoutnameBereinigen(*antwort));
    if (name.isEmpty()) {
        glMeldung(QStringLiteral("Der Name „%1“ besteht nur aus Zeichen, die in einem Dateinamen nicht stehen "
                                 "dürfen: es wurde nichts kopiert.")
                      .arg(antwort->trimmed()));
        return {};
    }
    if (!vz::report::Layout::isPlainName(name)) {
        glMeldung(QStringLiteral("Der Name „%1“ ist kein Dateiname im Listenordner: es wurde nichts kopiert.").arg(name));
        return {};
    }

    QByteArray layoutinhalt;
    QByteArray memoinhalt;
    const QString memodatei = memodateiVon(quelldatei);
    // A memo file that exists but cannot be read stops the copy, which would otherwise be a layout
    // without its memo.
    if (!lesen(quelldatei, layoutinhalt) || (!memodatei.isEmpty() && !lesen(memodatei, memoinhalt))) {
        glFehler(QStringLiteral("Die Liste %1 kann nicht gelesen werden: es wurde nichts kopiert.").arg(quelldatei));
        return {};
    }
    const QDir dir = QFileInfo(quelldatei).dir();
    // The copy keeps the spelling of the source's extensions, so "LISTE.FRX" gives a copy ending
    // in ".FRX".
    const QString layoutendung = QStringLiteral(".") + QFileInfo(quelldatei).suffix();
    const QString memoendung = memodatei.isEmpty() ? QStringLiteral(".frt") : QStringLiteral(".") + QFileInfo(memodatei).suffix();
    // A memo file alone also makes a name taken, because memodateiVon would find it as the memo of
    // the new layout.
    const auto belegt = [&](const QString &kandidat) {
        return !vorhandeneDatei(dir, kandidat + kEndung).isEmpty()
            || !vorhandeneDatei(dir, kandidat + QStringLiteral(".frt")).isEmpty();
    };
    // a name taken meanwhile moves the copy on to the next free one
    for (int n = 0, versuche = 0; versuche < 100; ++versuche) {
        QString kandidat = name;
        // With "NEU" and "NEU_1" present, n goes from 0 to 2 and the copy becomes "NEU_2". n keeps
        // its value between attempts, so the search goes on where it stopped, and the limit of 100
        // attempts ends the loop if names keep being taken.
        while (belegt(n == 0 ? name : name + QStringLiteral("_%1").arg(n)))
            ++n;
        if (n > 0)
            kandidat = name + QStringLiteral("_%1").arg(n);
        const QString layoutziel = dir.filePath(kandidat + layoutendung);
        QString grund;
        if (!neuSchreiben(dir, layoutziel, layoutinhalt, grund)) {
            if (grund.isEmpty())
                continue;
            glFehler(QStringLiteral("Die Liste %1 kann nicht geschrieben werden: %2").arg(layoutziel, grund));
            return {};
        }
        // The memo file follows the layout under the same name. If it fails, the layout just
        // written has to go as well, before the next name is tried or the copy ends.
        if (!memodatei.isEmpty()) {
            const QString memoziel = dir.filePath(kandidat + memoendung);
            if (!neuSchreiben(dir, memoziel, memoinhalt, grund)) {
                QFile::remove(layoutziel); // the copy's own file, just written
                if (grund.isEmpty())
                    continue;
                glFehler(QStringLiteral("Die Liste %1 kann nicht geschrieben werden: %2").arg(memoziel, grund));
                return {};
            }
        }
        return kandidat;
    }
    glFehler(QStringLiteral("Für die Kopie der Liste %1 ist kein freier Name zu finden.").arg(quelle));
    return {};
}

// ------------------------------------------------------------ printer information

bool layoutdateiBereinigen(const QString &datei)
{
    if (schreibgeschuetzt(datei)) {
        glMeldung(QStringLiteral("Die Datei ist schreibgeschützt"));
        return false;
    }
    // Loading serves only as the test for a text layout; the loaded content is not used further.
    const auto layout = vz::report::Layout::load(datei);
    if (!layout) {
        glFehler(layout.error());
        return false;
    }
    // a text layout holds no printer setup and no start-up code: nothing to remove
    return true;
}

bool druckinfoLoeschen(const QString &ordner, const QString &layout)
{
    // Asked before the checks, so a "no" ends without a message even when no layout is selected.
    if (!glFrageJN(QStringLiteral("Wollen Sie die Druckinfos für die ausgewählte Liste wirklich löschen?")))
        return false;
    const QString name = layout.trimmed();
    if (name.isEmpty()) {
        glMeldung(QStringLiteral("Es wurde kein Bericht ausgewählt."));
        return false;
    }
    if (!vz::report::Layout::isPlainName(name)) {
        glFehler(vz::report::Layout::notPlainNameMessage(name));
        return false;
    }
    const QString datei = ordner.trimmed().isEmpty() ? QString() : vz::report::Layout::find(ordner, name);
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        glMeldung(QStringLiteral("Die angegebene Datei wurde nicht gefunden."));
        return false;
    }
    return layoutdateiBereinigen(datei);
}

int alleDruckinfosLoeschen(const QString &ordner)
{
    const QDir dir(ordner);
    QFileInfoList dateien;
    // The list is made before the question, so a file added while the question is open is not
    // included. An empty `ordner` must not be listed, since QDir would take it as the current
    // folder.
    if (!ordner.trimmed().isEmpty())
        for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name))
            if (fi.fileName().endsWith(kEndung, Qt::CaseInsensitive))
                dateien.append(fi);
    if (!glFrageJN(QStringLiteral("Wollen Sie die Druckinfos aller Berichte löschen?")))
        return 0;
    vz::ui::TransientText &text = vz::ui::transientText();
    text.show(QStringLiteral("Druckinformationen werden gelöscht!"));
    int bereinigt = 0;
    for (const QFileInfo &fi : std::as_const(dateien)) {
        const QString datei = fi.absoluteFilePath();
        // Tested here as well as in layoutdateiBereinigen, so that a protected file is left before
        // the memo check and its path is not shown as being worked on.
        if (schreibgeschuetzt(datei)) {
            glMeldung(QStringLiteral("Die Datei ist schreibgeschützt"));
            continue;
        }
        // An old layout with its memo file goes on to layoutdateiBereinigen like the others; only
        // the lone one gets this message of its own.
        if (alteBinaerliste(datei) && memodateiVon(datei).isEmpty()) {
            glMeldung(QStringLiteral("FRT Datei fehlt: ") + fi.fileName());
            continue;
        }
        text.show(datei);
        if (layoutdateiBereinigen(datei))
            ++bereinigt;
    }
    text.clear();
    return bereinigt;
}

} // namespace vz::berichte
