// Transaction levels, the one write transaction of a process, no box while a
// level is open, bounded lock waits, sole use, the number primitives under
// several processes, and a process killed in the middle of a save - on both
// engines.

#include "tests/support/dbsession.h"

#include "platform/db/durability.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/statementrecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlDriver>
#include <QTextStream>

#include <sqlite3.h>

#include <csignal>
#include <iostream>
#include <thread>
#include <unistd.h>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

// Both databases of these tests are made from this dictionary. The unique tag of zug covers kreis
// and nr together, so the same number may stand under two kreis values but not twice under one. ta
// and tb have the same fields, which lets one loop fill either of them.
const char *const kZaehler = R"(
table zaehl
kind shared
field name    C 10
field wert    N 10 0
tag zaehl_1   name unique
end
table zug
kind shared
field kreis   C 2
field nr      N 10 0
field proc    I
tag zug_1     kreis+STR(nr,10) unique
end
table ta
kind shared
field nr      C 4
field txt     C 10
tag ta_1      nr unique
end
table tb
kind shared
field nr      C 4
field txt     C 10
tag tb_1      nr unique
end
table pool
kind shared
field nummer  N 8 0
field vergeben L
field von     C 10
tag pool_1    nummer unique
end
)";

// The results expected of the draws follow from these three: 4 processes with 200 draws each give
// the numbers 1 to 800, and the counter goes from 1000 to 1800.
constexpr int kDrawsPerProcess = 200;
constexpr int kProcesses = 4;
constexpr qint64 kCounterStart = 1000;

// ---- child processes: the test binary started again with VAZIDO_DB_CHILD

DatabaseConfig childConfig()
{
    DatabaseConfig c;
    // Only the exact text "postgres" selects PostgreSQL; any other value, also an unset variable,
    // means SQLite.
    c.engine = qEnvironmentVariable("VAZIDO_DB_CHILD_ENGINE") == QLatin1String("postgres") ? Engine::Postgres
                                                                                          : Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable("VAZIDO_DB_CHILD_FOLDER");
    if (c.engine == Engine::Postgres) {
        // Host and database name come from the test helpers and not from the VAZIDO_DB_CHILD
        // variables, so the child needs only engine and folder from its parent to find the
        // database.
        c.host = vz::test::pgSocketDir().value_or(QString());
        c.databaseName = vz::test::pgDatabaseName();
        c.userName = QStringLiteral("postgres");
    }
    return c;
}

// One pass of the loop is one save: a number for zug, one step of the counter and the row that
// uses the number, all under one Transaction. An early return leaves the Transaction uncommitted,
// and its destructor rolls the pass back. Code 2 stands for a failed setup, 1 for a failed draw.
int childDraws(QTextStream &out)
{
    auto db = Database::open(childConfig());
    if (!db) {
        out << "ERR " << db.error().number << ' ' << db.error().text << '\n';
        return 2;
    }
    auto s = Session::create(*db);
    if (!s) {
        out << "ERR " << s.error().number << ' ' << s.error().text << '\n';
        return 2;
    }
    Session &session = **s;
    const int proc = qEnvironmentVariableIntValue("VAZIDO_DB_CHILD_PROC");
    auto zug = session.use(QStringLiteral("zug"));
    if (!zug)
        return 2;
    for (int i = 0; i < kDrawsPerProcess; ++i) {
        // The clock starts before the level is opened, so the time spent waiting for the other
        // processes is part of the figure written out.
        QElapsedTimer timer;
        timer.start();
        Transaction t(session);
        if (!t.ok()) {
            out << "ERR " << t.error().number << ' ' << t.error().text << '\n';
            return 1;
        }
        // The number follows the highest nr stored under kreis A, and is 1 while there is none. It
        // is taken under a lock that lasts to the end of the transaction, so no other process can
        // read the same highest number in between.
        auto n = nextNumber(session, QStringLiteral("zug"), QStringLiteral("nr"), {{QStringLiteral("kreis"), QStringLiteral("A")}});
        if (!n) {
            out << "ERR " << n.error().number << ' ' << n.error().text << '\n';
            return 1;
        }
        auto counter = addToField(session, QStringLiteral("zaehl"), QStringLiteral("wert"), 1,
                                  Condition::eq(QStringLiteral("name"), QStringLiteral("z")));
        if (!counter) {
            out << "ERR " << counter.error().number << ' ' << counter.error().text << '\n';
            return 1;
        }
        // The row has to be appended before the commit. The lock ends with the commit, and a
        // process drawing next finds the number used only if this row is stored by then; with the
        // append after it, two processes could get the same number.
        const Status appended = (*zug)->append(
            {{QStringLiteral("kreis"), QStringLiteral("A")}, {QStringLiteral("nr"), *n}, {QStringLiteral("proc"), proc}});
        if (!appended) {
            out << "ERR " << appended.error().number << ' ' << appended.error().text << '\n';
            return 1;
        }
        if (const Status c = t.commit(); !c) {
            out << "ERR " << c.error().number << ' ' << c.error().text << '\n';
            return 1;
        }
        // Written after the commit, so a line of three figures (number, counter, milliseconds)
        // stands for a stored draw. The parent splits it at the blanks and relies on this order.
        out << *n << ' ' << counter->toLongLong() << ' ' << timer.elapsed() << '\n';
    }
    return 0;
}

// The rows of both tables are appended to table-buffered cursors and stay pending there until the
// one tableUpdate call writes them in a single save. With killBetweenTables the process ends
// inside that call, and the line after it is not reached.
int childSave(QTextStream &out, bool killBetweenTables)
{
    auto db = Database::open(childConfig());
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    Session &session = **s;
    for (const char *table : {"ta", "tb"}) {
        auto c = session.use(QString::fromLatin1(table), {}, CursorOptions::buffered(Buffering::Table));
        if (!c)
            return 2;
        for (int i = 0; i < 3; ++i)
            if (!(*c)->append({{QStringLiteral("nr"), QString::number(i)}}))
                return 2;
    }
    // The hook is called with the name of the point reached and reacts to one name only. SIGKILL
    // cannot be caught, so no destructor, rollback or stream flush runs; the database alone has to
    // deal with the half-written save.
    if (killBetweenTables)
        setTestHook([](const char *point) {
            if (qstrcmp(point, "tableUpdate.aliasWritten") == 0)
                ::raise(SIGKILL);
        });
    const Status saved = session.tableUpdate({QStringLiteral("ta"), QStringLiteral("tb")});
    out << (saved ? "saved" : "failed") << '\n';
    return saved ? 0 : 1;
}

