// Taking a document reader's answer of 2,000 lines into the scan cursor
// `curScan` (vz::stap::stapelzeilenHolen: the reader run as a hook with the
// exchange of the empty, table-buffered cursor, the answer checked and
// applied whole, the path rule, the rows written) against a raw read of the
// same exchange file by the xBase codec (XbaseTable::open and readAll), on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL. The reader is a shell
// script that copies the prepared answer over its exchange file. Run by hand
// from a release build (docs/performance.md):
//   build/bench/bench_scanleser --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/stapelutil/scanleser.h"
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

// curScan's fields (the spreadsheet's path last).
const char *const kCurScanFelder =
    "PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),DATUM D,AUFT_NR C (20),"
    "AART_NR C (10),KOST_NR C (10),OBJE_NR C (10),AUFTOBJE C (10),STD N (6,2),VONUHR C (5),BISUHR C (5),"
    "DAUER N (6,2),FM1 C (20),FMART1 C (1),FMSTD1 N (6,2),FM2 C (20),FMART2 C (1),FMSTD2 N (6,2),FM3 C (20),"
    "FMART3 C (1),FMSTD3 N (6,2),FM4 C (20),FMART4 C (1),FMSTD4 N (6,2),ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),"
    "ZKSTD2 B (2),ZKT1 C (10),ZKTSTD1 B (2),ZKT2 C (10),ZKTSTD2 B (2),ZKT3 C (10),ZKTSTD3 B (2),ZKT4 C (10),"
    "ZKTSTD4 B (2),TOUR_NR C (10),STAPEL I,DATEI C (254)";

struct Setup : Benchdatenbank {
    QTemporaryDir ordner;
    QString antwort; // the prepared answer
    vz::stap::Leseraufruf aufruf;
};

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchscanleser"), {"mob_scan"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    auto c = x.createCursor(QStringLiteral("curScan"), QString::fromLatin1(kCurScanFelder));
    if (!c)
        Benchdatenbank::fail(kProgramm, c.error().text);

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
        auto t = XbaseTable::create(s->antwort, (*c)->table().fields, XbaseFamily::VisualFoxPro, 1252, o);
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
        Cursor &scan = *s->session->cursor(QStringLiteral("curScan"));
        const vz::stap::Leserkopf kopf{kStapel, QStringLiteral("P1"), QStringLiteral("EXCEL"), QStringLiteral("b7")};
        for (auto _ : state) {
            state.PauseTiming();
            leeren(scan);
            state.ResumeTiming();
            const auto r = vz::stap::stapelzeilenHolen(*s->session, s->aufruf, kopf);
            if (!r.ok() || r->ausgang != vz::stap::Leserausgang::Uebernommen || r->zeilen != kZeilen)
                Benchdatenbank::fail(kProgramm, r.ok() ? r->logzeile : r.error().text);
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
