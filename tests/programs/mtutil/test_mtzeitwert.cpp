// Time values, sum accounts and balances on both engines: member lines as
// read, a member that is a sum account, the caller's unsaved rows in the sums,
// each balance's start day, the second balance, all persons' balances, a day's
// values through second handles, set/insert/delete, the weekly period ends; a
// day's sum account costs one seek per member line whatever the table holds;
// processes setting the same person's day values at once never double a row;
// both balances read together as each reads alone, with one statement over stored rows.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "platform/db/insertatonce.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/mtutil/mttageswerte_p.h"

#include <QTextStream>

#include <functional>
#include <vector>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Runs the time-value functions on SQLite and PostgreSQL. A test stores rows with zeilen(),
// refreshes the table-buffered zeitwert cursor the fixture opens and calls the functions through a
// Kontext; what they change stays in that cursor until tableUpdate. Queries through gespeichert()
// and storedCount() show the stored side, so buffered and stored values can be told apart. The
// same program also runs as child processes that compete for one person's rows. The later tests
// run equal steps with and without a window on a person's days and compare the texts they produce.
const QDate D(2026, 3, 17);

// Builds one row with status 1. Without auft the row belongs to the day itself, which is the kind
// MtZeile::Tageszeile looks for; with it, the value belongs to a booking.
RowValues wert(const char *pers, const QDate &datum, const char *konto, double minuten, const char *auft = "")
{
    return R({{"pers_nr", pers}, {"datum", datum}, {"zkto_nr", konto}, {"wert", minuten}, {"auft_nr", auft},
              {"status", 1}});
}

// ---- child processes (mtkinder.h) in the role "setzen"

constexpr int kTage = 60;
// The children write the same kTage keys with different values: proc * 1000 + tag cannot coincide
// between two of them while kTage stays below 1000.
constexpr int kProzesse = 4;

// Body of a child process. It returns 2 when the session or the table cannot be opened, 1 when a
// step fails, and 0 after printing "fertig".
int kindSetzt(QTextStream &out)
{
    const auto s = vz::test::mtKindSitzung();
    if (!s || !s->use(QStringLiteral("zeitwert"), {}, CursorOptions::buffered(Buffering::Table)))
        return 2;
    Session &sitzung = *s;
    const int proc = vz::test::mtKindNummer();
    for (int tag = 0; tag < kTage; ++tag) {
        // One transaction per day encloses the look-up, the buffered change and its save, so
        // another process cannot insert the same row between look-up and save. Ending it each day
        // lets the children interleave instead of running one after the other.
        Transaction t(sitzung);
        if (!t.ok())
            return 1;
        // A child has nobody to answer a box, so messages are collected; those present when a save
        // or commit fails are printed.
        vz::mt::Kontext k(sitzung, vz::mt::Meldemodus::Sammeln);
        if (!mtZeitwertSetzen(k, QStringLiteral("P1"), D.addDays(tag), QStringLiteral("SALDO"), proc * 1000 + tag))
            return 1;
        if (!sitzung.tableUpdate({QStringLiteral("zeitwert")}) || !t.commit()) {
            for (const auto &m : k.gesammelt())
                out << m.text << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

// The role is registered during static initialization, before main runs the tests. GoogleTest
// takes ownership of the environment, so the pointer is not deleted here; it exists only to make
// the registration an initializer.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("setzen"), kindSetzt));

// Fixture for both engines, with the sum accounts the tests share and the caller's zeitwert
// cursor. Functions that change values work on this cursor, so it must be open before they are
// called.
class MtZeitwert : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A member line has the sign in its first column, then the account code, then an optional
        // factor further right. SUM collects the odd forms of such lines and also names SUB,
        // itself a sum account. GLSALDO differs from SALDO only by subtracting KERN, which lets a
        // test see which of the two was used.
        zeilen("zktosumm",
               {R({{"zkto_nr", "SUM"},
                   {"beweg", "+0100\r\n-0200      0,5\r\n 0300\r\n+0400      1.5\r\n+0500      abc\r\n+06\r\n\r\n+SUB\r\n"}}),
                R({{"zkto_nr", "SUB"}, {"beweg", "+0100"}}), R({{"zkto_nr", "LEER"}, {"beweg", ""}}),
                R({{"zkto_nr", "SALDO"}, {"beweg", "+ANW\r\n-SOLL"}}),
                R({{"zkto_nr", "GLSALDO"}, {"beweg", "+ANW\r\n-SOLL\r\n-KERN"}}),
                R({{"zkto_nr", "SALDO2X"}, {"beweg", "+ANW"}})});
        zeitwert = &use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table));
    }

    // The stored rows of `zeitwert` as "pers konto datum auft wert status".
    QStringList gespeichert()
    {
        // The record number is the last sort key, so several rows of one account and day appear in
        // the order they were inserted.
        auto r = sitzung->query(Query(QStringLiteral(
            "SELECT \"pers_nr\", \"zkto_nr\", \"datum\", \"auft_nr\", \"kst3_nr\", \"wert\", \"status\" FROM {zeitwert} "
            "ORDER BY \"pers_nr\", \"zkto_nr\", \"datum\", \"vz_recno\"")));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringList{z[0].toString().trimmed(), z[1].toString().trimmed(),
                                       z[2].toDate().toString(QStringLiteral("dd.MM.")), z[3].toString().trimmed(),
                                       z[4].toString().trimmed(), QString::number(z[5].toDouble()),
                                       QString::number(z[6].toInt())}
                               .join(u' '));
        return out;
    }

    // Null until SetUp has opened the table, and usable only while the session keeps that table
    // open; one test closes it as its last step.
    Cursor *zeitwert = nullptr;
};