// Commits under deferred durability, then a save of two tables killed between
// them, the scope never finished.
int childDeferred(QTextStream &out)
{
    auto db = Database::open(childConfig());
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    Session &session = **s;
    // The scope has to be opened while no level is open, otherwise it stays inactive. Going on
    // without it would test ordinary commits, hence the check that follows.
    DeferredDurability aufschub(session);
    if (!aufschub.active())
        return 2;
    auto ta = session.use(QStringLiteral("ta"), {}, CursorOptions::buffered(Buffering::Table));
    auto tb = session.use(QStringLiteral("tb"), {}, CursorOptions::buffered(Buffering::Table));
    if (!ta || !tb)
        return 2;
    for (int i = 0; i < 3; ++i)
        if (!(*ta)->append({{QStringLiteral("nr"), QString::number(i)}}))
            return 2;
    // This save is the commit that has to outlive the kill: it stores the rows 0, 1 and 2 of ta.
    if (!session.tableUpdate({QStringLiteral("ta")}))
        return 1;
    out << "committed\n";
    // Without this flush the line would still lie in the stream's buffer when SIGKILL ends the
    // process, and the parent would find an empty file.
    out.flush();
    for (int i = 0; i < 3; ++i)
        if (!(*tb)->append({{QStringLiteral("nr"), QString::number(i)}}))
            return 2;
    // A further row for ta, pending together with those of tb. The parent looks for nr 9 to see
    // that nothing of the killed save was kept.
    if (!(*ta)->append({{QStringLiteral("nr"), QStringLiteral("9")}}))
        return 2;
    // Set only after the first tableUpdate has returned, so that the commit under the scope cannot
    // be the one that is killed.
    setTestHook([](const char *point) {
        if (qstrcmp(point, "tableUpdate.aliasWritten") == 0)
            ::raise(SIGKILL);
    });
    // tb stands first, so its rows are the ones already written when the hook strikes, and the
    // parent can tell an undone write from one that was not begun.
    const Status saved = session.tableUpdate({QStringLiteral("tb"), QStringLiteral("ta")});
    out << (saved ? "saved" : "failed") << '\n';
    return saved ? 0 : 1;
}

// GoogleTest runs the SetUp of a global environment before the first test. In a started child this
// does the work of the role and ends the process there, so no test runs in it; in a normal run the
// variable is empty and SetUp returns at once.
class ChildRole : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString role = qEnvironmentVariable("VAZIDO_DB_CHILD");
        if (role.isEmpty())
            return;
        // Code 3 is left standing when the output file cannot be opened or the role is unknown,
        // which keeps these cases apart from the codes 1 and 2 of the role functions.
        int code = 3;
        {
            // The inner block destroys the stream and closes the file before _exit, which runs no
            // destructors and flushes nothing itself.
            QFile file(qEnvironmentVariable("VAZIDO_DB_CHILD_OUT"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                if (role == QLatin1String("draws"))
                    code = childDraws(out);
                else if (role == QLatin1String("save"))
                    code = childSave(out, false);
                else if (role == QLatin1String("killsave"))
                    code = childSave(out, true);
                else if (role == QLatin1String("deferred"))
                    code = childDeferred(out);
                out.flush();
            }
        }
        ::_exit(code);
    }
};

// GoogleTest takes ownership of the environment and deletes it. The variable exists so that the
// registration runs during static initialisation, before the tests are started.
[[maybe_unused]] ::testing::Environment *const g_childRole = ::testing::AddGlobalTestEnvironment(new ChildRole);

// ---- the tests

class DbTransaction : public DbSessionTest {
protected:
    const char *dictionary() const override { return kZaehler; }
    // Gives the counter row z with 1000 and the pool numbers 5001 to 5005. vergeben is not set for
    // them, and the claims later find them as not given out. zug, ta and tb start empty, which the
    // row counts of the tests build on.
    QList<SeedRows> seeds() const override
    {
        QList<RowValues> pool;
        for (int i = 1; i <= 5; ++i)
            pool.append({{QStringLiteral("nummer"), 5000 + i}});
        return {{QStringLiteral("zaehl"),
                 {{{QStringLiteral("name"), QStringLiteral("z")}, {QStringLiteral("wert"), kCounterStart}}}},
                {QStringLiteral("pool"), pool}};
    }

    // Whether another workstation finds the number lock of (zug, kreis) taken
    // (on SQLite the immediate transaction holds the database).
    bool zugGesperrt(const QString &kreis)
    {
        // On SQLite nothing is probed and the answer is true even with no level open. A test that
        // expects a lock to be free therefore has to ask for PostgreSQL as well, as in "pg &&
        // belegt()".
        if (engine() != Engine::Postgres)
            return true;
        const QString name = QStringLiteral("vz_lock_probe");
        bool frei = false;
        {
            // A connection of its own is needed: PostgreSQL grants an advisory lock again to the
            // session that already holds it, so asking through the tested session would show every
            // lock as free.
            QSqlDatabase c = otherConnection(name);
            QSqlQuery q(c);
            EXPECT_TRUE(q.prepare(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended(?, 0))")));
            // The text has to match character by character what the number lock hashes: schema,
            // table, field and value, for kreis A ending in ".zug|kreis=A". With any other text
            // the probe would try a different lock and find it free.
            q.addBindValue(session().database().driver().schema() + QStringLiteral(".zug|kreis=") + kreis);
            EXPECT_TRUE(q.exec());
            frei = q.next() && q.value(0).toBool();
            // A successful try leaves the probe holding the lock at session level. It is given
            // back here, so that the probe does not stand in the way of the lock calls that follow
            // it.
            if (frei)
                q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
            q.finish();
            c.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed; the block
        // above ends the lifetime of both first.
        QSqlDatabase::removeDatabase(name);
        return !frei;
    }

    // The statements the session's connection ran for `schritt`.
    template <class Schritt>
    quint64 anweisungen(Schritt &&schritt)
    {
        // The count belongs to the session's own connection, so a probe through another connection
        // does not add to it. Statements that open or end a level do count when the step contains
        // them.
        const quint64 vorher = session().connection().statementCount();
        schritt();
        return session().connection().statementCount() - vorher;
    }

    // Starts the test binary in a child role.
    std::unique_ptr<QProcess> startChild(const QString &role, const QString &out, int proc = 0)
    {
        auto p = std::make_unique<QProcess>();
        // Built on the inherited environment, so that whatever the test helpers read from it is
        // there in the child too; only the role variables are added.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VAZIDO_DB_CHILD"), role);
        env.insert(QStringLiteral("VAZIDO_DB_CHILD_ENGINE"),
                   engine() == Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
        env.insert(QStringLiteral("VAZIDO_DB_CHILD_FOLDER"), folder().folder());
        env.insert(QStringLiteral("VAZIDO_DB_CHILD_OUT"), out);
        env.insert(QStringLiteral("VAZIDO_DB_CHILD_PROC"), QString::number(proc));
        p->setProcessEnvironment(env);
        // The child's standard output is dropped so that its GoogleTest text does not mix with the
        // parent's. Results come back through the file named in VAZIDO_DB_CHILD_OUT, errors
        // through the forwarded error channel.
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // any one test: the child role runs before it and ends the process
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DbDataSettings.*")});
        // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
        // Callers find a child that did not start at their waitForFinished.
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // The durability settings of the session's connection: SQLite
    // "synchronous/wal_autocheckpoint", PostgreSQL synchronous_commit.
    static QString dauerhaftigkeit(Session &s)
    {
        // The values are read through the session's connection itself, because synchronous,
        // wal_autocheckpoint and synchronous_commit are settings of one connection and another one
        // would show its own.
        Connection &c = s.connection();
        auto wert = [&](const char *sql) {
            auto q = c.prepared(QString::fromLatin1(sql));
            EXPECT_TRUE(q.ok());
            if (!q)
                return QString();
            EXPECT_TRUE(c.exec(**q).ok());
            // The value is copied out before finish(), which resets the statement so that no read
            // stays open on the connection.
            const QString v = (*q)->next() ? (*q)->value(0).toString() : QString();
            (*q)->finish();
            return v;
        };
        if (c.engine() == Engine::Postgres)
            return wert("SELECT current_setting('synchronous_commit')");
        return wert("PRAGMA synchronous") + u'/' + wert("PRAGMA wal_autocheckpoint");
    }

    // Gives an empty list for an empty file and also for one that cannot be opened. The newline
    // that ends the last line adds no entry, so 200 draws give 200 lines.
    static QStringList lines(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_P(DbTransaction, LevelsNestAndAGuardRollsBackUnlessCommitted)
{
    Session &s = session();
    Cursor &ta = use(s, QStringLiteral("ta"));
    // Counts through the session's own connection and so sees rows that are not committed yet;
    // storedCount shows only what is committed. The test compares the two to tell an open level
    // from a finished one.
    auto rows = [&] { return s.query(Query(QStringLiteral("SELECT count(*) FROM {ta}")))->rows.front().front().toInt(); };
    {
        Transaction outer(s);
        VZ_ASSERT_OK(outer.status());
        EXPECT_EQ(outer.level(), 1);
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
        {
            Transaction inner(s);
            EXPECT_EQ(s.transactionLevel(), 2);
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("2")}}));
            EXPECT_EQ(rows(), 2);
            VZ_ASSERT_OK(inner.rollback());
        }
        EXPECT_EQ(rows(), 1) << "only the inner level's row is gone";
        {
            // The inner commit only hands row 3 on to the outer level. With row 2 rolled back and
            // row 4 forgotten, the outer commit stores rows 1 and 3, which gives the count of 2
            // below.
            Transaction inner(s);
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("3")}}));
            VZ_ASSERT_OK(inner.commit());
        }
        {
            Transaction forgotten(s);
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("4")}}));
        } // not committed: rolled back
        EXPECT_EQ(storedCount(QStringLiteral("ta")), 0) << "nothing is committed before the outermost level ends";
        VZ_ASSERT_OK(outer.commit());
    }
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);

    // an outer level cannot end while an inner one is open
    Transaction outer(s);
    VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("5")}}));
    // Made with new so that it can outlive the outer commit; as local objects the inner level
    // would end first and the wrong order could not be produced.
    auto *inner = new Transaction(s);
    // The refused commit does not leave the outer level open for another try: it rolls back both
    // levels, and row 5 is gone.
    const Status wrong = outer.commit();
    EXPECT_FALSE(wrong.ok());
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2) << "everything of the level is rolled back";
    // The destructor runs here when the level of the object has already ended.
    delete inner;
}

