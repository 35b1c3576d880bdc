/*
 * Each test writes a layout as text into a temporary folder, loads it, prepares it against an
 * in-memory row source and then either runs it to a document or exports it to a file. Results are
 * checked at three depths: the items of the laid-out pages, the text that the external pdftotext
 * program reads from a PDF, and the exact German message of a refusal. Loading must come before
 * preparing and preparing before running, and an error may surface at each of these steps. A stop
 * flag shared between caller and run ends a layout early, and several tests list the folder
 * afterwards to prove that nothing half-written stays behind.
 */
#include "platform/report/export.h"
#include "platform/report/fonts.h"
#include "platform/report/paint.h"

#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vz::report;

namespace {

// The amounts are chosen for totals that can be checked by hand: Nord has 1234.56 + 100.00 =
// 1334.56, Süd has 2000.50, and together they make 3335.06. The rows come sorted by kst, which
// gives one group per place.
MemoryRowSource bookings()
{
    // The kst values are padded with blanks to the column width of 10, as a fixed-width character
    // column holds them, so the layouts need ALLTRIM to print "Bereich Nord" without a tail of
    // blanks.
    MemoryRowSource rows(QStringLiteral("curDrucken"),
                         {{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                          {QStringLiteral("datum"), ColumnType::Date, 8, 0},
                          {QStringLiteral("text"), ColumnType::Character, 30, 0},
                          {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2}});
    rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 2), QStringLiteral("Kehrmaschine"), 1234.56});
    rows.addRow({QStringLiteral("Nord      "), QDate(2026, 3, 9), QStringLiteral("Grünschnitt"), 100.0});
    rows.addRow({QStringLiteral("Süd       "), QVariant(), QStringLiteral("Winterdienst"), 2000.5});
    return rows;
}

// summe starts again with each new kst while gesamt and anzahl run through to the summary, so the
// one column betrag feeds both the group totals and the grand total. The two format=pict names are
// not pictures themselves: they are looked up among the parameters, so this layout has to be
// prepared with moneyPictures().
const char *kGroupedLayout = R"(# grouped list
layout 1
page A4 portrait
margins 20 15 15 15
font "DejaVu Sans" 9
group kst : kst
total summe sum reset=kst : betrag
total gesamt sum : betrag
total anzahl count

[pageheader height=8]
text 0 0 60 5 bold : Buchungsliste
[groupheader kst height=7]
field 0 1 100 5 bold : "Bereich " + ALLTRIM(kst)
[detail height=5]
field 0 0 25 5 : datum
field 30 0 60 5 : text
field 120 0 30 5 align=right format="999,999.99" : betrag
[groupfooter kst height=7]
field 30 1 60 5 : "Summe " + ALLTRIM(kst)
field 120 1 30 5 align=right format=pictwährung : summe
[summary height=8]
field 30 1 60 5 : "Gesamt: " + LTRIM(STR(anzahl)) + " Buchungen"
field 120 1 30 5 align=right format=pictsumme : gesamt
)";

// The pictures are written with a comma for thousands and a point for decimals, but the output is
// German: 1334.56 prints as 1.334,56 €. The keys must match the names after format= in the layout,
// since a missing one makes the layout refused.
Parameters moneyPictures()
{
    return {{QStringLiteral("pictsumme"), Value::text(QStringLiteral("##,###,###,###.## €"))},
            {QStringLiteral("pictwährung"), Value::text(QStringLiteral("##,###,###.## €"))}};
}

// The text of a PDF as pdftotext -layout reads it; pages are separated by
// form feeds.
QString pdfText(const QString &pdf)
{
    QProcess p;
    // The last argument "-" sends the text to standard output, so no text file appears in the
    // folder whose contents the tests compare.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The -1 waits without a time limit. waitForFinished also returns false if the program could
    // not be started, so a machine without pdftotext gets a failure here. ADD_FAILURE is used
    // because the ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fails unless every text is found in `text`, each after the one before.
void expectInOrder(const QString &text, const QStringList &expected)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = text.indexOf(e, from);
        EXPECT_GE(at, 0) << "not found after position " << from << ": " << e.toStdString() << "\nin:\n"
                         << text.toStdString();
        // After a miss the search has no position to go on from, so only the first missing text is
        // reported.
        if (at < 0)
            return;
        // The next search starts behind this hit, so a text listed twice must really occur twice.
        // With "2.000,50", "Summe Süd", "2.000,50 €" the detail amount cannot also pass for the
        // group total.
        from = at + e.size();
    }
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    // Folders are not listed. QDir sorts by name, and the expected lists in the tests are written
    // in that order.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder.
