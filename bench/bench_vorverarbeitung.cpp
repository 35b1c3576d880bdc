// The preprocessing run (mtVorverarbeitungslauf) over staff × days: persons on
// a weekly time model of day models with a time grid, holidays, two sum
// accounts and the running balance, one stamp-free attendance value per
// working day. Measures three shapes on SQLite and, with VAZIDO_TEST_PG set,
// on PostgreSQL, each on a fresh database, and prints the total, the time and
// the statements per person-day (and the thread's processor time, which the
// other loads of a shared machine disturb less and which leaves out the waits
// for the disk; beside it the time waiting for a processor and the other
// waits) and the ratios of the time per person-day
// between the shapes (linear cost keeps them near 1).
//
// On SQLite each shape is also measured against its raw floor: the time values
// the run inserted, inserted again through the sqlite3 C API into a database
// filled alike (the same table and indexes), as the run writes them: one
// transaction per person, up to 64 rows per statement, the commits not waiting
// for the disk and one checkpoint at the end (as the run's durability scope),
// the page cache of the data layer's connections. Reading the rows from the
// run's database is not timed.
//
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_vorverarbeitung [persons days]...   (default 500 365  500 30  100 365)

#include "bench/benchdatenbank.h"
#include "platform/db/durability.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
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

// ---------------------------------------------------------------- the raw floor

// One stored value as SQLite holds it.
struct Rohwert {
    int type = SQLITE_NULL;
    sqlite3_int64 zahl = 0;
    double real = 0;
    std::string text;
};

sqlite3 *rohOeffnen(const QString &datei)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(datei.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        fail(QStringLiteral("sqlite3_open ") + datei);
    return h;
}

void rohAusfuehren(sqlite3 *h, const std::string &sql)
{
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QString::fromStdString(sql) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(h)));
}

