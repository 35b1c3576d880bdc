// Budgets, what the dispositions of a post used, the overdraft warning, the
// cost-centre check and the order limit - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhbudget.h"

#include <functional>

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Checks how the costs of dispositions are summed for a budget post and what follows from the sum:
// budget rows, the overdraft box, the cost-centre check and the share of an order limit. SetUp
// stores orders, dispositions, plans and budgets around the post U1/E1, sets the business year and
// opens three tables in the calling form. The sum is taken in two ways, by one statement on the
// stored rows or by a walk once the caller's tables hold a pending change, and both must agree.
// Settings in env switch cost bases on and off, so tests that change them depend on the order of
// their steps.
RowValues kopf(const char *nr, const char *uhst, const char *ehst, const char *mat = "")
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)}, {QStringLiteral("uhst_nr"), QString::fromLatin1(uhst)},
            {QStringLiteral("ehst_nr"), QString::fromLatin1(ehst)}, {QStringLiteral("uhst_nrmat"), QString::fromLatin1(mat)}};
}

// Machines, surcharges and fixed prices are always 1, 2 and 3, so each counted disposition adds 6
// to its staff and vehicle costs. Different small numbers make a base that is left out
// recognisable. Material and fre are kept apart, since the material sum alone uses them; plan 0
// stands for no plan.
RowValues disp(const char *auft, int nr, const QDate &d, double pers, double fuhr = 0, int plan = 0, double mat = 0,
               double fre = 0)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), nr},
            {QStringLiteral("dispdat"), d},                          {QStringLiteral("eperskostbg"), pers},
            {QStringLiteral("efuhrkostbg"), fuhr},                   {QStringLiteral("emaskostbg"), 1},
            {QStringLiteral("ezuskostbg"), 2},                       {QStringLiteral("efeskostbg"), 3},
            {QStringLiteral("ematkostbg"), mat},                     {QStringLiteral("efrekostbg"), fre},
            {QStringLiteral("plan_nr"), plan}};
}

class BhBudget : public BhTest {
protected:
    // obje and kost are loaded but neither filled nor opened in SetUp; the cost-centre test stores
    // their rows itself.
    QStringList tabellen() const override
    {
        return {QStringLiteral("budg"), QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("auftplan"),
                QStringLiteral("obje"), QStringLiteral("kost")};
    }
    // Sets up one post with a row just inside and just outside each limit. The settings are made
    // only after the base has succeeded.
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two dates enclose the business year: the day after vorjahr is the first to count,
        // and aktujahr is the last.
        env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        // Only A1 and A4 belong to U1/E1. A2 shares just the expense post and A3 just the revenue
        // post, so each half of the comparison is tested by itself.
        speichern(QStringLiteral("auftkopf"), {kopf("A1", "U1", "E1", "M1"), kopf("A2", "U1", "E2"), kopf("A3", "U2", "E1"),
                                               kopf("A4", "U1", "E1", "M1")});
        // For U1/E1 there count 10106, 406 and 506 from A1 and 13 from A4, together 11031. The
        // rows of 31.12.2025 and 1.1.2027 lie one day outside the year.
        speichern(QStringLiteral("auftdisp"),
                  {disp("A1", 1, QDate(2026, 1, 1), 10000, 100, 0, 40, 2), disp("A1", 2, QDate(2025, 12, 31), 777), // the year before
                   disp("A1", 3, QDate(2026, 5, 1), 300, 0, 1),  // plan 1 open
                   disp("A1", 4, QDate(2026, 5, 2), 400, 0, 2),  // plan 2 closed
                   disp("A1", 5, QDate(2026, 5, 3), 500, 0, 9),  // plan 9 not found
                   disp("A2", 1, QDate(2026, 2, 1), 50),          // another revenue post
                   disp("A3", 1, QDate(2026, 2, 1), 60),          // another expense post
                   disp("A4", 1, QDate(2026, 12, 31), 7, 0, 0, 5), disp("A4", 2, QDate(2027, 1, 1), 999)});
        // Status 9 is closed, 7 is still open. Plan 9 of A1 has no row here, and its disposition
        // counts like one whose plan is closed.
        speichern(QStringLiteral("auftplan"),
                  {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("plan_nr"), 1}, {QStringLiteral("planstatus"), 7}},
                   {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("plan_nr"), 2}, {QStringLiteral("planstatus"), 9}}});
        // Same year and expense post, once with and once without a revenue post; budgetohneehst
        // decides which of the two amounts applies.
        speichern(QStringLiteral("budg"), {{{QStringLiteral("jahr"), 2026}, {QStringLiteral("ehst_nr"), QStringLiteral("E1")},
                                            {QStringLiteral("uhst_nr"), QStringLiteral("U1")}, {QStringLiteral("ebetrag"), 10000}},
                                           {{QStringLiteral("jahr"), 2026}, {QStringLiteral("uhst_nr"), QStringLiteral("U1")},
                                            {QStringLiteral("ebetrag"), 20000}}});
        // The order headers are opened under the alias budgauftkopf, not under the table's own
        // name; the tests fetch the cursor by that alias.
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), Buffering::Table, QStringLiteral("budgauftkopf"));
        // Kept in a member because the tests make their pending changes through this very cursor.
        d = &oeffnen(QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"));
        oeffnen(QStringLiteral("auftplan"), QStringLiteral("auftplan_1"));
        (void)form().select(QStringLiteral("auftplan"));
    }
    // The sum of the post U1/E1. Without a date it runs to the end of the business year.
    double summe(const QDate &bis = {}) { return bhSumbudget(QString(), QString(), QStringLiteral("U1"), QStringLiteral("E1"), bis); }
    void summen();
    // Belongs to the form's session and is set anew by each SetUp; the fixture does not delete it.
    Cursor *d = nullptr;
};

} // namespace

