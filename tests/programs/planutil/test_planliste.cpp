// The rules of the plan list: the period entries at their bounds, the tests a
// plan passes in their order (period, overdue, status boxes, "nur Eigene",
// its order), the orders that no longer exist in one statement on both
// engines, the columns and colours of a row, and the key a row is found by.

#include "tests/programs/planutil/planutiltest.h"

#include "platform/db/query.h"
#include "platform/db/statementrecorder.h"
#include "programs/planutil/planliste.h"

#include <gtest/gtest.h>

using namespace vz::plan;
using vz::test::text;

namespace {

// A Wednesday; its week runs from Monday 16 to Sunday 22 March 2026.
const QDate kMittwoch(2026, 3, 18);

// Builds the smallest plan the filter tests need, owned by the same user that filterFuer sets, so
// the "nur Eigene" test passes unless a case changes the user. An invalid QDate stands for an
// empty day, and status 1 is a plan the filter's defaults let through.
PlanWerte planVonBis(const QDate &von, const QDate &bis, int status = 1)
{
    PlanWerte p;
    p.auft_nr = QStringLiteral("A-1");
    p.plan_nr = 1;
    p.planstatus = status;
    p.vonplandat = von;
    p.bisplandat = bis;
    p.user_nr = QStringLiteral("MUELLER");
    return p;
}

// Sets only today, the period and the user. All other switches keep the defaults of
// PlanListenFilter, and the tests rely on them: own plans only, planned ones shown, done ones
// hidden, the overdue restriction off.
PlanListenFilter filterFuer(const QDate &heute, const PlanZeitraum &z)
{
    PlanListenFilter f;
    f.heute = heute;
    f.zeitraum = z;
    f.userNr = QStringLiteral("MUELLER");
    return f;
}

// Passes true for "the order exists", so PlanProbe::OhneAuftrag cannot come out of this helper. A
// test about a vanished order has to call planListenProbe itself with false.
PlanProbe probe(const PlanListenFilter &f, const PlanWerte &p)
{
    return planListenProbe(f, p, true);
}

// Each entry is checked twice: planZeitraum must return the expected bounds, and the filter built
// from them must list a plan on either bound and refuse one a day outside. Both bounds are
// therefore inclusive.
TEST(PlanListe, PeriodEntriesSetTheirDaysAndAPlanOnEitherBoundIsListed)
{
    // heute is the day on which the entry is chosen; von and bis are the bounds expected from it.
    struct Fall {
        const char *eintrag;
        QDate heute;
        QDate von;
        QDate bis;
    };
    // The last day of the week that also holds kMittwoch. "akt. Woche" must therefore give the
    // same bounds for both days, while "nächste Woche" seen from here starts on the very next day,
    // the 23rd.
    const QDate sonntag(2026, 3, 22);
    // "2 Wochen" counts from this week's Monday, not from today: 16 March plus 13 days is 29
    // March. February appears in 2026 and in 2028, so a fixed month length would fail one of the
    // two.
    const Fall faelle[] = {
        {"Heute", kMittwoch, kMittwoch, kMittwoch},
        {"Morgen", kMittwoch, QDate(2026, 3, 19), QDate(2026, 3, 19)},
        {"akt. Woche", kMittwoch, QDate(2026, 3, 16), QDate(2026, 3, 22)},
        // Sunday still belongs to the week that began on Monday.
        {"akt. Woche", sonntag, QDate(2026, 3, 16), QDate(2026, 3, 22)},
        {"nächste Woche", sonntag, QDate(2026, 3, 23), QDate(2026, 3, 29)},
        {"2 Wochen", kMittwoch, QDate(2026, 3, 16), QDate(2026, 3, 29)},
        {"Monat", QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"Monat", QDate(2028, 2, 29), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"Jahr", kMittwoch, QDate(2026, 1, 1), QDate(2026, 12, 31)},
    };
    for (const Fall &fall : faelle) {
        // Some entries occur twice with different days, so the trace needs both the entry and the
        // day to tell which case failed.
        SCOPED_TRACE(std::string(fall.eintrag) + " " + fall.heute.toString(Qt::ISODate).toStdString());
        // The umlaut in "nächste Woche" is stored as UTF-8. Read as Latin-1 it would become two
        // characters and the entry would not be recognised.
        const auto z = planZeitraum(QString::fromUtf8(fall.eintrag), fall.heute);
        // Must be an ASSERT, because z is dereferenced from the next line on.
        ASSERT_TRUE(z.has_value());
        EXPECT_EQ(z->von, fall.von);
        EXPECT_EQ(z->bis, fall.bis);
        const PlanListenFilter f = filterFuer(fall.heute, *z);
        // One-day plans, with start and end on the same day, so that no second day can let the
        // plan pass.
        for (const QDate &tag : {fall.von, fall.bis})
            EXPECT_EQ(probe(f, planVonBis(tag, tag)), PlanProbe::Gezeigt) << tag.toString(Qt::ISODate).toStdString();
        // For "Heute" these are 17 and 19 March. The expected result names the test that refused
        // the plan, not merely that it is absent from the list.
        for (const QDate &tag : {fall.von.addDays(-1), fall.bis.addDays(1)})
            EXPECT_EQ(probe(f, planVonBis(tag, tag)), PlanProbe::Zeitraum) << tag.toString(Qt::ISODate).toStdString();
    }
    // An unknown entry gives no period at all instead of falling back to one of the known ones.
    EXPECT_FALSE(planZeitraum(QStringLiteral("Quartal"), kMittwoch).has_value());
    EXPECT_EQ(planZeitraumEintraege().front(), QStringLiteral("Alle"));
    // The cases above use seven entries and the next test adds "Alle" and "ohne Termin", which
    // makes nine. A new entry has to be counted here as well.
    EXPECT_EQ(planZeitraumEintraege().size(), 9);
}

// The period test asks whether the start day or the end day lies inside; overlapping the period is
// not enough. A plan from 9 to 27 March spans the whole week and is still left out.
TEST(PlanListe, EitherDayInsideThePeriodListsThePlanAndEmptyDaysCountAsEarliest)
{
    const PlanListenFilter woche = filterFuer(kMittwoch, *planZeitraum(QStringLiteral("akt. Woche"), kMittwoch));
    // From last Monday to next Friday: neither day lies in this week.
    EXPECT_EQ(probe(woche, planVonBis(QDate(2026, 3, 9), QDate(2026, 3, 27))), PlanProbe::Zeitraum);
    // Begun last week, ends this Wednesday; begins Sunday, ends next week.
    EXPECT_EQ(probe(woche, planVonBis(QDate(2026, 3, 9), kMittwoch)), PlanProbe::Gezeigt);
    // Starting on the last day of the week is enough, although the end lies outside: the two days
    // are joined by "or", not by "and".
    EXPECT_EQ(probe(woche, planVonBis(QDate(2026, 3, 22), QDate(2026, 4, 2))), PlanProbe::Gezeigt);
    // Without days: not in a week, but in "Alle" (empty start day).
    EXPECT_EQ(probe(woche, planVonBis(QDate(), QDate())), PlanProbe::Zeitraum);
    // "Alle" is still a real period with an upper bound, so a plan that starts on 1 January 2100
    // falls out of it. An empty day sorts before every date, which puts it inside "Alle" but
    // outside a week.
    const PlanListenFilter alle = filterFuer(kMittwoch, *planZeitraum(QStringLiteral("Alle"), kMittwoch));
    EXPECT_EQ(probe(alle, planVonBis(QDate(), QDate())), PlanProbe::Gezeigt);
    EXPECT_EQ(probe(alle, planVonBis(QDate(2100, 1, 1), QDate(2100, 1, 2))), PlanProbe::Zeitraum);
    // "ohne Termin" switches the period test off: every plan passes it.
    const PlanListenFilter ohne = filterFuer(kMittwoch, *planZeitraum(QStringLiteral("ohne Termin"), kMittwoch));
    // The third plan starts on the very day that "Alle" refuses. It passes here because no
    // comparison of days is made.
    for (const PlanWerte &p : {planVonBis(QDate(), QDate()), planVonBis(QDate(2020, 1, 1), QDate(2030, 1, 1)),
                               planVonBis(QDate(2100, 1, 1), QDate())})
        EXPECT_EQ(probe(ohne, p), PlanProbe::Gezeigt);
    // A typed start day without end day: the test is off as well.
    EXPECT_EQ(probe(filterFuer(kMittwoch, {kMittwoch, QDate()}), planVonBis(QDate(2020, 1, 1), QDate())),
              PlanProbe::Gezeigt);
}

// The boxes govern status 1, 7 and 9, each by its own box. A plan with any other status, such as 2
// or 0, has no box and stays listed even when all three are off.
TEST(PlanListe, StatusBoxesRemoveOneSevenAndNineButNeverTwo)
{
    struct Fall {
        int status;
        bool geplant, zurueck, erledigt;
        bool gezeigt;
    };
    // Status 1, 7 and 9 each come once with their box on and once with it off, while at least one
    // other box has the opposite setting. A mix-up of two boxes therefore shows up as a wrong
    // result.
    const Fall faelle[] = {
        {1, true, true, false, true},   {1, false, true, true, false},  {7, true, true, false, true},
        {7, true, false, true, false},  {9, true, true, false, false},  {9, false, false, true, true},
        {2, false, false, false, true}, {0, false, false, false, true},
    };
    for (const Fall &fall : faelle) {
        // The empty period leaves the period test off, so that only the boxes decide.
        PlanListenFilter f = filterFuer(kMittwoch, {});
        f.geplant = fall.geplant;
        f.zurueckgestellt = fall.zurueck;
        f.erledigt = fall.erledigt;
        // Compares two booleans: any result other than Gezeigt counts as removed, whichever test
        // gave it.
        EXPECT_EQ(probe(f, planVonBis(kMittwoch, kMittwoch, fall.status)) == PlanProbe::Gezeigt, fall.gezeigt)
            << "status " << fall.status << " " << fall.geplant << fall.zurueck << fall.erledigt;
    }
}

// The overdue rule is used in three places: planUeberfaellig itself, the filter and the flag of
// the list row. Each case goes through all three, so they cannot drift apart unnoticed.
TEST(PlanListe, OverdueMeansAnEndDayBeforeTodayOnAPlanNotDone)
{
    struct Fall {
        QDate bis;
        int status;
        bool ueberfaellig;
    };
    // Today as the end day is not yet overdue. An empty end day is not overdue either, although
    // the period test treats an empty day as the earliest one. Status 9 is exempt however old the
    // end day is.
    const Fall faelle[] = {
        {kMittwoch.addDays(-1), 1, true}, {kMittwoch.addDays(-1), 7, true}, {kMittwoch.addDays(-1), 2, true},
        {kMittwoch.addDays(-1), 9, false}, {kMittwoch, 1, false},           {QDate(), 1, false},
    };
    PlanListenFilter f = filterFuer(kMittwoch, {});
    // With this switch on the filter lists overdue plans only and reports the others as Termin.
    f.terminueberschreitung = true;
    // Lets status 9 through the status boxes, so that the done plan can fail on the overdue test
    // alone.
    f.erledigt = true;
    for (const Fall &fall : faelle) {
        // The start day lies before today in every case; a rule that looked at it instead of the
        // end day would mark all plans as overdue.
        const PlanWerte p = planVonBis(QDate(2026, 3, 1), fall.bis, fall.status);
        EXPECT_EQ(planUeberfaellig(p, kMittwoch), fall.ueberfaellig) << fall.bis.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(probe(f, p), fall.ueberfaellig ? PlanProbe::Gezeigt : PlanProbe::Termin);
        EXPECT_EQ(planListenZeile(p, {}, kMittwoch).ueberfaellig, fall.ueberfaellig);
    }
}

// planListenProbe returns the first test that fails, so the order of the tests decides which
// reason is reported. Each plan here is built to fail a chosen test, or two of them to show which
// comes first.
TEST(PlanListe, OnlyOwnPlansAndTheTestsInTheirOrder)
{
    PlanListenFilter f = filterFuer(kMittwoch, *planZeitraum(QStringLiteral("Heute"), kMittwoch));
    // Lies within "Heute" and has status 1, so only the user can make it fail.
    PlanWerte fremd = planVonBis(kMittwoch, kMittwoch);
    fremd.user_nr = QStringLiteral("MEIER");
    EXPECT_EQ(probe(f, fremd), PlanProbe::NurEigene);
    f.nurEigene = false;
    EXPECT_EQ(probe(f, fremd), PlanProbe::Gezeigt);
    // Back on for the next plan, whose user must match despite its trailing blanks; with the
    // switch off that comparison would not be tested.
    f.nurEigene = true;
    PlanWerte eigen = planVonBis(kMittwoch, kMittwoch);
    eigen.user_nr = QStringLiteral("MUELLER   "); // as a field of ten characters holds it
    EXPECT_EQ(probe(f, eigen), PlanProbe::Gezeigt);

    // A plan without its order is only reported when it passed every other
    // test: one outside the period or another user's is removed silently.
    EXPECT_EQ(planListenProbe(f, eigen, false), PlanProbe::OhneAuftrag);
    // This plan fails twice, by its user and by its missing order. The user is tested first, so no
    // vanished order is reported for it.
    EXPECT_EQ(planListenProbe(f, fremd, false), PlanProbe::NurEigene);
    EXPECT_EQ(planListenProbe(f, planVonBis(QDate(2026, 1, 1), QDate(2026, 1, 2)), false), PlanProbe::Zeitraum);
    // The box for done plans is off by default, so status 9 stops this plan before its missing
    // order is considered.
    PlanWerte erledigt = planVonBis(kMittwoch, kMittwoch, 9);
    EXPECT_EQ(planListenProbe(f, erledigt, false), PlanProbe::Status);
    // The same done plan now fails the overdue test and the status test. Termin comes back because
    // the overdue test runs first.
    f.terminueberschreitung = true;
    EXPECT_EQ(planListenProbe(f, erledigt, false), PlanProbe::Termin);
}

// The log text names one plan, the message lists them all, one to a line. The order number loses
// its trailing blanks but keeps inner ones, as in "B 2". The plan number is right-aligned: ten
// blanks before 3, nine before 12.
TEST(PlanListe, MessagesForPlansWhoseOrderIsGone)
{
    EXPECT_EQ(planOhneAuftragLogtext({QStringLiteral("A-7   "), 3}),
              QStringLiteral("Auftrag A-7 -          3 nicht mehr vorhanden!"));
    EXPECT_EQ(planOhneAuftragMeldung({{QStringLiteral("A-7"), 3}, {QStringLiteral("B 2"), 12}}),
              QStringLiteral("Auftrag nicht angelegt: \nA-7 -          3\nB 2 -         12"));
}

// A plan with every field used by the column tests filled, several of them with content that has
// to be tidied: trailing blanks, line breaks and a semicolon. The tests copy it and change single
// fields.
PlanWerte vollerPlan()
{
    PlanWerte p;
    p.auft_nr = QStringLiteral("A-17");
    p.plan_nr = 3;
    p.plandat = QDate(2026, 3, 2);
    p.planstatus = 1;
    p.vonplandat = QDate(2026, 3, 16);
    p.bisplandat = QDate(2026, 3, 17);
    p.plananzstd = 7.5;
    // The line break becomes one blank and the semicolon another. As a blank already follows the
    // semicolon, the column shows two blanks before "hinten".
    p.text = QStringLiteral("Hecke schneiden\r\nam Zaun; hinten");
    p.einsatzort = QStringLiteral("  Friedhof\r\nNord  ");
    p.aart_nr = QStringLiteral("HECKE ");
    p.anpers_nr = QStringLiteral("P1");
    p.teamp_nr = QStringLiteral("T1 ");
    p.teamfm_nr = QStringLiteral("FM2");
    p.user_nr = QStringLiteral("MUELLER");
    p.user_name = QStringLiteral("Müller, Anna ");
    p.druckdat = QDate(2026, 3, 10);
    // Priority 1 is the one shown in black; ColoursByPriority covers the others.
    p.wichtig = 1;
    // One of the two flags is on and the other off, so the row must show one "JA" and one empty
    // column.
    p.material = true;
    p.tgrup = false;
    return p;
}

// Pins the text of all twenty columns. The first three are empty texts; the attachment, the status
// picture and the overdue mark travel as separate members of the row.
TEST(PlanListe, ColumnsOfAFullRow)
{
    // planListenZeile takes the looked-up names from here, so the test needs no database. The
    // names carry trailing blanks, which must not reach the column.
    PlanNachschlag n;
    n.anlageGespeichert = true;
    n.aartName = QStringLiteral("Heckenschnitt mit Abfuhr");
    n.persVorname = QStringLiteral("Jörg ");
    n.persNachname = QStringLiteral("Weiß ");
    const PlanListenZeile z = planListenZeile(vollerPlan(), n, kMittwoch);
    EXPECT_TRUE(z.anlage);
    EXPECT_EQ(z.status, PlanStatusBild::Geplant);
    EXPECT_TRUE(z.ueberfaellig);
    // Index i is column i + 1. The activity name is cut after 15 characters, "Heckenschnitt m".
    // Column 19 repeats the plan date as year, month, day so that it sorts as text. Column 20 is
    // the key: the order padded to 20 characters, then the plan number right-aligned in 6.
    const QStringList erwartet = {
        {},
        {},
        {},
        QStringLiteral("16.03.2026 - 17.03.2026"),
        QStringLiteral("  7.50  "),
        QStringLiteral("Hecke schneiden am Zaun  hinten"),
        QStringLiteral("A-17"),
        QStringLiteral("02.03.2026"),
        QStringLiteral("   3"),
        QStringLiteral("HECKE Heckenschnitt m"),
        QStringLiteral("Friedhof Nord"),
        QStringLiteral("Jörg Weiß"),
        QStringLiteral("T1"),
        QStringLiteral("FM2"),
        QStringLiteral("10.03.2026"),
        QStringLiteral("JA"),
        QString(),
        QStringLiteral("Müller, Anna"),
        QStringLiteral("20260302"),
        QStringLiteral("A-17                     3"),
    };
    // Stops here on a wrong count, because the loop below indexes all twenty entries.
    ASSERT_EQ(z.spalten.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(z.spalten[i], erwartet[i]) << "column " << i + 1;
    // The tip is made of columns 4 and 6 joined by a blank.
    EXPECT_EQ(z.tipp, QStringLiteral("16.03.2026 - 17.03.2026 Hecke schneiden am Zaun  hinten"));
    EXPECT_EQ(std::tuple(z.rot, z.gruen, z.blau), std::tuple(0, 0, 0));
}

// Covers the gaps a row can have: names not found, no hours, over-long values, empty days and a
// status without a picture.
TEST(PlanListe, ColumnsOfMissingLookupsHoursAndPictures)
{
    PlanWerte p = vollerPlan();
    // The activity is not in `aart`: its number and 15 blanks; the person is
    // not in `pers`: empty.
    PlanListenZeile z = planListenZeile(p, {}, kMittwoch);
    // One separating blank and the 15 blanks of the missing name make 16. The column keeps its
    // width, and the activity number itself is trimmed first.
    EXPECT_EQ(z.spalten[9], QStringLiteral("HECKE") + QString(16, u' '));
    EXPECT_EQ(z.spalten[11], QString());
    EXPECT_FALSE(z.anlage);
    // Without an activity number the column stays empty, even if a name was handed in.
    p.aart_nr.clear();
    PlanNachschlag mitName;
    mitName.aartName = QStringLiteral("X");
    EXPECT_EQ(planListenZeile(p, mitName, kMittwoch).spalten[9], QString());

    struct Stunden {
        double wert;
        const char *text;
    };
    // Nothing when 0; a value too wide for the picture is shown whole.
    for (const Stunden &s : {Stunden{0, "  "}, Stunden{123.456, "123.46  "}, Stunden{1234.5, "1234.50  "}}) {
        // The value is rounded to two decimals and followed by two blanks: 123.456 gives "123.46".
        // The number is padded to six characters, and 1234.50 needs seven, so it widens the column
        // instead of being cut.
        p.plananzstd = s.wert;
        EXPECT_EQ(planListenZeile(p, {}, kMittwoch).spalten[4], QString::fromLatin1(s.text));
    }
    // The text column ends after 250 characters.
    p.text = QString(300, u'x');
    EXPECT_EQ(planListenZeile(p, {}, kMittwoch).spalten[5].size(), 250);

    struct Bild {
        int status;
        PlanStatusBild bild;
    };
    // Status 1 and 2 share one picture, and status 0 has none.
    for (const Bild &b : {Bild{1, PlanStatusBild::Geplant}, Bild{2, PlanStatusBild::Geplant},
                          Bild{7, PlanStatusBild::Zurueckgestellt}, Bild{9, PlanStatusBild::Erledigt},
                          Bild{0, PlanStatusBild::Keins}}) {
        p.planstatus = b.status;
        EXPECT_EQ(planListenZeile(p, {}, kMittwoch).status, b.bild) << b.status;
    }
    // The period column keeps its dash without days, while the other date columns, including the
    // sortable one, become empty and show no placeholder date.
    PlanWerte ohneTage = vollerPlan();
    ohneTage.vonplandat = ohneTage.bisplandat = ohneTage.druckdat = ohneTage.plandat = QDate();
    z = planListenZeile(ohneTage, {}, kMittwoch);
    EXPECT_EQ(z.spalten[3], QStringLiteral(" - "));
    EXPECT_EQ(z.spalten[7], QString());
    EXPECT_EQ(z.spalten[14], QString());
    EXPECT_EQ(z.spalten[18], QString());
}

// The colour depends on the priority alone: 0 is grey, 1 black and 3 red.
TEST(PlanListe, ColoursByPriority)
{
    struct Fall {
        int wichtig;
        int r, g, b;
    };
    PlanWerte p = vollerPlan();
    for (const Fall &f : {Fall{0, 131, 139, 139}, Fall{1, 0, 0, 0}, Fall{3, 255, 0, 0}}) {
        p.wichtig = f.wichtig;
        const PlanListenZeile z = planListenZeile(p, {}, kMittwoch);
        EXPECT_EQ(std::tuple(z.rot, z.gruen, z.blau), std::tuple(f.r, f.g, f.b)) << f.wichtig;
    }
}

// A key must survive the way there and back. planSchluessel writes fixed widths and
// planAusSchluessel splits by position, so neither blanks within the order nor a full field
// disturb it.
TEST(PlanListe, RowsAreFoundByTheirKeyAlone)
{
    // The limits of the key: a number of six digits fills its field, an order may contain a blank,
    // and an order of 20 characters leaves no padding.
    for (const Plan &p : {Plan{QStringLiteral("A-17"), 3}, Plan{QStringLiteral("A 1"), 123456},
                          Plan{QStringLiteral("12345678901234567890"), 1}}) {
        const auto zurueck = planAusSchluessel(planSchluessel(p.auft_nr, p.plan_nr));
        ASSERT_TRUE(zurueck.has_value()) << p.auft_nr.toStdString();
        EXPECT_EQ(zurueck->auft_nr, p.auft_nr);
        EXPECT_EQ(zurueck->plan_nr, p.plan_nr);
    }
    // Another column's text (order A-1, plan 2 in columns 7 and 9) is no key.
    for (const QString &kein : {QStringLiteral("A-1"), QStringLiteral("   2"), QString(), QString(26, u'x')})
        EXPECT_FALSE(planAusSchluessel(kein).has_value()) << kein.toStdString();
    // Column 8 shows day, month, year, which as text would put 02.03.2026 before 10.01.2026. It is
    // therefore sorted by column 19; column 4 sorts by itself.
    EXPECT_EQ(planSortierSpalte(8), 19);
    EXPECT_EQ(planSortierSpalte(4), 4);
}

// The orders' existence over the listed cursor, on both engines.
class PlanListeDaten : public vz::test::PlanTest {
protected:
    // The existence check needs the table of the orders. The base list is extended rather than
    // replaced, and PlanListeFuellen extends this one in turn.
    QStringList tabellen() const override
    {
        QStringList t = PlanTest::tabellen();
        t.append(QStringLiteral("auftkopf"));
        return t;
    }
};

// planFehlendeAuftraege is given the name of an open cursor and returns the set of order numbers
// that have no row in auftkopf.
TEST_P(PlanListeDaten, VanishedOrdersAreFoundInOneStatement)
{
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("A-1")}},
                                          {{QStringLiteral("auft_nr"), QStringLiteral("A-3")}}});
    QList<vz::db::RowValues> plaene;
    // A-2 has two plans but may appear in the result only once. A-20 starts with the same
    // characters as A-2 and must be recognised as an order of its own.
    for (const auto &[auft, nr] : {std::pair("A-1", 1), std::pair("A-2", 1), std::pair("A-2", 2),
                                   std::pair("A-3", 1), std::pair("A-20", 1)})
        plaene.append({{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("plan_nr"), nr}});
    speichern(QStringLiteral("auftplan"), plaene);
    auto c = form().createCursorFromQuery(QStringLiteral("curPlan"),
                                          vz::db::Query(QStringLiteral("SELECT * FROM {auftplan}")));
    ASSERT_TRUE(c.ok()) << text(c.error());

    int anweisungen = 0;
    // Set only after the data is stored and the cursor opened, so that the count covers nothing
    // but the call below. Only prepared statements are counted.
    vz::db::setStatementRecorder([&](const vz::db::RecordedStatement &st) {
        if (st.prepared)
            ++anweisungen;
    });
    const auto fehlend = planFehlendeAuftraege(form(), QStringLiteral("curPlan"));
    // The recorder holds a reference to the local counter. It is removed before the ASSERT, which
    // could otherwise leave the function with the recorder still installed.
    vz::db::setStatementRecorder({});
    ASSERT_TRUE(fehlend.ok()) << text(fehlend.error());
    EXPECT_EQ(*fehlend, (QSet<QString>{QStringLiteral("A-2"), QStringLiteral("A-20")}));
    EXPECT_EQ(anweisungen, 1);

    // The values of a cursor row as the list reads them.
    ASSERT_TRUE((*c)->first().ok());
    const PlanWerte w = planWerte(**c);
    EXPECT_EQ(w.auft_nr, QStringLiteral("A-1"));
    EXPECT_EQ(w.plan_nr, 1);
}

