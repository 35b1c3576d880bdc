// The plan series of the year calendar: the expansion of every pattern, the
// working-day shift, the days a plan covers in the shown year, the checks and
// the row of "Buchen" as tables of cases; on both engines the booking of a
// series as one level (numbers, link and web mirror after the commit, a
// failure at a later plan, two workstations) and the store of a profile.

#include "tests/programs/hooktest.h"
#include "tests/programs/mtkinder.h"
#include "tests/programs/planutil/planutiltest.h"

#include "platform/db/connection.h"
#include "programs/planutil/planserie.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vz::db;
using namespace vz::plan;
using vz::test::PlanTest;
using vz::test::text;

namespace {

// Day first, as dates are written in the cases. 2027 is the default year because the weekdays
// noted below belong to it.
QDate d(int tag, int monat, int jahr = 2027)
{
    return QDate(jahr, monat, tag);
}

// Turns a list of dates into one string, so that a failure shows both series in full. An invalid
// date appears as "leer" and does not vanish from the comparison.
QString liste(const QList<QDate> &tage)
{
    QStringList t;
    for (const QDate &x : tage)
        t.append(x.isValid() ? x.toString(u"dd.MM.yy") : QStringLiteral("leer"));
    return t.join(u' ');
}

// A profile with only number and pattern set. The cases rely on the defaults of the other fields:
// without further settings the daily pattern takes every day and the yearly one 1 January.
Planprofil muster(const char *m)
{
    Planprofil p;
    p.prof_nr = QStringLiteral("P1");
    p.muster = QString::fromLatin1(m);
    return p;
}

// ---- values -------------------------------------------------------------------------

// March 2027 begins on a Monday; 1 Sunday .. 7 Saturday.
TEST(PlanSerie, EveryPatternListsItsDates)
{
    // s and e are the first and last day of the period, erwartet is the result as liste writes it.
    // An empty string means that the series has no date.
    struct Fall {
        const char *was;
        QDate s, e;
        Planprofil p;
        const char *erwartet;
    };
    // Lets a case name only the fields that differ from the defaults.
    const auto mit = [](const char *m, auto setzen) {
        Planprofil p = muster(m);
        setzen(p);
        return p;
    };
    // The patterns treat the period differently. Daily and weekly give a single date when S lies
    // after E, monthly gives none, and yearly looks only at the years of S and E.
    const QList<Fall> faelle = {
        {"daily every day", d(1, 3), d(4, 3), muster("T"), "01.03.27 02.03.27 03.03.27 04.03.27"},
        {"daily every 3 days, E hit", d(1, 3), d(10, 3), mit("T", [](Planprofil &p) { p.taAlle = 3; }),
         "01.03.27 04.03.27 07.03.27 10.03.27"},
        {"daily, S after E: S alone", d(5, 3), d(1, 3), muster("T"), "05.03.27"},
        {"daily, an empty end", d(1, 3), QDate(), muster("T"), ""},
        {"weekly on S's weekday every 2 weeks", d(1, 3), d(31, 3), mit("W", [](Planprofil &p) {
             // Weekday 2 is Monday, which 1 March is, so the series starts on S itself and goes on
             // in steps of 14 days: 1, 15, 29.
             p.woSerie = 2;
             p.woTag = 2;
         }),
         "01.03.27 15.03.27 29.03.27"},
        {"weekly on Fridays from a Monday", d(1, 3), d(20, 3), mit("W", [](Planprofil &p) { p.woTag = 6; }),
         "05.03.27 12.03.27 19.03.27"},
        {"weekly, the first Friday after E", d(1, 3), d(2, 3), mit("W", [](Planprofil &p) { p.woTag = 6; }), ""},
        {"weekly, S after E: the first weekday alone", d(9, 3), d(1, 3), mit("W", [](Planprofil &p) { p.woTag = 6; }),
         "12.03.27"},
        {"monthly first Monday", d(1, 1), d(31, 3), mit("M", [](Planprofil &p) {
             // Ordinal 1 and weekday 2 mean the first Monday. The day of the month set below has
             // no influence on the result.
             p.moWoNr = 1;
             p.moWoTag = 2;
             p.moTag = 15; // not read
         }),
         "04.01.27 01.02.27 01.03.27"},
        {"monthly every 2nd month the last Friday", d(1, 1), d(31, 12), mit("M", [](Planprofil &p) {
             // Ordinal 5 means the last one: January has a fifth Friday on the 29th, March ends
             // with the fourth on the 26th. The step of two months counts from the month of S.
             p.moSerie = 2;
             p.moWoNr = 5;
             p.moWoTag = 6;
         }),
         "29.01.27 26.03.27 28.05.27 30.07.27 24.09.27 26.11.27"},
        {"monthly last Monday: the fourth where there is no fifth", d(1, 2), d(31, 3), mit("M", [](Planprofil &p) {
             // February 2027 has four Mondays, so the 22nd is taken; March has a fifth on the
             // 29th.
             p.moWoNr = 5;
             p.moWoTag = 2;
         }),
         "22.02.27 29.03.27"},
        {"monthly third Wednesday", d(1, 3), d(30, 4), mit("M", [](Planprofil &p) {
             p.moWoNr = 3;
             p.moWoTag = 4;
         }),
         "17.03.27 21.04.27"},
        {"monthly, a day before S or after E is left out", d(10, 3), d(30, 4), mit("M", [](Planprofil &p) {
             // The first Monday of March is the 1st and lies before S on the 10th. That month is
             // dropped without a substitute, and the series begins in April.
             p.moWoNr = 1;
             p.moWoTag = 2;
         }),
         "05.04.27"},
        {"monthly, an ordinal outside 1..5", d(1, 3), d(30, 4), mit("M", [](Planprofil &p) { p.moWoNr = 6; }), ""},
        {"monthly, S after E", d(30, 4), d(1, 3), muster("M"), ""},
        {"yearly, outside the period in both years", d(15, 11, 2026), d(10, 2, 2027), mit("J", [](Planprofil &p) {
             // 1 June lies outside the period from November to February in both years, yet both
             // dates are listed, since only the years are compared.
             p.jaTag = 1;
             p.jaMonat = 6;
         }),
         "01.06.26 01.06.27"},
        {"yearly every 2 years within one year", d(1, 3), d(31, 3), mit("J", [](Planprofil &p) {
             // The step counts from the year of S, so 2027 is always included. 24 December is
             // listed although E is 31 March.
             p.jaSerie = 2;
             p.jaTag = 24;
             p.jaMonat = 12;
         }),
         "24.12.27"},
        {"yearly every 2 years", d(1, 1, 2026), d(31, 12, 2030), mit("J", [](Planprofil &p) { p.jaSerie = 2; }),
         "01.01.26 01.01.28 01.01.30"},
        {"yearly, E's year before S's", d(1, 3), d(1, 3, 2026), muster("J"), ""},
        {"yearly 31 April: no date", d(1, 1), d(31, 12, 2028), mit("J", [](Planprofil &p) {
             // A day the month does not have gives no date; it is not moved to the 30th or to 1
             // May.
             p.jaTag = 31;
             p.jaMonat = 4;
         }),
         ""},
        {"yearly 29 February: the leap year only", d(1, 1), d(31, 12, 2029), mit("J", [](Planprofil &p) {
             // Of the years 2027 to 2029 only 2028 has this day, and the others are skipped.
             p.jaTag = 29;
             p.jaMonat = 2;
         }),
         "29.02.28"},
        {"an unknown pattern", d(1, 3), d(4, 3), muster("X"), ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(liste(planprofil(f.s, f.e, f.p, {})), QString::fromLatin1(f.erwartet)) << f.was;
}

// planArbeitstag first moves a weekend day to the Monday and then steps over holidays day by day.
// The second half checks how planprofil applies it to whole series.
TEST(PlanSerie, WorkingDaysMoveOffWeekendsAndHolidays)
{
    // Good Friday 26 March 2027 and Easter Monday 29 March; 1 to 6 May in a row
    const QSet<QDate> feiertage = {d(26, 3), d(29, 3), d(3, 5), d(4, 5), d(5, 5), d(6, 5), d(7, 5), d(8, 5)};
    struct Fall {
        const char *was;
        QDate tag, erwartet;
    };
    // After a holiday step the weekend is not looked at again: Good Friday ends on the Saturday.
    // From 3 May five steps lead to the 8th, which is a holiday itself but is kept because the
    // steps are used up.
    const QList<Fall> faelle = {
        {"a Wednesday stays", d(3, 3), d(3, 3)},
        {"a Saturday to the Monday", d(6, 3), d(8, 3)},
        {"a Sunday to the Monday", d(7, 3), d(8, 3)},
        {"a Friday holiday to the Saturday, which stays", d(26, 3), d(27, 3)},
        {"a Sunday before a holiday Monday to the Tuesday", d(28, 3), d(30, 3)},
        {"at most five holiday steps", d(3, 5), d(8, 5)},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(planArbeitstag(f.tag, feiertage), f.erwartet) << f.was;

    // With arbTage on, 6 and 7 March both move to Monday the 8th, which is also a date of its own.
    // Duplicates are kept, so the 8th appears three times.
    Planprofil taeglich = muster("T");
    taeglich.arbTage = true;
    EXPECT_EQ(liste(planprofil(d(5, 3), d(8, 3), taeglich, feiertage)), QStringLiteral("05.03.27 08.03.27 08.03.27 08.03.27"))
        << "Friday to Monday: each moved date is kept";
    // From Saturday the 6th the unmoved dates are 6, 8, 10 and 12. Counting on from the moved 8th
    // would lose one of them.
    taeglich.taAlle = 2;
    EXPECT_EQ(liste(planprofil(d(6, 3), d(12, 3), taeglich, feiertage)), QStringLiteral("08.03.27 08.03.27 10.03.27 12.03.27"))
        << "the next date from the unmoved one";
    taeglich.taAlle = 1;
    EXPECT_EQ(liste(planprofil(d(12, 3), d(12, 3), taeglich, feiertage)), QStringLiteral("12.03.27"));
    // 25 December 2027 is a Saturday and moves to Monday the 27th. The moved date is not checked
    // against E, which is the 26th.
    Planprofil jaehrlich = muster("J");
    jaehrlich.arbTage = true;
    jaehrlich.jaTag = 25;
    jaehrlich.jaMonat = 12;
    EXPECT_EQ(liste(planprofil(d(1, 12), d(26, 12), jaehrlich, feiertage)), QStringLiteral("27.12.27"))
        << "moved past E, into the next year";
}

// planTage returns every day from start to end, but only if both lie in the given year. A plan
// across the turn of the year gives nothing at all, not just the days that fall into the year.
TEST(PlanSerie, APlanCoversItsDaysOnlyWithinTheShownYear)
{
    struct Fall {
        const char *was;
        QDate von, bis;
        int anzahl;
    };
    const QList<Fall> faelle = {
        {"one day", d(3, 3), d(3, 3), 1},
        {"to the end of the year", d(28, 12), d(31, 12), 4},
        {"across the year end", d(28, 12), d(3, 1, 2028), 0},
        {"from the year before", d(28, 12, 2026), d(3, 1), 0},
        {"another year", d(3, 3, 2026), d(3, 3, 2026), 0},
        {"the end before the start", d(5, 3), d(3, 3), 0},
        {"no start", QDate(), d(3, 3), 0},
        {"no end", d(3, 3), QDate(), 0},
    };
    for (const Fall &f : faelle) {
        const QList<QDate> tage = planTage(f.von, f.bis, 2027);
        EXPECT_EQ(tage.size(), f.anzahl) << f.was;
        // Only the size and the two ends are compared; an empty list has no ends to look at.
        if (!tage.isEmpty()) {
            EXPECT_TRUE(tage.front() == f.von && tage.back() == f.bis) << f.was;
        }
    }
    // Status 1 is blue, 7 yellow and 9 green.
    EXPECT_EQ(planStatusfarbe(1), (Farbe{30, 144, 255}));
    EXPECT_EQ(planStatusfarbe(7), (Farbe{255, 255, 0}));
    EXPECT_EQ(planStatusfarbe(9), (Farbe{50, 205, 50}));
}

// planBuchenPruefen returns one message, or an empty string when the booking may go ahead.
// planBuchenZeile only builds the row and checks nothing itself.
TEST(PlanSerie, BuchenChecksInOrderAndBuildsThePlanRow)
{
    Buchung b;
    b.auft_nr = QStringLiteral("A-17");
    b.auftText = QStringLiteral("Hecke Rathaus");
    b.aart_nr = QStringLiteral("HECKE");
    b.firm_nr = QStringLiteral("1");
    b.anpers_nr = QStringLiteral("P1");
    b.user_nr = QStringLiteral("MUELLER");
    b.heute = d(16, 3);
    // A pointer to the member lets one loop blank a different field in each case.
    struct Fall {
        QString Buchung::*feld;
        const char *meldung;
    };
    EXPECT_TRUE(planBuchenPruefen(b).isEmpty());
    for (const Fall &f : {Fall{&Buchung::firm_nr, "Sie müssen einen Betrieb auswählen!"},
                          Fall{&Buchung::aart_nr, "Sie müssen eine Tätigkeit auswählen!"},
                          Fall{&Buchung::auft_nr, "Sie müssen einen Auftrag auswählen!"}}) {
        // The blanked fields are not restored between the cases, so each case also fails the
        // earlier ones. That its own message still comes shows the order of the checks: order,
        // then activity, then firm. Blanks count as empty.
        b.*f.feld = QStringLiteral("  ");
        EXPECT_EQ(planBuchenPruefen(b), QString::fromUtf8(f.meldung)) << "the first failing check speaks";
    }

    b.auft_nr = QStringLiteral("A-17");
    b.aart_nr = QStringLiteral("HECKE");
    // The firm is still blank here, which does not matter because only the checks look at it.
    const RowValues z = planBuchenZeile(b, d(1, 3), d(2, 3));
    // The order number is padded with blanks before the text of the order follows.
    EXPECT_EQ(z.value(QStringLiteral("text")).toString(), QStringLiteral("A-17                 Hecke Rathaus"));
    EXPECT_EQ(z.value(QStringLiteral("vonplandat")).toDate(), d(1, 3));
    EXPECT_EQ(z.value(QStringLiteral("bisplandat")).toDate(), d(2, 3));
    // The plan date is the day of booking, not a day of the series.
    EXPECT_EQ(z.value(QStringLiteral("plandat")).toDate(), d(16, 3));
    EXPECT_EQ(z.value(QStringLiteral("planstatus")).toInt(), 1);
    EXPECT_EQ(z.value(QStringLiteral("wichtig")).toInt(), 1);
    EXPECT_EQ(z.value(QStringLiteral("user_nr")).toString(), QStringLiteral("MUELLER"));
    EXPECT_EQ(z.value(QStringLiteral("anpers_nr")).toString(), QStringLiteral("P1"));
    EXPECT_TRUE(z.value(QStringLiteral("teamp_nr")).toString().isEmpty());
    // The number is missing on purpose: plan_Buchen gives it when the series is stored.
    EXPECT_FALSE(z.contains(QStringLiteral("plan_nr")));
}

// planProfilPruefen returns all errors together, each with the name of the field it belongs to, in
// contrast to planBuchenPruefen, which stops at the first.
TEST(PlanSerie, AProfileNeedsANumberAndAMonthlyOneTheFirstOfAMonth)
{
    Planprofil p = muster("M");
    p.vonDat = d(2, 3);
    QStringList texte;
    for (const Profilfehler &f : planProfilPruefen(p))
        texte.append(f.meldung + u'@' + f.feld);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Bei Einstellung Monat muss der 01. eingestellt werden@vondat")});
    // A single blank counts as an empty number.
    p.prof_nr = QStringLiteral(" ");
    texte.clear();
    for (const Profilfehler &f : planProfilPruefen(p))
        texte.append(f.meldung + u'@' + f.feld);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Leere Profilnr!@prof_nr"),
                                  QStringLiteral("Bei Einstellung Monat muss der 01. eingestellt werden@vondat")}))
        << "both checks are made";
    p.prof_nr = QStringLiteral("P1");
    p.vonDat = d(1, 3);
    EXPECT_TRUE(planProfilPruefen(p).isEmpty());
    // The start on the 2nd, refused for the monthly pattern, is accepted for the daily one.
    p.muster = QStringLiteral("T");
    p.vonDat = d(2, 3);
    EXPECT_TRUE(planProfilPruefen(p).isEmpty()) << "only the monthly pattern asks for the first";
}

// ---- on both engines ----------------------------------------------------------------

class PlanSerieBuchen : public PlanTest {
protected:
    // Adds the calendar of holidays and the profiles to the tables of the base fixture.
    QStringList tabellen() const override
    {
        QStringList t = PlanTest::tabellen();
        t << QStringLiteral("zkal") << QStringLiteral("planprof");
        return t;
    }

