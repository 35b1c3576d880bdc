/*
 * Exports a small grouped report in several formats and examines the files that result. The
 * fixture writes a layout, prepares a report from rows in memory and offers helpers that export to
 * a temporary folder and read the bytes back; zip packages are unpacked first and their XML parts
 * searched by element name. Other tests prepare layouts or row sources of their own for drawing
 * order, character fallbacks and early dates. The rest deal with the files themselves:
 * permissions, replacement after a stopped or finished run, and the clearing of private output
 * folders, where file locks decide which folders stay.
 */
#include "platform/office/zip.h"
#include "platform/report/export.h"
#include "platform/report/outputfile.h"

#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vz::report;

namespace {

// The total summe starts again with each kst, so the footers show 1234.56 + 100.00 = 1334.56 for
// the first group and 2000.50 for the second. The two formats differ so that the plain amount and
// the amount with a euro sign can be told apart in the output.
const char *kLayout = R"(layout 1
margins 20 15 15 15
group kst : kst
total summe sum reset=kst : betrag
[pageheader height=8]
text 0 0 60 5 bold : Buchungen
[groupheader kst height=7]
field 0 1 100 5 : "Bereich " + ALLTRIM(kst)
[detail height=5]
field 0 0 25 5 : datum
field 30 0 60 5 : text
field 120 0 30 5 align=right format="999,999.99" : betrag
[groupfooter kst height=7]
field 120 1 30 5 align=right format="##,###,###.## €" : summe
)";

// Every test gets a fresh folder, fresh rows and a newly prepared report. The tests export this
// report or prepare another one from the same rows.
class ReportExport : public ::testing::Test {
protected:
    ReportExport()
        : rows(QStringLiteral("curDrucken"), {{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                                              {QStringLiteral("datum"), ColumnType::Date, 8, 0},
                                              {QStringLiteral("text"), ColumnType::Character, 30, 0},
                                              {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2},
                                              {QStringLiteral("erledigt"), ColumnType::Logical, 1, 0}})
    {
        // The rows of a group stand next to each other. Between them they bring the cases the
        // formats must handle: markup characters in a text, a missing date, an umlaut, padded
        // texts and both logical values.
        rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 2), QStringLiteral("Kehrmaschine"), 1234.56, true});
        rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 9), QStringLiteral("A < B & C"), 100.0, false});
        rows.addRow({QStringLiteral("Süd       "), QVariant(), QStringLiteral("Winterdienst"), 2000.5, false});
        const QString path = dir.write(QStringLiteral("buchungen.frx"), kLayout);
        Result<Layout> layout = Layout::load(path);
        // A constructor cannot use the ASSERT_ macros, since they return from the function, so
        // failures are recorded with EXPECT_ here.
        EXPECT_TRUE(layout.ok()) << layout.error().toStdString();
        Result<Report> prepared = Report::prepare(layout.value(), rows);
        EXPECT_TRUE(prepared.ok()) << prepared.error().toStdString();
        report = std::make_unique<Report>(prepared.value());
    }

    // Exports the prepared report with default run options and returns the raw bytes, leaving the
    // decoding to the caller. The file stays in dir under the given name, which the package tests
    // rely on when they unpack it afterwards.
    QByteArray written(ExportFormat format, const QString &name)
    {
        const QString path = dir.file(name);
        const Outcome out = exportReport(*report, {}, format, path);
        EXPECT_TRUE(out.ok()) << out.message.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The members of a zip package unpacked into a folder of their own.
    QString unpacked(const QString &archive)
    {
        // The folder is named after the archive, so liste.docx is unpacked into liste_inhalt
        // beside it.
        const QString folder = dir.file(QFileInfo(archive).completeBaseName() + QStringLiteral("_inhalt"));
        const vz::office::ZipResult r = vz::office::ZipArchive(archive).extract(folder, {});
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return folder;
    }

    static QString read(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(f.readAll());
    }

    // Members are destroyed in reverse order: the report goes first, then the rows it was prepared
    // from, and the folder last.
    vz::test::TempDir dir;
    MemoryRowSource rows;
    std::unique_ptr<Report> report;
};

