// The request desk's list fill (vz::anfr::anfragelisteLesen) over 20,000
// requests on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL, against the
// same rows read by one prepared statement of the engine's own interface (the
// list's statement: the requests with their order header's kind, the names of
// office, customer and feedback status, the attachment mark and the order
// header carrying the request). The requests spread over the statuses 3 to 10,
// one in three with an office, one in five with a customer, one in four with a
// feedback status, one in twenty with an attachment row, one in ten taken over
// into an order whose header carries it (so that no repair is due). Cases:
// "alle" with no status box checked (every row listed) and "Freigabe" with
// only the box of status 3 (the list still reads every request; the filters run
// on the values).
//
// After the runs the median of each side and the median of the paired ratios
// (list / raw of the same repetition) are printed. Run by hand from a release
// build (docs/performance.md):
//   build/bench/bench_anfrageliste --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/anfrageutil/anfrageliste.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_anfrageliste";
constexpr int kAnfragen = 20000;
const QDate kHeute(2026, 6, 15);

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

struct Setup : Benchdatenbank, RohVerbindung {
    std::unique_ptr<Roh> roh;
};

void einfuegen(Session &s, const char *tabelle, const QStringList &spalten, int anzahl,
               const std::function<QVariantList(int)> &zeile)
{
    benchEinfuegen(s, kProgramm, tabelle, spalten, anzahl, zeile);
}

QString auftrag(int i)
{
    return QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0'));
}

