#include "platform/office/zip.h"
#include "platform/report/export.h"

#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vz::report;

namespace {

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

class ReportExport : public ::testing::Test {
protected:
    ReportExport()
        : rows(QStringLiteral("curDrucken"), {{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                                              {QStringLiteral("datum"), ColumnType::Date, 8, 0},
                                              {QStringLiteral("text"), ColumnType::Character, 30, 0},
                                              {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2},
                                              {QStringLiteral("erledigt"), ColumnType::Logical, 1, 0}})
    {
        rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 2), QStringLiteral("Kehrmaschine"), 1234.56, true});
        rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 9), QStringLiteral("A < B & C"), 100.0, false});
        rows.addRow({QStringLiteral("Süd       "), QVariant(), QStringLiteral("Winterdienst"), 2000.5, false});
        const QString path = dir.write(QStringLiteral("buchungen.frx"), kLayout);
        Result<Layout> layout = Layout::load(path);
        EXPECT_TRUE(layout.ok()) << layout.error().toStdString();
        Result<Report> prepared = Report::prepare(layout.value(), rows);
        EXPECT_TRUE(prepared.ok()) << prepared.error().toStdString();
        report = std::make_unique<Report>(prepared.value());
    }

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

    vz::test::TempDir dir;
    MemoryRowSource rows;
    std::unique_ptr<Report> report;
};

// The texts of the elements named `element` of a well-formed XML text.
QStringList xmlTexts(const QString &xml, const QString &element)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == element)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

} // namespace

TEST_F(ReportExport, HtmlShowsThePagesAsTheyPrint)
{
    const QString html = QString::fromUtf8(written(ExportFormat::Html, QStringLiteral("liste.html")));
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 1);
    for (const char *text : {"Bereich Nord", "02.03.2026", "1.234,56", "A &lt; B &amp; C", "1.334,56 €", "Bereich Süd"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(html.contains(QStringLiteral("text-align:right")));
}

TEST_F(ReportExport, RtfHoldsTheTextLinesWithTabStops)
{
    const QByteArray rtf = written(ExportFormat::Rtf, QStringLiteral("liste.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    for (const char *text : {"Bereich Nord", "Kehrmaschine", "1.234,56", "S\\u252?d", "1.334,56 \\u8364?", "\\tqr"})
        EXPECT_TRUE(rtf.contains(text)) << text;
    for (char c : rtf)
        ASSERT_GT(uchar(c), 0) << "the file holds ASCII only";
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST_F(ReportExport, DocxIsAWordProcessingPackageWithTheTexts)
{
    written(ExportFormat::Docx, QStringLiteral("liste.docx"));
    const QString folder = unpacked(dir.file(QStringLiteral("liste.docx")));
    EXPECT_TRUE(read(folder + QStringLiteral("/[Content_Types].xml")).contains(QStringLiteral("wordprocessingml")));
    EXPECT_TRUE(read(folder + QStringLiteral("/_rels/.rels")).contains(QStringLiteral("word/document.xml")));
    const QStringList texts = xmlTexts(read(folder + QStringLiteral("/word/document.xml")), QStringLiteral("w:t"));
    const QString joined = texts.join(u'|');
    EXPECT_TRUE(joined.startsWith(QStringLiteral("Buchungen|Bereich Nord|02.03.2026|Kehrmaschine|1.234,56|")))
        << joined.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("A < B & C")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1.334,56 €")));
}

TEST_F(ReportExport, XmlHoldsTheRowsInMachineFormAndThePageTexts)
{
    const QString xml = QString::fromUtf8(written(ExportFormat::Xml, QStringLiteral("liste.xml")));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("kst")),
              (QStringList{QStringLiteral("Nord"), QStringLiteral("Nord"), QStringLiteral("Süd")}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("datum")),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("2026-03-09"), QString()}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("betrag")),
              (QStringList{QStringLiteral("1234.56"), QStringLiteral("100.00"), QStringLiteral("2000.50")}));
    EXPECT_EQ(xmlTexts(xml, QStringLiteral("erledigt")),
              (QStringList{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("false")}));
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
    EXPECT_TRUE(read(folder + QStringLiteral("/xl/workbook.xml")).contains(QStringLiteral("name=\"buchungen\"")));
    const QStringList values = xmlTexts(sheet, QStringLiteral("v"));
    const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 2)));
    EXPECT_TRUE(values.contains(QStringLiteral("1234.56")));
    EXPECT_TRUE(values.contains(QStringLiteral("2000.5")));
    EXPECT_TRUE(values.contains(serial)) << sheet.toStdString();
    const QStringList strings = xmlTexts(sheet, QStringLiteral("t"));
    for (const char *s : {"kst", "betrag", "Nord", "Süd", "A < B & C"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
}

TEST_F(ReportExport, EveryFormatReplacesAFileOnlyWhenWholeAndLeavesNoTemporaryFile)
{
    const ExportFormat formats[] = {ExportFormat::Pdf, ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Docx,
                                    ExportFormat::Xml, ExportFormat::Xlsx, ExportFormat::Text};
    std::atomic<bool> stop = true;
    RunOptions stopped;
    stopped.stop = &stop;
    for (ExportFormat f : formats) {
        SCOPED_TRACE(int(f));
        const QString target = dir.write(QStringLiteral("ziel"), "alt");
        EXPECT_EQ(exportReport(*report, stopped, f, target).state, Outcome::State::Stopped);
        EXPECT_EQ(read(target), QStringLiteral("alt"));
        const Outcome out = exportReport(*report, {}, f, target);
        EXPECT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_NE(read(target), QStringLiteral("alt"));
        EXPECT_EQ(QFile::permissions(target) & QFile::ReadOther, QFile::ReadOther);
        const QString missing = dir.file(QStringLiteral("fehlt/ziel"));
        EXPECT_EQ(exportReport(*report, {}, f, missing).message,
                  QStringLiteral("Der Ordner '%1' für die Datei '%2' ist nicht vorhanden.")
                      .arg(dir.file(QStringLiteral("fehlt")), missing));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("buchungen.frx"), QStringLiteral("ziel")}));
    }
}