// A statement that fails inside a transaction and whose failure a caller
// passes over: PostgreSQL has aborted the transaction, and its COMMIT would
// answer with a silent ROLLBACK. The commit reports that nothing was saved;
// on SQLite the failed statement alone is undone and the rest is committed.
TEST_P(DbTransaction, ACommitAfterAFailedStatementNeverReportsALostSaveAsDone)
{
    Session &s = session();
    Cursor &ta = use(s, QStringLiteral("ta"));
    bool zurueckgenommen = false;
    {
        Transaction t(s);
        VZ_ASSERT_OK(t.status());
        // Registered inside the level, so it tells whether the level really ended in a rollback,
        // independently of what the commit reports.
        s.connection().atRollback([&] { zurueckgenommen = true; });
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
        // Run on the connection directly and not through the session, which on PostgreSQL would
        // put a savepoint around a changing statement. Without one the failure aborts the whole
        // transaction, which is the state this test needs.
        EXPECT_FALSE(s.connection().exec(QStringLiteral("SELECT * FROM vz_gibt_es_nicht")).ok());
        const Status ende = t.commit();
        if (engine() == Engine::Postgres) {
            EXPECT_FALSE(ende.ok());
            EXPECT_TRUE(ende.error().text.contains(QStringLiteral("nichts wurde gespeichert"))) << ende.error().text.toStdString();
        } else {
            VZ_EXPECT_OK(ende);
        }
    }
    EXPECT_EQ(s.transactionLevel(), 0);
    const bool pg = engine() == Engine::Postgres;
    // Row 1 is lost on PostgreSQL and kept on SQLite. The row of the next transaction then gives 1
    // and 2 at the end of the test.
    EXPECT_EQ(storedCount(QStringLiteral("ta")), pg ? 0 : 1);
    EXPECT_EQ(zurueckgenommen, pg) << "the level's rollback actions run when nothing was saved";
    // the connection works on: the next transaction saves
    {
        Transaction t(s);
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("2")}}));
        VZ_ASSERT_OK(t.commit());
    }
    EXPECT_EQ(storedCount(QStringLiteral("ta")), pg ? 1 : 2);
}

// An inner level whose rollback fails (here its savepoint was released
// behind its back) leaves what it wrote in the enclosing level: whether its
// caller looked at the rollback or abandoned the level, the enclosing level's
// commit refuses, and nothing of either level is stored.
TEST_P(DbTransaction, AnInnerLevelThatCannotBeUndoneKeepsTheEnclosingOneFromCommitting)
{
    Session &s = session();
    Cursor &ta = use(s, QStringLiteral("ta"));
    // Both ways out of the inner level are tried: rollback() returns its failure to the caller,
    // abandon() is called without a result to look at. The enclosing commit has to refuse after
    // either.
    for (const bool abandon : {false, true}) {
        SCOPED_TRACE(abandon ? "abandon" : "rollback");
        {
            Transaction outer(s);
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
            Transaction inner(s);
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("2")}}));
            // lvl_2 is the savepoint of the second level. Releasing it makes row 2 part of the
            // outer level and removes the mark, so a rollback to it has nothing left to go back
            // to.
            VZ_ASSERT_OK(s.connection().exec(QStringLiteral("RELEASE SAVEPOINT lvl_2")));
            if (abandon)
                inner.abandon();
            else
                EXPECT_FALSE(inner.rollback().ok());
            // The level counts as ended although its rows could not be undone; otherwise the outer
            // commit would fail for an open inner level and not for the reason tested here.
            EXPECT_EQ(s.transactionLevel(), 1);
            const Status ende = outer.commit();
            ASSERT_FALSE(ende.ok());
            EXPECT_TRUE(ende.error().text.contains(QStringLiteral("nichts wurde gespeichert"))) << ende.error().text.toStdString();
        }
        EXPECT_EQ(s.transactionLevel(), 0);
        // This also has to hold for the second pass, which appends nr 1 and 2 again: a row left
        // over from the first would collide with the unique tag.
        EXPECT_EQ(storedCount(QStringLiteral("ta")), 0);
    }
    // the connection works on
    Transaction t(s);
    VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("3")}}));
    VZ_ASSERT_OK(t.commit());
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
}

