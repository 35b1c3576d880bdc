/*
 * Carries out small screen and workstation tasks as free functions whose shared state lies in
 * function-local statics: the end routine, the progress record, its window factory, the bell and
 * the report catalogue. Programs install their callbacks there and the procedures look them up at
 * each call. With nothing installed, the progress functions keep their figures, glBeep uses the
 * terminal and glReport gives a message. glDocumentOpen gathers its failures as a code, which
 * glDokumentFehlertext turns into the text shown. glReport writes the arguments that
 * glReportVorwahl reads back in the started program.
 */
#include "programs/glutil/globerflaeche.h"

#include "platform/core/localpath.h"
#include "platform/ui/desktop.h"
#include "platform/ui/transienttext.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <cstdio>

namespace {

// --- leaving
std::function<void()> &programmEnde()
{
    // A local static is constructed at the first call, so an installer that runs before main
    // already finds it usable. The other slots below work the same way.
    static std::function<void()> ende;
    return ende;
}

// --- progress
struct Fortschritt {
    // Kept apart from fenster, because a progress run counts as open even when no factory is
    // installed or the factory gives no window.
    bool offen = false;
    double gesamt = 0;
    std::unique_ptr<glFortschrittFenster> fenster;
};

Fortschritt &fortschritt()
{
    static Fortschritt f;
    return f;
}

glFortschrittFabrik &fortschrittFabrik()
{
    static glFortschrittFabrik fabrik;
    return fabrik;
}

// --- bell, reports
std::function<void()> &glocke()
{
    static std::function<void()> g;
    return g;
}

std::function<void()> &reportKatalog()
{
    static std::function<void()> k;
    return k;
}

// These are the codes glDocumentOpen sets by itself. Each needs a case in glDokumentFehlertext,
// since a code with an empty text ends the call without a message.
constexpr int kDateiNichtGefunden = 2;
constexpr int kPfadNichtGefunden = 3;
constexpr int kZugriffVerweigert = 5;
constexpr int kKeineAnwendung = 31;

} // namespace

// --- leaving the program -------------------------------------------------

void glSetProgrammEnde(std::function<void()> ende)
{
    programmEnde() = std::move(ende);
}

bool glShutdownInstalliert()
{
    // Turns false as soon as glShutdown has taken the routine out, thus already while that routine
    // is still closing windows.
    return static_cast<bool>(programmEnde());
}

bool glShutdown()
{
    if (!glFrageJN(QStringLiteral("Wollen Sie das Programm verlassen ?")))
        return false;
    // Taken out first: closing the forms and windows must not ask again.
    const std::function<void()> ende = std::exchange(programmEnde(), {});
    // With no routine installed a Ja still answers true; there is just nothing to run.
    if (ende)
        ende();
    return true;
}

// --- the progress window -------------------------------------------------

void glSetFortschrittFenster(glFortschrittFabrik fabrik)
{
    fortschrittFabrik() = std::move(fabrik);
}

int glFortschrittProzent(double gesamt, double aktuell)
{
    // The negated comparisons are also true for NaN, which a plain "<= 0" would let through.
    // Infinite values are refused as well, so the division below works on finite positive numbers.
    if (!(gesamt > 0) || !(aktuell > 0) || !std::isfinite(gesamt) || !std::isfinite(aktuell))
        return 0;
    // Rounding down keeps 100 for a finished run: 199 of 200 is 99.5 and shows 99.
    const double prozent = std::floor(aktuell * 100.0 / gesamt);
    // The comparison is made as a double, before the cast, because a quotient beyond the range of
    // int must not be converted.
    return prozent >= 100.0 ? 100 : static_cast<int>(prozent);
}

bool glFortschritt(double pnGesamt, double pnAktuell, const QString &pcTitel)
{
    const QString titel = pcTitel.isEmpty() ? QStringLiteral("Fortschritt") : pcTitel;
    Fortschritt &f = fortschritt();
    if (!f.offen) {
        // Set before the factory runs: a call that comes back in while the window is being made
        // takes the update branch, finds no window yet and does not start a second one.
        f.offen = true;
        f.gesamt = pnGesamt;
        if (const glFortschrittFabrik &fabrik = fortschrittFabrik())
            f.fenster = fabrik(pnGesamt, pnAktuell, titel);
        return true;
    }
    if (f.fenster)
        f.fenster->aktualisieren(pnAktuell, titel);
    return true;
}

bool glFortschrittAus()
{
    Fortschritt &f = fortschritt();
    // Destroying the object is the one signal the window gets to close. The factory stays
    // installed, so the next glFortschritt starts afresh with a new total.
    f.fenster.reset();
    f.offen = false;
    f.gesamt = 0;
    return true;
}

bool glFortschrittOffen()
{
    return fortschritt().offen;
}

double glFortschrittGesamt()
{
    return fortschritt().gesamt;
}

// --- transient texts and pauses ------------------------------------------

