// Taking a document reader's answer of 2,000 lines into the scan cursor
// `curScan` (vz::stap::stapelzeilenHolen: the reader run as a hook with the
// exchange of the empty, table-buffered cursor, the answer checked and
// applied whole, the path rule, the rows written) and filling the working
// cursor `curStapel` from it by the line rules (vz::stap::cursorfuellen:
// orders, activities, objects, vehicles looked up) against a raw read of the
// same exchange file by the xBase codec (XbaseTable::open and readAll), on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL. The reader is a shell
// script that copies the prepared answer over its exchange file. Run by hand
// from a release build (docs/performance.md):
//   build/bench/bench_scanleser --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"

#include <sys/stat.h>

#include <memory>
#include <string>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_scanleser";
constexpr int kZeilen = 2000;
constexpr int kStapel = 7;

struct Setup : Benchdatenbank {
    QTemporaryDir ordner;
    QString antwort; // the prepared answer
    vz::stap::Leseraufruf aufruf;
    vz::stap::Scanregeln regeln;
};

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchscanleser"),
                          {"mob_scan", "auftkopf", "aart", "obje", "kost", "fuma"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    if (const Status st = vz::stap::scancursorAnlegen(x, vz::stap::Scanvariante::Belegleser); !st)
        Benchdatenbank::fail(kProgramm, st.error().text);
    Cursor *c = x.cursor(QString(vz::stap::kCurScan));
    auto r = vz::stap::scanregelnFuer(vz::Installation::DmsD3, vz::stap::Scanvariante::Belegleser);
    if (!r)
        Benchdatenbank::fail(kProgramm, r.error().text);
    s->regeln = *r;
    // the master rows the fill rules look up: orders, activities, objects, vehicles
    QList<RowValues> auft, aart, obje, fuma;
    for (int a = 1; a <= 40; ++a)
        auft.append(benchZeile({{"auft_nr", QStringLiteral("A%1").arg(a)}, {"status", a % 10 == 0 ? 3 : 1},
                                {"aart_nr", QStringLiteral("T1")}, {"auft_text", QStringLiteral("Auftrag %1").arg(a)}}));
    for (int t = 1; t <= 7; ++t)
        aart.append(benchZeile({{"aart_nr", QStringLiteral("T%1").arg(t)}, {"bez", QStringLiteral("Tätigkeit %1").arg(t)}}));
    for (int o = 0; o < 10; ++o)
        obje.append(benchZeile({{"obje_nr", QStringLiteral("O%1").arg(o)}, {"bez", QStringLiteral("Objekt %1").arg(o)}}));
    for (int f = 10; f < 18; ++f)
        fuma.append(benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QString::number(f)},
                                {"bez1", QStringLiteral("Fahrzeug")}, {"bez2", QString::number(f)}}));
    benchZeilen(x, kProgramm, "auftkopf", auft);
    benchZeilen(x, kProgramm, "aart", aart);
    benchZeilen(x, kProgramm, "obje", obje);
    benchZeilen(x, kProgramm, "fuma", fuma);

    // the answer: the exchange's layout, 2,000 lines of batch 7
    const QString import = s->ordner.filePath(QStringLiteral("import"));
    QDir().mkpath(import);
    const QString mappe = import + QStringLiteral("/stapel7.xlsx");
    QFile m(mappe);
    if (!m.open(QIODevice::WriteOnly) || m.write("x") != 1)
        Benchdatenbank::fail(kProgramm, QStringLiteral("spreadsheet"));
    m.close();
    s->antwort = s->ordner.filePath(QStringLiteral("antwort.dbf"));
    {
        XbaseOptions o;
        o.readOnly = false;
        auto t = XbaseTable::create(s->antwort, c->table().fields, XbaseFamily::VisualFoxPro, 1252, o);
        if (!t)
            Benchdatenbank::fail(kProgramm, t.error().text);
        for (int i = 0; i < kZeilen; ++i) {
            auto n = (*t)->append({{QStringLiteral("stapel"), kStapel},
                                   {QStringLiteral("datum"), QDate(2026, 3, 16).addDays(i % 5)},
                                   {QStringLiteral("auft_nr"), QStringLiteral("A%1").arg(1 + i % 40)},
                                   {QStringLiteral("aart_nr"), QStringLiteral("T%1").arg(1 + i % 7)},
                                   {QStringLiteral("obje_nr"), QStringLiteral("O%1").arg(i % 11)},
                                   {QStringLiteral("vonuhr"), QStringLiteral("07:00")},
                                   {QStringLiteral("bisuhr"), QStringLiteral("15:30")},
                                   {QStringLiteral("dauer"), 8.5},
                                   {QStringLiteral("fm1"), QStringLiteral("%1").arg(10 + i % 9)},
                                   {QStringLiteral("fmstd1"), 2.25},
                                   {QStringLiteral("pers_nr2"), QStringLiteral("P2")},
                                   {QStringLiteral("datei"), mappe}});
            if (!n)
                Benchdatenbank::fail(kProgramm, n.error().text);
        }
    }
    // the reader: copies the answer over its exchange file (the last argument)
    const QString leser = s->ordner.filePath(QStringLiteral("scan_pendroth"));
    QFile f(leser);
    if (!f.open(QIODevice::WriteOnly))
        Benchdatenbank::fail(kProgramm, QStringLiteral("reader"));
    f.write("#!/bin/sh\nfor a; do ziel=\"$a\"; done\ncp \"" + QFile::encodeName(s->antwort) + "\" \"$ziel\"\n");
    f.close();
    ::chmod(QFile::encodeName(leser).constData(), 0755);
    s->aufruf.leser = QStringLiteral("scan_pendroth");
    s->aufruf.ordner = s->ordner.path();
    s->aufruf.importpfad = import + u'/';
    return s;
}