// The exact comparisons of the folder's contents depend on that.
class ReportTest : public ::testing::Test {
protected:
    // The layout is stored under the fixed name liste.frx, which is why that name turns up in the
    // folder listings and in the expected messages. The checks are EXPECT and not ASSERT because
    // the function returns a value.
    Report prepared(const char *layoutText, const RowSource &rows, const Parameters &parameters = moneyPictures())
    {
        const QString path = dir.write(QStringLiteral("liste.frx"), QByteArray(layoutText));
        Result<Layout> layout = Layout::load(path);
        EXPECT_TRUE(layout.ok()) << layout.error().toStdString();
        Result<Report> report = Report::prepare(layout.value(), rows, parameters);
        EXPECT_TRUE(report.ok()) << report.error().toStdString();
        return report.value();
    }

    // The German message of a layout that cannot be loaded or prepared.
    QString refusal(const QByteArray &layoutText, const RowSource &rows)
    {
        const QString path = dir.write(QStringLiteral("liste.frx"), layoutText);
        Result<Layout> layout = Layout::load(path);
        // A layout can be refused while it is read or while it is matched with the rows and
        // parameters. The first refusal wins, and an empty string means that the layout was
        // accepted.
        if (!layout)
            return layout.error();
        Result<Report> report = Report::prepare(layout.value(), rows, moneyPictures());
        return report ? QString() : report.error();
    }

    vz::test::TempDir dir;
};

} // namespace

TEST_F(ReportTest, GroupedReportPrintsToPdfWithGermanValuesAndTotals)
{
    const MemoryRowSource rows = bookings();
    const Report report = prepared(kGroupedLayout, rows);
    const QString pdf = dir.file(QStringLiteral("liste.pdf"));
    // The empty braces stand for default run options: no stop flag, no progress call and the
    // detail lines included.
    const Outcome out = exportReport(report, {}, ExportFormat::Pdf, pdf);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    const QString text = pdfText(pdf);
    // Each group is expected as header, rows and footer before the next group starts, and the
    // amounts with € are the totals: 1.334,56 for Nord, 2.000,50 for Süd and 3.335,06 at the end.
    expectInOrder(text, {QStringLiteral("Buchungsliste"), QStringLiteral("Bereich Nord"), QStringLiteral("02.03.2026"),
                         QStringLiteral("Kehrmaschine"), QStringLiteral("1.234,56"), QStringLiteral("09.03.2026"),
                         QStringLiteral("Grünschnitt"), QStringLiteral("100,00"), QStringLiteral("Summe Nord"),
                         QStringLiteral("1.334,56 €"), QStringLiteral("Bereich Süd"), QStringLiteral("Winterdienst"),
                         QStringLiteral("2.000,50"), QStringLiteral("Summe Süd"), QStringLiteral("2.000,50 €"),
                         QStringLiteral("Gesamt: 3 Buchungen"), QStringLiteral("3.335,06 €")});
    // The empty date of the third row prints as nothing, not as "  .  .    ".
    EXPECT_FALSE(text.contains(QStringLiteral(".  .")));
    // Only the layout and the finished PDF may be there, so a temporary file left by the export
    // would fail the test.
    EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("liste.frx"), QStringLiteral("liste.pdf")}));
}

TEST_F(ReportTest, SummaryOnlyLeavesOutTheDetailLines)
{
    const MemoryRowSource rows = bookings();
    const Report report = prepared(kGroupedLayout, rows);
    RunOptions options;
    options.summaryOnly = true;
    const QString pdf = dir.file(QStringLiteral("zusammenfassung.pdf"));
    ASSERT_TRUE(exportReport(report, options, ExportFormat::Pdf, pdf).ok());
    const QString text = pdfText(pdf);
    // The totals are the same as in the full report, 1.334,56 and 3.335,06, and the count is still
    // 3: rows that are not printed must still be added up.
    expectInOrder(text, {QStringLiteral("Bereich Nord"), QStringLiteral("Summe Nord"), QStringLiteral("1.334,56 €"),
                         QStringLiteral("Bereich Süd"), QStringLiteral("Summe Süd"),
                         QStringLiteral("Gesamt: 3 Buchungen"), QStringLiteral("3.335,06 €")});
    for (const char *detail : {"Kehrmaschine", "Grünschnitt", "02.03.2026", "1.234,56 "})
        EXPECT_FALSE(text.contains(QString::fromUtf8(detail))) << detail;
}