// Inside a level, a statement that fails part-way (here the second row of an
// update collides with the first one it changed) leaves nothing of it, and
// the level goes on and commits what it wrote before and after. On SQLite the
// engine undoes the statement, so it runs without a savepoint of its own; on
// PostgreSQL, which aborts the transaction at a failed statement, it has one.
TEST_P(DbTransaction, AStatementFailingInsideALevelLeavesNothingOfItAndTheLevelGoesOn)
{
    Session &s = session();
    Cursor &ta = use(s, QStringLiteral("ta"));
    {
        Transaction t(s);
        // Three rows are needed so that the update below can change one and then fail at the next.
        // The text "alt" marks them as untouched.
        for (const char *nr : {"1", "2", "3"})
            VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QString::fromLatin1(nr)}, {QStringLiteral("txt"), QStringLiteral("alt")}}));
        VZ_ASSERT_OK(t.commit());
    }
    const bool pg = engine() == Engine::Postgres;
    Transaction t(s);
    quint64 vorher = s.connection().statementCount();
    auto eins = s.execute(Query(QStringLiteral("INSERT INTO {ta} (nr, txt) VALUES ('8', 'neu')")));
    VZ_ASSERT_OK(eins);
    // The three statements on PostgreSQL are the insert and the two that set and release its
    // savepoint.
    EXPECT_EQ(s.connection().statementCount() - vorher, pg ? 3u : 1u) << "the statement alone on SQLite";
    // All three old rows are to get nr 7. The first change goes through, the second breaks the
    // unique tag of ta, and the first has to be undone with it. Row 8 is left out by the condition
    // and shows that earlier work of the level stays.
    auto kollision = s.execute(Query(QStringLiteral("UPDATE {ta} SET nr = '7', txt = 'falsch' WHERE nr <> '8'")));
    ASSERT_FALSE(kollision.ok()) << "the second row changed collides with the first";
    vorher = s.connection().statementCount();
    auto danach = s.execute(Query(QStringLiteral("INSERT INTO {ta} (nr, txt) VALUES ('9', 'neu')")));
    VZ_ASSERT_OK(danach);
    VZ_ASSERT_OK(t.commit());
    // The three old rows together with 8 and 9.
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 5);
    // rtrim takes off the blanks a character field may be filled up with, so the comparison holds
    // on both engines.
    EXPECT_EQ(storedCount(QStringLiteral("ta"), QStringLiteral("rtrim(\"txt\") = 'alt'")), 3) << "nothing of the failed update";
    EXPECT_EQ(storedCount(QStringLiteral("ta"), QStringLiteral("rtrim(\"nr\") IN ('8', '9')")), 2);
}

// A failure after which SQLite has rolled the whole transaction back (here an
// interrupted update): what the levels wrote is gone, so no level ends as if
// it were kept; each commit reports that nothing was saved, and the
// connection works on.
TEST_P(DbTransaction, ATransactionTheEngineRolledBackIsNeverReportedAsSaved)
{
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "PostgreSQL aborts the transaction at any failed statement (above)";
    Session &s = session();
    Cursor &ta = use(s, QStringLiteral("ta"));
    const QVariant handle = s.connection().sql().driver()->handle();
    // The cast that follows goes by this type name. If the driver held something else in the
    // handle, the pointer would be read wrongly, so the test stops here.
    ASSERT_EQ(qstrcmp(handle.typeName(), "sqlite3*"), 0);
    sqlite3 *lite = *static_cast<sqlite3 *const *>(handle.constData());
    {
        Transaction outer(s);
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
        Transaction inner(s);
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("2")}}));
        // SQLite calls the handler after every instruction of its virtual machine, and a result
        // other than 0 interrupts the statement. Interrupting an update inside an explicit
        // transaction makes SQLite roll back the whole transaction, not just the statement.
        sqlite3_progress_handler(lite, 1, [](void *) { return 1; }, nullptr);
        auto unterbrochen = s.execute(Query(QStringLiteral("UPDATE {ta} SET txt = 'x'")));
        // The handler has to go before the next statement; left in place it would interrupt the
        // commits too, and they would fail for the wrong reason.
        sqlite3_progress_handler(lite, 0, nullptr, nullptr);
        ASSERT_FALSE(unterbrochen.ok());
        // Inner first, then outer, the order in which levels have to end. Both commits must fail:
        // the savepoint of the inner level vanished with the transaction, and an outer success
        // would report rows 1 and 2 as stored.
        for (Transaction *t : {&inner, &outer}) {
            const Status ende = t->commit();
            ASSERT_FALSE(ende.ok());
            EXPECT_TRUE(ende.error().text.contains(QStringLiteral("nichts wurde gespeichert"))) << ende.error().text.toStdString();
        }
    }
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 0);
    Transaction t(s);
    VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("3")}}));
    VZ_ASSERT_OK(t.commit());
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
}

// Figures moved relative to the stored ones inside a level: on SQLite the one
// update, with no savepoint, wherever it can be refused by nothing; every
// refusal (no row, two rows, a figure too wide for its field) changes nothing
// and leaves the level to commit what it wrote, and a figure that fits its
// field is moved also where it comes near the field's width.
TEST_P(DbTransaction, FiguresMovedInsideALevelAreRefusedWithoutATraceAndOtherwiseMoved)
{
    Session &s = session();
    Cursor &zug = use(s, QStringLiteral("zug"));
    {
        Transaction t(s);
        // Two rows with the same kreis, so that a condition on kreis alone matches more than one
        // row in the refused move further down.
        for (const int nr : {1, 2})
            VZ_ASSERT_OK(zug.append({{QStringLiteral("kreis"), QStringLiteral("M")}, {QStringLiteral("nr"), nr}}));
        VZ_ASSERT_OK(t.commit());
    }
    const bool pg = engine() == Engine::Postgres;
    const Condition z = Condition::eq(QStringLiteral("name"), QStringLiteral("z"));
    const QString zaehl = QStringLiteral("zaehl"), wert = QStringLiteral("wert");
    Transaction t(s);
    const quint64 vorher = s.connection().statementCount();
    auto klein = addToField(s, zaehl, wert, 5, z);
    VZ_ASSERT_OK(klein);
    EXPECT_EQ(klein->toLongLong(), kCounterStart + 5);
    // Within the level, PostgreSQL needs a savepoint around the update and its release; on SQLite
    // the update goes without them.
    EXPECT_EQ(s.connection().statementCount() - vorher, pg ? 3u : 1u) << "the update alone on SQLite";

    // what the level holds now
    const auto imZaehler = [&] {
        // Read inside the level, so it shows the figure as moved so far, before the commit. Minus
        // 1 stands for a failed query or a row count other than one.
        auto r = s.query(Query(QStringLiteral("SELECT \"wert\" FROM {zaehl} WHERE \"name\" = 'z'")));
        return r && r->rows.size() == 1 ? r->rows.front().front().toLongLong() : -1;
    };
    struct Fall {
        const char *was;
        double delta;
        bool passt; // "wert" is N 10 0: ten digits, or nine and the sign
    };
    // (a figure moved by must fit the field as well)
    const Fall faelle[] = {
        {"far past the width", 99999999999.0, false},
        {"near nine digits below zero", -999999999.0, true},
        {"past them below zero", -1006.0, false},
        {"nine digits below zero", -1005.0, true},
        {"one more below zero", -1.0, false},
        {"back above zero", 1000000998.0, true},
        {"ten digits", 9999999000.0, true},
        {"past ten digits", 1.0, false},
    };
    // The figure runs along with the accepted moves: 1005, then -999999994 + 1000 = -999998994,
    // then -999999999, the lowest that fits with its sign. Adding 1000000998 gives 999, and
    // 9999999000 more gives 9999999999, the highest. The refused steps would have led to
    // -1000000000 twice, eleven characters, and to 10000000000.
    qint64 erwartet = kCounterStart + 5;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        auto r = addToField(s, zaehl, wert, f.delta, z);
        ASSERT_EQ(r.ok(), f.passt) << (r ? std::string() : r.error().text.toStdString());
        if (f.passt) {
            erwartet += qint64(f.delta);
            EXPECT_EQ(r->toLongLong(), erwartet);
        }
        // Checked after refused moves as well: the figure has to be the one before, and the next
        // case starts from it.
        EXPECT_EQ(imZaehler(), erwartet);
    }
    EXPECT_EQ(erwartet, 9999999999);

    auto fehlt = addToField(s, zaehl, wert, 1, Condition::eq(QStringLiteral("name"), QStringLiteral("fehlt")));
    ASSERT_FALSE(fehlt.ok());
    EXPECT_EQ(fehlt.error().number, errc::RecordOutOfRange);
    // Both rows of kreis M match. The move is refused as a whole, and the message names how many
    // rows were hit; the final count checks that they still hold 1 and 2, not 11 and 12.
    auto zwei = addToFields(s, QStringLiteral("zug"), {{QStringLiteral("nr"), 10}},
                            Condition::eq(QStringLiteral("kreis"), QStringLiteral("M")));
    ASSERT_FALSE(zwei.ok());
    EXPECT_TRUE(zwei.error().text.contains(QStringLiteral("trifft 2 Datensätze"))) << zwei.error().text.toStdString();
    // A move after all the refusals shows that the level still works: 9999999999 - 7 = 9999999992
    // is what the commit stores.
    VZ_ASSERT_OK(addToField(s, zaehl, wert, -7, z));
    VZ_ASSERT_OK(t.commit());
    EXPECT_EQ(storedCount(zaehl, QStringLiteral("\"wert\" = 9999999992")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("zug"), QStringLiteral("rtrim(\"kreis\") = 'M' AND \"nr\" IN (1, 2)")), 2)
        << "nothing of the refused move";
}

