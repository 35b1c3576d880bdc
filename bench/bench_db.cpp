// The data layer against the engine's own interface, on a table of 1,000,000
// rows: opening it and seeking 10,000 keys, a scan in tag order over a tenth of
// the rows (a range of a number field), and saving 10,000 buffered new rows in
// one transaction. The raw cases use the sqlite3 C API with prepared
// statements reused, on the same file, schema and indexes, in the same process.
// With VAZIDO_TEST_PG set (the socket folder of a PostgreSQL server, database
// VAZIDO_TEST_PG_DB or "vazido_test") the same cases run on PostgreSQL,
// against Qt SQL with prepared statements as the raw side.
//
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_db --benchmark_min_time=2

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kRows = 1000000;
constexpr int kSeeks = 10000;
constexpr int kNewRows = 10000;
constexpr int kRange = kRows / 10;

const char *const kSchema = R"(
table mess
kind shared
field nr      C 10
field zahl    N 10 0
field text    C 30
field betrag  N 12 2
tag mess_1    nr unique
tag mess_2    zahl
end
table neu
kind shared
field nr      C 10
field zahl    N 10 0
field text    C 30
field betrag  N 12 2
tag neu_1     nr unique
tag neu_2     zahl
end
)";

QString keyOf(int i)
{
    return QStringLiteral("%1").arg(i, 10, 10, QChar(u'0'));
}

// zahl: a permutation of 0..kRows-1, so a range of a tenth of the values
// holds a tenth of the rows, scattered over the table
int zahlOf(int i)
{
    return int((qint64(i) * 7919) % kRows);
}

std::vector<int> seekKeys()
{
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(1, kRows);
    std::vector<int> keys(kSeeks);
    for (int &k : keys)
        k = dist(gen);
    return keys;
}