TEST_F(ReportTest, StopRequestEndsTheRunAndLeavesNoFile)
{
    // The three bookings come first, so the fifty added rows give the run plenty still to do when
    // the stop arrives.
    MemoryRowSource rows = bookings();
    for (int i = 0; i < 50; ++i)
        rows.addRow({QStringLiteral("West"), QDate(2026, 3, 10), QStringLiteral("Zeile %1").arg(i), 1.0});
    const Report report = prepared(kGroupedLayout, rows);

    std::atomic<bool> stop = false;
    RunOptions options;
    options.stop = &stop;
    int seen = 0;
    // The callback sets the very flag that the run watches through options.stop. Both lambda and
    // options refer to local variables, so these have to live as long as options is used for a
    // run.
    options.progress = [&](const Progress &p) {
        seen = p.row;
        if (p.row == 4)
            stop = true;
    };
    Result<Document> document = report.run(options);
    ASSERT_TRUE(document.ok());
    EXPECT_TRUE(document->stopped);
    // The callback notes each row it is told about, so a value above 4 would mean that the run
    // went on after the request.
    EXPECT_EQ(seen, 4); // no row after the request
    int details = 0;
    for (const Page &page : document->pages)
        for (const Item &item : page.items)
            details += item.text.startsWith(QLatin1String("Zeile ")) ? 1 : 0;
    // Of the added rows only the first, "Zeile 0", may be in the document, because three of the
    // four rows reached are bookings.
    EXPECT_EQ(details, 1);

    // A file output of a stopped run leaves neither a file nor a temporary
    // one, and an existing file stays as it was.
    const QString pdf = dir.write(QStringLiteral("alt.pdf"), "alter Inhalt");
    // The flag is still true from the first run. It is cleared so that the export really begins,
    // and the same callback then stops it again at row 4.
    stop = false;
    const Outcome out = exportReport(report, options, ExportFormat::Pdf, pdf);
    EXPECT_EQ(out.state, Outcome::State::Stopped);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt"));
    EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("alt.pdf"), QStringLiteral("liste.frx")}));
    // A document that was stopped carries this with it: writing it later is answered with Stopped
    // as well, and no file with part of the pages is made.
    EXPECT_EQ(writePdf(document.value(), dir.file(QStringLiteral("neu.pdf"))).state, Outcome::State::Stopped);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("neu.pdf"))));
}

