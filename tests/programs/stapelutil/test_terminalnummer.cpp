// The counter of text batch numbers on both engines: draw and give back
// against the stored heads and another workstation's draw, a busy counter,
// and two processes drawing at once.

#include "platform/db/session.h"
#include "programs/stapelutil/terminalnummer.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/gleichzeitig.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

using namespace vz::db;

namespace {

// Each test runs once per engine listed in the instantiation at the end. The tests drive the
// counter through the two functions under test and look at it through plain SQL, so a wrong stored
// value shows even when the returned number is right.
class Terminalnummer : public vz::test::GlDatenTest {
protected:
    // The text is static because the caller gets a bare pointer into it; a local QByteArray would
    // be gone on return.
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables({"stapko", "vrinfo"});
        return text.constData();
    }
    void SetUp() override
    {
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // asked for here before current() is used.
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
    }
    void ausfuehren(const QString &sql)
    {
        // ASSERT_TRUE leaves only this helper: after a failed statement the calling test carries
        // on.
        auto n = sitzung->execute(Query(sql));
        ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
    }
    // Returns every row, not just the first, so comparing with a one-element list also proves that
    // no second counter row appeared. A failed query is recorded as a failure and gives an empty
    // list.
    QStringList zaehler()
    {
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"stapko_nr\" FROM {vrinfo}")));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(z.value(0).toString());
        return out;
    }
    Session *sitzung = nullptr;
};

TEST_P(Terminalnummer, DrawAndGiveBack)
{
    ausfuehren(QStringLiteral("INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (41)"));
    auto nr = vz::stap::stapelnummerZiehen(*sitzung);
    ASSERT_TRUE(nr.ok()) << nr.error().text.toStdString();
    // The row holds the last number drawn: 41 stored and no heads give 42, and 42 is written back.
    EXPECT_EQ(*nr, 42);
    EXPECT_EQ(zaehler(), QStringList{"42"});
    // Two results in one: ok() says the call ran, the bool inside says whether the counter moved.
    // 42 is still the newest number, so it drops to 41.
    auto zurueck = vz::stap::stapelnummerZurueckgeben(*sitzung, 42);
    ASSERT_TRUE(zurueck.ok());
    EXPECT_TRUE(*zurueck);
    EXPECT_EQ(zaehler(), QStringList{"41"});

    // another workstation draws 43 after our 42: giving back 42 changes nothing
    ASSERT_EQ(*vz::stap::stapelnummerZiehen(*sitzung), 42);
    // Both draws use this one session; the second plays the other workstation.
    ASSERT_EQ(*vz::stap::stapelnummerZiehen(*sitzung), 43);
    zurueck = vz::stap::stapelnummerZurueckgeben(*sitzung, 42);
    ASSERT_TRUE(zurueck.ok());
    EXPECT_FALSE(*zurueck) << "42 stays a gap";
    EXPECT_EQ(zaehler(), QStringList{"43"});
}

// Heads an import copied in do not move the counter: the draw takes the
// higher of both. A fresh data folder has no counter row yet.
TEST_P(Terminalnummer, TheDrawSeesStoredHeadsAndAMissingRow)
{
    auto nr = vz::stap::stapelnummerZiehen(*sitzung);
    ASSERT_TRUE(nr.ok()) << nr.error().text.toStdString();
    // With neither counter row nor heads the first number is 1, and the draw creates the row.
    EXPECT_EQ(*nr, 1);
    EXPECT_EQ(zaehler(), QStringList{"1"});
    ausfuehren(QStringLiteral("INSERT INTO {stapko} (\"stapko_nr\", \"ascstapel\", \"status\") VALUES (50, 'x.txt', 1)"));
    nr = vz::stap::stapelnummerZiehen(*sitzung);
    ASSERT_TRUE(nr.ok());
    // The counter says 1, the highest head 50, so the draw gives 51 and the counter jumps there
    // instead of going to 2.
    EXPECT_EQ(*nr, 51);
    EXPECT_EQ(zaehler(), QStringList{"51"});
}

