// The scheduler page of the staff overview on both engines: the bars of the
// three displays and the holidays, overlapping windows of neighbouring years,
// "Von" after "bis", the planning forms opened by a double click and by a bar
// drawn with the mouse, the page's lifecycle and its print.

#include "forms/personal/personalscheduler.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/uiwidgets/olescheduler.h"
#include "tests/support/formdatentest.h"

#include <QMouseEvent>

#include <algorithm>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one planning row for a person and a day. z1 and z2 are the day kinds of the first and
// second half of the day, z3 the on-call kind. An argument left out is stored as empty text, for
// which no bar is expected: plan("200", 20 March, "", "K") must give the afternoon bar alone.
vz::db::RowValues plan(const char *nr, QDate datum, const char *z1, const char *z2 = "", const char *z3 = "")
{
    return {{u"pers_nr"_s, QString::fromLatin1(nr)},
            {u"datum"_s, datum},
            {u"zson_nr1"_s, QString::fromLatin1(z1)},
            {u"zson_nr2"_s, QString::fromLatin1(z2)},
            {u"zson_nr3"_s, QString::fromLatin1(z3)}};
}

// A bar as the tests compare it: day, minutes, colour and subtext.
struct Balken {
    QDate tag;
    // Minutes since midnight. The tests expect 1-720 for the first half of a day, 720-1439 for the
    // second and 0-1440 for a holiday.
    int von, bis;
    // The colour as "red,green,blue" in decimal, the same notation the seeded colour columns use,
    // so expected values can be compared with the seeds by eye.
    QString farbe;
    QString text;
    // Compares member by member, which lets EXPECT_EQ work on whole lists. A field added to the
    // struct takes part in every such comparison at once.
    bool operator==(const Balken &) const = default;
};

// Googletest finds this function through the namespace of Balken, so it has to stay beside the
// struct. Without it a failed list comparison would print raw bytes instead of dates and minutes.
void PrintTo(const Balken &b, std::ostream *os)
{
    *os << b.tag.toString(u"dd.MM.yyyy"_s).toStdString() << ' ' << b.von << '-' << b.bis << ' ' << b.farbe.toStdString()
        << " \"" << b.text.toStdString() << '"';
}

