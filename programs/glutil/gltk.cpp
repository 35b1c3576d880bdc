/*
 * Turns calls of the tk procedures into bracketed command texts and carries these out itself: a
 * Tabellenkalkulation object reads each text, gathers the files to open and hands them to the
 * desktop in one step at the end. The queuing procedures only append to the caller's mctkbefehl;
 * tkStart chooses the way by setting tkname, and tkExcel97 sends the queue after its own opening
 * command. tkBefehlAusfuehren reaches the same procedures by name through the table in prozeduren.
 * Writing a cursor to a file is a separate path that joins the hand-over in tkListeUebergeben.
 */
#include "programs/glutil/gltk.h"

#include "platform/core/localpath.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/office/befehlstext.h"
#include "platform/office/textverarbeitung.h"
#include "platform/report/cursorsource.h"
#include "platform/report/export.h"
#include "programs/glutil/glhandover_p.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>

using vz::office::Anweisung;
using vz::office::BefehlsWert;
using vz::office::befehlsText;

namespace {

const QString kNichtGestartet = QStringLiteral("Excel konnte nicht gestartet werden !");

// Holds for "excel97" in any case and with blanks around it, but not for "EXCEL97ro": tkStart does
// not send the queue for that family, so the procedures that ask here queue nothing for it.
bool istExcel97()
{
    return ProjektUmgebung().text(QStringLiteral("tkname")).trimmed().compare(QLatin1String("EXCEL97"),
                                                                              Qt::CaseInsensitive) == 0;
}

// The spreadsheet program of one hand-over: it carries out the commands
// sent to it and at the end hands the opened files to the desktop.
class Tabellenkalkulation {
public:
    // Carries out one queue entry, which may hold several commands. The first command that fails
    // ends the entry with false; files gathered before it stay in m_dateien, but uebergeben then
    // returns without calling zeigen.
    bool senden(const QString &eintrag)
    {
        // an empty entry is sent and carried out as nothing
        if (eintrag.trimmed().isEmpty())
            return true;
        QList<Anweisung> anweisungen;
        QString fehler;
        if (!vz::office::befehleLesen(eintrag, &anweisungen, &fehler)) {
            glFehler(fehler);
            return false;
        }
        for (const Anweisung &a : anweisungen) {
            // A condition is decided by taking its function as 0, so it holds only when it is
            // compared with 0. "[if AppMinimize() = 0 then AppMinimize]" is carried out, while
            // "[if ExistingBookmark("X") then Bold 1]" has no comparison and is passed over. That
            // keeps Bold and Insert away from ausfuehren, which would refuse them as unknown
            // words.
            if (a.bedingung) {
                const QString bedingung = a.bedingung->wort.toLower();
                bool gilt = false;
                if (bedingung == QLatin1String("existingbookmark"))
                    gilt = a.vergleich && *a.vergleich == 0; // a sheet has no bookmarks
                else if (bedingung == QLatin1String("appminimize"))
                    gilt = a.vergleich && *a.vergleich == 0; // the window is never minimised here
                else
                    return unbekannt(a.bedingung->wort);
                if (!gilt)
                    continue;
            }
            if (!ausfuehren(a))
                return false;
        }
        return true;
    }

    bool zeigen() const { return vz::glhandover::zeigen(m_dateien, kNichtGestartet); }

private:
    static bool unbekannt(const QString &wort)
    {
        glFehler(QStringLiteral("Der Befehl \"%1\" ist der Tabellenkalkulation nicht bekannt und wird nicht ausgeführt.")
                     .arg(wort));
        return false;
    }