// A row for auftplan with von as both start and end; a caller who needs another end overwrites
// bisplandat. Activity and person are the same in every row, so one entry in aart and one in pers
// serve the whole list.
vz::db::RowValues listenPlan(const char *auft, int nr, const char *user, const QDate &von, int status = 1)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
            {QStringLiteral("plan_nr"), nr},
            {QStringLiteral("user_nr"), QString::fromLatin1(user)},
            {QStringLiteral("vonplandat"), von},
            {QStringLiteral("bisplandat"), von},
            {QStringLiteral("planstatus"), status},
            {QStringLiteral("aart_nr"), QStringLiteral("HECKE")},
            {QStringLiteral("anpers_nr"), QStringLiteral("P1")}};
}

// Fixture for planListeFuellen, which runs the filter over the cursor curPlan, removes the rows
// that fail and looks up the names of the rest.
class PlanListeFuellen : public PlanListeDaten {
protected:
    QStringList tabellen() const override
    {
        QStringList t = PlanListeDaten::tabellen();
        t.append({QStringLiteral("aart"), QStringLiteral("pers")});
        return t;
    }

    // Opens curPlan afresh, because a fill removes rows from it. The ORDER BY makes the rows
    // comparable by position. A reference from an earlier call must not be used after the next
    // call, which closes that cursor.
    vz::db::Cursor &liste()
    {
        form().close(QStringLiteral("curPlan"));
        auto c = form().createCursorFromQuery(
            QStringLiteral("curPlan"),
            vz::db::Query(QStringLiteral("SELECT * FROM {auftplan} ORDER BY \"auft_nr\", \"plan_nr\"")));
        // An ASSERT cannot be used in a function that returns a value; the exception ends the test
        // as a failure.
        if (!c)
            throw std::runtime_error(text(c.error()));
        return **c;
    }