class Personalscheduler : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer refers to its buffer, which has to outlive the call.
        // The text is built on the first call and reused by later tests.
        static const QByteArray text = dictionaryTables({"glprog", "pers", "zpla", "zson", "rtag", "ztag", "zkal", "zmod",
                                                         "zmodtage", "info"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // Person 100 enters on 10 March 2026 and person 200 long before the window. Display 3
        // depends on this difference: the first row starts at the entry date, the second at the
        // window's first day.
        out.append({u"pers"_s,
                    {{{u"pers_nr"_s, u"100"_s}, {u"name1"_s, u"Zorn"_s}, {u"name2"_s, u"Zacharias"_s},
                      {u"eindat"_s, QDate(2026, 3, 10)}, {u"pzmod_nr1"_s, u"VZ"_s}, {u"pzmod_nr1d"_s, QDate(2020, 1, 1)}},
                     {{u"pers_nr"_s, u"200"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s},
                      {u"eindat"_s, QDate(2020, 1, 1)}, {u"pzmod_nr1"_s, u"VZ"_s}, {u"pzmod_nr1d"_s, QDate(2020, 1, 1)}}}});
        // U brings its own colour, K has none and must fall back to green 0,255,0. F is the kind
        // the holiday below refers to.
        out.append({u"zson"_s, {{{u"zson_nr"_s, u"U"_s}, {u"bez"_s, u"Urlaub"_s}, {u"color"_s, u"0,0,255"_s}},
                                {{u"zson_nr"_s, u"K"_s}, {u"bez"_s, u"Krank"_s}, {u"color"_s, QString()}},
                                {{u"zson_nr"_s, u"F"_s}, {u"bez"_s, u"Feiertag"_s}, {u"proz"_s, 100}}}});
        // The name ends in a blank on purpose. The expected bar text has three blanks before the
        // hours, as many as for "Normal", which is stored without one, so the stored blank must
        // not show.
        out.append({u"rtag"_s, {{{u"rtag_nr"_s, u"R1"_s}, {u"bez"_s, u"Rufbereitschaft "_s}, {u"color"_s, u"255,0,0"_s},
                                 {u"anzstd"_s, 8.5}}}});
        // 465 minutes of target time are 7.75 hours, shown as "7,75 Std". The model FREI, used for
        // the weekend below, gets no row here, and so Saturdays and Sundays stay without a bar.
        out.append({u"ztag"_s, {{{u"ztag_nr"_s, u"NORMAL"_s}, {u"bez"_s, u"Normal"_s}, {u"sollzeit1"_s, 465},
                                 {u"color"_s, u"128,128,128"_s}}}});
        out.append({u"zmod"_s, {{{u"zmod_nr"_s, u"VZ"_s}, {u"bez"_s, u"Vollzeit"_s}, {u"tage"_s, 7}}}});
        QList<vz::db::RowValues> tage;
        // The week model's days 1 to 5, Monday to Friday, point to NORMAL, days 6 and 7 to FREI.
        for (int t = 1; t <= 7; ++t)
            tage.append({{u"zmod_nr"_s, u"VZ"_s}, {u"lfd_nr"_s, t}, {u"ztag_nr"_s, t <= 5 ? u"NORMAL"_s : u"FREI"_s}});
        out.append({u"zmodtage"_s, tage});
        out.append({u"zkal"_s, {{{u"datum"_s, QDate(2026, 4, 6)}, {u"bez"_s, u"Ostermontag"_s}, {u"zson_nr"_s, u"F"_s}}}});
        // XX and R9 are kinds without a row of their own, to test a dangling key in both displays.
        // 6 April is planned and a holiday at once, and 15 December falls into the windows of two
        // neighbouring years.
        out.append({u"zpla"_s,
                    {plan("100", QDate(2026, 3, 10), "U", "U"), plan("100", QDate(2026, 3, 11), "XX"),
                     plan("100", QDate(2026, 4, 6), "U"), plan("100", QDate(2026, 3, 12), "", "", "R1"),
                     plan("100", QDate(2026, 3, 13), "", "", "R9"), plan("100", QDate(2026, 12, 15), "K"),
                     plan("200", QDate(2026, 3, 20), "", "K")}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base class ends only the base's own function, so it has
        // to be asked for here. Otherwise the lines below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The current year decides the window: for 2026 the tests expect 27.11.2025 to 31.12.2027,
        // which is 35 days before 1 January to 365 days after 31 December.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        liste = std::make_unique<olelistbox>();
        // The columns of an entry are separated by line breaks: two empty ones, then the number
        // padded to ten characters, then the name. The page takes its rows from this list.
        liste->AddItem(u"\n\n100       \nZorn, Zacharias"_s);
        liste->AddItem(u"\n\n200       \nAdler, Anna"_s);
        for (const char *name : {"befzpers", "bermpers", "bezmpers"})
            vz::kl::formAnmelden(QString::fromLatin1(name), [this, name](const QVariantList &a) {
                // Stands in for the planning form: it notes which form was asked for and with what
                // arguments, then runs the hook as if the user had planned something before
                // closing it.
                geoeffnet << QString::fromLatin1(name);
                argumente = a;
                if (beimPlanen)
                    beimPlanen();
            });
    }
    void TearDown() override
    {
        // The openers registered in SetUp capture this fixture, so they are replaced by empty ones
        // before it is destroyed.
        for (const char *name : {"befzpers", "bermpers", "bezmpers"})
            vz::kl::formAnmelden(QString::fromLatin1(name), {});
        // The page holds a plain pointer to the list and therefore goes first. Both go before the
        // base class takes down what they work on.
        seite.reset();
        liste.reset();
        FormDatenTest::TearDown();
    }
    // Replaces the fixture's page by a fresh one. The returned reference is valid until the next
    // call or TearDown, because the fixture keeps the ownership.
    personalscheduler &neueSeite()
    {
        seite = std::make_unique<personalscheduler>(programm);
        seite->setPersonenliste(liste.get());
        // A fixed size and a shown widget give the control a real viewport, which the mouse test
        // needs to turn a row and a day into a point.
        seite->resize(1000, 300);
        seite->show();
        return *seite;
    }
    // The bars of a row other than the holidays, in the control's order.
    QList<Balken> balken(int zeile, bool mitFeiertagen = false) const
    {
        QList<Balken> aus;
        olescheduler *s = seite->oleScheduler;
        // Rows and bars of the control count from 1, so the loop includes BarCount itself.
        for (int b = 1; b <= s->BarCount(zeile); ++b) {
            const QColor c = s->BarBackColor(zeile, b);
            // These three checks and the read-only rule apply to each bar read, holidays included,
            // since they stand before the filter. Any test that calls this function thus also
            // checks that bars are locked, have a border in their own colour and end on the day
            // they start.
            EXPECT_TRUE(s->BarReadOnly(zeile, b));
            EXPECT_EQ(s->BarBorderColor(zeile, b), c);
            EXPECT_EQ(s->BarDateStart(zeile, b), s->BarDateEnd(zeile, b));
            // A holiday is recognised by its colour alone. A seeded day kind with 255,255,128
            // would be taken for a holiday and drop out of the result.
            if (!mitFeiertagen && c == QColor(255, 255, 128))
                continue;
            aus << Balken{olescheduler::datumAusTagnummer(s->BarDateStart(zeile, b)), s->BarTimeStart(zeile, b),
                          s->BarTimeEnd(zeile, b), u"%1,%2,%3"_s.arg(c.red()).arg(c.green()).arg(c.blue()),
                          s->BarSubText(zeile, b)};
        }
        return aus;
    }
    // The counterpart of balken: it reads the whole row and keeps the bars in the holiday colour.
    QList<Balken> feiertage(int zeile) const
    {
        QList<Balken> aus;
        for (const Balken &b : balken(zeile, true))
            if (b.farbe == u"255,255,128"_s)
                aus << b;
        return aus;
    }

    // Declared before the page, so that the page is also destroyed first if the members go without
    // TearDown.
    std::unique_ptr<olelistbox> liste;
    std::unique_ptr<personalscheduler> seite;
    // Form names in the order of opening. The list grows until a test clears it.
    QStringList geoeffnet;
    // Arguments of the latest opening only; an earlier call's are overwritten.
    QVariantList argumente;
    // What the user does while the planning form is open. Left empty, the form closes without
    // planning anything.
    std::function<void()> beimPlanen;
};

} // namespace

TEST_P(Personalscheduler, TheSpecialDaysByHalfDayAndTheHolidaysOnEveryRow)
{
    personalscheduler &s = neueSeite();
    // The page has not been shown yet, so the change is only remembered in a flag and the build
    // waits for seiteGezeigt.
    s.auswahlGeaendert();
    EXPECT_EQ(s.oleScheduler->ItemCount(), 0); // built only when shown
    s.seiteGezeigt();
    // Building on being shown uses up the flag. The lifecycle test shows the other case, where a
    // change on an active page leaves it set.
    EXPECT_FALSE(s.auswahlIstGeaendert());
    ASSERT_EQ(s.oleScheduler->ItemCount(), 2);
    EXPECT_EQ(s.oleScheduler->CellText(1, 1), u"Zorn, Zacharias"_s);
    // The number keeps the padding it has in the list, hence the trim.
    EXPECT_EQ(s.oleScheduler->CellText(2, 2).trimmed(), u"200"_s);
    EXPECT_EQ(s.oleScheduler->DateStart(), QDate(2025, 11, 27));
    EXPECT_EQ(s.oleScheduler->DateEnd(), QDate(2027, 12, 31));
    EXPECT_EQ(s.oleScheduler->TimeDistance(), 18);
    EXPECT_EQ(s.oleScheduler->DefaultStyle(), 19);
    // The view does not start at the window's first day but on 9 February, 35 days before 16 March
    // 2026, the day that the double click test expects to be handed to the form.
    EXPECT_EQ(s.oleScheduler->ersterSichtbarerTag(), olescheduler::tagnummer(QDate(2026, 2, 9)));
    // A day planned in both halves gives two bars, not one long one. The 12th and 13th of March
    // carry an on-call kind only and must not appear in this display.
    EXPECT_EQ(balken(1), (QList<Balken>{
                             {QDate(2026, 3, 10), 1, 720, u"0,0,255"_s, u"10.03.2026  Urlaub"_s},
                             {QDate(2026, 3, 10), 720, 1439, u"0,0,255"_s, u"10.03.2026  Urlaub"_s},
                             {QDate(2026, 3, 11), 1, 720, u"0,255,0"_s, u"11.03.2026"_s}, // the kind does not exist
                             {QDate(2026, 4, 6), 1, 720, u"0,0,255"_s, u"06.04.2026  Urlaub"_s},
                             {QDate(2026, 12, 15), 1, 720, u"0,255,0"_s, u"15.12.2026  Krank"_s}, // no colour
                         }));
    EXPECT_EQ(balken(2), (QList<Balken>{{QDate(2026, 3, 20), 720, 1439, u"0,255,0"_s, u"20.03.2026  Krank"_s}}));
    // The holiday covers the full day from 0 to 1440 and stands on both rows. On row 1 it comes in
    // addition to the planned half day of 6 April.
    const QList<Balken> ostern{{QDate(2026, 4, 6), 0, 1440, u"255,255,128"_s, u"Ostermontag"_s}};
    EXPECT_EQ(feiertage(1), ostern);
    EXPECT_EQ(feiertage(2), ostern);
}

TEST_P(Personalscheduler, OnCallDaysAndPlannedDayModels)
{
    personalscheduler &s = neueSeite();
    s.seiteGezeigt();
    // Changing the display builds the grid by itself. Nothing was flagged as changed before, so
    // the page was shown with an empty grid up to this line.
    s.setAnzeige(2);
    EXPECT_EQ(s.beschriftung(), u"Übersicht Rufbereitschaft"_s);
    EXPECT_EQ(s.oleScheduler->TimeDistance(), 18);
    // an on-call kind that does not exist draws nothing
    EXPECT_EQ(balken(1), (QList<Balken>{{QDate(2026, 3, 12), 200, 1200, u"255,0,0"_s,
                                         u"12.03.2026  Rufbereitschaft   8,50 Std"_s}}));
    EXPECT_EQ(balken(2), QList<Balken>());

    s.setAnzeige(3);
    EXPECT_EQ(s.beschriftung(), u"Übersicht Zeitvorgaben"_s);
    EXPECT_EQ(s.oleScheduler->TimeDistance(), 30);
    // Sorted by date, so firstKey is the earliest day with a bar.
    QMap<QDate, QString> tage;
    for (const Balken &b : balken(1)) {
        // Bars of display 3 start at minute 200, which keeps them apart from the holiday bars
        // starting at 0.
        EXPECT_EQ(b.von, 200);
        EXPECT_EQ(b.farbe, u"128,128,128"_s);
        tage.insert(b.tag, b.text);
    }
    // nothing before the entry date, nothing on the weekend (no model FREI) and
    // on the holiday (no model FEIERTAG)
    EXPECT_EQ(tage.firstKey(), QDate(2026, 3, 10));
    // 16 March 2026 is a Monday; its 465 seeded minutes are 7.75 hours.
    EXPECT_EQ(tage.value(QDate(2026, 3, 16)), u"16.03.2026  Normal   7,75 Std"_s);
    EXPECT_TRUE(tage.contains(QDate(2026, 3, 20)));
    EXPECT_FALSE(tage.contains(QDate(2026, 3, 21)));
    EXPECT_FALSE(tage.contains(QDate(2026, 3, 22)));
    // 6 April is a Monday and would get NORMAL by the week model, but the holiday takes precedence
    // and its model does not exist. The Tuesday after it has a bar again.
    EXPECT_FALSE(tage.contains(QDate(2026, 4, 6)));
    EXPECT_TRUE(tage.contains(QDate(2026, 4, 7)));
    EXPECT_TRUE(tage.contains(QDate(2027, 12, 31))); // a Friday: the window's last day
    // person 200 from the window's first day
    EXPECT_EQ(olescheduler::datumAusTagnummer(s.oleScheduler->BarDateStart(2, 1)), QDate(2025, 11, 27));
}

TEST_P(Personalscheduler, NeighbouringYearsOverlapAndVonAfterBisDrawsNoBars)
{
    personalscheduler &s = neueSeite();
    s.seiteGezeigt();
    // Setting the year does not redraw anything, so fuellenScheduler has to follow.
    s.getcboBisJahr->setWert(2027);
    s.fuellenScheduler();
    // 365 days after 31.12.2027 is 30.12.2028, not the 31st, because 2028 is a leap year.
    EXPECT_EQ(s.oleScheduler->DateEnd(), QDate(2028, 12, 30));
    // 15.12.2026 lies in the windows of 2026 and of 2027
    int dezember = 0;
    for (const Balken &b : balken(1))
        if (b.tag == QDate(2026, 12, 15))
            ++dezember;
    // Each year's window is drawn on its own and the overlap is not merged, so the day has one bar
    // per window.
    EXPECT_EQ(dezember, 2);
    EXPECT_EQ(feiertage(1).size(), 1); // 06.04.2026 is in the window of 2026 only

    // With "Von" 2027 and "bis" 2025 there is no year to draw. The rows of the persons must still
    // be there, and the count of 0 covers the holidays too.
    s.getcboVonJahr->setWert(2027);
    s.getcboBisJahr->setWert(2025);
    s.fuellenScheduler();
    EXPECT_EQ(s.oleScheduler->ItemCount(), 2);
    EXPECT_EQ(s.oleScheduler->BarCount(1) + s.oleScheduler->BarCount(2), 0);
}

// Display 3 over two years: a build resolves each person's day models over
// all its windows at once and gives what each window drawn alone gives, the
// overlap of the windows drawn twice; a person redrawn alone gives it again.
TEST_P(Personalscheduler, PlannedDayModelsOverOverlappingYearsAsEachWindowAlone)
{
    personalscheduler &s = neueSeite();
    s.seiteGezeigt();
    s.getcboBisJahr->setWert(2027);
    s.setAnzeige(3);
    // Taken with the holidays, as the reference for both redraws below.
    const QList<Balken> gebaut1 = balken(1, true), gebaut2 = balken(2, true);
    int dezember = 0;
    // Adds 1 for each match. The start minute 200 restricts the count to day models.
    for (const Balken &b : gebaut1)
        dezember += b.tag == QDate(2026, 12, 15) && b.von == 200;
    EXPECT_EQ(dezember, 2) << "15.12.2026 lies in the windows of 2026 and of 2027";
    // 29.12.2028 is a Friday and the last working day of the window, which ends on the Saturday
    // after it.
    EXPECT_TRUE(std::any_of(gebaut1.begin(), gebaut1.end(), [](const Balken &b) { return b.tag == QDate(2028, 12, 29); }));

    // each window alone, outside a build
    for (int zeile = 1; zeile <= 2; ++zeile) {
        // Deletes from the last bar down, since removing a bar moves up the numbers of those
        // behind it.
        for (int b = s.oleScheduler->BarCount(zeile); b >= 1; --b)
            s.oleScheduler->DeleteTimeBar(zeile, b);
        // Holidays of both years first, then the day models. The lists are compared by position,
        // so the bars have to come back in the order of the build.
        for (int j = 2026; j <= 2027; ++j)
            s.kalenderanzeigen(j, zeile);
        for (int j = 2026; j <= 2027; ++j)
            s.anzeigen(zeile, s.oleScheduler->CellText(zeile, 2), j);
    }
    EXPECT_EQ(balken(1, true), gebaut1);
    EXPECT_EQ(balken(2, true), gebaut2);

    // Redrawing one person has to remove the old bars first, or row 1 would hold them twice. Row 2
    // must stay as it was.
    s.personNeuZeichnen(u"100"_s);
    EXPECT_EQ(balken(1, true), gebaut1);
    EXPECT_EQ(balken(2, true), gebaut2);
}

TEST_P(Personalscheduler, ADoubleClickAndADrawnBarOpenThePlanningFormAndRedrawTheRow)
{
    personalscheduler &s = neueSeite();
    s.seiteGezeigt();
    s.setAnzeige(2);
    olescheduler *o = s.oleScheduler;
    // the planning form plans an on-call day meanwhile
    beimPlanen = [this] {
        // Written while the form counts as open. The bar expected below can only appear if the
        // page redraws the row after the form has returned.
        ASSERT_TRUE(programm->execute(vz::db::Query(
            u"INSERT INTO {zpla} (\"pers_nr\", \"datum\", \"zson_nr3\") VALUES ('200', ?, 'R1')"_s, {QDate(2026, 3, 18)})).ok());
    };
    emit o->ListDblClick(2);
    EXPECT_EQ(geoeffnet, QStringList{u"bermpers"_s});
    // The form gets the number as it stands in the cell, padding included, and 16 March 2026 as
    // the day to start with.
    EXPECT_EQ(argumente, (QVariantList{o->CellText(2, 2), true, QDate(2026, 3, 16)}));
    EXPECT_EQ(balken(2).size(), 1);
    EXPECT_EQ(feiertage(2).size(), 1); // the row's holidays drawn again

    // a bar drawn with the mouse over 10 to 14 March in display 1
    s.setAnzeige(1);
    // Drops the name noted for the double click, so that the comparison below sees the second
    // opening alone.
    geoeffnet.clear();
    beimPlanen = [this] {
        for (int t = 10; t <= 14; ++t)
            ASSERT_TRUE(programm->execute(vz::db::Query(
                u"INSERT INTO {zpla} (\"pers_nr\", \"datum\", \"zson_nr1\", \"zson_nr2\") VALUES ('200', ?, 'U', 'U')"_s,
                {QDate(2026, 3, t)})).ok());
    };
    // Scrolls March into view; the points computed next have to lie inside the viewport to be hit
    // by the mouse.
    o->TimeScroll(olescheduler::tagnummer(QDate(2026, 3, 1)), 0);
    const QPoint von = o->punktFuer(2, olescheduler::tagnummer(QDate(2026, 3, 10)));
    const QPoint bis = o->punktFuer(2, olescheduler::tagnummer(QDate(2026, 3, 14)));
    // Sends a mouse event straight to the viewport. k is the state of the buttons after the event,
    // hence NoButton for the release.
    auto maus = [o](QEvent::Type art, const QPoint &p, Qt::MouseButtons k) {
        QMouseEvent e(art, QPointF(p), QPointF(o->viewport()->mapToGlobal(p)), Qt::LeftButton, k, Qt::NoModifier);
        QApplication::sendEvent(o->viewport(), &e);
    };
    // Press, move and release in this order draw one bar from the 10th to the 14th; the form is
    // expected to open from the release on.
    maus(QEvent::MouseButtonPress, von, Qt::LeftButton);
    maus(QEvent::MouseMove, bis, Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, bis, Qt::NoButton);
    EXPECT_EQ(geoeffnet, QStringList{u"befzpers"_s});
    EXPECT_EQ(argumente, (QVariantList{o->CellText(2, 2), true, QDate(2026, 3, 10), QDate(2026, 3, 14)}));
    // the drawn bar is gone; the row shows what was planned, each bar read-only
    const QList<Balken> danach = balken(2);
    // Five days with two halves make 10, and the K already seeded for the 20th is the eleventh.
    // The on-call day planned above for the 18th does not count in display 1.
    EXPECT_EQ(danach.size(), 11); // 10 halves planned and the K of the 20th
    for (const Balken &b : danach)
        EXPECT_NE(b.farbe, u"0,128,255"_s);

    // a bar added by the keys opens nothing
    geoeffnet.clear();
    emit o->BarAdded(2, 1, false, true);
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_P(Personalscheduler, ThePageIsBuiltOnlyWhenShownAfterAChangeAndPrintsWithItsCaption)
{
    personalscheduler &s = neueSeite();
    QStringList beschriftungen;
    QObject::connect(&s, &personalscheduler::beschriftungGeaendert, [&](const QString &b) { beschriftungen << b; });
    // The choice of display is open only while the page is the active one.
    EXPECT_FALSE(s.getoptAnzeige->isEnabled());
    s.seiteGezeigt();
    EXPECT_TRUE(s.getoptAnzeige->isEnabled());
    EXPECT_EQ(s.oleScheduler->ItemCount(), 0); // nothing changed yet
    s.auswahlGeaendert(); // while the page is active: rebuilt at once, the flag stays
    EXPECT_EQ(s.oleScheduler->ItemCount(), 2);
    EXPECT_TRUE(s.auswahlIstGeaendert());
    s.seiteVerlassen();
    EXPECT_FALSE(s.getoptAnzeige->isEnabled());
    // The list counts from 0, unlike the rows of the control, so this takes out person 200.
    liste->RemoveItem(1);
    s.seiteGezeigt(); // the flag was set: built again
    EXPECT_EQ(s.oleScheduler->ItemCount(), 1);
    // a person without a row is not redrawn
    s.personNeuZeichnen(u"200"_s);
    // Rows count from 1, which leaves 0 free for "no such row".
    EXPECT_EQ(s.zeileVon(u"200"_s), 0);

    // Display 1 is the initial one, so the test goes to 3 and back to get two changes, each with
    // one signal.
    s.setAnzeige(3);
    s.setAnzeige(1);
    EXPECT_EQ(beschriftungen, (QStringList{u"Übersicht Zeitvorgaben"_s, u"Übersicht Sondertage"_s}));

    QString titel, untertitel;
    // Replaces the print preview and picks the first two texts of the first page. value(0) gives
    // an empty default if there is no page, so a blank print fails the comparison below instead of
    // crashing.
    vz::kl::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        titel = d.pages.value(0).items.value(0).text;
        untertitel = d.pages.value(0).items.value(1).text;
        return vz::report::Outcome::done();
    });
    s.Druckschedulervonbis1->getDatumVon->getDatum->setDatum(QDate(2026, 3, 1));
    s.Druckschedulervonbis1->getDatumBis->getDatum->setDatum(QDate(2026, 3, 31));
    EXPECT_TRUE(s.Druckschedulervonbis1->drucken());
    // The preview function refers to local variables and must be gone before they are.
    vz::kl::setBerichtsvorschau({});
    EXPECT_EQ(titel, u"Personenübersicht"_s);
    EXPECT_EQ(untertitel, u"Übersicht Sondertage"_s);
    EXPECT_EQ(s.oleScheduler->DateStart(), QDate(2025, 11, 27)); // the former range again
}

// Runs each test of the suite once per engine; engineName supplies the suffix that tells the runs
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, Personalscheduler, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
