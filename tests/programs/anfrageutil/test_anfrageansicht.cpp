// The figures of the request view on both engines: the costs of the order a
// request became and the budget of its expense post in the calendar year.

#include "tests/programs/bhtest.h"

#include "programs/anfrageutil/anfrageansicht.h"

using namespace vz::db;
using vz::test::BhTest;

namespace {

// Passed in as today's date, so the tests do not depend on the clock. Its year, 2026, selects the
// budget rows; its month and day play no part in the expected figures.
const QDate kHeute(2026, 3, 16);

// The last argument is the material post. Whether it equals the expense post uhst decides if
// material counts against the budget.
RowValues kopf(const char *nr, const char *uhst, const char *ehst, const char *mat)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)}, {QStringLiteral("uhst_nr"), QString::fromLatin1(uhst)},
            {QStringLiteral("ehst_nr"), QString::fromLatin1(ehst)}, {QStringLiteral("uhst_nrmat"), QString::fromLatin1(mat)}};
}

// Amounts left out are stored as 0, so a row such as the second one of A1 adds to staff costs
// alone.
RowValues disp(const char *auft, int nr, const QDate &d, double pers, double mat = 0, double fes = 0, double fuhr = 0,
               double mas = 0, double fre = 0, double zus = 0)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), nr},
            {QStringLiteral("dispdat"), d},          {QStringLiteral("eperskostbg"), pers},
            {QStringLiteral("ematkostbg"), mat},     {QStringLiteral("efeskostbg"), fes},
            {QStringLiteral("efuhrkostbg"), fuhr},   {QStringLiteral("emaskostbg"), mas},
            {QStringLiteral("efrekostbg"), fre},     {QStringLiteral("ezuskostbg"), zus}};
}

RowValues budget(int jahr, const char *ehst, const char *uhst, double betrag)
{
    return {{QStringLiteral("jahr"), jahr}, {QStringLiteral("ehst_nr"), QString::fromLatin1(ehst)},
            {QStringLiteral("uhst_nr"), QString::fromLatin1(uhst)}, {QStringLiteral("ebetrag"), betrag}};
}

// Holds one small data set for both tests. A1 and A2 share expense post U1 and revenue post E1 but
// differ in material post; A10 sits on U2, and its number begins with A1, so a lookup by prefix
// would show up as wrong sums.
class Anfrageansicht : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("budg"), QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("auftplan")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two dates bound the working year: the dispositions of February and March 2026 lie
        // between them and count as spent.
        env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        // Only cost kinds switched to "1" reduce the budget. Staff and material do; the 50 fixed
        // price, 10 vehicles, 5 machines, 7 and 3 of A1 therefore never appear in the expected
        // rest.
        for (const char *s : {"budgetperskostbg", "budgetmatkostbg"})
            env.set(QString::fromLatin1(s), QStringLiteral("1"));
        for (const char *s : {"budgetfuhrkostbg", "budgetmaskostbg", "budgetzuskostbg", "budgetfeskostbg", "budgetfrekostbg"})
            env.set(QString::fromLatin1(s), QStringLiteral("0"));
        speichern(QStringLiteral("auftkopf"),
                  {kopf("A1", "U1", "E1", "U1"), kopf("A2", "U1", "E1", "M9"), kopf("A10", "U2", "E1", "U2")});
        // A2 carries 999 of material on post M9, an amount that would stand out at once if it were
        // charged to U1.
        speichern(QStringLiteral("auftdisp"),
                  {disp("A1", 1, QDate(2026, 2, 1), 1000, 200, 50, 10, 5, 7, 3), disp("A1", 2, QDate(2026, 3, 1), 500),
                   disp("A2", 1, QDate(2026, 2, 1), 300, 999), disp("A10", 1, QDate(2026, 2, 1), 77, 1, 1)});
        // The 99999 of 2025 catches a lookup that ignores the year. The row with a blank revenue
        // post serves requests that find no order and the setting without revenue posts.
        speichern(QStringLiteral("budg"), {budget(2026, "E1", "U1", 5000), budget(2025, "E1", "U1", 99999),
                                           budget(2026, "", "U1", 1000)});
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), Buffering::Table, QStringLiteral("budgauftkopf"));
        oeffnen(QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"));
        oeffnen(QStringLiteral("auftplan"), QStringLiteral("auftplan_1"));
        oeffnen(QStringLiteral("budg"), QStringLiteral("budg_1"));
    }
};

} // namespace

