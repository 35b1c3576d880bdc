// The key figures (programs/austausch/kennzahlen.h) over 20,000 orders,
// 10,000 requests and 150,000 booking lines (50,000 dispositions, 60,000 staff,
// 20,000 vehicle, 15,000 material and 5,000 outside-invoice lines over two
// years) on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL, against the
// same counts as raw statements of the engine's own interface: the grouped
// count of the orders by kind and status, the requests by status and the five
// counts of the period. Cases: "alle" (what the form counts when it opens)
// and "buchungen" (the recount when a date field is left), the period being
// one business year.
//
// After the runs the median of each side and the median of the paired ratios
// (figures / raw of the same repetition) are printed. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_kennzahlen --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/austausch/kennzahlen.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_kennzahlen";
const QDate kVon(2026, 1, 1);
const QDate kBis(2026, 12, 31);
const char *const kBuchungstabellen[] = {"auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech"};

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

struct Setup : Benchdatenbank, RohVerbindung {
    std::unique_ptr<Roh> auftraege;
    std::unique_ptr<Roh> anfragen;
    std::vector<std::unique_ptr<Roh>> buchungen;
};

QString auftrag(int i)
{
    return QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0'));
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto d = std::make_unique<Setup>();
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchkennzahlen"),
                          {"auftkopf", "auft", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "info"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling orders, requests and booking lines ...\n");
    benchEinfuegen(s, kProgramm, "auftkopf", {"auft_nr", "rgart", "kz", "typ", "status"}, 20000, [](int i) {
        return QVariantList{auftrag(i), i % 9 == 0 ? QStringLiteral("B") : QString(), i % 5 == 0, i % 3 == 0,
                            1 + i % 6};
    });
    benchEinfuegen(s, kProgramm, "auft", {"anfrage_nr", "status"}, 10000,
                   [](int i) { return QVariantList{i + 1, 1 + i % 10}; });
    const int anzahl[] = {50000, 60000, 20000, 15000, 5000};
    for (int t = 0; t < 5; ++t)
        benchEinfuegen(s, kProgramm, kBuchungstabellen[t], {"auft_nr", "disp_nr", "dispdat"}, anzahl[t], [](int i) {
            return QVariantList{auftrag(i % 20000), i, QDate(2025, 1, 1).addDays(i % 730)};
        });
    if (engine == Engine::Postgres)
        for (const char *t : {"auftkopf", "auft", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    d->auftraege = std::make_unique<Roh>(
        *d, QStringLiteral("auftraege"),
        QStringLiteral("SELECT CASE WHEN \"rgart\" = 'B' THEN 3 WHEN \"kz\" THEN 0 WHEN NOT \"typ\" THEN 1 ELSE 2 END, "
                       "\"status\", count(*) FROM \"auftkopf\" GROUP BY 1, 2"));
    d->anfragen = std::make_unique<Roh>(*d, QStringLiteral("anfragen"),
                                        QStringLiteral("SELECT \"status\", count(*) FROM \"auft\" GROUP BY 1"));
    for (const char *t : kBuchungstabellen)
        d->buchungen.push_back(std::make_unique<Roh>(
            *d, QStringLiteral("zaehlen_%1").arg(QLatin1String(t)),
            QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"dispdat\" >= ? AND \"dispdat\" <= ?").arg(QLatin1String(t))));
    return d;
}

qint64 kennzahlen(Setup *s, bool alle)
{
    qint64 n = 0;
    if (alle) {
        const auto a = vz::austausch::auftraegeZaehlen(*s->session);
        const auto r = vz::austausch::anfragenZaehlen(*s->session);
        if (!a || !r)
            fail(QStringLiteral("a count failed"));
        n += a->gesamt() + r->gesamt;
    }
    const auto b = vz::austausch::buchungenZaehlen(*s->session, kVon, kBis);
    if (!b)
        fail(b.error().text);
    return n + b->auftrag + b->mitarbeiter + b->fahrzeuge + b->material + b->rechnungen;
}

qint64 roh(Setup *s, bool alle)
{
    qint64 n = 0;
    if (alle) {
        n += s->auftraege->alleZeilen({});
        n += s->anfragen->alleZeilen({});
    }
    for (const auto &b : s->buchungen)
        n += qint64((*b)({kVon, kBis}));
    return n;
}

void registerCases(const char *engine, Setup *s)
{
    const qint64 gezaehlt = kennzahlen(s, false), direkt = roh(s, false);
    if (gezaehlt != direkt)
        fail(QStringLiteral("the figures count %1 booking lines, the raw statements %2").arg(gezaehlt).arg(direkt));
    std::fprintf(stderr, "%s: %lld booking lines in the period\n", engine, static_cast<long long>(gezaehlt));
    for (const bool alle : {true, false}) {
        const std::string fall = std::string(engine) + (alle ? "/alle" : "/buchungen");
        benchmark::RegisterBenchmark((fall + "/kennzahlen").c_str(),
                                     [alle](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(kennzahlen(x, alle));
                                     },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((fall + "/roh").c_str(),
                                     [alle](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(roh(x, alle));
                                     },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    aufBeidenEnginesMessen(prepare, registerCases, "kennzahlen", "roh", 30);
    setProjektUmgebung(nullptr);
    return 0;
}
