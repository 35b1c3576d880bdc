// Vacation figures and the absence card on both engines: with and without
// reference day and leave row, half days of leave and illness, the year's
// bounds; the absence periods across weekends and holidays, split by a plain
// working day and by another kind on the same day.

#include "tests/programs/mttest.h"

#include "programs/mtutil/mturlaub.h"

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Builds one day plan row for `zpla`. The two codes stand for the halves of the day: the same code
// twice makes a whole day, an empty string leaves that half without an absence.
RowValues plan(const char *pers, const QDate &d, const char *erste, const char *zweite)
{
    return R({{"pers_nr", pers}, {"datum", d}, {"zson_nr1", erste}, {"zson_nr2", zweite}});
}

class MtUrlaub : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base `SetUp` only returns from that function, so it has
        // to be checked here before any rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("zson", {R({{"zson_nr", "KRANK"}, {"bez", "Krank"}, {"zbez", "K"}, {"proz", 100}})});
        // Entitlement for 2026 is 30 + 2 = 32; from the year before 5 + 1 less `minus_u1` 2 leaves
        // 4. Only P1 gets a row, so P2 and P3 run without one.
        zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_u2", 2}, {"ansp_vj1", 5},
                           {"ansp_vj2", 1}, {"minus_u1", 2}})});
        // The rows of 31 December 2025 and 4 January 2027 lie just outside 2026 and must not count
        // there. The mixed, half-empty and FEIER days check that each half is judged by its own
        // code.
        QList<RowValues> tage{plan("P1", QDate(2025, 12, 31), "URLAUB", "URLAUB"),
                              plan("P1", QDate(2026, 1, 15), "URLAUB", "URLAUB"),
                              plan("P1", QDate(2026, 1, 16), "URLAUB", "KRANK"),
                              plan("P1", QDate(2026, 1, 19), "", "URLAUB"),
                              plan("P1", QDate(2026, 1, 20), "FEIER", ""),
                              plan("P1", QDate(2026, 12, 30), "URLAUB", "URLAUB"),
                              plan("P1", QDate(2027, 1, 4), "URLAUB", "URLAUB"),
                              plan("P2", QDate(2026, 3, 2), "URLAUB", "URLAUB")};
        for (int t = 9; t <= 13; ++t)
            tage.append(plan("P1", QDate(2026, 3, t), "URLAUB", "URLAUB"));
        // These days shape the card's periods: 16 March follows 13 March over a weekend, 13 May
        // has no row between two leave days, and 1 June lies past the card's end but within the
        // year.
        tage += {plan("P1", QDate(2026, 3, 16), "URLAUB", "URLAUB"), plan("P1", QDate(2026, 5, 12), "URLAUB", "URLAUB"),
                 plan("P1", QDate(2026, 5, 14), "URLAUB", "URLAUB"), plan("P1", QDate(2026, 5, 18), "URLAUB", "URLAUB"),
                 plan("P1", QDate(2026, 5, 20), "URLAUB", "KRANK"), plan("P1", QDate(2026, 6, 1), "URLAUB", "URLAUB")};
        zeilen("zpla", tage);
    }
};

} // namespace

