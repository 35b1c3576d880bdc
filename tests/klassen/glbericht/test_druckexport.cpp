// The export of a prepared report into a file: the formats, the file-name
// rules of the export dialog, each format written and read back, the mail
// step against the loopback SMTP server, stopping, and the unique names of
// the PDF button's files.

#include "klassen/glbericht/druckexport.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/db/session.h"
#include "platform/office/zip.h"
#include "platform/ui/desktop.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vz;
using vz::test::SmtpTestServer;

namespace {

// A file that cannot be opened and an empty file both come back as an empty array, so a comparison
// of two results says nothing about existence. Tests that depend on the file being there check
// that separately.
QByteArray lese(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Settings of their own for a test.
struct Einstellungen {
    projektumgebung env;
    // The environment is registered by its address and has to be withdrawn when this object ends,
    // otherwise the program would go on reading settings from a destroyed member. An instance
    // therefore lives as a local variable of one test.
    Einstellungen() { setProjektUmgebung(&env); }
    ~Einstellungen() { setProjektUmgebung(nullptr); }
    void set(const char *name, const QString &wert) { env.set(QString::fromUtf8(name), wert); }
};

// A progress object that records the percentages and stops the run when asked
// (after so many rows, or so many calls within the rows).
struct Fortschritt : glFortschrittObjekt {
    QList<double> prozente;
    // A negative limit means no limit, because the checks below only compare when the value is at
    // least 0. The same holds for stopZwischendurch.
    int stopNach = -1; // stop after this many calls
    int zwischendurchAufrufe = 0;
    int stopZwischendurch = -1;
    std::atomic<bool> stop = false;
    void updateprogress(double, double, double prozent) override
    {
        // The percentage is recorded before the limit is checked, so the call that requests the
        // stop is counted too: with stopNach = 3 the third call sets the flag and the list ends at
        // three entries if the export obeys at once.
        prozente << prozent;
        if (stopNach >= 0 && prozente.size() >= stopNach)
            stop = true;
    }
    void zwischendurch() override
    {
        // Counted apart from the percentages, so a test can tell a stop inside a row from one
        // between progress reports.
        ++zwischendurchAufrufe;
        if (stopZwischendurch >= 0 && zwischendurchAufrufe >= stopZwischendurch)
            stop = true;
    }
    // The export gets the address and not a value, so a stop set during a callback is seen the
    // next time it reads the flag.
    const std::atomic<bool> *stopFlag() const override { return &stop; }
};

} // namespace

// ---- formats and file names (no data needed)

TEST(DruckExportNamen, TheFormatsOfTheDialogWithTheirExtensions)
{
    // Display name, code and extension are joined into one string per format, so a single
    // comparison covers the contents, the number of formats and their order in the dialog.
    QStringList gezeigt;
    for (const glExportFormat &f : glExportFormate())
        gezeigt << f.anzeige + u'|' + f.code + u'|' + f.endung;
    EXPECT_EQ(gezeigt, (QStringList{"PDF-Format|PDF|pdf", "Word|DOC|docx", "Word Text|FDOC|txt", "HTML|HTML|html",
                                    "RichText Format|RTF|rtf", "Microsoft Excel|XLS|xlsx", "XML|XML|xml"}));
    // The lookup ignores case and surrounding blanks. This is an ASSERT because the result is a
    // pointer, and null is the answer for an unknown code, as the CSV line shows.
    ASSERT_NE(glExportFormatFuer(QStringLiteral(" fdoc ")), nullptr);
    EXPECT_EQ(glExportFormatFuer(QStringLiteral("FDOC"))->format, report::ExportFormat::Text);
    EXPECT_EQ(glExportFormatFuer(QStringLiteral("XLS"))->format, report::ExportFormat::Xlsx);
    EXPECT_EQ(glExportFormatFuer(QStringLiteral("CSV")), nullptr);
}

// The proposal is the export folder plus the layout's base name with the extension pdf. Both slash
// and backslash count as folder separators in the layout path, and .FRX is replaced just like
// .frx.
TEST(DruckExportNamen, TheProposedFileLiesInTheExportFolder)
{
    Einstellungen e;
    e.set("exportpfad", QStringLiteral(".\\EXPORT\\"));
    EXPECT_EQ(glExportVorschlag(QStringLiteral(".\\listen\\gl_todo.frx")), QStringLiteral(".\\EXPORT\\gl_todo.pdf"));
    // Without a closing backslash in the setting one is added, so the folder and file name do not
    // run together.
    e.set("exportpfad", QStringLiteral("X:\\Export"));
    EXPECT_EQ(glExportVorschlag(QStringLiteral("/srv/listen/std_liste.FRX")), QStringLiteral("X:\\Export\\std_liste.pdf"));
    e.set("tempexportpfad", QStringLiteral("C:\\Temp\\Export\\"));
    EXPECT_EQ(glExportVorschlag(QStringLiteral(".\\listen\\gl_todo.frx")),
              QStringLiteral("C:\\Temp\\Export\\gl_todo.pdf"))
        << "tempexportpfad replaces exportpfad";
    // A value of blanks counts as not set. The folder then falls back to exportpfad, which still
    // holds X:\Export from above, and comes back with its closing backslash.
    e.set("tempexportpfad", QStringLiteral("   "));
    EXPECT_EQ(glExportOrdner(), QStringLiteral("X:\\Export\\"));
}

TEST(DruckExportNamen, ChoosingAFormatChangesTheExtension)
{
    struct Fall {
        const char *vorher;
        const char *code;
        const char *nachher;
    };
    // The first seven rows walk through the formats, each starting from the name the previous one
    // produced. The rest are the edge cases: an extension that already fits keeps its capitals,
    // outer blanks are trimmed, a trailing dot is not doubled, a dot in the folder name is no
    // extension (a.b\liste becomes a.b\liste.pdf and not a.pdf), and an empty name stays empty
    // instead of turning into ".html".
    const Fall faelle[] = {
        {".\\EXPORT\\gl_todo.pdf", "FDOC", ".\\EXPORT\\gl_todo.txt"},
        {".\\EXPORT\\gl_todo.txt", "HTML", ".\\EXPORT\\gl_todo.html"},
        {".\\EXPORT\\gl_todo.html", "PDF", ".\\EXPORT\\gl_todo.pdf"},
        {".\\EXPORT\\gl_todo.pdf", "DOC", ".\\EXPORT\\gl_todo.docx"},
        {".\\EXPORT\\gl_todo.docx", "XLS", ".\\EXPORT\\gl_todo.xlsx"},
        {".\\EXPORT\\gl_todo.xlsx", "RTF", ".\\EXPORT\\gl_todo.rtf"},
        {".\\EXPORT\\gl_todo.rtf", "XML", ".\\EXPORT\\gl_todo.xml"},
        {".\\EXPORT\\GL_TODO.PDF", "PDF", ".\\EXPORT\\GL_TODO.PDF"},
        {"  liste.pdf  ", "HTML", "liste.html"},
        {"liste", "HTML", "liste.html"},
        {"liste.", "HTML", "liste.html"},
        {"a.b\\liste", "PDF", "a.b\\liste.pdf"},
        {"", "HTML", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(glExportDateiFuerFormat(QString::fromUtf8(f.vorher), QString::fromUtf8(f.code)),
                  QString::fromUtf8(f.nachher))
            << f.vorher << " " << f.code;
}

TEST(DruckExportNamen, TheFileDialogsChoiceGetsTheFormatsExtension)
{
    // A name that already carries the right extension stays untouched, in capitals as well.
    // Otherwise the extension is appended, and a trailing dot is used instead of adding a second
    // one.
    EXPECT_EQ(glExportDateiGewaehlt(QStringLiteral("/home/amt/liste.html"), QStringLiteral("HTML")),
              QStringLiteral("/home/amt/liste.html"));
    EXPECT_EQ(glExportDateiGewaehlt(QStringLiteral("/home/amt/LISTE.HTML"), QStringLiteral("HTML")),
              QStringLiteral("/home/amt/LISTE.HTML"));
    EXPECT_EQ(glExportDateiGewaehlt(QStringLiteral("/home/amt/liste"), QStringLiteral("HTML")),
              QStringLiteral("/home/amt/liste.html"));
    EXPECT_EQ(glExportDateiGewaehlt(QStringLiteral("/home/amt/liste."), QStringLiteral("XLS")),
              QStringLiteral("/home/amt/liste.xlsx"));
    // An empty choice must stay empty, so that a cancelled dialog cannot produce a file called
    // ".pdf".
    EXPECT_EQ(glExportDateiGewaehlt(QString(), QStringLiteral("PDF")), QString()) << "a dialog left without a choice";
}

// ---- exports over a working cursor

namespace {

// The session needs a dictionary, but the reports do not read this table. Their rows come from the
// cursor that SetUp creates.
const char *const kWoerterbuch = R"(
table leer
kind shared
field nr      C 6
end
)";

// The names after the colons are columns of the cursor in SetUp, apart from summe, which is the
// total declared at the top. The number pattern is written with a comma for thousands and a point
// for decimals, while the printed text is expected in German form: 1234.5 appears as 1.234,50.
const char *const kLayout = R"(layout 1
margins 20 15 15 15
total summe sum : betrag
[pageheader height=8]
text 0 0 80 5 bold : Auftragsliste
[detail height=5]
field 0 0 25 5 : datum
field 30 0 60 5 : text
field 120 0 30 5 align=right format="999,999.99" : betrag
[summary height=8]
field 120 1 30 5 align=right format=pictsumme : summe
)";

class DruckExport : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override { return kWoerterbuch; }

    void SetUp() override
    {
        DbSessionTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, not this one.
        // Without this check the code below would ask for a session that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        set("ohnemeldungen", "0");
        // From here on, opened files and mails for the desktop's mail program are recorded in this
        // object, where the tests read them through urls() and mails().
        desktop.install();
        sitzung = &session();
        // The export finds its data by this cursor name. When it is not open, the export reports
        // exactly curDrucken as the table that is not there.
        auto c = sitzung->createCursor(QStringLiteral("curDrucken"),
                                       QList<db::FieldDef>{{QStringLiteral("datum"), db::FieldType::Date, 0, 0},
                                                           {QStringLiteral("text"), db::FieldType::Character, 30, 0},
                                                           {QStringLiteral("betrag"), db::FieldType::Numeric, 12, 2}});
        ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
        cursor = *c;
        // The first row is chosen for its content: the umlaut shows whether each format encodes
        // text correctly, and an amount above 1000 shows the thousands separator.
        zeile(QDate(2026, 3, 2), QStringLiteral("Kehrmaschine Süd"), 1234.5);
        zeile(QDate(2026, 3, 9), QStringLiteral("Streugut"), 80.25);
        bericht.report = dir.write(QStringLiteral("auftraege.frx"), kLayout);
        bericht.bezeichnung = QStringLiteral("Auftragsliste März");
    }
    void TearDown() override
    {
        // Withdrawn before the base class closes its session, and while env still exists as a
        // member of the fixture.
        setProjektUmgebung(nullptr);
        DbSessionTest::TearDown();
    }

    void set(const char *name, const QString &wert) { env.set(QString::fromUtf8(name), wert); }
    void set(const char *name, const char *wert) { set(name, QString::fromUtf8(wert)); }
    void zeile(QDate datum, const QString &text, double betrag)
    {
        VZ_ASSERT_OK(cursor->append({{QStringLiteral("datum"), datum},
                                     {QStringLiteral("text"), text},
                                     {QStringLiteral("betrag"), betrag}}));
    }
    // Builds an order for a file in the test's own folder. Mailing is not asked for here; tests
    // that want it set perEMail themselves.
    glExportAuftrag auftrag(const QString &name, const char *code = "PDF", bool autoStarten = false)
    {
        glExportAuftrag a;
        a.datei = dir.file(name);
        a.code = QString::fromUtf8(code);
        a.autoStarten = autoStarten;
        return a;
    }
    QStringList gezeigt() const
    {
        QStringList texte;
        // The cast is needed because interaction() is not callable on a const object. Every box
        // becomes "title: text" in the order shown, so a test can compare the whole conversation
        // at once, and an unexpected extra box makes it fail.
        for (const auto &s : const_cast<DruckExport *>(this)->interaction().shown())
            texte << s.box.title + QStringLiteral(": ") + s.box.text;
        return texte;
    }
    // The tests call this after the server has started, because the port it listens on goes into
    // the settings.
    void smtp(const SmtpTestServer &server)
    {
        set("email", "11");
        set("smtp_serveraddress", "127.0.0.1");
        set("smtp_serverport", QString::number(server.port()));
        set("smtp_sendmail", "bauhof@example.org");
        set("smtp_sendname", "Bauhof");
    }
    // The members of a zip package unpacked into a folder of their own.
    QString entpackt(const QString &archiv)
    {
        // The folder name is derived from the archive, for example liste.docx_inhalt, so the docx
        // and xlsx contents of one test do not mix.
        const QString ordner = archiv + QStringLiteral("_inhalt");
        const office::ZipResult r = office::ZipArchive(archiv).extract(ordner, {});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return a QString.
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return ordner;
    }

    projektumgebung env;
    ui::RecordingDesktop desktop;
    vz::test::TempDir dir;
    db::Session *sitzung = nullptr;
    // A plain pointer into the session. Once a test closes curDrucken through the session, it must
    // not be used again, and neither must zeile().
    db::Cursor *cursor = nullptr;
    oreport bericht;
};

} // namespace