    // The filter for 16 to 22 March 2026 and the user MUELLER.
    PlanListenFilter woche() const
    {
        return filterFuer(kMittwoch, *planZeitraum(QStringLiteral("akt. Woche"), kMittwoch));
    }
};

TEST_P(PlanListeFuellen, RowsThatFailLeaveTheCursorAndVanishedOrdersAreNamedOnce)
{
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("A-1")}}});
    speichern(QStringLiteral("aart"), {{{QStringLiteral("aart_nr"), QStringLiteral("HECKE")},
                                        {QStringLiteral("bez"), QStringLiteral("Heckenschnitt")}}});
    // name1 holds the surname and name2 the first name; the column shows them the other way round.
    speichern(QStringLiteral("pers"), {{{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                        {QStringLiteral("name1"), QStringLiteral("Weiß")},
                                        {QStringLiteral("name2"), QStringLiteral("Jörg")}}});
    speichern(QStringLiteral("auftanla"), {{{QStringLiteral("auft_nr"), QStringLiteral("A-1")},
                                            {QStringLiteral("plan_nr"), 1},
                                            {QStringLiteral("bez"), QStringLiteral("plan.zip")}}});
    // A-1/1 and A-1/3 stay. A-1/2 belongs to another user. A-2/1 passes all tests but has no
    // order, so it is reported. A-2/2 lies in January and falls to the period test first, so it is
    // not reported although its order is missing too.
    speichern(QStringLiteral("auftplan"),
              {listenPlan("A-1", 1, "MUELLER", kMittwoch), listenPlan("A-1", 2, "MEIER", kMittwoch),
               listenPlan("A-1", 3, "MUELLER", kMittwoch, 2),
               listenPlan("A-2", 1, "MUELLER", kMittwoch),
               listenPlan("A-2", 2, "MUELLER", QDate(2026, 1, 5))});
    vz::db::Cursor &c = liste();
    PlanListenFilter f = woche();
    f.zurueckgestellt = false; // status 2 stays

    const auto r = planListeFuellen(form(), QStringLiteral("curPlan"), f);
    ASSERT_TRUE(r.ok()) << text(r.error());
    QStringList schluessel;
    for (const PlanListenZeile &z : r->zeilen)
        schluessel.append(z.spalten[19]);
    EXPECT_EQ(schluessel, (QStringList{planSchluessel(QStringLiteral("A-1"), 1), planSchluessel(QStringLiteral("A-1"), 3)}));
    // The failing rows have left the cursor as well, so cursor and list hold the same plans.
    EXPECT_EQ(c.count().value(), 2);
    ASSERT_EQ(r->ohneAuftrag.size(), 1);
    EXPECT_EQ(r->ohneAuftrag.front().auft_nr, QStringLiteral("A-2"));
    EXPECT_EQ(r->ohneAuftrag.front().plan_nr, 1);
    EXPECT_TRUE(logbuch().contains(QStringLiteral("Auftrag A-2 -          1 nicht mehr vorhanden!")));

    // The looked-up columns of the first row; the other plan has no archive.
    const PlanListenZeile &erste = r->zeilen.front();
    EXPECT_TRUE(erste.anlage);
    EXPECT_FALSE(r->zeilen.back().anlage);
    // The name has 13 characters and is padded to 15, hence the two blanks at the end.
    EXPECT_EQ(erste.spalten[9], QStringLiteral("HECKE Heckenschnitt  "));
    EXPECT_EQ(erste.spalten[11], QStringLiteral("Jörg Weiß"));
}

