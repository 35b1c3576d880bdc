// An inventory save (vz::lager::inventurSpeichern) of a store with 5,000
// stock rows of which 500 were counted, against the same writes as prepared
// statements of the engine's own interface (sqlite3, libpq on the data
// layer's connection) in one transaction, on SQLite and, with VAZIDO_TEST_PG
// set, on PostgreSQL.
//
// The library side reads the rows as the count form does (inventurLesen and
// the prices at opening, not timed), counts every tenth row 1.5 above its
// book quantity and times the save: the lock, the header and the stored
// lines re-read, a new line per counted row, its stock movement of kind 4
// (place and article, relative), the header's valuation, one commit. The raw
// side writes into another store of the same articles, so the sides do not
// meet: the header and the stored lines read, the highest position, per
// counted row the line's INSERT and the two relative UPDATEs of place and
// article, the header's UPDATE. After each run the lines are removed and the
// stock put back, not timed.
//
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_inventur --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each library run, BENCH_ARTEN=1 each statement text with the
// number of times it ran.

#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "programs/lagerutil/inventur.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_inventur";
constexpr auto r = benchZeile;
constexpr int kArtikel = 5000;
// every tenth row counted: 500 (BENCH_JEDER: every n-th)
const int kJeder = qEnvironmentVariableIsSet("BENCH_JEDER") ? qEnvironmentVariableIntValue("BENCH_JEDER") : 10;
constexpr qint64 kNr = 2027000002;
constexpr qint64 kRohNr = 2027000003;

struct Setup : Benchdatenbank, RohVerbindung {};

std::map<QString, int> g_arten;
std::map<QString, double> g_zeiten; // BENCH_ARTEN: milliseconds from each statement text to the next statement

QString artikel(int i)
{
    return QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'));
}

std::unique_ptr<Setup> vorbereiten(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("bench_inventur"),
                          {"arti", "artibest", "liefkopf", "liefbewe", "info", "lage"});
    QList<RowValues> arti, best;
    for (int i = 0; i < kArtikel; ++i) {
        arti.append(r({{"arti_nr", artikel(i)}, {"bez", QStringLiteral("Artikel %1").arg(i)}, {"bestand", 20},
                       {"einheit", 1}, {"egdsjahr", 2.5}, {"eekdsjahr", 2.25}}));
        best.append(r({{"arti_nr", artikel(i)}, {"lort_nr", "L1"}, {"lage_nr", "HAUPT"}, {"bestand", 10}}));
        best.append(r({{"arti_nr", artikel(i)}, {"lort_nr", "R1"}, {"lage_nr", "ROH"}, {"bestand", 10}}));
    }
    benchZeilen(*s->session, kProgramm, "arti", arti);
    benchZeilen(*s->session, kProgramm, "artibest", best);
    benchZeilen(*s->session, kProgramm, "lage", {r({{"lage_nr", "HAUPT"}}), r({{"lage_nr", "ROH"}})});
    benchZeilen(*s->session, kProgramm, "info", {r({{"liefkopf_nr", kRohNr}})});
    benchZeilen(*s->session, kProgramm, "liefkopf",
                {r({{"liefkopf_nr", kNr}, {"art", 4}, {"lage_nr", "HAUPT"}, {"status", 1}, {"invepreis", 2},
                    {"lsdatum", QDate(2027, 12, 31)}}),
                 r({{"liefkopf_nr", kRohNr}, {"art", 4}, {"lage_nr", "ROH"}, {"status", 1}, {"invepreis", 2},
                    {"lsdatum", QDate(2027, 12, 31)}})});
    s->oeffnen(*s, kProgramm);
    setCurrentSession(s->session);
    return s;
}