void glSleep(double pnWait, const QString &pcText)
{
    // NaN, infinity and negative values become a pause of 0, since lround has no usable result for
    // the first two. A wait of 0.5 becomes 500 milliseconds.
    const double sekunden = std::isfinite(pnWait) && pnWait > 0 ? pnWait : 0.0;
    vz::ui::transientText().pause(pcText, static_cast<int>(std::lround(sekunden * 1000.0)));
}

void glWaitWindow(const QString &pcText)
{
    if (pcText.isEmpty())
        vz::ui::transientText().clear();
    else
        vz::ui::transientText().show(pcText);
}

// --- documents, bell, clock, reports -------------------------------------

QString glDokumentFehlertext(int code)
{
    switch (code) {
    // Code 0 has an error text here, although glDocumentOpen uses 0 for "no error"; it therefore
    // asks for a text only when its code is not 0.
    case 0:
    case 8:
        return QStringLiteral("Es steht nicht genügend Speicher zur Verfügung");
    case 2:
        return QStringLiteral("Datei nicht gefunden");
    case 3:
        return QStringLiteral("Pfad nicht gefunden");
    case 5:
        return QStringLiteral("Zugriff auf Datei verweigert");
    case 11:
        return QStringLiteral("Keine ausführbare Datei");
    case 26:
        return QStringLiteral("Datei gesperrt oder geöffnet");
    case 27:
        return QStringLiteral("Ungültige Dateiverknüpfung");
    case 29:
        return QStringLiteral("DDE-Aktion schlug fehl");
    case 30:
        return QStringLiteral("DDE-Aktion blockiert");
    case 31:
        return QStringLiteral("Keine Anwendung mit diesem Dateityp verknüpft");
    case 32:
        return QStringLiteral("DLL nicht gefunden");
    default:
        return {};
    }
}

void glDocumentOpen(const QString &pcDocument)
{
    int code = 0;
    QString pfad;
    if (pcDocument.trimmed().isEmpty()) {
        // An empty name is settled before the path look-up, where an empty text stands for the
        // installation folder and not for a missing file.
        code = kDateiNichtGefunden;
    } else {
        pfad = glLokalerPfad(pcDocument);
        if (pfad.isEmpty())
            return; // its drive is not mapped: reported
    }
    // Shown after the path has been resolved, because the early return above would otherwise leave
    // this text standing.
    vz::ui::transientText().show(QStringLiteral("Starte Applikation"));
    if (code == 0) {
        const QFileInfo datei(pfad);
        // The checks run from the outside in, so that the first obstacle gives the message. For a
        // missing "briefe/a.txt" the parent decides: code 2 when the folder "briefe" exists, code
        // 3 when it does not. The desktop is asked last, and its refusal becomes code 31.
        if (!datei.exists())
            code = QFileInfo(datei.absolutePath()).isDir() ? kDateiNichtGefunden : kPfadNichtGefunden;
        else if (!datei.isReadable())
            code = kZugriffVerweigert;
        else if (!vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(datei.absoluteFilePath())).ok)
            code = kKeineAnwendung;
    }
    if (code != 0) {
        const QString text = glDokumentFehlertext(code);
        if (!text.isEmpty())
            vz::ui::transientText().showAndWait(text);
    }
    vz::ui::transientText().clear();
}