// Compares two implementations of the period rule: the fill on the engine and planListenProbe in
// memory. The expected list comes from the probe, whose own rule is pinned by the tests above;
// here only the agreement counts.
TEST_P(PlanListeFuellen, TheFillKeepsExactlyThePlansThePeriodTestKeeps)
{
    // every pair of days against every kind of period: what the engine leaves
    // out must be what the test removes, empty days included
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("A-1")}}});
    const QDate montag(2026, 3, 16), sonntag(2026, 3, 22), vorher(2026, 3, 9), nachher(2026, 3, 27);
    // Index i becomes plan number i + 1. The pairs put days before, on, within and after the
    // bounds, combine them with empty days, and include one pair reversed.
    const QList<std::pair<QDate, QDate>> tage = {
        {QDate(), QDate()},  {QDate(), kMittwoch}, {kMittwoch, QDate()}, {vorher, nachher},
        {vorher, montag},    {sonntag, nachher},   {nachher, nachher},   {vorher, vorher},
        {kMittwoch, vorher}, {QDate(), vorher},    {nachher, QDate()},   {QDate(2100, 1, 1), QDate(2100, 1, 2)},
        {montag.addDays(-1), sonntag.addDays(1)},
    };
    QList<vz::db::RowValues> zeilen;
    for (int i = 0; i < tage.size(); ++i) {
        // listenPlan sets both days to the first one; the line after next puts in the real end
        // day.
        zeilen.append(listenPlan("A-1", i + 1, "MUELLER", tage[i].first));
        zeilen.back()[QStringLiteral("bisplandat")] = tage[i].second;
    }
    speichern(QStringLiteral("auftplan"), zeilen);
    // The last two periods have only one of their bounds, as when a user types a single day.
    const QList<std::pair<const char *, PlanZeitraum>> zeitraeume = {
        {"akt. Woche", woche().zeitraum},
        {"Alle", *planZeitraum(QStringLiteral("Alle"), kMittwoch)},
        {"ohne Termin", *planZeitraum(QStringLiteral("ohne Termin"), kMittwoch)},
        {"Beginn allein", {kMittwoch, QDate()}},
        {"Ende allein", {QDate(), kMittwoch}},
    };
    for (const auto &[name, zeitraum] : zeitraeume) {
        // Each period needs a full cursor, because the fill before it has removed rows.
        vz::db::Cursor &c = liste();
        const PlanListenFilter f = filterFuer(kMittwoch, zeitraum);
        QList<int> erwartet;
        for (int i = 0; i < tage.size(); ++i)
            if (probe(f, planVonBis(tage[i].first, tage[i].second)) == PlanProbe::Gezeigt)
                erwartet.append(i + 1);
        const auto r = planListeFuellen(form(), QStringLiteral("curPlan"), f);
        ASSERT_TRUE(r.ok()) << text(r.error());
        QList<int> gezeigt;
        // The plan number is read back from the key in column 20.
        for (const PlanListenZeile &z : r->zeilen)
            gezeigt.append(planAusSchluessel(z.spalten[19])->plan_nr);
        EXPECT_EQ(gezeigt, erwartet) << name;
        EXPECT_EQ(c.count().value(), erwartet.size()) << name << ": the others leave the cursor";
        EXPECT_TRUE(r->ohneAuftrag.isEmpty()) << name;
    }
}