// The sums as stored (one statement) and with the caller's tables holding a
// pending change (the walk through the caller's tables): the same figures.
TEST_P(BhBudget, DieSummeEinerHaushaltsstelleImGeschaeftsjahr)
{
    // The first pass has nothing pending, the second a row that is not saved. Both use the same
    // expectations.
    for (const bool anstehend : {false, true}) {
        SCOPED_TRACE(anstehend ? "walk" : "statement");
        // summen() leaves keindat, vorjahr and budgetfrekostbg changed. Without these three lines
        // the second pass would start with the wrong year and without fre.
        env.set(QStringLiteral("keindat"), false);
        env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
        env.set(QStringLiteral("budgetfrekostbg"), QStringLiteral("1"));
        // Drops what is pending, so that the first pass really has stored rows only.
        d->revert();
        // A3 belongs to U2, so this row forces the walk without altering any expected figure.
        if (anstehend) // a disposition of another post, not saved yet
            VZ_ASSERT_OK(d->append(disp("A3", 9, QDate(2026, 3, 1), 1)));
        summen();
        if (HasFatalFailure())
            return;
    }
}

// The unsaved 1000 + 6 must be in the sum: 10106 + 406 + 1006 = 11518. The limit of 2 May leaves
// out the disposition of 3 May and A4.
TEST_P(BhBudget, UngespeicherteDispositionenDesAufrufersZaehlen)
{
    VZ_ASSERT_OK(d->append(disp("A1", 9, QDate(2026, 3, 1), 1000)));
    EXPECT_DOUBLE_EQ(summe(QDate(2026, 5, 2)), (10000 + 100 + 6) + (400 + 6) + (1000 + 6));
}