TEST_P(MtZeitwert, MemberLinesAsReadAndTheCallersUnsavedRows)
{
    // The next day's row, the one of P2 and account 0101 are there to be left out; each would
    // visibly change the expected sum of 1100.
    zeilen("zeitwert", {wert("P1", D, "0100", 60, "A1"), wert("P1", D, "0100", 40), wert("P1", D, "0200", 60),
                        wert("P1", D, "0300", 10), wert("P1", D, "0400", 2), wert("P1", D, "0500", 7),
                        wert("P1", D, "06", 3), wert("P1", D, "SUB", 1000), wert("P1", D.addDays(1), "0100", 500),
                        wert("P2", D, "0100", 700), wert("P1", D, "0101", 900)});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    // +0100 once, -0200 half, a blank sign subtracts, "1.5" counts 15, a factor
    // that is no number counts 1, a short line is a short code, an empty line
    // nothing, the member sum account SUB its stored rows only
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("SUM")), 100 - 30 - 10 + 30 + 7 + 3 + 1000);
    // Asked for directly, SUB adds up its member 0100 and gives 100. As a member of SUM it counted
    // with its stored 1000, so sum accounts are not resolved in depth.
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("SUB")), 100);
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("LEER")), 0);
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("NIX")), 0);
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P3"), D, QStringLiteral("SUM")), 0);

    // the sums see what the caller set and deleted and has not saved
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("0300"), 20));
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("0500"), 17));
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("06"), 5, MtNeu::NurUngleichNull));
    VZ_ASSERT_OK(zeitwert->setOrder(QStringLiteral("zeitwert_3")));
    // The key of zeitwert_3 is the person and the account, each filled to ten characters, then the
    // day as yyyymmdd. Too few blanks would miss the row.
    ASSERT_TRUE(zeitwert->seek(QStringLiteral("P1        0200      20260317"), SeekMode::Exact, false).value());
    VZ_ASSERT_OK(zeitwert->remove());
    VZ_ASSERT_OK(zeitwert->setOrder(QStringLiteral("zeitwert_1")));
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("0400"), 3));
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_1")) << "the order is set again";
    // The removed 0200 no longer counts, 0300 now takes off 20, 0400 adds 3 * 15 = 45, and 0500
    // and 06 add their new 17 and 5.
    EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("SUM")), 100 - 20 + 45 + 17 + 5 + 1000);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert")), 11) << "nothing saved";

    // ranges, on the caller's table and on a table of the same shape
    EXPECT_EQ(mtZeitSummenvonbis(k, QStringLiteral("P1"), D, D.addDays(1), QStringLiteral("SUB")), 600);
    EXPECT_EQ(mtZeitSummenvonbis(k, QStringLiteral("P1"), D.addDays(1), D.addDays(5), QStringLiteral("SUB")), 500);
    VZ_ASSERT_OK(zeitwert->setOrder(QStringLiteral("zeitwert_4")));
    VZ_ASSERT_OK(zeitwert->first());
    // The record number is kept because the sum over a range moves the cursor; a caller in the
    // middle of a loop relies on finding its order and row again.
    const qint64 satz = zeitwert->recno();
    EXPECT_EQ(mtSummzktovonbis(k, QStringLiteral("0100"), QStringLiteral("P1"), D, D.addDays(1)), 600);
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_4"));
    EXPECT_EQ(zeitwert->recno(), satz) << "order and row back";
    zeilen("zeitperi", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 31)}, {"zkto_nr", "0100"}, {"wert", 5000}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 30)}, {"zkto_nr", "0100"}, {"wert", 7}})});
    // The same sum is taken from zeitperi by naming the table. The row of 31 March lies on the
    // last day of the range and counts, the one of 30 April does not.
    EXPECT_EQ(mtZeitSummenvonbis(k, QStringLiteral("P1"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("SUB"),
                                 QStringLiteral("zeitperi")),
              5000);

    Cursor &zktosumm = use(*sitzung, QStringLiteral("zktosumm"));
    EXPECT_TRUE(mtZktosummlesen(k, QStringLiteral("SALDO")));
    EXPECT_EQ(zktosumm.value(QStringLiteral("zkto_nr")).toString().trimmed(), QStringLiteral("SALDO"));
    // A sum account without members is found although its sum is 0, so this call tells it from
    // NIX, which does not exist and also sums to 0.
    EXPECT_TRUE(mtZktosummlesen(k, QStringLiteral("LEER")));
    EXPECT_FALSE(mtZktosummlesen(k, QStringLiteral("NIX")));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtZeitwert, EachBalanceFromItsStartDay)
{
    zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}, {"erstvvdat", QDate(2026, 2, 1)}})});
    // The rows are placed around the limits: VORTRAG on both possible start days and one day
    // after, balance rows before the start and after the end, and a second person without VORTRAG.
    zeilen("zeitwert",
           {wert("P1", QDate(2026, 1, 1), "VORTRAG", 1000), wert("P1", QDate(2026, 2, 1), "VORTRAG", 50),
            wert("P1", QDate(2026, 2, 2), "VORTRAG", 7777), wert("P1", QDate(2026, 1, 15), "SALDO", 99),
            wert("P1", QDate(2026, 2, 1), "SALDO", 10), wert("P1", QDate(2026, 2, 10), "SALDO", 20),
            wert("P1", QDate(2026, 3, 1), "SALDO", 30), wert("P1", QDate(2026, 2, 5), "GLSALDO", 5),
            wert("P1", QDate(2026, 1, 1), "VORTRAGZE", 300), wert("P1", QDate(2026, 1, 10), "SALDOZE", -20),
            wert("P1", QDate(2026, 2, 15), "SALDOZE", -30), wert("P1", QDate(2026, 2, 1), "VORTRAG2", 40),
            wert("P1", QDate(2026, 2, 3), "SALDO2", 1), wert("P1", QDate(2026, 3, 1), "SALDO2", 2),
            wert("P2", QDate(2026, 2, 3), "SALDO", 11)});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    const QDate bis(2026, 2, 28);
    // from erstvvdat (later than pvondat): its carried-forward value, both balance accounts
    EXPECT_EQ(mtSaldobis(k, QStringLiteral("zeitwert"), QStringLiteral("EGAL"), QStringLiteral("P1"), bis), 85);
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_3"));
    // the clock balance from pvondat
    EXPECT_EQ(mtSaldoZEbis(k, QStringLiteral("zeitwert"), QString(), QStringLiteral("P1"), bis), 250);
    // The second balance takes its carried-forward account from this setting: 40 from VORTRAG2
    // plus 1 from SALDO2; the 2 of 1 March lies past the end.
    env.set(QStringLiteral("zkto_vortrag2"), QStringLiteral("VORTRAG2"));
    EXPECT_EQ(mtSaldo2bis(k, QStringLiteral("zeitwert"), QStringLiteral("SALDO2"), QStringLiteral("P1"), bis), 41);
    // without a carried-forward row a balance starts from 0
    EXPECT_EQ(mtSaldobis(k, QStringLiteral("zeitwert"), QString(), QStringLiteral("P2"), bis), 11);
    // up to the start day itself
    EXPECT_EQ(mtSaldobis(k, QStringLiteral("zeitwert"), QString(), QStringLiteral("P1"), QDate(2026, 2, 1)), 60);
    // an open period without dates reads every balance row up to the day
    Cursor &info = use(*sitzung, QStringLiteral("info"));
    VZ_ASSERT_OK(info.first());
    // Without a start day no VORTRAG row is added and no row is too early, so the 99 of January
    // joins 10, 20 and 5 to give 134.
    VZ_ASSERT_OK(info.replace({{QStringLiteral("pvondat"), QDate()}, {QStringLiteral("erstvvdat"), QDate()}}));
    EXPECT_EQ(mtSaldobis(k, QStringLiteral("zeitwert"), QString(), QStringLiteral("P1"), bis), 134);
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtZeitwert, BothBalancesReadTogetherGiveWhatEachGivesAsTheCursorShowsThem)
{
    zeilen("info", {R({{"pvondat", QDate(2026, 2, 1)}})});
    // The start day has two VORTRAG rows, 50 and 7, and only the first counts: 50 + 10 + 20 + 5 =
    // 85. The second becomes important once the first is deleted.
    zeilen("zeitwert",
           {wert("P1", QDate(2026, 2, 1), "VORTRAG", 50), wert("P1", QDate(2026, 2, 1), "VORTRAG", 7),
            wert("P1", QDate(2026, 1, 31), "SALDO", 1000), wert("P1", QDate(2026, 2, 1), "SALDO", 10),
            wert("P1", QDate(2026, 2, 10), "SALDO", 20), wert("P1", QDate(2026, 3, 1), "SALDO", 3000),
            wert("P1", QDate(2026, 2, 5), "GLSALDO", 5), wert("P1", QDate(2026, 2, 1), "VORTRAG2", 40),
            wert("P1", QDate(2026, 2, 3), "SALDO2", 1), wert("P2", QDate(2026, 2, 3), "SALDO", 11),
            wert("P2", QDate(2026, 2, 3), "SALDO2", 4)});
    VZ_ASSERT_OK(zeitwert->refresh());
    env.set(QStringLiteral("zkto_vortrag2"), QStringLiteral("VORTRAG2"));
    vz::mt::Kontext &k = kontext();
    const QDate bis(2026, 2, 28);
    const QString zw = QStringLiteral("zeitwert");
    // Counts the statements on the session's connection; a difference of two readings is the cost
    // of the calls between them.
    const auto zaehler = [this] { return sitzung->connection().statementCount(); };
    // what the two give, each read alone and both together
    const auto vergleichen = [&](const char *fall, double saldo, double saldo2) {
        for (const char *p : {"P1", "P2"}) {
            const QString pers = QString::fromLatin1(p);
            // For both persons the pair must equal the two single calls. The fixed numbers are
            // checked for P1 only, so that a mistake common to both ways of reading still shows.
            const MtSalden s = mtSaldenbis(k, zw, QStringLiteral("SALDO2"), pers, bis);
            EXPECT_EQ(s.saldo, mtSaldobis(k, zw, QString(), pers, bis)) << fall << p;
            EXPECT_EQ(s.saldo2, mtSaldo2bis(k, zw, QStringLiteral("SALDO2"), pers, bis)) << fall << p;
            if (pers == u"P1") {
                EXPECT_EQ(s.saldo, saldo) << fall;
                EXPECT_EQ(s.saldo2, saldo2) << fall;
            }
        }
    };
    // the first carried-forward row of the start day, the rows of both accounts in the period
    vergleichen("gespeichert", 85, 41);
    // The reading is taken after the first comparison, so the count covers one call on a cursor
    // without unsaved changes.
    auto vorher = zaehler();
    EXPECT_EQ(mtSaldenbis(k, zw, QStringLiteral("SALDO2"), QStringLiteral("P1"), bis).saldo, 85);
    EXPECT_EQ(zaehler() - vorher, 1u) << "both balances with one statement";
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_3"));
    // With an empty name for the second account its balance is 0; the carried-forward 40 is not
    // added on its own.
    EXPECT_EQ(mtSaldenbis(k, zw, QString(), QStringLiteral("P1"), bis).saldo2, 0) << "no second account";

    // rows changed and not saved count as the cursor shows them: another
    // person's, then the person's own (a balance row changed, one appended,
    // the first carried-forward row deleted)
    VZ_ASSERT_OK(zeitwert->append(wert("P2", QDate(2026, 2, 4), "SALDO", 100)));
    vergleichen("andere Person", 85, 41);
    EXPECT_EQ(mtSaldenbis(k, zw, QStringLiteral("SALDO2"), QStringLiteral("P2"), bis).saldo, 111);
    VZ_ASSERT_OK(zeitwert->append(wert("P1", QDate(2026, 2, 20), "GLSALDO", 300)));
    vergleichen("angehaengt", 385, 41);
    VZ_ASSERT_OK(zeitwert->setOrder(QStringLiteral("zeitwert_3")));
    // The seek finds the first VORTRAG row, the 50. After its removal the 7 is the first one, so
    // the balance falls by 43 from 385 to 342.
    ASSERT_TRUE(*zeitwert->seek(QStringLiteral("P1        VORTRAG   20260201")));
    VZ_ASSERT_OK(zeitwert->remove());
    vergleichen("geloescht", 342, 41);
    ASSERT_TRUE(*zeitwert->seek(QStringLiteral("P1        SALDO2    20260203")));
    // The row just found changes from 1 to 9, which moves the second balance from 41 to 49 and
    // leaves the first alone.
    VZ_ASSERT_OK(zeitwert->replace(QStringLiteral("wert"), 9));
    vergleichen("geaendert", 342, 49);
    // Drops all the unsaved changes at once, so the following cases start again from the stored
    // rows.
    zeitwert->revert();

    // an account named twice counts twice, as each balance reads it
    env.set(QStringLiteral("zkto_glsaldo"), QStringLiteral("SALDO"));
    vergleichen("doppelt", 110, 41);
    // a filtered cursor: the rows it shows
    VZ_ASSERT_OK(zeitwert->setFilter(Condition::ne(QStringLiteral("zkto_nr"), QStringLiteral("VORTRAG"))));
    vergleichen("gefiltert", 60, 41);
    VZ_ASSERT_OK(zeitwert->setFilter(Condition()));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtZeitwert, TheDayBalanceAndTheSecondBalance)
{
    // P9 gets a weekly model and a planned day, which makes D a flexitime day. Its ANW and SOLL
    // equal those of P1, so a different result can only come from KERN.
    zeilen("pers", {R({{"pers_nr", "P9"}, {"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
    zeilen("zpla", {R({{"pers_nr", "P9"}, {"datum", D}, {"ztag_nr", "GLEIT"}})});
    zeilen("zeitwert", {wert("P1", D, "ANW", 390), wert("P1", D, "SOLL", 480), wert("P9", D, "ANW", 390),
                        wert("P9", D, "SOLL", 480), wert("P9", D, "KERN", 10)});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    // 390 - 480 by the member lines of SALDO; for P9 GLSALDO takes off 10 more.
    EXPECT_EQ(mtSaldoamTag(k, QStringLiteral("P1"), D), -90);
    // The text has two columns of ten characters. The second stays blank until zkto_saldo2 names
    // an account, and then shows that account's sum for the day.
    EXPECT_EQ(mtSaldiamTag(k, QStringLiteral("P1"), D), QStringLiteral("    -90,00") + QString(10, u' '));
    EXPECT_EQ(mtSaldoamTag(k, QStringLiteral("P9"), D), -100) << "a flexitime day";
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2X"));
    EXPECT_EQ(mtSaldiamTag(k, QStringLiteral("P1"), D), QStringLiteral("    -90,00    390,00"));
}

TEST_P(MtZeitwert, SetInsertAndDelete)
{
    // Y1 has two rows, one of a booking and one without, to show which of them a set changes.
    zeilen("zeitwert", {wert("P1", D, "Y1", 11, "A1"), wert("P1", D, "Y1", 12)});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    struct Schritt {
        double wert;
        QStringList danach;
    };
    // A value of 0 means two things: it inserts a row when the account has none on that day and
    // deletes the row when there is one. The order of the steps matters, since each builds on the
    // row the last one left.
    const Schritt schritte[] = {
        {0, {"P1 X1 17.03.   0 1"}},  // none: a row with 0 is inserted
        {15, {"P1 X1 17.03.   15 1"}}, // replaced
        {0, {}},                       // deleted
    };
    for (const Schritt &s : schritte) {
        ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QStringLiteral("X1"), s.wert, QString(), 1));
        EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("zeitwert"));
        // The function only changes the buffer; without this save the query in gespeichert() would
        // not see the step.
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        QStringList x;
        for (const QString &z : gespeichert())
            if (z.startsWith(QStringLiteral("P1 X1")))
                x.append(z);
        EXPECT_EQ(x, s.danach) << s.wert;
    }
    // Here kst3_nr, auft_nr and the status are given and must arrive in the row, which is later
    // expected as "AUF K3 8 0".
    ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QStringLiteral("K3"), QStringLiteral("X2"), 8,
                                    QStringLiteral("AUF"), 0));
    // a set changes the first row whatever its booking part and keeps its other fields
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y1"), 33));
    // With NurUngleichNull a missing row is not created for 0, so Y2 stays absent; by default Y3
    // gets a row with 0. The -5 is not zero and is inserted.
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y2"), 0, MtNeu::NurUngleichNull));
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y3"), 0));
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y4"), -5, MtNeu::NurUngleichNull));
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
    EXPECT_EQ(gespeichert(), (QStringList{"P1 X2 17.03. AUF K3 8 0", "P1 Y1 17.03. A1  33 1", "P1 Y1 17.03.   12 1",
                                          "P1 Y3 17.03.   0 1", "P1 Y4 17.03.   -5 1"}));

    // a row another workstation stored meanwhile is changed, not doubled
    zeilen("zeitwert", {wert("P1", D, "Z1", 4)});
    {
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Z1"), 9));
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        VZ_ASSERT_OK(t.commit());
    }
    EXPECT_TRUE(gespeichert().contains(QStringLiteral("P1 Z1 17.03.   9 1")));
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("zkto_nr = 'Z1'")), 1);
    EXPECT_TRUE(interaction().shown().isEmpty());

    // without the caller's table nothing is written and the reason is shown
    sitzung->close(QStringLiteral("zeitwert"));
    EXPECT_FALSE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y9"), 1));
    EXPECT_FALSE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QStringLiteral("Y9"), 1, QString(), 1));
    // One box for each of the two refused calls.
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("zkto_nr = 'Y9'")), 0);
}