TEST_P(Anfrageansicht, KostenDesAuftragsMitFestpreisenZweimal)
{
    // Both dispositions are added up: staff 1000 + 500 = 1500, vehicles 10 + 5 = 15, material 200
    // + 50 = 250. The fixed price of 50 is inside the material and also reported by itself, so
    // adding all six figures would count it twice. Had A10 been matched too, staff would be 1577.
    const auto a1 = vz::anfr::anfrageKosten(form(), QStringLiteral("A1"));
    ASSERT_TRUE(a1.ok());
    EXPECT_DOUBLE_EQ(a1->personal, 1500);
    EXPECT_DOUBLE_EQ(a1->fuhrpark, 15) << "vehicles with machines";
    EXPECT_DOUBLE_EQ(a1->material, 250) << "material with fixed prices";
    EXPECT_DOUBLE_EQ(a1->fremd, 7);
    EXPECT_DOUBLE_EQ(a1->zuschlaege, 3);
    EXPECT_DOUBLE_EQ(a1->festpreis, 50);
    for (const char *ohne : {"", "A404", "A"}) { // none, an order without dispositions, a prefix of one
        // An order that matches nothing is a success with zeros, not an error, so callers need no
        // special case for a request without an order.
        const auto k = vz::anfr::anfrageKosten(form(), QString::fromLatin1(ohne));
        ASSERT_TRUE(k.ok());
        for (double v : {k->personal, k->fuhrpark, k->material, k->fremd, k->zuschlaege, k->festpreis})
            EXPECT_DOUBLE_EQ(v, 0) << ohne;
    }
}

TEST_P(Anfrageansicht, AnsatzUndRestImKalenderjahr)
{
    // The order supplies the revenue post and the material post; the spending is then summed over
    // all orders on the same posts. Staff is 1500 + 300 = 1800 in each case that finds spending.
    // The material of 200 is deducted only if the order asked for has its material post equal to
    // the expense post: A1 leaves 3000, A2 leaves 3200.
    struct Fall {
        const char *name, *ohneEhst, *uhst, *auft;
        // The rest may go below zero: 1000 - 1800 - 200 gives -1000, and it is not cut off at 0.
        double ansatz, rest;
    } faelle[] = {
        // spent on U1/E1: staff of A1 and A2, material of A1 (its material post is its expense post)
        {"order on its material post", "0", "U1", "A1", 5000, 5000 - 1800 - 200},
        {"order with another material post", "0", "U1", "A2", 5000, 5000 - 1800},
        {"no order, with the revenue post", "0", "U1", "", 0, 0},
        {"order not found: blank revenue post", "0", "U1", "A404", 1000, 1000},
        {"no budget row this year", "0", "U9", "A1", 0, 0},
        {"without revenue posts: over the budget", "1", "U1", "A1", 1000, 1000 - 1800 - 200},
        {"without revenue posts, no order", "1", "U1", "", 1000, 1000 - 1800},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The setting stays in env from one case to the next, so each case sets it itself. With
        // "1" the budget row with the blank revenue post is used, and spending counts for the
        // expense post whatever the revenue post.
        env.set(QStringLiteral("budgetohneehst"), QString::fromLatin1(f.ohneEhst));
        const auto b = vz::anfr::anfrageBudget(form(), QStringLiteral("AMT"), QString::fromLatin1(f.uhst),
                                               QString::fromLatin1(f.auft), kHeute);
        ASSERT_TRUE(b.ok());
        EXPECT_DOUBLE_EQ(b->ansatz, f.ansatz);
        EXPECT_DOUBLE_EQ(b->rest, f.rest);
    }

    // the working year moved on: the budget stays that of the calendar year,
    // the spending is that of the working year
    env.set(QStringLiteral("budgetohneehst"), QStringLiteral("0"));
    // The last case left budgetohneehst at "1", hence the reset before this. Both bounds move on a
    // year, so the dispositions of early 2026 fall outside and nothing is deducted, while kHeute
    // still picks the 5000 of 2026.
    env.set(QStringLiteral("vorjahr"), QDate(2026, 12, 31));
    env.set(QStringLiteral("aktujahr"), QDate(2027, 12, 31));
    const auto b = vz::anfr::anfrageBudget(form(), QStringLiteral("AMT"), QStringLiteral("U1"), QStringLiteral("A1"), kHeute);
    ASSERT_TRUE(b.ok());
    EXPECT_DOUBLE_EQ(b->ansatz, 5000);
    EXPECT_DOUBLE_EQ(b->rest, 5000);
}

// Runs each test once per engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Anfrageansicht, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