    // Carries out one command whose condition, if it has one, already holds. Opening a file here
    // only notes it in m_dateien; the desktop is not involved until zeigen.
    bool ausfuehren(const Anweisung &a)
    {
        const QString wort = a.befehl.wort.toLower();
        // Words accepted without effect, in lower case because wort is lowered before the search.
        // Both spellings are needed: tkExcel97 sends "App.Minimize", tkEXCEL97ro sends
        // "AppMinimize".
        static const QStringList fenster{QStringLiteral("app.minimize"), QStringLiteral("app.maximize"),
                                         QStringLiteral("appminimize"),  QStringLiteral("appmaximize"),
                                         QStringLiteral("filetemplates"), QStringLiteral("toolsprotectdocument")};
        if (fenster.contains(wort))
            return true;
        if (wort != QLatin1String("open") && wort != QLatin1String("fileopen"))
            return unbekannt(a.befehl.wort);
        // The file name may come as the argument Name, as in "[FileOpen .Name = ...]", or as the
        // first positional one, as in "[Open(...)]". Name wins when both are there, even if it is
        // empty.
        const BefehlsWert *benannt = a.befehl.benannt(QStringLiteral("Name"));
        const QList<BefehlsWert> pos = a.befehl.positionen();
        const QString name = (benannt ? benannt->alsText() : pos.isEmpty() ? QString() : pos.front().alsText()).trimmed();
        if (name.isEmpty()) {
            glFehler(QStringLiteral("Im Befehl \"%1\" fehlt der Dateiname.").arg(a.text));
            return false;
        }
        const QString pfad = glLokalerPfad(name);
        if (pfad.isEmpty())
            return false;
        // A folder of that name is refused as well. The message shows the name as the command gave
        // it, not the local path looked up.
        if (!QFileInfo(pfad).isFile()) {
            glFehler(QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(name));
            return false;
        }
        const BefehlsWert *ro = a.befehl.benannt(QStringLiteral("Readonly"));
        // Any number other than 0 asks for the read-only copy; a missing Readonly, 0 or a value
        // that is no number leads to the file itself.
        if (ro && ro->alsZahl().value_or(0) != 0) {
            const QString temp = glTempPfad();
            if (temp.isEmpty())
                return false;
            QString fehler;
            const QString kopie = vz::office::schreibgeschuetzteKopie(pfad, temp, &fehler);
            if (kopie.isEmpty()) {
                glFehler(fehler);
                return false;
            }
            // The copy takes the place of the file in the list, so the desktop never gets the path
            // of the original for a read-only opening.
            m_dateien << kopie;
        } else {
            m_dateien << pfad;
        }
        return true;
    }

    // The files in the order of their commands, one entry per opening command, so a file opened
    // twice is listed twice.
    QStringList m_dateien;
};

// Each hand-over gets its own Tabellenkalkulation, so no file of an earlier one is left in the
// list. zeigen is reached only after every command has succeeded.
bool uebergeben(const QStringList &befehle)
{
    Tabellenkalkulation t;
    for (const QString &b : befehle)
        if (!t.senden(b))
            return false;
    return t.zeigen();
}

// The procedures that can be called by name, under lower-case keys. An entry returns false when
// the number or kind of the arguments does not fit, and then calls nothing; otherwise it returns
// true and puts the procedure's own answer into *r. The two must not be mixed up: a failed
// hand-over is true with *r false.
const QHash<QString, vz::glhandover::Prozedur> &prozeduren()
{
    using vz::glhandover::logisch;
    using vz::glhandover::text;
    using A = QList<BefehlsWert>;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QHash<QString, vz::glhandover::Prozedur> t = [] {
        QHash<QString, vz::glhandover::Prozedur> h;
        h.insert(QStringLiteral("tkstart"), [](QStringList &q, const A &a, bool *r) {
            // Both arguments may be left out, but one that is given must have the right kind.
            // tkStart("C:\liste.xls", .T.) sends the queue too; tkStart() passes an empty name and
            // false.
            if (a.size() > 2 || (a.size() >= 1 && !text(a, 0)) || (a.size() == 2 && !logisch(a, 1)))
                return false;
            *r = tkStart(text(a, 0).value_or(QString()), logisch(a, 1).value_or(false), q);
            return true;
        });
        h.insert(QStringLiteral("tkexcel97"), [](QStringList &q, const A &a, bool *r) {
            if (a.size() > 2 || (a.size() >= 1 && !text(a, 0)) || (a.size() == 2 && !logisch(a, 1)))
                return false;
            *r = tkExcel97(text(a, 0).value_or(QString()), logisch(a, 1).value_or(false), q);
            return true;
        });
        h.insert(QStringLiteral("tkexcel97ro"), [](QStringList &, const A &a, bool *r) {
            if (a.size() != 1 || !text(a, 0))
                return false;
            *r = tkEXCEL97ro(*text(a, 0));
            return true;
        });
        h.insert(QStringLiteral("tkbefehl"), [](QStringList &q, const A &a, bool *r) {
            if (a.size() != 1 || !text(a, 0))
                return false;
            *r = tkBefehl(q, *text(a, 0));
            return true;
        });
        // One function serves two keys, so the name can be written with the umlaut or with "oe".
        // The same holds for einfuegen below.
        const vz::glhandover::Prozedur oeffnen = [](QStringList &q, const A &a, bool *r) {
            if (a.size() != 1 || !text(a, 0))
                return false;
            *r = tkDateiOeffnen(q, *text(a, 0));
            return true;
        };
        h.insert(QStringLiteral("tkdateiöffnen"), oeffnen);
        h.insert(QStringLiteral("tkdateioeffnen"), oeffnen);
        h.insert(QStringLiteral("tkfettein"), [](QStringList &q, const A &a, bool *r) {
            if (a.size() != 1 || !text(a, 0))
                return false;
            *r = tkFettEin(q, *text(a, 0));
            return true;
        });
        h.insert(QStringLiteral("tkfettaus"), [](QStringList &q, const A &a, bool *r) {
            if (a.size() != 1 || !text(a, 0))
                return false;
            *r = tkFettAus(q, *text(a, 0));
            return true;
        });
        const vz::glhandover::Prozedur einfuegen = [](QStringList &q, const A &a, bool *r) {
            if (a.size() != 2 || !text(a, 0) || !text(a, 1))
                return false;
            *r = tkEinfuegen(q, *text(a, 0), *text(a, 1));
            return true;
        };
        h.insert(QStringLiteral("tkeinfügen"), einfuegen);
        h.insert(QStringLiteral("tkeinfuegen"), einfuegen);
        h.insert(QStringLiteral("tkpfadceck"), [](QStringList &, const A &a, bool *r) {
            if (!a.isEmpty())
                return false;
            // The folder that tkPfadCeck returns has no place in a logical answer and is dropped;
            // the call counts as successful either way.
            tkPfadCeck();
            *r = true;
            return true;
        });
        return h;
    }();
    return t;
}

} // namespace