struct Setup {
    Engine engine = Engine::Sqlite;
    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<Database> db;
    std::shared_ptr<Session> session;
    std::vector<int> keys = seekKeys();
    sqlite3 *raw = nullptr;
    QString pgConnection;
};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    s->engine = engine;
    DatabaseConfig c;
    c.engine = engine;
    if (engine == Engine::Postgres) {
        s->folder = s->dir.filePath(QStringLiteral("benchdat"));
        c.host = qEnvironmentVariable("VAZIDO_TEST_PG");
        c.databaseName = qEnvironmentVariable("VAZIDO_TEST_PG_DB", QStringLiteral("vazido_test"));
        c.userName = QStringLiteral("postgres");
    } else {
        s->folder = s->dir.filePath(QStringLiteral("dat"));
    }
    QDir().mkpath(s->folder);
    c.dataFolder = s->folder;
    auto db = Database::open(c, OpenMode::Create);
    if (!db)
        fail(db.error().text);
    s->db = *db;
    if (engine == Engine::Postgres) {
        QSqlQuery q(*s->db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchdat CASCADE"));
    }
    auto dict = parseDictionary({{QStringLiteral("bench.tbl"), QString::fromLatin1(kSchema)}});
    if (!dict)
        fail(dict.error().text);
    if (const Status st = createDatabase(*s->db, *dict); !st)
        fail(st.error().text);
    std::fprintf(stderr, "filling %d rows ...\n", kRows);
    if (engine == Engine::Sqlite) {
        const QByteArray file = QDir(s->folder).filePath(sqliteFileName()).toUtf8();
        if (sqlite3_open(file.constData(), &s->raw) != SQLITE_OK)
            fail(QStringLiteral("sqlite3_open"));
        sqlite3_exec(s->raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(s->raw, "INSERT INTO mess (nr, zahl, text, betrag) VALUES (?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            const QByteArray k = keyOf(i).toUtf8();
            const QByteArray t = QStringLiteral("Zeile %1").arg(i).toUtf8();
            sqlite3_bind_text(ins, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 2, zahlOf(i));
            sqlite3_bind_text(ins, 3, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, (i % 10000) / 100.0);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(s->raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(s->raw, "ANALYZE", nullptr, nullptr, nullptr);
    } else {
        QSqlQuery q(*s->db->connection());
        if (!q.exec(QStringLiteral("INSERT INTO benchdat.mess (nr, zahl, text, betrag) SELECT lpad(i::text, 10, '0'), "
                                   "(i::bigint * 7919) %% %1, 'Zeile ' || i, (i %% 10000) / 100.0 FROM "
                                   "generate_series(1, %1) AS i")
                        .arg(kRows)
                        .replace(QStringLiteral("%%"), QStringLiteral("%"))))
            fail(q.lastError().text());
        q.exec(QStringLiteral("ANALYZE benchdat.mess"));
        s->pgConnection = QStringLiteral("bench_raw_pg");
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), s->pgConnection);
        raw.setHostName(c.host);
        raw.setDatabaseName(c.databaseName);
        raw.setUserName(c.userName);
        if (!raw.open())
            fail(raw.lastError().text());
        QSqlQuery(raw).exec(QStringLiteral("SET search_path = benchdat"));
    }
    auto session = Session::create(s->db);
    if (!session)
        fail(session.error().text);
    s->session = *session;
    return s;
}

Setup *g_sqlite = nullptr;
Setup *g_pg = nullptr;

// ---------------------------------------------------------------- the data layer

void layerOpenAndSeek(benchmark::State &state, Setup *s)
{
    for (auto _ : state) {
        auto c = s->session->use(QStringLiteral("mess"), QStringLiteral("m"), CursorOptions::ordered(QStringLiteral("mess_1")));
        if (!c)
            fail(c.error().text);
        qint64 sum = 0;
        for (int k : s->keys) {
            auto found = (*c)->seek(keyOf(k));
            if (!found || !*found)
                fail(QStringLiteral("seek"));
            sum += (*c)->value(1).toLongLong();
        }
        benchmark::DoNotOptimize(sum);
        s->session->close(QStringLiteral("m"));
    }
}

void layerRangeScan(benchmark::State &state, Setup *s)
{
    auto c = s->session->use(QStringLiteral("mess"), QStringLiteral("r"), CursorOptions::ordered(QStringLiteral("mess_2")));
    if (!c)
        fail(c.error().text);
    const int low = 300000;
    for (auto _ : state) {
        auto found = (*c)->seek(double(low), SeekMode::Exact, true);
        if (!found)
            fail(found.error().text);
        int rows = 0;
        double sum = 0;
        while (!(*c)->eof() && (*c)->value(1).toDouble() < low + kRange) {
            sum += (*c)->value(3).toDouble();
            ++rows;
            if (!(*c)->skip())
                fail(QStringLiteral("skip"));
        }
        if (rows != kRange)
            fail(QStringLiteral("range: %1 rows").arg(rows));
        benchmark::DoNotOptimize(sum);
    }
    s->session->close(QStringLiteral("r"));
}

void clearNew(Setup *s)
{
    auto r = s->session->execute(Query(QStringLiteral("DELETE FROM {neu}")));
    if (!r)
        fail(r.error().text);
}

void layerSaveNewRows(benchmark::State &state, Setup *s)
{
    auto c = s->session->use(QStringLiteral("neu"), QStringLiteral("n"), CursorOptions::buffered(Buffering::Table));
    if (!c)
        fail(c.error().text);
    for (auto _ : state) {
        state.PauseTiming();
        clearNew(s);
        state.ResumeTiming();
        for (int i = 1; i <= kNewRows; ++i) {
            const Status a = (*c)->append({{QStringLiteral("nr"), keyOf(i)},
                                           {QStringLiteral("zahl"), i},
                                           {QStringLiteral("text"), QStringLiteral("neu %1").arg(i)},
                                           {QStringLiteral("betrag"), i / 100.0}});
            if (!a)
                fail(a.error().text);
        }
        if (const Status st = (*c)->save(); !st)
            fail(st.error().text);
    }
    s->session->close(QStringLiteral("n"));
    clearNew(s);
}

// ---------------------------------------------------------------- raw SQLite

void rawOpenAndSeek(benchmark::State &state, Setup *s)
{
    for (auto _ : state) {
        sqlite3_stmt *page = nullptr, *seek = nullptr;
        sqlite3_prepare_v2(s->raw, "SELECT vz_recno, nr, zahl, text, betrag FROM mess ORDER BY nr, vz_recno LIMIT 64",
                           -1, &page, nullptr);
        sqlite3_prepare_v2(s->raw, "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE nr = ?", -1, &seek, nullptr);
        while (sqlite3_step(page) == SQLITE_ROW)
            for (int col = 0; col < 5; ++col)
                benchmark::DoNotOptimize(sqlite3_column_text(page, col));
        qint64 sum = 0;
        for (int k : s->keys) {
            const QByteArray key = keyOf(k).toUtf8();
            sqlite3_bind_text(seek, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            if (sqlite3_step(seek) != SQLITE_ROW)
                fail(QStringLiteral("raw seek"));
            sum += sqlite3_column_int64(seek, 2);
            benchmark::DoNotOptimize(sqlite3_column_int64(seek, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(seek, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(seek, 3));
            benchmark::DoNotOptimize(sqlite3_column_double(seek, 4));
            sqlite3_reset(seek);
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(page);
        sqlite3_finalize(seek);
    }
}

void rawRangeScan(benchmark::State &state, Setup *s)
{
    sqlite3_stmt *scan = nullptr;
    sqlite3_prepare_v2(s->raw,
                       "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE zahl >= ? AND zahl < ? ORDER BY zahl, "
                       "vz_recno",
                       -1, &scan, nullptr);
    const int low = 300000;
    for (auto _ : state) {
        sqlite3_bind_int64(scan, 1, low);
        sqlite3_bind_int64(scan, 2, low + kRange);
        int rows = 0;
        double sum = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(scan, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(scan, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(scan, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(scan, 3));
            sum += sqlite3_column_double(scan, 4);
            ++rows;
        }
        sqlite3_reset(scan);
        if (rows != kRange)
            fail(QStringLiteral("raw range"));
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(scan);
}

void rawSaveNewRows(benchmark::State &state, Setup *s)
{
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(s->raw, "INSERT INTO neu (nr, zahl, text, betrag) VALUES (?, ?, ?, ?)", -1, &ins, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(s->raw, "DELETE FROM neu", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(s->raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kNewRows; ++i) {
            const QByteArray k = keyOf(i).toUtf8();
            const QByteArray t = QStringLiteral("neu %1").arg(i).toUtf8();
            sqlite3_bind_text(ins, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 2, i);
            sqlite3_bind_text(ins, 3, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, i / 100.0);
            if (sqlite3_step(ins) != SQLITE_DONE)
                fail(QStringLiteral("raw insert"));
            sqlite3_reset(ins);
        }
        sqlite3_exec(s->raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(s->raw, "DELETE FROM neu", nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------- raw Qt SQL on PostgreSQL

void qtOpenAndSeek(benchmark::State &state, Setup *s)
{
    QSqlDatabase db = QSqlDatabase::database(s->pgConnection);
    for (auto _ : state) {
        QSqlQuery page(db), seek(db);
        page.setForwardOnly(true);
        seek.setForwardOnly(true);
        page.exec(QStringLiteral("SELECT vz_recno, nr, zahl, text, betrag FROM mess ORDER BY nr, vz_recno LIMIT 64"));
        while (page.next())
            for (int col = 0; col < 5; ++col)
                benchmark::DoNotOptimize(page.value(col));
        seek.prepare(QStringLiteral("SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE nr = ?"));
        qint64 sum = 0;
        for (int k : s->keys) {
            seek.bindValue(0, keyOf(k));
            seek.exec();
            if (!seek.next())
                fail(QStringLiteral("qt seek"));
            sum += seek.value(2).toLongLong();
            for (int col : {0, 1, 3, 4})
                benchmark::DoNotOptimize(seek.value(col));
            seek.finish();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void qtRangeScan(benchmark::State &state, Setup *s)
{
    QSqlDatabase db = QSqlDatabase::database(s->pgConnection);
    QSqlQuery scan(db);
    scan.setForwardOnly(true);
    scan.prepare(QStringLiteral("SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE zahl >= ? AND zahl < ? ORDER BY "
                                "zahl, vz_recno"));
    const int low = 300000;
    for (auto _ : state) {
        scan.bindValue(0, low);
        scan.bindValue(1, low + kRange);
        scan.exec();
        int rows = 0;
        double sum = 0;
        while (scan.next()) {
            for (int col : {0, 1, 2, 3})
                benchmark::DoNotOptimize(scan.value(col));
            sum += scan.value(4).toDouble();
            ++rows;
        }
        scan.finish();
        if (rows != kRange)
            fail(QStringLiteral("qt range"));
        benchmark::DoNotOptimize(sum);
    }
}

void qtSaveNewRows(benchmark::State &state, Setup *s)
{
    QSqlDatabase db = QSqlDatabase::database(s->pgConnection);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO neu (nr, zahl, text, betrag) VALUES (?, ?, ?, ?)"));
    for (auto _ : state) {
        state.PauseTiming();
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM neu"));
        state.ResumeTiming();
        QSqlQuery(db).exec(QStringLiteral("BEGIN"));
        for (int i = 1; i <= kNewRows; ++i) {
            ins.bindValue(0, keyOf(i));
            ins.bindValue(1, i);
            ins.bindValue(2, QStringLiteral("neu %1").arg(i));
            ins.bindValue(3, i / 100.0);
            if (!ins.exec())
                fail(ins.lastError().text());
        }
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    }
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM neu"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<Setup> sqlite = prepare(Engine::Sqlite);
    g_sqlite = sqlite.get();
    auto reg = [](const char *name, void (*fn)(benchmark::State &, Setup *), Setup *s) {
        benchmark::RegisterBenchmark(name, fn, s)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    reg("sqlite/open+10000 seeks/layer", layerOpenAndSeek, g_sqlite);
    reg("sqlite/open+10000 seeks/raw", rawOpenAndSeek, g_sqlite);
    reg("sqlite/range scan 100000/layer", layerRangeScan, g_sqlite);
    reg("sqlite/range scan 100000/raw", rawRangeScan, g_sqlite);
    reg("sqlite/save 10000 new/layer", layerSaveNewRows, g_sqlite);
    reg("sqlite/save 10000 new/raw", rawSaveNewRows, g_sqlite);
    std::unique_ptr<Setup> pg;
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        pg = prepare(Engine::Postgres);
        g_pg = pg.get();
        reg("postgres/open+10000 seeks/layer", layerOpenAndSeek, g_pg);
        reg("postgres/open+10000 seeks/qtsql", qtOpenAndSeek, g_pg);
        reg("postgres/range scan 100000/layer", layerRangeScan, g_pg);
        reg("postgres/range scan 100000/qtsql", qtRangeScan, g_pg);
        reg("postgres/save 10000 new/layer", layerSaveNewRows, g_pg);
        reg("postgres/save 10000 new/qtsql", qtSaveNewRows, g_pg);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_sqlite->raw)
        sqlite3_close(g_sqlite->raw);
    if (pg) {
        pg->session.reset();
        {
            QSqlQuery q(*pg->db->connection());
            q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchdat CASCADE"));
        }
        QSqlDatabase::database(pg->pgConnection).close();
        QSqlDatabase::removeDatabase(pg->pgConnection);
    }
    sqlite->session.reset();
    return 0;
}
