// The free-text search of a filter panel over a staff-sized cursor (2,000
// persons with their key fields; the cost centres open, so that every cost
// centre key is matched through its description) against one rebuild of the
// panel's cursor, on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL:
// "rebuild" selects every person into the working cursor as the person panel's
// choice "Alle" does; "search" is what a search does: the same rebuild, then
// every row tested and the rows that do not match removed in place.
//
// After the runs the median of each side and the median of the paired ratios
// (search / rebuild of the same repetition) are printed. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_recherche --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "klassen/projekt/gettxtrecherche.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vz::db;

namespace {

constexpr int kPersonen = 2000;
constexpr int kKostenstellen = 50;

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail("bench_recherche", text);
}

struct Setup : Benchdatenbank {
    QString query;
};

void fuellen(Setup &s)
{
    Session &x = *s.session;
    auto pers = x.use(QStringLiteral("pers"), QStringLiteral("p"), CursorOptions::buffered(Buffering::Table));
    auto kost = x.use(QStringLiteral("kost"), QStringLiteral("k"), CursorOptions::buffered(Buffering::Table));
    if (!pers || !kost)
        fail(QStringLiteral("tables not opened"));
    for (int k = 0; k < kKostenstellen; ++k)
        if (!(*kost)->append({{QStringLiteral("kost_nr"), QStringLiteral("K%1").arg(k, 3, 10, QChar(u'0'))},
                              {QStringLiteral("bez"), k % 10 == 0 ? QStringLiteral("Bauhof Abteilung %1").arg(k)
                                                                  : QStringLiteral("Verwaltung %1").arg(k)}}))
            fail(QStringLiteral("append kost"));
    const QStringList namen{QStringLiteral("Meier"), QStringLiteral("Schulz"), QStringLiteral("Becker"),
                            QStringLiteral("Wagner"), QStringLiteral("Hoffmann")};
    for (int p = 0; p < kPersonen; ++p)
        if (!(*pers)->append({{QStringLiteral("pers_nr"), QStringLiteral("%1").arg(p + 1, 6, 10, QChar(u'0'))},
                              {QStringLiteral("name1"), namen.at(p % namen.size())},
                              {QStringLiteral("name2"), QStringLiteral("Vorname %1").arg(p)},
                              {QStringLiteral("ort"), QStringLiteral("Musterstadt")},
                              {QStringLiteral("ogr3"), QStringLiteral("W%1").arg(p % 3)},
                              {QStringLiteral("kost_nr"), QStringLiteral("K%1").arg(p % kKostenstellen, 3, 10, QChar(u'0'))},
                              {QStringLiteral("gebdat"), QDate(1960 + p % 40, 1 + p % 12, 1 + p % 28)},
                              {QStringLiteral("saldo"), p * 7}}))
            fail(QStringLiteral("append pers"));
    if (const Status st = x.tableUpdate({QStringLiteral("p"), QStringLiteral("k")}); !st)
        fail(st.error().text);
    x.close(QStringLiteral("p"));
    x.close(QStringLiteral("k"));
    // the cost centres as the staff overview has them open
    if (!x.use(QStringLiteral("kost"), {}, CursorOptions::ordered(QStringLiteral("kost_1"))))
        fail(QStringLiteral("kost not opened"));
    const auto def = x.tableDef(QStringLiteral("pers"));
    QStringList felder;
    for (const FieldDef &f : def->fields)
        felder.append(QLatin1Char('"') + f.name + QLatin1Char('"'));
    s.query = QStringLiteral("SELECT %1 FROM {pers} ORDER BY \"pers_nr\"").arg(felder.join(QStringLiteral(", ")));
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, "bench_recherche", engine, QStringLiteral("benchrecherche"), {"pers", "kost"});
    fuellen(*s);
    return s;
}

Cursor *rebuild(Setup *s)
{
    setCurrentSession(s->session);
    if (s->session->cursor(QStringLiteral("curPersonen")))
        s->session->close(QStringLiteral("curPersonen"));
    auto c = s->session->createCursorFromQuery(QStringLiteral("curPersonen"), Query(s->query),
                                               s->session->tableDef(QStringLiteral("pers"))->fields);
    if (!c)
        fail(c.error().text);
    return *c;
}

Cursor *search(Setup *s)
{
    Cursor *c = rebuild(s);
    if (!vz::kl::rechercheReduzieren(*c, QStringLiteral("BAU"), QStringLiteral("pers_nr")))
        fail(QStringLiteral("search"));
    return c;
}

void registerCases(const char *engine, Setup *s)
{
    Cursor *c = search(s);
    const qint64 n = *c->count();
    if (n != kPersonen / 10)
        fail(QStringLiteral("the search found %1 persons, not %2").arg(n).arg(kPersonen / 10));
    const auto reg = [&](const std::string &name, Cursor *(*fn)(Setup *)) {
        benchmark::RegisterBenchmark((std::string(engine) + "/" + name).c_str(),
                                     [fn](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(fn(x));
                                     },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    reg("staff cursor/search", &search);
    reg("staff cursor/rebuild", &rebuild);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    aufBeidenEnginesMessen(prepare, registerCases, "search", "rebuild", 32);
    setProjektUmgebung(nullptr);
    return 0;
}
