// Tours: the layout of a tour's lines over the working day (a table of cases),
// and on both engines the reading of a tour into the working cursors, the
// booking of every line for each person and vehicle in one level, the
// automatic run over working days and the scanner batch's rows.

#include "tests/programs/buchregeltest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/tourbuchung.h"
#include "programs/buchutil/tourplan.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/mtkinder.h"
#include <QDir>
#include <QFile>

using namespace vz::db;
using vz::buch::Tourcursor;
using vz::buch::Tourzeile;
using vz::buch::Tourzeiten;
using vz::test::R;

namespace {

// Checks tours at three depths. The layout and duration functions run as plain calculations
// without a database. The fixture then seeds two orders, three persons and a tour with a break,
// and its tests follow one path: fill the working cursor, lay the lines out, add persons and
// vehicles, book, and read the written tables back. A successful booking empties the working
// cursor and a refused one keeps it, so tests that book repeatedly refill or reuse it accordingly.
// A derived fixture adds automatic tours, and two roles started as child processes book against
// the same data at once.
const QDate kTag(2026, 3, 16); // a Monday

// ---- the layout (no database)

Tourzeile linie(const char *bez, int dauer, double proz = 0)
{
    // The per-vehicle minutes in fumadauer are left as they are here, since the layout has to fill
    // them for each piece it makes; text() checks that. A share of 0 suits the cases that run with
    // prozent false.
    Tourzeile z;
    z.tour_nr = QStringLiteral("T1");
    z.bez = QString::fromLatin1(bez);
    z.dauer = dauer;
    z.proz = proz;
    return z;
}

// Pads to six characters: five for the clock time and a sixth for the day flag. "07:00" becomes
// "07:00 " with a blank flag, while "02:00F" already fills the width and means two o'clock on the
// following day.
QString zeit(const char *t)
{
    return QString::fromLatin1(t).leftJustified(6, u' ');
}

// Turns each laid-out line into one string such as "B 09:15 - 09:45 30", so that a whole layout
// compares in one step. simplified() folds the blanks left by the padded times. The suffix "
// (Fahrzeug!)" appears when a vehicle's minutes differ from the line's, which makes the same
// comparison fail for wrong vehicle minutes too.
QStringList text(const vz::buch::Tourlayout &l)
{
    QStringList out;
    for (const Tourzeile &z : l.zeilen) {
        bool gleich = true;
        for (int v : z.fumadauer)
            gleich = gleich && v == z.dauer;
        out.append(QStringLiteral("%1 %2 %3%4").arg(z.bez, z.zeit.simplified()).arg(z.dauer).arg(gleich ? "" : " (Fahrzeug!)"));
    }
    return out;
}

// Lines are placed one after another from the tour's start, and a break cuts the line that runs
// into it. In the first case B starts at 08:00 with 90 minutes, gets 60 up to 09:00 and the other
// 30 from 09:15 to 09:45. The sum counts work without breaks: 60 + 90 + 45 = 195.
TEST(Tourlayout, LegtDieZeilenUmDiePausenUeberDenTag)
{
    // The times stand in the order start, end, first break from and to, second break from and to;
    // an empty pair means no such break. With prozent set, the minutes come from the shares
    // instead of from each line's own duration.
    struct Fall {
        const char *name;
        Tourzeiten zeiten;
        QList<Tourzeile> zeilen;
        bool prozent;
        QStringList erwartet;
        int summe;
    };
    // The cases using these times end at 10:30 and 10:15, so the break at 12:00 is not reached and
    // the expected rows hold none for it.
    const Tourzeiten zweiPausen{zeit("07:00"), zeit("15:00"), zeit("09:00"), zeit("09:15"), zeit("12:00"), zeit("12:30")};
    const Tourzeiten ohnePause{zeit("07:00"), zeit("15:00"), {}, {}, {}, {}};
    // Share cases spread the sum of the given durations. For 18 + 18 + 35 = 71, shares of 25, 25
    // and 50 round to 18, 18 and 36, which is 72, so the last line gives up one minute and gets
    // 35. With 50 and 30 of 384, A gets 192 and the last line takes the remaining 192 instead of
    // its own 115. A start inside a break shortens the break row: from 09:05 to 09:15 it is 10
    // minutes, not 15.
    const QList<Fall> faelle{
        {"eine Zeile in Pause 1 wird geteilt",
         zweiPausen,
         {linie("A", 60), linie("B", 90), linie("C", 45)},
         false,
         {"A 07:00 - 08:00 60", "B 08:00 - 09:00 60", "PAUSE 09:00 - 09:15 15", "B 09:15 - 09:45 30",
          "C 09:45 - 10:30 45"},
         195},
        {"eine Zeile bis an die Pause wird nicht geteilt",
         zweiPausen,
         {linie("A", 120), linie("B", 60)},
         false,
         {"A 07:00 - 09:00 120", "PAUSE 09:00 - 09:15 15", "B 09:15 - 10:15 60"},
         180},
        {"eine lange Zeile durch beide Pausen",
         {zeit("07:00"), zeit("15:00"), zeit("09:00"), zeit("09:15"), zeit("10:00"), zeit("10:30")},
         {linie("A", 300)},
         false,
         {"A 07:00 - 09:00 120", "PAUSE 09:00 - 09:15 15", "A 09:15 - 10:00 45", "PAUSE 10:00 - 10:30 30",
          "A 10:30 - 12:45 135"},
         300},
        {"Anteile ohne Pause",
         ohnePause,
         {linie("A", 240, 50), linie("B", 144, 30), linie("C", 96, 20)},
         true,
         {"A 07:00 - 11:00 240", "B 11:00 - 13:24 144", "C 13:24 - 15:00 96"},
         480},
        {"Anteile mit Rundung: minus 1 auf die letzte Zeile",
         ohnePause,
         {linie("A", 18, 25), linie("B", 18, 25), linie("C", 35, 50)},
         true,
         {"A 07:00 - 07:18 18", "B 07:18 - 07:36 18", "C 07:36 - 08:11 35"},
         71},
        {"Anteile unter 100: der ganze Rest auf die letzte Zeile",
         ohnePause,
         {linie("A", 240, 50), linie("B", 144, 30)},
         true,
         {"A 07:00 - 10:12 192", "B 10:12 - 13:24 192"},
         384},
        {"ein Stück, das in einer Pause begänne, beginnt an ihrem Ende",
         {zeit("09:05"), zeit("15:00"), zeit("09:00"), zeit("09:15"), {}, {}},
         {linie("A", 60)},
         false,
         {"PAUSE 09:05 - 09:15 10", "A 09:15 - 10:15 60"},
         60},
        {"Pause 2 gegen das nach Pause 1 verschobene Stück",
         {zeit("07:00"), zeit("15:00"), zeit("08:00"), zeit("09:00"), zeit("09:30"), zeit("10:00")},
         {linie("A", 120), linie("B", 30)},
         false,
         {"A 07:00 - 08:00 60", "PAUSE 08:00 - 09:00 60", "A 09:00 - 09:30 30", "PAUSE 09:30 - 10:00 30",
          "A 10:00 - 10:30 30", "B 10:30 - 11:00 30"},
         150},
        {"über Mitternacht mit dem Kennzeichen F; 0 Minuten ergeben keine Zeile",
         {zeit("22:00"), zeit("02:00F"), {}, {}, {}, {}},
         {linie("A", 180), linie("B", 0), linie("PAUSE", 15)},
         false,
         {"A 22:00 - 01:00F 180"},
         180},
    };
    // The case name goes into each message, since the checks share the same lines for all cases
    // and a failure could not be told apart otherwise.
    for (const Fall &f : faelle) {
        const vz::buch::Tourlayout l = vz::buch::tourLegen(f.zeiten, f.zeilen, f.prozent);
        EXPECT_TRUE(l.gelegt) << f.name;
        EXPECT_EQ(text(l), f.erwartet) << f.name;
        EXPECT_EQ(l.summe, f.summe) << f.name;
    }
    // Rows called PAUSE in the input are dropped and breaks are made anew from the times. With
    // nothing else in the list no work is left, so not even the two given breaks produce a row.
    const vz::buch::Tourlayout leer = vz::buch::tourLegen(zweiPausen, {linie("PAUSE", 15)}, false);
    EXPECT_FALSE(leer.gelegt) << "only break rows: nothing to lay out";
    EXPECT_TRUE(leer.zeilen.isEmpty());
}

// Durations come from the clock times less the breaks that fall into the span. 07:00 to 15:30 is
// 510 minutes, the first break takes 15, and 495 minutes are 8.25 hours.
TEST(Tourlayout, DauernDerTourUndAnteile)
{
    const vz::buch::Tourdauern d = vz::buch::tourdauern(
        {zeit("07:00"), zeit("15:30"), zeit("09:00"), zeit("09:15"), zeit("16:00"), zeit("16:30")});
    EXPECT_EQ(d.spanne, 510);
    EXPECT_EQ(d.schnitt1, 15);
    EXPECT_EQ(d.schnitt2, 0) << "a break outside the span lowers nothing";
    EXPECT_EQ(d.arbeit, 495);
    EXPECT_DOUBLE_EQ(d.arbeitStd, 8.25);
    // Without any times the span cannot be worked out, so the minutes handed in have to come back
    // unchanged.
    EXPECT_EQ(vz::buch::tourdauern({}, true, 438).arbeit, 438) << "batch mode: the duration alone";
    // 33.33 percent of 400 is 133.32 and rounds down, whereas the next check lands just below 150
    // and rounds up. Together they tell rounding from cutting off.
    EXPECT_EQ(vz::buch::tourAnteil(400, 33.33), 133);
    EXPECT_EQ(vz::buch::tourAnteil(450, 33.33), 150) << "149.985 rounds to 150";
    // The flag decides how the same number is read. As hours and minutes 7.30 is 7 * 60 + 30 =
    // 450; as decimal hours it is 7.3 * 60 = 438.
    EXPECT_EQ(vz::buch::stapelminuten(7.30, true), 450) << "hours.minutes";
    EXPECT_EQ(vz::buch::stapelminuten(7.30, false), 438);
}

// ---- on both engines

class Tourbuchung : public vz::test::BuchRegelTest {
protected:
    // The returned pointer leads into the byte array, so the array is static: a local one would be
    // gone when the caller reads the text. It is built on the first call and reused by later tests
    // in the process.
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "tourkopf", "tourplan", "mob_tour", "tepe", "tepekopf", "tefm", "tefmkopf", "obje", "kost",
             "strasse", "ortsteil"});
        return text.constData();
    }
    // GTEST_SKIP and fatal assertions in the base method leave that method alone, not this one.
    // Without the check the seeding below would go on with a fixture that was not set up.
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("mwst"), QStringLiteral("19"));
        env.set(QStringLiteral("zkto_saldo2"), QString());
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"name2", "Anna"}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bernd"}}),
                        R({{"pers_nr", "P3"}, {"name1", "Christ"}, {"name2", "Carla"}})});
        // Each person gets an internal rate of 40 and an external one of 50. The bookings below
        // show which is taken: 40 on order A1 with wiesatz 1, 50 on A2 with wiesatz 2.
        QList<RowValues> saetze;
        for (const char *p : {"P1", "P2", "P3"})
            saetze.append(R({{"typ", 1}, {"pers_nr", p}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}, {"ewert_ex", 50.0}}));
        zeilen("lobe", saetze);
        // T2 names an account of its own, which receives the line's minutes in addition to the
        // usual accounts; T1 names none. Tests that expect rows on account B depend on this
        // difference.
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Reinigen"}}),
                        R({{"aart_nr", "T2"}, {"bez", "Nachtdienst"}, {"zkto_nr", "B"}})});
        // The two orders are opposites on purpose of the checks: A1 has status 1, VAT, a cost
        // centre and a vehicle of its own, A2 has status 3 and none of these. Booking raises A1's
        // status to 2 and leaves A2's, and the order vehicle LKW9 gets cost rows from A1 alone.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 1}, {"text", "Straßenreinigung"},
                               {"kost_nr", "K1"}, {"fuma_nr", "LKW9"}, {"satzart", "F"}, {"mwst", true},
                               {"ustc_nr", "19"}, {"firm_nr", "W1"}}),
                            R({{"auft_nr", "A2"}, {"status", 3}, {"wiesatz", 2}, {"text", "Schulhof"}, {"mwst", false}})});
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}, {"bez2", "rot"}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        zeilen("ortsteil", {R({{"orts_nr", 4}, {"bez", "Altstadt"}})});
        // The header's 195 minutes are the whole span from 07:00 to 10:15 including the 15 minutes
        // of break; the lines below add up to 180 minutes of work.
        zeilen("tourkopf", {R({{"tour_nr", "T1"}, {"bez", "Innenstadt"}, {"art", "Z"}, {"von", "07:00"}, {"bis", "10:15"},
                               {"pau1von", "09:00"}, {"pau1bis", "09:15"}, {"dauer", 195}})});
        // Park starts at 08:30 with 60 minutes and meets the break at 09:00, so it is cut into 30
        // minutes before and 30 after it. Leer has 0 minutes: it is read into the working cursor
        // but falls out in the layout.
        zeilen("tourplan", {R({{"tour_nr", "T1"}, {"bez", "Markt"}, {"auft_nr", "A1"}, {"aart_nr", "T1"},
                               {"orts_nr", 4}, {"von", "07:00"}, {"bis", "08:30"}, {"dauer", 90}}),
                            R({{"tour_nr", "T1"}, {"bez", "Park"}, {"auft_nr", "A1"}, {"aart_nr", "T1"},
                               {"von", "08:30"}, {"bis", "09:45"}, {"dauer", 60}}),
                            R({{"tour_nr", "T1"}, {"bez", "Schule"}, {"auft_nr", "A2"}, {"aart_nr", "T1"},
                               {"von", "09:45"}, {"bis", "10:15"}, {"dauer", 30}}),
                            R({{"tour_nr", "T1"}, {"bez", "Leer"}, {"auft_nr", "A2"}, {"aart_nr", "T1"},
                               {"von", "10:15"}, {"bis", "10:15"}, {"dauer", 0}})});
        regeltabellenOeffnen();
        // The working cursor shares ownership of the session. It is held by pointer so that
        // TearDown can destroy it at a chosen moment, ahead of the base class.
        tour = std::make_unique<Tourcursor>(sitzung->shared_from_this());
        VZ_ASSERT_OK(tour->erstellen());
    }
    // The hook may still hold a lambda that captured this fixture, for instance after an assertion
    // ended the test early, so it is taken out first. The working cursor goes next, while the base
    // fixture is still in place.
    void TearDown() override
    {
        setTestHook({});
        tour.reset();
        BuchRegelTest::TearDown();
    }

    // The same times as in the header row of T1, with the second break empty. If one is changed,
    // the other has to follow, because the layout works from these and not from the stored header.
    static Tourzeiten zeitenT1()
    {
        return {zeit("07:00"), zeit("10:15"), zeit("09:00"), zeit("09:15"), {}, {}};
    }
    // T1 read and laid out, with P1 and P2 and the vehicle LKW1.
    void t1Bereit(bool mitFahrzeug = true)
    {
        // The order counts: the layout works on the lines that were just filled. Afterwards the
        // cursor holds five rows, namely Markt, Park up to 09:00, PAUSE, Park from 09:15 and
        // Schule. The persons are entered as P2 before P1, so results in order of person do not
        // merely echo the entry.
        auto s = tour->cursorfuellen(QStringLiteral("T1"), QStringLiteral("Z"), 0);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(tour->tourrechnen(QStringLiteral("T1"), QStringLiteral("Z"), zeitenT1()).ok());
        for (const char *p : {"P2", "P1"})
            ASSERT_TRUE(tour->personHinzufuegen(QString::fromLatin1(p)).ok());
        if (mitFahrzeug) {
            ASSERT_TRUE(tour->fahrzeugHinzufuegen(QStringLiteral("F"), QStringLiteral("LKW1")).ok());
        }
    }
    // Books what currently stands in the working cursor and hands the result back without judging
    // it, so that tests of a refusal can use it as well. Today's date is pinned to the Monday
    // unless a test gives one, which keeps the outcome independent of the day the test runs. The
    // options come by value, so these defaults do not reach the caller's object.
    vz::buch::Tourbuchungsergebnis buchen(const QDate &tag = kTag, vz::buch::Tourbuchungsoptionen o = {})
    {
        if (!o.heute.isValid())
            o.heute = kTag;
        o.userName = QStringLiteral("Meier");
        return vz::buch::tourBuchen(*tour, {QStringLiteral("T1"), tag, 195, QString()}, o);
    }
    // Takes a picture of six tables a booking writes to. Comparing the pictures before and after
    // shows that a refused or rolled back booking left no trace, in the order status included. The
    // sort orders make two pictures of the same rows equal.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr, tour_nr, eperskostbg FROM {auftdisp} ORDER BY auft_nr, disp_nr",
                                "SELECT auft_nr, disp_nr, pers_nr FROM {auftpers} ORDER BY auft_nr, disp_nr, pers_nr",
                                "SELECT auft_nr, disp_nr, fuma_nr FROM {auftfuma} ORDER BY auft_nr, disp_nr",
                                "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, zkto_nr, auft_nr",
                                "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr",
                                "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr"})
            out += zeilenText(sql);
        return out;
    }

    // The order A2 of the tour's last line goes once the first line's save has written a table.
    void a2NachDerErstenZeileLoeschen()
    {
        // The flag sits behind a shared pointer, so copies of the hook share it, and it is lowered
        // before the DELETE, so a write point reached again does nothing. The DELETE runs on the
        // booking's own session and therefore inside its transaction: when the booking fails and
        // rolls back, order A2 returns too, which is what makes a retry possible.
        setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                (void)sitzung->execute(Query(QStringLiteral("DELETE FROM {auftkopf} WHERE \"auft_nr\" = 'A2'")));
            }
        });
    }

    std::unique_ptr<Tourcursor> tour;
};

