// The progress window of report output and the chart control with its data
// sheet and its GIF export.

#include "klassen/glbericht/frmfortschritt.h"
#include "klassen/glbericht/olegraph.h"

#include "tests/support/tempdir.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QImageReader>
#include <QSet>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QShortcut>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

// ---- frmfortschritt

TEST(Frmfortschritt, ShowsThePercentageAndAGrowingBar)
{
    // One call of updateprogress with the state expected after it. The same window goes through
    // all steps, so a row also depends on the rows before it.
    struct Schritt {
        double prozent;
        const char *text;
        double breite;
        bool sichtbar;
    };
    frmfortschritt f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fortschritt"));
    EXPECT_EQ(f.prozentText(), QStringLiteral("0%"));
    EXPECT_FALSE(f.balkenSichtbar()) << "hidden until the first progress call";
    // Each step after the one before: 0 and below change nothing.
    const Schritt schritte[] = {
        {0, "0%", 0, false}, {-5, "0%", 0, false},  {33.4, "33%", 150.3, true},
        {0, "33%", 150.3, true}, {66.5, "67%", 299.25, true}, {100, "100%", 450, true},
    };
    // The text is rounded to whole percent, the bar is not: at 100 it is 450 wide, so 33.4 gives
    // 450 * 0.334 = 150.3 under the text "33%", and 66.5 gives 299.25 under "67%". The 0 after
    // 33.4 shows that a late 0 neither resets nor hides the bar.
    for (const Schritt &s : schritte) {
        f.updateprogress(3, 1, s.prozent);
        EXPECT_EQ(f.prozentText(), QString::fromLatin1(s.text)) << s.prozent;
        EXPECT_DOUBLE_EQ(f.balkenBreite(), s.breite) << s.prozent;
        EXPECT_EQ(f.balkenSichtbar(), s.sichtbar) << s.prozent;
    }
}

