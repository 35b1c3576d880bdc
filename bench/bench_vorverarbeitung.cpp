// The preprocessing run (mtVorverarbeitungslauf) over staff × days: persons on
// a weekly time model of day models with a time grid, holidays, two sum
// accounts and the running balance, one stamp-free attendance value per
// working day. Measures three shapes on SQLite and, with VAZIDO_TEST_PG set,
// on PostgreSQL, each on a fresh database, and prints the total, the time and
// the statements per person-day (and the thread's processor time, which the
// other loads of a shared machine disturb less and which leaves out the waits
// for the disk; beside it the time waiting for a processor and the other
// waits) and the ratios of the time per person-day
// between the shapes (linear cost keeps them near 1). Run by hand from a release build
// (docs/performance.md):
//   build/bench/bench_vorverarbeitung [persons days]...   (default 500 365  500 30  100 365)

#include "bench/benchdatenbank.h"
#include "platform/db/durability.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

using namespace vz::db;

namespace {

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail("bench_vorverarbeitung", text);
}

void zeilen(Session &s, const char *tabelle, const QList<RowValues> &rows)
{
    benchZeilen(s, "bench_vorverarbeitung", tabelle, rows);
}

constexpr auto r = benchZeile;

const QDate kAnfang(2025, 1, 1);