TEST_P(DruckExport, EveryFormatIsWrittenAndReadsBack)
{
    struct Fall {
        const char *code;
        const char *datei;
    };
    // All formats are exported one after the other from the same cursor. Each file must hold both
    // rows, so every export has to begin at the first row again, wherever the one before left the
    // cursor.
    for (const Fall f : {Fall{"PDF", "liste.pdf"}, Fall{"DOC", "liste.docx"}, Fall{"FDOC", "liste.txt"},
                         Fall{"HTML", "liste.html"}, Fall{"RTF", "liste.rtf"}, Fall{"XLS", "liste.xlsx"},
                         Fall{"XML", "liste.xml"}}) {
        SCOPED_TRACE(f.code);
        const glExportAuftrag a = auftrag(QString::fromUtf8(f.datei), f.code);
        ASSERT_TRUE(glDruckExportieren(*sitzung, bericht, a)) << gezeigt().join(u'\n').toStdString();
        const QString code = QString::fromUtf8(f.code);
        QString text;
        if (code == u"PDF") {
            // The dash makes pdftotext write to its standard output, which runTool collects.
            const test::ToolRun r = test::runTool(QStringLiteral("pdftotext"), {a.datei, QStringLiteral("-")}, dir.path());
            ASSERT_TRUE(r.found) << "pdftotext is needed";
            text = QString::fromUtf8(r.output);
        } else if (code == u"DOC") {
            text = QString::fromUtf8(lese(entpackt(a.datei) + QStringLiteral("/word/document.xml")));
        } else if (code == u"XLS") {
            // A worksheet keeps its numbers in the sheet, but its texts in a shared table that
            // cells refer to by index. Both parts are joined so that the common text checks below
            // work here too.
            const QString ordner = entpackt(a.datei);
            text = QString::fromUtf8(lese(ordner + QStringLiteral("/xl/worksheets/sheet1.xml")));
            EXPECT_TRUE(text.contains(QStringLiteral("<v>1234.5</v>"))) << text.toStdString();
            text += QString::fromUtf8(lese(ordner + QStringLiteral("/xl/sharedStrings.xml")));
        } else if (code == u"FDOC") {
            const QByteArray bytes = lese(a.datei);
            // The literal is split because a hexadecimal escape takes in every hex digit that
            // follows: "\xFCd" would be read as one oversized character and not as ü followed by
            // d.
            EXPECT_TRUE(bytes.contains("Kehrmaschine S\xFC" "d")) << "Windows-1252";
            text = fromCp1252(bytes);
        } else {
            text = QString::fromUtf8(lese(a.datei));
        }
        // The second form is the one RTF uses: the code point as decimal 252, followed by the
        // replacement byte fc for readers without Unicode. Both stand for ü.
        EXPECT_TRUE(text.contains(QStringLiteral("Kehrmaschine Süd")) || text.contains(QStringLiteral("Kehrmaschine S\\u252\\'fcd")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Streugut"))) << text.toStdString();
        // The workbook stores the bare number 1234.5 and leaves its display to the cell format, so
        // the formatted amount is not found in it.
        if (code != u"XLS") {
            EXPECT_TRUE(text.contains(QStringLiteral("1.234,50"))) << text.toStdString();
        }
    }
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u'\n').toStdString();
    EXPECT_TRUE(desktop.urls().isEmpty()) << "nothing opened without auto-start";
    EXPECT_TRUE(cursor->onRow() || cursor->eof()) << "the cursor stays usable";
}

TEST_P(DruckExport, TheWrittenFileIsOpenedWithItsApplicationWhenAsked)
{
    const glExportAuftrag a = auftrag(QStringLiteral("liste.html"), "HTML", true);
    ASSERT_TRUE(glDruckExportieren(*sitzung, bericht, a));
    ASSERT_EQ(desktop.urls().size(), 1);
    // The desktop gets a local file URL built from the absolute path, independent of the program's
    // current directory.
    EXPECT_EQ(desktop.urls().at(0), QUrl::fromLocalFile(QFileInfo(a.datei).absoluteFilePath()));
}

TEST_P(DruckExport, AnEmptyFileNameIsRefusedInTheLanguageOfTheSettings)
{
    glExportAuftrag a = auftrag(QStringLiteral("x.pdf"));
    // Blanks alone count as no file name. Both refusals stay in the record, so the final
    // comparison sees the German text first and, after the switch of sprache, the English one.
    a.datei = QStringLiteral("   ");
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a));
    set("sprache", "E");
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a));
    EXPECT_EQ(gezeigt(), (QStringList{QStringLiteral("Meldung: Sie müssen eine Ausgabe-Datei angeben"),
                                      QStringLiteral("Meldung: You have to select an output file")}));
}

