// The data layer against the engine's own interface, on a table of 1,000,000
// rows: opening it and seeking 10,000 keys, scans in tag order over a tenth of
// the rows and over 1,000 rows (a range of a number field), and saving 10,000
// buffered new rows in one transaction. The raw sides use the sqlite3 C API
// (opened without the serialized mutex and set up with the pragmas the data
// layer's connection gets: WAL, synchronous FULL, its page cache) and libpq,
// both with prepared statements reused, on the same file or schema, the same
// indexes, in the same process; the raw saves insert as many rows per
// statement as the layer's save does (64, the rest in powers of two); on
// PostgreSQL, whose save of that many rows copies them, a second raw side does
// what the layer does there (the numbers drawn with one statement, the rows
// by COPY). With
// VAZIDO_TEST_PG set (the socket folder of a PostgreSQL server, database
// VAZIDO_TEST_PG_DB or "vazido_test") the same cases run on PostgreSQL.
//
// Each iteration of a case runs the layer's side and the raw side once, one
// right after the other (which goes first alternates), so that both see the
// same moment of a loaded machine; the case reports each side's time and the
// median of the iterations' ratios (layer / raw).
//
// Besides, a table-buffered cursor with 1,000 to 32,000 pending rows: seeking
// each appended row, and replacing a field of each row of a scan; the cost per
// row stays the same however many rows are pending.
//
// After the runs the medians over the repetitions are printed. Run by hand
// from a release build with the repetitions interleaved (docs/performance.md):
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

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vz::db;