namespace {

// Rows that ask the run to stop the moment a value of one row is read, as a
// user's stop key does while that row is laid out.
class StopWhileReading : public RowSource {
public:
    // Only references to the rows and the flag are kept, so both must outlive this object.
    StopWhileReading(const MemoryRowSource &rows, int row, std::atomic<bool> &stop)
        : m_rows(rows), m_row(row), m_stop(stop)
    {
    }
    QString alias() const override { return m_rows.alias(); }
    QList<Column> columns() const override { return m_rows.columns(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, int column) const override
    {
        // The flag is set before the value is handed back, so the run already has its stop request
        // when it begins to lay out this text. A const method may do this because m_stop is a
        // reference and the flag itself lies outside the object.
        if (row == m_row)
            m_stop = true;
        return m_rows.value(row, column);
    }

private:
    const MemoryRowSource &m_rows;
    int m_row;
    std::atomic<bool> &m_stop;
};

// The lines of a text as the word-by-word rule makes them: words are added
// while the line fits; a word wider than a line is broken where it must be.
QStringList wrappedWordByWord(const TextMeasure &m, const QString &text, double w)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString current;
        // The split keeps empty parts, and so runs of blanks survive. "a", two blanks and "b" give
        // the words "a", "" and "b", and joining them with single blanks restores both blanks.
        const QStringList words = paragraph.split(u' ');
        for (int i = 0; i < words.size(); ++i) {
            const QString candidate = i == 0 ? words[i] : current + u' ' + words[i];
            // The 0.01 mm of play keeps a line that fills the width exactly from being broken by
            // rounding. The same play is used in all the comparisons here, otherwise a line could
            // count as fitting in one place and as too wide in the next.
            if (m.width(candidate) <= w + 0.01) {
                current = candidate;
                continue;
            }
            // Nothing is pending when the too wide word is the first of its paragraph, and without
            // this check an empty line would come before it.
            if (!current.isEmpty())
                lines << current;
            current = words[i];
            // Takes the longest beginning that fits until the rest fits. If three letters fill a
            // line, "abcdefgh" gives the lines "abc" and "def", and "gh" stays in current so that
            // the next word can still join it.
            while (m.width(current) > w + 0.01) {
                qsizetype n = 0;
                while (n < current.size() && m.width(current.left(n + 1)) <= w + 0.01)
                    ++n;
                // Even when a single letter is wider than the line, one letter is taken. With n at
                // 0 the text would not get shorter and the loop would not end.
                n = qMax<qsizetype>(n, 1);
                // The rest is one letter that is too wide by itself. It stays in current and is
                // put out later like any other rest, where cutting it off here would leave an
                // empty current behind.
                if (n >= current.size())
                    break;
                lines << current.left(n);
                current = current.mid(n);
            }
        }
        // A paragraph ends with a line even if it is empty, which keeps the blank line between two
        // line breaks in a row.
        lines << current;
    }
    // Blank lines at the end are dropped, but one line always stays: an empty text gives a list
    // with one empty string, not an empty list.
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST_F(ReportTest, AStopRequestEndsALongRowBetweenTheLinesOfItsText)
{
    const char *layout = R"(layout 1
[detail height=5]
field 0 0 30 5 stretch : text
)";
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("text"), ColumnType::Memo, 0, 0}});
    rows.addRow({QStringLiteral("Erste Zeile")});
    rows.addRow({QStringLiteral("Wort ").repeated(20000)}); // thousands of lines over many pages
    rows.addRow({QStringLiteral("Dritte Zeile")});
    std::atomic<bool> stop = false;
    // Index 1 is the long text between the two short ones, so the request comes when its layout is
    // about to start. A run that looked at the flag only between rows would put out thousands of
    // lines first.
    const StopWhileReading stopping(rows, 1, stop);
    const Report report = prepared(layout, stopping);
    RunOptions options;
    options.stop = &stop;
    const Result<Document> document = report.run(options);
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    EXPECT_TRUE(document->stopped);
    int words = 0;
    for (const Page &page : document->pages)
        for (const Item &item : page.items)
            words += item.text.startsWith(QLatin1String("Wort")) ? 1 : 0;
    EXPECT_LE(words, 2) << "the long row ends at the stop, not after all its lines";
    EXPECT_LE(document->pages.size(), 2);

    // While the long row is laid out, the caller is called now and then, so
    // that a stop key pressed meanwhile reaches the run.
    stop = false;
    // This report reads the plain rows, so reading a value no longer sets the flag and only the
    // pulse callback can end the run.
    const Report plain = prepared(layout, rows);
    int pulses = 0;
    RunOptions pulsed;
    pulsed.stop = &stop;
    pulsed.pulse = [&] {
        if (++pulses == 100)
            stop = true;
    };
    const Result<Document> ended = plain.run(pulsed);
    ASSERT_TRUE(ended.ok());
    EXPECT_TRUE(ended->stopped);
    // The count must be exact: fewer calls would mean that the run ended by itself, more that it
    // went on after the request.
    EXPECT_EQ(pulses, 100);
    int lines = 0;
    for (const Page &page : ended->pages)
        for (const Item &item : page.items)
            lines += item.text.startsWith(QLatin1String("Wort")) ? 1 : 0;
    // With 100 calls and fewer than 100 lines placed, the callback must come at least about as
    // often as lines are made, so a key press does not wait for a whole page.
    EXPECT_LT(lines, 100);

    // A stop asked for before the run lays nothing out, not even the title.
    stop = true;
    const Report titled = prepared("layout 1\n[title height=10]\nfield 0 0 30 5 stretch : REPLICATE(\"Titel \", 50000)\n",
                                   rows);
    // options still points at the flag, which is now true before the run begins. Being stopped is
    // not an error: the result is ok and holds a document without pages.
    const Result<Document> none = titled.run(options);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->stopped);
    EXPECT_TRUE(none->pages.isEmpty());
}

TEST_F(ReportTest, LongTextsWrapAsWordByWord)
{
    // The wrapping measures each line about once; the lines are those of
    // adding word after word.
    const TextMeasure measure(FontSpec{});
    const QString longWord = QStringLiteral("Grünflächenpflege").repeated(40);
    // Each text aims at one edge of the rule: runs of blanks and blanks at the end, an empty line
    // inside the text, a word of 680 letters that has to be broken with a short word joining its
    // rest, very many short words, a single letter and no text at all.
    const QStringList texts = {
        QStringLiteral("Kurz"),
        QStringLiteral("Hecken geschnitten, Rasen gemäht, Laub entfernt und Wege gekehrt am Friedhof Nord"),
        QStringLiteral("zwei  Blanks   und    mehr" ) + QString(60, u' ') + QStringLiteral("Ende   "),
        QStringLiteral("Erste Zeile\nzweite Zeile, die länger ist als eine Zeile des Feldes\n\nnach einer Leerzeile"),
        longWord + QStringLiteral(" danach ") + longWord,
        QStringLiteral("a ").repeated(300),
        QStringLiteral("W"),
        QString(),
    };
    // At 3 mm nearly every word must be broken inside, while 30 and 120 mm mostly break at blanks.
    for (const double width : {3.0, 30.0, 120.0}) {
        for (const QString &text : texts) {
            SCOPED_TRACE(QStringLiteral("%1 mm: %2").arg(width).arg(text.left(40)).toStdString());
            EXPECT_EQ(measure.wrap(text, width), wrappedWordByWord(measure, text, width));
        }
    }
}