// Guards against a lookup per row. No fixed number is expected, only the same number for few and
// for many rows, so an additional statement per fill does not break the test.
TEST_P(PlanListeFuellen, StatementsDoNotGrowWithTheRows)
{
    speichern(QStringLiteral("aart"), {{{QStringLiteral("aart_nr"), QStringLiteral("HECKE")},
                                        {QStringLiteral("bez"), QStringLiteral("Heckenschnitt")}}});
    // Stores the given number of orders with one plan each, opens the list and returns how many
    // statements the fill sent, prepared or not.
    const auto anweisungen = [&](int plaene) {
        QList<vz::db::RowValues> auftraege, zeilen;
        for (int i = 0; i < plaene; ++i) {
            // The count is part of the order number, so the second run's orders differ from those
            // of the first, L3-0 from L150-0.
            const QString auft = QStringLiteral("L%1-%2").arg(plaene).arg(i);
            auftraege.append({{QStringLiteral("auft_nr"), auft}});
            zeilen.append(listenPlan("", 1, "MUELLER", kMittwoch));
            zeilen.back()[QStringLiteral("auft_nr")] = auft;
        }
        speichern(QStringLiteral("auftkopf"), auftraege);
        speichern(QStringLiteral("auftplan"), zeilen);
        liste();
        int n = 0;
        vz::db::setStatementRecorder([&](const vz::db::RecordedStatement &) { ++n; });
        const auto r = planListeFuellen(form(), QStringLiteral("curPlan"), woche());
        // Removed before the lambda returns, because the recorder refers to its local n.
        vz::db::setStatementRecorder({});
        EXPECT_TRUE(r.ok());
        return n;
    };
    const int wenige = anweisungen(3);
    EXPECT_EQ(anweisungen(150), wenige) << "more rows than a cursor reads at once";
}

