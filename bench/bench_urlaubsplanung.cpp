// A vacation run of the planning calendar (ptUrlaubsplanungBuchen) over a
// year and over a month, for a person with three years of time values among
// ten persons, against the same writes as prepared statements of the engine's
// own interface (sqlite3, libpq on the data layer's connection) in one
// transaction, on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL.
// - "jahr": the vacation booked from 1 January to 31 December 2027;
// - "monat": the same for March 2027.
// Each run's days hold a target row already (planned ahead); after each run
// the plan is removed again, not timed. The raw side per day: the day plan row
// and the vacation account's row on the weekdays, the missing-time and
// balance rows; then the person's balances (one sum) and leave figures, the
// carry-over row of the next year.
//
// After the runs the median of each side and of the paired ratios are
// printed, then the time per day of the year against that of the month.
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_urlaubsplanung --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each run, BENCH_ARTEN=1 each statement text of the runs with the
// number of times it ran.

#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/personaltag/urlaubsplanung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_urlaubsplanung";
constexpr auto r = benchZeile;
const QString kPerson = QStringLiteral("P00");
// the raw side writes the same for a person of the same values, so that the two sides do not meet
const QString kRohPerson = QStringLiteral("P01");

struct Setup : Benchdatenbank, RohVerbindung {};

void zeilen(Session &s, const char *tabelle, const QList<RowValues> &rows)
{
    benchZeilen(s, kProgramm, tabelle, rows);
}

RowValues konto(const char *nr)
{
    return r({{"zkto_nr", nr}, {"bez", nr}, {"typ", 1}, {"giltammo", true}, {"giltamdi", true}, {"giltammi", true},
              {"giltamdo", true}, {"giltamfr", true}, {"giltamsa", true}, {"giltamso", true}, {"giltamfe", true}});
}

RowValues zeitwert(const QString &p, const QDate &d, const char *k, double w)
{
    return r({{"pers_nr", p}, {"datum", d}, {"zkto_nr", k}, {"wert", w}, {"status", 1}});
}