    // The hooks of the tests refer to local variables. Removing the hook here covers a test that
    // ends before it has removed its own.
    void TearDown() override
    {
        vz::db::setTestHook({});
        PlanTest::TearDown();
    }

    // Turns the link on and points it to a script in the temporary directory, so that the step
    // runs without the real link program.
    void linkAufzeichnen()
    {
        env.set(QStringLiteral("exportDbKvbBau"), QStringLiteral("BAUHOF"));
        env.set(QStringLiteral("exportdbprgpfad"), hooks.path() + u'/');
        env.set(QStringLiteral("kvbfoxlinkprogramm"),
                vz::test::argumentSkript(hooks.path(), QStringLiteral("link"), hooks.file(QStringLiteral("link.txt"))));
    }
    // Links are counted by the log, where each call leaves one entry.
    QStringList linkZeilen() { return logbuch(QStringLiteral("LOG_FOXLINK")); }

    // Turns the web mirror on with a data source that does not exist. Every attempt to connect
    // then ends in a message box, which sendeversuche counts.
    void spiegelOhneServer()
    {
        env.set(QStringLiteral("mobil"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), QStringLiteral("vazido_gibt_es_nicht"));
    }
    // Counts the boxes by the beginning of their text; other messages are ignored.
    int sendeversuche()
    {
        int n = 0;
        for (const QString &b : boxes())
            n += b.startsWith(QStringLiteral("Es konnte keine ODBC-Verbindung")) ? 1 : 0;
        return n;
    }