// With MtZeile::Tageszeile the writer looks for the row without a booking part and passes over a
// booking's row, even though that one comes first in the order.
TEST_P(MtZeitwert, ADayRowSetLeavesTheValuesOfBookings)
{
    // a booking's value of the account comes first on zeitwert_3
    zeilen("zeitwert", {wert("P1", D, "T1", 60, "AUF1"), wert("P1", D, "T2", 20, "AUF1")});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    struct Schritt {
        const char *zkto;
        double wert;
        QStringList danach; // the account's stored rows afterwards
    };
    // T1 runs through insert, replace and delete beside a booking's 60 that must not move. T2
    // shows that a booking's row does not count as an existing day row: 0 inserts one instead of
    // deleting the 20.
    const Schritt schritte[] = {
        {"T1", 30, {"P1 T1 17.03. AUF1  60 1", "P1 T1 17.03.   30 1"}}, // the day row inserted beside the booking's
        {"T1", 45, {"P1 T1 17.03. AUF1  60 1", "P1 T1 17.03.   45 1"}}, // the day row replaced
        {"T1", 0, {"P1 T1 17.03. AUF1  60 1"}},                          // the day row deleted, the booking's stays
        {"T2", 0, {"P1 T2 17.03. AUF1  20 1", "P1 T2 17.03.   0 1"}},   // none: a day row with 0
    };
    for (const Schritt &s : schritte) {
        // Each step is saved and committed on its own, so the next finds its result as stored
        // rows.
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QString::fromLatin1(s.zkto), s.wert,
                                        QString(), 1, MtZeile::Tageszeile));
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        VZ_ASSERT_OK(t.commit());
        QStringList x;
        for (const QString &z : gespeichert())
            if (z.startsWith(QStringLiteral("P1 ") + QString::fromLatin1(s.zkto)))
                x.append(z);
        EXPECT_EQ(x, s.danach) << s.zkto << " " << s.wert;
    }
    // the first-row set replaces the booking's value
    ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QStringLiteral("T1"), 5, QString(), 1));
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
    EXPECT_TRUE(gespeichert().contains(QStringLiteral("P1 T1 17.03. AUF1  5 1")));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtZeitwert, AllBalancesAndADaysValuesThroughSecondHandles)
{
    // The blanks around the first name part are intended: the joined name has to come out as
    // "Muster, Max".
    zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", " Muster "}, {"name2", "Max"}}),
                    R({{"pers_nr", "P2"}, {"name1", "Probe"}, {"name2", "Pia"}})});
    zeilen("zkto", {konto("0100", "Anwesend"), konto("0200", "Mehrarbeit", 4)});
    const QDate jan(2026, 1, 1);
    // For January P1 has 10, 5 and the 100 carried forward on the first day, 115 in all; the 1000
    // carried forward a day later and the February row stay out. P3 has only a value for the
    // second balance.
    zeilen("zeitwert", {wert("P1", jan.addDays(1), "SALDO", 10), wert("P1", jan.addDays(2), "GLSALDO", 5),
                        wert("P1", jan, "VORTRAG", 100), wert("P1", jan.addDays(1), "VORTRAG", 1000),
                        wert("P1", QDate(2026, 2, 15), "SALDO", 2000), wert("P1", jan.addDays(1), "SW-SALDO", 7),
                        wert("P1", jan, "SW-VORTRAG", 3), wert("P2", jan.addDays(4), "SALDO", 20),
                        wert("P3", jan.addDays(1), "SW-SALDO", 9), wert("P1", D, "0100", 60, "A1"),
                        wert("P1", D, "0200", 30), wert("P1", D, "NIX", 5), wert("P1", D, "", 7)});
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    // The second run must replace the two result tables of the first; rows left over would change
    // the row counts.
    for (int lauf = 0; lauf < 2; ++lauf) {
        ASSERT_TRUE(mtAlleSalden(k, jan, QDate(2026, 1, 31)));
        EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("curAlleSalden"));
        auto r = sitzung->query(Query(QStringLiteral(
            "SELECT \"pers_nr\", \"name\", \"saldo\", \"saldo2\" FROM {curAlleSalden} ORDER BY \"pers_nr\"")));
        ASSERT_TRUE(r.ok());
        // P3 has no row of the first balance and so appears only in curAlleSalden2.
        ASSERT_EQ(r->rows.size(), 2);
        EXPECT_EQ(r->rows[0][1].toString().trimmed(), QStringLiteral("Muster, Max"));
        EXPECT_EQ(r->rows[0][2].toDouble(), 115);
        // The second balance of P1 is SW-SALDO 7 plus SW-VORTRAG 3 on the start day.
        EXPECT_EQ(r->rows[0][3].toDouble(), 10);
        EXPECT_EQ(r->rows[1][0].toString().trimmed(), QStringLiteral("P2"));
        EXPECT_EQ(r->rows[1][3].toDouble(), 20) << "without a second balance saldo2 stays the sum";
        auto r2 = sitzung->query(Query(QStringLiteral("SELECT \"pers_nr\", \"saldo2\" FROM {curAlleSalden2} ORDER BY \"pers_nr\"")));
        ASSERT_TRUE(r2.ok());
        ASSERT_EQ(r2->rows.size(), 2);
        EXPECT_EQ(r2->rows[1][0].toString().trimmed(), QStringLiteral("P3"));
        EXPECT_EQ(r2->rows[1][1].toDouble(), 9);
    }

    // a day's values: stored rows only, accounts that exist, after the caller's placeholder row
    ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("0200"), 999));
    // The list starts with one empty entry. The first reading leaves no trace of it, so two values
    // give two entries.
    k.mxZktowert.zeilen = {vz::mt::Zeitkontozeile()};
    ASSERT_TRUE(mtZeitwertLesen(k, QStringLiteral("P1"), D));
    auto liste = [&] {
        QStringList out;
        for (const auto &z : k.mxZktowert.zeilen)
            out.append(z.auft_nr.trimmed() + u'|' + z.zkto_nr.trimmed() + u'|' + QString::number(z.minuten) + u'|'
                       + z.bez.trimmed() + u'|' + QString::number(z.typ));
        return out;
    };
    // Rows without a booking part come first. NIX and the empty code are missing because no such
    // account is in zkto; the last number is the account's type.
    const QStringList einmal{"|0200|30|Mehrarbeit|4", "A1|0100|60|Anwesend|1"};
    EXPECT_EQ(liste(), einmal);
    // A second reading appends to the list instead of replacing it, so a caller wanting only one
    // day has to empty the list first.
    ASSERT_TRUE(mtZeitwertLesen(k, QStringLiteral("P1"), D));
    EXPECT_EQ(liste(), einmal + einmal);
    EXPECT_FALSE(mtZeitwertLesen(k, QStringLiteral("P1"), D.addDays(1)));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtZeitwert, TheWeeklyPeriodEnds)
{
    zeilen("info", {R({{"wbisdat", QDate(2025, 12, 28)}})});
    Cursor &info = use(*sitzung, QStringLiteral("info"));
    // The cursor is placed on the only row because replace in the loop changes the current row.
    VZ_ASSERT_OK(info.first());
    vz::mt::Kontext &k = kontext();
    struct Fall {
        QDate wbisdat;
        int modus;
        QDate ende;
    };
    // The month is that of the day after wbisdat. Mode 1 gives a last Sunday in the month, mode 2
    // the Sunday closing the week in which the month ends: for 31 January that is February, whose
    // last day is a Saturday, so 22 February and 1 March. Another mode or a null date gives a null
    // date.
    const Fall faelle[] = {
        {QDate(2025, 12, 28), 2, QDate(2026, 1, 4)},  // Sunday 28th, the month ends on Wednesday 31st
        {QDate(2025, 12, 28), 1, QDate(2026, 1, 25)}, // a week on, the last Sunday of January
        {QDate(2026, 1, 31), 1, QDate(2026, 2, 22)},  // the next day starts a month
        {QDate(2026, 1, 31), 2, QDate(2026, 3, 1)},
        {QDate(2026, 2, 28), 2, QDate(2026, 4, 5)},
        {QDate(2025, 12, 28), 3, QDate()},
        {QDate(), 1, QDate()},
    };
    for (const Fall &f : faelle) {
        VZ_ASSERT_OK(info.replace(QStringLiteral("wbisdat"), f.wbisdat));
        EXPECT_EQ(mt_WoPeab_Bis(k, f.modus), f.ende) << f.wbisdat.toString(Qt::ISODate).toStdString() << " " << f.modus;
    }
}