// Filling alone does no layout yet. The sum is 90 + 60 + 30 + 0 = 180, and the line with 0 minutes
// is still among the four rows.
TEST_P(Tourbuchung, DieZeilenEinerTourInDenArbeitscursoren)
{
    auto summe = tour->cursorfuellen(QStringLiteral("T1"), QStringLiteral("Z"), 0);
    ASSERT_TRUE(summe.ok());
    EXPECT_EQ(*summe, 180);
    auto z = tour->zeilen();
    ASSERT_TRUE(z.ok());
    ASSERT_EQ(z->size(), 4);
    EXPECT_EQ(z->at(0).bez, QStringLiteral("Markt"));
    EXPECT_EQ(z->at(0).ortsbez, QStringLiteral("Altstadt"));
    EXPECT_EQ(z->at(0).aartbez, QStringLiteral("Reinigen"));
    // Two blanks stand before the dash because the start time keeps its six-character width, with
    // a blank as the day flag.
    EXPECT_EQ(z->at(0).zeit, QStringLiteral("07:00  - 08:30"));
    // Index 4 is the fifth and last vehicle place; the minutes are there although no vehicle has
    // been added yet.
    EXPECT_EQ(z->at(1).fumadauer[4], 60) << "every vehicle the line's minutes";
    EXPECT_EQ(z->at(3).dauer, 0);

    // The same tour is read again as a share tour. Its sum is now the 400 minutes handed in, not
    // the 180 of the lines.
    auto p = tour->cursorfuellen(QStringLiteral("T1"), QStringLiteral("P"), 400, true);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(*p, 400) << "a share tour's sum is its working minutes";
    auto pz = tour->zeilen();
    ASSERT_TRUE(pz.ok());
    EXPECT_TRUE(pz->at(0).zeit.isEmpty()) << "batch mode: no span text";

    // persons by name, vehicles by kind and number, each once
    for (const char *nr : {"P3", "P1", "P1", "P9"})
        ASSERT_TRUE(tour->personHinzufuegen(QString::fromLatin1(nr)).ok());
    auto personen = tour->personen();
    ASSERT_TRUE(personen.ok());
    QStringList namen;
    for (const auto &x : *personen)
        namen << x.name;
    EXPECT_EQ(namen, (QStringList{QStringLiteral(">>>>> Fehlt <<<<<"), QStringLiteral("Adler, Anna"),
                                  QStringLiteral("Christ, Carla")}));
    // LKW1 is added twice and counts once. The list is sorted by kind and then number, so F with
    // LKW1 comes before M with BAGGER although BAGGER was entered first.
    for (const auto &[art, nr] : {std::pair{"M", "BAGGER"}, std::pair{"F", "LKW1"}, std::pair{"F", "LKW1"}})
        ASSERT_TRUE(tour->fahrzeugHinzufuegen(QString::fromLatin1(art), QString::fromLatin1(nr)).ok());
    auto f = tour->fahrzeuge();
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f->size(), 2);
    EXPECT_EQ(f->at(0).bez, QStringLiteral("Kipper rot"));
    EXPECT_EQ(f->at(1).satzart, QStringLiteral("M"));
}