// The texts of the elements named `element` of a well-formed XML text.
QStringList xmlTexts(const QString &xml, const QString &element)
{
    QStringList out;
    // Elements are matched by qualified name, so a prefix counts and Word's texts are found as
    // "w:t". An element without content adds an empty string, which keeps the list in step with
    // the rows.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == element)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A syntax error also ends the loop, because atEnd() is true after one. Without this check a
    // broken file would merely look like one with fewer texts.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

} // namespace

TEST_F(ReportExport, HtmlShowsThePagesAsTheyPrint)
{
    const QString html = QString::fromUtf8(written(ExportFormat::Html, QStringLiteral("liste.html")));
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 1);
    // The expected texts are as they stand in the markup, with < and & escaped. Dates and amounts
    // have the German form they have in print, unlike in the XML export.
    for (const char *text : {"Bereich Nord", "02.03.2026", "1.234,56", "A &lt; B &amp; C", "1.334,56 €", "Bereich Süd"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(html.contains(QStringLiteral("text-align:right")));
}

TEST_F(ReportExport, HtmlDrawsInTheLayoutsOrderOnPagesOfThePapersSize)
{
    // A group header's text stands on a filled box: the box comes first, so
    // that the text is drawn above it, as in the PDF.
    const QString path = dir.write(QStringLiteral("kopf.frx"), R"(layout 1
page A4 landscape
group kst : kst
[groupheader kst height=8]
box 0 1 175 6 pen=0 fill=#e8eef4
field 1 2 100 5 bold : "Bereich " + ALLTRIM(kst)
line 0 7.5 175 0 pen=0.3
[detail height=5]
field 0 0 60 5 : text
)");
    Result<Layout> layout = Layout::load(path);
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    Result<Report> prepared = Report::prepare(layout.value(), rows);
    ASSERT_TRUE(prepared.ok()) << prepared.error().toStdString();
    const QString html = dir.file(QStringLiteral("kopf.html"));
    ASSERT_TRUE(exportReport(*prepared, {}, ExportFormat::Html, html).ok());
    const QString text = read(html);
    const qsizetype box = text.indexOf(QStringLiteral("<rect"));
    const qsizetype header = text.indexOf(QStringLiteral(">Bereich Nord<"));
    const qsizetype rule = text.indexOf(QStringLiteral("<line"));
    const qsizetype detail = text.indexOf(QStringLiteral(">Kehrmaschine<"));
    // indexOf() gives -1 for a missing text, and -1 would pass as "before" anything. Box and rule
    // are therefore checked first; the other two follow from the comparisons, since each must lie
    // behind a position already known to be valid.
    ASSERT_GE(box, 0);
    ASSERT_GE(rule, 0);
    EXPECT_LT(box, header) << "the box lies under the text";
    EXPECT_LT(header, rule);
    EXPECT_LT(rule, detail);
    // The rows form two groups, hence two headers with one filled box each.
    EXPECT_EQ(text.count(QStringLiteral("<rect")), 2) << "one box per group header";
    // A4 measures 210 by 297 mm, so landscape puts 297 first. The zero page margin leaves
    // positions to the layout instead of the browser's own margins.
    EXPECT_TRUE(text.contains(QStringLiteral("@page{size:297.00mm 210.00mm;margin:0}"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("break-after:page")));
}

TEST_F(ReportExport, RtfHoldsTheTextLinesWithTabStops)
{
    const QByteArray rtf = written(ExportFormat::Rtf, QStringLiteral("liste.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    for (const char *text : {"Bereich Nord", "Kehrmaschine", "1.234,56", "S\\u252\\'fcd", "1.334,56 \\u8364\\'80", "\\tqr"})
        EXPECT_TRUE(rtf.contains(text)) << text;
    for (char c : rtf)
        ASSERT_GT(uchar(c), 0) << "the file holds ASCII only";
    // The sample texts hold no braces of their own, so the braces in the file are those of RTF
    // groups, and unequal counts would mean a group left open or closed twice.
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST_F(ReportExport, RtfGivesReadersThatDoNotKnowACharacterItsCodePageByte)
{
    // The sample mixes characters of both kinds: ü, ä, ó, the dash and the euro sign exist in
    // Windows-1252, while Ł (321) and ź (378) do not and must fall back to a question mark.
    const QString path = dir.write(QStringLiteral("zeichen.frx"),
                                   "layout 1\n[title height=6]\ntext 0 0 150 5 : Grünflächen – Łódź 5 €\n");
    Result<Layout> layout = Layout::load(path);
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    Result<Report> prepared = Report::prepare(layout.value(), rows);
    ASSERT_TRUE(prepared.ok());
    const QString rtf = dir.file(QStringLiteral("zeichen.rtf"));
    ASSERT_TRUE(exportReport(*prepared, {}, ExportFormat::Rtf, rtf).ok());
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each character as \u with one fallback character (\uc1): its
    // Windows-1252 byte, "?" only where the code page lacks it.
    EXPECT_TRUE(f.readAll().contains("Gr\\u252\\'fcnfl\\u228\\'e4chen \\u8211\\'96 \\u321?\\u243\\'f3d\\u378? 5 \\u8364\\'80"));
}

TEST_F(ReportExport, DocxIsAWordProcessingPackageWithTheTexts)
{
    // The returned bytes are not needed here; the call serves to leave the file in dir for
    // unpacking.
    written(ExportFormat::Docx, QStringLiteral("liste.docx"));
    const QString folder = unpacked(dir.file(QStringLiteral("liste.docx")));
    EXPECT_TRUE(read(folder + QStringLiteral("/[Content_Types].xml")).contains(QStringLiteral("wordprocessingml")));
    EXPECT_TRUE(read(folder + QStringLiteral("/_rels/.rels")).contains(QStringLiteral("word/document.xml")));
    const QStringList texts = xmlTexts(read(folder + QStringLiteral("/word/document.xml")), QStringLiteral("w:t"));
    // Joining the pieces lets a single comparison check the texts and their sequence: page header,
    // group header, then the fields of the first row from left to right.
    const QString joined = texts.join(u'|');
    EXPECT_TRUE(joined.startsWith(QStringLiteral("Buchungen|Bereich Nord|02.03.2026|Kehrmaschine|1.234,56|")))
        << joined.toStdString();
    // The XML reader has already resolved the entities, so the text is expected in its plain form.
    // An ampersand escaped twice would show up here as "&amp;".
    EXPECT_TRUE(texts.contains(QStringLiteral("A < B & C")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1.334,56 €")));
}

TEST_F(ReportExport, XmlHoldsTheRowsInMachineFormAndThePageTexts)
{
    const QString xml = QString::fromUtf8(written(ExportFormat::Xml, QStringLiteral("liste.xml")));
    // Row values are independent of the layout: padding is removed, dates are in ISO form, and
    // numbers have a decimal point and the two places of their column. The third row's missing
    // date still yields an element, so the lists keep three entries.
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("kst")),
              (QStringList{QStringLiteral("Nord"), QStringLiteral("Nord"), QStringLiteral("Süd")}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("datum")),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("2026-03-09"), QString()}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("betrag")),
              (QStringList{QStringLiteral("1234.56"), QStringLiteral("100.00"), QStringLiteral("2000.50")}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("erledigt")),
              (QStringList{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("false")}));
    // The rows have a column called text too, so the test asks whether the page texts are among
    // those found and does not compare the whole list.
    const QStringList texts = xmlTexts(xml, QStringLiteral("text"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bereich Süd")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2.000,50 €")));
}

TEST_F(ReportExport, XlsxHoldsTheRowsWithNumberAndDateFormats)
{
    written(ExportFormat::Xlsx, QStringLiteral("liste.xlsx"));
    const QString folder = unpacked(dir.file(QStringLiteral("liste.xlsx")));
    const QString sheet = read(folder + QStringLiteral("/xl/worksheets/sheet1.xml"));
    const QString styles = read(folder + QStringLiteral("/xl/styles.xml"));
    // The sheet bears the base name of the layout file, buchungen.frx, in its lower case, and not
    // the page heading "Buchungen".
    EXPECT_TRUE(read(folder + QStringLiteral("/xl/workbook.xml")).contains(QStringLiteral("name=\"buchungen\"")));
    const QStringList values = xmlTexts(sheet, QStringLiteral("v"));
    // A spreadsheet stores a date as a count of days, with 30.12.1899 as day 0. For 02.03.2026
    // this gives 46083, and the cell's format turns it back into a date.
    const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 2)));
    EXPECT_TRUE(values.contains(QStringLiteral("1234.56")));
    // The cell keeps the bare number 2000.5; the second decimal is a matter of the number format
    // checked below.
    EXPECT_TRUE(values.contains(QStringLiteral("2000.5")));
    EXPECT_TRUE(values.contains(serial)) << sheet.toStdString();
    // The texts are looked up in the sheet part itself, so they have to be stored inline in the
    // cells. The column names are expected among them as headings.
    const QStringList strings = xmlTexts(sheet, QStringLiteral("t"));
    for (const char *s : {"kst", "betrag", "Nord", "Süd", "A < B & C"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
}

TEST_F(ReportExport, XlsxDatesReadBackAsTheDatesWrittenAlsoBefore1900)
{
    // Spreadsheets count days from 30.12.1899 and disagree about the days
    // before 1.3.1900 (one counts a 29.2.1900 that never was); such dates
    // are written as text, later ones as dates.
    MemoryRowSource dates(QStringLiteral("curDrucken"), {{QStringLiteral("datum"), ColumnType::Date, 8, 0},
                                                         {QStringLiteral("zeit"), ColumnType::DateTime, 8, 0}});
    // The dates lie on both sides of the limit: 28.2.1900 is the last to be written as text, and
    // 1.3.1900, day 61, the first to be written as a number. The second column repeats each date
    // with a time of day.
    const QDate days[] = {QDate(1850, 6, 1), QDate(1899, 12, 31), QDate(1900, 1, 1), QDate(1900, 2, 28),
                          QDate(1900, 3, 1), QDate(2026, 3, 16)};
    for (const QDate &d : days)
        dates.addRow({d, QDateTime(d, QTime(14, 30, 15))});
    const QString path = dir.file(QStringLiteral("daten.xlsx"));
    // This writes the row source directly, without a layout or a report, and takes the sheet's
    // name as an argument.
    ASSERT_TRUE(writeXlsx(dates, path, QStringLiteral("Daten")).ok());

    // Read back with Python's zip reader: a number is a day count from
    // 30.12.1899 (with its time of day), a text is taken as it stands.
    const char *script = R"py(
import sys, zipfile, re, datetime
z = zipfile.ZipFile(sys.argv[1])
sheet = z.read('xl/worksheets/sheet1.xml').decode('utf-8')
shared = re.findall(r'<si><t[^>]*>([^<]*)</t></si>', z.read('xl/sharedStrings.xml').decode('utf-8')) if 'xl/sharedStrings.xml' in z.namelist() else []
for ref, kind, body in re.findall(r'<c r="([A-Z]+[0-9]+)"([^>]*)>(.*?)</c>', sheet):
    if ref.endswith('1') and len(ref) == 2:
        continue
    text = re.search(r'<t[^>]*>([^<]*)</t>', body)
    value = re.search(r'<v>([^<]*)</v>', body)
    if 't="s"' in kind:
        out = shared[int(value.group(1))]
    elif text:
        out = text.group(1)
    else:
        serial = float(value.group(1))
        moment = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=serial)
        moment = moment.replace(microsecond=0) + datetime.timedelta(seconds=round(moment.microsecond / 1e6))
        out = moment.strftime('%d.%m.%Y %H:%M:%S') if ref[0] == 'B' else moment.strftime('%d.%m.%Y')
    print(ref, out)
)py";
    // The script skips the heading cells A1 and B1 and prints one line per cell. It rounds to
    // whole seconds because a time is stored as a fraction of a day: 14:30:15 is 52215 / 86400 =
    // 0.60434..., which a binary number cannot hold exactly.
    const vz::test::ToolRun r = vz::test::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path},
                                                 dir.path());
    ASSERT_TRUE(r.found) << "python3 is needed";
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    QStringList expected;
    // Sheet rows count from 1 and the first holds the headings, so days[0] is found in row 2. Text
    // cells and number cells must read back in the same form, and so one pattern serves for both.
    for (int i = 0; i < int(std::size(days)); ++i) {
        expected << QStringLiteral("A%1 %2").arg(i + 2).arg(days[i].toString(QStringLiteral("dd.MM.yyyy")));
        expected << QStringLiteral("B%1 %2 14:30:15").arg(i + 2).arg(days[i].toString(QStringLiteral("dd.MM.yyyy")));
    }
    EXPECT_EQ(QString::fromUtf8(r.output).trimmed().toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(ReportExport, NewFilesGetThePermissionsOfTheUsersUmask)
{
    const ExportFormat formats[] = {ExportFormat::Pdf, ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Docx,
                                    ExportFormat::Xml, ExportFormat::Xlsx, ExportFormat::Text};
    // The umask belongs to the whole process and can be read only by setting it. The old value is
    // kept so that it can be put back at the end.
    const mode_t before = ::umask(0);
    for (const mode_t mask : {mode_t(077), mode_t(022), mode_t(002)}) {
        ::umask(mask);
        for (ExportFormat f : formats) {
            SCOPED_TRACE(QStringLiteral("umask %1, format %2").arg(mask, 3, 8, QLatin1Char('0')).arg(int(f)).toStdString());
            // Mask and format are both part of the name, so each export creates a new file. A
            // target that already existed would keep its own permissions and tell nothing about
            // the mask.
            const QString target = dir.file(QStringLiteral("neu_%1_%2").arg(mask).arg(int(f)));
            ASSERT_TRUE(exportReport(*report, {}, f, target).ok());
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            // A new file starts from 0666 less the bits of the mask: 077 gives 0600, 022 gives
            // 0644 and 002 gives 0664.
            EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
        }
    }
    // A replaced file keeps its permissions.
    ::umask(077);
    const QString shared = dir.write(QStringLiteral("geteilt.pdf"), "alt");
    // The mode is set explicitly because the mask of 077 would cut it down at creation. It differs
    // from the 0600 a new file would get now, so the result shows whether the old mode was carried
    // over.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0664), 0);
    ASSERT_TRUE(exportReport(*report, {}, ExportFormat::Pdf, shared).ok());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    ::umask(before);
}

TEST_F(ReportExport, EveryFormatReplacesAFileOnlyWhenWholeAndLeavesNoTemporaryFile)
{
    const ExportFormat formats[] = {ExportFormat::Pdf, ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Docx,
                                    ExportFormat::Xml, ExportFormat::Xlsx, ExportFormat::Text};
    // The flag is set before the first run begins, so each export with these options has to end as
    // stopped. RunOptions keeps only its address, and the flag must outlive the calls.
    std::atomic<bool> stop = true;
    RunOptions stopped;
    stopped.stop = &stop;
    for (ExportFormat f : formats) {
        SCOPED_TRACE(int(f));
        // The old content is written anew for each format, so the output of the previous round
        // cannot pass for a file left untouched or for a replaced one.
        const QString target = dir.write(QStringLiteral("ziel"), "alt");
        EXPECT_EQ(exportReport(*report, stopped, f, target).state, Outcome::State::Stopped);
        EXPECT_EQ(read(target), QStringLiteral("alt"));
        const Outcome out = exportReport(*report, {}, f, target);
        EXPECT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_NE(read(target), QStringLiteral("alt"));
        EXPECT_EQ(QFile::permissions(target) & QFile::ReadOther, QFile::ReadOther);
        // The parent folder does not exist. The export must say so by naming folder and file, and
        // may not create the folder on its own.
        const QString missing = dir.file(QStringLiteral("fehlt/ziel"));
        EXPECT_EQ(exportReport(*report, {}, f, missing).message,
                  QStringLiteral("Der Ordner '%1' für die Datei '%2' ist nicht vorhanden.")
                      .arg(dir.file(QStringLiteral("fehlt")), missing));
        // Hidden entries are listed too, since temporary files often begin with a dot. What may
        // remain is the fixture's layout file and the target, in the name order QDir uses by
        // default.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("buchungen.frx"), QStringLiteral("ziel")}));
    }
}

TEST(PrivateOutputFolders, OnlyFoldersOfThisUsersEndedRunsAreCleared)
{
    vz::test::TempDir dir;
    QString error;
    const QString own = privateOutputFolder(dir.path(), &error);
    ASSERT_FALSE(own.isEmpty()) << error.toStdString();
    EXPECT_EQ(privateOutputFolder(dir.path(), &error), own) << "one folder for the process";
    // The name carries the numeric user id, which keeps the folders of several users apart in a
    // shared temporary directory. Six more characters follow; the cases below differ in just these
    // parts.
    const QString prefix = QStringLiteral("vazido-%1-").arg(::getuid());
    // Each folder gets a file, so a later check can tell a folder left alone from one that was
    // emptied but not removed.
    auto folder = [&](const QString &name) {
        const QString path = dir.file(name);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(dir.write(name + QStringLiteral("/liste.pdf"), "%PDF").size() > 0);
        return path;
    };
    const QString ended = folder(prefix + QStringLiteral("aaaaaa"));
    // a run that ended, however it ended: its mark is there, unlocked
    const QString crashed = folder(prefix + QStringLiteral("bbbbbb"));
    dir.write(prefix + QStringLiteral("bbbbbb/.in-use"), "");
    // a program that still runs: it holds the lock on its mark
    const QString running = folder(prefix + QStringLiteral("cccccc"));
    // An flock lock belongs to the open file description, not to the process. Another open() of
    // the same mark therefore finds it locked even within this process, and the test can play the
    // part of a second program.
    const int mark = ::open(QFile::encodeName(dir.write(prefix + QStringLiteral("cccccc/.in-use"), "")).constData(),
                            O_RDWR | O_CLOEXEC);
    ASSERT_GE(mark, 0);
    ASSERT_EQ(::flock(mark, LOCK_EX | LOCK_NB), 0);
    // one that another program is just making: empty, no mark yet
    const QString beingMade = dir.file(prefix + QStringLiteral("iiiiii"));
    // An empty folder without a mark looks like the moment between creating the folder and locking
    // its mark. Removing it would take the folder away from a program that is just starting.
    ASSERT_TRUE(QDir().mkpath(beingMade));
    // what is no such folder of this user
    const QString otherName = folder(QStringLiteral("vazido-%1-dddddd").arg(::getuid() + 1));
    const QString target = folder(QStringLiteral("ziel"));
    // The link has a matching name but leads to a folder outside the pattern. Both the link and
    // the contents behind it have to survive.
    ASSERT_TRUE(QFile::link(target, dir.file(prefix + QStringLiteral("eeeeee"))));
    const QString plainFile = dir.write(prefix + QStringLiteral("ffffff"), "x");
    // Seven characters after the prefix instead of six: a comparison of the prefix alone would
    // wrongly take this folder in.
    const QString longer = folder(prefix + QStringLiteral("ggggggg"));

    clearPrivateOutputFolders(dir.path());
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_FALSE(QFileInfo::exists(crashed));
    EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("/liste.pdf")));
    EXPECT_TRUE(QFileInfo(beingMade).isDir());
    // The process's own folder must survive its own clearing, as its files may still be in use.
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(otherName + QStringLiteral("/liste.pdf")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/liste.pdf"))) << "a link is not followed";
    EXPECT_TRUE(QFileInfo(dir.file(prefix + QStringLiteral("eeeeee"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(plainFile));
    EXPECT_TRUE(QFileInfo::exists(longer + QStringLiteral("/liste.pdf")));

    // A folder of this name owned by another account stays (where this test
    // may give one away).
    const QString foreign = folder(prefix + QStringLiteral("hhhhhh"));
    // Giving a folder away needs privileges that an ordinary user lacks; the call then fails and
    // this part is passed over. A group id of -1 leaves the group unchanged.
    if (::chown(QFile::encodeName(foreign).constData(), ::getuid() + 1, gid_t(-1)) == 0) {
        clearPrivateOutputFolders(dir.path());
        EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("/liste.pdf")));
    }
    ::close(mark);
    // Closing the descriptor has released the lock, as the end of the program would. The same
    // folder that was spared before is now removed.
    clearPrivateOutputFolders(dir.path());
    EXPECT_FALSE(QFileInfo::exists(running)) << "once the program has ended";
    // A parent folder that is missing gives an empty name and a message, even though this process
    // already has a folder elsewhere.
    EXPECT_EQ(privateOutputFolder(dir.file(QStringLiteral("fehlt")), &error), QString());
    EXPECT_EQ(error, QStringLiteral("Im Ordner '%1' kann kein Ordner für die Ausgaben angelegt werden.")
                         .arg(dir.file(QStringLiteral("fehlt"))));
}