bool tkStart(const QString &cDatei, bool lSenden, const QStringList &mctkbefehl)
{
    const QString familie = ProjektUmgebung().text(QStringLiteral("tkname")).trimmed();
    // The order of the two tests does not matter, as whole names are compared. For "EXCEL97ro"
    // lSenden and the queue are not passed on.
    if (familie.compare(QLatin1String("EXCEL97"), Qt::CaseInsensitive) == 0)
        return tkExcel97(cDatei.trimmed(), lSenden, mctkbefehl);
    if (familie.compare(QLatin1String("EXCEL97ro"), Qt::CaseInsensitive) == 0)
        return tkEXCEL97ro(cDatei.trimmed());
    glFehler(QStringLiteral("Die Tabellenkalkulation '%1' (Einstellung tkname) ist nicht bekannt.").arg(familie));
    return false;
}

bool tkExcel97(const QString &cDatei, bool lSenden, const QStringList &mctkbefehl)
{
    QStringList befehle{QStringLiteral("[App.Minimize]"), QStringLiteral("[App.Maximize]")};
    // The queue hangs on the file: with an empty name lSenden has no effect, and only the two
    // window commands are sent, which do nothing. The opening command precedes the queue, so this
    // file is also the first in the list handed over.
    if (!cDatei.trimmed().isEmpty()) {
        befehle << QStringLiteral("[Open(%1)]").arg(befehlsText(cDatei));
        if (lSenden)
            befehle << mctkbefehl;
    }
    return uebergeben(befehle);
}

bool tkEXCEL97ro(const QString &cDatei)
{
    // The FileOpen is built even when cDatei is empty; unlike in tkExcel97, this ends in the
    // message about the missing file name. ro.dot is only named in the command here, as
    // FileTemplates does nothing in ausfuehren.
    return uebergeben({QStringLiteral("[if AppMinimize() = 0 then AppMinimize]"), QStringLiteral("[AppMaximize]"),
                       QStringLiteral("[FileOpen .Name= %1, .Readonly=1]").arg(befehlsText(cDatei)),
                       QStringLiteral("[FileTemplates .Template = %1,.LinkStyles = 1]")
                           .arg(befehlsText(glPRGPfad() + QStringLiteral("ro.dot"))),
                       QStringLiteral("[ToolsProtectDocument .Type=2]")});
}

bool tkBefehl(QStringList &mctkbefehl, const QString &cBefehl)
{
    // The text is not checked here; a mistake in it shows only when the queue is sent.
    mctkbefehl.append(cBefehl);
    return true;
}

bool tkBefehlAusfuehren(QStringList &mctkbefehl, const QString &cBefehl)
{
    return vz::glhandover::befehlAusfuehren(mctkbefehl, cBefehl, QLatin1String("TK"), prozeduren());
}

bool tkDateiOeffnen(QStringList &mctkbefehl, const QString &cDatei)
{
    if (!istExcel97())
        return true;
    // True is returned also when nothing is queued, so the caller cannot tell from the answer
    // whether the file was found.
    const QString datei = cDatei.trimmed();
    if (datei.isEmpty())
        return true;
    const QString pfad = glLokalerPfad(datei);
    // The name as given is queued, not the local path: ausfuehren resolves it again and repeats
    // the test when the queue is sent.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
        mctkbefehl.append(QStringLiteral("[FileOpen .Name = %1]").arg(befehlsText(datei)));
    return true;
}