    // The rows of a series of one-day plans of order A1.
    static QList<RowValues> serie(const QList<QDate> &tage)
    {
        Buchung b;
        b.auft_nr = QStringLiteral("A1");
        b.auftText = QStringLiteral("Hecke");
        b.aart_nr = QStringLiteral("HECKE");
        b.firm_nr = QStringLiteral("1");
        b.user_nr = QStringLiteral("MUELLER");
        b.heute = QDate(2027, 2, 1);
        QList<RowValues> out;
        for (const QDate &t : tage)
            out.append(planBuchenZeile(b, t, t));
        return out;
    }

    // The stored plans of A1 as "number:start day".
    QStringList plaene()
    {
        // Reads the table with a query of its own instead of the buffered cursor, so that only
        // rows that were really written are seen.
        QStringList out;
        auto r = session().query(Query(QStringLiteral("SELECT \"plan_nr\", \"vonplandat\", \"bisplandat\" FROM "
                                                      "{auftplan} WHERE \"auft_nr\" = ? ORDER BY 1"),
                                       {QStringLiteral("A1")}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1:%2-%3").arg(z.at(0).toInt()).arg(wie(z.at(1)), wie(z.at(2))));
        return out;
    }

    // Holds the link script and its output for the duration of one test.
    vz::test::TempDir hooks;
};

// The whole series is stored in one transaction. Links, web mirror and the environment values
// follow only after its commit, and curTempPlan is left empty.
TEST_P(PlanSerieBuchen, ASeriesGetsConsecutiveNumbersAndItsOutsideStepsAfterTheCommit)
{
    linkAufzeichnen();
    spiegelOhneServer();
    // Plan 2 is there but plan 1 is not: numbering continues after the highest number, at 3, and
    // does not fill the gap.
    speichern(QStringLiteral("auftplan"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("plan_nr"), 2}}});
    const auto nr = plan_Buchen(form(), serie({d(5, 3), d(1, 3), d(8, 3)}));
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    EXPECT_EQ(*nr, (QList<int>{3, 4, 5}));
    // The dates are given out of order, and the numbers follow the list and not the calendar.
    EXPECT_EQ(plaene(), (QStringList{QStringLiteral("2:-"), QStringLiteral("3:2027-03-05-2027-03-05"),
                                     QStringLiteral("4:2027-03-01-2027-03-01"), QStringLiteral("5:2027-03-08-2027-03-08")}))
        << "numbered in list order";
    EXPECT_EQ(linkZeilen().size(), 3) << "a link for every new plan";
    EXPECT_EQ(sendeversuche(), 1) << "one connection for the whole series";
    // The number of the last plan of the series, right-aligned.
    EXPECT_EQ(env.text("toawkey"), QStringLiteral("     5"));
    EXPECT_EQ(env.text("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf Auftplan"));
    // Moving to the first row succeeds but finds no row to stand on.
    EXPECT_TRUE(temp().first().ok() && !temp().onRow()) << "curTempPlan is emptied";
    EXPECT_FALSE(plan->hasChanges());

