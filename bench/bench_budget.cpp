// The budget sum of an expense post over a year of dispositions
// (bhSumbudget) against one aggregate statement over the same rows (a join of
// the order headers, the dispositions and the plans), on SQLite and, with
// VAZIDO_TEST_PG set, on PostgreSQL: "sum" as a booking form calls it after
// its save (nothing of the caller's pending: bhSumbudget sums the stored rows
// with one statement of its own), "sum with pending rows" with an unsaved
// disposition in the caller's `auftdisp` (bhSumbudget then walks the caller's
// tables order by order through their tags, so that the caller's rows count). The post has 400 orders with 25
// dispositions each over the year (10,000 rows, one in ten on a planned job,
// half of those plans open); 1,600 orders of other posts bring another 40,000
// dispositions. Both sides give the same sum (checked before the runs).
//
// After the runs the median of each side and the median of the paired ratios
// (walk / statement of the same repetition) are printed. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_budget --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kAuftraegePost = 400;
constexpr int kAuftraegeAndere = 1600;
constexpr int kDispositionenJeAuftrag = 25;
const QString kPost = QStringLiteral("U-0001");
const QString kEinnahme = QStringLiteral("E-0001");

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail("bench_budget", text);
}

using Setup = Benchdatenbank;

void fuellen(Setup &s)
{
    Session &x = *s.session;
    auto kopf = x.use(QStringLiteral("auftkopf"), QStringLiteral("k"), CursorOptions::buffered(Buffering::Table));
    auto disp = x.use(QStringLiteral("auftdisp"), QStringLiteral("d"), CursorOptions::buffered(Buffering::Table));
    auto plan = x.use(QStringLiteral("auftplan"), QStringLiteral("p"), CursorOptions::buffered(Buffering::Table));
    if (!kopf || !disp || !plan)
        fail(QStringLiteral("tables not opened"));
    const QDate anfang(2026, 1, 1);
    for (int a = 0; a < kAuftraegePost + kAuftraegeAndere; ++a) {
        const QString nr = QStringLiteral("26/%1").arg(a, 7, 10, QChar(u'0'));
        // the orders of the post spread over the table among the others
        const bool aufPost = a % 5 == 0;
        const QString post = aufPost ? kPost : QStringLiteral("U-%1").arg(2 + a % 97, 4, 10, QChar(u'0'));
        if (!(*kopf)->append({{QStringLiteral("auft_nr"), nr}, {QStringLiteral("uhst_nr"), post},
                              {QStringLiteral("ehst_nr"), kEinnahme}}))
            fail(QStringLiteral("append auftkopf"));
        for (int d = 1; d <= kDispositionenJeAuftrag; ++d) {
            const int planNr = d % 10 == 0 ? d : 0;
            if (!(*disp)->append({{QStringLiteral("auft_nr"), nr},
                                  {QStringLiteral("disp_nr"), d},
                                  {QStringLiteral("dispdat"), anfang.addDays((a * 7 + d * 13) % 365)},
                                  {QStringLiteral("plan_nr"), planNr},
                                  {QStringLiteral("eperskostbg"), 100.5 + d},
                                  {QStringLiteral("efuhrkostbg"), 20.25},
                                  {QStringLiteral("emaskostbg"), 5},
                                  {QStringLiteral("ezuskostbg"), 1.5},
                                  {QStringLiteral("efeskostbg"), 2}}))
                fail(QStringLiteral("append auftdisp"));
            if (planNr != 0
                && !(*plan)->append({{QStringLiteral("auft_nr"), nr},
                                     {QStringLiteral("plan_nr"), planNr},
                                     {QStringLiteral("planstatus"), d % 20 == 0 ? 9 : 1}}))
                fail(QStringLiteral("append auftplan"));
        }
    }
    if (const Status st = x.tableUpdate({QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("p")}); !st)
        fail(st.error().text);
    for (const char *a : {"k", "d", "p"})
        x.close(QString::fromLatin1(a));
    // the caller's tables as a booking form has them open
    if (!x.use(QStringLiteral("auftkopf"), QStringLiteral("budgauftkopf"), CursorOptions::ordered(QStringLiteral("auftkopf_1"), Buffering::Table))
        || !x.use(QStringLiteral("auftdisp"), {}, CursorOptions::ordered(QStringLiteral("auftdisp_1"), Buffering::Table))
        || !x.use(QStringLiteral("auftplan"), {}, CursorOptions::ordered(QStringLiteral("auftplan_1"), Buffering::Table)))
        fail(QStringLiteral("caller's tables not opened"));
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, "bench_budget", engine, QStringLiteral("benchbudget"), {"auftkopf", "auftdisp", "auftplan"});
    std::fprintf(stderr, "filling %d dispositions ...\n", (kAuftraegePost + kAuftraegeAndere) * kDispositionenJeAuftrag);
    fuellen(*s);
    return s;
}