TEST_P(DruckExport, AFailedExportIsReportedAndNothingIsMailed)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    bericht.emailto = QStringLiteral("amt@example.org");

    struct Fall {
        const char *was;
        // Each case spoils one thing in its own copy of the report or the order, so the cases do
        // not influence one another.
        std::function<void(oreport &, glExportAuftrag &)> aendern;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"missing layout", [&](oreport &b, glExportAuftrag &) { b.report = dir.file(QStringLiteral("fehlt.frx")); },
         "fehlt.frx"},
        {"faulty layout",
         [&](oreport &b, glExportAuftrag &) {
             // The field refers to a name that is neither a column of the cursor nor a total. The
             // layout file exists, but the message still has to name it.
             b.report = dir.write(QStringLiteral("falsch.frx"), "layout 1\n[detail height=5]\nfield 0 0 20 5 : gibtsnicht\n");
         },
         "falsch.frx"},
        {"missing folder", [&](oreport &, glExportAuftrag &a) { a.datei = dir.file(QStringLiteral("fehlt/liste.pdf")); },
         "fehlt"},
        {"unknown format", [&](oreport &, glExportAuftrag &a) { a.code = QStringLiteral("CSV"); },
         "Das Ausgabeformat 'CSV' ist nicht bekannt."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Cleared for each case, so that the check for exactly one box below counts this case
        // alone.
        interaction().clear();
        oreport b = bericht;
        glExportAuftrag a = auftrag(QStringLiteral("liste.pdf"));
        // Mailing is requested in every case with a working server and a valid recipient, so a
        // mail sent in spite of the failure would reach the server and be noticed at the end.
        a.perEMail = true;
        f.aendern(b, a);
        EXPECT_FALSE(glDruckExportieren(*sitzung, b, a));
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().at(0).box.title, QStringLiteral("Fehler"));
        EXPECT_TRUE(interaction().shown().at(0).box.text.contains(QString::fromUtf8(f.meldung)))
            << interaction().shown().at(0).box.text.toStdString();
        // A failed run may not leave a partial file under the target name either.
        EXPECT_FALSE(QFile::exists(a.datei));
    }
    // This comes after the loop because the cases above need the cursor. Layout, file name and
    // recipient are all valid now, so the absent data are the only reason left to fail.
    sitzung->close(QStringLiteral("curDrucken"));
    interaction().clear();
    glExportAuftrag a = auftrag(QStringLiteral("liste.pdf"));
    a.perEMail = true;
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a));
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Fehler: Die Daten der Liste fehlen: die Tabelle curDrucken ist "
                                                    "nicht geöffnet.")});
    // One look at the end is enough for all five failed runs, since the server collects whatever
    // arrives during the test.
    EXPECT_TRUE(server.empfangen().isEmpty()) << "a failed export is never mailed";
}