TEST_P(Terminalnummer, ABusyCounterChangesNothing)
{
    ausfuehren(QStringLiteral("INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (7)"));
    // The lock is held by this same thread until both calls are back, so they can end only by
    // giving up; 300 ms keeps that short.
    sitzung->settings().lockWaitMs = 300;
    const QString name = QStringLiteral("halter");
    {
        // The inner block destroys the query and the connection object before removeDatabase,
        // which Qt requires.
        QSqlDatabase halter = otherConnection(name);
        QSqlQuery q(halter);
        // another workstation holds the counter's lock
        if (engine() == Engine::Sqlite) {
            // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first
            // write and hold nothing.
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            // The lock blocks only callers that hash the same text, schema name plus ".vrinfo|",
            // so this must match the key the draw uses. It lasts until the transaction ends.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended('%1.vrinfo|', 0))")
                                   .arg(database().driver().schema())))
                << q.lastError().text().toStdString();
        }
        auto nr = vz::stap::stapelnummerZiehen(*sitzung);
        ASSERT_FALSE(nr.ok());
        EXPECT_EQ(nr.error().number, errc::Locked);
        EXPECT_EQ(nr.error().text, QString::fromUtf16(vz::stap::kStapelnummerBelegt));
        auto zurueck = vz::stap::stapelnummerZurueckgeben(*sitzung, 7);
        ASSERT_FALSE(zurueck.ok());
        EXPECT_EQ(zurueck.error().text, QString::fromUtf16(vz::stap::kStapelnummerBelegt));
        q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        halter.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Still 7: a draw that got through would have left 8, a give back 6.
    EXPECT_EQ(zaehler(), QStringList{"7"});
}

// Parent and child must use the same prefix. It stands above kKind because that is initialised
// from it, and within one file this happens in order of definition.
const QString kPraefix = QStringLiteral("VZ_TERMINALNUMMER");
constexpr int kJeProzess = 20;

// A child: draws numbers one after another and writes them.
int kindZieht(QTextStream &out)
{
    // The session is opened before the wait, so connecting does not spread out the start of the
    // draws.
    auto s = vz::test::kindSitzung(kPraefix, 5 * 60 * 1000);
    if (!s)
        return 2;
    vz::test::kindBereitUndWarten(kPraefix);
    for (int i = 0; i < kJeProzess; ++i) {
        auto nr = vz::stap::stapelnummerZiehen(*s);
        if (!nr) {
            // The parent reads each line as a number; an error text becomes 0 there and spoils the
            // comparison.
            out << nr.error().text << '\n';
            return 1;
        }
        out << *nr << '\n';
    }
    return 0;
}

// Registered before main runs; googletest owns and deletes the object, so the pointer is never
// used.
[[maybe_unused]] ::testing::Environment *const kKind =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindZieht));

TEST_P(Terminalnummer, TwoProcessesDrawDistinctNumbers)
{
    ausfuehren(QStringLiteral("INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (0)"));
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    // The filter is made of the instantiation's name and the fixture's name; renaming either means
    // changing it here.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Terminalnummer.*"), e);
    ASSERT_EQ(aus.size(), 2);
    QList<qint64> gezogen;
    for (const QString &a : aus)
        for (const QString &z : a.split(u'\n', Qt::SkipEmptyParts))
            gezogen.append(z.toLongLong());
    // How the processes interleave is open, so only the sorted numbers are compared: they must be
    // exactly 1 to 40. A number drawn twice or left out shifts the list.
    std::sort(gezogen.begin(), gezogen.end());
    QList<qint64> erwartet;
    for (qint64 n = 1; n <= 2 * kJeProzess; ++n)
        erwartet.append(n);
    EXPECT_EQ(gezogen, erwartet);
    EXPECT_EQ(zaehler(), QStringList{QString::number(2 * kJeProzess)});
}

INSTANTIATE_TEST_SUITE_P(Engines, Terminalnummer, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