TEST_P(DbTransaction, OneWriteTransactionPerProcess)
{
    Session &s = session();
    // A second database in a folder of its own: the rule tested holds for the process, not for one
    // database, so the refused transaction must not share a database with the open one.
    vz::test::EngineFolder second(engine(), QStringLiteral("zweite"));
    auto otherDb = Database::open(second.config(), OpenMode::Create);
    VZ_ASSERT_OK(otherDb);
    VZ_ASSERT_OK(createDatabase(**otherDb, vz::test::parsedDictionary(kZaehler)));
    auto other = Session::create(*otherDb);
    VZ_ASSERT_OK(other);

    Transaction t(s);
    VZ_ASSERT_OK(t.status());
    {
        // Refused at once, without a wait. The thread that would have to end the first transaction
        // is the same one that would be waiting.
        Transaction elsewhere(**other);
        ASSERT_FALSE(elsewhere.ok()) << "a second write transaction in the same thread would wait for itself";
        EXPECT_FALSE(elsewhere.error().text.isEmpty());
    }
    // another thread waits for it, bounded
    Status fromThread;
    std::thread worker([&] {
        // The worker makes its own session, since a Qt database connection may only be used in the
        // thread that created it. It works on the same database as the open transaction.
        auto ws = Session::create(databasePtr());
        if (!ws) {
            fromThread = ws.status();
            return;
        }
        (*ws)->settings().lockWaitMs = 200;
        // Waits for at most the 200 ms set above and then reports the lock as an error of the
        // level.
        Transaction wt(**ws);
        fromThread = wt.status();
    });
    // Joined while t is still open, so the wait has to run into its bound. The join also orders
    // the worker's write to fromThread before the reads that follow.
    worker.join();
    ASSERT_FALSE(fromThread.ok());
    EXPECT_EQ(fromThread.error().number, errc::Locked);
    EXPECT_EQ(fromThread.error().text, lockedText());
    VZ_ASSERT_OK(t.commit());
    Transaction now(**other);
    VZ_EXPECT_OK(now.status());
}

TEST_P(DbTransaction, NoBoxWhileALevelIsOpen)
{
    Session &s = session();
    QStringList violations;
    // The guard gets only boxes shown while a level is open on the thread. The same box is shown
    // before, during and after a transaction, and just the middle one may arrive in the list.
    installTransactionBoxGuard([&](const vz::ui::MessageBox &box) { violations.append(box.text); });
    vz::ui::MessageBox box;
    box.text = QStringLiteral("Wirklich?");
    vz::ui::interaction().show(box);
    EXPECT_TRUE(violations.isEmpty());
    {
        Transaction t(s);
        EXPECT_EQ(openLevelsOnThisThread(), 1);
        vz::ui::interaction().show(box);
        VZ_ASSERT_OK(t.commit());
    }
    EXPECT_EQ(violations, QStringList{QStringLiteral("Wirklich?")});
    vz::ui::interaction().show(box);
    EXPECT_EQ(violations.size(), 1);
    EXPECT_EQ(openLevelsOnThisThread(), 0);
}

TEST_P(DbTransaction, ALockWaitEndsWithTheGermanMessage)
{
    Session &s = session();
    s.settings().lockWaitMs = 300;
    Cursor &c = use(s, QStringLiteral("zaehl"), CursorOptions::buffered(Buffering::Table));
    // The change stays in the buffer and takes no lock yet, so the holder below can still get its
    // lock first.
    VZ_ASSERT_OK(c.replace(QStringLiteral("wert"), 5));
    const QString name = QStringLiteral("vz_holder");
    {
        QSqlDatabase holder = otherConnection(name);
        QSqlQuery q(holder);
        // BEGIN IMMEDIATE takes SQLite's write lock for the whole database at once, where a plain
        // BEGIN would take none. On PostgreSQL FOR UPDATE locks just the rows read, which is
        // enough to stop the save of that row.
        if (engine() == Engine::Sqlite) {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"wert\" FROM \"zaehl\" FOR UPDATE")));
        }
        const Status saved = c.save();
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().number, errc::Locked);
        EXPECT_EQ(saved.error().text, lockedText());
        EXPECT_TRUE(c.hasChanges()) << "the edit stays pending";
        // The save opens a level of its own and has to close it when the wait fails; a level left
        // open would make the second save part of a transaction nobody ends.
        EXPECT_EQ(s.transactionLevel(), 0);
        // The holder has to let go before the second save, which then writes the same pending edit
        // without it being entered again.
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        q.finish();
        holder.close();
    }
    QSqlDatabase::removeDatabase(name);
    VZ_ASSERT_OK(c.save());
    EXPECT_EQ(storedCount(QStringLiteral("zaehl"), QStringLiteral("\"wert\" = 5")), 1);

    // setreprocess gives the bound in seconds; 0 and "wait for ever" keep it
    DataSettings d;
    EXPECT_TRUE(d.apply(QStringLiteral("setreprocess"), QStringLiteral("3")));
    EXPECT_EQ(d.lockWaitMs, 3000);
    d.apply(QStringLiteral("setreprocess"), QStringLiteral("-1"));
    EXPECT_EQ(d.lockWaitMs, 3000);
    EXPECT_FALSE(d.apply(QStringLiteral("setreprocess"), QStringLiteral("0")));
    EXPECT_EQ(d.lockWaitMs, 3000);
}

TEST_P(DbTransaction, SoleUseKeepsOtherWritersOut)
{
    Session &s = session();
    EXPECT_FALSE(takeForSoleUse(s, QStringLiteral("ta")).ok()) << "only inside a transaction level";
    Transaction t(s);
    VZ_ASSERT_OK(takeForSoleUse(s, QStringLiteral("ta")));
    const QString name = QStringLiteral("vz_writer");
    {
        QSqlDatabase writer = otherConnection(name);
        QSqlQuery q(writer);
        if (engine() == Engine::Sqlite) {
            // The lock is held by this same thread, so the insert can only end by its timeout. The
            // short bound keeps the test from waiting for a lock that is not freed meanwhile.
            q.exec(QStringLiteral("PRAGMA busy_timeout = 200"));
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM \"ta\""))) << "readers go on";
            q.finish();
            EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO \"ta\" (\"nr\") VALUES ('x')")));
        } else {
            q.exec(QStringLiteral("SET lock_timeout = 200"));
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM \"ta\""))) << "readers go on";
            q.finish();
            EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO \"ta\" (\"nr\") VALUES ('x')")));
            // 55P03 is PostgreSQL's code for a lock that was not available, so the insert failed
            // because of the sole use and not for some other reason.
            EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("55P03"));
        }
        q.finish();
        writer.close();
    }
    QSqlDatabase::removeDatabase(name);
    VZ_ASSERT_OK(t.commit());
}