double walk(Setup *s)
{
    setCurrentSession(s->session);
    return bhSumbudget(QString(), QString(), kPost, kEinnahme);
}

// The same with a disposition of another post pending in the caller's
// auftdisp (it does not count): the walk.
double walkPending(Setup *s)
{
    Cursor *d = s->session->cursor(QStringLiteral("auftdisp"));
    if (!d->hasChanges()
        && !d->append({{QStringLiteral("auft_nr"), QStringLiteral("99/0000001")}, {QStringLiteral("disp_nr"), 1}}))
        fail(QStringLiteral("pending row"));
    return walk(s);
}

double statement(Setup *s)
{
    const auto r = s->session->query(Query(
        QStringLiteral("SELECT sum(d.\"eperskostbg\" + d.\"efuhrkostbg\" + d.\"emaskostbg\" + d.\"ezuskostbg\" + "
                       "d.\"efeskostbg\") FROM {auftkopf} k JOIN {auftdisp} d ON d.\"auft_nr\" = k.\"auft_nr\" "
                       "LEFT JOIN {auftplan} p ON p.\"auft_nr\" = d.\"auft_nr\" AND p.\"plan_nr\" = d.\"plan_nr\" "
                       "WHERE k.\"uhst_nr\" = ? AND k.\"ehst_nr\" = ? AND d.\"dispdat\" > ? AND d.\"dispdat\" <= ? "
                       "AND NOT (d.\"plan_nr\" <> 0 AND p.\"planstatus\" IS NOT NULL AND p.\"planstatus\" < 9)"),
        {kPost, kEinnahme, QDate(2025, 12, 31), QDate(2026, 12, 31)}));
    if (!r || r->rows.isEmpty())
        fail(QStringLiteral("aggregate statement"));
    return r->rows.front().front().toDouble();
}

void registerCases(const char *engine, Setup *s)
{
    const double a = walk(s), b = statement(s), c = walkPending(s);
    s->session->cursor(QStringLiteral("auftdisp"))->revert();
    if (std::abs(a - b) > 0.005 || std::abs(c - b) > 0.005)
        fail(QStringLiteral("the sums %1 and %2 differ from the statement's %3")
                 .arg(a, 0, 'f', 2)
                 .arg(c, 0, 'f', 2)
                 .arg(b, 0, 'f', 2));
    std::fprintf(stderr, "%s: sum %.2f\n", engine, a);
    const auto reg = [&](const std::string &name, double (*fn)(Setup *)) {
        benchmark::RegisterBenchmark((std::string(engine) + "/" + name).c_str(),
                                     [fn](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(fn(x));
                                         x->session->cursor(QStringLiteral("auftdisp"))->revert();
                                     },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    reg("sum/walk", &walk);
    reg("sum/statement", &statement);
    reg("sum with pending rows/walk", &walkPending);
    reg("sum with pending rows/statement", &statement);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    aufBeidenEnginesMessen(prepare, registerCases, "walk", "statement", 40);
    setProjektUmgebung(nullptr);
    return 0;
}