// Seconds to insert the time values the run inserted (row id above `vorher`
// in the database `quelle`) into `ziel`, person by person.
double rohBoden(const QString &quelle, const QString &ziel, const QStringList &spalten, const QStringList &personen,
                qint64 vorher, qint64 &zeilen)
{
    sqlite3 *von = rohOeffnen(quelle);
    sqlite3 *nach = rohOeffnen(ziel);
    // as the data layer's connection and the run's durability scope have it
    rohAusfuehren(nach, "PRAGMA journal_mode = WAL");
    rohAusfuehren(nach, "PRAGMA synchronous = NORMAL");
    rohAusfuehren(nach, "PRAGMA wal_autocheckpoint = 16384");
    rohAusfuehren(nach, "PRAGMA cache_size = -" + std::to_string(qint64(DatabaseConfig().sqliteCacheMiB) * 1024));
    const int n = int(spalten.size());
    QStringList quoted;
    for (const QString &c : spalten)
        quoted.append(Driver::quote(c));
    sqlite3_stmt *lesen = nullptr;
    const std::string lesenSql = QStringLiteral("SELECT %1 FROM zeitwert WHERE pers_nr = ? AND vz_recno > ? ORDER BY "
                                                "vz_recno")
                                     .arg(quoted.join(u','))
                                     .toStdString();
    if (sqlite3_prepare_v2(von, lesenSql.c_str(), -1, &lesen, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(von)));
    std::map<int, sqlite3_stmt *> einfuegen; // by rows per statement
    const auto anweisung = [&](int zeilenJe) {
        sqlite3_stmt *&st = einfuegen[zeilenJe];
        if (!st) {
            QStringList platz(n, QStringLiteral("?"));
            QStringList alle(zeilenJe, u'(' + platz.join(u',') + u')');
            const std::string sql =
                QStringLiteral("INSERT INTO zeitwert (%1) VALUES %2").arg(quoted.join(u','), alle.join(u',')).toStdString();
            if (sqlite3_prepare_v2(nach, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sqlite3_errmsg(nach)));
        }
        return st;
    };
    double sekunden = 0;
    zeilen = 0;
    std::vector<Rohwert> werte;
    for (const QString &person : personen) {
        werte.clear();
        const QByteArray p = vz::db::trimRight(person).toUtf8(); // as stored
        sqlite3_bind_text(lesen, 1, p.constData(), int(p.size()), SQLITE_STATIC);
        sqlite3_bind_int64(lesen, 2, vorher);
        while (sqlite3_step(lesen) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) {
                Rohwert w;
                w.type = sqlite3_column_type(lesen, i);
                if (w.type == SQLITE_INTEGER)
                    w.zahl = sqlite3_column_int64(lesen, i);
                else if (w.type == SQLITE_FLOAT)
                    w.real = sqlite3_column_double(lesen, i);
                else if (w.type != SQLITE_NULL)
                    w.text.assign(reinterpret_cast<const char *>(sqlite3_column_text(lesen, i)),
                                  std::size_t(sqlite3_column_bytes(lesen, i)));
                werte.push_back(std::move(w));
            }
        sqlite3_reset(lesen);
        const qint64 anzahl = qint64(werte.size()) / n;
        QElapsedTimer uhr;
        uhr.start();
        rohAusfuehren(nach, "BEGIN IMMEDIATE");
        for (qint64 zeile = 0; zeile < anzahl;) {
            int je = 64;
            while (je > anzahl - zeile)
                je /= 2;
            sqlite3_stmt *st = anweisung(je);
            for (int k = 0; k < je * n; ++k) {
                const Rohwert &w = werte[std::size_t(zeile * n + k)];
                if (w.type == SQLITE_INTEGER)
                    sqlite3_bind_int64(st, k + 1, w.zahl);
                else if (w.type == SQLITE_FLOAT)
                    sqlite3_bind_double(st, k + 1, w.real);
                else if (w.type == SQLITE_NULL)
                    sqlite3_bind_null(st, k + 1);
                else
                    sqlite3_bind_text(st, k + 1, w.text.data(), int(w.text.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                fail(QString::fromUtf8(sqlite3_errmsg(nach)));
            sqlite3_reset(st);
            zeile += je;
        }
        rohAusfuehren(nach, "COMMIT");
        sekunden += double(uhr.nsecsElapsed()) / 1e9;
        zeilen += anzahl;
    }
    QElapsedTimer uhr;
    uhr.start();
    rohAusfuehren(nach, "PRAGMA wal_checkpoint(PASSIVE)");
    sekunden += double(uhr.nsecsElapsed()) / 1e9;
    sqlite3_finalize(lesen);
    for (const auto &[je, st] : einfuegen)
        sqlite3_finalize(st);
    sqlite3_close(nach);
    sqlite3_close(von);
    return sekunden;
}

struct Messung {
    int personen, tage;
    double sekunden;
    double prozessor; // the thread's processor time of the run
    double laufbereit; // its time waiting for a processor
    qint64 freiwillig; // its voluntary context switches
    quint64 anweisungen; // statements of the run's connection
    qint64 logBytes; // SQLite: the size of the write-ahead log after the run
    double boden = 0;  // SQLite: the raw floor's seconds
    qint64 bodenZeilen = 0; // the rows the run inserted, which it inserts
    double jePersonentag() const { return sekunden / (double(personen) * tage); }
};

qint64 hoechsteSatznummer(Session &s)
{
    auto r = s.query(Query(QStringLiteral("SELECT COALESCE(MAX(\"vz_recno\"), 0) FROM {zeitwert}")));
    if (!r)
        fail(r.error().text);
    return r->rows.value(0).value(0).toLongLong();
}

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
    const qint64 satzVorher = hoechsteSatznummer(*b.session);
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
    Messung m{personen,
              tage,
              sekunden,
              prozessor,
              wartenNachher.laufbereit - wartenVorher.laufbereit,
              wartenNachher.freiwillig - wartenVorher.freiwillig,
              anweisungen,
              logBytes};
    if (engine == Engine::Sqlite) {
        QStringList spalten;
        for (const FieldDef &f : b.session->tableDef(QStringLiteral("zeitwert"))->fields)
            spalten.append(f.name);
        b.session.reset();
        // the floor's database filled alike
        Benchdatenbank boden;
        benchdatenbankOeffnen(boden, "bench_vorverarbeitung", engine, QStringLiteral("bench_vv_boden"),
                              {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag",
                               "zpla", "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl"});
        {
            vz::db::DeferredDurability schnell(*boden.session);
            fuellen(*boden.session, personen, tage);
        }
        if (hoechsteSatznummer(*boden.session) != satzVorher)
            fail(QStringLiteral("the floor's fill differs"));
        boden.session.reset();
        m.boden = rohBoden(b.dir.filePath(QStringLiteral("dat/vazido.db")), boden.dir.filePath(QStringLiteral("dat/vazido.db")),
                           spalten, liste, satzVorher, m.bodenZeilen);
    }
    b.session.reset();
    b.schemaLoeschen();
    return m;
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
            if (g.boden > 0)
                std::printf("%-8s %5d persons x %3d days: raw floor %.2f s for the run's %lld time values, run / floor "
                            "%.2f\n",
                            "sqlite", p, t, g.boden, static_cast<long long>(g.bodenZeilen), g.sekunden / g.boden);
            std::fflush(stdout);
        }
        for (size_t i = 1; i < m.size(); ++i)
            std::printf("%-8s ratio per person-day %dx%d / %dx%d: %.2f\n", e == Engine::Postgres ? "postgres" : "sqlite",
                        m[0].personen, m[0].tage, m[i].personen, m[i].tage, m[0].jePersonentag() / m[i].jePersonentag());
    }
    setProjektUmgebung(nullptr);
    return 0;
}
