#pragma once

// The database of a benchmark over tables of the system's dictionary: a fresh
// data folder (SQLite) or schema (PostgreSQL at VAZIDO_TEST_PG, dropped first
// and again by `schemaLoeschen`), the tables created and one session open.
// Any step that fails ends the program with its message.

#include "bench/paired_reporter.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>

struct Benchdatenbank {
    QTemporaryDir dir;
    std::shared_ptr<vz::db::Database> db;
    std::shared_ptr<vz::db::Session> session;
    vz::db::Engine engine = vz::db::Engine::Sqlite;
    QString schema;

    [[noreturn]] static void fail(const char *programm, const QString &text)
    {
        std::fprintf(stderr, "%s: %s\n", programm, text.toLocal8Bit().constData());
        std::exit(1);
    }

    // Drops the PostgreSQL schema (nothing on SQLite).
    void schemaLoeschen()
    {
        if (engine != vz::db::Engine::Postgres)
            return;
        QSqlQuery q(*db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    }
};

inline void benchdatenbankOeffnen(Benchdatenbank &s, const char *programm, vz::db::Engine engine, const QString &schema,
                                  std::initializer_list<const char *> tabellen)
{
    using namespace vz::db;
    s.engine = engine;
    s.schema = schema;
    QString text;
    for (const char *name : tabellen) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            Benchdatenbank::fail(programm, QStringLiteral("dictionary file missing: ") + QLatin1String(name));
        text += QString::fromUtf8(f.readAll()) + u'\n';
    }
    DatabaseConfig c;
    c.engine = engine;
    // VAZIDO_BENCH_SQLITE_CACHE: the SQLite page cache in MiB instead of the default (0: SQLite's own)
    bool cacheGesetzt = false;
    const int cacheMiB = qEnvironmentVariableIntValue("VAZIDO_BENCH_SQLITE_CACHE", &cacheGesetzt);
    if (cacheGesetzt)
        c.sqliteCacheMiB = cacheMiB;
    QString folder;
    if (engine == Engine::Postgres) {
        folder = s.dir.filePath(schema);
        c.host = qEnvironmentVariable("VAZIDO_TEST_PG");
        c.databaseName = qEnvironmentVariable("VAZIDO_TEST_PG_DB", QStringLiteral("vazido_test"));
        c.userName = QStringLiteral("postgres");
    } else {
        folder = s.dir.filePath(QStringLiteral("dat"));
    }
    QDir().mkpath(folder);
    c.dataFolder = folder;
    auto db = Database::open(c, OpenMode::Create);
    if (!db)
        Benchdatenbank::fail(programm, db.error().text);
    s.db = *db;
    s.schemaLoeschen();
    auto dict = parseDictionary({{QStringLiteral("bench.tbl"), text}});
    if (!dict)
        Benchdatenbank::fail(programm, dict.error().text);
    if (const Status st = createDatabase(*s.db, *dict); !st)
        Benchdatenbank::fail(programm, st.error().text);
    auto session = Session::create(s.db);
    if (!session)
        Benchdatenbank::fail(programm, session.error().text);
    s.session = *session;
}

// Measures on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL: `prepare(engine)`
// makes each engine's database (a Benchdatenbank), `registerCases(prefix, setup)`
// enters its cases; the paired reporter prints the medians of "<first>" against
// "<second>"; afterwards the sessions are closed and the PostgreSQL schema dropped.
template <typename Prepare, typename Register>
void aufBeidenEnginesMessen(Prepare prepare, Register registerCases, const char *first, const char *second,
                            int width)
{
    auto sqlite = prepare(vz::db::Engine::Sqlite);
    registerCases("sqlite", sqlite.get());
    decltype(sqlite) pg;
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        pg = prepare(vz::db::Engine::Postgres);
        registerCases("postgres", pg.get());
    }
    PairedReporter reporter(first, second, width);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    vz::db::setCurrentSession(nullptr);
    if (pg) {
        pg->session.reset();
        pg->schemaLoeschen();
    }
    sqlite->session.reset();
}

// Rows of a benchmark's table, inserted as they are (any failure ends the
// program with its message), and one row from field names and values.
inline void benchZeilen(vz::db::Session &s, const char *programm, const char *tabelle, const QList<vz::db::RowValues> &rows)
{
    const auto def = s.tableDef(QString::fromLatin1(tabelle));
    if (!def)
        Benchdatenbank::fail(programm, QStringLiteral("no table ") + QLatin1String(tabelle));
    if (const vz::db::Status st = vz::db::insertRows(s.database(), *def, rows); !st)
        Benchdatenbank::fail(programm, st.error().text);
}

// `anzahl` rows of the columns `spalten` appended to `tabelle`, row i as
// `zeile(i)` gives it, several rows to a statement (fewer for many columns,
// within the engines' limit of bound values); any failure ends the program.
inline void benchEinfuegen(vz::db::Session &s, const char *programm, const char *tabelle, const QStringList &spalten,
                           int anzahl, const std::function<QVariantList(int)> &zeile)
{
    QStringList namen;
    for (const QString &sp : spalten)
        namen << u'"' + sp + u'"';
    QStringList marken;
    marken.fill(QStringLiteral("?"), spalten.size());
    const int jeAnweisung = std::max(1, std::min(500, 30000 / int(std::max<qsizetype>(1, spalten.size()))));
    for (int von = 0; von < anzahl; von += jeAnweisung) {
        QStringList werte;
        QVariantList binds;
        for (int i = von; i < std::min(von + jeAnweisung, anzahl); ++i) {
            werte << u'(' + marken.join(u',') + u')';
            binds << zeile(i);
        }
        if (const auto st = s.execute(vz::db::Query(QStringLiteral("INSERT INTO {%1} (%2) VALUES ")
                                                        .arg(QLatin1String(tabelle), namen.join(u','))
                                                        + werte.join(u','),
                                                    binds));
            !st)
            Benchdatenbank::fail(programm, st.error().text);
    }
}

// Seconds of processor time the thread has used (less disturbed than the
// wall clock by other builds on the machine; without the waits for the disk).
inline double benchProzessorzeit()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline vz::db::RowValues benchZeile(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    vz::db::RowValues out;
    for (const auto &[n, v] : felder)
        out.insert(QString::fromLatin1(n), v);
    return out;
}