TEST_P(MtZeitwert, ADaysSumAccountCostsOneSeekPerMemberLine)
{
    zeilen("zeitwert", {wert("P1", D, "0100", 60, "A1"), wert("P1", D, "0100", 40), wert("P1", D, "0200", 60),
                        wert("P1", D, "0300", 10), wert("P1", D, "SUB", 1000)});
    // zktosumm is opened before the counting starts, so opening it is not part of the measured
    // cost.
    use(*sitzung, QStringLiteral("zktosumm"));
    VZ_ASSERT_OK(zeitwert->refresh());
    vz::mt::Kontext &k = kontext();
    Connection &conn = sitzung->connection();
    auto kosten = [&] {
        const quint64 vorher = conn.statementCount();
        // The sum is checked along with the cost, so a cheap but wrong reading cannot pass: 100 +
        // 1000 - 30 - 10 = 1060.
        EXPECT_EQ(mtZeitSummen(k, QStringLiteral("P1"), D, QStringLiteral("SUM")), 1100 - 30 - 10 + 0);
        return conn.statementCount() - vorher;
    };
    const quint64 klein = kosten();
    const int glieder = 7; // the member lines of SUM
    // Seven member lines allow at most 1 + 2 * 7 = 15 statements.
    EXPECT_LE(klein, quint64(1 + 2 * glieder));

    // many more rows: other persons, other days, the same accounts around the day
    QList<RowValues> viele;
    // 1600 rows are added, none of them for a member account of P1 on D. The sum therefore stays
    // the same, and a reading that scans the person, the day or the account would show in the
    // count.
    for (int i = 0; i < 400; ++i) {
        viele.append(wert(QStringLiteral("Q%1").arg(i).toLatin1().constData(), D, "0100", 1));
        viele.append(wert("P1", D.addDays(1 + i), "0100", 1));
        viele.append(wert("P1", D.addDays(-1 - i), "0200", 1));
        viele.append(wert("P1", D, QStringLiteral("X%1").arg(i).toLatin1().constData(), 1));
    }
    zeilen("zeitwert", viele);
    // Equal, not merely below the bound: the cost must not depend on the size of the table.
    EXPECT_EQ(kosten(), klein);
}