TEST_P(DruckExport, TheFileIsMailedToTheReportsRecipient)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    bericht.emailto = QStringLiteral("amt@example.org");
    glExportAuftrag a = auftrag(QStringLiteral("gl_todo.pdf"));
    a.perEMail = true;
    ASSERT_TRUE(glDruckExportieren(*sitzung, bericht, a)) << gezeigt().join(u'\n').toStdString();
    const QList<test::SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1);
    // The recipient is taken from the envelope, the address the server was really told to deliver
    // to. The subject is the report's bezeichnung, whose umlaut must survive the encoding of the
    // header.
    EXPECT_EQ(mails[0].umschlagAn, QStringList{QStringLiteral("amt@example.org")});
    EXPECT_EQ(mails[0].betreff, QStringLiteral("Auftragsliste März"));
    ASSERT_EQ(mails[0].anhaenge.size(), 1);
    // The attachment carries the bare file name without the folder, and its decoded bytes must
    // equal the file on disk.
    EXPECT_EQ(mails[0].anhaenge[0].dateiname, QStringLiteral("gl_todo.pdf"));
    EXPECT_EQ(mails[0].anhaenge[0].daten, lese(a.datei));
}

TEST_P(DruckExport, WithoutARecipientNothingIsMailedAndTheUserIsTold)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    // A recipient of blanks is treated like none at all.
    bericht.emailto = QStringLiteral("  ");
    glExportAuftrag a = auftrag(QStringLiteral("gl_todo.pdf"));
    a.perEMail = true;
    // The answer covers the whole order, not just the writing: the file exists, yet the result is
    // false because the requested mail was not sent.
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a));
    EXPECT_TRUE(QFileInfo(a.datei).size() > 0) << "the file is written";
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Meldung: Die Datei %1 wurde nicht per E-Mail verschickt: für "
                                                    "diesen Bericht ist kein E-Mail-Empfänger hinterlegt.")
                                         .arg(a.datei)});
    EXPECT_TRUE(server.empfangen().isEmpty());
    // The export does not switch to the desktop's mail program in place of the server, and it does
    // not open the file.
    EXPECT_TRUE(desktop.mails().isEmpty() && desktop.urls().isEmpty());
}

