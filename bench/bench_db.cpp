// The data layer against the engine's own interface, on a table of 1,000,000
// rows: opening it and seeking 10,000 keys, scans in tag order over a tenth of
// the rows and over 1,000 rows (a range of a number field), and saving 10,000
// buffered new rows in one transaction. The raw cases use the sqlite3 C API
// (opened without the serialized mutex, as the data layer's connection is) and
// libpq, both with prepared statements reused, on the same file or schema,
// the same indexes, in the same process. With VAZIDO_TEST_PG set (the socket
// folder of a PostgreSQL server, database VAZIDO_TEST_PG_DB or "vazido_test")
// the same cases run on PostgreSQL.
//
// Besides, a table-buffered cursor with 1,000 to 8,000 pending rows: seeking
// each appended row, and replacing a field of each row of a scan; the cost per
// row stays the same however many rows are pending.
//
// After the runs the median of each case and the median of the paired ratios
// (layer / raw of the same repetition) are printed. Run by hand from a release
// build with the repetitions interleaved (docs/performance.md):
//   build/bench/bench_db --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/paired_reporter.h"
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kRows = 1000000;
constexpr int kSeeks = 10000;
constexpr int kNewRows = 10000;
constexpr int kLow = 300000; // the lower bound of the scanned ranges of zahl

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
    PGconn *pg = nullptr;
};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

PGresult *pgCheck(PGconn *c, PGresult *r, const char *what)
{
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        fail(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(PQerrorMessage(c))));
    return r;
}

void pgExec(PGconn *c, const char *sql)
{
    PQclear(pgCheck(c, PQexec(c, sql), sql));
}

void pgPrepare(PGconn *c, const char *name, const char *sql)
{
    PQclear(pgCheck(c, PQprepare(c, name, sql, 0, nullptr), name));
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
        if (sqlite3_open_v2(file.constData(), &s->raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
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
        const QByteArray host = c.host.toUtf8(), name = c.databaseName.toUtf8(), user = c.userName.toUtf8();
        const char *keys[] = {"host", "dbname", "user", nullptr};
        const char *values[] = {host.constData(), name.constData(), user.constData(), nullptr};
        s->pg = PQconnectdbParams(keys, values, 0);
        if (PQstatus(s->pg) != CONNECTION_OK)
            fail(QString::fromUtf8(PQerrorMessage(s->pg)));
        pgExec(s->pg, "SET search_path = benchdat");
        pgPrepare(s->pg, "page", "SELECT vz_recno, nr, zahl, text, betrag FROM mess ORDER BY nr, vz_recno LIMIT 64");
        pgPrepare(s->pg, "seek", "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE nr = $1");
        pgPrepare(s->pg, "range",
                  "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE zahl >= $1 AND zahl < $2 ORDER BY zahl, "
                  "vz_recno");
        pgPrepare(s->pg, "insert", "INSERT INTO neu (nr, zahl, text, betrag) VALUES ($1, $2, $3, $4)");
    }
    auto session = Session::create(s->db);
    if (!session)
        fail(session.error().text);
    s->session = *session;
    return s;
}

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
            for (int f : {0, 2, 3})
                benchmark::DoNotOptimize((*c)->value(f));
        }
        benchmark::DoNotOptimize(sum);
        s->session->close(QStringLiteral("m"));
    }
}