TEST_F(ReportTest, PageHeaderFooterAndTotalsOnEveryPageOfALongReport)
{
    // 120 rows of 5 mm need 600 mm, and an A5 page is 210 mm high with 190 mm left between the
    // margins, so the report has to run over several pages. The page footer prints the number of
    // all pages, which must therefore be known for the first page too.
    const char *layout = R"(layout 1
page A5 portrait
margins 10 10 10 10
group bereich reprint : bereich
total seite sum reset=page : betrag
total alle count
[title height=10]
text 0 0 100 6 size=12 bold : Lange Liste
[pageheader height=7]
text 0 0 60 5 : Kopfzeile der Liste
[groupheader bereich height=6]
field 0 0 100 5 bold : "Bereich " + bereich
[detail height=5]
field 0 0 40 5 : "Position " + LTRIM(STR(nr))
field 80 0 30 5 align=right format="999.99" : betrag
[pagefooter height=6]
field 0 1 60 5 : "Seitensumme " + LTRIM(STR(seite, 10, 2))
field 70 1 58 5 align=right : "Seite " + LTRIM(STR(_PAGENO)) + " von " + LTRIM(STR(_PAGETOTAL))
[summary height=6]
field 0 0 80 5 : "Positionen: " + LTRIM(STR(alle))
)";
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("bereich"), ColumnType::Character, 5, 0},
                                                        {QStringLiteral("nr"), ColumnType::Integer, 4, 0},
                                                        {QStringLiteral("betrag"), ColumnType::Numeric, 6, 2}});
    // Group A has 100 rows and so goes across page breaks, where its header must be repeated. An
    // amount of 1.0 per row makes a page's total equal to the number of rows on it.
    for (int i = 1; i <= 120; ++i)
        rows.addRow({i <= 100 ? QStringLiteral("A") : QStringLiteral("B"), i, 1.0});
    const Report report = prepared(layout, rows);
    const QString pdf = dir.file(QStringLiteral("lang.pdf"));
    ASSERT_TRUE(exportReport(report, {}, ExportFormat::Pdf, pdf).ok());

    QStringList pages = pdfText(pdf).split(u'\f');
    // pdftotext ends the last page with a form feed as well, so the split leaves an empty part at
    // the end that is not a page.
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 3);
    const int count = int(pages.size());
    int positions = 0;
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        const QString &page = pages[p];
        EXPECT_EQ(page.count(QStringLiteral("Kopfzeile der Liste")), 1);
        EXPECT_TRUE(page.contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(count)));
        EXPECT_EQ(page.contains(QStringLiteral("Lange Liste")), p == 0);
        // Each page's total holds the rows printed on that page.
        const int onPage = int(page.count(QStringLiteral("Position ")));
        positions += onPage;
        // A page with 34 rows has to show "Seitensumme 34,00". A total that was reset too early or
        // too late at the page break would differ from the count.
        EXPECT_TRUE(page.contains(QStringLiteral("Seitensumme %1,00").arg(onPage))) << page.toStdString();
        // A page within a group begins with the group's header again.
        EXPECT_TRUE(page.contains(QStringLiteral("Bereich "))) << page.toStdString();
    }
    EXPECT_EQ(positions, 120);
    // The blank in "Position 1 " keeps it from matching "Position 10". The change of group must
    // fall between the rows 100 and 101.
    expectInOrder(pages.join(QString()), {QStringLiteral("Position 1 "), QStringLiteral("Position 100"),
                                          QStringLiteral("Bereich B"), QStringLiteral("Position 101"),
                                          QStringLiteral("Position 120"), QStringLiteral("Positionen: 120")});
}

TEST_F(ReportTest, PdfTextReadsBackAsWrittenWithoutLigatures)
{
    // "fl", "ff", "ffi" and "fi" stay letters of their own, so that a PDF
    // reader finds and copies "Grünflächen" as written.
    const char *layout = R"(layout 1
[detail height=12]
field 0 0 170 5 : text
field 0 6 170 5 font="Liberation Serif" italic : "Serif: " + text
)";
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("text"), ColumnType::Character, 80, 0}});
    const QString words = QStringLiteral("Grünflächen Auffahrt offiziell Schifffahrt finden");
    rows.addRow({words});
    const Report report = prepared(layout, rows);
    const QString pdf = dir.file(QStringLiteral("woerter.pdf"));
    ASSERT_TRUE(exportReport(report, {}, ExportFormat::Pdf, pdf).ok());
    QProcess p;
    // Here pdftotext runs without -layout, so that the words come as running text and not spaced
    // out to copy their place on the page.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(words)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Serif: ") + words)) << text.toStdString();
    // U+FB00 to U+FB06 are the Unicode characters for the joined Latin letters, from ff to st.
    // None of them may come back from the PDF in either of the two fonts.
    for (QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) << "a ligature in: " << text.toStdString();
}