TEST_P(DbTransaction, NumberPrimitives)
{
    Session &s = session();
    auto outside = nextNumber(s, QStringLiteral("zug"), QStringLiteral("nr"));
    ASSERT_FALSE(outside.ok()) << "a number is taken inside the save's transaction";

    Cursor &zug = use(s, QStringLiteral("zug"));
    {
        Transaction t(s);
        // zug has no row yet, so the first number is 1. After a row with 41 the same call gives
        // 42, although 2 to 40 were not used: the highest number counts, not the first gap.
        auto n = nextNumber(s, QStringLiteral("zug"), QStringLiteral("nr"), {{QStringLiteral("kreis"), QStringLiteral("A")}});
        VZ_ASSERT_OK(n);
        EXPECT_EQ(*n, 1);
        VZ_ASSERT_OK(zug.append({{QStringLiteral("kreis"), QStringLiteral("A")}, {QStringLiteral("nr"), 41}}));
        n = nextNumber(s, QStringLiteral("zug"), QStringLiteral("nr"), {{QStringLiteral("kreis"), QStringLiteral("A")}});
        EXPECT_EQ(*n, 42) << "the own transaction's rows count";
        // The last argument is the number to begin with when no row has this prefix; rows of kreis
        // A have no influence on it.
        n = nextNumber(s, QStringLiteral("zug"), QStringLiteral("nr"), {{QStringLiteral("kreis"), QStringLiteral("B")}}, 100);
        EXPECT_EQ(*n, 100) << "another key prefix starts at its first number";
        auto bad = nextNumber(s, QStringLiteral("zug"), QStringLiteral("kreis"));
        EXPECT_FALSE(bad.ok()) << "not a number field";
        VZ_ASSERT_OK(t.commit());
    }

    auto v = addToField(s, QStringLiteral("zaehl"), QStringLiteral("wert"), 5,
                        Condition::eq(QStringLiteral("name"), QStringLiteral("z")));
    VZ_ASSERT_OK(v);
    EXPECT_EQ(v->toLongLong(), kCounterStart + 5);
    auto none = addToField(s, QStringLiteral("zaehl"), QStringLiteral("wert"), 1,
                           Condition::eq(QStringLiteral("name"), QStringLiteral("fehlt")));
    EXPECT_EQ(none.error().number, errc::RecordOutOfRange);
    // An empty beginning would match every name, so the change is refused before it can touch all
    // rows.
    auto empty = addToField(s, QStringLiteral("zaehl"), QStringLiteral("wert"), 1,
                            Condition::beginsWith(QStringLiteral("name"), QString()));
    EXPECT_FALSE(empty.ok()) << "an empty value never selects every row of a change";
    auto tooBig = addToField(s, QStringLiteral("zaehl"), QStringLiteral("wert"), 99999999999.0,
                             Condition::eq(QStringLiteral("name"), QStringLiteral("z")));
    EXPECT_FALSE(tooBig.ok());
    // 1005 comes from the one accepted move; the three refused ones have left no part behind.
    EXPECT_EQ(storedCount(QStringLiteral("zaehl"), QStringLiteral("\"wert\" = %1").arg(kCounterStart + 5)), 1);

    // several figures of one row with one statement: all or none, the fields
    // asked for as stored after it
    const Condition kreisA = Condition::eq(QStringLiteral("kreis"), QStringLiteral("A"));
    const quint64 vorher = s.connection().statementCount();
    // The values come back in the order of the requested field list, here kreis, proc, nr, and not
    // in that of the changes. nr goes from 41 to 46.
    auto beide = addToFields(s, QStringLiteral("zug"), {{QStringLiteral("nr"), 5}, {QStringLiteral("proc"), 2}}, kreisA,
                             {QStringLiteral("kreis"), QStringLiteral("proc"), QStringLiteral("nr")});
    VZ_ASSERT_OK(beide);
    EXPECT_EQ(s.connection().statementCount() - vorher, 3u) << "its level and the one change";
    ASSERT_EQ(beide->size(), 3);
    EXPECT_EQ(beide->at(0).toString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(beide->at(1).toLongLong(), 2);
    EXPECT_EQ(beide->at(2).toLongLong(), 46);
    // proc alone would fit, and it stands before the figure that does not. Its staying at 2 shows
    // that the fields are not changed one after the other.
    auto zuGross = addToFields(s, QStringLiteral("zug"),
                               {{QStringLiteral("proc"), 1}, {QStringLiteral("nr"), 99999999999.0}}, kreisA);
    EXPECT_FALSE(zuGross.ok());
    auto keinZahlenfeld = addToFields(s, QStringLiteral("zug"),
                                      {{QStringLiteral("proc"), 1}, {QStringLiteral("kreis"), 1}}, kreisA);
    EXPECT_FALSE(keinZahlenfeld.ok());
    EXPECT_EQ(storedCount(QStringLiteral("zug"), QStringLiteral("\"nr\" = 46 AND \"proc\" = 2")), 1) << "nothing of either";

    // a pool: the first free number, skipping one another transaction holds
    const QString name = QStringLiteral("vz_pool_holder");
    {
        QSqlDatabase holder = otherConnection(name);
        QSqlQuery q(holder);
        // Only PostgreSQL can lock a single row. There 5001 is held and the claim has to go on to
        // 5002 without waiting; on SQLite the holder does nothing and 5001 is given out.
        if (engine() == Engine::Postgres) {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM \"pool\" WHERE \"nummer\" = 5001 FOR UPDATE")));
        }
        auto got = claimPoolRow(s, QStringLiteral("pool"), Condition::eq(QStringLiteral("vergeben"), false),
                                QStringLiteral("nummer"),
                                {{QStringLiteral("vergeben"), true}, {QStringLiteral("von"), QStringLiteral("test")}});
        VZ_ASSERT_OK(got);
        ASSERT_TRUE(got->has_value());
        EXPECT_EQ((**got).value(QStringLiteral("nummer")).toInt(), engine() == Engine::Postgres ? 5002 : 5001);
        EXPECT_EQ((**got).value(QStringLiteral("von")).toString().trimmed(), QStringLiteral("test"));
        // Frees 5001 again, so that the remaining claims can reach it.
        if (engine() == Engine::Postgres)
            q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        holder.close();
    }
    QSqlDatabase::removeDatabase(name);
    // One of the five numbers is gone, so four claims empty the pool; on PostgreSQL the skipped
    // 5001 is among them.
    for (int i = 0; i < 4; ++i)
        VZ_ASSERT_OK(claimPoolRow(s, QStringLiteral("pool"), Condition::eq(QStringLiteral("vergeben"), false),
                                  QStringLiteral("nummer"), {{QStringLiteral("vergeben"), true}}));
    // An empty pool is not an error: the call succeeds and the optional inside the result is
    // empty, so callers have to check both.
    auto dry = claimPoolRow(s, QStringLiteral("pool"), Condition::eq(QStringLiteral("vergeben"), false),
                            QStringLiteral("nummer"), {{QStringLiteral("vergeben"), true}});
    VZ_ASSERT_OK(dry);
    EXPECT_FALSE(dry->has_value()) << "an empty pool gives nothing";
}