// Stored values are minutes and the figures are hours: 480 on account 1200 gives P1 a target of 8,
// and 90 on account 0100 gives 1.5 worked. The row on 0100 counts although it carries the key of
// another order's booking.
TEST_P(Tourbuchung, DieTageswerteDerPersonen)
{
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 480.0}}),
                        R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "0100"}, {"wert", 90.0},
                           {"auft_nr", "A9                       1    "}})});
    zeilen("zpla", {R({{"pers_nr", "P2"}, {"datum", kTag}, {"zson_nr1", "URLAUB"}}),
                    R({{"pers_nr", "P3"}, {"datum", kTag}, {"zson_nr1", "NIXDA"}, {"zson_nr2", "FEIER"}})});
    for (const char *p : {"P1", "P2", "P3", "P9"})
        ASSERT_TRUE(tour->personHinzufuegen(QString::fromLatin1(p)).ok());
    // The grid passed in, "ALT", is what the call may replace. P3's second special day decides it
    // here, so the result is that day's grid and the old one is gone.
    auto raster = tour->zeitwertefuellen(kontext(), kTag, QStringLiteral("ALT"));
    ASSERT_TRUE(raster.ok());
    EXPECT_EQ(raster->trimmed(), QStringLiteral("RFEIER")) << "the grid of the last special day with a row in zson";
    auto p = tour->personen();
    ASSERT_TRUE(p.ok());
    QStringList figuren;
    for (const auto &x : *p)
        figuren << QStringLiteral("%1 %2 %3 %4 %5").arg(x.pers_nr, x.uk).arg(x.soll).arg(x.ist).arg(x.fehl);
    // P9 stands first because its missing name shows as the placeholder. Its two blanks in a row
    // are the empty absence mark between number and figures.
    EXPECT_EQ(figuren, (QStringList{QStringLiteral("P9  0 0 0"), QStringLiteral("P1  8 1.5 0"),
                                    QStringLiteral("P2 U 0 0 0"), QStringLiteral("P3 ! 0 0 0")}))
        << "in order of name; a person without row keeps the figures";
}