TEST_F(ReportTest, MissingPicturePrintsAsEmpty)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before it is saved.
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(dir.file(QStringLiteral("LOGO.PNG"))));
    // Three cases side by side: a bare name that is found next to the layout although its case
    // differs, a bare name without a file, and a full path without a file that comes from a
    // column.
    const char *layout = R"(layout 1
[detail height=25]
picture 0 0 40 20 : "logo.png"
picture 50 0 40 20 : "fehlt.png"
picture 100 0 40 20 : bild
text 0 21 60 4 : Unter den Bildern
)";
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("bild"), ColumnType::Character, 60, 0}});
    rows.addRow({QStringLiteral("/gibt/es/nicht.gif")});
    const Report report = prepared(layout, rows);
    Result<Document> document = report.run();
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    ASSERT_EQ(document->pages.size(), 1);
    QList<Item::Kind> kinds;
    for (const Item &item : document->pages[0].items)
        kinds << item.kind;
    // The picture found (its name in another case) is there; the missing ones
    // leave nothing, and the rest of the band prints.
    EXPECT_EQ(kinds, (QList<Item::Kind>{Item::Kind::Picture, Item::Kind::Text}));
    const QString pdf = dir.file(QStringLiteral("bilder.pdf"));
    ASSERT_TRUE(writePdf(document.value(), pdf).ok());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Unter den Bildern")));
}

TEST_F(ReportTest, FaultyLayoutsAreRefusedNamingLayoutAndPlace)
{
    const MemoryRowSource rows = bookings();
    // The messages name the full path of the layout, so this must be the same path that refusal()
    // writes to.
    const QString path = dir.file(QStringLiteral("liste.frx"));
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first zero, after five bytes.
    QByteArray oldFormat("\x30\x7e\x03\x10\x05\x00\x00\x00\x08\x02", 10);
    oldFormat += QByteArray(300, '\0');
    const struct {
        const char *what;
        QByteArray layout;
        QString message;
    } cases[] = {
        {"old report writer file", oldFormat,
         QStringLiteral("Die Liste '%1' ist im Dateiformat des alten Berichtsgenerators gespeichert und kann nicht "
                        "gelesen werden. Sie muss im Textformat der Listen neu angelegt werden.").arg(path)},
        {"unknown line", "layout 1\n\nlinie 0 0 10 0\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Unbekannte Zeile \"linie\".").arg(path)},
        {"no layout line", "[detail height=5]\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 1: Eine Liste beginnt mit der Zeile \"layout 1\".").arg(path)},
        {"element outside its band", "layout 1\n[detail height=5]\ntext 0 3 20 5 : zu hoch\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Das Element ragt unten aus dem Detailbereich heraus "
                        "(Höhe 5,0 mm).").arg(path)},
        {"missing column", "layout 1\n# Kommentar\n[detail height=5]\nfield 0 0 20 5 : datum\nfield 30 0 20 5 : betrg * 2\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 5: Das Feld \"betrg\" ist in \"curDrucken\" nicht vorhanden.")
             .arg(path)},
        {"missing column behind an alias", "layout 1\n[summary height=5]\nfield 0 0 20 5 : curdrucken.nix\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Das Feld \"nix\" ist in \"curDrucken\" nicht vorhanden.")
             .arg(path)},
        {"missing picture parameter", "layout 1\n[detail height=5]\nfield 0 0 20 5 format=pictfehlt : betrag\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Der Parameter \"pictfehlt\" für das Format ist nicht "
                        "vorhanden.").arg(path)},
        {"sum of texts", "layout 1\ntotal s sum : text\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 2: \"s\" summiert Zahlen; der Ausdruck ergibt Text.").arg(path)},
        {"total named like a column", "layout 1\ntotal betrag sum : betrag\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 2: Die Summe \"betrag\" trägt den Namen eines Feldes von "
                        "\"curDrucken\".").arg(path)},
        {"margins leaving no room", "layout 1\npage A5\nmargins 80 10 80 10\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Die Ränder lassen auf der Seite keinen Platz.").arg(path)},
        {"deeply nested expression",
         "layout 1\n[detail height=5]\nfield 0 0 20 5 : " + QByteArray(20000, '(') + "1" + QByteArray(20000, ')') + "\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Der Ausdruck ist zu tief verschachtelt (höchstens 256 "
                        "Ebenen).").arg(path)},
        {"unclosed quote", "layout 1\nfont \"DejaVu Sans 9\n",
         QStringLiteral("Fehler in der Liste '%1' in Zeile 2: Ein Text in Anführungszeichen ist nicht abgeschlossen.")
             .arg(path)},
    };
    // Each case writes its layout over the one before, which is why a single liste.frx is left at
    // the end.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.layout, rows), c.message);
    }
    EXPECT_EQ(Layout::load(dir.file(QStringLiteral("fehlt.frx"))).error(),
              QStringLiteral("Die Liste '%1' ist nicht vorhanden.").arg(dir.file(QStringLiteral("fehlt.frx"))));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("liste.frx")});
}