void fuellen(Session &s, int personen, int tage)
{
    zeilen(s, "ztag", {r({{"ztag_nr", "NORMAL"}, {"bez", "Normal"}, {"vonsoll1", "07:00"}, {"bissoll1", "15:30"},
                         {"sollzeit1", 480}, {"zras_nr", "R1"}}),
                       r({{"ztag_nr", "FREI"}, {"bez", "Frei"}})});
    zeilen(s, "zras", {r({{"zras_nr", "R1"}, {"bez", "Raster"}, {"vonuhr1", "06:00"}, {"bisuhr1", "20:00"},
                         {"zkto_nr1", "TAG"}, {"fest1", true}})});
    zeilen(s, "zmod", {r({{"zmod_nr", "WOCHE"}, {"bez", "Woche"}, {"tage", 7}})});
    QList<RowValues> wt;
    for (int t = 1; t <= 7; ++t)
        wt.append(r({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
    zeilen(s, "zmodtage", wt);
    zeilen(s, "zson", {r({{"zson_nr", "FEIER"}, {"bez", "Feiertag"}, {"zkto_nr", "FEIERKTO"}, {"proz", 100}})});
    QList<RowValues> feiertage;
    for (const QDate &d : {QDate(2025, 1, 1), QDate(2025, 4, 18), QDate(2025, 5, 1), QDate(2025, 10, 3),
                           QDate(2025, 12, 25)})
        feiertage.append(r({{"datum", d}, {"zson_nr", "FEIER"}, {"bez", "Feiertag"}}));
    zeilen(s, "zkal", feiertage);
    QList<RowValues> konten;
    for (const char *k : {"0100", "1200", "TAG", "FEIERKTO", "SALDO", "SUMA", "SUMB"})
        konten.append(r({{"zkto_nr", k}, {"bez", k}, {"typ", 1}, {"giltammo", true}, {"giltamdi", true},
                         {"giltammi", true}, {"giltamdo", true}, {"giltamfr", true}, {"giltamsa", true},
                         {"giltamso", true}, {"giltamfe", true}}));
    zeilen(s, "zkto", konten);
    zeilen(s, "zktosumm", {r({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                           r({{"zkto_nr", "SUMA"}, {"beweg", "+0100\r\n+TAG"}}),
                           r({{"zkto_nr", "SUMB"}, {"beweg", "+SUMA\r\n-FEIERKTO"}})});
    zeilen(s, "info", {r({{"name1", "Bauhof"}, {"pvondat", kAnfang}, {"vvdat", kAnfang.addDays(-1)}})});
    QList<RowValues> pers, werte;
    for (int p = 0; p < personen; ++p) {
        const QString nr = QStringLiteral("P%1").arg(p, 5, 10, QChar(u'0'));
        pers.append(r({{"pers_nr", nr}, {"name1", nr}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", "WOCHE"},
                       {"pzmod_nr1d", QDate(2020, 1, 1)}}));
        for (int t = 0; t < tage; ++t) {
            const QDate d = kAnfang.addDays(t);
            if (d.dayOfWeek() <= 5)
                werte.append(r({{"pers_nr", nr}, {"datum", d}, {"zkto_nr", "0100"}, {"wert", 450 + (p + t) % 60},
                                {"status", 1}}));
        }
    }
    zeilen(s, "pers", pers);
    zeilen(s, "zeitwert", werte);
}

// The thread's time waiting for a processor after it could run again
// (Linux: /proc/thread-self/schedstat, the second figure in ns), and its
// voluntary context switches (each a wait: the disk, a lock, the server);
// 0 where the system has none.
struct Warten {
    double laufbereit = 0;
    qint64 freiwillig = 0;
};
Warten warten()
{
    Warten w;
    QFile sched(QStringLiteral("/proc/thread-self/schedstat"));
    if (sched.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> teile = sched.readAll().simplified().split(' ');
        if (teile.size() >= 2)
            w.laufbereit = teile[1].toDouble() / 1e9;
    }
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &zeile : status.readAll().split('\n'))
            if (zeile.startsWith("voluntary_ctxt_switches:"))
                w.freiwillig = zeile.mid(24).trimmed().toLongLong();
    return w;
}

struct Messung {
    int personen, tage;
    double sekunden;
    double prozessor; // the thread's processor time of the run
    double laufbereit; // its time waiting for a processor
    qint64 freiwillig; // its voluntary context switches
    quint64 anweisungen; // statements of the run's connection
    qint64 logBytes; // SQLite: the size of the write-ahead log after the run
    double jePersonentag() const { return sekunden / (double(personen) * tage); }
};

Messung messen(Engine engine, int personen, int tage)
{
    Benchdatenbank b;
    benchdatenbankOeffnen(b, "bench_vorverarbeitung", engine, QStringLiteral("bench_vv_%1_%2").arg(personen).arg(tage),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl"});
    {
        // the fill's rows go in one by one: their commits need not wait for the disk
        vz::db::DeferredDurability schnell(*b.session);
        fuellen(*b.session, personen, tage);
    }
    vz::db::setCurrentSession(b.session);
    vz::mt::Kontext k(*b.session, vz::mt::Meldemodus::Sammeln);
    const QStringList liste = mtVorverarbeitungPersonen(k);
    const quint64 vorher = b.session->connection().statementCount();
    QElapsedTimer uhr;
    const double prozessorVorher = benchProzessorzeit();
    const Warten wartenVorher = warten();
    uhr.start();
    const MtLaufErgebnis e = mtVorverarbeitungslauf(k, liste, kAnfang, kAnfang.addDays(tage - 1), kAnfang.addDays(tage - 1));
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    const double prozessor = benchProzessorzeit() - prozessorVorher;
    const Warten wartenNachher = warten();
    const qint64 logBytes = QFileInfo(b.dir.filePath(QStringLiteral("dat/vazido.db-wal"))).size();
    const quint64 anweisungen = b.session->connection().statementCount() - vorher;
    if (!e.ok || e.tage != qint64(personen) * tage)
        fail(QStringLiteral("run failed"));
    vz::db::setCurrentSession(nullptr);
    b.session.reset();
    b.schemaLoeschen();
    return {personen,
            tage,
            sekunden,
            prozessor,
            wartenNachher.laufbereit - wartenVorher.laufbereit,
            wartenNachher.freiwillig - wartenVorher.freiwillig,
            anweisungen,
            logBytes};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("zkto_soll"), QStringLiteral("1200"));
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_sum2"), QStringLiteral("SUMB"));
    std::vector<std::pair<int, int>> formen;
    for (int i = 1; i + 1 < argc; i += 2)
        formen.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
    if (formen.empty())
        formen = {{500, 365}, {500, 30}, {100, 365}};
    std::vector<Engine> engines{Engine::Sqlite};
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG"))
        engines.push_back(Engine::Postgres);
    for (Engine e : engines) {
        std::vector<Messung> m;
        for (const auto &[p, t] : formen) {
            m.push_back(messen(e, p, t));
            const Messung &g = m.back();
            // the rest of the wall clock beyond processor and run queue: waits
            // for the disk (or the server)
            std::printf("%-8s %5d persons x %3d days: %8.2f s total, %7.1f us per person-day (processor %6.1f us), "
                        "%.1f statements per person-day; run queue %.2f s, other waits %.2f s in %lld voluntary "
                        "switches; log %.0f MB\n",
                        e == Engine::Postgres ? "postgres" : "sqlite", p, t, g.sekunden, g.jePersonentag() * 1e6,
                        g.prozessor / (double(p) * t) * 1e6, double(g.anweisungen) / (double(p) * t), g.laufbereit,
                        g.sekunden - g.prozessor - g.laufbereit, static_cast<long long>(g.freiwillig),
                        double(g.logBytes) / 1e6);
            std::fflush(stdout);
        }
        for (size_t i = 1; i < m.size(); ++i)
            std::printf("%-8s ratio per person-day %dx%d / %dx%d: %.2f\n", e == Engine::Postgres ? "postgres" : "sqlite",
                        m[0].personen, m[0].tage, m[i].personen, m[i].tage, m[0].jePersonentag() / m[i].jePersonentag());
    }
    setProjektUmgebung(nullptr);
    return 0;
}