// The seek word is "PLAN" followed directly by the 26-character key: three characters of the
// order, 22 blanks and the number.
TEST(PlanListe, JobSheetSeekWord)
{
    EXPECT_EQ(planDruckSeek(planSchluessel(QStringLiteral("A-1"), 2)), QStringLiteral("PLANA-1") + QString(22, u' ') + u'2');
}

// The actions over marked rows: keys from column 20, the dialog's result,
// plans of status 9 among the marked ones, a cancelled dialog.
TEST_P(PlanListeDaten, ActionsOverMarkedRowsTakeTheDialogResult)
{
    const auto zeile = [](int nr, int status) {
        return vz::db::RowValues{{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                                 {QStringLiteral("plan_nr"), nr},
                                 {QStringLiteral("planstatus"), status},
                                 {QStringLiteral("anpers_nr"), QStringLiteral("ALT")}};
    };
    speichern(QStringLiteral("auftplan"), {zeile(1, 1), zeile(2, 9), zeile(3, 1)});
    // Besides an open and a done plan the marked rows include a key whose plan does not exist and
    // a text that is no key. Neither may stop the actions for the others.
    const QStringList markiert = {planSchluessel(QStringLiteral("A1"), 1), planSchluessel(QStringLiteral("A1"), 2),
                                  planSchluessel(QStringLiteral("A1"), 8), QStringLiteral("A1")};
    // Reads the stored row of the plan, so a change that is only buffered would not be seen.
    const auto feld = [this](int nr, const char *name) {
        return wie(gespeicherterPlan(QStringLiteral("A1"), nr).value(QString::fromLatin1(name)));
    };

    // Cancelled dialogs and unreadable results change nothing.
    for (const char *leer : {"", "0"})
        EXPECT_FALSE(planStatusAendern(form(), markiert, QString::fromLatin1(leer), false).value());
    EXPECT_FALSE(planTermineAendern(form(), markiert, QString()).value());
    EXPECT_FALSE(planPersonenAendern(form(), markiert, QString()).value());
    // 31 February does not exist. Unlike a cancelled dialog, which returns false, an unreadable
    // answer is an error.
    const auto falsch = planTermineAendern(form(), markiert, QStringLiteral("31.02.2026-01.03.2026"));
    ASSERT_FALSE(falsch.ok());
    EXPECT_TRUE(falsch.error().text.contains(QStringLiteral("nicht lesbar")));
    EXPECT_FALSE(planStatusAendern(form(), markiert, QStringLiteral("5"), false).ok());
    // a short answer of the staff dialog is refused, not read as a half
    const auto kurz = planPersonenAendern(form(), markiert, QStringLiteral("-----------P2"));
    ASSERT_FALSE(kurz.ok());
    EXPECT_TRUE(kurz.error().text.contains(QStringLiteral("zu kurz")));
    // Checked once after all refused calls: none of them may have left a partial change on plan 1.
    EXPECT_EQ(feld(1, "anpers_nr"), QStringLiteral("ALT"));
    EXPECT_EQ(feld(1, "planstatus"), QStringLiteral("1"));
    EXPECT_EQ(feld(1, "vonplandat"), QString());

    // Dates and persons pass over the done plan 2; plan 3 is not marked.
    EXPECT_TRUE(planTermineAendern(form(), markiert, QStringLiteral("01.04.2026-03.04.2026")).value());
    // The empty first person is written too: ALT disappears and P2 becomes the second person. An
    // empty entry therefore means "nobody" and not "unchanged".
    EXPECT_TRUE(planPersonenAendern(form(), markiert, planPersonenAntwort(QString(), QStringLiteral("P2"))).value());
    EXPECT_EQ((QStringList{feld(1, "vonplandat"), feld(1, "bisplandat"), feld(1, "anpers_nr"), feld(1, "anpers_nr2")}),
              (QStringList{QStringLiteral("2026-04-01"), QStringLiteral("2026-04-03"), QString(), QStringLiteral("P2")}));
    EXPECT_EQ((QStringList{feld(2, "vonplandat"), feld(2, "anpers_nr")}), (QStringList{QString(), QStringLiteral("ALT")}));
    EXPECT_EQ(feld(3, "anpers_nr"), QStringLiteral("ALT"));

    // The status changes the done plan too.
    EXPECT_TRUE(planStatusAendern(form(), markiert, QStringLiteral("7"), false).value());
    // Plan 2 goes from 9 back to 7, unlike with dates and persons. Plan 3 was not marked and keeps
    // its status.
    EXPECT_EQ((QStringList{feld(1, "planstatus"), feld(2, "planstatus"), feld(3, "planstatus")}),
              (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("1")}));
}

