/*
 * Drives an olescheduler through its public calls and through mouse, key and tooltip events sent
 * by hand, then checks its getters, signals, painted image and printed pages. Each test that needs
 * a widget builds its own Plan, so no rows or bars carry over between tests. Days go in and out as
 * day numbers, and rows, columns and bars count from 1. Mouse positions come from punktFuer, which
 * turns a row, a day and optionally a minute into a viewport point, and trefferBei goes the other
 * way. Bar numbers are positions in start order, so adding a bar can shift the numbers handed out
 * before.
 */
#include "platform/core/clock.h"
#include "platform/report/paint.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/olescheduler.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown scheduler of fixed size with three rows over March and April 2026,
// today (16.03.2026) at the left edge.
struct Plan {
    std::unique_ptr<olescheduler> s = std::make_unique<olescheduler>();
    const int maerz1 = olescheduler::tagnummer(QDate(2026, 3, 1));

    // The size, the 18 pixels a day and the final scroll to 1 March fix where days lie, so the
    // result does not depend on the current date. The pixel distances used in the tests below rest
    // on these values.
    Plan()
    {
        s->resize(900, 200);
        s->setDateStart(QDate(2026, 3, 1));
        s->setDateEnd(QDate(2026, 4, 30));
        s->setTimeDistance(18);
        // The line feed separates the columns: the name becomes column 1, the number column 2.
        s->AddItem(QStringLiteral("Müller, Anna\n0000000001"));
        s->AddItem(QStringLiteral("Schmidt, Bernd\n0000000002"));
        s->AddItem(QStringLiteral("Weber, Clara\n0000000003"));
        s->show();
        s->TimeScroll(tag(QDate(2026, 3, 1)), 0);
    }
    static int tag(const QDate &d) { return olescheduler::tagnummer(d); }
    // Sends to the viewport, because p is in viewport coordinates. sendEvent returns only after
    // the event is handled and does not take it over, so it may live on the stack. knoepfe holds
    // the buttons still down after the event, which is why releases pass Qt::NoButton.
    void maus(QEvent::Type art, const QPoint &p, Qt::MouseButtons knoepfe = Qt::LeftButton) const
    {
        QMouseEvent e(art, QPointF(p), QPointF(s->viewport()->mapToGlobal(p)), Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(s->viewport(), &e);
    }
    // The step through the midpoint makes the drag arrive as two moves between press and release,
    // as a real one comes in several. Over four days in one row, 72 pixels at 18 a day, the moves
    // end at 36 and 72 pixels.
    void ziehen(const QPoint &von, const QPoint &bis) const
    {
        maus(QEvent::MouseButtonPress, von);
        maus(QEvent::MouseMove, (von + bis) / 2);
        maus(QEvent::MouseMove, bis);
        maus(QEvent::MouseButtonRelease, bis, Qt::NoButton);
    }
    // Follows the order in which Qt reports a double click: the second press arrives as
    // MouseButtonDblClick instead of a second MouseButtonPress, and each has its own release.
    void doppelklick(const QPoint &p) const
    {
        maus(QEvent::MouseButtonPress, p);
        maus(QEvent::MouseButtonRelease, p, Qt::NoButton);
        maus(QEvent::MouseButtonDblClick, p);
        maus(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
};

} // namespace

// Day 0 is a real date, 1 January 1900. For 16.03.2026 the count is 126 years of 365 days (45990),
// 31 leap days from 1904 to 2024, and 74 days since New Year: 46095.
TEST(Olescheduler, DayNumbersCountFromTheFirstOfJanuary1900)
{
    EXPECT_EQ(olescheduler::tagnummer(QDate(1900, 1, 1)), 0);
    EXPECT_EQ(olescheduler::tagnummer(QDate(1900, 1, 2)), 1);
    EXPECT_EQ(olescheduler::tagnummer(QDate(2026, 3, 16)), 46095);
    EXPECT_EQ(olescheduler::datumAusTagnummer(46095), QDate(2026, 3, 16));
}

// Column and row numbers outside the control give an empty text rather than an error. Selecting a
// row that does not exist clears the selection to -1 instead of keeping row 2. ClearSchedule
// removes the rows themselves, so asking for the bars of row 1 afterwards is an out-of-range
// question answered with 0.
TEST(Olescheduler, RowsAreSplitAtLineFeedsAndNumberedFromOne)
{
    Plan p;
    EXPECT_EQ(p.s->ItemCount(), 3);
    EXPECT_EQ(p.s->CellText(1, 1), QStringLiteral("Müller, Anna"));
    EXPECT_EQ(p.s->CellText(1, 2), QStringLiteral("0000000001"));
    EXPECT_EQ(p.s->CellText(3, 2), QStringLiteral("0000000003"));
    EXPECT_EQ(p.s->CellText(0, 1), QString());
    EXPECT_EQ(p.s->CellText(4, 1), QString());
    EXPECT_EQ(p.s->CellText(1, 3), QString());
    EXPECT_EQ(p.s->ListIndex(), -1);
    p.s->setListIndex(2);
    EXPECT_EQ(p.s->ListIndex(), 2);
    p.s->setListIndex(9);
    EXPECT_EQ(p.s->ListIndex(), -1);
    p.s->ClearSchedule();
    EXPECT_EQ(p.s->ItemCount(), 0);
    EXPECT_EQ(p.s->BarCount(1), 0);
}

TEST(Olescheduler, BarsAreKeptInDayOrderWithTheirLooks)
{
    Plan p;
    const int d = p.tag(QDate(2026, 3, 10));
    p.s->setDefaultStyle(19);
    // The arguments are row, start minute, end minute, start day, end day; the result is the bar's
    // number at that moment. The afternoon bar gets 1 here, is pushed to 2 by the morning bar, to
    // 3 by the bar three days earlier and to 4 by the whole-day bar.
    EXPECT_EQ(p.s->AddTimeBar(1, 720, 1439, d, d), 1);
    EXPECT_EQ(p.s->AddTimeBar(1, 1, 720, d, d), 1); // the first half comes first
    EXPECT_EQ(p.s->AddTimeBar(1, 0, 1440, d - 3, d - 3), 1);
    EXPECT_EQ(p.s->AddTimeBar(1, 0, 1440, d, d), 2); // same day, minute 0: before the halves
    EXPECT_EQ(p.s->BarCount(1), 4);
    EXPECT_EQ(p.s->BarTimeStart(1, 2), 0);
    EXPECT_EQ(p.s->BarTimeStart(1, 3), 1);
    EXPECT_EQ(p.s->BarTimeStart(1, 4), 720);
    EXPECT_EQ(p.s->BarDateStart(1, 1), d - 3);
    EXPECT_EQ(p.s->BarStyle(1, 1), 19);

    // Number 3 is now the morning half, from minute 1 to 720.
    p.s->setBarBackColor(1, 3, QColor(255, 255, 128));
    p.s->setBarBorderColor(1, 3, QColor(255, 255, 128));
    p.s->setBarSubText(1, 3, QStringLiteral("10.03.2026  Urlaub"));
    p.s->setBarReadOnly(1, 3, true);
    p.s->setBarFillType(1, 3, olescheduler::kFuellungVergangen);
    EXPECT_EQ(p.s->BarBackColor(1, 3), QColor(255, 255, 128));
    EXPECT_EQ(p.s->BarBorderColor(1, 3), QColor(255, 255, 128));
    EXPECT_EQ(p.s->BarSubText(1, 3), QStringLiteral("10.03.2026  Urlaub"));
    EXPECT_TRUE(p.s->BarReadOnly(1, 3));
    EXPECT_EQ(p.s->BarFillType(1, 3), olescheduler::kFuellungVergangen);

    // outside the control
    EXPECT_EQ(p.s->AddTimeBar(7, 0, 1440, d, d), 0);
    // Reading a bar that does not exist gives a value no real bar would be confused with: an empty
    // text, an invalid colour, and -1 for a day, since 0 is already 1 January 1900.
    EXPECT_EQ(p.s->BarSubText(1, 9), QString());
    EXPECT_FALSE(p.s->BarBackColor(2, 1).isValid());
    EXPECT_EQ(p.s->BarDateStart(0, 1), -1);

    // deleting the last first empties the row
    for (int b = p.s->BarCount(1); b >= 1; --b)
        p.s->DeleteTimeBar(1, b);
    EXPECT_EQ(p.s->BarCount(1), 0);
    p.s->grab(); // painting an empty row after the deletes
}

// Bars added at once give the row what adding them one by one with their
// setters gives: into an empty row, after the bars there, among them (a new
// bar on the start of bars there comes after them), in any order given, with
// days and minutes ordered and bounded; a long bar added at once is found by
// day like one added alone.
TEST(Olescheduler, BarsAddedAtOnceGiveWhatSingleBarsGive)
{
    const int d = Plan::tag(QDate(2026, 3, 10));
    // Builds a bar whose colours follow from its day and minutes, so a mix-up between bars shows
    // in the comparison and not only in the text. For 10.03.2026, day 46089, ending at minute
    // 1440, the background is red 10 * 9 = 90, green 200, blue 1440 % 256 = 160. Only bars with
    // fill type 0 are read-only, so both flags vary together.
    auto b = [](int von, int bis, int startMinute, int endMinute, const char *text, int fuellung = 0) {
        olescheduler::Balken x;
        x.startTag = von;
        x.endTag = bis;
        x.startMinute = startMinute;
        x.endMinute = endMinute;
        x.hinten = QColor(10 * (von % 20), 200, endMinute % 256);
        x.rand = QColor(0, startMinute % 256, 0);
        x.subtext = QString::fromLatin1(text);
        x.nurLesen = fuellung == 0;
        x.fuellung = fuellung;
        return x;
    };
    // da holds the bars already in the row, neu the ones whose two ways of adding are compared.
    struct Fall {
        const char *name;
        std::vector<olescheduler::Balken> da, neu;
    };
    const Fall faelle[] = {
        {"an empty row", {}, {b(d, d, 1, 720, "a"), b(d, d, 720, 1439, "b"), b(d + 1, d + 1, 0, 1440, "c")}},
        {"after the bars there", {b(d - 2, d - 2, 0, 1440, "x")}, {b(d, d, 0, 1440, "a"), b(d + 3, d + 5, 0, 1440, "b")}},
        {"on the start of the last bar", {b(d, d, 0, 1440, "x")}, {b(d, d, 0, 1440, "a"), b(d, d, 0, 1440, "b")}},
        {"among the bars there",
         {b(d - 1, d - 1, 0, 1440, "x"), b(d, d, 1, 720, "y"), b(d + 2, d + 2, 0, 1440, "z")},
         {b(d - 3, d - 3, 0, 1440, "a"), b(d, d, 1, 720, "b"), b(d, d, 0, 1440, "c"), b(d + 2, d + 2, 0, 1440, "d"),
          b(d + 9, d + 9, 0, 1440, "e")}},
        {"in any order, reversed days, minutes out of range",
         {b(d, d, 0, 1440, "x")},
         {b(d + 4, d + 4, 0, 1440, "a", olescheduler::kFuellungVergangen), b(d + 2, d, -5, 2000, "b"),
          b(d, d, 0, 1440, "c"), b(d + 4, d + 4, 0, 1440, "d"), b(d - 1, d - 1, 1500, 1440, "e")}},
    };
    // The single-bar way is the reference; no expected numbers are written down. A change that
    // alters both ways alike therefore passes here and has to be caught by the other tests.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Plan einzeln, zugleich;
        // Both schedulers start from the same bars in style 19, then switch the default to 13.
        // Bars already there must keep their style while the new ones take the current default, so
        // a merge that loses track of which is which shows up in BarStyle.
        for (Plan *p : {&einzeln, &zugleich}) {
            p->s->setDefaultStyle(19);
            p->s->AddTimeBars(1, f.da);
            p->s->setDefaultStyle(13);
        }
        for (const olescheduler::Balken &x : f.neu) {
            // The setters must run before the next AddTimeBar: nr is only a position, and a later
            // bar that sorts earlier would move this one on.
            const int nr = einzeln.s->AddTimeBar(1, x.startMinute, x.endMinute, x.startTag, x.endTag);
            einzeln.s->setBarBackColor(1, nr, x.hinten);
            einzeln.s->setBarBorderColor(1, nr, x.rand);
            einzeln.s->setBarSubText(1, nr, x.subtext);
            einzeln.s->setBarReadOnly(1, nr, x.nurLesen);
            einzeln.s->setBarFillType(1, nr, x.fuellung);
        }
        EXPECT_EQ(zugleich.s->AddTimeBars(1, f.neu), int(f.neu.size()));
        // Stops the test on a mismatch, because the loop below uses one count to read both
        // schedulers.
        ASSERT_EQ(zugleich.s->BarCount(1), einzeln.s->BarCount(1));
        for (int nr = 1; nr <= einzeln.s->BarCount(1); ++nr) {
            SCOPED_TRACE(nr);
            EXPECT_EQ(zugleich.s->BarSubText(1, nr), einzeln.s->BarSubText(1, nr));
            EXPECT_EQ(zugleich.s->BarDateStart(1, nr), einzeln.s->BarDateStart(1, nr));
            EXPECT_EQ(zugleich.s->BarDateEnd(1, nr), einzeln.s->BarDateEnd(1, nr));
            EXPECT_EQ(zugleich.s->BarTimeStart(1, nr), einzeln.s->BarTimeStart(1, nr));
            EXPECT_EQ(zugleich.s->BarTimeEnd(1, nr), einzeln.s->BarTimeEnd(1, nr));
            EXPECT_EQ(zugleich.s->BarBackColor(1, nr), einzeln.s->BarBackColor(1, nr));
            EXPECT_EQ(zugleich.s->BarBorderColor(1, nr), einzeln.s->BarBorderColor(1, nr));
            EXPECT_EQ(zugleich.s->BarReadOnly(1, nr), einzeln.s->BarReadOnly(1, nr));
            EXPECT_EQ(zugleich.s->BarFillType(1, nr), einzeln.s->BarFillType(1, nr));
            EXPECT_EQ(zugleich.s->BarStyle(1, nr), einzeln.s->BarStyle(1, nr));
        }
        // Compares the painting too, which could differ even where the getters agree.
        EXPECT_EQ(zugleich.s->grab().toImage(), einzeln.s->grab().toImage());
    }

    Plan p;
    EXPECT_EQ(p.s->AddTimeBars(4, {b(d, d, 0, 1440, "a")}), 0) << "a row outside the control";
    EXPECT_EQ(p.s->AddTimeBars(1, {}), 0);
    EXPECT_EQ(p.s->BarCount(1), 0);
    // a long bar, then a short one after its start: the search by day finds
    // the long one on its last day
    p.s->AddTimeBars(2, {b(d, d + 6, 0, 1440, "lang"), b(d + 2, d + 2, 0, 1440, "kurz")});
    // By start day the short bar (d + 2) lies nearer to d + 6 than the long one (d), yet it ended
    // long before. The search must look past it to bar 1. One day further nothing matches, and 0
    // means no bar, as numbers begin at 1.
    EXPECT_EQ(p.s->trefferBei(p.s->punktFuer(2, d + 6, 300)).balken, 1);
    EXPECT_EQ(p.s->trefferBei(p.s->punktFuer(2, d + 7, 300)).balken, 0);
}

TEST(Olescheduler, TimeScrollAndTheViewsSetTheFirstVisibleDay)
{
    Plan p;
    const int d = p.tag(QDate(2026, 3, 5));
    p.s->TimeScroll(d, 0);
    EXPECT_EQ(p.s->ersterSichtbarerTag(), d);
    // Scrolling moves only the view; the start and end of the plan stay as set.
    EXPECT_EQ(p.s->DateStart(), QDate(2026, 3, 1));
    EXPECT_EQ(p.s->DateEnd(), QDate(2026, 4, 30));
    // no scrolling past the last day: the view ends with it
    p.s->TimeScroll(p.tag(QDate(2026, 4, 30)), 0);
    EXPECT_EQ(p.s->letzterSichtbarerTag(), p.tag(QDate(2026, 4, 30)));
    // Moves the end far out before the days get narrower. From 5 March to 30 April are 57 days,
    // which at 6 pixels take only 342 pixels, so the view would end early and could not keep d at
    // its left edge.
    p.s->setDateEnd(QDate(2027, 12, 31));
    p.s->TimeScroll(d, 0);
    p.s->setAnsicht(olescheduler::Ansicht::Woche);
    EXPECT_EQ(p.s->tagesbreite(), 6);
    // 5 March 2026 is a Thursday: the week view keeps the first visible day and does not jump to
    // the start of a week.
    EXPECT_EQ(p.s->ersterSichtbarerTag(), d);
    p.s->setAnsicht(olescheduler::Ansicht::Monat);
    EXPECT_EQ(p.s->tagesbreite(), 3);
    p.s->grab();
    p.s->setAnsicht(olescheduler::Ansicht::Tag);
    p.s->setTimeDistance(30);
    EXPECT_EQ(p.s->tagesbreite(), 30);
}

TEST(Olescheduler, ABarDrawnWithTheMouseIsAddedAndReported)
{
    Plan p;
    // BarAdded carries the row, the bar's number, whether the mouse drew it and whether the keys
    // did. The takeFirst calls below empty the spy, so each later count starts at 0 again.
    QSignalSpy hinzu(p.s.get(), &olescheduler::BarAdded);
    const int von = p.tag(QDate(2026, 3, 10));
    const int bis = p.tag(QDate(2026, 3, 14));
    p.ziehen(p.s->punktFuer(2, von), p.s->punktFuer(2, bis));
    ASSERT_EQ(hinzu.count(), 1);
    const QList<QVariant> a = hinzu.takeFirst();
    EXPECT_EQ(a.at(0).toInt(), 2);
    EXPECT_TRUE(a.at(2).toBool());  // with the mouse
    EXPECT_FALSE(a.at(3).toBool()); // not with the keys
    const int nr = a.at(1).toInt();
    EXPECT_EQ(p.s->BarDateStart(2, nr), von);
    EXPECT_EQ(p.s->BarDateEnd(2, nr), bis);
    // A drawn bar covers whole days, from minute 0 of the first to minute 1440 of the last, and
    // drawing also selects its row.
    EXPECT_EQ(p.s->BarTimeStart(2, nr), 0);
    EXPECT_EQ(p.s->BarTimeEnd(2, nr), 1440);
    EXPECT_EQ(p.s->ListIndex(), 2);

    // a click without moving draws nothing; Insert adds a day with the keys
    p.maus(QEvent::MouseButtonPress, p.s->punktFuer(3, von));
    p.maus(QEvent::MouseButtonRelease, p.s->punktFuer(3, von), Qt::NoButton);
    EXPECT_EQ(hinzu.count(), 0);
    // The click before it matters: it chooses row 3 and the day von, and Insert puts its bar
    // there. The key goes to the scheduler itself, not to its viewport like the mouse events.
    QKeyEvent einfg(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(p.s.get(), &einfg);
    ASSERT_EQ(hinzu.count(), 1);
    const QList<QVariant> k = hinzu.takeFirst();
    EXPECT_EQ(k.at(0).toInt(), 3);
    EXPECT_FALSE(k.at(2).toBool());
    EXPECT_TRUE(k.at(3).toBool());
    EXPECT_EQ(p.s->BarDateStart(3, k.at(1).toInt()), von);

    // bars added by the program raise nothing
    p.s->AddTimeBar(1, 0, 1440, von, von);
    EXPECT_EQ(hinzu.count(), 0);
}

TEST(Olescheduler, OnlyBarsThatAreNotReadOnlyAreDraggedToAnotherDayOrRow)
{
    Plan p;
    QSignalSpy verschoben(p.s.get(), &olescheduler::BarMoved);
    QSignalSpy hinzu(p.s.get(), &olescheduler::BarAdded);
    const int d = p.tag(QDate(2026, 3, 10));
    const int fest = p.s->AddTimeBar(1, 0, 1440, d, d);
    p.s->setBarReadOnly(1, fest, true);
    p.ziehen(p.s->punktFuer(1, d), p.s->punktFuer(2, d + 3));
    EXPECT_EQ(verschoben.count(), 0);
    EXPECT_EQ(hinzu.count(), 0); // pressing on a read-only bar draws nothing either
    EXPECT_EQ(p.s->BarCount(1), 1);
    EXPECT_EQ(p.s->BarDateStart(1, 1), d);

    // Two days long and not read-only. Dragging its first day from d to d + 3 shifts the whole bar
    // by three days and keeps its length, so 10 to 11 March becomes 13 to 14 March, now in row 2.
    const int frei = p.s->AddTimeBar(3, 0, 1440, d, d + 1);
    p.s->setBarSubText(3, frei, QStringLiteral("Wartung"));
    p.ziehen(p.s->punktFuer(3, d), p.s->punktFuer(2, d + 3));
    ASSERT_EQ(verschoben.count(), 1);
    const QList<QVariant> a = verschoben.takeFirst();
    // Argument 0 is the new row, 2 the old row and 3 the old start day; the new day is read from
    // the bar itself.
    EXPECT_EQ(a.at(0).toInt(), 2);
    EXPECT_EQ(a.at(2).toInt(), 3);
    EXPECT_EQ(a.at(3).toInt(), d);
    EXPECT_EQ(p.s->BarCount(3), 0);
    ASSERT_EQ(p.s->BarCount(2), 1);
    EXPECT_EQ(p.s->BarDateStart(2, 1), d + 3);
    EXPECT_EQ(p.s->BarDateEnd(2, 1), d + 4);
    EXPECT_EQ(p.s->BarSubText(2, 1), QStringLiteral("Wartung"));
}

TEST(Olescheduler, DoubleClicksOnABarAndOnARowAndTheToolTip)
{
    Plan p;
    QSignalSpy zeile(p.s.get(), &olescheduler::ListDblClick);
    QSignalSpy balken(p.s.get(), &olescheduler::BarDblClick);
    const int d = p.tag(QDate(2026, 3, 12));
    // Two halves share one day of 18 pixels and meet near pixel 9. Minute 1000 falls at about
    // pixel 12, in the second half, and minute 300 at about pixel 4, in the first.
    p.s->AddTimeBar(2, 1, 720, d, d);
    const int zweite = p.s->AddTimeBar(2, 720, 1439, d, d);
    p.s->setBarSubText(2, zweite, QStringLiteral("12.03.2026  Krank"));

    p.doppelklick(p.s->punktFuer(2, d, 1000));
    ASSERT_EQ(balken.count(), 1);
    EXPECT_EQ(balken.at(0).at(0).toInt(), 2);
    EXPECT_EQ(balken.at(0).at(1).toInt(), zweite);
    EXPECT_EQ(zeile.count(), 0);

    // 12 March begins 11 * 18 = 198 pixels after the first visible day, so 300 pixels to the left
    // lies before the days, over the row's text.
    p.doppelklick(p.s->punktFuer(3, d) - QPoint(300, 0)); // on the row's text
    p.doppelklick(p.s->punktFuer(1, d + 5));              // on an empty day
    ASSERT_EQ(zeile.count(), 2);
    EXPECT_EQ(zeile.at(0).at(0).toInt(), 3);
    EXPECT_EQ(zeile.at(1).at(0).toInt(), 1);
    // The double click on the empty day reports the row but must not leave a bar behind.
    EXPECT_EQ(p.s->BarCount(1), 0);

    QSignalSpy tips(p.s.get(), &olescheduler::SetTips);
    const QPoint ort = p.s->punktFuer(2, d, 1000);
    // A tooltip request is sent directly, without waiting for the mouse to rest. SetTips then
    // names the row in argument 1 and the bar in argument 2.
    QHelpEvent hilfe(QEvent::ToolTip, ort, p.s->viewport()->mapToGlobal(ort));
    QApplication::sendEvent(p.s->viewport(), &hilfe);
    ASSERT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.at(0).at(1).toInt(), 2);
    EXPECT_EQ(tips.at(0).at(2).toInt(), zweite);
    EXPECT_EQ(p.s->trefferBei(ort).balken, zweite);
    EXPECT_EQ(p.s->trefferBei(p.s->punktFuer(2, d, 300)).balken, 1);
    EXPECT_EQ(p.s->trefferBei(p.s->punktFuer(2, d + 1, 300)).balken, 0);
}

TEST(Olescheduler, ThePrintOfTheShownRangeCarriesTitlesRowsAndBarsIntoAPdf)
{
    Plan p;
    const int d = p.tag(QDate(2026, 3, 10));
    const int nr = p.s->AddTimeBar(1, 0, 1440, d, d + 2);
    p.s->setBarBackColor(1, nr, QColor(0, 255, 0));
    // This is the only bar of row 3, so the row has nothing to draw in March; its name must still
    // be printed, as the check for Weber shows.
    p.s->AddTimeBar(3, 0, 1440, p.tag(QDate(2026, 6, 1)), p.tag(QDate(2026, 6, 1))); // outside the range
    p.s->setDrucktitel(QStringLiteral("Personenübersicht"), QStringLiteral("Übersicht Sondertage"));
    p.s->setZeitraum(QDate(2026, 3, 1), QDate(2026, 3, 31));

    vz::test::TempDir ordner;
    const QString pdf = ordner.file(QStringLiteral("plan.pdf"));
    int seiten = 0;
    int gruen = 0;
    // Takes the place of a printer: it counts pages and green boxes, then writes the document as a
    // PDF. It holds the locals by reference, which works because terminplanDrucken calls it before
    // returning. The bar of three days must come out as one box, not one for each day.
    p.s->setDruckgeraet([&](const vz::report::Document &dok, QWidget *) {
        seiten = static_cast<int>(dok.pages.size());
        for (const auto &seite : dok.pages)
            for (const auto &item : seite.items)
                if (item.kind == vz::report::Item::Kind::Box && item.fill == QColor(0, 255, 0))
                    ++gruen;
        return vz::report::writePdf(dok, pdf);
    });
    EXPECT_TRUE(p.s->terminplanDrucken());
    EXPECT_EQ(seiten, 1);
    EXPECT_EQ(gruen, 1);
    // The last "-" makes pdftotext write to its standard output. Finding the words there shows
    // that the PDF holds them as text and not merely as a picture. The test fails where the tool
    // is not installed.
    const vz::test::ToolRun lauf = vz::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")},
                                                     ordner.path());
    ASSERT_TRUE(lauf.found);
    const QString text = QString::fromUtf8(lauf.output);
    EXPECT_TRUE(text.contains(QStringLiteral("Personenübersicht"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Übersicht Sondertage")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.03.2026 - 31.03.2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Müller, Anna")));
    EXPECT_TRUE(text.contains(QStringLiteral("Weber, Clara")));
    EXPECT_TRUE(text.contains(QStringLiteral("März 2026")));

    // a device that fails: its message is shown and the print answers false
    vz::ui::ScriptedInteraction antworten;
    // Has to be installed before the failing print, so that the message is recorded and can be
    // read back through shown().
    antworten.install();
    p.s->setDruckgeraet([](const vz::report::Document &, QWidget *) {
        return vz::report::Outcome::failed(QStringLiteral("Der Drucker kann nicht angesprochen werden."));
    });
    EXPECT_FALSE(p.s->terminplanDrucken());
    ASSERT_EQ(antworten.shown().size(), 1);
    EXPECT_EQ(antworten.shown().at(0).box.text, QStringLiteral("Der Drucker kann nicht angesprochen werden."));
}