bool tkFettEin(QStringList &mctkbefehl, const QString &cMarke)
{
    if (istExcel97())
        mctkbefehl.append(QStringLiteral("[if ExistingBookmark(%1) then Bold 1]")
                              .arg(befehlsText(vz::glhandover::marke(cMarke))));
    return true;
}

bool tkFettAus(QStringList &mctkbefehl, const QString &cMarke)
{
    if (istExcel97())
        mctkbefehl.append(QStringLiteral("[if ExistingBookmark(%1) then Bold 0]")
                              .arg(befehlsText(vz::glhandover::marke(cMarke))));
    return true;
}

bool tkEinfuegen(QStringList &mctkbefehl, const QString &cMarke, const QString &cText)
{
    if (!istExcel97())
        return true;
    const QString marke = befehlsText(vz::glhandover::marke(cMarke));
    // Each piece becomes an entry with its own condition, in the order of the text. The
    // two-argument arg fills both places in one pass, so a "%1" inside the text is left as it is.
    for (const QString &stueck : vz::glhandover::stuecke(cText))
        mctkbefehl.append(QStringLiteral("[if ExistingBookmark(%1) then Insert %2]").arg(marke, befehlsText(stueck)));
    return true;
}

QString tkProgrammPfad()
{
    const QString ordner = ProjektUmgebung().text(QStringLiteral("tkpfad"));
    if (ordner.isEmpty())
        return QStringLiteral("EXCEL.EXE");
    // "C:\Office" and "C:\Office\" both give "C:\Office\EXCEL.EXE".
    return ordner + (ordner.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + QStringLiteral("EXCEL.EXE");
}

QString tkPfadCeck()
{
    // An empty setting is answered before the search, because tkProgrammPfad would then give the
    // bare "EXCEL.EXE", which names no folder to look in.
    const QString ordner = ProjektUmgebung().text(QStringLiteral("tkpfad"));
    if (ordner.isEmpty())
        return {};
    const QString pfad = glLokalerPfad(tkProgrammPfad());
    if (!pfad.isEmpty() && QFileInfo(vz::findExisting(pfad)).isFile())
        return {};
    return ordner;
}

QString tkDateiVorschlag()
{
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("tkdatpfad")));
    if (ordner.isEmpty())
        return {};
    // No separator is added here, so the folder from glLokalerOrdner has to end with one.
    return ordner + glDateiName() + u'.' + tkEndung();
}

QString tkEndung()
{
    const QString endung = ProjektUmgebung().text(QStringLiteral("tkendung")).trimmed();
    if (endung.compare(QLatin1String("xls"), Qt::CaseInsensitive) != 0)
        return endung;
    // The comparison above guarantees three characters, so at(2) exists. The last one sets the
    // case of the added letter: "XLS" gives "XLSX", "Xls" gives "Xlsx".
    return endung + (endung.at(2).isUpper() ? u'X' : u'x');
}

bool tkTabelleSchreiben(const QString &cDatei, const QString &cAlias)
{
    // Session and cursor are looked up before the path is resolved; a missing session is reported
    // in the same way as a cursor that is not open.
    const auto session = vz::db::currentSession();
    vz::db::Cursor *cursor = session ? session->cursor(cAlias) : nullptr;
    if (!cursor) {
        glFehler(QStringLiteral("Die Liste '%1' ist nicht geöffnet; die Datei '%2' wird nicht geschrieben.")
                     .arg(cAlias, cDatei.trimmed()));
        return false;
    }
    const QString pfad = glLokalerPfad(cDatei.trimmed());
    if (pfad.isEmpty())
        return false;
    // The rows are read completely before writeXlsx is called, so a failure in reading does not
    // touch the file.
    auto zeilen = vz::report::CursorRowSource::read(*cursor);
    if (!zeilen) {
        glFehler(zeilen.error().text);
        return false;
    }
    // completeBaseName cuts off only the last extension: "liste.mai.xls" names the sheet
    // "liste.mai".
    const vz::report::Outcome out = vz::report::writeXlsx(*zeilen, pfad, QFileInfo(pfad).completeBaseName());
    if (!out.ok()) {
        glFehler(out.message);
        return false;
    }
    return true;
}

bool tkListeUebergeben(const QString &cDatei, const QString &cAlias)
{
    // The file is handed over only when it was written. tkStart gets no queue here and still
    // follows tkname, so "EXCEL97ro" shows a read-only copy of the new file. If the hand-over
    // fails, the written file stays.
    return tkTabelleSchreiben(cDatei, cAlias) && tkStart(cDatei);
}