TEST_F(ReportTest, ValueThatDoesNotFitItsTypeStopsTheRunWithoutFile)
{
    const MemoryRowSource rows = bookings();
    // IIF gives a text or a number depending on the row, so the fault cannot be seen when the
    // layout is prepared. The first row has 1234.56, which is above 1000, so text + 1 is worked
    // out and fails in record 1.
    const char *layout = "layout 1\n[detail height=5]\nfield 0 0 50 5 : IIF(betrag > 1000, text, betrag) + 1\n";
    const Report report = prepared(layout, rows);
    const QString pdf = dir.file(QStringLiteral("fehler.pdf"));
    const Outcome out = exportReport(report, {}, ExportFormat::Pdf, pdf);
    EXPECT_EQ(out.state, Outcome::State::Failed);
    EXPECT_EQ(out.message, QStringLiteral("Fehler in der Liste '%1' in Zeile 3: Der Operator \"+\" passt nicht zu den "
                                          "Typen Text und Zahl. (Ausdruck \"IIF(betrag > 1000, text, betrag) + 1\", "
                                          "Datensatz 1)")
                               .arg(dir.file(QStringLiteral("liste.frx"))));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("liste.frx")});
}

TEST_F(ReportTest, UnwritableOutputGetsAGermanMessage)
{
    const MemoryRowSource rows = bookings();
    const Report report = prepared(kGroupedLayout, rows);
    const QString missing = dir.file(QStringLiteral("fehlt/liste.pdf"));
    EXPECT_EQ(exportReport(report, {}, ExportFormat::Pdf, missing).message,
              QStringLiteral("Der Ordner '%1' für die Datei '%2' ist nicht vorhanden.")
                  .arg(dir.file(QStringLiteral("fehlt")), missing));
    // A folder takes the name of the output file, so the target exists but cannot be written as a
    // file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.pdf")));
    EXPECT_EQ(exportReport(report, {}, ExportFormat::Html, dir.file(QStringLiteral("ordner.pdf"))).message,
              QStringLiteral("'%1' ist ein Ordner; die Datei kann nicht geschrieben werden.")
                  .arg(dir.file(QStringLiteral("ordner.pdf"))));
}

TEST_F(ReportTest, TextsAreCutAndNumbersThatDoNotFitPrintAsAsterisks)
{
    // The number fits its picture but not the 8 mm of its field, so the asterisks come from the
    // width of the field and not from the format. The fixed text after the stretched field makes a
    // known last item.
    const char *layout = R"(layout 1
[detail height=30]
field 0 0 12 5 : text
field 20 0 8 5 align=right format="999,999.99" : betrag
field 40 0 30 5 stretch : text + " und noch viel mehr Text, der umbrochen wird"
text 40 6 30 4 : darunter
)";
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("text"), ColumnType::Character, 40, 0},
                                                        {QStringLiteral("betrag"), ColumnType::Numeric, 10, 2}});
    rows.addRow({QStringLiteral("Sehr langer Text der nicht passt"), 123456.78});
    const Report report = prepared(layout, rows);
    Result<Document> document = report.run();
    ASSERT_TRUE(document.ok());
    QStringList texts;
    for (const Item &item : document->pages[0].items)
        texts << item.text;
    ASSERT_GE(texts.size(), 4);
    EXPECT_TRUE(QStringLiteral("Sehr langer Text der nicht passt").startsWith(texts[0]));
    // The full text has 32 characters, of which a 12 mm field holds only the beginning.
    EXPECT_LT(texts[0].size(), 20);
    // Checked on its own because an empty text would pass the next line: a string of zero
    // asterisks is empty as well.
    EXPECT_FALSE(texts[1].isEmpty());
    EXPECT_EQ(texts[1], QString(texts[1].size(), u'*'));
    // The stretched field wraps into several lines; together they hold the
    // whole text.
    const QStringList wrapped = texts.mid(2, texts.size() - 3);
    EXPECT_GE(wrapped.size(), 3);
    // The blank at which a line was broken belongs to neither line, so joining with one blank
    // gives back the whole text.
    EXPECT_EQ(wrapped.join(u' '), QStringLiteral("Sehr langer Text der nicht passt und noch viel mehr Text, der umbrochen wird"));
}

