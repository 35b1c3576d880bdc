// A daily plan series of the year calendar over a year (vz::plan::plan_Buchen:
// 365 plans stored as one list by plan_speichernNeu in one level) into an order
// that holds 5,000 plans, against the same inserts as prepared statements of
// the engine's own interface (sqlite3, libpq on the data layer's connection)
// in one transaction, on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL.
// The raw side writes into another order of 5,000 plans, so the sides do not
// meet; after each run the new plans are removed again, not timed.
//
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_planserie --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each run, BENCH_ARTEN=1 each statement text with the number of
// times it ran.

#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/planutil/planserie.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_planserie";
constexpr auto r = benchZeile;
constexpr int kPlaene = 5000;
const QString kAuftrag = QStringLiteral("2027-0001");
const QString kRohAuftrag = QStringLiteral("2027-0002");

struct Setup : Benchdatenbank, RohVerbindung {};

// BENCH_ARTEN: how often each statement text ran in the series
std::map<QString, int> g_arten;

QList<QDate> jahrestage()
{
    QList<QDate> out;
    for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1))
        out.append(d);
    return out;
}

vz::plan::Buchung buchung(const QString &auftrag)
{
    vz::plan::Buchung b;
    b.auft_nr = padText(auftrag, 20);
    b.auftText = QStringLiteral("Rasen mähen");
    b.aart_nr = QStringLiteral("110");
    b.firm_nr = QStringLiteral("BH");
    b.user_nr = QStringLiteral("BENCH");
    b.heute = QDate(2026, 12, 1);
    return b;
}

std::unique_ptr<Setup> vorbereiten(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("bench_planserie"), {"auftplan", "mob_unit", "info"});
    QList<RowValues> plaene;
    for (const QString &auft : {kAuftrag, kRohAuftrag})
        for (int nr = 1; nr <= kPlaene; ++nr)
            plaene.append(r({{"auft_nr", auft}, {"plan_nr", nr}, {"planstatus", 1}, {"aart_nr", "110"},
                             {"vonplandat", QDate(2020, 1, 1).addDays(nr)}, {"bisplandat", QDate(2020, 1, 1).addDays(nr)},
                             {"text", "Alter Plan"}}));
    benchZeilen(*s->session, kProgramm, "auftplan", plaene);
    s->oeffnen(*s, kProgramm);
    setCurrentSession(s->session);
    if (!s->session->use(QStringLiteral("auftplan"), {}, CursorOptions::ordered(QStringLiteral("auftplan_1"), Buffering::Table))
        || !plan_TempPlanCreate(*s->session).ok())
        Benchdatenbank::fail(kProgramm, QStringLiteral("tables"));
    return s;
}

void entfernen(Setup &s, const QString &auftrag)
{
    if (!s.session->execute(Query(QStringLiteral("DELETE FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" > ?"),
                                  {auftrag, kPlaene})))
        Benchdatenbank::fail(kProgramm, QStringLiteral("removal failed"));
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string fall = std::string(prefix) + "/jahr";
    benchmark::RegisterBenchmark((fall + "/serie").c_str(), [s, fall](benchmark::State &state) {
        QList<RowValues> zeilen;
        const vz::plan::Buchung b = buchung(kAuftrag);
        for (const QDate &d : jahrestage())
            zeilen.append(vz::plan::planBuchenZeile(b, d, d));
        for (auto _ : state) {
            setCurrentSession(s->session);
            const quint64 vorher = s->session->connection().statementCount();
            if (qEnvironmentVariableIsSet("BENCH_ARTEN"))
                setStatementRecorder([](const RecordedStatement &a) { ++g_arten[a.sql]; });
            QElapsedTimer uhr;
            uhr.start();
            const auto nr = vz::plan::plan_Buchen(*s->session, zeilen);
            setStatementRecorder({});
            const double sek = double(uhr.nsecsElapsed()) / 1e9;
            if (!nr || nr->size() != zeilen.size())
                Benchdatenbank::fail(kProgramm, nr ? QStringLiteral("count") : nr.error().text);
            if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                std::fprintf(stderr, "  %s: %llu statements\n", fall.c_str(),
                             static_cast<unsigned long long>(s->session->connection().statementCount() - vorher));
            state.SetIterationTime(sek);
            entfernen(*s, kAuftrag);
            // the caller's buffer reads the table again
            s->session->close(QStringLiteral("auftplan"));
            if (!s->session->use(QStringLiteral("auftplan"), {},
                                 CursorOptions::ordered(QStringLiteral("auftplan_1"), Buffering::Table)))
                Benchdatenbank::fail(kProgramm, QStringLiteral("reopen"));
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((fall + "/roh").c_str(), [s, fall](benchmark::State &state) {
        auto def = s->session->tableDef(QStringLiteral("auftplan"));
        if (!def)
            Benchdatenbank::fail(kProgramm, QStringLiteral("no table"));
        const bool pg = s->pg != nullptr;
        const Engine engine = pg ? Engine::Postgres : Engine::Sqlite;
        Roh einfuegen(*s, QStringLiteral("planserie_ins"), rohInsertSql(*def, pg));
        const vz::plan::Buchung b = buchung(kRohAuftrag);
        for (auto _ : state) {
            QElapsedTimer uhr;
            uhr.start();
            s->ausfuehren("BEGIN");
            int nr = kPlaene;
            for (const QDate &d : jahrestage()) {
                RowValues z = vz::plan::planBuchenZeile(b, d, d);
                z.insert(QStringLiteral("plan_nr"), ++nr);
                einfuegen(rohGespeicherteWerte(*s, engine, *def, z));
            }
            s->ausfuehren("COMMIT");
            state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
            entfernen(*s, kRohAuftrag);
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir arbeitsordner;
    QDir::setCurrent(arbeitsordner.path());
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("mobil"), QStringLiteral("0"));
    vz::ui::RecordingTransientText text; // the store's "Neue Planung erstellt!" goes nowhere
    text.install();
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(vorbereiten, registerCases, "serie", "roh", 24);
    for (const auto &[sql, n] : g_arten)
        std::fprintf(stderr, "%8d  %s\n", n, qPrintable(sql.left(160)));
    setProjektUmgebung(nullptr);
    return 0;
}