void leeren(Cursor &c)
{
    QList<qint64> n;
    for (Status st = c.first(); st.ok() && !c.eof(); st = c.skip())
        n.append(c.recno());
    if (!n.isEmpty() && !c.removeRecords(n).ok())
        Benchdatenbank::fail(kProgramm, QStringLiteral("curScan leeren"));
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    benchmark::RegisterBenchmark((p + "/antwort2000/stapelzeilenHolen").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        Cursor &scan = *s->session->cursor(QString(vz::stap::kCurScan));
        const vz::stap::Leserkopf kopf{kStapel, QStringLiteral("P1"), QStringLiteral("EXCEL"), QStringLiteral("b7")};
        for (auto _ : state) {
            state.PauseTiming();
            leeren(scan);
            state.ResumeTiming();
            const auto r = vz::stap::stapelzeilenHolen(*s->session, s->aufruf, kopf);
            if (!r.ok() || r->ausgang != vz::stap::Leserausgang::Uebernommen || r->zeilen != kZeilen)
                Benchdatenbank::fail(kProgramm, r.ok() ? r->logzeile : r.error().text);
            vz::stap::Scanfuellangaben angaben;
            angaben.stapel = kStapel;
            angaben.pers_nr = kopf.pers_nr;
            const auto f = vz::stap::cursorfuellen(*s->session, s->regeln, angaben);
            if (!f.ok() || f->zeilen != kZeilen)
                Benchdatenbank::fail(kProgramm, f.ok() ? QStringLiteral("cursorfuellen") : f.error().text);
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/antwort2000/xbase").c_str(), [s](benchmark::State &state) {
        for (auto _ : state) {
            auto t = XbaseTable::open(s->antwort);
            if (!t)
                Benchdatenbank::fail(kProgramm, t.error().text);
            auto alle = (*t)->readAll();
            if (!alle || alle->size() != kZeilen)
                Benchdatenbank::fail(kProgramm, QStringLiteral("raw read"));
            benchmark::DoNotOptimize(alle);
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(prepare, registerCases, "stapelzeilenHolen", "xbase", 30);
    setProjektUmgebung(nullptr);
    return 0;
}