void glBeep()
{
    if (const std::function<void()> &g = glocke()) {
        g();
        return;
    }
    // Flushed at once, so that the bell sounds now and not with some later output.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void glSetBeep(std::function<void()> g)
{
    glocke() = std::move(g);
}

bool glTimeSync()
{
    const QString server = ProjektUmgebung().text("ntp_serveraddress").trimmed();
    if (server.isEmpty())
        return true;
    // The name goes to the program as one argument; one that begins with "-"
    // would be taken for an option.
    static const QRegularExpression rechnername(QStringLiteral("^[A-Za-z0-9\\[][A-Za-z0-9.:\\[\\]-]*$"));
    // "zeit-1.lan" and a bracketed address match; "-q" fails at its first character, and a name
    // with a blank, slash or underscore fails further on.
    if (!rechnername.match(server).hasMatch()) {
        glFehler(QStringLiteral("Der Zeitserver '%1' ist kein gültiger Rechnername.").arg(server));
        return false;
    }
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("ntpdate"));
    if (programm.isEmpty()) {
        glFehler(QStringLiteral("Das Programm 'ntpdate' ist nicht vorhanden."));
        return false;
    }
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, {server});
    // From here on a failure is answered with false alone; the two messages above cover just the
    // bad name and the missing program.
    if (!prozess.waitForStarted(10000))
        return false;
    if (!prozess.waitForFinished(60000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed at
        // the return.
        prozess.kill();
        prozess.waitForFinished(5000);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
}

bool glReport()
{
    if (ProjektUmgebung().has(QStringLiteral("vr_report")) && ProjektUmgebung().trimmedFlag("vr_report")) {
        QStringList argumente;
        // Blanks count only for deciding whether there is a key. The key itself is passed on
        // untrimmed, because its group and number are parts of fixed width.
        const QString key = ProjektUmgebung().text("torepokey");
        if (!key.trimmed().isEmpty())
            argumente = {QStringLiteral("TOREPOKEY=") + key,
                         QStringLiteral("TOREPOSEEK=") + ProjektUmgebung().text("toreposeek")};
        // glProgrammOrdner answers with a trailing separator, so the program name can follow
        // directly.
        return glProgrammStarten(glProgrammOrdner() + QStringLiteral("vr_report"), argumente);
    }
    if (const std::function<void()> &katalog = reportKatalog()) {
        katalog();
        // The catalogue routine returns nothing, so having called it counts as success.
        return true;
    }
    glFehler(QStringLiteral("Der Berichtskatalog steht in diesem Programm nicht zur Verfügung."));
    return false;
}

void glSetReportKatalog(std::function<void()> katalog)
{
    reportKatalog() = std::move(katalog);
}

std::optional<glReportVorwahlwerte> glReportVorwahl(const QStringList &argumente)
{
    std::optional<glReportVorwahlwerte> out;
    const QString key = QStringLiteral("TOREPOKEY="), seek = QStringLiteral("TOREPOSEEK=");
    for (const QString &a : argumente) {
        if (a.startsWith(key)) {
            // The value is made even when nothing follows "TOREPOKEY=", so an empty key differs
            // from a missing argument. When the argument occurs twice, the later one wins.
            if (!out)
                out.emplace();
            out->toRepoKey = a.mid(key.size());
        }
    }
    // A second pass makes the order of the arguments irrelevant: "TOREPOSEEK=7" before
    // "TOREPOKEY=A" still gives A and 7. Without a key the selection is dropped.
    if (out)
        for (const QString &a : argumente)
            if (a.startsWith(seek))
                out->toRepoSeek = a.mid(seek.size());
    return out;
}

QString glUser_Name()
{
    if (ProjektUmgebung().text("user_nr").trimmed() == QLatin1String("*"))
        return QStringLiteral("*");
    return ProjektUmgebung().text("user_name1").trimmed() + QStringLiteral(", ")
        + ProjektUmgebung().text("user_name2").trimmed();
}

QString glFileSize(const QString &pcFile, const QString &pcWas)
{
    Q_UNUSED(pcWas);
    // each store's archive bytes, named by the memo file the archives once filled
    struct Speicher {
        const char *was, *tabelle, *feld, *datei;
    };
    // Table and column names go into the SQL text from this fixed list; pcFile merely picks
    // entries by comparison and does not become part of a statement.
    static const Speicher speicher[] = {
        {"ANLAGE", "anlage", "anhang", "ANLAGE.FPT"},
        {"AUFTANLA", "auftanla", "anlagen", "AUFTANLA.FPT"},
        {"RECHANLA", "rechanla", "anlage", "RECHANLA.FPT"},
    };
    const QString was = pcFile.trimmed().toUpper();
    const std::shared_ptr<vz::db::Session> sitzung = vz::db::currentSession();
    if (!sitzung)
        return {};
    const double grenze = ProjektUmgebung().number(QStringLiteral("filesize"));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString bericht;
    for (const Speicher &s : speicher) {
        if (was != QLatin1String("ALL") && was != QLatin1String(s.was))
            continue;
        const QString tabelle = QString::fromLatin1(s.tabelle);
        if (!sitzung->tableDef(tabelle))
            continue; // a store this database does not have
        auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT SUM(LENGTH(\"%1\")) FROM {%2}").arg(QString::fromLatin1(s.feld), tabelle)));
        if (!r) {
            // A failed store costs just its own line; the loop goes on with the next one.
            glDatenfehler(r.error());
            continue;
        }
        // SUM over a table without rows gives one row holding NULL, which toLongLong turns into 0.
        // The isEmpty test covers a result with no row at all.
        const qint64 bytes = r->rows.isEmpty() ? 0 : r->rows.front().value(0).toLongLong();
        // Adding half a kilobyte before the whole-number division rounds: 511 bytes give 0, 512
        // give 1 and 1536 give 2.
        const qint64 kilobyte = (bytes + 512) / 1024;
        // The last argument cuts a name longer than 20 characters, so the colon keeps its column.
        // 1234567 KB appears as "1.234.567" with two blanks before it.
        QString zeile = QString::fromLatin1(s.datei).leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(':')
            + deutsch.toString(kilobyte).rightJustified(11, QLatin1Char(' ')) + QStringLiteral(" KB");
        // The rounded figure is compared, the same one the line shows. With a limit of 0 each line
        // gets the mark, even one of 0 KB.
        if (static_cast<double>(kilobyte) >= grenze)
            zeile += QString(10, QLatin1Char(' ')) + QStringLiteral("<<!reorg!>> ;");
        bericht += zeile + QLatin1Char('\r');
    }
    return bericht;
}