    // a single plan is a series of one
    const auto eins = plan_Buchen(form(), serie({d(9, 3)}));
    ASSERT_TRUE(eins.ok()) << text(eins.error());
    EXPECT_EQ(*eins, QList<int>{6});
}

// Two kinds of failure, one at the commit and one at a later row, must leave everything as it was.
// The successful retry at the end shows that nothing of them is carried over.
TEST_P(PlanSerieBuchen, AFailureAtALaterPlanLeavesNothingAndTheRetryWritesOnce)
{
    linkAufzeichnen();
    spiegelOhneServer();
    const QStringList vorher = plaene();
    // The state after a failed series: no open transaction, no stored or buffered plan, and no
    // outside step taken.
    const auto nichtsGeblieben = [&](const char *fall) {
        EXPECT_EQ(form().transactionLevel(), 0) << fall;
        EXPECT_EQ(plaene(), vorher) << fall << ": no plan of the series is stored";
        EXPECT_FALSE(plan->hasChanges()) << fall << ": the buffer is reverted";
        EXPECT_TRUE(linkZeilen().isEmpty()) << fall << ": no link";
        EXPECT_EQ(sendeversuche(), 0) << fall << ": nothing sent";
        EXPECT_TRUE(env.text("toawkey").isEmpty()) << fall;
        EXPECT_TRUE(env.text("mobil_ExportEinzeln").isEmpty()) << fall;
    };
    // the series' save leaves a level open inside it: its commit fails
    std::optional<Transaction> offen;
    int geschrieben = 0;
    // At the first write within the save the hook opens another transaction on the same session.
    // That inner level is still open when the series wants to commit, so the commit is refused.
    vz::db::setTestHook([this, &offen, &geschrieben](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && ++geschrieben == 1 && !offen)
            offen.emplace(form());
    });
    const auto nr = plan_Buchen(form(), serie({d(1, 3), d(2, 3), d(3, 3), d(4, 3)}));
    vz::db::setTestHook({});
    // If this point in the save were no longer reached, the case would prove nothing; the ASSERT
    // makes that visible.
    ASSERT_TRUE(offen.has_value()) << "the hook reached the series' save";
    // Ends the extra level before the transaction level is checked.
    offen.reset();
    ASSERT_FALSE(nr.ok());
    nichtsGeblieben("commit refused");