// The costs follow from hours, rates and heads. Markt is 1.5 hours for two persons at 40, which is
// 120, plus the vehicle at 12 an hour, which is 18. Each half of Park gives 40 and 6. Schule on A2
// is half an hour at the external 50 for two, so 50, and 11 for the vehicle at 22. Disposition
// numbers run per order: 1 to 3 on A1 and 1 on A2.
TEST_P(Tourbuchung, JedeZeileEineDispositionMitPersonenUndFahrzeugen)
{
    t1Bereit();
    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, dispdat, tour_nr, dispanzstd, auftstatus, eperskostbg, efuhrkostbg, "
                         "ezuskostbg, kost_nr, orts_nr, user_name FROM {auftdisp} ORDER BY auft_nr, disp_nr"),
              (QStringList{QStringLiteral("A1|1|2026-03-16|T1|1.5|5|120|18|0|K1|4|Meier"),
                           QStringLiteral("A1|2|2026-03-16|T1|0.5|5|40|6|0|K1|0|Meier"),
                           QStringLiteral("A1|3|2026-03-16|T1|0.5|5|40|6|0|K1|0|Meier"),
                           QStringLiteral("A2|1|2026-03-16|T1|0.5|5|50|11|0||0|Meier")}))
        << "the line cut at the break is two dispositions; no row for 0 minutes; external rates on A2";
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, pers_nr, anzstd, estdsatz, vonuhr, bisuhr, vonfv, ustc_nr FROM "
                         "{auftpers} WHERE disp_nr = 1 ORDER BY auft_nr, pers_nr"),
              (QStringList{QStringLiteral("A1|1|P1|1.5|40|07:00|08:30||19"), QStringLiteral("A1|1|P2|1.5|40|07:00|08:30||19"),
                           QStringLiteral("A2|1|P1|0.5|50|09:45|10:15||0"), QStringLiteral("A2|1|P2|0.5|50|09:45|10:15||0")}))
        << "VAT per order";
    // Disposition 3 is the part of Park after the break, so its start stamp must be 09:15, not the
    // line's original start of 08:30.
    auto ts = sitzung->query(Query(QStringLiteral("SELECT \"ts\" FROM {auftpers} WHERE \"auft_nr\" = 'A1' AND \"disp_nr\" = 3")));
    ASSERT_TRUE(ts.ok());
    ASSERT_FALSE(ts->rows.isEmpty());
    EXPECT_EQ(ts->rows.front().front().toDateTime(), QDateTime(kTag, QTime(9, 15)));
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, fuma_nr, anzstd, estdsatz, egesamtbg FROM {auftfuma} ORDER BY auft_nr, disp_nr"),
              (QStringList{QStringLiteral("A1|1|LKW1|1.5|12|18"), QStringLiteral("A1|2|LKW1|0.5|12|6"),
                           QStringLiteral("A1|3|LKW1|0.5|12|6"), QStringLiteral("A2|1|LKW1|0.5|22|11")}));
    EXPECT_EQ(zeilenText("SELECT fuma_nr, auft_nr, disp_nr, ebrutto, kz FROM {fumakost} ORDER BY auft_nr, disp_nr"),
              (QStringList{QStringLiteral("LKW9|A1|1|120|E"), QStringLiteral("LKW9|A1|2|40|E"), QStringLiteral("LKW9|A1|3|40|E")}))
        << "the order's vehicle with the line's staff cost; A2 names none";
    // Day values are kept per booking in minutes, under a key made of order and disposition
    // number. The 90, 30, 30 and 30 are the four pieces of work; the break row adds no value.
    EXPECT_EQ(zeilenText("SELECT auft_nr, wert FROM {zeitwert} WHERE zkto_nr = '0100' AND pers_nr = 'P1' "
                         "ORDER BY auft_nr"),
              (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A1"), 1).trimmed() + QStringLiteral("|90"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 2).trimmed() + QStringLiteral("|30"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 3).trimmed() + QStringLiteral("|30"),
                           vz::buch::buchungsschluessel(QStringLiteral("A2"), 1).trimmed() + QStringLiteral("|30")}));
    EXPECT_EQ(zeilenText("SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"),
              (QStringList{QStringLiteral("A1|2"), QStringLiteral("A2|3")}))
        << "below 2 becomes 2, the others keep theirs";
    auto z = tour->zeilen();
    auto p = tour->personen();
    ASSERT_TRUE(z.ok() && p.ok());
    EXPECT_TRUE(z->isEmpty() && p->isEmpty()) << "the form is cleared for the next tour";
}