TEST_P(DruckExport, AFailedMailAnswersFalse)
{
    set("email", "2"); // the desktop's mail program, which refuses
    // The text set here has to reach the user unchanged, as the box compared below shows.
    desktop.fehlerSetzen(QStringLiteral("Kein E-Mail-Programm eingerichtet."));
    bericht.emailto = QStringLiteral("amt@example.org");
    glExportAuftrag a = auftrag(QStringLiteral("gl_todo.pdf"));
    a.perEMail = true;
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a));
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Fehler: Kein E-Mail-Programm eingerichtet.")});
    set("email", "0");
    interaction().clear();
    // The desktop is still set to refuse, so success shows that it was not asked. The file from
    // the first run already exists and does not get in the way of the second.
    EXPECT_TRUE(glDruckExportieren(*sitzung, bericht, a)) << "with the way 0 nothing is to be sent";
    EXPECT_TRUE(gezeigt().isEmpty());
}

TEST_P(DruckExport, ProgressRunsToTheEndAndAStopLeavesNoFile)
{
    // With the two rows of SetUp this makes 202 rows, enough for several progress reports. The
    // remainder keeps the day between 1 and 28: i = 27 gives the 28th, i = 28 the 1st again.
    for (int i = 0; i < 200; ++i)
        zeile(QDate(2026, 3, 1 + i % 28), QStringLiteral("Zeile %1").arg(i), i);
    Fortschritt f;
    glExportAuftrag a = auftrag(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(glDruckExportieren(*sitzung, bericht, a, &f));
    ASSERT_FALSE(f.prozente.isEmpty());
    EXPECT_EQ(f.prozente.last(), 100);
    // Percentages may repeat but never fall, and the last one must be exactly 100.
    EXPECT_TRUE(std::is_sorted(f.prozente.begin(), f.prozente.end()));
    // Kept for the stopped run below, which writes to the same file name.
    const QByteArray vorher = lese(a.datei);

    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtp(server);
    bericht.emailto = QStringLiteral("amt@example.org");
    a.perEMail = true;
    Fortschritt stoppen;
    stoppen.stopNach = 3;
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a, &stoppen));
    EXPECT_EQ(stoppen.prozente.size(), 3) << "the run ends at the stop request";
    // This holds only if the target is left alone until a run is complete. An export writing
    // straight into liste.pdf would have destroyed the earlier result by the time of the stop.
    EXPECT_EQ(lese(a.datei), vorher) << "the earlier file stays as it was";
    EXPECT_TRUE(interaction().statusHistory().contains(QStringLiteral("Der Export wurde abgebrochen.")));
    EXPECT_TRUE(server.empfangen().isEmpty());
    // Hidden files are listed too, so a leftover temporary file would show up. Only the layout
    // from SetUp and the first run's PDF may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("auftraege.frx"), QStringLiteral("liste.pdf")}));
}

