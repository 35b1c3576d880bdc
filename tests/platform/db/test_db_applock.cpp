// The presence on a data folder inside one process, on both engines: shared
// holds are one hold, a sole take turns it sole and its release shared again,
// a second sole take is refused; the named exclusive lock stays as it was.

#include "tests/support/dbsession.h"

#include "platform/db/applock.h"

#include <QFileInfo>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

class DbPresence : public DbSessionTest {
protected:
    const char *dictionary() const override { return "table t\nkind shared\nfield n I\nend\n"; }
};

TEST_P(DbPresence, SharedHoldsOfOneProcessAreOneHoldThatASoleTakeTurnsSoleAndBack)
{
    Session &s = session();
    Session &t = session();
    auto a = takePresence(s, LockMode::Shared);
    auto b = takePresence(t, LockMode::Shared);
    ASSERT_TRUE(a.ok() && *a && b.ok() && *b);
    if (engine() == Engine::Sqlite) {
        EXPECT_TRUE(QFileInfo::exists(presenceLockFile(folder().folder())));
    }

    auto allein = takePresence(s, LockMode::Sole);
    ASSERT_TRUE(allein.ok());
    ASSERT_TRUE(*allein) << "this process's own shared hold does not stand in the way";
    auto zweites = takePresence(t, LockMode::Sole);
    ASSERT_TRUE(zweites.ok());
    EXPECT_FALSE(*zweites) << "a second sole take is refused";
    // a shared take while this process has the folder alone is its own work
    auto waehrend = takePresence(t, LockMode::Shared);
    ASSERT_TRUE(waehrend.ok() && *waehrend);
    (*waehrend)->release();

    (*allein)->release();
    (*a)->release();
    auto wieder = takePresence(t, LockMode::Sole);
    ASSERT_TRUE(wieder.ok() && *wieder) << "the remaining shared hold turns sole again";
    (*wieder)->release();
    (*b)->release();

    // all given up: a sole take of its own, then nothing is held
    auto frei = takePresence(s, LockMode::Sole);
    ASSERT_TRUE(frei.ok() && *frei);
    frei->reset();
    auto danach = takePresence(s, LockMode::Sole);
    ASSERT_TRUE(danach.ok() && *danach);
    if (engine() == Engine::Sqlite) {
        EXPECT_TRUE(QFileInfo::exists(presenceLockFile(folder().folder()))) << "the companion file stays";
    }

    // the named lock of the same name is another lock
    auto benannt = ApplicationLock::tryTake(s, QStringLiteral("datenordner"),
                                            QFileInfo(presenceLockFile(folder().folder())).absolutePath()
                                                + QStringLiteral("/benannt.lock"));
    ASSERT_TRUE(benannt.ok() && *benannt);
    EXPECT_EQ((*benannt)->mode(), LockMode::Exclusive);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbPresence, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