// Each person's balances after the booking count every line of the tour (they
// are written once, after the last line), up to the booking date.
TEST_P(Tourbuchung, DieSaldenZaehlenJedeZeileDerTour)
{
    // the overtime account as the flexitime balance: each line's overtime row counts
    env.set(QStringLiteral("zkto_glsaldo"), QStringLiteral("0200"));
    // P1 ends at 100 carried forward + 30 from the earlier day + 180 from the tour = 310. No
    // target is stored for the day, so all 180 minutes count as overtime. The 500 lie one day
    // after the booking date and must stay out.
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 1)}, {"zkto_nr", "VORTRAG"}, {"wert", 100.0}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 13)}, {"zkto_nr", "SALDO"}, {"wert", 30.0}}),
                        R({{"pers_nr", "P1"}, {"datum", kTag.addDays(1)}, {"zkto_nr", "SALDO"}, {"wert", 500.0}})});
    // A wrong starting balance for everyone shows that the balance is worked out anew and not
    // added to: P2 has to reach 180, not 187, while P3 keeps the 7 because nothing is booked for
    // that person.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {pers} SET \"saldo\" = 7"))));
    t1Bereit();
    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = '0200' ORDER BY auft_nr"),
              (QStringList{QStringLiteral("90"), QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30")}));
    EXPECT_EQ(zeilenText("SELECT pers_nr, saldo FROM {pers} ORDER BY pers_nr"),
              (QStringList{QStringLiteral("P1|310"), QStringLiteral("P2|180"), QStringLiteral("P3|7")}))
        << "carried forward, an earlier day and the four lines' overtime; not the day after; P3 not booked";
}

// Work after midnight keeps its day: the laid-out day flags are written and
// the start stamp lies on the line's own day.
TEST_P(Tourbuchung, ArbeitNachMitternachtBehaeltIhrenTag)
{
    // The header's bisfv flag puts the end on the next day; without it 01:00 would lie before the
    // start at 23:00.
    zeilen("tourkopf", {R({{"tour_nr", "T3"}, {"art", "Z"}, {"von", "23:00"}, {"bis", "01:00"}, {"bisfv", "F"}, {"dauer", 120}})});
    zeilen("tourplan", {R({{"tour_nr", "T3"}, {"bez", "Spät"}, {"auft_nr", "A1"}, {"aart_nr", "T1"}, {"von", "23:00"}, {"dauer", 60}}),
                        R({{"tour_nr", "T3"}, {"bez", "Nacht"}, {"auft_nr", "A1"}, {"aart_nr", "T1"}, {"von", "24:00"}, {"dauer", 60}})});
    ASSERT_TRUE(tour->cursorfuellen(QStringLiteral("T3"), QStringLiteral("Z"), 0).ok());
    ASSERT_TRUE(tour->tourrechnen(QStringLiteral("T3"), QStringLiteral("Z"), {zeit("23:00"), zeit("01:00F"), {}, {}, {}, {}}).ok());
    ASSERT_TRUE(tour->personHinzufuegen(QStringLiteral("P1")).ok());
    vz::buch::Tourbuchungsoptionen o;
    o.heute = kTag;
    // The tour is booked on the Sunday, one day before the pinned today. The first line ends at
    // 00:00 with the flag F and the second begins there, so the second start stamp falls on Monday
    // at 00:00 while both dispositions belong to Sunday's tour.
    const auto r = vz::buch::tourBuchen(*tour, {QStringLiteral("T3"), kTag.addDays(-1), 120, QString()}, o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr, vonuhr, vonfv, bisuhr, bisfv FROM {auftpers} ORDER BY disp_nr"),
              (QStringList{QStringLiteral("1|23:00||00:00|F"), QStringLiteral("2|00:00|F|01:00|F")}));
    auto ts = sitzung->query(Query(QStringLiteral("SELECT \"ts\" FROM {auftpers} ORDER BY \"disp_nr\"")));
    ASSERT_TRUE(ts.ok());
    ASSERT_EQ(ts->rows.size(), 2);
    EXPECT_EQ(ts->rows[0].front().toDateTime(), QDateTime(kTag.addDays(-1), QTime(23, 0)));
    EXPECT_EQ(ts->rows[1].front().toDateTime(), QDateTime(kTag, QTime(0, 0))) << "the start on its own day";
}

// With a target of 60, the first run of 90 minutes leaves 30 overtime. After the second run 180
// minutes are worked and 120 are overtime in total; 30 are already stored, so 90 are added.
TEST_P(Tourbuchung, UeberstundenNettoEinesFruehrenLaufs)
{
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 60.0}})});
    zeilen("tourkopf", {R({{"tour_nr", "T2"}, {"art", "Z"}, {"von", "07:00"}, {"bis", "08:30"}, {"dauer", 90}})});
    zeilen("tourplan", {R({{"tour_nr", "T2"}, {"bez", "Nacht"}, {"auft_nr", "A1"}, {"aart_nr", "T2"}, {"dauer", 90}})});
    // The tour is filled, laid out and staffed anew in each pass because a successful booking
    // clears the working cursor.
    for (int lauf = 0; lauf < 2; ++lauf) {
        ASSERT_TRUE(tour->cursorfuellen(QStringLiteral("T2"), QStringLiteral("Z"), 0).ok());
        ASSERT_TRUE(tour->tourrechnen(QStringLiteral("T2"), QStringLiteral("Z"), {zeit("07:00"), zeit("08:30"), {}, {}, {}, {}}).ok());
        ASSERT_TRUE(tour->personHinzufuegen(QStringLiteral("P1")).ok());
        vz::buch::Tourbuchungsoptionen o;
        o.heute = kTag;
        const auto r = vz::buch::tourBuchen(*tour, {QStringLiteral("T2"), kTag, 90, QString()}, o);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    }
    EXPECT_EQ(zeilenText("SELECT auft_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = '0200' ORDER BY auft_nr"),
              (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A1"), 1).trimmed() + QStringLiteral("|30"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 2).trimmed() + QStringLiteral("|90")}))
        << "the second run's overtime is net of the first's";
    EXPECT_EQ(zeilenText("SELECT auft_nr, wert, betrag FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = 'B' ORDER BY auft_nr"),
              (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A1"), 1).trimmed() + QStringLiteral("|90|0"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 2).trimmed() + QStringLiteral("|90|0")}))
        << "the activity's account with the line's minutes";
}

TEST_P(Tourbuchung, DiePruefungenVorDemBuchen)
{
    // Each case starts from the complete tour T1; vorbereiten spoils one thing in the working
    // cursor, or kopf carries the faulty header value, so that the expected message can have one
    // cause.
    struct Fall {
        const char *name;
        std::function<void()> vorbereiten;
        vz::buch::Tourkopfwerte kopf;
        const char *meldung;
    };
    const vz::buch::Tourkopfwerte gut{QStringLiteral("T1"), kTag, 195, QString()};
    const QList<Fall> faelle{
        {"keine Tour", [] {}, {QString(), kTag, 195, QString()}, "Sie müssen eine Tour auswählen!"},
        {"kein Datum", [] {}, {QStringLiteral("T1"), QDate(), 195, QString()}, "Sie müssen ein Buchungsdatum erfassen!"},
        {"keine Dauer", [] {}, {QStringLiteral("T1"), kTag, 0, QString()}, "Sie müssen einen Zeitraum für diese Tour erfassen!"},
        {"keine Person", [this] { ASSERT_TRUE(tour->leeren().ok()); }, gut, "Sie haben noch keine Personen zugeordnet!"},
        {"Person ohne Stammsatz",
         [this] { ASSERT_TRUE(tour->personHinzufuegen(QStringLiteral("P9")).ok()); },
         gut,
         "Die Person konnte nicht gelesen werden!\nPersonal-Nr.: P9"},
        {"zwei Personen ohne Stammsatz: die erste der Liste",
         [this] {
             // Neither number has a master record, so both show the same placeholder name. The
             // message names P9, the one entered first, and not P7 with the lower number.
             for (const char *nr : {"P9", "P7"})
                 ASSERT_TRUE(tour->personHinzufuegen(QString::fromLatin1(nr)).ok());
         },
         gut,
         "Die Person konnte nicht gelesen werden!\nPersonal-Nr.: P9"},
        {"sechs Fahrzeuge",
         [this] {
             // T1 already has LKW1, so five machines more make six, one above the limit.
             for (const char *nr : {"M1", "M2", "M3", "M4", "M5"})
                 ASSERT_TRUE(tour->fahrzeugHinzufuegen(QStringLiteral("M"), QString::fromLatin1(nr)).ok());
         },
         gut,
         "Es können höchstens fünf Fahrzeuge oder Maschinen gebucht werden!"},
        {"Auftrag nicht lesbar",
         [this] {
             auto z = tour->zeilen();
             ASSERT_TRUE(z.ok());
             (*z)[1].auft_nr = QStringLiteral("XX");
             ASSERT_TRUE(tour->zeilenSetzen(*z).ok());
         },
         gut,
         "Der Auftrag \"XX\" der Zeile 2 (Park) konnte nicht gelesen werden!"},
    };
    const QStringList vorher = stand();
    for (const Fall &f : faelle) {
        t1Bereit();
        f.vorbereiten();
        const auto r = vz::buch::tourBuchen(*tour, f.kopf);
        EXPECT_FALSE(r.ok) << f.name;
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung)) << f.name;
        EXPECT_EQ(stand(), vorher) << f.name << ": nothing written";
        // A refusal keeps the entry, so the extra persons, vehicles or the changed order would
        // carry over into the next case without this.
        ASSERT_TRUE(tour->leeren().ok());
    }
}

// The order check before the booking still finds A2, because the order disappears only after the
// first save. The failure therefore comes up in the middle of writing, which is why the message
// lacks the line number and name given by the check.
TEST_P(Tourbuchung, EinFehlerInDerLetztenZeileLaesstNichtsUndDieErfassungBleibt)
{
    t1Bereit();
    const QStringList vorher = stand();
    // the last line's order goes after the first line was saved
    a2NachDerErstenZeileLoeschen();
    const auto r = buchen();
    setTestHook({});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Der Auftrag \"A2\" konnte nicht gelesen werden!"));
    EXPECT_EQ(stand(), vorher) << "nothing of the three lines before stays";
    auto z = tour->zeilen();
    auto p = tour->personen();
    ASSERT_TRUE(z.ok() && p.ok());
    // The five rows are the laid-out state including the PAUSE row, so the break need not be
    // worked out again for a retry.
    EXPECT_EQ(z->size(), 5);
    EXPECT_EQ(p->size(), 2) << "the entry stays";

    // No refill is needed here, since the entry was kept, and A2 is back through the rollback.
    // Four pieces of work with two persons each give 4 dispositions and 8 person rows.
    const auto nochmal = buchen();
    ASSERT_TRUE(nochmal.ok) << nochmal.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("4")}) << "the retry writes once";
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers}"), QStringList{QStringLiteral("8")});
}