TEST_P(MtZeitwert, ProcessesSettingTheSameDayValuesNeverDoubleARow)
{
    // The children work on the same database and are started together; the parent looks at the
    // table only after this call.
    vz::test::mtKinderLaufen(QStringLiteral("setzen"), kProzesse, engine(), folder());
    auto r = sitzung->query(Query(QStringLiteral(
        "SELECT \"datum\", count(*) FROM {zeitwert} WHERE \"pers_nr\" = ? AND \"zkto_nr\" = ? GROUP BY \"datum\""),
                                  {QStringLiteral("P1"), QStringLiteral("SALDO")}));
    ASSERT_TRUE(r.ok());
    // All 60 days must be there, each with exactly one row. The values are not checked, because
    // which child writes a day last is not determined.
    EXPECT_EQ(r->rows.size(), kTage);
    for (const auto &z : r->rows)
        EXPECT_EQ(z[1].toInt(), 1) << z[0].toDate().toString(Qt::ISODate).toStdString();
}

// A run's window on a person's days gives the sums and balances the cursor
// gives and writes the same rows, reading nothing while it holds; a change
// of the cursor that is not the engine's own ends it.
TEST_P(MtZeitwert, TheWindowOnAPersonsDaysGivesWhatTheCursorGives)
{
    // The window will cover D and the days beside it. The rows at D + 5 and D - 10 lie outside it,
    // and P2 must never enter a sum.
    zeilen("zeitwert", {wert("P1", D, "0100", 60, "A1"), wert("P1", D, "0100", 40), wert("P1", D, "0200", 60),
                        wert("P1", D, "0300", 10), wert("P1", D, "SUB", 1000), wert("P1", D.addDays(-1), "0100", 8),
                        wert("P1", D.addDays(1), "0400", 2), wert("P1", D.addDays(5), "0100", 500),
                        wert("P1", D.addDays(-10), "0100", 300), wert("P2", D, "0100", 77)});
    VZ_ASSERT_OK(zeitwert->refresh());
    Connection &conn = sitzung->connection();
    // Runs the same steps with or without the window and writes every result into out. Each run is
    // rolled back at its end, so both start from the same rows and their texts can be compared
    // line by line.
    auto ablauf = [&](bool mitFenster, QStringList &out) {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        k.setStammzeilenMerken(true); // as a run: the sum accounts are read once
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        if (mitFenster) {
            ASSERT_TRUE(mtTageswerteLesen(k, QStringLiteral("P1"), D.addDays(-1), D.addDays(1)));
        }
        auto lesen = [&](const char *wann) {
            const quint64 vorher = conn.statementCount();
            QStringList z{QString::fromLatin1(wann)};
            for (int tag = -1; tag <= 1; ++tag)
                for (const char *konto : {"SUM", "SUB", "SALDO"})
                    z.append(QString::number(
                        mtZeitSummen(k, QStringLiteral("P1"), D.addDays(tag), QString::fromLatin1(konto))));
            z.append(QString::number(
                mtSummzktovonbis(k, QStringLiteral("0100"), QStringLiteral("P1"), D.addDays(-1), D.addDays(1))));
            // The count stops before the wider range is read, since that one goes to the cursor
            // and may cost statements.
            const quint64 imFenster = conn.statementCount() - vorher;
            // beyond the window's days: the cursor
            z.append(QString::number(
                mtSummzktovonbis(k, QStringLiteral("0100"), QStringLiteral("P1"), D.addDays(-10), D.addDays(5))));
            out.append(z.join(u' '));
            return imFenster;
        };
        // The first reading also fetches the sum accounts, which are then remembered; only the
        // second one must cost nothing.
        lesen("vorher");
        const quint64 erst = lesen("noch einmal");
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y1"), 33));
        // The value is stored as 70, so the window has to show the rounded number before the save,
        // as the cursor does.
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("0100"), 70.004));
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QStringLiteral("Y2"), 0, MtNeu::NurUngleichNull));
        ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QStringLiteral("X1"), 0, QString(), 1));
        ASSERT_TRUE(mt_zeitwert_Ins_Upd(k, QStringLiteral("P1"), D, QString(), QStringLiteral("0200"), 0, QString(), 1));
        ASSERT_TRUE(mtZeitwertLoeschen(k, QStringLiteral("P1"), D, QStringLiteral("0300")));
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D.addDays(-1), QStringLiteral("0100"), 9));
        const quint64 danach = lesen("gesetzt");
        // Whether the window holds is asked before the save, because the save itself changes the
        // cursor. The call after it tells the window that this change was the run's own.
        const bool galt = mtTageswerteGilt(k);
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        if (galt)
            mtTageswerteGespeichert(k);
        lesen("gespeichert");
        // A write after the save must still find its way into the window, on another of its days.
        ASSERT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D.addDays(1), QStringLiteral("0100"), 5));
        lesen("morgen");
        if (mitFenster) {
            EXPECT_EQ(erst, 0u) << "read from the window";
            EXPECT_EQ(danach, 0u);
            EXPECT_TRUE(galt);
            EXPECT_TRUE(mtTageswerteGilt(k));
        }
        // a change that is not the engine's (as a hook's exchange makes) ends the window
        VZ_ASSERT_OK(zeitwert->append(wert("P1", D, "0100", 7)));
        lesen("fremd");
        EXPECT_FALSE(mtTageswerteGilt(k));
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}));
        out.append(gespeichert());
        EXPECT_TRUE(k.gesammelt().isEmpty());
        // The rollback takes back the stored rows, the revert what the cursor still holds; the
        // second run needs both.
        VZ_ASSERT_OK(t.rollback());
        zeitwert->revert();
    };
    QStringList ohne, mit;
    ablauf(false, ohne);
    ablauf(true, mit);
    EXPECT_EQ(mit, ohne);
    EXPECT_TRUE(ohne.contains(QStringLiteral("P1 0100 17.03. A1  70 1"))) << ohne.join(u'\n').toStdString();
    // The ten rows from the start of the test, none of the two runs' own.
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert")), 10) << "both rolled back";
}