TEST(Frmfortschritt, StaysOnTopCannotBeClosedAndStopsOnCtrlC)
{
    // Held by pointer so that the window can be destroyed in the middle of the test, where the end
    // of the stop key is checked.
    auto f = std::make_unique<frmfortschritt>(QStringLiteral("PDF wird erstellt --> liste.frx"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("PDF wird erstellt --> liste.frx"));
    const Qt::WindowFlags flags = f->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(f->isModal());

    ASSERT_NE(f->stopTaste(), nullptr);
    EXPECT_EQ(f->stopTaste()->key(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // With the application-wide context the key works even when another window of the program has
    // the focus.
    EXPECT_EQ(f->stopTaste()->context(), Qt::ApplicationShortcut);
    EXPECT_FALSE(f->stopFlag()->load());
    // Emitting the signal directly tests the link from key to flag without needing a focused
    // window or a real key press.
    emit f->stopTaste()->activated();
    EXPECT_TRUE(f->stopFlag()->load());
    // A QPointer turns null when its object is deleted. A plain pointer would dangle after the
    // reset and could not be tested.
    QPointer<QShortcut> taste = f->stopTaste();
    f.reset();
    EXPECT_TRUE(taste.isNull()) << "the stop key goes with the window";
}

TEST(Frmfortschritt, ALongRowLetsTheStopKeyThrough)
{
    // While one row takes long the output calls zwischendurch: once the
    // window has not let events through for 50 ms, a stop key pressed
    // meanwhile gets through.
    frmfortschritt f;
    // The queued call only places the activation in the event queue, like a key press that arrives
    // while a row is being worked on. It takes effect when events are next processed.
    QMetaObject::invokeMethod(f.stopTaste(), "activated", Qt::QueuedConnection);
    // Sleeping 60 ms passes the 50 ms limit and processes no events, so the flag must still be
    // false on the next line. A shorter sleep would let zwischendurch return without letting the
    // stop key through.
    QThread::msleep(60);
    EXPECT_FALSE(f.stopFlag()->load());
    f.zwischendurch();
    EXPECT_TRUE(f.stopFlag()->load());
    EXPECT_EQ(f.prozentText(), QStringLiteral("0%")) << "the progress shown stays";
}

// ---- olegraph: the data sheet

TEST(Olegraph, TheCaptionIsTrimmedAndNeverEmpty)
{
    olegraph g;
    EXPECT_EQ(g.caption(), QString()) << "no title yet";
    // A caption of blanks only is empty after trimming and is replaced by the default title
    // "Grafik". An untouched chart, as checked above, gets no such default.
    g.setCaption(QStringLiteral("   "));
    EXPECT_EQ(g.caption(), QStringLiteral("Grafik"));
    g.setCaption(QStringLiteral("  Kosten 2026 "));
    EXPECT_EQ(g.caption(), QStringLiteral("Kosten 2026"));
    EXPECT_EQ(g.chart()->title(), QStringLiteral("Kosten 2026"));
    // The chart title is shown as rich text, so the carriage return becomes a line break tag and
    // the angle brackets are escaped. Without the escaping "<Nord>" would be taken for a tag and
    // vanish from the title.
    g.setCaption(QStringLiteral("Kosten\rStraßenbau <Nord>"));
    EXPECT_EQ(g.chart()->title(), QStringLiteral("Kosten<br>Straßenbau &lt;Nord&gt;"));
}

TEST(Olegraph, AddingRowsAndColumnsToAnEmptySheet)
{
    // A row cannot stand without a column: the first addrow on an empty sheet also creates column
    // 1 under its default header, and the first addcol does the same for row 1.
    olegraph g;
    g.addrow(QStringLiteral("Stunden"));
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.cols(), 1);
    EXPECT_EQ(g.getcolheader(1), QStringLiteral("Spalte 1"));
    EXPECT_EQ(g.getrowheader(1), QStringLiteral("Stunden"));
    // zelle counts the whole sheet from 1, headers included: row 1 holds the column headers and
    // column 1 the row headers. Data item (r, c) therefore lies in cell (r + 1, c + 1), here item
    // (1, 1) in cell (2, 2).
    EXPECT_EQ(g.zelle(2, 2), QVariant(0.0));

    g.clear();
    EXPECT_EQ(g.rows(), 0);
    g.addcol();
    EXPECT_EQ(g.getrowheader(1), QStringLiteral("Zeile 1"));
    EXPECT_EQ(g.getcolheader(1), QStringLiteral("Spalte 1"));
    EXPECT_EQ(g.getitem(1, 1), 0.0);
    g.addcol(QStringLiteral("Nord"));
    // A call without an argument takes the default name with the row's own number, here "Zeile 2".
    // The next call passes an empty string, which is kept, so leaving the argument out and passing
    // nothing useful are two different cases.
    g.addrow();
    g.addrow(QString()); // an empty caption is a caption
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.getcolheader(2), QStringLiteral("Nord"));
    EXPECT_EQ(g.getrowheader(2), QStringLiteral("Zeile 2"));
    EXPECT_EQ(g.getrowheader(3), QString());
    EXPECT_EQ(g.zelle(4, 3), QVariant(0.0)) << "every cell of a new row holds 0";
}

TEST(Olegraph, CountsStopAtTheFirstCellWithoutANumberAndForeignCellsReadEmpty)
{
    olegraph g;
    for (int r = 1; r <= 4; ++r)
        g.addrow();
    // setitem on an existing row changes a value and leaves the count at 4.
    g.setitem(2, 1, 7.5);
    EXPECT_EQ(g.rows(), 4);
    // Cell (3, 2) of the sheet is data row 2, column 1. rows() counts numbers from the top and
    // stops at this text, so it falls from 4 to 1.
    g.setZelle(3, 2, QStringLiteral("kein Wert"));
    EXPECT_EQ(g.rows(), 1) << "row 2 holds text: the count ends there, though rows 3 and 4 hold numbers";
    EXPECT_EQ(g.getitem(2, 1), 0.0);
    EXPECT_EQ(g.getitem(3, 1), 0.0);
    // A position far outside the sheet reads as 0, or as an empty header, instead of failing.
    // Callers cannot tell it from a stored 0.
    EXPECT_EQ(g.getitem(40, 9), 0.0);
    EXPECT_EQ(g.getrowheader(40), QString());
    // Cell (1, 2) is the header of column 1. The header getters return text only, so a number
    // there reads as empty.
    g.setZelle(1, 2, 12.0);
    EXPECT_EQ(g.getcolheader(1), QString()) << "a header cell holding a number";
}

TEST(Olegraph, AxesTitlesFontsAndLegend)
{
    olegraph g;
    g.setCharttype(51);
    g.addrow(QStringLiteral("Stunden"));
    EXPECT_EQ(g.axes(), 2);
    // Axes are numbered 1 and 2. The numbers 0 and 3 are ignored, and the single visible title
    // collected below proves that neither text landed on a real axis.
    g.setaxiscaption(0, QStringLiteral("nie"));
    g.setaxiscaption(3, QStringLiteral("nie"));
    g.setaxiscaption(2, QStringLiteral("Euro"));
    QList<QAbstractAxis *> achsen = g.chart()->axes();
    ASSERT_EQ(achsen.size(), 2);
    QStringList titel;
    for (QAbstractAxis *a : achsen)
        if (a->isTitleVisible())
            titel << a->titleText();
    EXPECT_EQ(titel, QStringList{QStringLiteral("Euro")});
    // An empty caption hides the title altogether, so that no blank space is kept for it at the
    // axis.
    g.setaxiscaption(2, QString());
    for (QAbstractAxis *a : g.chart()->axes())
        EXPECT_FALSE(a->isTitleVisible());

    // The first argument is a set of bits naming the parts to change. 0 stands for the parts 2, 4,
    // 8 and 16 together; bit 1, the title, has to be asked for by itself.
    g.setfont(0, QStringLiteral("DejaVu Serif"), 11, QStringLiteral("B"));
    EXPECT_FALSE(g.schrift(1).has_value()) << "flags 0 leave the title alone";
    for (int bit : {2, 4, 8, 16}) {
        ASSERT_TRUE(g.schrift(bit).has_value()) << bit;
        EXPECT_EQ(g.schrift(bit)->family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(g.schrift(bit)->pointSizeF(), 11);
        EXPECT_TRUE(g.schrift(bit)->bold());
        EXPECT_FALSE(g.schrift(bit)->italic());
    }
    // Only part 2 is changed. The empty name keeps the family, but the style is replaced as a
    // whole: "i" switches italic on and the earlier bold off.
    g.setfont(2, QString(), 0, QStringLiteral("i"));
    EXPECT_TRUE(g.schrift(2)->italic());
    EXPECT_FALSE(g.schrift(2)->bold());
    EXPECT_EQ(g.schrift(2)->family(), QStringLiteral("DejaVu Serif")) << "no name keeps the family";

    g.setHaslegend(true);
    EXPECT_TRUE(g.chart()->legend()->isVisible());
    EXPECT_EQ(g.chart()->legend()->brush().style(), Qt::NoBrush);
    g.setHaslegend(false);
    EXPECT_FALSE(g.chart()->legend()->isVisible());

    // A pie has no axes, so axes() follows the chart type and not the contents of the sheet.
    g.setCharttype(-4102);
    EXPECT_EQ(g.axes(), 0);
    EXPECT_TRUE(g.getversion().startsWith(QStringLiteral("Qt Charts ")));
}

TEST(Olegraph, RowsAreSeriesAndColumnsCategoriesOfEachKind)
{
    olegraph g;
    g.addrow(QStringLiteral("Stunden"));
    g.addrow(QStringLiteral("Kosten"));
    // The first addrow already made column 1 with a default header, so it is renamed here and only
    // the second column is added. The sheet then holds Stunden 3 and 4, Kosten 30 and 45.
    g.setcolheader(1, QStringLiteral("Nord"));
    g.addcol(QStringLiteral("Süd"));
    g.setitem(1, 1, 3);
    g.setitem(1, 2, 4);
    g.setitem(2, 1, 30);
    g.setitem(2, 2, 45);

    struct Fall {
        int typ;
        bool kreis;
        bool waagerecht;
        bool explodiert;
    };
    for (const Fall f : {Fall{57, false, true, false}, Fall{60, false, true, false}, Fall{51, false, false, false},
                         Fall{54, false, false, false}, Fall{-4100, false, false, false}, Fall{5, true, false, false},
                         Fall{-4102, true, false, false}, Fall{69, true, false, true}, Fall{70, true, false, true}}) {
        SCOPED_TRACE(f.typ);
        // The same sheet is drawn again for each type. The single series found afterwards shows
        // that the one of the previous type was removed and not kept beside the new one.
        g.setCharttype(f.typ);
        EXPECT_EQ(olegraph::istKreis(f.typ), f.kreis);
        ASSERT_EQ(g.chart()->series().size(), 1);
        QAbstractSeries *serie = g.chart()->series().at(0);
        if (f.kreis) {
            auto *kreis = qobject_cast<QPieSeries *>(serie);
            ASSERT_NE(kreis, nullptr);
            ASSERT_EQ(kreis->count(), 2) << "the first row, one slice per column";
            EXPECT_EQ(kreis->slices().at(1)->label(), QStringLiteral("Süd"));
            EXPECT_EQ(kreis->slices().at(1)->value(), 4);
            EXPECT_EQ(kreis->slices().at(0)->isExploded(), f.explodiert);
        } else {
            // The cast goes to the common base class, since the types use different bar series.
            // The rows are the bar sets inside one series: set 1 is Kosten, and its value 1 is the
            // 45 of the second column.
            auto *balken = qobject_cast<QAbstractBarSeries *>(serie);
            ASSERT_NE(balken, nullptr);
            EXPECT_EQ(qobject_cast<QHorizontalBarSeries *>(serie) != nullptr, f.waagerecht);
            ASSERT_EQ(balken->count(), 2);
            EXPECT_EQ(balken->barSets().at(1)->label(), QStringLiteral("Kosten"));
            EXPECT_EQ(balken->barSets().at(1)->at(1), 45);
        }
    }
}

TEST(Olegraph, TheChartIsExportedAsGifWithoutBeingShown)
{
    vz::test::TempDir dir;
    olegraph g;
    g.setCharttype(51);
    g.setCaption(QStringLiteral("Stunden je Bereich"));
    g.addrow(QStringLiteral("Stunden"));
    g.setcolheader(1, QStringLiteral("Nord"));
    g.addcol(QStringLiteral("Süd"));
    g.setitem(1, 1, 12);
    g.setitem(1, 2, 30);
    ASSERT_FALSE(g.isVisible());

    const QString saeulen = dir.file(QStringLiteral("KORVA_TEMP.GIF"));
    const vz::report::Outcome out = g.exportieren(saeulen, QStringLiteral("GIF"));
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    QImageReader reader(saeulen);
    EXPECT_EQ(reader.format(), QByteArray("gif"));
    const QImage bild = reader.read();
    ASSERT_EQ(bild.size(), QSize(600, 400));
    // Every second pixel in both directions is looked at, 300 * 200 = 60000 samples. The
    // saturation limit leaves out white, black and greys, so text and grid lines do not count as
    // drawn columns.
    int farbig = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2) {
            const QColor c = bild.pixelColor(x, y);
            if (c.saturation() > 80)
                ++farbig;
        }
    EXPECT_GT(farbig, 1000) << "the columns are drawn in colour";
    // A pie of several slices is drawn smoothly in more than 256 colours;
    // its white and its slices' colours are kept exactly, wherever the
    // picture shows them.
    olegraph torte;
    torte.setCharttype(5);
    torte.addrow(QStringLiteral("Stunden"));
    torte.setcolheader(1, QStringLiteral("Nord"));
    for (int c = 2; c <= 6; ++c)
        torte.addcol(QStringLiteral("Bereich %1").arg(c));
    for (int c = 1; c <= 6; ++c)
        torte.setitem(1, c, 10 + 7 * c);
    const QString kreisbild = dir.file(QStringLiteral("torte.gif"));
    ASSERT_TRUE(torte.exportieren(kreisbild, QStringLiteral("GIF"), QSize(600, 400)).ok());
    const QImage zurueck = QImage(kreisbild);
    QList<QColor> reihen;
    // The chart is drawn once more as the picture that goes into the export, and the colours of
    // its slices are returned with it. Comparing this with the file read back shows what the GIF's
    // palette changed.
    const QImage gezeichnet = torte.bild(QSize(600, 400), &reihen);
    ASSERT_FALSE(reihen.isEmpty());
    QSet<QRgb> genau{qRgb(255, 255, 255)};
    for (const QColor &c : reihen)
        genau.insert(c.rgb());
    QSet<QRgb> farben;
    int geprueft = 0;
    for (int y = 0; y < gezeichnet.height(); ++y)
        for (int x = 0; x < gezeichnet.width(); ++x) {
            // The alpha part is forced to opaque because the colours in the set are opaque too;
            // otherwise equal colours could fail to match.
            const QRgb p = gezeichnet.pixel(x, y) | 0xff000000;
            farben.insert(p);
            if (genau.contains(p)) {
                ++geprueft;
                ASSERT_EQ(QColor(zurueck.pixel(x, y)).name().toStdString(), QColor(p).name().toStdString()) << x << "," << y;
            }
        }
    // The two checks after the loops keep the comparison meaningful: with 256 colours or fewer
    // nothing would have to be merged, and more than half of the 240000 pixels must have been
    // compared.
    EXPECT_GT(farben.size(), 256);
    EXPECT_EQ(reihen.size(), 6);
    EXPECT_GT(geprueft, 600 * 400 / 2);

    g.setCharttype(5);
    const QString kreis = dir.file(QStringLiteral("kreis.gif"));
    // The format name is accepted in either case, and a given size replaces the default 600 by
    // 400.
    ASSERT_TRUE(g.exportieren(kreis, QStringLiteral("gif"), QSize(300, 200)).ok());
    EXPECT_EQ(QImage(kreis).size(), QSize(300, 200));
    EXPECT_NE(QImage(kreis), QImage(saeulen).scaled(300, 200));

    // An unsupported format is refused with a message that names it in capitals, and no empty file
    // is left behind.
    const vz::report::Outcome png = g.exportieren(dir.file(QStringLiteral("bild.png")), QStringLiteral("png"));
    EXPECT_EQ(png.message, QStringLiteral("Das Grafikformat PNG wird nicht unterstützt."));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("bild.png"))));
}