    // the third plan carries hours the table cannot hold: the two before it go too
    QList<RowValues> zuBreit = serie({d(1, 3), d(2, 3), d(3, 3), d(4, 3)});
    // Index 2 is the third row, so two plans have been accepted before the failure occurs.
    zuBreit[2].insert(QStringLiteral("plananzstd"), 1e15);
    ASSERT_FALSE(plan_Buchen(form(), zuBreit).ok());
    nichtsGeblieben("third row refused");

    const auto wieder = plan_Buchen(form(), serie({d(1, 3), d(2, 3), d(3, 3), d(4, 3)}));
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    // The numbers start at 1, so the two failed attempts have not used any up.
    EXPECT_EQ(*wieder, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(plaene().size(), 4) << "written once";
    // Counted from the start of the test: four links in total means none came from the failed
    // attempts.
    EXPECT_EQ(linkZeilen().size(), 4);
    EXPECT_EQ(sendeversuche(), 1);
}

// The counterpart with a real server: it looks at the rows that arrive in mob_plan instead of
// counting attempts to connect.
TEST_P(PlanSerieBuchen, TheWebRowsOfASeriesArriveOnlyAfterItsCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto r = vz::test::mariaDbSql(QStringLiteral(
        "CREATE TABLE mob_plan (plan_nr INT, auft_nr VARCHAR(20), text TEXT, auser_name VARCHAR(30), "
        "datum DATETIME, aart_nr VARCHAR(10), obje_nr VARCHAR(20), kost_nr VARCHAR(20), uhst_nr VARCHAR(20), "
        "wichtig INT, erledigt INT, fuma_nr VARCHAR(20), unit_nr VARCHAR(10))"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    env.set(QStringLiteral("mobil"), QStringLiteral("1"));
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // Reads the numbers through a separate client. Its output is split into lines, and the empty
    // remainder after the last line is dropped.
    const auto web = [] {
        const auto z = vz::test::mariaDbSql(QStringLiteral("SELECT plan_nr FROM mob_plan ORDER BY plan_nr"));
        QStringList out = QString::fromUtf8(z.output).split(u'\n');
        out.removeAll(QString());
        return out;
    };

    std::optional<Transaction> offen;
    int geschrieben = 0;
    // The same refused commit as in the test before, produced by a transaction left open during
    // the save.
    vz::db::setTestHook([this, &offen, &geschrieben](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && ++geschrieben == 1 && !offen)
            offen.emplace(form());
    });
    EXPECT_FALSE(plan_Buchen(form(), serie({d(1, 3), d(2, 3), d(3, 3)})).ok());
    vz::db::setTestHook({});
    offen.reset();
    EXPECT_TRUE(web().isEmpty()) << "nothing sent";

    ASSERT_TRUE(plan_Buchen(form(), serie({d(1, 3), d(2, 3), d(3, 3)})).ok());
    EXPECT_EQ(web(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // A failed connection would have shown a message box, so an empty list means the rows were
    // sent without complaint.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
}

// Storing a series must treat every field just as storing a single plan does. Each row is
// therefore stored both ways and the two results are compared field by field.
TEST_P(PlanSerieBuchen, ASeriesStoresEachRowAsTheStoreOfOnePlanDoes)
{
    // rows of two orders in turn; B1 already holds plan 4
    speichern(QStringLiteral("auftplan"), {{{QStringLiteral("auft_nr"), QStringLiteral("B1")}, {QStringLiteral("plan_nr"), 4}}});
    // The rows fill different fields and contain values the store may have to adjust: a missing
    // start day, hours with three decimals, a memo ending in a carriage return and an activity
    // longer than usual.
    const QList<RowValues> zeilen = {
        {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("bisplandat"), d(5, 3)},
         {QStringLiteral("text"), QStringLiteral("ohne Beginn")}, {QStringLiteral("plananzstd"), 2.125},
         {QStringLiteral("planstatus"), 7}, {QStringLiteral("exportiert"), true}, {QStringLiteral("material"), true}},
        {{QStringLiteral("auft_nr"), QStringLiteral("B1")}, {QStringLiteral("vonplandat"), d(1, 3)},
         {QStringLiteral("bisplandat"), d(2, 3)}, {QStringLiteral("aartmemo"), QStringLiteral("HECKE\r")},
         {QStringLiteral("anpers_nr"), QStringLiteral("P1")}, {QStringLiteral("wichtig"), 3}},
        {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("tgrup_nr"), QStringLiteral("T1")},
         {QStringLiteral("aart_nr"), QStringLiteral("EINE_ZU_LANGE_TAETIGKEIT")}, {QStringLiteral("plandat"), d(1, 2)}},
    };
    const auto nr = plan_Buchen(form(), zeilen);
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    // A1 has no plans and gets 1 and 2; B1 continues after its plan 4 with 5, although its row
    // stands between the two.
    EXPECT_EQ(*nr, (QList<int>{1, 5, 2})) << "each order counted on from its own highest number";

    for (int i = 0; i < zeilen.size(); ++i) {
        RowValues einzeln = zeilen[i];
        // The single plans go to an order of their own, so they do not mix with the plans of the
        // series.
        einzeln.insert(QStringLiteral("auft_nr"), QStringLiteral("C1"));
        const auto e = neu(einzeln);
        ASSERT_TRUE(e.ok()) << text(e.error());
        const RowValues serienplan = gespeicherterPlan(zeilen[i].value(QStringLiteral("auft_nr")).toString(), (*nr)[i]);
        const RowValues einzelplan = gespeicherterPlan(QStringLiteral("C1"), *e);
        ASSERT_FALSE(serienplan.isEmpty());
        for (auto it = einzelplan.constBegin(); it != einzelplan.constEnd(); ++it) {
            // Order and plan number differ by design and are left out of the comparison.
            if (it.key() == QLatin1String("auft_nr") || it.key() == QLatin1String("plan_nr"))
                continue;
            EXPECT_EQ(wie(serienplan.value(it.key())), wie(*it)) << "row " << i << ", field " << it.key().toStdString();
        }
    }
}

// A holiday whose region is blank applies everywhere and is returned. One that names a region is
// left out, so only 26 March remains.
TEST_P(PlanSerieBuchen, OnlyHolidaysOfEveryRegionShiftWorkingDays)
{
    speichern(QStringLiteral("zkal"), {{{QStringLiteral("datum"), d(26, 3)}, {QStringLiteral("region"), QStringLiteral("   ")}},
                                       {{QStringLiteral("datum"), d(29, 3)}, {QStringLiteral("region"), QStringLiteral("BY ")}}});
    const auto f = planFeiertage(form());
    ASSERT_TRUE(f.ok()) << text(f.error());
    EXPECT_EQ(*f, QSet<QDate>{d(26, 3)});
}

// plan_ProfilSpeichern puts the number into upper case before it compares and stores it, and
// writes the row at once.
TEST_P(PlanSerieBuchen, AProfileIsStoredUpperCasedAndATakenNumberIsRefused)
{
    Cursor &prof = oeffnen(QStringLiteral("planprof"), QStringLiteral("planprof_1"));
    // Returns one field of all stored profiles, so that each comparison also shows how many there
    // are.
    const auto texte = [this](const QString &feld) {
        QStringList out;
        for (const QVariant &v : gespeichert(QStringLiteral("planprof"), feld))
            out.append(wie(v));
        return out;
    };
    Planprofil p = muster("T");
    p.prof_nr = QStringLiteral("woche");
    p.bez = QStringLiteral("Wöchentlich");
    p.vonDat = d(1, 3);
    p.bisDat = d(31, 3);
    VZ_ASSERT_OK(plan_ProfilSpeichern(form(), p));
    EXPECT_EQ(texte(QStringLiteral("prof_nr")), QStringList{QStringLiteral("WOCHE")});
    EXPECT_FALSE(prof.hasChanges()) << "saved at once";

    // Differs from the stored number in case and by a trailing blank, and still counts as the same
    // number.
    p.prof_nr = QStringLiteral("Woche ");
    p.bez = QStringLiteral("Zweites");
    const Status zweimal = plan_ProfilSpeichern(form(), p);
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().text, QStringLiteral("Die Profilnummer WOCHE ist bereits vergeben!"));
    // The first profile keeps its name: the second attempt neither overwrote it nor added a row.
    EXPECT_EQ(texte(QStringLiteral("bez")), QStringList{QStringLiteral("Wöchentlich")});
    EXPECT_FALSE(prof.hasChanges()) << "the refused row is not left pending";

    // The message is the one planProfilPruefen gives, so the checks run before anything is stored.
    p.prof_nr = QString();
    EXPECT_EQ(plan_ProfilSpeichern(form(), p).error().text, QStringLiteral("Leere Profilnr!"));

    // the key itself is unique: another workstation's row of the number is refused too
    auto s = session().use(QStringLiteral("planprof"), QStringLiteral("anderer"));
    ASSERT_TRUE(s.ok());
    // Appending directly goes around the check in plan_ProfilSpeichern, so the refusal has to come
    // from the table's key.
    const Status direkt = (*s)->append({{QStringLiteral("prof_nr"), QStringLiteral("WOCHE")}});
    ASSERT_FALSE(direkt.ok());
    EXPECT_EQ(direkt.error().number, vz::db::errc::DuplicateKey);
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanSerieBuchen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// ---- two workstations ---------------------------------------------------------------

constexpr int kRunden = 4;

// Each child books kRunden series of three plans into order A1.
int kindSerien(QTextStream &out)
{
    // Runs in a child process. Exit code 2 means that the preparation failed, 1 that a booking
    // failed and 0 that all rounds are done.
    const vz::test::MtKindArbeitsplatz platz;
    vz::ui::RecordingTransientText notiz;
    notiz.install();
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    // plan_Buchen needs the table auftplan and the cursor curTempPlan open in the session, as the
    // plan form would have them.
    if (!s->use(QStringLiteral("auftplan"), {}, CursorOptions::ordered(QStringLiteral("auftplan_1"), Buffering::Table))
        || !plan_TempPlanCreate(*s).ok())
        return 2;
    Buchung b;
    b.auft_nr = QStringLiteral("A1");
    b.aart_nr = QStringLiteral("HECKE");
    b.firm_nr = QStringLiteral("1");
    for (int i = 1; i <= kRunden; ++i) {
        // Three plans per call, so the numbers of a series are drawn together while the other
        // process draws its own.
        const auto nr = plan_Buchen(*s, {planBuchenZeile(b, d(1, 3), d(1, 3)), planBuchenZeile(b, d(2, 3), d(2, 3)),
                                         planBuchenZeile(b, d(3, 3), d(3, 3))});
        if (!nr) {
            out << "ERR " << nr.error().text << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

// Created during static initialisation, before the tests start, so the role is known when a child
// process is launched. Its name must match the one given to mtKinderLaufen below. The variable
// itself is not read; GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("planserien"), kindSerien));

// Needs no tables beyond those of PlanTest; the own name gives the test its own suite.
class PlanSerieGleichzeitig : public PlanTest {};

TEST_P(PlanSerieGleichzeitig, TwoWorkstationsBookingIntoOneOrderGetDistinctNumbers)
{
    vz::test::mtKinderLaufen(QStringLiteral("planserien"), 2, engine(), folder());
    QList<int> erwartet;
    // Two processes with four rounds of three plans make 24. Comparing with 1 to 24 finds a number
    // given twice as well as one left out.
    for (int i = 1; i <= 2 * 3 * kRunden; ++i)
        erwartet.append(i);
    EXPECT_EQ(nummern(QStringLiteral("A1")), erwartet) << "each number once, none left out";
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanSerieGleichzeitig, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