// A window that keeps the values it is given itself (the run's) shows the
// sums the cursor shows through every kind of write, puts its values into
// the cursor before the cursor is read past it, and stores, after the
// cursor's save, the rows in the order a save of the cursor stores them.
TEST_P(MtZeitwert, AWindowKeepingItsValuesItselfShowsAndStoresWhatTheCursorDoes)
{
    zeilen("zeitwert", {wert("P1", D, "0100", 60, "A1"), wert("P1", D, "0200", 60), wert("P1", D.addDays(-1), "0100", 8),
                        wert("P1", D.addDays(-10), "0100", 300)});
    VZ_ASSERT_OK(zeitwert->refresh());
    // Three ways for the same steps: the cursor alone, a window beside the cursor, and a window
    // that keeps new values itself until they are written.
    enum class Art { OhneFenster, Fenster, Selbst };
    const QString p1 = QStringLiteral("P1");
    auto ablauf = [&](Art art, QStringList &out) {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        k.setStammzeilenMerken(true);
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        if (art != Art::OhneFenster) {
            ASSERT_TRUE(mtTageswerteLesen(k, p1, D.addDays(-1), D.addDays(1)));
            // The window must have been read first; this call only switches it to keeping the
            // values it is given.
            if (art == Art::Selbst)
                mtTageswerteSelbstHalten(k);
        }
        auto lesen = [&](const QString &wann) {
            QStringList z{wann};
            for (int tag = -1; tag <= 1; ++tag)
                for (const char *konto : {"SUM", "SUB", "SALDO"})
                    z.append(QString::number(mtZeitSummen(k, p1, D.addDays(tag), QString::fromLatin1(konto))));
            // ANW is summed across the three days because most of its rows are new, so a value
            // held outside the cursor would be missing here if the range were read from the cursor
            // alone.
            z.append(QString::number(mtSummzktovonbis(k, QStringLiteral("ANW"), p1, D.addDays(-1), D.addDays(1))));
            out.append(z.join(u' '));
        };
        // each step, then the sums it leaves
        const std::vector<std::pair<const char *, std::function<bool()>>> schritte{
            {"neu", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("ANW"), 480.004); }},
            {"ersetzt", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("ANW"), 470); }},
            {"null nicht neu", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("SOLL"), 0, MtNeu::NurUngleichNull); }},
            {"null neu", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("KERN"), 0); }},
            {"negativ", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("0500"), -5, MtNeu::NurPositiv); }},
            {"nie", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("0600"), 5, MtNeu::Nie); }},
            {"soll", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("SOLL"), 450); }},
            {"gemindert", [&] { return mtZeitwertMindern(k, p1, D, QStringLiteral("SOLL"), 50); }},
            {"weggemindert", [&] { return mtZeitwertMindern(k, p1, D, QStringLiteral("KERN"), 0); }},
            {"gespeicherte ersetzt", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("0100"), 65); }},
            {"vortag", [&] { return mtZeitwertSetzen(k, p1, D.addDays(-1), QStringLiteral("ANW"), 400); }},
            {"morgen", [&] { return mtZeitwertSetzen(k, p1, D.addDays(1), QStringLiteral("0400"), 2); }},
            {"morgen weg", [&] { return mtZeitwertLoeschen(k, p1, D.addDays(1), QStringLiteral("0400")); }},
            {"gespeicherte weg", [&] { return mtZeitwertLoeschen(k, p1, D, QStringLiteral("0200")); }},
            // a writer without a step of its own, after the window's values
            {"ins_upd", [&] { return mt_zeitwert_Ins_Upd(k, p1, D, QString(), QStringLiteral("0300"), 10, QString(), 1); }},
            {"danach", [&] { return mtZeitwertSetzen(k, p1, D, QStringLiteral("0400"), 4); }},
            // a read past the window's days, then more of its own
            {"weit", [&] { return mtSummzktovonbis(k, QStringLiteral("0100"), p1, D.addDays(-10), D) == 373; }},
            {"zuletzt", [&] { return mtZeitwertSetzen(k, p1, D.addDays(1), QStringLiteral("ANW"), 300); }},
        };
        // After every step all sums are written down, so a difference shows at the step that
        // caused it. The step "weit" reads back to D - 10 and expects 300 + 8 + 65 = 373; the 65
        // was set a few steps before and is not saved, so kept values must have reached the cursor
        // by then.
        for (const auto &[name, schritt] : schritte) {
            EXPECT_TRUE(schritt()) << name;
            lesen(QString::fromLatin1(name));
        }
        const bool galt = mtTageswerteGilt(k);
        // The cursor is saved first and the window's own rows are written after it. The other way
        // round, the record numbers would follow a different order than in the run with the cursor
        // alone.
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}, SaveLevel::Caller));
        // Called for all three ways; where no window keeps values it has to succeed as well.
        ASSERT_TRUE(mtTageswerteSchreiben(k));
        if (galt)
            mtTageswerteGespeichert(k);
        lesen(QStringLiteral("gespeichert"));
        // ANW was new in this transaction and has been stored by now, so this set has to change
        // that row; inserting again would leave two.
        EXPECT_TRUE(mtZeitwertSetzen(k, p1, D, QStringLiteral("ANW"), 10)) << "a stored row of its own replaced";
        VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert")}, SaveLevel::Caller));
        ASSERT_TRUE(mtTageswerteSchreiben(k));
        // the rows as stored, in the order of their record numbers
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"pers_nr\", \"zkto_nr\", \"datum\", \"auft_nr\", "
                                                     "\"kst3_nr\", \"wert\", \"status\", \"schutz\", \"text\" "
                                                     "FROM {zeitwert} ORDER BY \"vz_recno\"")));
        ASSERT_TRUE(r.ok());
        for (const auto &z : r->rows) {
            QStringList feld;
            for (const QVariant &v : z)
                feld.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
            out.append(feld.join(u'|'));
        }
        EXPECT_TRUE(k.gesammelt().isEmpty());
        VZ_ASSERT_OK(t.rollback());
        zeitwert->revert();
    };
    QStringList ohne, fenster, selbst;
    ablauf(Art::OhneFenster, ohne);
    ablauf(Art::Fenster, fenster);
    ablauf(Art::Selbst, selbst);
    EXPECT_EQ(fenster, ohne);
    EXPECT_EQ(selbst, ohne);
    // The fields are person, account, day, empty auft_nr and kst3_nr, the value 10 from the last
    // set, status 1, schutz 0 and an empty text. The comparison above could also hold for two
    // empty lists; this line rules that out.
    EXPECT_TRUE(ohne.contains(QStringLiteral("P1|ANW|2026-03-17|||10|1|0|"))) << ohne.join(u'\n').toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert")), 4) << "each rolled back";
}