// The recorder a benchmark's raw side runs from sees what the connection runs:
// each prepared statement with its text as the engine takes it and the values
// bound at that run (a kept statement run again with its new values), the
// levels as texts; only the outermost commit, which the driver runs, is not
// seen. Nothing is recorded once it is removed.
TEST_P(DbTransaction, TheRecorderSeesEveryStatementWithTheValuesOfItsRun)
{
    Session &s = session();
    std::vector<RecordedStatement> liste;
    // The recorder keeps a reference to the list, so it has to be removed again before the list
    // goes out of scope.
    setStatementRecorder([&](const RecordedStatement &a) { liste.push_back(a); });
    const quint64 vorher = s.connection().statementCount();
    {
        Transaction t(s);
        // The same text runs twice with different values. A recorder that kept the values of the
        // first run with the statement would show 5001 twice.
        for (const int n : {5001, 5003})
            ASSERT_TRUE(s.query(Query(QStringLiteral("SELECT nummer FROM {pool} WHERE nummer = ?"), {n})).ok());
        {
            Transaction innen(s);
            VZ_ASSERT_OK(innen.commit());
        }
        VZ_ASSERT_OK(t.commit());
    }
    const quint64 gelaufen = s.connection().statementCount() - vorher;
    setStatementRecorder({});
    // Runs after the recorder is removed; 5002 must not turn up in the values compared below.
    ASSERT_TRUE(s.query(Query(QStringLiteral("SELECT nummer FROM {pool} WHERE nummer = ?"), {5002})).ok());
    EXPECT_EQ(quint64(liste.size()) + 1, gelaufen) << "all but the outermost commit";
    QStringList texte;
    QList<int> werte;
    for (const RecordedStatement &a : liste) {
        if (!a.prepared) {
            texte.append(a.sql);
            continue;
        }
        // The placeholder has to be in the form the engine gets: PostgreSQL numbers its
        // parameters, SQLite takes the question mark as written.
        EXPECT_TRUE(a.sql.contains(engine() == Engine::Postgres ? QStringLiteral("$1") : QStringLiteral("?"))) << a.sql.toStdString();
        ASSERT_EQ(a.values.size(), 1) << a.sql.toStdString();
        werte.append(a.values.front().toInt());
    }
    EXPECT_EQ(werte, (QList<int>{5001, 5003}));
    EXPECT_TRUE(texte.contains(QStringLiteral("SAVEPOINT lvl_2")));
    EXPECT_TRUE(texte.contains(QStringLiteral("RELEASE SAVEPOINT lvl_2")));
    EXPECT_TRUE(texte.contains(s.database().driver().beginStatement())) << texte.join(u'|').toStdString();
}

// A number lock is held to the end of the transaction: asked for once per
// transaction, again after the level it was taken in rolled back (PostgreSQL
// lets go of it there) and in the next transaction.
TEST_P(DbTransaction, ANumberLockIsAskedForOncePerTransaction)
{
    Session &s = session();
    const QString zug = QStringLiteral("zug");
    const RowValues kreis{{QStringLiteral("kreis"), QStringLiteral("A")}};
    const bool pg = engine() == Engine::Postgres;
    auto belegt = [&] { return zugGesperrt(QStringLiteral("A")); };
    auto sperren = [&] { EXPECT_TRUE(lockNumbers(s, zug, kreis).ok()); };
    // On PostgreSQL taking the lock costs one statement. On SQLite it costs none, as the open
    // write transaction already keeps other writers out.
    const quint64 frage = pg ? 1 : 0;
    {
        Transaction t(s);
        {
            Transaction innen(s);
            EXPECT_EQ(anweisungen(sperren), frage);
            EXPECT_TRUE(belegt());
            VZ_ASSERT_OK(innen.rollback());
        }
        // The rollback of the inner level released the lock in the database, so the session's note
        // of held locks has to drop it too. If it kept the note, no statement would be sent and
        // the number would be unprotected.
        EXPECT_EQ(anweisungen(sperren), frage) << "asked for again after its level rolled back";
        EXPECT_TRUE(belegt());
        EXPECT_EQ(anweisungen(sperren), 0u) << "held already";
        {
            Transaction innen(s);
            // The reverse case: the lock belongs to the outer level, so the inner one needs no
            // statement, and its end does not free it.
            EXPECT_EQ(anweisungen(sperren), 0u) << "held by the enclosing level";
            VZ_ASSERT_OK(innen.commit());
        }
        EXPECT_TRUE(lockNumbers(s, zug, {{QStringLiteral("kreis"), QStringLiteral("B")}}).ok());
        VZ_ASSERT_OK(t.commit());
    }
    // Asked for PostgreSQL only, since the probe answers true on SQLite in any case.
    EXPECT_FALSE(pg && belegt()) << "let go with the commit";
    Transaction t(s);
    EXPECT_EQ(anweisungen(sperren), frage) << "asked for in the next transaction";
    EXPECT_TRUE(belegt());
}

TEST_P(DbTransaction, SeveralNumberLocksAtOnceAreTheLocksOneByOne)
{
    Session &s = session();
    const QString zug = QStringLiteral("zug");
    const bool pg = engine() == Engine::Postgres;
    auto belegt = [&](const QString &kreis) { return zugGesperrt(kreis); };
    // texts that an array literal must quote
    const QStringList kreise{QStringLiteral("A"), QStringLiteral("B,"), QStringLiteral("\"E"), QStringLiteral("\\G"),
                             QStringLiteral("{}")};
    QList<RowValues> praefixe;
    for (const QString &k : kreise)
        praefixe.append({{QStringLiteral("kreis"), k}});
    EXPECT_FALSE(lockNumbersEach(s, zug, praefixe).ok()) << "refused without an open level";
    Transaction t(s);
    // kreis A is locked beforehand, so the call for all five has to leave it out and ask for the
    // other four in one statement.
    VZ_ASSERT_OK(lockNumbers(s, zug, {{QStringLiteral("kreis"), QStringLiteral("A")}}));
    EXPECT_EQ(anweisungen([&] { VZ_EXPECT_OK(lockNumbersEach(s, zug, praefixe)); }), pg ? 1u : 0u)
        << "one statement for those not held yet";
    for (const QString &k : kreise)
        EXPECT_TRUE(belegt(k)) << k.toStdString();
    // A value that was not asked for has to stay free; a lock on the whole table or a wrongly
    // split text would show here.
    EXPECT_FALSE(pg && belegt(QStringLiteral("X"))) << "no other lock";
    EXPECT_EQ(anweisungen([&] {
                  for (const RowValues &p : praefixe)
                      VZ_EXPECT_OK(lockNumbers(s, zug, p));
                  VZ_EXPECT_OK(lockNumbersEach(s, zug, praefixe));
              }),
              0u)
        << "each held, one by one and together";
    // Fails although the level is open and the list has one entry: the field name itself is
    // checked against the table.
    EXPECT_FALSE(lockNumbersEach(s, zug, {RowValues{{QStringLiteral("gibtsnicht"), 1}}}).ok()) << "an unknown field";
    VZ_ASSERT_OK(t.commit());
    for (const QString &k : kreise)
        EXPECT_FALSE(pg && belegt(k)) << "let go with the commit: " << k.toStdString();
}