// Seeks the lower bound of a range of zahl and reads every field of its
// `count` rows in tag order.
void layerRangeScan(benchmark::State &state, Setup *s, int count)
{
    auto c = s->session->use(QStringLiteral("mess"), QStringLiteral("r"), CursorOptions::ordered(QStringLiteral("mess_2")));
    if (!c)
        fail(c.error().text);
    for (auto _ : state) {
        auto found = (*c)->seek(double(kLow), SeekMode::Exact, true);
        if (!found)
            fail(found.error().text);
        int rows = 0;
        double sum = 0;
        while (!(*c)->eof() && (*c)->value(1).toDouble() < kLow + count) {
            benchmark::DoNotOptimize((*c)->recno());
            benchmark::DoNotOptimize((*c)->value(0));
            benchmark::DoNotOptimize((*c)->value(2));
            sum += (*c)->value(3).toDouble();
            ++rows;
            if (!(*c)->skip())
                fail(QStringLiteral("skip"));
        }
        if (rows != count)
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

// A table-buffered cursor gets `pending` appended rows (keys after every
// stored one) and seeks each of them; the time is per row.
void layerPendingSeek(benchmark::State &state, Setup *s)
{
    const int pending = int(state.range(0));
    auto c = s->session->use(QStringLiteral("mess"), QStringLiteral("p"),
                             CursorOptions::ordered(QStringLiteral("mess_1"), Buffering::Table));
    if (!c)
        fail(c.error().text);
    for (auto _ : state) {
        for (int i = 1; i <= pending; ++i)
            if (const Status a = (*c)->append({{QStringLiteral("nr"), keyOf(kRows + i)}, {QStringLiteral("zahl"), i}});
                !a)
                fail(a.error().text);
        for (int i = 1; i <= pending; ++i) {
            auto found = (*c)->seek(keyOf(kRows + i), SeekMode::Exact, false);
            if (!found || !*found)
                fail(QStringLiteral("pending seek"));
        }
        state.PauseTiming();
        (*c)->revert();
        state.ResumeTiming();
    }
    state.counters["per row"] =
        benchmark::Counter(double(pending), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    s->session->close(QStringLiteral("p"));
}

// A table-buffered cursor scans `pending` rows in tag order and replaces a
// field of each (its key stays); the time is per row.
void layerReplaceScan(benchmark::State &state, Setup *s)
{
    const int pending = int(state.range(0));
    auto c = s->session->use(QStringLiteral("mess"), QStringLiteral("p"),
                             CursorOptions::ordered(QStringLiteral("mess_1"), Buffering::Table));
    if (!c)
        fail(c.error().text);
    const QString changed = QStringLiteral("geändert");
    for (auto _ : state) {
        if (!(*c)->first())
            fail(QStringLiteral("first"));
        for (int i = 0; i < pending; ++i) {
            if (const Status r = (*c)->replace(QStringLiteral("text"), changed); !r)
                fail(r.error().text);
            if (!(*c)->skip())
                fail(QStringLiteral("skip"));
        }
        state.PauseTiming();
        if (int((*c)->changedRows().size()) != pending)
            fail(QStringLiteral("replace scan: %1 rows pending").arg((*c)->changedRows().size()));
        (*c)->revert();
        state.ResumeTiming();
    }
    state.counters["per row"] =
        benchmark::Counter(double(pending), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    s->session->close(QStringLiteral("p"));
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

void rawRangeScan(benchmark::State &state, Setup *s, int count)
{
    sqlite3_stmt *scan = nullptr;
    sqlite3_prepare_v2(s->raw,
                       "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE zahl >= ? AND zahl < ? ORDER BY zahl, "
                       "vz_recno",
                       -1, &scan, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int64(scan, 1, kLow);
        sqlite3_bind_int64(scan, 2, kLow + count);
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
        if (rows != count)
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

// ---------------------------------------------------------------- raw libpq on PostgreSQL

template<typename T>
T pgNumber(const PGresult *r, int row, int column)
{
    const char *text = PQgetvalue(r, row, column);
    T value{};
    std::from_chars(text, text + PQgetlength(r, row, column), value);
    return value;
}

// Reads the five columns of a row as a program would: numbers parsed, texts
// looked at.
double pgReadRow(const PGresult *r, int row)
{
    benchmark::DoNotOptimize(pgNumber<qint64>(r, row, 0));
    benchmark::DoNotOptimize(PQgetvalue(r, row, 1));
    const double zahl = double(pgNumber<qint64>(r, row, 2));
    benchmark::DoNotOptimize(PQgetvalue(r, row, 3));
    benchmark::DoNotOptimize(pgNumber<double>(r, row, 4));
    return zahl;
}

void pgOpenAndSeek(benchmark::State &state, Setup *s)
{
    for (auto _ : state) {
        PGresult *page = pgCheck(s->pg, PQexecPrepared(s->pg, "page", 0, nullptr, nullptr, nullptr, 0), "page");
        for (int row = 0; row < PQntuples(page); ++row)
            pgReadRow(page, row);
        PQclear(page);
        double sum = 0;
        for (int k : s->keys) {
            const QByteArray key = keyOf(k).toUtf8();
            const char *params[] = {key.constData()};
            PGresult *r = pgCheck(s->pg, PQexecPrepared(s->pg, "seek", 1, params, nullptr, nullptr, 0), "seek");
            if (PQntuples(r) != 1)
                fail(QStringLiteral("libpq seek"));
            sum += pgReadRow(r, 0);
            PQclear(r);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void pgRangeScan(benchmark::State &state, Setup *s, int count)
{
    const std::string low = std::to_string(kLow), high = std::to_string(kLow + count);
    for (auto _ : state) {
        const char *params[] = {low.c_str(), high.c_str()};
        PGresult *r = pgCheck(s->pg, PQexecPrepared(s->pg, "range", 2, params, nullptr, nullptr, 0), "range");
        double sum = 0;
        const int rows = PQntuples(r);
        for (int row = 0; row < rows; ++row)
            sum += pgReadRow(r, row);
        PQclear(r);
        if (rows != count)
            fail(QStringLiteral("libpq range"));
        benchmark::DoNotOptimize(sum);
    }
}

void pgSaveNewRows(benchmark::State &state, Setup *s)
{
    for (auto _ : state) {
        state.PauseTiming();
        pgExec(s->pg, "DELETE FROM neu");
        state.ResumeTiming();
        pgExec(s->pg, "BEGIN");
        for (int i = 1; i <= kNewRows; ++i) {
            const QByteArray k = keyOf(i).toUtf8();
            const std::string zahl = std::to_string(i);
            const QByteArray t = QStringLiteral("neu %1").arg(i).toUtf8();
            const QByteArray betrag = QByteArray::number(i / 100.0, 'f', 2);
            const char *params[] = {k.constData(), zahl.c_str(), t.constData(), betrag.constData()};
            PQclear(pgCheck(s->pg, PQexecPrepared(s->pg, "insert", 4, params, nullptr, nullptr, 0), "insert"));
        }
        pgExec(s->pg, "COMMIT");
    }
    pgExec(s->pg, "DELETE FROM neu");
}

void registerCases(const char *engine, Setup *s, void (*rawSeek)(benchmark::State &, Setup *),
                   void (*rawRange)(benchmark::State &, Setup *, int), void (*rawSave)(benchmark::State &, Setup *))
{
    auto reg = [&](const std::string &name, auto fn) {
        benchmark::RegisterBenchmark((engine + ("/" + name)).c_str(), fn, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    reg("open+10000 seeks/layer", layerOpenAndSeek);
    reg("open+10000 seeks/raw", rawSeek);
    reg("range scan 100000/layer", [](benchmark::State &st, Setup *x) { layerRangeScan(st, x, kRows / 10); });
    reg("range scan 100000/raw", [rawRange](benchmark::State &st, Setup *x) { rawRange(st, x, kRows / 10); });
    reg("range scan 1000/layer", [](benchmark::State &st, Setup *x) { layerRangeScan(st, x, 1000); });
    reg("range scan 1000/raw", [rawRange](benchmark::State &st, Setup *x) { rawRange(st, x, 1000); });
    reg("save 10000 new/layer", layerSaveNewRows);
    reg("save 10000 new/raw", rawSave);
    for (auto [name, fn] : {std::pair{"pending seek", &layerPendingSeek}, std::pair{"pending replace scan", &layerReplaceScan}})
        benchmark::RegisterBenchmark((std::string(engine) + "/" + name).c_str(), fn, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Arg(1000)
            ->Arg(2000)
            ->Arg(4000)
            ->Arg(8000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<Setup> sqlite = prepare(Engine::Sqlite);
    registerCases("sqlite", sqlite.get(), rawOpenAndSeek, rawRangeScan, rawSaveNewRows);
    std::unique_ptr<Setup> pg;
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        pg = prepare(Engine::Postgres);
        registerCases("postgres", pg.get(), pgOpenAndSeek, pgRangeScan, pgSaveNewRows);
    }
    PairedReporter reporter("layer", "raw", 36);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (sqlite->raw)
        sqlite3_close(sqlite->raw);
    if (pg) {
        PQfinish(pg->pg);
        pg->session.reset();
        QSqlQuery q(*pg->db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchdat CASCADE"));
    }
    sqlite->session.reset();
    return 0;
}