void fuellen(Session &s)
{
    zeilen(s, "ztag", {r({{"ztag_nr", "NORMAL"}, {"bez", "Normal"}, {"vonsoll1", "07:00"}, {"bissoll1", "15:30"},
                         {"sollzeit1", 480}}),
                       r({{"ztag_nr", "FREI"}, {"bez", "Frei"}})});
    QList<RowValues> wt;
    for (int t = 1; t <= 7; ++t)
        wt.append(r({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t > 5 ? "FREI" : "NORMAL"}}));
    zeilen(s, "zmod", {r({{"zmod_nr", "WOCHE"}, {"bez", "Woche"}, {"tage", 7}})});
    zeilen(s, "zmodtage", wt);
    RowValues urlaub = r({{"zson_nr", "U"}, {"bez", "Urlaub"}, {"zkto_nr", "UKTO"}, {"redurl", 1}, {"color", "0,128,255"}});
    for (const char *f : {"giltammo", "giltamdi", "giltammi", "giltamdo", "giltamfr"})
        urlaub.insert(QString::fromLatin1(f), true);
    zeilen(s, "zson", {urlaub, r({{"zson_nr", "FEIER"}, {"bez", "Feiertag"}, {"proz", 100}})});
    QList<RowValues> feiertage;
    for (int j = 2024; j <= 2027; ++j)
        for (const QDate &d : {QDate(j, 1, 1), QDate(j, 5, 1), QDate(j, 10, 3), QDate(j, 12, 25)})
            feiertage.append(r({{"datum", d}, {"zson_nr", "FEIER"}, {"bez", "Feiertag"}}));
    zeilen(s, "zkal", feiertage);
    QList<RowValues> konten;
    for (const char *k : {"0100", "1200", "0301", "SALDO", "GLSALDO", "UKTO"})
        konten.append(konto(k));
    zeilen(s, "zkto", konten);
    zeilen(s, "zktosumm", {r({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n+UKTO\r\n-1200"}}),
                           r({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100\r\n-UKTO"}})});
    zeilen(s, "info", {r({{"name1", "Bauhof"}, {"pvondat", QDate(2024, 1, 1)}, {"exzpladat", QDate(2024, 1, 1)}})});
    QList<RowValues> pers, werte, purl, plan;
    for (int p = 0; p < 10; ++p) {
        const QString nr = QStringLiteral("P%1").arg(p, 2, 10, QChar(u'0'));
        pers.append(r({{"pers_nr", nr}, {"name1", nr}, {"name2", "Bench"}, {"eindat", QDate(2020, 1, 1)},
                       {"pzmod_nr1", "WOCHE"}, {"pzmod_nr1d", QDate(2020, 1, 6)}}));
        for (int j = 2024; j <= 2028; ++j)
            purl.append(r({{"pers_nr", nr}, {"jahr", j}, {"ansp_u1", 30}}));
        int i = 0;
        for (QDate d(2024, 1, 1); d.year() <= 2026; d = d.addDays(1), ++i) {
            if (d.dayOfWeek() > 5)
                continue;
            const int anwesend = 450 + i % 60;
            werte << zeitwert(nr, d, "0100", anwesend) << zeitwert(nr, d, "1200", 480)
                  << zeitwert(nr, d, "SALDO", anwesend - 480) << zeitwert(nr, d, "0301", std::max(0, 480 - anwesend));
            if (i % 40 == 0)
                plan.append(r({{"pers_nr", nr}, {"datum", d.addDays(1)}, {"zson_nr1", "U"}, {"zson_nr2", "U"}}));
        }
        // the year ahead: its targets planned
        for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1))
            werte << zeitwert(nr, d, "1200", d.dayOfWeek() > 5 ? 0 : 480);
    }
    zeilen(s, "pers", pers);
    zeilen(s, "zeitwert", werte);
    zeilen(s, "purl", purl);
    zeilen(s, "zpla", plan);
}

std::unique_ptr<Setup> vorbereiten(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("bench_urlaubsplanung"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "zpla", "pers",
                           "zeitwert", "info", "purl"});
    fuellen(*s->session);
    s->oeffnen(*s, kProgramm);
    setCurrentSession(s->session);
    if (!ptUrlaubsplanungTabellenOeffnen(*s->session))
        Benchdatenbank::fail(kProgramm, QStringLiteral("tables"));
    return s;
}

bool planen(Setup &s, const QDate &von, const QDate &bis, const char *code)
{
    setCurrentSession(s.session);
    vz::mt::Kontext k(*s.session);
    PtUrlaubsplanung a;
    a.pers_nr = kPerson;
    a.von = von;
    a.bis = bis;
    a.zson1 = a.zson2 = QString::fromLatin1(code);
    a.loeschlauf = !*code;
    a.jahr = von.year();
    a.datum = von;
    return ptUrlaubsplanungBuchen(k, a);
}

// the times of the planning side, by engine and case, for the time per day
std::map<std::string, std::vector<double>> g_zeiten;
// BENCH_ARTEN: how often each statement text ran in the planning runs
std::map<QString, int> g_arten;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    const std::pair<const char *, std::pair<QDate, QDate>> faelle[] = {
        {"jahr", {QDate(2027, 1, 1), QDate(2027, 12, 31)}},
        {"monat", {QDate(2027, 3, 1), QDate(2027, 3, 31)}},
    };
    for (const auto &[name, bereich] : faelle) {
        const std::string fall = p + "/" + name;
        const QDate von = bereich.first, bis = bereich.second;
        benchmark::RegisterBenchmark((fall + "/planung").c_str(), [s, von, bis, fall](benchmark::State &state) {
            for (auto _ : state) {
                const quint64 vorher = s->session->connection().statementCount();
                if (qEnvironmentVariableIsSet("BENCH_ARTEN"))
                    setStatementRecorder([](const RecordedStatement &a) { ++g_arten[a.sql]; });
                QElapsedTimer uhr;
                uhr.start();
                if (!planen(*s, von, bis, "U"))
                    Benchdatenbank::fail(kProgramm, QStringLiteral("run failed"));
                const double ms = double(uhr.nsecsElapsed()) / 1e6;
                setStatementRecorder({});
                if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                    std::fprintf(stderr, "  %s: %llu statements\n", fall.c_str(),
                                 static_cast<unsigned long long>(s->session->connection().statementCount() - vorher));
                state.SetIterationTime(ms / 1000);
                g_zeiten[fall].push_back(ms);
                if (!planen(*s, von, bis, ""))
                    Benchdatenbank::fail(kProgramm, QStringLiteral("removal failed"));
            }
        })->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((fall + "/roh").c_str(), [s, von, bis, fall](benchmark::State &state) {
            Session &x = *s->session;
            const auto t = [&](const char *n) {
                auto d = x.tableDef(QString::fromLatin1(n));
                if (!d)
                    Benchdatenbank::fail(kProgramm, QStringLiteral("no table"));
                return *d;
            };
            const QString k = QString::fromStdString(fall).remove(u'/');
            const bool pg = s->pg != nullptr;
            Roh zpla(*s, k + QStringLiteral("_zpla"), rohInsertSql(t("zpla"), pg));
            Roh zw(*s, k + QStringLiteral("_zw"), rohInsertSql(t("zeitwert"), pg));
            Roh saldo(*s, k + QStringLiteral("_saldo"),
                      QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) "
                                     "AND \"datum\" >= ? AND \"datum\" <= ?"));
            Roh urlaub(*s, k + QStringLiteral("_urlaub"),
                       QStringLiteral("SELECT COUNT(*) FROM \"zpla\" WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ?"));
            Roh pers(*s, k + QStringLiteral("_pers"),
                     QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ?, \"url_ans\" = ?, \"url_gen\" = ?, \"url_ver\" = ? "
                                    "WHERE \"pers_nr\" = ?"));
            Roh purl(*s, k + QStringLiteral("_purl"),
                     QStringLiteral("UPDATE \"purl\" SET \"ansp_vj1\" = ? WHERE \"pers_nr\" = ? AND \"jahr\" = ?"));
            Roh info(*s, k + QStringLiteral("_info"), QStringLiteral("UPDATE \"info\" SET \"exzpladat\" = ? WHERE \"exzpladat\" > ?"));
            Roh wegPlan(*s, k + QStringLiteral("_wegplan"),
                        QStringLiteral("DELETE FROM \"zpla\" WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ?"));
            Roh wegWerte(*s, k + QStringLiteral("_wegwerte"),
                         QStringLiteral("DELETE FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ? "
                                        "AND \"zkto_nr\" <> ?"));
            const TableDef planDef = t("zpla"), wertDef = t("zeitwert");
            const Engine engine = pg ? Engine::Postgres : Engine::Sqlite;
            const QString person = padText(kRohPerson, 10);
            for (auto _ : state) {
                QElapsedTimer uhr;
                uhr.start();
                s->ausfuehren("BEGIN");
                info({von, von});
                for (QDate d = von; d <= bis; d = d.addDays(1)) {
                    const bool werktag = d.dayOfWeek() <= 5;
                    if (werktag) {
                        zpla(rohGespeicherteWerte(*s, engine, planDef,
                                                  r({{"pers_nr", person}, {"datum", d}, {"zson_nr1", "U"},
                                                     {"zson_nr2", "U"}, {"vondatum", von}, {"bisdatum", bis}})));
                        zw(rohGespeicherteWerte(*s, engine, wertDef, zeitwert(person, d, "UKTO", 480)));
                    }
                    zw(rohGespeicherteWerte(*s, engine, wertDef, zeitwert(person, d, "0301", 0)));
                    zw(rohGespeicherteWerte(*s, engine, wertDef, zeitwert(person, d, "SALDO", 0)));
                }
                const double stand = saldo({person, QStringLiteral("SALDO"), QStringLiteral("GLSALDO"),
                                            QDate(2024, 1, 1), QDate::currentDate()});
                const double tage = urlaub({person, QDate(von.year(), 1, 1), QDate(von.year(), 12, 31)});
                purl({30 - tage, person, von.year() + 1});
                pers({stand, 30.0, 0.0, tage, person});
                s->ausfuehren("COMMIT");
                state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
                s->ausfuehren("BEGIN");
                wegPlan({person, von, bis});
                wegWerte({person, von, bis, QStringLiteral("1200")});
                s->ausfuehren("COMMIT");
            }
        })->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // the runs' log book (their messages, as a form shows them after its commit) in a folder of its own
    QTemporaryDir arbeitsordner;
    QDir::setCurrent(arbeitsordner.path());
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(vorbereiten, registerCases, "planung", "roh", 24);
    std::printf("\n%-10s %14s %14s %8s\n", "engine", "year per day", "month per day", "ratio");
    for (const char *e : {"sqlite", "postgres"}) {
        const auto jahr = g_zeiten.find(std::string(e) + "/jahr"), monat = g_zeiten.find(std::string(e) + "/monat");
        if (jahr == g_zeiten.end() || monat == g_zeiten.end())
            continue;
        const double j = median(jahr->second) / 365, m = median(monat->second) / 31;
        std::printf("%-10s %11.3f ms %11.3f ms %8.2f\n", e, j, m, m > 0 ? j / m : 0.0);
    }
    std::vector<std::pair<int, QString>> arten;
    for (const auto &[sql, n] : g_arten)
        arten.emplace_back(n, sql);
    std::sort(arten.rbegin(), arten.rend());
    for (const auto &[n, sql] : arten)
        std::fprintf(stderr, "%8d  %s\n", n, qPrintable(sql.left(200)));
    setProjektUmgebung(nullptr);
    return 0;
}