namespace {

// the table's rows: 1,000,000, or VAZIDO_BENCH_DB_ROWS (at least 200,000: a
// smaller table to count instructions under callgrind)
int g_rows = 1000000;
constexpr int kLongScan = 100000;
constexpr int kSeeks = 10000;
constexpr int kNewRows = 10000;
// the lower bound of the scanned ranges of zahl
int lowBound()
{
    return g_rows / 10 * 3;
}
constexpr int kRowsPerInsert = 64; // as the layer's save inserts them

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

// zahl: a permutation of 0..g_rows-1, so a range of a tenth of the values
// holds a tenth of the rows, scattered over the table
int zahlOf(int i)
{
    return int((qint64(i) * 7919) % g_rows);
}

std::vector<int> seekKeys()
{
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> dist(1, g_rows);
    std::vector<int> keys(kSeeks);
    for (int &k : keys)
        k = dist(gen);
    return keys;
}

// The statements of the save: `rows` rows per statement, as many as the layer
// writes with one (kRowsPerInsert, the rest in powers of two, largest first).
std::vector<int> insertChunks(int rows)
{
    std::vector<int> chunks(size_t(rows / kRowsPerInsert), kRowsPerInsert);
    for (int rest = rows % kRowsPerInsert, bit = kRowsPerInsert / 2; bit > 0; bit /= 2)
        if (rest & bit)
            chunks.push_back(bit);
    return chunks;
}

// The text of an INSERT of `n` rows of the four fields; `dollar`: PostgreSQL's
// numbered parameters.
std::string insertSql(int n, bool dollar, const char *tail = "")
{
    std::string sql = "INSERT INTO neu (nr, zahl, text, betrag) VALUES ";
    for (int r = 0; r < n; ++r) {
        sql += r ? ", (" : "(";
        for (int c = 0; c < 4; ++c) {
            if (c)
                sql += ", ";
            sql += dollar ? "$" + std::to_string(r * 4 + c + 1) : std::string("?");
        }
        sql += ')';
    }
    return sql + tail;
}

struct Setup {
    Engine engine = Engine::Sqlite;
    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<Database> db;
    std::shared_ptr<Session> session;
    std::vector<int> keys = seekKeys();
    sqlite3 *raw = nullptr;
    std::map<int, sqlite3_stmt *> rawInserts; // by rows per statement
    std::map<int, sqlite3_stmt *> rawScans;   // by rows of the range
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

void liteExec(sqlite3 *h, const QString &sql)
{
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(h))));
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
    std::fprintf(stderr, "filling %d rows ...\n", g_rows);
    if (engine == Engine::Sqlite) {
        const QByteArray file = QDir(s->folder).filePath(sqliteFileName()).toUtf8();
        if (sqlite3_open_v2(file.constData(), &s->raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            fail(QStringLiteral("sqlite3_open"));
        // what the data layer's connection is set up with (platform/db/driver.cpp)
        liteExec(s->raw, QStringLiteral("PRAGMA journal_mode = WAL"));
        liteExec(s->raw, QStringLiteral("PRAGMA synchronous = FULL"));
        liteExec(s->raw, QStringLiteral("PRAGMA case_sensitive_like = ON"));
        liteExec(s->raw, QStringLiteral("PRAGMA busy_timeout = %1").arg(c.lockWaitMs));
        liteExec(s->raw, QStringLiteral("PRAGMA cache_size = -%1").arg(qint64(c.sqliteCacheMiB) * 1024));
        liteExec(s->raw, QStringLiteral("BEGIN"));
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(s->raw, "INSERT INTO mess (nr, zahl, text, betrag) VALUES (?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 1; i <= g_rows; ++i) {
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
        liteExec(s->raw, QStringLiteral("COMMIT"));
        liteExec(s->raw, QStringLiteral("ANALYZE"));
        for (int n : insertChunks(kNewRows))
            if (!s->rawInserts.count(n)) {
                sqlite3_stmt *st = nullptr;
                if (sqlite3_prepare_v2(s->raw, insertSql(n, false).c_str(), -1, &st, nullptr) != SQLITE_OK)
                    fail(QStringLiteral("prepare insert"));
                s->rawInserts[n] = st;
            }
    } else {
        QSqlQuery q(*s->db->connection());
        if (!q.exec(QStringLiteral("INSERT INTO benchdat.mess (nr, zahl, text, betrag) SELECT lpad(i::text, 10, '0'), "
                                   "(i::bigint * 7919) %% %1, 'Zeile ' || i, (i %% 10000) / 100.0 FROM "
                                   "generate_series(1, %1) AS i")
                        .arg(g_rows)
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
        // the layer's save learns the row ids of what it inserted
        std::vector<int> sizes = insertChunks(kNewRows);
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        for (int n : sizes)
            pgPrepare(s->pg, ("insert" + std::to_string(n)).c_str(), insertSql(n, true, " RETURNING vz_recno").c_str());
        pgPrepare(s->pg, "draw",
                  "SELECT nextval((SELECT pg_get_serial_sequence('neu', 'vz_recno')::regclass)) FROM "
                  "generate_series(1, $1)");
    }
    auto session = Session::create(s->db);
    if (!session)
        fail(session.error().text);
    s->session = *session;
    return s;
}

// ---------------------------------------------------------------- timing

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The time of a scan since `start`, once it read the `count` rows it should.
double scanTime(Clock::time_point start, int rows, int count, double sum, const char *what)
{
    const double seconds = secondsSince(start);
    if (rows != count)
        fail(QStringLiteral("%1: %2 rows").arg(QLatin1String(what)).arg(rows));
    benchmark::DoNotOptimize(sum);
    return seconds;
}

// One side of a case: runs it once and answers the seconds its measured part
// took (what it prepares first, such as emptying the table a save fills, is
// left out).
using Side = double (*)(Setup *);

// Runs the layer's side and the raw side of a case one right after the other
// in each iteration, the first of them alternating.
void pairedCase(benchmark::State &state, Setup *s, Side layer, Side raw)
{
    std::vector<double> ratios;
    double layerTotal = 0, rawTotal = 0;
    bool layerFirst = true;
    for (auto _ : state) {
        double l = 0, r = 0;
        if (layerFirst) {
            l = layer(s);
            r = raw(s);
        } else {
            r = raw(s);
            l = layer(s);
        }
        layerFirst = !layerFirst;
        state.SetIterationTime(l + r);
        layerTotal += l;
        rawTotal += r;
        ratios.push_back(l / r);
    }
    const double n = double(ratios.size());
    state.counters["layer ms"] = layerTotal / n * 1e3;
    state.counters["raw ms"] = rawTotal / n * 1e3;
    state.counters["ratio"] = median(ratios);
}

// The console reporter, and after the runs for each paired case the medians
// over its repetitions of the layer's and the raw side's time and of the
// ratio, with the range of the repetitions' ratios.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || !r.counters.count("ratio"))
                continue;
            Sides &s = m_cases[r.run_name.function_name];
            s.layer.push_back(r.counters.at("layer ms"));
            s.raw.push_back(r.counters.at("raw ms"));
            s.ratio.push_back(r.counters.at("ratio"));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %12s %12s %8s %16s\n", "case", "layer", "raw", "ratio", "(repetitions)");
        for (const auto &[name, s] : m_cases)
            std::printf("%-34s %9.2f ms %9.2f ms %8.2f %7.2f to %5.2f\n", name.c_str(), median(s.layer),
                        median(s.raw), median(s.ratio), *std::min_element(s.ratio.begin(), s.ratio.end()),
                        *std::max_element(s.ratio.begin(), s.ratio.end()));
    }

private:
    struct Sides {
        std::vector<double> layer, raw, ratio;
    };
    std::map<std::string, Sides> m_cases;
};

// ---------------------------------------------------------------- the data layer

double layerOpenAndSeek(Setup *s)
{
    const auto start = Clock::now();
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
    return secondsSince(start);
}

// Seeks the lower bound of a range of zahl and reads every field of its
// `count` rows in tag order (on a cursor opened before, as the raw side's
// statement is prepared before).
template<int count>
double layerRangeScan(Setup *s)
{
    Cursor *c = s->session->cursor(QStringLiteral("r"));
    if (!c) {
        auto opened = s->session->use(QStringLiteral("mess"), QStringLiteral("r"),
                                      CursorOptions::ordered(QStringLiteral("mess_2")));
        if (!opened)
            fail(opened.error().text);
        c = *opened;
    }
    const auto start = Clock::now();
    auto found = c->seek(double(lowBound()), SeekMode::Exact, true);
    if (!found)
        fail(found.error().text);
    int rows = 0;
    double sum = 0;
    while (!c->eof() && c->value(1).toDouble() < lowBound() + count) {
        benchmark::DoNotOptimize(c->recno());
        benchmark::DoNotOptimize(c->value(0));
        benchmark::DoNotOptimize(c->value(2));
        sum += c->value(3).toDouble();
        ++rows;
        if (!c->skip())
            fail(QStringLiteral("skip"));
    }
    return scanTime(start, rows, count, sum, "range");
}

void clearNew(Setup *s)
{
    auto r = s->session->execute(Query(QStringLiteral("DELETE FROM {neu}")));
    if (!r)
        fail(r.error().text);
}

double layerSaveNewRows(Setup *s)
{
    clearNew(s);
    Cursor *c = s->session->cursor(QStringLiteral("n"));
    if (!c) {
        auto opened = s->session->use(QStringLiteral("neu"), QStringLiteral("n"), CursorOptions::buffered(Buffering::Table));
        if (!opened)
            fail(opened.error().text);
        c = *opened;
    }
    const auto start = Clock::now();
    for (int i = 1; i <= kNewRows; ++i) {
        const Status a = c->append({{QStringLiteral("nr"), keyOf(i)},
                                    {QStringLiteral("zahl"), i},
                                    {QStringLiteral("text"), QStringLiteral("neu %1").arg(i)},
                                    {QStringLiteral("betrag"), i / 100.0}});
        if (!a)
            fail(a.error().text);
    }
    if (const Status st = c->save(); !st)
        fail(st.error().text);
    return secondsSince(start);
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
            if (const Status a = (*c)->append({{QStringLiteral("nr"), keyOf(g_rows + i)}, {QStringLiteral("zahl"), i}});
                !a)
                fail(a.error().text);
        for (int i = 1; i <= pending; ++i) {
            auto found = (*c)->seek(keyOf(g_rows + i), SeekMode::Exact, false);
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

double rawOpenAndSeek(Setup *s)
{
    const auto start = Clock::now();
    sqlite3_stmt *page = nullptr, *seek = nullptr;
    sqlite3_prepare_v2(s->raw, "SELECT vz_recno, nr, zahl, text, betrag FROM mess ORDER BY nr, vz_recno LIMIT 64", -1,
                       &page, nullptr);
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
    return secondsSince(start);
}

template<int count>
double rawRangeScan(Setup *s)
{
    // prepared once, as the layer's cursor is opened once
    sqlite3_stmt *&scan = s->rawScans[count];
    if (!scan)
        sqlite3_prepare_v2(s->raw,
                           "SELECT vz_recno, nr, zahl, text, betrag FROM mess WHERE zahl >= ? AND zahl < ? ORDER BY "
                           "zahl, vz_recno",
                           -1, &scan, nullptr);
    const auto start = Clock::now();
    sqlite3_bind_int64(scan, 1, lowBound());
    sqlite3_bind_int64(scan, 2, lowBound() + count);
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
    return scanTime(start, rows, count, sum, "raw range");
}

double rawSaveNewRows(Setup *s)
{
    liteExec(s->raw, QStringLiteral("DELETE FROM neu"));
    const auto start = Clock::now();
    liteExec(s->raw, QStringLiteral("BEGIN IMMEDIATE"));
    // the texts stay until their statement has run
    std::vector<QByteArray> texts(2 * kRowsPerInsert);
    int i = 1;
    for (int n : insertChunks(kNewRows)) {
        sqlite3_stmt *ins = s->rawInserts.at(n);
        for (int r = 0; r < n; ++r, ++i) {
            QByteArray &k = texts[2 * r], &t = texts[2 * r + 1];
            k = keyOf(i).toUtf8();
            t = QStringLiteral("neu %1").arg(i).toUtf8();
            sqlite3_bind_text(ins, 4 * r + 1, k.constData(), int(k.size()), SQLITE_STATIC);
            sqlite3_bind_int64(ins, 4 * r + 2, i);
            sqlite3_bind_text(ins, 4 * r + 3, t.constData(), int(t.size()), SQLITE_STATIC);
            sqlite3_bind_double(ins, 4 * r + 4, i / 100.0);
        }
        if (sqlite3_step(ins) != SQLITE_DONE)
            fail(QStringLiteral("raw insert"));
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(s->raw));
        sqlite3_reset(ins);
    }
    liteExec(s->raw, QStringLiteral("COMMIT"));
    return secondsSince(start);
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

double pgOpenAndSeek(Setup *s)
{
    const auto start = Clock::now();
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
    return secondsSince(start);
}

template<int count>
double pgRangeScan(Setup *s)
{
    const std::string low = std::to_string(lowBound()), high = std::to_string(lowBound() + count);
    const auto start = Clock::now();
    const char *params[] = {low.c_str(), high.c_str()};
    PGresult *r = pgCheck(s->pg, PQexecPrepared(s->pg, "range", 2, params, nullptr, nullptr, 0), "range");
    double sum = 0;
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row)
        sum += pgReadRow(r, row);
    PQclear(r);
    return scanTime(start, rows, count, sum, "libpq range");
}

double pgSaveNewRows(Setup *s)
{
    pgExec(s->pg, "DELETE FROM neu");
    const auto start = Clock::now();
    pgExec(s->pg, "BEGIN");
    std::vector<std::string> texts(4 * kRowsPerInsert);
    std::vector<const char *> params(4 * kRowsPerInsert);
    int i = 1;
    for (int n : insertChunks(kNewRows)) {
        for (int r = 0; r < n; ++r, ++i) {
            texts[4 * r] = keyOf(i).toStdString();
            texts[4 * r + 1] = std::to_string(i);
            texts[4 * r + 2] = QStringLiteral("neu %1").arg(i).toStdString();
            texts[4 * r + 3] = QByteArray::number(i / 100.0, 'f', 2).toStdString();
            for (int c = 0; c < 4; ++c)
                params[4 * r + c] = texts[4 * r + c].c_str();
        }
        const std::string name = "insert" + std::to_string(n);
        PGresult *res = pgCheck(s->pg, PQexecPrepared(s->pg, name.c_str(), 4 * n, params.data(), nullptr, nullptr, 0),
                                "insert");
        for (int row = 0; row < PQntuples(res); ++row)
            benchmark::DoNotOptimize(pgNumber<qint64>(res, row, 0));
        PQclear(res);
    }
    pgExec(s->pg, "COMMIT");
    return secondsSince(start);
}

// The layer's save of many rows on PostgreSQL done raw: the numbers drawn
// from the table's sequence with one statement, the rows with them by COPY in
// its text form.
double pgCopyNewRows(Setup *s)
{
    pgExec(s->pg, "DELETE FROM neu");
    const auto start = Clock::now();
    pgExec(s->pg, "BEGIN");
    const std::string count = std::to_string(kNewRows);
    const char *params[] = {count.c_str()};
    PGresult *ids = pgCheck(s->pg, PQexecPrepared(s->pg, "draw", 1, params, nullptr, nullptr, 0), "draw");
    std::vector<qint64> recnos(size_t(PQntuples(ids)));
    for (int row = 0; row < PQntuples(ids); ++row)
        recnos[size_t(row)] = pgNumber<qint64>(ids, row, 0);
    PQclear(ids);
    PGresult *r = PQexec(s->pg, "COPY neu (vz_recno, nr, zahl, text, betrag) FROM STDIN");
    if (PQresultStatus(r) != PGRES_COPY_IN)
        fail(QString::fromUtf8(PQerrorMessage(s->pg)));
    PQclear(r);
    std::string data;
    for (int i = 1; i <= kNewRows; ++i) {
        data += std::to_string(recnos[size_t(i - 1)]) + '\t' + keyOf(i).toStdString() + '\t' + std::to_string(i)
                + '\t' + QStringLiteral("neu %1").arg(i).toStdString() + '\t'
                + QByteArray::number(i / 100.0, 'f', 2).toStdString() + '\n';
        if (data.size() >= 256 * 1024) {
            if (PQputCopyData(s->pg, data.data(), int(data.size())) != 1)
                fail(QString::fromUtf8(PQerrorMessage(s->pg)));
            data.clear();
        }
    }
    if (PQputCopyData(s->pg, data.data(), int(data.size())) != 1 || PQputCopyEnd(s->pg, nullptr) != 1)
        fail(QString::fromUtf8(PQerrorMessage(s->pg)));
    PQclear(pgCheck(s->pg, PQgetResult(s->pg), "copy"));
    while (PGresult *rest = PQgetResult(s->pg))
        PQclear(rest);
    pgExec(s->pg, "COMMIT");
    return secondsSince(start);
}

struct RawSides {
    Side seek, range100000, range1000, save;
    Side saveByCopy = nullptr; // the save done raw as the layer does it on PostgreSQL
};

void registerCases(const char *engine, Setup *s, const RawSides &raw)
{
    const std::pair<const char *, std::pair<Side, Side>> cases[] = {
        {"open+10000 seeks", {layerOpenAndSeek, raw.seek}},
        {"range scan 100000", {layerRangeScan<kLongScan>, raw.range100000}},
        {"range scan 1000", {layerRangeScan<1000>, raw.range1000}},
        {"save 10000 new", {layerSaveNewRows, raw.save}},
    };
    std::vector<std::pair<const char *, std::pair<Side, Side>>> all(std::begin(cases), std::end(cases));
    if (raw.saveByCopy)
        all.push_back({"save 10000 new, raw copy", {layerSaveNewRows, raw.saveByCopy}});
    for (const auto &[name, sides] : all) {
        const auto [layer, rawSide] = sides;
        benchmark::RegisterBenchmark((std::string(engine) + "/" + name).c_str(),
                                     [layer, rawSide](benchmark::State &st, Setup *x) { pairedCase(st, x, layer, rawSide); },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    for (auto [name, fn] : {std::pair{"pending seek", &layerPendingSeek}, std::pair{"pending replace scan", &layerReplaceScan}})
        benchmark::RegisterBenchmark((std::string(engine) + "/" + name).c_str(), fn, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->ArgsProduct({{1000, 2000, 4000, 8000, 16000, 32000}});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const int rows = qEnvironmentVariableIntValue("VAZIDO_BENCH_DB_ROWS"); rows > 0)
        g_rows = std::max(rows, 2 * kLongScan);
    std::unique_ptr<Setup> sqlite = prepare(Engine::Sqlite);
    registerCases("sqlite", sqlite.get(),
                  {rawOpenAndSeek, rawRangeScan<kLongScan>, rawRangeScan<1000>, rawSaveNewRows});
    std::unique_ptr<Setup> pg;
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        pg = prepare(Engine::Postgres);
        registerCases("postgres", pg.get(), {pgOpenAndSeek, pgRangeScan<kLongScan>, pgRangeScan<1000>, pgSaveNewRows, pgCopyNewRows});
    }
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (sqlite->raw) {
        for (const auto &[n, st] : sqlite->rawInserts)
            sqlite3_finalize(st);
        for (const auto &[n, st] : sqlite->rawScans)
            sqlite3_finalize(st);
        sqlite3_close(sqlite->raw);
    }
    if (pg) {
        PQfinish(pg->pg);
        pg->session.reset();
        QSqlQuery q(*pg->db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchdat CASCADE"));
    }
    sqlite->session.reset();
    return 0;
}