TEST_P(DbTransaction, NumbersFromSeveralProcessesNeverTwiceAndWithoutGaps)
{
    std::vector<std::unique_ptr<QProcess>> children;
    QStringList outputs;
    for (int p = 0; p < kProcesses; ++p) {
        outputs.append(folder().dir().file(QStringLiteral("draws%1.txt").arg(p)));
        // All children are started before the first is waited for, so that they draw at the same
        // time, each with its own output file and proc value.
        children.push_back(startChild(QStringLiteral("draws"), outputs.back(), p));
    }
    for (auto &c : children) {
        ASSERT_TRUE(c->waitForFinished(10 * 60 * 1000)) << "the child processes are bounded";
        EXPECT_EQ(c->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(c->exitCode(), 0);
    }
    // Sets drop repeated values, so a size equal to the number of draws proves that no value came
    // twice.
    QSet<qint64> numbers, counters;
    qint64 slowest = 0;
    for (const QString &out : std::as_const(outputs)) {
        const QStringList l = lines(out);
        // When a child gave up early, its last line holds the error text, which is shown with the
        // failed count.
        EXPECT_EQ(l.size(), kDrawsPerProcess) << (l.isEmpty() ? std::string() : l.last().toStdString());
        for (const QString &line : l) {
            const QStringList parts = line.split(u' ');
            ASSERT_EQ(parts.size(), 3) << line.toStdString() << " (a draw that failed, e.g. after the lock wait)";
            numbers.insert(parts[0].toLongLong());
            counters.insert(parts[1].toLongLong());
            slowest = qMax(slowest, parts[2].toLongLong());
        }
    }
    const int total = kProcesses * kDrawsPerProcess;
    EXPECT_EQ(numbers.size(), total) << "no number twice";
    EXPECT_EQ(counters.size(), total);
    // 800 different numbers that include each of 1 to 800 leave no room for a gap or for a number
    // outside the range.
    for (int i = 1; i <= total; ++i)
        ASSERT_TRUE(numbers.contains(i)) << "gap at " << i;
    for (int i = 1; i <= total; ++i)
        ASSERT_TRUE(counters.contains(kCounterStart + i)) << "counter gap at " << i;
    EXPECT_EQ(storedCount(QStringLiteral("zaehl"), QStringLiteral("\"wert\" = %1").arg(kCounterStart + total)), 1)
        << "the counter ends " << total << " above its start";
    EXPECT_EQ(storedCount(QStringLiteral("zug")), total);
    // every draw ended within the bound: one that waited longer would have
    // failed with the lock message above
    std::cout << "slowest draw: " << slowest << " ms (lock wait bound "
              << database().config().lockWaitMs << " ms)" << std::endl;
}

TEST_P(DbTransaction, AProcessKilledInTheMiddleOfASaveLeavesAllOrNothing)
{
    const QString killedOut = folder().dir().file(QStringLiteral("killed.txt"));
    auto killed = startChild(QStringLiteral("killsave"), killedOut);
    ASSERT_TRUE(killed->waitForFinished(5 * 60 * 1000));
    // QProcess reports a process ended by a signal as CrashExit. A normal exit would mean that the
    // hook was not reached and the zero counts below prove nothing.
    EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit) << "killed at the hook between the two tables";
    EXPECT_TRUE(lines(killedOut).isEmpty());
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 0);
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 0);

    const QString savedOut = folder().dir().file(QStringLiteral("saved.txt"));
    // The same save without the hook, on the same database. It shows that the rows can be written
    // at all, and that the killed process left neither rows nor a lock in the way of nr 0 to 2.
    auto saved = startChild(QStringLiteral("save"), savedOut);
    ASSERT_TRUE(saved->waitForFinished(5 * 60 * 1000));
    EXPECT_EQ(saved->exitCode(), 0);
    EXPECT_EQ(lines(savedOut), QStringList{QStringLiteral("saved")});
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 3);
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 3);
}

// Commits that do not wait for the disk, for the scope only: inside an open
// level nothing changes, after finish() (or the destructor) the connection's
// settings are as before; a commit under it is all or nothing as ever, and a
// process killed before the scope ends keeps what it committed.
TEST_P(DbTransaction, DeferredDurabilityHoldsForItsScopeOnlyAndAKilledProcessKeepsWhatItCommitted)
{
    Session &s = session();
    const bool pg = engine() == Engine::Postgres;
    // For SQLite the text is synchronous FULL (2) and a checkpoint every 1000 pages; the scope
    // lowers this to NORMAL (1) and makes checkpoints rarer. For PostgreSQL it is
    // synchronous_commit on, and off within the scope.
    const QString voll = pg ? QStringLiteral("on") : QStringLiteral("2/1000");
    ASSERT_EQ(dauerhaftigkeit(s), voll);
    {
        Transaction t(s);
        DeferredDurability aufschub(s);
        EXPECT_FALSE(aufschub.active()) << "inside a level the commits are the caller's";
        EXPECT_EQ(dauerhaftigkeit(s), voll);
        VZ_ASSERT_OK(t.commit());
    }
    {
        DeferredDurability aufschub(s);
        VZ_ASSERT_OK(aufschub.status());
        EXPECT_TRUE(aufschub.active());
        EXPECT_EQ(dauerhaftigkeit(s), pg ? QStringLiteral("off") : QStringLiteral("1/16384"));
        Cursor &ta = use(s, QStringLiteral("ta"), CursorOptions::buffered(Buffering::Table));
        VZ_ASSERT_OK(ta.append({{QStringLiteral("nr"), QStringLiteral("x")}}));
        // A save inside the scope commits as usual: the row is visible to another connection at
        // once, only the wait for the disk is left out.
        VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("ta")}));
        EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
        VZ_EXPECT_OK(aufschub.finish());
        EXPECT_FALSE(aufschub.active());
        EXPECT_EQ(dauerhaftigkeit(s), voll);
        // A second finish() succeeds and does nothing, so an explicit call and the destructor may
        // follow each other.
        VZ_EXPECT_OK(aufschub.finish());
    }
    EXPECT_EQ(dauerhaftigkeit(s), voll) << "a finished scope's end changes nothing";
    {
        DeferredDurability aufschub(s);
        EXPECT_TRUE(aufschub.active());
    }
    EXPECT_EQ(dauerhaftigkeit(s), voll) << "the end of the scope finishes it";

    const QString out = folder().dir().file(QStringLiteral("deferred.txt"));
    auto child = startChild(QStringLiteral("deferred"), out);
    ASSERT_TRUE(child->waitForFinished(5 * 60 * 1000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << "killed between the save's two tables";
    // Only the line flushed before the kill is there; neither "saved" nor "failed" was reached.
    EXPECT_EQ(lines(out), QStringList{QStringLiteral("committed")});
    // One row is the x stored earlier in this test, three are from the child's first save.
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1 + 3) << "the commit under the scope stays";
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 0) << "the killed save leaves nothing";
    EXPECT_EQ(storedCount(QStringLiteral("ta"), QStringLiteral("rtrim(\"nr\") = '9'")), 0);
    EXPECT_EQ(dauerhaftigkeit(s), voll) << "another connection's settings are its own";
}

// Each TEST_P above runs once for SQLite and once for PostgreSQL, with engine() giving the value
// and engineName the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, DbTransaction, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