// A line's order closed since the tour was laid down (A2): the form's
// booking is refused with the order pick's message and writes nothing; a
// batch's booking (no rule of the pick) books it.
TEST_P(Tourbuchung, EinInzwischenErledigterAuftragNachDerRegelDerAuswahl)
{
    t1Bereit();
    const QStringList vorher = stand();
    vz::buch::Tourbuchungsoptionen o;
    o.auftragswahl = vz::buch::Schreiboptionen::Auftragswahl::OhneErledigte;
    const auto r = buchen(kTag, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
    EXPECT_EQ(stand(), vorher);
    // The entry survived the refusal, so the same tour is booked as it stands. The helper's
    // default options leave the rule of the order pick out, and A2 with status 3 is accepted.
    const auto stapel = buchen();
    ASSERT_TRUE(stapel.ok) << stapel.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'A2'"), QStringList{QStringLiteral("1")});
}

// The caller's tables the writer works on stand after a booking as before it
// (order, record), put back once after all lines; after a refusal too.
TEST_P(Tourbuchung, DieTabellenDesAufrufersStehenDanachWieDavor)
{
    t1Bereit();
    // The three cursors are left in different places: the orders on their last row, the day values
    // at the first, the dispositions behind the end. This covers both a record to return to and an
    // end position to restore.
    vz::db::Cursor &kopf = use(*sitzung, QStringLiteral("auftkopf"), vz::db::CursorOptions::ordered({}));
    vz::db::Cursor &disp = use(*sitzung, QStringLiteral("auftdisp"), vz::db::CursorOptions::ordered({}));
    vz::db::Cursor &zw = use(*sitzung, QStringLiteral("zeitwert"), vz::db::CursorOptions::ordered({}));
    VZ_ASSERT_OK(kopf.last());
    ASSERT_TRUE(kopf.onRow());
    const qint64 kopfSatz = kopf.recno();
    VZ_ASSERT_OK(zw.first());
    const qint64 zwSatz = zw.recno();
    // The end state of the day values is noted and not assumed, since first() on a table without
    // rows ends there.
    const bool zwEnde = zw.eof();
    VZ_ASSERT_OK(disp.last());
    VZ_ASSERT_OK(disp.skip());
    // The dispositions must still stand at the end even after four rows were added, so putting
    // back a position means more than returning to a record number.
    const auto pruefen = [&](const char *wann) {
        EXPECT_TRUE(kopf.order().isEmpty() && zw.order().isEmpty() && disp.order().isEmpty()) << wann;
        EXPECT_EQ(kopf.recno(), kopfSatz) << wann;
        EXPECT_EQ(zw.recno(), zwSatz) << wann;
        EXPECT_EQ(zw.eof(), zwEnde) << wann;
        EXPECT_TRUE(disp.eof()) << wann;
    };
    // the last line's order goes after the first line was saved: refused
    a2NachDerErstenZeileLoeschen();
    const auto nein = buchen();
    setTestHook({});
    EXPECT_FALSE(nein.ok);
    pruefen("after a refusal");

    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("4")});
    pruefen("after the booking");
}

// A person's day plan decides the grid surcharges of every line; what a step
// of the caller wrote before the booking in the same level counts, and the
// persons' rows and day plans are read once per booking, not per line.
TEST_P(Tourbuchung, DerTagesplanAusDerUmgebendenEbeneGibtDieRasterzuschlaege)
{
    // The day model TOURTAG leads to the grid RT, which credits account B for work between 08:00
    // and 09:00.
    zeilen("ztag", {R({{"ztag_nr", "TOURTAG"}, {"bez", "Tourtag"}, {"zras_nr", "RT"}})});
    zeilen("zras", {R({{"zras_nr", "RT"}, {"bez", "Früh"}, {"vonuhr1", "08:00"}, {"bisuhr1", "09:00"}, {"zkto_nr1", "B"}})});
    // the tour's draft is made by a first booking (a week before, without day plans), outside any level
    t1Bereit();
    // This booking uses up disposition numbers 1 to 3 on A1, so the lines of the booking under
    // test get 4 to 6. Its success also clears the cursor, hence the second preparation.
    ASSERT_TRUE(buchen(kTag.addDays(-7)).ok);
    t1Bereit();
    {
        // The day plan is inserted but not committed when the booking starts. The booking has to
        // read it through the same session and within this level; a read from outside would not
        // find the row and no surcharge would be written.
        vz::db::Transaction aussen(*sitzung);
        ASSERT_TRUE(aussen.ok());
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral(
            "INSERT INTO {zpla} (\"pers_nr\", \"datum\", \"ztag_nr\") VALUES ('P1', ?, 'TOURTAG')"), {kTag})));
        std::map<QString, int> gelesen;
        // The recorder counts the statements that read the two tables while the booking runs. It
        // refers to the local map and is therefore switched off right after the booking, before an
        // assertion can leave the block.
        vz::db::setStatementRecorder([&](const vz::db::RecordedStatement &st) {
            for (const char *t : {"FROM \"pers\"", "FROM \"zpla\""})
                if (st.sql.contains(QLatin1String(t)))
                    ++gelesen[QString::fromLatin1(t)];
        });
        const auto r = buchen();
        vz::db::setStatementRecorder({});
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // The bound is 1 + 2 = 3 for two persons. Reading the plan for every person on each of the
        // four lines would take 8 and break it.
        EXPECT_LE(gelesen[QStringLiteral("FROM \"zpla\"")], 1 + 2)
            << "the reading cursor's first page and each person's day plan once, not per line";
        EXPECT_LE(gelesen[QStringLiteral("FROM \"pers\"")], 2 + 2 + 2 * 4)
            << "the check, the window and the writer's balance per line";
        // The booking's own level lies inside this one, so its rows last only if this commit
        // succeeds.
        VZ_ASSERT_OK(aussen.commit());
    }
    EXPECT_EQ(zeilenText("SELECT pers_nr, auft_nr, wert FROM {zeitwert} WHERE zkto_nr = 'B' ORDER BY pers_nr, auft_nr"),
              (QStringList{vz::buch::buchungsschluessel(QStringLiteral("A1"), 4).trimmed().prepend(QStringLiteral("P1|"))
                               + QStringLiteral("|30"),
                           vz::buch::buchungsschluessel(QStringLiteral("A1"), 5).trimmed().prepend(QStringLiteral("P1|"))
                               + QStringLiteral("|30")}))
        << "P1's grid from 08:00 to 09:00 over the lines 07:00-08:30 and 08:30-09:00; P2 has no day model";
}

TEST_P(Tourbuchung, EineBuchungNachEinerZurueckgerolltenUmgebendenEbeneSchreibtEinmal)
{
    // the tour's draft is made by its first booking and kept for the next ones
    t1Bereit();
    ASSERT_TRUE(buchen().ok);
    const QStringList vorher = stand();
    // a caller's level around the next booking rolled back leaves nothing of it for the one after
    t1Bereit();
    {
        vz::db::Transaction aussen(*sitzung);
        ASSERT_TRUE(aussen.ok());
        const auto r = buchen();
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // The booking reported success, yet its rows go with the outer level. The picture taken
        // after the first booking must come out again unchanged.
        ASSERT_TRUE(aussen.rollback().ok());
    }
    EXPECT_EQ(stand(), vorher);
    t1Bereit();
    const auto r = buchen();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // Four from the first booking and four from the last. More would mean that rows of the rolled
    // back booking were kept in the draft and written along.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("8")}) << "written once";
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers}"), QStringList{QStringLiteral("16")});
}

