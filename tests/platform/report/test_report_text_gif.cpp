// The plain-text export of a report and the GIF pictures of charts: written,
// read back, and printed by a layout.

#include "platform/core/cp1252.h"
#include "platform/report/export.h"
#include "platform/report/gif.h"

#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using namespace vz::report;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

Report prepared(const Layout &layout, const RowSource &rows)
{
    Result<Report> r = Report::prepare(layout, rows);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    return r.value();
}

Layout loaded(const vz::test::TempDir &dir, const char *name, const char *text)
{
    Result<Layout> l = Layout::load(dir.write(QString::fromLatin1(name), text));
    EXPECT_TRUE(l.ok()) << l.error().toStdString();
    return l.value();
}

} // namespace

TEST(ReportText, TextsStandAtTheirColumnsInWindows1252WithPagesSeparatedByFormFeeds)
{
    vz::test::TempDir dir;
    const Layout layout = loaded(dir, "text.frx", R"(layout 1
margins 20 15 15 15
group kst newpage : kst
[groupheader kst height=7]
field 0 1 100 5 : "Bereich " + ALLTRIM(kst)
[detail height=5]
field 0 0 40 5 : text
field 100 0 30 5 align=right format="999,999.99 €" : betrag
)");
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                                                         {QStringLiteral("text"), ColumnType::Character, 30, 0},
                                                         {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2}});
    rows.addRow({QStringLiteral("Nord"), QStringLiteral("Kehrmaschine"), 1234.5});
    rows.addRow({QStringLiteral("Nord"), QStringLiteral("Streugut ≈ 3 t"), 7.0});
    rows.addRow({QStringLiteral("Süd"), QStringLiteral("Winterdienst"), 20.25});
    const QString path = dir.file(QStringLiteral("liste.txt"));
    const Outcome out = exportReport(prepared(layout, rows), {}, ExportFormat::Text, path);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();

    const QByteArray bytes = bytesOf(path);
    EXPECT_TRUE(bytes.contains("S\xFC" "d")) << "ü as its Windows-1252 byte";
    EXPECT_TRUE(bytes.contains("\x80")) << "€ as its Windows-1252 byte";
    EXPECT_TRUE(bytes.contains("Streugut ? 3 t")) << "a character the code page lacks";
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends with CR LF";
    EXPECT_EQ(bytes.count('\f'), 1) << "two pages";

    const QStringList lines = vz::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    QStringList amounts;
    for (const QString &l : lines)
        if (l.endsWith(QStringLiteral(" €")))
            amounts << l;
    ASSERT_EQ(amounts.size(), 3);
    // The amounts are right-aligned at the field's right edge: 130 mm, column 65.
    for (const QString &l : amounts)
        EXPECT_EQ(l.size(), 65) << l.toStdString();
    EXPECT_TRUE(amounts[0].startsWith(QStringLiteral("Kehrmaschine ")));
    EXPECT_TRUE(amounts[0].endsWith(QStringLiteral("1.234,50 €")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\fBereich Süd")));
}

TEST(ReportText, TextsThatWouldOverlapKeepOneBlankBetweenThem)
{
    vz::test::TempDir dir;
    const Layout layout = loaded(dir, "eng.frx", R"(layout 1
margins 10
[detail height=5]
field 0 0 30 5 : a
field 4 0 30 5 : b
)");
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("a"), ColumnType::Character, 20, 0},
                                                         {QStringLiteral("b"), ColumnType::Character, 20, 0}});
    rows.addRow({QStringLiteral("Linkerbereich"), QStringLiteral("Rechts")});
    const QString path = dir.file(QStringLiteral("eng.txt"));
    ASSERT_TRUE(exportReport(prepared(layout, rows), {}, ExportFormat::Text, path).ok());
    EXPECT_EQ(bytesOf(path), QByteArray("Linkerbereich Rechts\r\n"));
}