TEST_P(DruckExport, TheStopKeyGetsThroughWhileALongRowIsLaidOut)
{
    // The first row's text fills thousands of lines: the export lets the
    // stop key through while it lays them out and ends there.
    bericht.report = dir.write(QStringLiteral("lang.frx"), "layout 1\n[detail height=5]\n"
                                                           "field 0 0 60 5 stretch : REPLICATE(text + \" \", 20000)\n");
    Fortschritt f;
    // The stop comes from the calls within the row, because a percentage is reported too late for
    // it: the list must still be empty at the end.
    f.stopZwischendurch = 10;
    const glExportAuftrag a = auftrag(QStringLiteral("lang.pdf"));
    EXPECT_FALSE(glDruckExportieren(*sitzung, bericht, a, &f));
    EXPECT_TRUE(f.prozente.isEmpty()) << "stopped within the first row";
    // Exactly ten: after the call that sets the flag, the export may not call again before it
    // ends.
    EXPECT_EQ(f.zwischendurchAufrufe, 10);
    EXPECT_FALSE(QFile::exists(a.datei));
    EXPECT_TRUE(interaction().statusHistory().contains(QStringLiteral("Der Export wurde abgebrochen.")));
}

TEST_P(DruckExport, PdfNamesOfTwoRunsWithinOneSecondDiffer)
{
    const QString ordner = dir.file(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The PDF folder is created below the directory that TMP names. The variable applies to the
    // whole process, so it is removed again before the first ASSERT that could leave the test
    // early.
    qputenv("TMP", ordner.toLocal8Bit());
    // The clock stands still, so both runs ask for the same name: 14:07:09 and number 1 give
    // auftraege_14_07_09_01.pdf. The second run finds it taken and appends _2.
    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(14, 7, 9)));
    const QString erste = glDruckenPdf(*sitzung, bericht.report, QStringLiteral("auftraege"), 1, false);
    // The extra row makes the contents of the two files differ, which shows below whether the
    // second run wrote over the first.
    zeile(QDate(2026, 3, 20), QStringLiteral("Nachtrag"), 5);
    const QString zweite = glDruckenPdf(*sitzung, bericht.report, QStringLiteral("auftraege"), 1, false);
    // The clock is shared by the whole program and has to return to the usual test time for the
    // tests that follow.
    Clock::setFixed(test::defaultMoment());
    qunsetenv("TMP");
    ASSERT_FALSE(erste.isEmpty());
    ASSERT_FALSE(zweite.isEmpty());
    EXPECT_EQ(QFileInfo(erste).fileName(), QStringLiteral("auftraege_14_07_09_01.pdf"));
    EXPECT_EQ(QFileInfo(zweite).fileName(), QStringLiteral("auftraege_14_07_09_01_2.pdf"));
    // Going up twice, from the file to its folder and from there to the parent, must lead to the
    // TMP directory: the files lie exactly one level below it.
    EXPECT_EQ(QFileInfo(QFileInfo(erste).absolutePath()).absolutePath(), ordner) << "in a folder of its own there";
    EXPECT_EQ(QFileInfo(erste).absolutePath(), QFileInfo(zweite).absolutePath());
    auto text = [&](const QString &pdf) {
        return QString::fromUtf8(test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, dir.path()).output);
    };
    EXPECT_FALSE(text(erste).contains(QStringLiteral("Nachtrag"))) << "the first file was not overwritten";
    // This also shows that pdftotext really delivered text, since the check on the first file
    // would hold for empty output as well.
    EXPECT_TRUE(text(zweite).contains(QStringLiteral("Nachtrag")));
}