TEST_P(Tourbuchung, DieStapelzeileWirdInDerBuchungGebucht)
{
    // Batch 7 holds one row already booked, with status B, and one open with status K; the reading
    // has to pick the open one. Its persons stand in the first and third place, and the gap
    // between them must not appear in the list. Batch 8 shows that other batches stay untouched.
    zeilen("mob_tour", {R({{"stapel", 7}, {"tour_nr", "T1"}, {"status", "B"}, {"datum", kTag}}),
                        R({{"stapel", 7}, {"tour_nr", "T1"}, {"status", "K"}, {"datum", kTag}, {"std", 3.15},
                           {"pers_nr", "P1"}, {"pers_nr3", "P2"}, {"fmart1", "F"}, {"fm1", "LKW1"}}),
                        R({{"stapel", 8}, {"tour_nr", "T1"}, {"status", "K"}})});
    auto st = vz::buch::stapeltourLesen(*sitzung, 7);
    ASSERT_TRUE(st.ok());
    ASSERT_TRUE(st->has_value());
    const vz::buch::Stapeltour zeile = **st;
    EXPECT_EQ(zeile.personen, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    ASSERT_EQ(zeile.fahrzeuge.size(), 1);
    // The hours are decimal here: 3.15 * 60 = 189 minutes.
    EXPECT_EQ(vz::buch::stapelminuten(zeile.std, false), 189);

    vz::buch::Tourbuchungsoptionen o;
    // The callback marks the batch row inside the booking's transaction, so the row and the
    // dispositions are kept or dropped together. It goes by the record and not by batch number,
    // because two rows share batch 7.
    o.inDerEbene = [&] { return vz::buch::stapeltourGebucht(*sitzung, zeile.satz); };
    // a failed booking leaves the batch row unbooked
    t1Bereit();
    a2NachDerErstenZeileLoeschen();
    EXPECT_FALSE(buchen(kTag, o).ok);
    setTestHook({});
    EXPECT_EQ(zeilenText("SELECT stapel, status FROM {mob_tour} ORDER BY stapel, status"),
              (QStringList{QStringLiteral("7|B"), QStringLiteral("7|K"), QStringLiteral("8|K")}));
    const auto r = buchen(kTag, o);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT stapel, status FROM {mob_tour} ORDER BY stapel, status"),
              (QStringList{QStringLiteral("7|B"), QStringLiteral("7|B"), QStringLiteral("8|K")}));
    // Batch 7 now has no row with status K, so it no longer counts as open.
    auto offen = vz::buch::stapelOffen(*sitzung, 7);
    ASSERT_TRUE(offen.ok());
    EXPECT_FALSE(*offen);
}

// ---- the automatic run

class Tourlauf : public Tourbuchung {
protected:
    // The parent's early return does not end this method, so the state is checked again here. Both
    // tours take their persons from team TE1 and begin with AUTOBUCH, the text the automatic run
    // is called with. The second is a share tour whose single line has 100 percent, so it gets the
    // full 60 minutes.
    void SetUp() override
    {
        Tourbuchung::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("tepekopf", {R({{"team_nr", "TE1"}, {"bez", "Kolonne"}})});
        zeilen("tepe", {R({{"team_nr", "TE1"}, {"pers_nr", "P1"}}), R({{"team_nr", "TE1"}, {"pers_nr", "P2"}})});
        zeilen("tourkopf", {R({{"tour_nr", "AUTOBUCH1"}, {"art", "Z"}, {"von", "07:00"}, {"bis", "08:00"}, {"dauer", 60},
                               {"tepe_nr", "TE1"}}),
                            R({{"tour_nr", "AUTOBUCH2"}, {"art", "P"}, {"von", "07:00"}, {"bis", "08:00"}, {"dauer", 60},
                               {"tepe_nr", "TE1"}})});
        zeilen("tourplan", {R({{"tour_nr", "AUTOBUCH1"}, {"bez", "Leeren"}, {"auft_nr", "A1"}, {"aart_nr", "T1"},
                               {"dauer", 60}}),
                            R({{"tour_nr", "AUTOBUCH2"}, {"bez", "Kehren"}, {"auft_nr", "A1"}, {"aart_nr", "T1"},
                               {"proz", 100}})});
    }
    QStringList tage()
    {
        return zeilenText("SELECT tour_nr, dispdat, COUNT(*) FROM {auftdisp} GROUP BY tour_nr, dispdat "
                          "ORDER BY tour_nr, dispdat");
    }
};

TEST_P(Tourlauf, BuchtJedenArbeitstagEinmal)
{
    // The period opens on 1 April, a week after the start date given to the main run, so the days
    // from 25 to 31 March must be passed over without a booking.
    env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 4, 1));
    // the Monday was booked by an earlier run
    auto frueher = vz::buch::tourenAutomatischBuchen(*tour, QStringLiteral("AUTOBUCH;20260406"), QDate(2026, 4, 6));
    EXPECT_EQ(frueher.gebucht, 2) << frueher.meldungen.join(u'\n').toStdString();
    // from before the open period over Good Friday (zkal) and a weekend
    const auto r = vz::buch::tourenAutomatischBuchen(*tour, QStringLiteral("AUTOBUCH;20260325"), QDate(2026, 4, 7));
    EXPECT_TRUE(r.meldungen.isEmpty()) << r.meldungen.join(u'\n').toStdString();
    // Working days from 1 to 7 April are the 1st, 2nd, 6th and 7th, which makes 8 bookings for two
    // tours. The two of the 6th exist from the earlier run, leaving 6 booked and 2 passed over.
    EXPECT_EQ(r.gebucht, 6);
    EXPECT_EQ(r.ausgelassen, 2);
    EXPECT_EQ(tage(), (QStringList{QStringLiteral("AUTOBUCH1|2026-04-01|1"), QStringLiteral("AUTOBUCH1|2026-04-02|1"),
                                   QStringLiteral("AUTOBUCH1|2026-04-06|1"), QStringLiteral("AUTOBUCH1|2026-04-07|1"),
                                   QStringLiteral("AUTOBUCH2|2026-04-01|1"), QStringLiteral("AUTOBUCH2|2026-04-02|1"),
                                   QStringLiteral("AUTOBUCH2|2026-04-06|1"), QStringLiteral("AUTOBUCH2|2026-04-07|1")}))
        << "no day before the open period, none on a holiday or weekend, a booked day passed over";
    EXPECT_EQ(zeilenText("SELECT DISTINCT dispanzstd FROM {auftdisp} WHERE tour_nr = 'AUTOBUCH2'"),
              QStringList{QStringLiteral("1")})
        << "a share tour's working minutes from the header's times";
    EXPECT_EQ(r.logzeilen.size(), 8) << "one line per tour and working day";
    EXPECT_EQ(r.logzeilen.value(0), QStringLiteral("Automatische Tourbuchungen durchgeführt: 25.03.2026"));

    // A start date that is blank or unreadable must not fall back to some default day, since that
    // could book a whole range. The unreadable text is repeated in the log line.
    const auto leer = vz::buch::tourenAutomatischBuchen(*tour, QStringLiteral("AUTOBUCH;"), QDate(2026, 4, 8));
    EXPECT_EQ(leer.gebucht, 0);
    EXPECT_EQ(leer.logzeilen, QStringList{QStringLiteral("Automatische Tourbuchungen durchgeführt: kein gültiges Datum, "
                                                         "es wurde nichts gebucht.")})
        << "a blank date books nothing and logs one line";
    const auto falsch = vz::buch::tourenAutomatischBuchen(*tour, QStringLiteral("AUTOBUCH;2026AB01"), QDate(2026, 4, 8));
    EXPECT_EQ(falsch.gebucht, 0);
    EXPECT_EQ(falsch.logzeilen, QStringList{QStringLiteral("Automatische Tourbuchungen durchgeführt: kein gültiges Datum "
                                                           "\"2026AB01\", es wurde nichts gebucht.")});
    EXPECT_EQ(tage().size(), 8) << "nothing more booked";
}

} // namespace