// The list's statement with the tables named plainly.
const char *const kRohSql =
    "SELECT a.\"anfrage_nr\", a.\"status\", a.\"datum\", a.\"wunschdat\", a.\"freidat\", a.\"druckdat\", "
    "a.\"ueberndat\", a.\"datarberl\", a.\"fertigdat\", a.\"auft_text\", a.\"auft_nr\", a.\"kund_nr\", a.\"dauer\", "
    "a.\"abam_nr\", a.\"firm_nr\", a.\"uhst_nr\", a.\"stat_nr\", a.\"rueckemail\", a.\"auser_name\", a.\"anlagen\", "
    "a.\"eilauftrag\", a.\"ungelesen\", a.\"stornieren\", a.\"sbekannt\", a.\"svers\", k.\"kz\", "
    "(SELECT min(b.\"bez\") FROM \"abam\" b WHERE b.\"abam_nr\" = a.\"abam_nr\" AND a.\"abam_nr\" <> ''), "
    "(SELECT min(u.\"name1\") FROM \"kund\" u WHERE u.\"kund_nr\" = a.\"kund_nr\" AND a.\"kund_nr\" <> ''), "
    "(SELECT min(u.\"name2\") FROM \"kund\" u WHERE u.\"kund_nr\" = a.\"kund_nr\" AND a.\"kund_nr\" <> ''), "
    "(SELECT min(s.\"bez\") FROM \"stat\" s WHERE s.\"stat_nr\" = a.\"stat_nr\" AND a.\"stat_nr\" <> ''), "
    "CASE WHEN EXISTS (SELECT 1 FROM \"anlage\" l WHERE l.\"anfrage_nr\" = a.\"anfrage_nr\") THEN 1 ELSE 0 END, "
    "h.\"auft_nr\" FROM \"auft\" a LEFT JOIN \"auftkopf\" k ON k.\"auft_nr\" = a.\"auft_nr\" AND a.\"auft_nr\" <> '' "
    "LEFT JOIN (SELECT \"anfrage_nr\", min(\"auft_nr\") AS \"auft_nr\" FROM \"auftkopf\" WHERE \"anfrage_nr\" <> 0 "
    "GROUP BY \"anfrage_nr\") h ON h.\"anfrage_nr\" = a.\"anfrage_nr\" WHERE a.\"status\" NOT IN (1, 2) "
    "ORDER BY a.\"anfrage_nr\"";

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto d = std::make_unique<Setup>();
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchanfrageliste"),
                          {"auft", "auftkopf", "anlage", "abam", "kund", "stat"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling %d requests ...\n", kAnfragen);
    einfuegen(s, "abam", {"abam_nr", "bez"}, 50, [](int i) {
        return QVariantList{QStringLiteral("A%1").arg(i), QStringLiteral("Amt für Aufgabe %1").arg(i)};
    });
    einfuegen(s, "kund", {"kund_nr", "name1", "name2"}, 100, [](int i) {
        return QVariantList{QStringLiteral("K%1").arg(i), QStringLiteral("Kunde %1").arg(i), QStringLiteral("GmbH")};
    });
    einfuegen(s, "stat", {"stat_nr", "bez"}, 10, [](int i) {
        return QVariantList{QStringLiteral("S%1").arg(i), QStringLiteral("Rückmeldung %1").arg(i)};
    });
    einfuegen(s, "auftkopf", {"auft_nr", "anfrage_nr", "kz", "status"}, kAnfragen / 10, [](int i) {
        return QVariantList{auftrag(i), i * 10 + 1, i % 3 == 0, 4};
    });
    einfuegen(s, "anlage", {"anlage_nr", "anfrage_nr", "bez"}, kAnfragen / 20, [](int i) {
        return QVariantList{i + 1, i * 20 + 3, QStringLiteral("anfrage.zip")};
    });
    einfuegen(s, "auft",
              {"anfrage_nr", "status", "datum", "wunschdat", "auft_text", "auft_nr", "kund_nr", "abam_nr", "stat_nr",
               "rueckemail", "auser_name", "ungelesen", "eilauftrag", "stornieren", "dauer", "sbekannt"},
              kAnfragen, [](int i) {
                  const int nr = i + 1;
                  const bool mitAuftrag = i % 10 == 0; // its header carries it (anfrage_nr i * 10 + 1)
                  const int status = mitAuftrag ? 5 + (i / 10) % 5 : 3 + i % 8;
                  return QVariantList{nr,
                                      status,
                                      QDate(2025, 1, 1).addDays(i % 500),
                                      QDate(2026, 1, 1).addDays(i % 400),
                                      QStringLiteral("Anfrage %1: Hecke schneiden;\r\nbitte bis Freitag").arg(nr),
                                      mitAuftrag ? auftrag(i / 10) : QString(),
                                      i % 5 == 0 ? QStringLiteral("K%1").arg(i % 100) : QString(),
                                      i % 3 == 0 ? QStringLiteral("A%1").arg(i % 50) : QString(),
                                      i % 4 == 0 ? QStringLiteral("S%1").arg(i % 10) : QString(),
                                      QStringLiteral("buerger%1@example.org").arg(i % 700),
                                      QStringLiteral("Person %1").arg(i % 900),
                                      i % 7 == 0,
                                      i % 11 == 0,
                                      i % 13 == 0,
                                      i % 17 == 0,
                                      i % 19 == 0 ? QStringLiteral("1") : QString()};
              });
    if (engine == Engine::Postgres)
        for (const char *t : {"auft", "auftkopf", "anlage", "abam", "kund", "stat"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    if (!s.use(QStringLiteral("auft"), {}, CursorOptions::ordered(QStringLiteral("auft_1"), Buffering::Table)))
        fail(QStringLiteral("auft not opened"));
    d->oeffnen(*d, kProgramm);
    d->roh = std::make_unique<Roh>(*d, QStringLiteral("anfrageliste"), QString::fromLatin1(kRohSql));
    return d;
}

vz::anfr::Listenfilter filter(bool nurFreigabe)
{
    vz::anfr::Listenfilter f;
    f.heute = kHeute;
    if (nurFreigabe)
        f.stati = {3};
    return f;
}

int liste(Setup *s, bool nurFreigabe)
{
    const auto l = vz::anfr::anfragelisteLesen(*s->session, filter(nurFreigabe));
    if (!l)
        fail(l.error().text);
    if (!l->reparaturen.isEmpty())
        fail(QStringLiteral("a repair ran"));
    return int(l->zeilen.size());
}

void registerCases(const char *engine, Setup *s)
{
    const int alle = liste(s, false), roh = s->roh->alleZeilen({});
    if (alle != roh)
        fail(QStringLiteral("the list shows %1 rows, the raw statement reads %2").arg(alle).arg(roh));
    std::fprintf(stderr, "%s: %d rows listed, %d with box 3\n", engine, alle, liste(s, true));
    for (const bool nurFreigabe : {false, true}) {
        const std::string fall = std::string(engine) + (nurFreigabe ? "/Freigabe" : "/alle");
        benchmark::RegisterBenchmark((fall + "/liste").c_str(),
                                     [nurFreigabe](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(liste(x, nurFreigabe));
                                     },
                                     s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((fall + "/roh").c_str(),
                                     [](benchmark::State &st, Setup *x) {
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(x->roh->alleZeilen({}));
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
    vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
    aufBeidenEnginesMessen(prepare, registerCases, "liste", "roh", 30);
    setProjektUmgebung(nullptr);
    return 0;
}