TEST_P(DruckExport, PdfNamesTakeNoFolderFromTheNameAndAFailedRunGivesItsNameBack)
{
    const QString ordner = dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString name = glPdfDateiName(ordner, QStringLiteral("../std_liste"), 3);
    // The slash is dropped from the name, so "../std_liste" becomes "..std_liste" and stays in the
    // given folder. The time 09_05_00 comes from the test clock, and the number 3 is padded to two
    // digits.
    EXPECT_EQ(name, ordner + QStringLiteral("/..std_liste_09_05_00_03.pdf"));
    // The function creates the file as it picks the name, so another run cannot be given the same
    // one.
    EXPECT_TRUE(QFile::exists(name)) << "the name is taken";

    // When no file can be created, the name comes back empty and the user sees one message naming
    // the folder.
    EXPECT_EQ(glPdfDateiName(dir.file(QStringLiteral("fehlt")), QStringLiteral("liste"), 1), QString());
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Fehler: Im Ordner '%1' kann keine PDF-Datei angelegt werden.")
                                         .arg(dir.file(QStringLiteral("fehlt")))});

    qputenv("TMP", ordner.toLocal8Bit());
    // The layout does not exist, so the run fails after it may already have reserved a name. That
    // reserved file has to be removed again.
    EXPECT_EQ(glDruckenPdf(*sitzung, dir.file(QStringLiteral("fehlt.frx")), QStringLiteral("liste"), 1, false),
              QString());
    // Asked for while TMP is still set, because the folder is looked for below it.
    const QString privat = glPdfOrdner();
    qunsetenv("TMP");
    // Only files are listed, so the private folder inside does not count. What remains is the file
    // reserved at the start of the test.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(name).fileName()});
    EXPECT_TRUE(QDir(privat).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden).isEmpty())
        << "no empty file is left behind";
}