// ---- two processes start the automatic run at once

namespace {

// A child process has no fixture, so this builds the environment, the session and the cursor
// itself. Code 2 stands for a setup that failed, code 1 with an ERR line for a run that reported
// messages.
int kindTourlauf(QTextStream &out)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("zkto_saldo2"), QString());
    // The data folder becomes the path setting, so that the run's log lands there and not in the
    // folder the process was started from; the parent test checks both places.
    env.set(QStringLiteral("setpath"), qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER") + QLatin1Char('/'));
    const auto s = vz::test::mtKindSitzung();
    if (!s)
        return 2;
    // Both processes want the same locks at the same time. With five minutes to wait, the slower
    // one queues up for its turn instead of giving up early.
    s->settings().lockWaitMs = 5 * 60 * 1000;
    setCurrentSession(s);
    int gebucht = 0;
    {
        // The block ends the working cursor's life before the current session is taken back below.
        Tourcursor tour(s);
        if (!tour.erstellen().ok())
            return 2;
        const auto r = vz::buch::tourenAutomatischBuchen(tour, QStringLiteral("AUTOBUCH;20260401"), QDate(2026, 4, 7));
        if (!r.meldungen.isEmpty()) {
            out << "ERR " << r.meldungen.join(u'\n') << '\n';
            return 1;
        }
        gebucht = r.gebucht;
    }
    setCurrentSession(nullptr);
    setProjektUmgebung(nullptr);
    (void)gebucht;
    out << "fertig\n";
    return 0;
}

// The variable exists for its initialiser: the role is registered during static initialisation,
// before the tests start. Googletest takes ownership of the object. The role name must be the one
// the test passes to mtKinderLaufen.
[[maybe_unused]] ::testing::Environment *const g_tourRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("tourlauf"), kindTourlauf));

TEST_P(Tourlauf, ZweiProzesseBuchenJedenTourtagEinmal)
{
    const QString arbeitsordner = QDir::currentPath();
    // A log left in the working folder by something else would make the later check fail wrongly,
    // so its presence is noted first and the check is made only if there was none.
    const bool logbuchVorher = QFile::exists(QDir(arbeitsordner).filePath(QStringLiteral("LOGBUCH.BIN")));
    vz::test::mtKinderLaufen(QStringLiteral("tourlauf"), 2, engine(), folder());
    QFile logbuch(QDir(folder().folder()).filePath(QStringLiteral("LOGBUCH.BIN")));
    ASSERT_TRUE(logbuch.open(QIODevice::ReadOnly)) << "the run logs into the data folder";
    EXPECT_TRUE(QString::fromLatin1(logbuch.readAll()).contains(QStringLiteral("Automatische Tourbuchungen")));
    if (!logbuchVorher) {
        EXPECT_FALSE(QFile::exists(QDir(arbeitsordner).filePath(QStringLiteral("LOGBUCH.BIN"))))
            << "nothing written into the working folder";
    }
    // A count of 1 for each tour and day is the point: which process booked a day may vary, but a
    // day booked by both would show 2.
    EXPECT_EQ(tage(), (QStringList{QStringLiteral("AUTOBUCH1|2026-04-01|1"), QStringLiteral("AUTOBUCH1|2026-04-02|1"),
                                   QStringLiteral("AUTOBUCH1|2026-04-06|1"), QStringLiteral("AUTOBUCH1|2026-04-07|1"),
                                   QStringLiteral("AUTOBUCH2|2026-04-01|1"), QStringLiteral("AUTOBUCH2|2026-04-02|1"),
                                   QStringLiteral("AUTOBUCH2|2026-04-06|1"), QStringLiteral("AUTOBUCH2|2026-04-07|1")}));
}

// ---- two workstations book a tour of the same person at once

// A workstation booking the one-line tour T5 (an hour on A1) with P1 on the Monday.
int kindTourBuchen(QTextStream &out)
{
    // Takes session and environment from the shared workstation object, then goes the same way as
    // the form: fill, lay out, add the person, book. Code 2 means the preparation failed; a
    // refused booking prints its message and gives 1.
    vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    platz.env.set(QStringLiteral("zkto_saldo2"), QString());
    Tourcursor tour(s);
    if (!tour.erstellen().ok() || !tour.cursorfuellen(QStringLiteral("T5"), QStringLiteral("Z"), 0).ok()
        || !tour.tourrechnen(QStringLiteral("T5"), QStringLiteral("Z"), {zeit("07:00"), zeit("08:00"), {}, {}, {}, {}}).ok()
        || !tour.personHinzufuegen(QStringLiteral("P1")).ok())
        return 2;
    vz::buch::Tourbuchungsoptionen o;
    o.heute = kTag;
    const auto r = vz::buch::tourBuchen(tour, {QStringLiteral("T5"), kTag, 60, QString()}, o);
    if (!r.ok) {
        out << "ERR " << r.meldung << '\n';
        return 1;
    }
    out << "fertig\n";
    return 0;
}

// Registered in the same way as the automatic run's role, under the name the test below starts
// twice.
[[maybe_unused]] ::testing::Environment *const g_tourBuchenRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("tourbuchen"), kindTourBuchen));

// Both tours are written, and the person's day and balance count both (each
// booking stages the day under the person's lock from what is stored then).
TEST_P(Tourbuchung, ZweiTourenEinerPersonEndenMitBeidenSalden)
{
    // SALDO is defined as the sum of account 0100, so the time worked goes straight into the
    // balance and each tour must move it by 60.
    zeilen("zkto", {konto("0100", "Anwesend"), konto("SALDO", "Saldo"), konto("GLSALDO", "Gleitzeitsaldo")});
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100"}})});
    zeilen("tourkopf", {R({{"tour_nr", "T5"}, {"art", "Z"}, {"von", "07:00"}, {"bis", "08:00"}, {"dauer", 60}})});
    zeilen("tourplan", {R({{"tour_nr", "T5"}, {"bez", "Markt"}, {"auft_nr", "A1"}, {"aart_nr", "T1"}, {"dauer", 60}})});
    vz::test::mtKinderLaufen(QStringLiteral("tourbuchen"), 2, engine(), folder());
    // Counting distinct numbers shows that the two bookings did not take the same disposition
    // number on A1.
    EXPECT_EQ(zeilenText("SELECT COUNT(DISTINCT disp_nr) FROM {auftdisp} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("2")});
    // Two tours of 60 minutes give 120 on both accounts. If the later booking had used a day read
    // before the other one saved, the balance would stay at 60.
    EXPECT_EQ(zeilenText("SELECT zkto_nr, SUM(wert) FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr IN ('0100', 'SALDO') "
                         "GROUP BY zkto_nr ORDER BY zkto_nr"),
              (QStringList{QStringLiteral("0100|120"), QStringLiteral("SALDO|120")}))
        << "the day's balance row holds both tours";
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("120")});
}

} // namespace

// Without an instantiation the parameterised tests have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, Tourbuchung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
// Tourlauf is a suite of its own although it derives from Tourbuchung, so it needs its own line;
// the parent's tests are not run again for it.
INSTANTIATE_TEST_SUITE_P(Engines, Tourlauf, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