// Rows written at once past a cursor's buffer are stored rows inside the
// caller's level only: refused without one, gone with its rollback, and a
// refused value writes nothing.
TEST_P(MtZeitwert, RowsWrittenAtOnceAreStoredInTheCallersLevelOnly)
{
    const QStringList felder{QStringLiteral("pers_nr"), QStringLiteral("datum"), QStringLiteral("zkto_nr"),
                             QStringLiteral("wert")};
    // The values lie in one flat list, row after row: eight values for four fields are two rows.
    const QList<QVariant> zwei{QStringLiteral("P1"), D, QStringLiteral("ANW"), 2.126, QStringLiteral("P1"),
                               D.addDays(1), QStringLiteral("ANW"), 2};
    EXPECT_FALSE(insertAtOnce(*sitzung, QStringLiteral("zeitwert"), felder, zwei).ok()) << "no open level";
    {
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        VZ_ASSERT_OK(insertAtOnce(*sitzung, QStringLiteral("zeitwert"), felder, zwei));
        // The cursor does not count these rows as changes of its own, so saving it later will not
        // write them again.
        EXPECT_FALSE(zeitwert->hasChanges());
        // The value is rounded to two decimals, 2.126 to 2.13, and the status, which is not among
        // the fields, is 0.
        EXPECT_EQ(gespeichert(), (QStringList{"P1 ANW 17.03.   2.13 0", "P1 ANW 18.03.   2 0"}));
        VZ_ASSERT_OK(zeitwert->setOrder(QStringLiteral("zeitwert_3")));
        const auto gefunden = zeitwert->seek(QStringLiteral("P1        ANW       20260318"));
        ASSERT_TRUE(gefunden.ok() && *gefunden) << "the cursor reads them";
        EXPECT_EQ(zeitwert->value(QStringLiteral("wert")).toDouble(), 2);
        // a value too wide for its field, after a good row: nothing of the call
        const QList<QVariant> falsch{QStringLiteral("P1"), D.addDays(2), QStringLiteral("ANW"), 1,
                                     QStringLiteral("P1"), D.addDays(3), QStringLiteral("ANW"), 1e15};
        EXPECT_FALSE(insertAtOnce(*sitzung, QStringLiteral("zeitwert"), felder, falsch).ok());
        // Three values cannot fill the four fields of a row, and an unknown field name is refused
        // too; the count of two rows below covers all three refusals.
        EXPECT_FALSE(insertAtOnce(*sitzung, QStringLiteral("zeitwert"), felder, zwei.mid(0, 3)).ok()) << "values not a whole row";
        EXPECT_FALSE(insertAtOnce(*sitzung, QStringLiteral("zeitwert"), {QStringLiteral("gibtsnicht")}, {1}).ok());
        EXPECT_EQ(gespeichert().size(), 2);
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert")), 0);
    // The same seek succeeded inside the transaction, so the cursor must not answer from the row
    // it read then.
    const auto danach = zeitwert->seek(QStringLiteral("P1        ANW       20260318"));
    ASSERT_TRUE(danach.ok());
    EXPECT_FALSE(*danach) << "the rows went with the level";
}

// The window is read under the person's lock: while the transaction holds it
// the writers ask for it no more; after the level it was read in rolled back,
// and in a later transaction, they ask again (on SQLite the immediate
// transaction is the lock: no statement either way).
TEST_P(MtZeitwert, TheWindowHoldsThePersonsLockWhileTheTransactionHoldsIt)
{
    Connection &conn = sitzung->connection();
    // Number of statements one request for the lock costs on each engine.
    const quint64 frage = engine() == Engine::Postgres ? 1 : 0;
    // The context lives longer than the transactions below, and the window with it; that is what
    // allows a lock to be gone while the window still holds.
    vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
    // Sets one value and returns how many statements it took.
    auto setzen = [&](const char *konto) {
        const quint64 vorher = conn.statementCount();
        EXPECT_TRUE(mtZeitwertSetzen(k, QStringLiteral("P1"), D, QString::fromLatin1(konto), 5));
        return conn.statementCount() - vorher;
    };
    {
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        {
            Transaction innen(*sitzung);
            ASSERT_TRUE(mtTageswerteLesen(k, QStringLiteral("P1"), D, D));
            // No look-up is needed either, since the window already knows that the day has no such
            // row.
            EXPECT_EQ(setzen("Y1"), 0u) << "a new value of the window's day, under the window's lock";
            // Rolling back the inner level releases the locks taken in it, while the outer
            // transaction goes on.
            VZ_ASSERT_OK(innen.rollback());
        }
        EXPECT_EQ(setzen("Y2"), frage) << "the lock went with the level it was read in";
        // The request for Y2 was made in the outer level, so the lock now lasts until that level
        // ends.
        EXPECT_EQ(setzen("Y3"), 0u);
        VZ_ASSERT_OK(t.commit());
    }
    // The values were never saved by tableUpdate, so the commit left them in the buffer; they are
    // dropped here.
    zeitwert->revert();
    {
        Transaction t(*sitzung);
        // The window is read again after the revert, this time in the outermost level, so its lock
        // lasts up to the commit.
        ASSERT_TRUE(mtTageswerteLesen(k, QStringLiteral("P1"), D, D));
        EXPECT_EQ(setzen("Y4"), 0u);
        VZ_ASSERT_OK(t.commit());
    }
    // the window outlives that transaction (nothing changed the cursor since)
    Transaction t(*sitzung);
    EXPECT_EQ(setzen("Y5"), frage) << "a later transaction takes the lock again";
    // The window itself is still valid; only its lock had to be taken again.
    EXPECT_TRUE(mtTageswerteGilt(k));
    EXPECT_TRUE(k.gesammelt().isEmpty());
    VZ_ASSERT_OK(t.rollback());
    zeitwert->revert();
}

// Every TEST_P above runs once for each engine, and engineName supplies the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, MtZeitwert, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