// Every kind of pending change of the caller's counts: the orders it touches
// are walked, the others summed as stored.
TEST_P(BhBudget, AnstehendeAenderungenJederArtZaehlen)
{
    // The sums per order before any change, 11018 and 13; each case states its result as a
    // difference from them.
    const double a1 = (10000 + 100 + 6) + (400 + 6) + (500 + 6), a4 = 7 + 6;
    Cursor *k = form().cursor(QStringLiteral("budgauftkopf"));
    Cursor *p = form().cursor(QStringLiteral("auftplan"));
    // Builds the key of dispositions and plans: the order number padded to 20 characters, then the
    // number right-aligned in 6. A number without its leading blanks would not match the key.
    const auto schluessel = [](const char *auftrag, int nr) {
        return QString::fromLatin1(auftrag).leftJustified(20) + QString::number(nr).rightJustified(6);
    };
    // A case makes one pending change and names the sum expected after it. The change is a
    // function so that it runs only after the earlier ones have been undone.
    struct Fall {
        const char *name;
        std::function<void()> aendern;
        double erwartet;
    } const faelle[] = {
        {"a disposition's cost base changed",
         [&] {
             // The row has to be found first, as replace and remove act on the current row. Staff
             // costs rise from 10000 to 20000, so the sum rises by 10000 to 21031.
             ASSERT_TRUE(*d->seek(schluessel("A1", 1)));
             VZ_ASSERT_OK(d->replace(QStringLiteral("eperskostbg"), 20000));
         },
         a1 + a4 + 10000},
        {"a disposition deleted",
         [&] {
             // The only counted row of A4 goes, and with it 13; the row still stored must not be
             // summed.
             ASSERT_TRUE(*d->seek(schluessel("A4", 1)));
             VZ_ASSERT_OK(d->remove());
         },
         a1},
        {"a disposition moved to another order",
         [&] {
             // A3 lies under U2, so the 13 leave the post. The order the row came from has to be
             // walked as well, otherwise its stored row would still count.
             ASSERT_TRUE(*d->seek(schluessel("A4", 1)));
             VZ_ASSERT_OK(d->replace(QStringLiteral("auft_nr"), QStringLiteral("A3")));
         },
         a1},
        {"a plan closed", [&] {
             // Disposition 3 of A1 hangs on plan 1; once that has status 9, its 300 + 6 join the
             // sum, 11337 in all.
             ASSERT_TRUE(*p->seek(schluessel("A1", 1)));
             VZ_ASSERT_OK(p->replace(QStringLiteral("planstatus"), 9));
         },
         a1 + a4 + 300 + 6},
        {"an order moved to the revenue post", [&] {
             // Here the header changes and the dispositions do not: A2 comes to E1 and brings its
             // 50 + 6.
             ASSERT_TRUE(*k->seek(QStringLiteral("A2")));
             VZ_ASSERT_OK(k->replace(QStringLiteral("ehst_nr"), QStringLiteral("E1")));
         },
         a1 + a4 + 50 + 6},
        {"an order moved off the post", [&] {
             // The reverse case: stored, A4 still belongs to U1, but the pending header takes its
             // 13 away.
             ASSERT_TRUE(*k->seek(QStringLiteral("A4")));
             VZ_ASSERT_OK(k->replace(QStringLiteral("uhst_nr"), QStringLiteral("U2")));
         },
         a1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Undone in all three tables, so that the changes do not add up from case to case.
        for (Cursor *c : {d, k, p})
            c->revert();
        f.aendern();
        // A fatal check inside the function ends only that function; without this the sum would be
        // compared after a change that never happened.
        if (HasFatalFailure())
            return;
        EXPECT_DOUBLE_EQ(summe(), f.erwartet);
    }
}

// Runs through the settings step by step, each step building on the one before, and leaves some of
// them changed for the caller to reset.
void BhBudget::summen()
{
    // per counted disposition: staff, vehicles, machines 1, surcharges 2, fixed prices 3
    const double a1 = (10000 + 100 + 6) + (400 + 6) + (500 + 6); // planned work once its plan is closed
    const double a4 = 7 + 6;                                     // dated on the last day; the next year left out
    EXPECT_DOUBLE_EQ(summe(), a1 + a4);
    // The end date itself counts: 406 of 2 May is in, 506 of 3 May is not, giving 10512.
    EXPECT_DOUBLE_EQ(summe(QDate(2026, 5, 2)), (10000 + 100 + 6) + (400 + 6));
    // Only the first row of A1 has vehicle costs, so switching them off takes away exactly 100.
    env.set(QStringLiteral("budgetfuhrkostbg"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(summe(), a1 + a4 - 100);
    env.set(QStringLiteral("budgetfuhrkostbg"), QStringLiteral("1"));
    // Without the revenue post A2 counts too, 56 more; A3 stays out because its expense post
    // differs. The same setting also moves bhBudg to the other budget row.
    env.set(QStringLiteral("budgetohneehst"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(summe(), a1 + a4 + 56) << "every order of the expense post";
    EXPECT_DOUBLE_EQ(bhBudg(2026, QStringLiteral("E1"), QStringLiteral("U1")), 20000) << "the row without revenue post";
    env.set(QStringLiteral("budgetohneehst"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(bhBudg(2026, QStringLiteral("E1"), QStringLiteral("U1")), 10000);
    // A year without a budget row gives 0.
    EXPECT_DOUBLE_EQ(bhBudg(2025, QStringLiteral("E1"), QStringLiteral("U1")), 0);

    // The material sum goes by uhst_nrmat and takes only material and fre: 40 + 2 from A1 and 5
    // from A4. Staff costs and the fixed 6 do not enter.
    EXPECT_DOUBLE_EQ(bhSumbudgetMat(QString(), QString(), QStringLiteral("M1"), QStringLiteral("E1")), 40 + 2 + 5);
    env.set(QStringLiteral("budgetfrekostbg"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(bhSumbudgetMat(QString(), QString(), QStringLiteral("M1"), QStringLiteral("E1")), 45);

    // with an earlier year's folder open: from 12 months before vorjahr on, up to vorjahr
    env.set(QStringLiteral("keindat"), true);
    // The year now runs from 31.12.2025 to 31.12.2026, so the 777 + 6 come in at the lower end
    // while the row of 1.1.2027 stays out.
    env.set(QStringLiteral("vorjahr"), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(summe(), a1 + a4 + 777 + 6) << "31.12.2025 counts, exactly 12 months before";
}

// The walk moves through all three of the caller's tables and has to restore order, row, filter
// and selection. The sum itself is not checked here.
TEST_P(BhBudget, DieTabellenDesAufrufersStehenDanachWieVorher)
{
    VZ_ASSERT_OK(d->append(disp("A3", 9, QDate(2026, 3, 1), 1))); // pending: the walk
    VZ_ASSERT_OK(d->setFilter(Condition::eq(QStringLiteral("auft_nr"), QStringLiteral("A4"))));
    // The filter leaves the two rows of A4, and the pointer goes to the second, a row of the next
    // year that the sum does not count.
    ASSERT_TRUE(*d->seek(QStringLiteral("A4                       2")));
    Cursor *k = form().cursor(QStringLiteral("budgauftkopf"));
    ASSERT_TRUE(*k->seek(QStringLiteral("A3")));
    Cursor *p = form().cursor(QStringLiteral("auftplan"));
    ASSERT_TRUE(p->last().ok());
    // Noted before the call; the three tables stand on different kinds of rows, so a pointer left
    // behind in any of them shows.
    const qint64 dSatz = d->recno(), kSatz = k->recno(), pSatz = p->recno();
    summe();
    EXPECT_EQ(d->order(), QStringLiteral("auftdisp_1"));
    EXPECT_EQ(d->recno(), dSatz);
    // Of all the dispositions only the two of A4 pass the filter; a larger count would mean it had
    // been lifted and not set again.
    EXPECT_EQ(*d->count(), 2) << "the filter is in force again";
    EXPECT_EQ(k->order(), QStringLiteral("auftkopf_1"));
    EXPECT_EQ(k->recno(), kSatz);
    EXPECT_EQ(p->recno(), pSatz);
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auftplan"));
}

// A filter of the caller's on the order headers or the plans stays in force
// for the sum, whether anything of the caller's is pending or not.
TEST_P(BhBudget, FilterDesAufrufersAufAuftraegenUndPlaenenGelten)
{
    const double a1 = (10000 + 100 + 6) + (400 + 6) + (500 + 6), a4 = 7 + 6;
    Cursor *k = form().cursor(QStringLiteral("budgauftkopf"));
    Cursor *p = form().cursor(QStringLiteral("auftplan"));
    // Both ways of summing must respect the filters. Each pass clears them again, so the second
    // begins with the full tables.
    for (const bool anstehend : {false, true}) {
        SCOPED_TRACE(anstehend ? "walk" : "statement");
        d->revert();
        if (anstehend)
            VZ_ASSERT_OK(d->append(disp("A3", 9, QDate(2026, 3, 1), 1)));
        VZ_ASSERT_OK(k->setFilter(Condition::ne(QStringLiteral("auft_nr"), QStringLiteral("A4"))));
        EXPECT_DOUBLE_EQ(summe(), a1) << "the order the filter hides does not count";
        VZ_ASSERT_OK(k->setFilter({}));
        // Hiding plan 1 makes it as good as missing, and missing plans do not hold work back: 306
        // is added, as if the plan were closed.
        VZ_ASSERT_OK(p->setFilter(Condition::ne(QStringLiteral("plan_nr"), 1)));
        EXPECT_DOUBLE_EQ(summe(), a1 + a4 + 300 + 6) << "a plan the filter hides is not found: its work counts";
        VZ_ASSERT_OK(p->setFilter({}));
    }
}

// The box appears only with the check switched on, a budget present and the sum above it.
TEST_P(BhBudget, UeberschreitungWirdGemeldet)
{
    // Uses the same post each time, so that only the settings decide between silence and a box.
    const auto pruefen = [&] { bhBudgetKontrollieren(2026, QString(), QStringLiteral("U1"), QStringLiteral("E1")); };
    pruefen();
    EXPECT_TRUE(boxes().isEmpty()) << "budgetkontrollieren 0";
    env.set(QStringLiteral("budgetkontrollieren"), QStringLiteral("1"));
    env.set(QStringLiteral("budgetmaskostbg"), QStringLiteral("0"));
    env.set(QStringLiteral("budgetzuskostbg"), QStringLiteral("0"));
    env.set(QStringLiteral("budgetfeskostbg"), QStringLiteral("0"));
    env.set(QStringLiteral("budgetfuhrkostbg"), QStringLiteral("0"));
    pruefen(); // 10.000 + 400 + 500 + 7 of 10.000
    // With the other bases off, staff costs alone remain: 10907 against 10000, hence 907,00. The
    // comparison covers the whole text, including line breaks and German number format.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Ausgabe-HHST: U1\r\rDas Budget von 10.000,00 € für Personen,Fahrzeuge "
                                                  "und Maschinen wurde mit dieser Buchung um 907,00 € überschritten!")});
    // Clears the box just checked, so the next check sees only its own. 2025 has no budget row,
    // and a budget of 0 is not treated as overdrawn.
    interaction().clear();
    bhBudgetKontrollieren(2025, QString(), QStringLiteral("U1"), QStringLiteral("E1")); // no budget
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(BhBudget, KostenstelleUndAuftragslimit)
{
    // The chain runs from object to cost centre to expense post. O1 reaches U1 through K1, while
    // O2 names a cost centre that has no row.
    speichern(QStringLiteral("kost"), {{{QStringLiteral("kost_nr"), QStringLiteral("K1")}, {QStringLiteral("uhst_nr"), QStringLiteral("U1")}}});
    speichern(QStringLiteral("obje"), {{{QStringLiteral("obje_nr"), QStringLiteral("O1")}, {QStringLiteral("kost_nr"), QStringLiteral("K1")}},
                                       {{QStringLiteral("obje_nr"), QStringLiteral("O2")}, {QStringLiteral("kost_nr"), QStringLiteral("K9")}}});
    EXPECT_EQ(bhKostVonObje(QStringLiteral("O1")).trimmed(), QStringLiteral("K1"));
    EXPECT_EQ(bhKostVonObje(QStringLiteral("O7")), QString());
    // Four silent calls: two where the expense post matches, and two where the chain breaks off,
    // at the cost centre for O2 and at the object for O7. A broken chain is no mismatch.
    bhUhstObje(QStringLiteral("O1"), QStringLiteral("U1"));
    bhUhstObje(QStringLiteral("O2"), QStringLiteral("U2")); // cost centre not found
    bhUhstObje(QStringLiteral("O7"), QStringLiteral("U2"));
    bhUhstKost(QStringLiteral("K1"), QStringLiteral("U1"));
    EXPECT_TRUE(boxes().isEmpty());
    // K1 belongs to U1, so U2 is a mismatch on both ways in, and each gives the same text once.
    bhUhstObje(QStringLiteral("O1"), QStringLiteral("U2"));
    bhUhstKost(QStringLiteral("K1"), QStringLiteral("U2"));
    const QString text = QStringLiteral("Der Unterabschnitt der hinterlegten Kostenstelle stimmt nicht mit dem "
                                        "Unterabschnitt des Auftrages überein!");
    EXPECT_EQ(boxes(), (QStringList{text, text}));

    // 7494 + 6 makes 7500, exactly 75 % of 10000. An order without dispositions, like L9, has a
    // share of 0.
    speichern(QStringLiteral("auftdisp"), {disp("L1", 1, QDate(2026, 1, 1), 7494)}); // + 1 + 2 + 3
    EXPECT_DOUBLE_EQ(bhAuftLimitCheck(QStringLiteral("L1"), 75, 10000), 75);
    EXPECT_DOUBLE_EQ(bhAuftLimitCheck(QStringLiteral("L1"), 75, 0), 0) << "no limit";
    EXPECT_DOUBLE_EQ(bhAuftLimitCheck(QStringLiteral("L9"), 75, 10000), 0);
}

// Limits and sums in cents: exactly 75 % and 100 % are 75 and 100, whatever
// limit (100 / limit × sum alone comes out a hair below or above for each of
// these), also when the sum is spread over two cost bases.
TEST_P(BhBudget, DerAnteilAmLimitIstBeiDenGrenzenGenau)
{
    // pers and mat are two cost bases of one order, anteil the percentage expected of their sum.
    // For example, 50.10 + 25.11 = 75.21 is exactly 75 % of 100.28. The case 145.49 of 194 lies
    // just below 75 and must not be rounded up to it; its share is expected to six decimal places.
    struct Fall {
        double limit, pers, mat, anteil;
    } const faelle[] = {
        {194, 145.50, 0, 75},     {791, 593.25, 0, 75},      {1583, 1187.25, 0, 75}, {3061, 2295.75, 0, 75},
        {100.28, 50.10, 25.11, 75}, {161, 161, 0, 100},      {199, 150, 49, 100},    {19988, 19988, 0, 100},
        {20000, 15000, 0, 75},    {10000, 7500, 0, 75},      {194, 145.49, 0, 74.994845},
        {1468, 1101, 0, 75},      {151, 151, 0, 100},        {100.16, 75.12, 0, 75},
    };
    // Built without disp(), whose fixed 6 would spoil the exact sums. Each case gets an order of
    // its own, G0, G1 and so on, so that the sums do not mix.
    QList<RowValues> zeilen;
    for (int i = 0; i < int(std::size(faelle)); ++i)
        zeilen.append({{QStringLiteral("auft_nr"), QStringLiteral("G%1").arg(i)}, {QStringLiteral("disp_nr"), 1},
                       {QStringLiteral("eperskostbg"), faelle[i].pers}, {QStringLiteral("ematkostbg"), faelle[i].mat}});
    speichern(QStringLiteral("auftdisp"), zeilen);
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const Fall &f = faelle[i];
        // Names limit and sum in the failure text, as the index alone would say little.
        SCOPED_TRACE(std::to_string(f.limit) + " " + std::to_string(f.pers + f.mat));
        // The same share is checked twice: from the stored dispositions of the order, and from the
        // sum handed over directly. If only the first fails, the fault lies in the summing.
        EXPECT_DOUBLE_EQ(bhAuftLimitCheck(QStringLiteral("G%1").arg(i), 75, f.limit), f.anteil);
        EXPECT_DOUBLE_EQ(bhLimitAnteil(f.limit, f.pers + f.mat), f.anteil);
    }
    // A limit of 0 must give 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(bhLimitAnteil(0, 500), 0) << "no limit";
}

// Both ways of summing are thus checked on each engine, as the statement could behave differently
// there.
INSTANTIATE_TEST_SUITE_P(Engines, BhBudget, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