TEST_P(MtUrlaub, VacationFiguresOfAYear)
{
    vz::mt::Kontext &k = kontext();
    // A null `stichtag` means no reference day. The figures are entitlement, carry-over, taken,
    // still planned, rest after taken, and rest after both. For 31 March: 32 + 4 - 8 = 28, less
    // 5.5 gives 22.5. The reference day itself counts as taken, as 16 January shows with 1.5.
    struct Fall {
        const char *pers;
        int jahr;
        QDate stichtag;
        std::array<double, 6> figuren;
    };
    // leave of 2026: 15.01. 1, 16.01. and 19.01. 0.5 each, 09.-13.03. 5,
    // 16.03. 1, 12.05., 14.05., 18.05. 3, 20.05. 0.5, 01.06. 1, 30.12. 1
    const Fall faelle[] = {
        {"P1", 2026, {}, {32, 4, 13.5, 0, 22.5, 22.5}},
        {"P1", 2026, QDate(2026, 3, 31), {32, 4, 8, 5.5, 28, 22.5}},
        {"P1", 2026, QDate(2026, 1, 16), {32, 4, 1.5, 12, 34.5, 22.5}},
        {"P1", 2025, {}, {0, 0, 1, 0, -1, -1}}, // no leave row
        {"P2", 2026, {}, {0, 0, 1, 0, -1, -1}},
        {"P3", 2026, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Fall &f : faelle) {
        // Comparing doubles exactly works here because all figures are multiples of 0.5, which
        // binary floating point holds without rounding.
        EXPECT_EQ(mtUrlaub(k, QString::fromLatin1(f.pers), f.jahr, f.stichtag), f.figuren)
            << f.pers << " " << f.jahr << " " << f.stichtag.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(k.mnUrlaub, f.figuren);
    }
    // Must come before the two `use` calls, which open these cursors in the caller's session.
    EXPECT_EQ(sitzung->cursor(QStringLiteral("zpla")), nullptr) << "read through the context's own session";
    Cursor &zpla = use(*sitzung, QStringLiteral("zpla"), CursorOptions::buffered(Buffering::Table));
    Cursor &purl = use(*sitzung, QStringLiteral("purl"));
    // The row stays in the table buffer, unsaved. Its single leave half raises the figure from
    // 13.5 to 14 below.
    VZ_ASSERT_OK(zpla.append(plan("P1", QDate(2026, 7, 1), "URLAUB", "")));
    // Selects a cursor so that the later check can show that `mtUrlaub` leaves the caller's
    // selection as it was.
    VZ_ASSERT_OK(sitzung->select(QStringLiteral("purl")));
    EXPECT_EQ(mtUrlaub(k, QStringLiteral("P1"), 2026)[2], 14) << "the caller's unsaved day plan counts";
    EXPECT_EQ(zpla.order(), QStringLiteral("zpla_1"));
    EXPECT_EQ(purl.order(), QStringLiteral("purl_1"));
    EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("purl"));
    // 1 for a kind that reduces the leave, 0 for one that does not, and 0 as well for a code with
    // no row.
    EXPECT_EQ(mtRedurl(k, QStringLiteral("URLAUB")), 1);
    EXPECT_EQ(mtRedurl(k, QStringLiteral("KRANK")), 0);
    EXPECT_EQ(mtRedurl(k, QStringLiteral("NIXDA")), 0);
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtUrlaub, TheAbsenceCard)
{
    env.set(QStringLiteral("vvdat"), QDate(2026, 3, 31));
    vz::mt::Kontext &k = kontext();
    use(*sitzung, QStringLiteral("info"));
    VZ_ASSERT_OK(sitzung->select(QStringLiteral("info")));
    // The second pass shows that a repeated call replaces the result: still one row in `curAUK`
    // and two in `curAUKZson`, with the same sums.
    for (int lauf = 0; lauf < 2; ++lauf) {
        ASSERT_TRUE(mtAUK(k, QStringLiteral("P1"), QDate(2026, 3, 1), QDate(2026, 5, 31)));
        EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("info"));
        // Read by position below: columns 0 to 12 are numbers, 13 to 15 text, so a new column must
        // not shift them.
        auto r = sitzung->query(Query(QStringLiteral(
            "SELECT \"u1\", \"u2\", \"u3\", \"vj1\", \"vj2\", \"vj3\", \"minus1\", \"minus2\", \"minus3\", \"genommen\", "
            "\"verplant\", \"restgenommen\", \"restverplant\", \"summen\", \"zeitraum\", \"zeitraumzson_nr\" FROM {curAUK}")));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->rows.size(), 1);
        QStringList zahlen;
        for (int i = 0; i < 13; ++i)
            zahlen.append(QString::number(r->rows[0][i].toDouble()));
        // taken up to vvdat from 1 January: 15.01., 16.01., 19.01., 09.-16.03.;
        // planned after it up to the end: May
        EXPECT_EQ(zahlen.join(u' '), QStringLiteral("30 2 0 3 1 0 2 0 0 8 3.5 28 24.5"));
        // The sums cover only the card's own range, March to May: 6 days in March and 3.5 in May
        // make 9.5. The sick half of 16 January is left out.
        EXPECT_EQ(r->rows[0][13].toString(),
                  QStringLiteral("KRANK     KKrank                           0,50\r"
                                 "URLAUB    UUrlaub                          9,50\r"));
        // 18 May stands alone because 15 May is a working day without leave. 20 May gives two
        // lines, one for each kind.
        EXPECT_EQ(r->rows[0][14].toString(), QStringLiteral("Urlaub vom 09.03.2026 bis 16.03.2026\r"
                                                            "Urlaub vom 12.05.2026 bis 14.05.2026\r"
                                                            "Urlaub am 18.05.2026\r"
                                                            "Urlaub am 20.05.2026\r"
                                                            "Krank am 20.05.2026\r"));
        // One code for each period line above, in the same order, padded to ten characters.
        EXPECT_EQ(r->rows[0][15].toString(), QStringLiteral("URLAUB    \rURLAUB    \rURLAUB    \rURLAUB    \rKRANK     \r"));
        auto z = sitzung->query(Query(QStringLiteral("SELECT \"zson_nr\", \"zbez\", \"bez\", \"anzahl\" FROM {curAUKZson} "
                                                     "ORDER BY \"zson_nr\"")));
        ASSERT_TRUE(z.ok());
        ASSERT_EQ(z->rows.size(), 2);
        EXPECT_EQ(z->rows[1][2].toString().trimmed(), QStringLiteral("Urlaub"));
        EXPECT_EQ(z->rows[1][3].toDouble(), 9.5);
    }
    Cursor *zson = sitzung->cursor(QStringLiteral("curAUKZson"));
    ASSERT_NE(zson, nullptr);
    EXPECT_EQ(zson->order(), QStringLiteral("curzson_1"));

    // without a leave row, a one-day period
    ASSERT_TRUE(mtAUK(k, QStringLiteral("P2"), QDate(2026, 1, 1), QDate(2026, 12, 31)));
    // With no entitlement, the one day taken on 2 March gives 0 - 1 = -1. The single row also
    // shows that P1's card is gone.
    auto r = sitzung->query(Query(QStringLiteral("SELECT \"u1\", \"genommen\", \"restverplant\", \"zeitraum\" FROM {curAUK}")));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows[0][0].toDouble(), 0);
    EXPECT_EQ(r->rows[0][1].toDouble(), 1);
    EXPECT_EQ(r->rows[0][2].toDouble(), -1);
    EXPECT_EQ(r->rows[0][3].toString(), QStringLiteral("Urlaub am 02.03.2026\r"));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MtUrlaub, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