// The lines removed and the stock put back (not timed).
void zuruecksetzen(Setup &s, qint64 nr, const char *lage)
{
    const Status st = s.session->execute(Query(QStringLiteral("DELETE FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"), {nr}))
                          .status();
    const Status b = st ? s.session
                              ->execute(Query(QStringLiteral("UPDATE {artibest} SET \"bestand\" = 10 WHERE \"lage_nr\" = ?"),
                                              {QString::fromLatin1(lage)}))
                              .status()
                        : st;
    const Status a = b ? s.session
                             ->execute(Query(QStringLiteral("UPDATE {arti} SET \"bestand\" = 20, \"mgzujahr\" = 0, "
                                                            "\"zudatum\" = NULL")))
                             .status()
                       : b;
    if (!a)
        Benchdatenbank::fail(kProgramm, a.error().text);
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string fall = std::string(prefix) + "/5000_500";
    benchmark::RegisterBenchmark((fall + "/speichern").c_str(), [s, fall](benchmark::State &state) {
        vz::lager::Inventurkopf kopf;
        kopf.liefkopf_nr = kNr;
        kopf.lage_nr = QStringLiteral("HAUPT");
        kopf.lsdatum = QDate(2027, 12, 31);
        for (auto _ : state) {
            setCurrentSession(s->session);
            auto zeilen = vz::lager::inventurLesen(*s->session, kopf);
            if (!zeilen || zeilen->size() != kArtikel)
                Benchdatenbank::fail(kProgramm, zeilen ? QStringLiteral("rows") : zeilen.error().text);
            if (const Status st = vz::lager::inventurPreiseFuellen(*s->session, *zeilen, 2, true); !st)
                Benchdatenbank::fail(kProgramm, st.error().text);
            for (int i = 0; i < zeilen->size(); i += kJeder)
                (*zeilen)[i].zaehlen((*zeilen)[i].sollmenge + 1.5);
            const quint64 vorher = s->session->connection().statementCount();
            QElapsedTimer uhr;
            if (qEnvironmentVariableIsSet("BENCH_ARTEN"))
                setStatementRecorder([&uhr](const RecordedStatement &a) {
                    // the time from a statement to the next one goes to the first
                    static QString letzte;
                    static qint64 seit = 0;
                    const qint64 jetzt = uhr.nsecsElapsed();
                    if (!letzte.isEmpty())
                        g_zeiten[letzte] += double(jetzt - seit) / 1e6;
                    letzte = a.sql;
                    seit = jetzt;
                    ++g_arten[a.sql];
                });
            uhr.start();
            const auto ergebnis = vz::lager::inventurSpeichern(*s->session, kopf, *zeilen);
            const double sek = double(uhr.nsecsElapsed()) / 1e9;
            setStatementRecorder({});
            if (!ergebnis || ergebnis->gebucht != kArtikel / kJeder)
                Benchdatenbank::fail(kProgramm, ergebnis ? QStringLiteral("booked %1").arg(ergebnis->gebucht)
                                                         : ergebnis.error().text);
            if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                std::fprintf(stderr, "  %s: %llu statements\n", fall.c_str(),
                             static_cast<unsigned long long>(s->session->connection().statementCount() - vorher));
            state.SetIterationTime(sek);
            zuruecksetzen(*s, kNr, "HAUPT");
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((fall + "/roh").c_str(), [s](benchmark::State &state) {
        auto def = s->session->tableDef(QStringLiteral("liefbewe"));
        if (!def)
            Benchdatenbank::fail(kProgramm, QStringLiteral("no table"));
        const bool pg = s->pg != nullptr;
        const Engine engine = pg ? Engine::Postgres : Engine::Sqlite;
        Roh kopf(*s, QStringLiteral("inv_kopf"),
                 QStringLiteral("SELECT \"status\" FROM liefkopf WHERE \"liefkopf_nr\" = ? AND \"art\" = 4"));
        Roh linien(*s, QStringLiteral("inv_linien"),
                   QStringLiteral("SELECT \"arti_nr\", \"lort_nr\", \"menge\", \"epreis\" FROM liefbewe "
                                  "WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""));
        Roh hoechste(*s, QStringLiteral("inv_max"),
                     QStringLiteral("SELECT max(\"posnr\") FROM liefbewe WHERE \"liefkopf_nr\" = ?"));
        Roh einfuegen(*s, QStringLiteral("inv_ins"), rohInsertSql(*def, pg));
        Roh platz(*s, QStringLiteral("inv_platz"),
                  QStringLiteral("UPDATE artibest SET \"bestand\" = \"bestand\" + ? WHERE \"lort_nr\" = ? AND "
                                 "\"arti_nr\" = ?"));
        Roh art(*s, QStringLiteral("inv_arti"),
                QStringLiteral("UPDATE arti SET \"bestand\" = \"bestand\" + ?, \"mgzujahr\" = \"mgzujahr\" + ?, "
                               "\"zudatum\" = ? WHERE \"arti_nr\" = ?"));
        Roh bewertung(*s, QStringLiteral("inv_bew"),
                      QStringLiteral("UPDATE liefkopf SET \"invepreis\" = ? WHERE \"liefkopf_nr\" = ?"));
        const QDate heute = vz::Clock::today();
        for (auto _ : state) {
            QElapsedTimer uhr;
            uhr.start();
            s->ausfuehren("BEGIN");
            if (kopf({kRohNr}) != 1 || linien.alleZeilen({kRohNr}) != 0)
                Benchdatenbank::fail(kProgramm, QStringLiteral("header or lines"));
            int posnr = int(hoechste({kRohNr}));
            for (int i = 0; i < kArtikel; i += kJeder) {
                const QString a = artikel(i);
                const double diff = 1.5, preis = 2.5;
                einfuegen(rohGespeicherteWerte(*s, engine, *def,
                                               r({{"liefkopf_nr", kRohNr}, {"posnr", ++posnr}, {"arti_nr", a},
                                                  {"menge", diff}, {"lort_nr", "R1"}, {"epreis", preis},
                                                  {"eendpreis", preis * diff}})));
                platz({diff, QStringLiteral("R1"), a});
                art({diff, diff, heute, a});
            }
            bewertung({2, kRohNr});
            s->ausfuehren("COMMIT");
            state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
            zuruecksetzen(*s, kRohNr, "ROH");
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
    env.set(QStringLiteral("user_nr"), QStringLiteral("BENCH"));
    env.set(QStringLiteral("aktujahr"), QDate(2027, 12, 31));
    env.set(QStringLiteral("emailmeldbest"), QStringLiteral("0"));
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(vorbereiten, registerCases, "speichern", "roh", 28);
    for (const auto &[sql, n] : g_arten)
        std::fprintf(stderr, "%8d %9.1f ms  %s\n", n, g_zeiten[sql], qPrintable(sql.left(140)));
    setProjektUmgebung(nullptr);
    return 0;
}