TEST_P(DruckExport, PdfFilesLieInAFolderOfTheUsersOwnThatALaterStartClears)
{
    const QString tmp = dir.file(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    qputenv("TMP", tmp.toLocal8Bit());
    const QString pdf = glDruckenPdf(*sitzung, bericht.report, QStringLiteral("auftraege"), 1, false);
    ASSERT_FALSE(pdf.isEmpty()) << gezeigt().join(u'\n').toStdString();
    const QString ordner = QFileInfo(pdf).absolutePath();
    // A later call returns the same folder as the one the PDF went to, with a closing slash. The
    // runs of one program share it.
    EXPECT_EQ(ordner + u'/', glPdfOrdner());
    struct stat st {};
    // lstat looks at the entry itself and does not follow a symbolic link, so a link to some
    // directory would fail the directory check below.
    ASSERT_EQ(::lstat(QFile::encodeName(ordner).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "no other account reads or adds files there";
    EXPECT_EQ(st.st_uid, ::getuid());
    const QString name = QFileInfo(ordner).fileName();
    // The user's number is part of the name, so a start can tell its own user's folders from those
    // of others. For user 1000 the beginning is "vazido-1000-" with 12 characters, and the whole
    // name has 18.
    const QString anfang = QStringLiteral("vazido-%1-").arg(::getuid());
    EXPECT_TRUE(name.startsWith(anfang)) << name.toStdString();
    EXPECT_EQ(name.size(), anfang.size() + 6) << "six random characters nobody can foresee";

    // The program still runs: a start of another program leaves its folder.
    glPdfOrdnerLeeren();
    // The folder in use must survive the clearing, even though its name has the same form as those
    // that are removed.
    EXPECT_TRUE(QFile::exists(pdf));
    // An earlier run's folder goes; so does its file.
    const QString frueher = tmp + u'/' + anfang + QStringLiteral("abc123");
    ASSERT_TRUE(QDir().mkpath(frueher));
    // A file inside makes sure that folders with contents are removed as well, which a plain rmdir
    // would refuse.
    QFile alt(frueher + QStringLiteral("/liste_09_00_00_01.pdf"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();
    glPdfOrdnerLeeren();
    // Removed only after the clearing, which has to find both folders below TMP. The last line
    // then shows that the current run's file outlived this second clearing too.
    qunsetenv("TMP");
    EXPECT_FALSE(QFileInfo::exists(frueher));
    EXPECT_TRUE(QFile::exists(pdf));
}

// Each TEST_P above runs once per engine in this list, and engineName supplies the name shown for
// the engine. Another value here would repeat the whole suite on that engine.
INSTANTIATE_TEST_SUITE_P(Engines, DruckExport, ::testing::Values(db::Engine::Sqlite), vz::test::engineName);