// Each of the two buttons reads its own setting. A setting that was never made falls back to a
// built-in entry, whereas one that is set but blank leads to the message.
TEST_P(PlanListeDaten, PrintButtonsNameTheirEntryAndTheJobSheetItsPlan)
{
    const QString k = planSchluessel(QStringLiteral("A-1"), 2);
    // einstellung without a value means that the setting is absent, which is not the same as an
    // empty string.
    struct Fall {
        bool arbeitszettel;
        std::optional<QString> einstellung;
        const char *repoKey; // nullptr: the message
    };
    const Fall faelle[] = {
        {true, std::nullopt, "PLANUNG   101"},
        {false, std::nullopt, "PLANUNG   102"},
        {true, QStringLiteral("EIGEN     7"), "EIGEN     7"},
        {true, QString(), nullptr},
        {false, QStringLiteral("  "), nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.repoKey ? f.repoKey : "message");
        // A new environment per case, so that no setting of an earlier case remains. The fixture's
        // own environment is put back right after the call, before any ASSERT can leave the
        // function and destroy this one while it is still installed.
        projektumgebung frisch;
        ::setProjektUmgebung(&frisch);
        if (f.einstellung)
            frisch.set(f.arbeitszettel ? QStringLiteral("DruckAuftplan") : QStringLiteral("DruckAuftplanue"),
                       *f.einstellung);
        const auto d = planDruckStart(f.arbeitszettel, k);
        ::setProjektUmgebung(&env);
        if (!f.repoKey) {
            ASSERT_TRUE(std::holds_alternative<QString>(d));
            EXPECT_EQ(std::get<QString>(d),
                      QStringLiteral("Es ist kein Standardauftragszettel für die Planung in den Einstellungen hinterlegt!"));
            continue;
        }
        // The variant holds either the print start or a message text, so the kind is checked
        // before std::get takes it out.
        ASSERT_TRUE(std::holds_alternative<PlanDruckStart>(d));
        EXPECT_EQ(std::get<PlanDruckStart>(d).repoKey, QString::fromLatin1(f.repoKey));
        // Only the job sheet is opened for a single plan and carries a seek word; the other button
        // leaves it empty.
        EXPECT_EQ(std::get<PlanDruckStart>(d).repoSeek, f.arbeitszettel ? planDruckSeek(k) : QString());
    }
}

// Tests written for PlanListeDaten do not run again for this derived fixture, and each fixture
// needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, PlanListeFuellen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, PlanListeDaten, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