TEST(ReportGif, AChartPictureIsWrittenAsGifAndReadBackWithItsColours)
{
    vz::test::TempDir dir;
    struct Case {
        const char *name;
        bool smooth; // antialiased: more than 256 colours
    };
    for (const Case c : {Case{"flach.gif", false}, Case{"glatt.gif", true}}) {
        SCOPED_TRACE(c.name);
        QImage image(240, 160, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, c.smooth);
            p.fillRect(QRect(20, 40, 40, 100), QColor(0x20, 0x60, 0xC0));
            p.fillRect(QRect(80, 80, 40, 60), QColor(0xC0, 0x30, 0x30));
            if (c.smooth) {
                QLinearGradient g(140, 20, 230, 110);
                g.setColorAt(0, Qt::yellow);
                g.setColorAt(0.5, Qt::magenta);
                g.setColorAt(1, Qt::darkGreen);
                p.setBrush(g);
                p.drawEllipse(QRectF(140.5, 20.5, 90, 90));
            }
        }
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_EQ(colours.size() > 256, c.smooth) << colours.size();
        const QString path = dir.file(QString::fromLatin1(c.name));
        const Outcome out = writeGif(image, path);
        ASSERT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_TRUE(bytesOf(path).startsWith("GIF89a"));

        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray("gif"));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), image.size());
        auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        EXPECT_TRUE(near(back.pixel(40, 90), qRgb(0x20, 0x60, 0xC0)));
        EXPECT_TRUE(near(back.pixel(100, 100), qRgb(0xC0, 0x30, 0x30)));
        EXPECT_TRUE(near(back.pixel(5, 5), qRgb(255, 255, 255))) << "transparent parts are white";
        // White and the colours of the bars are kept exactly, also in a
        // picture of more colours than a palette holds.
        EXPECT_EQ(back.pixel(5, 5) & 0xffffff, 0xFFFFFFu);
        EXPECT_EQ(back.pixel(40, 90) & 0xffffff, 0x2060C0u);
        EXPECT_EQ(back.pixel(100, 100) & 0xffffff, 0xC03030u);
        if (c.smooth) {
            EXPECT_TRUE(near(back.pixel(185, 65), image.pixel(185, 65))) << "the others come near";
        }
    }
}

TEST(ReportGif, ALayoutPrintsTheGifPicture)
{
    vz::test::TempDir dir;
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x90, 0x30));
    ASSERT_TRUE(writeGif(image, dir.file(QStringLiteral("KORVA_TEMP.GIF"))).ok());
    const Layout layout = loaded(dir, "grafik.frx", R"(layout 1
[title height=60]
picture 0 0 90 60 : "korva_temp.gif"
)");
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("nr"), ColumnType::Integer, 4, 0}});
    rows.addRow({1});
    const Result<Document> doc = prepared(layout, rows).run();
    ASSERT_TRUE(doc.ok()) << doc.error().toStdString();
    ASSERT_EQ(doc->pages.size(), 1);
    const Item *picture = nullptr;
    for (const Item &i : doc->pages[0].items)
        if (i.kind == Item::Kind::Picture)
            picture = &i;
    ASSERT_NE(picture, nullptr) << "the picture was read";
    EXPECT_EQ(picture->image.size(), QSize(120, 80));
    EXPECT_EQ(picture->image.pixel(60, 40) & 0xffffff, 0x309030u);
}

TEST(ReportGif, AFailedWriteLeavesNoFileAndAnExistingOneAsItWas)
{
    vz::test::TempDir dir;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString missing = dir.file(QStringLiteral("fehlt/KORVA_TEMP.GIF"));
    const Outcome out = writeGif(image, missing);
    EXPECT_EQ(out.state, Outcome::State::Failed);
    EXPECT_TRUE(out.message.contains(missing)) << out.message.toStdString();

    const QString existing = dir.write(QStringLiteral("alt.gif"), "alt");
    EXPECT_FALSE(writeGif(QImage(), existing).ok());
    EXPECT_EQ(bytesOf(existing), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.gif")});
}