TEST_F(ReportTest, EmptyCursorPrintsTitleAndSummaryWithZeroTotals)
{
    // The columns stay although there are no rows, since the layout's names are checked against
    // them when it is prepared.
    const MemoryRowSource empty(QStringLiteral("curDrucken"), bookings().columns());
    const Report report = prepared(kGroupedLayout, empty);
    const QString pdf = dir.file(QStringLiteral("leer.pdf"));
    ASSERT_TRUE(exportReport(report, {}, ExportFormat::Pdf, pdf).ok());
    const QString text = pdfText(pdf);
    expectInOrder(text, {QStringLiteral("Buchungsliste"), QStringLiteral("Gesamt: 0 Buchungen"),
                         QStringLiteral("0,00 €")});
    // Without a row no group begins, so neither a group header nor a group footer may print.
    EXPECT_FALSE(text.contains(QStringLiteral("Bereich")));
}

TEST_F(ReportTest, LayoutIsFoundWithoutRegardToCase)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Listen")));
    const QString file = dir.write(QStringLiteral("Listen/STD_Dispueb.FRX"), "layout 1\n");
    EXPECT_EQ(Layout::find(dir.file(QStringLiteral("listen")), QStringLiteral("std_dispueb")), file);
    // Blanks around the name are cut off, and the ending .frx is added only where it is missing.
    EXPECT_EQ(Layout::find(dir.file(QStringLiteral("listen")), QStringLiteral(" std_dispueb.frx ")), file);
    // When nothing matches, the path the layout would have is returned and not an empty string, so
    // that loading it can report which file does not exist.
    EXPECT_EQ(Layout::find(dir.file(QStringLiteral("Listen")), QStringLiteral("neu")),
              dir.file(QStringLiteral("Listen/neu.frx")));
}

TEST_F(ReportTest, OnlyPlainNamesNameALayoutOfTheListsFolder)
{
    // Two dots inside a name, as in "a..b", do not lead out of the folder and are allowed; only
    // ".." as the name or as part of a path does.
    for (const char *plain : {"std_a", "ORT_liste.frx", "a b", " std_dispueb.frx ", "a..b"})
        EXPECT_TRUE(Layout::isPlainName(QString::fromUtf8(plain))) << plain;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("listen")));
    // This file really exists one level above the lists folder, so "../geheim" and the absolute
    // path would lead to a layout if they were accepted.
    dir.write(QStringLiteral("geheim.frx"), "layout 1\n");
    const QString absolute = dir.file(QStringLiteral("geheim"));
    for (const QString &name : {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../geheim"),
                                QStringLiteral("..\\geheim"), absolute, QStringLiteral("C:geheim"),
                                QStringLiteral("unter/x"), QStringLiteral("a\tb")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(Layout::isPlainName(name));
        // The empty result marks a refused name and is different from the answer for a plain name
        // without a file, which is a path.
        EXPECT_EQ(Layout::find(dir.file(QStringLiteral("listen")), name), QString());
    }
    EXPECT_EQ(Layout::notPlainNameMessage(QStringLiteral(" ../geheim ")),
              QStringLiteral("Der Name '../geheim' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet."));
}

TEST_F(ReportTest, FirstRowOfAnotherSourceAndParametersAreReadByName)
{
    MemoryRowSource info(QStringLiteral("curInfo"), {{QStringLiteral("firma"), ColumnType::Character, 30, 0}});
    info.addRow({QStringLiteral("Bauhof Musterstadt")});
    const MemoryRowSource rows = bookings();
    const QString path = dir.write(QStringLiteral("liste.frx"),
                                   "layout 1\n[title height=6]\nfield 0 0 100 5 : ALLTRIM(curInfo.firma) + \" \" + "
                                   "zeitraum\n");
    Result<Layout> layout = Layout::load(path);
    ASSERT_TRUE(layout.ok());
    // Report::prepare is called directly because prepared() has no argument for further sources.
    // The parameter is given as "Zeitraum" and the layout writes zeitraum, so names must match
    // without regard to case.
    Result<Report> report = Report::prepare(
        layout.value(), rows, {{QStringLiteral("Zeitraum"), Value::text(QStringLiteral("März 2026"))}}, {&info});
    ASSERT_TRUE(report.ok()) << report.error().toStdString();
    Result<Document> document = report->run();
    ASSERT_TRUE(document.ok());
    ASSERT_FALSE(document->pages[0].items.isEmpty());
    // The title has a single field, so its text is the first item of the first page. ALLTRIM and
    // the added blank leave exactly one blank between the two parts.
    EXPECT_EQ(document->pages[0].items[0].text, QStringLiteral("Bauhof Musterstadt März 2026"));
}
