// The save of a booking (Dispositionsschreiber) against the same writes as
// prepared statements of the engine's own interface (sqlite3, libpq) in one
// transaction, over a year of bookings, on SQLite and, with VAZIDO_TEST_PG
// set, on PostgreSQL:
// - "neu": a new disposition with three staff lines (attendance and two
//   surcharges each), two vehicle and three material lines, and the vehicle
//   the work is charged to; the raw side draws the number with one MAX,
//   inserts the 19 rows, moves the stock of the three articles (storage place
//   and article), reads the three persons' balances with one sum each and
//   writes them;
// - "geaendert": one staff line of a stored disposition changed; the raw side
//   updates the disposition, the line and the ledger row, reads and writes the
//   person's balance.
// - "tour12", "tour1": a tour of 12 lines (and of one line) for 4 persons and
//   2 vehicles booked by vz::buch::tourBuchen (a draft and a writer call per
//   line, one level); the raw side draws each line's number with one MAX,
//   inserts the disposition, the ledger row, per person the staff line, its
//   attendance and its overtime (no target on a tour day), per vehicle the
//   vehicle line, and after the last line per person the day's balance row and
//   the balance read and written, all in one transaction (the rows the tour
//   writes; on the Saturday before the tour's day, which no tour reads).
// The session holds the tables the booking form keeps open; the staging of
// the draft (and the tour's reading and layout) is not timed. The year: 3 persons, 250 working
// days, one disposition a day each with its staff line and three time values.
//
// After the runs the median of each side and the median of the paired ratios
// are printed. Run by hand from a release build (docs/performance.md):
//   build/bench/bench_buchung --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each save, BENCH_SQL=1 their text (SQLite), BENCH_ARTEN=1 each
// statement text with the number of times it ran (both engines).

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/values.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/tourbuchung.h"
#include "programs/buchutil/tourplan.h"

#include <QRegularExpression>
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QSqlDriver>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vz::db;
using vz::buch::Staging;

namespace {

const char *const kProgramm = "bench_buchung";
const QDate kTag(2026, 12, 15);
// The day of the stored disposition the second case changes: a day of the
// year, away from the new dispositions the first case books on kTag (which
// would otherwise stand in its persons' day, more with every run).
const QDate kGeaendert(2026, 12, 14);
const QStringList kPersonen{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
const QStringList kTourPersonen{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")};
const QStringList kTourFahrzeuge{QStringLiteral("LKW1"), QStringLiteral("LKW2")};

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail(kProgramm, text);
}

struct Setup : Benchdatenbank, RohVerbindung {
    int rawNr = 0;
    std::map<std::string, std::string> rawSql; // prepared on PostgreSQL: name -> text
};

// ---- the raw side: statements over the table's fields and key columns

QList<QVariant> gespeicherteWerte(const Setup &s, const TableDef &t, const RowValues &zeile)
{
    return rohGespeicherteWerte(s, s.engine, t, zeile);
}

QString insertSql(const TableDef &t, bool pg)
{
    return rohInsertSql(t, pg);
}

// BENCH_SQL set: SQLite prints each statement of the writer's save, with the
// number of times the engine prepared it again so far (in brackets).
int sqlZeigen(unsigned, void *, void *stmt, void *)
{
    char *t = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    std::fprintf(stderr, "  [%d] %s\n", sqlite3_stmt_status(static_cast<sqlite3_stmt *>(stmt), SQLITE_STMTSTATUS_REPREPARE, 0),
                 t ? t : "?");
    sqlite3_free(t);
    return 0;
}

void sqlVerfolgen(Setup &s, bool an)
{
    if (s.raw && qEnvironmentVariableIsSet("BENCH_SQL"))
        sqlite3_trace_v2(s.raw, an ? SQLITE_TRACE_STMT : 0, an ? sqlZeigen : nullptr, nullptr);
}

// BENCH_ARTEN set: each statement text of a save (placeholders for the values) with the number of times it ran,
// most frequent first, on either engine through the data layer's statement recorder; "text" marks the one-off
// texts (levels, locks). Shows the repeats: a row read twice, a text made anew per call.
class Anweisungsarten {
public:
    void starten()
    {
        if (!m_an)
            return;
        vz::db::setStatementRecorder([this](const vz::db::RecordedStatement &a) {
            auto &e = m_anzahl[a.sql];
            ++e.first;
            e.second = a.prepared;
        });
    }
    void beenden(const QString &fall)
    {
        if (!m_an)
            return;
        vz::db::setStatementRecorder({});
        std::vector<std::pair<int, QString>> liste;
        int summe = 0;
        for (const auto &[sql, e] : m_anzahl) {
            liste.emplace_back(e.first, (e.second ? QString() : QStringLiteral("text ")) + sql);
            summe += e.first;
        }
        std::sort(liste.rbegin(), liste.rend());
        std::fprintf(stderr, "%s: %d statements, %zu texts\n", qPrintable(fall), summe, liste.size());
        // a cursor's column list shortened, so that the table and the condition show
        static const QRegularExpression spalten(QStringLiteral(R"(SELECT "vz_recno", [^()]*? FROM )"));
        for (auto [n, sql] : liste) {
            sql.replace(spalten, QStringLiteral("SELECT … FROM "));
            std::fprintf(stderr, "  %4d  %s\n", n, qPrintable(sql.left(200)));
        }
        m_anzahl.clear();
    }

private:
    bool m_an = qEnvironmentVariableIsSet("BENCH_ARTEN");
    std::map<QString, std::pair<int, bool>> m_anzahl;
};

// The timed save `speichern` of case `fall` (its answer has `ok` and `meldung`; a refusal ends the program), with
// what BENCH_ZAEHLEN, BENCH_SQL and BENCH_ARTEN print of it.
template <typename Speichern>
void gemessen(Setup &s, const QString &fall, Speichern speichern)
{
    const quint64 vorher = s.session->connection().statementCount();
    sqlVerfolgen(s, true);
    Anweisungsarten arten;
    arten.starten();
    const auto r = speichern();
    arten.beenden(fall);
    sqlVerfolgen(s, false);
    if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
        std::fprintf(stderr, "%s: %llu statements\n", qPrintable(fall), s.session->connection().statementCount() - vorher);
    if (!r.ok)
        fail(r.meldung);
}

// ---- the data

RowValues zeitwert(const QString &pers, const QDate &tag, const char *konto, double wert, const QString &auft, double betrag = 0)
{
    return benchZeile({{"pers_nr", pers}, {"datum", tag}, {"zkto_nr", QString::fromLatin1(konto)}, {"wert", wert},
                       {"auft_nr", auft}, {"betrag", betrag}, {"status", 1}});
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchbuchung"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp",
                           "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft",
                           "arti", "artibest", "lobe", "aart", "fuma", "fumavesa", "tourkopf", "tourplan", "tepe",
                           "tepekopf", "tefm", "tefmkopf", "obje", "kost", "strasse", "ortsteil"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    benchZeilen(x, kProgramm, "info", {benchZeile({{"pvondat", QDate(2026, 1, 1)}})});
    QList<RowValues> pers, disp, ap, zw, kopf;
    for (const QString &p : kTourPersonen)
        pers.append(benchZeile({{"pers_nr", p}}));
    kopf.append(benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"status", 5}}));
    kopf.append(benchZeile({{"auft_nr", QStringLiteral("NEU")}, {"status", 5}}));
    kopf.append(benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"status", 5}}));
    int nr = 0;
    for (QDate d(2026, 1, 1); d < kTag; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        for (const QString &p : kPersonen) {
            ++nr;
            disp.append(benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"disp_nr", nr}, {"dispdat", d}, {"auftstatus", 5}}));
            ap.append(benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"disp_nr", nr}, {"pers_nr", p}, {"lfd_nr", 1},
                                  {"dispdat", d}, {"anzstd", 8.0}, {"estdsatz", 40.0}}));
            const QString b = vz::buch::buchungsschluessel(QStringLiteral("JAHR"), nr);
            zw.append(zeitwert(p, d, "0100", 480, b));
            zw.append(zeitwert(p, d, "B", 60, b, 2.5));
            zw.append(zeitwert(p, d, "SALDO", 10, QString(30, u' ')));
        }
    }
    // the stored disposition the second case changes
    ++nr;
    disp.append(benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"disp_nr", nr}, {"dispdat", kGeaendert},
                            {"auftstatus", 5}, {"fuma_nr", QStringLiteral("LKW1")}, {"satzart", QStringLiteral("F")}}));
    for (const QString &p : kPersonen)
        ap.append(benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"disp_nr", nr}, {"pers_nr", p}, {"lfd_nr", 1},
                              {"dispdat", kGeaendert}, {"anzstd", 8.0}, {"estdsatz", 40.0}}));
    benchZeilen(x, kProgramm, "pers", pers);
    benchZeilen(x, kProgramm, "auftkopf", kopf);
    benchZeilen(x, kProgramm, "auftdisp", disp);
    benchZeilen(x, kProgramm, "auftpers", ap);
    benchZeilen(x, kProgramm, "zeitwert", zw);
    benchZeilen(x, kProgramm, "fumakost", {benchZeile({{"auft_nr", QStringLiteral("JAHR")}, {"disp_nr", nr},
                                                      {"datum", kGeaendert}, {"fuma_nr", QStringLiteral("LKW1")},
                                                      {"satzart", QStringLiteral("F")}, {"kz", QStringLiteral("E")}})});
    QList<RowValues> arti, best;
    for (const char *a : {"A1", "A2", "A3"}) {
        arti.append(benchZeile({{"arti_nr", QString::fromLatin1(a)}, {"bestand", 1000000.0}}));
        best.append(benchZeile({{"lort_nr", QStringLiteral("L1")}, {"arti_nr", QString::fromLatin1(a)}, {"bestand", 1000000.0}}));
    }
    benchZeilen(x, kProgramm, "arti", arti);
    benchZeilen(x, kProgramm, "artibest", best);
    // the tours: 12 lines of 30 minutes (and one line) on order TOUR, which names a vehicle; the fourth person's
    // year of day values
    benchZeilen(x, kProgramm, "auftkopf", {benchZeile({{"auft_nr", QStringLiteral("TOUR")}, {"status", 5}, {"wiesatz", 1},
                                                      {"fuma_nr", QStringLiteral("LKW9")}, {"satzart", QStringLiteral("F")}})});
    QList<RowValues> tourkopf, tourplan, lobe, fuma, vesa, p4;
    for (const char *t : {"B12", "B1"})
        tourkopf.append(benchZeile({{"tour_nr", QString::fromLatin1(t)}, {"art", QStringLiteral("Z")},
                                    {"von", QStringLiteral("07:00")}, {"bis", QStringLiteral("13:00")}, {"dauer", 360}}));
    for (int i = 0; i < 12; ++i)
        tourplan.append(benchZeile({{"tour_nr", QStringLiteral("B12")}, {"bez", QStringLiteral("Zeile %1").arg(i + 1)},
                                    {"auft_nr", QStringLiteral("TOUR")}, {"dauer", 30}}));
    tourplan.append(benchZeile({{"tour_nr", QStringLiteral("B1")}, {"bez", QStringLiteral("Zeile")},
                                {"auft_nr", QStringLiteral("TOUR")}, {"dauer", 30}}));
    for (const QString &p : kTourPersonen)
        lobe.append(benchZeile({{"typ", 1}, {"pers_nr", p}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 40.0}}));
    for (const QString &f : kTourFahrzeuge) {
        fuma.append(benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", f}, {"bez1", f}}));
        vesa.append(benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", f}, {"giltab", QDate(2026, 1, 1)},
                                {"estd1_in", 30.0}}));
    }
    for (QDate d(2026, 1, 1); d < kTag; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            p4.append(zeitwert(QStringLiteral("P4"), d, "SALDO", 10, QString(30, u' ')));
    benchZeilen(x, kProgramm, "tourkopf", tourkopf);
    benchZeilen(x, kProgramm, "tourplan", tourplan);
    benchZeilen(x, kProgramm, "lobe", lobe);
    benchZeilen(x, kProgramm, "fuma", fuma);
    benchZeilen(x, kProgramm, "fumavesa", vesa);
    benchZeilen(x, kProgramm, "zeitwert", p4);
    // the tables the booking form holds open in its session
    for (const char *t : {"auftdisp", "auftkopf", "zeitwert", "fumakost", "auftplan", "pers", "info", "auft", "arti",
                          "artibest"})
        if (!x.use(QString::fromLatin1(t), {}, CursorOptions::buffered(Buffering::Table)))
            fail(QStringLiteral("use ") + QLatin1String(t));
    if (!x.use(QStringLiteral("pers"), QStringLiteral("mtPers"), CursorOptions::ordered(QStringLiteral("pers_1"))))
        fail(QStringLiteral("use mtPers"));
    // the engine's own handle of the thread's connection
    s->oeffnen(*s, kProgramm);
    return s;
}

// The draft of the first case: a new disposition of order NEU.
void neuStagen(vz::buch::Buchungsentwurf &e)
{
    if (!e.cursorcreate().ok())
        fail(QStringLiteral("cursorcreate"));
    e.modusNeu = true;
    e.maske = {};
    e.maske.cAuft_Nr = QStringLiteral("NEU");
    e.maske.dDispDat = kTag;
    if (!e.kopfStagen({{QStringLiteral("auft_nr"), QStringLiteral("NEU")}},
                      {{QStringLiteral("auft_nr"), QStringLiteral("NEU")}, {QStringLiteral("dispdat"), kTag},
                       {QStringLiteral("fuma_nr"), QStringLiteral("LKW1")}, {QStringLiteral("satzart"), QStringLiteral("F")}})
             .ok())
        fail(QStringLiteral("kopf"));
    const QString b = vz::buch::buchungsschluessel(QStringLiteral("NEU"), 0);
    bool ok = true;
    for (const QString &p : kPersonen) {
        ok = ok && e.hinzufuegen(Staging::Pers, {{QStringLiteral("pers_nr"), p}, {QStringLiteral("anzstd"), 7.5},
                                                 {QStringLiteral("estdsatz"), 40.0}, {QStringLiteral("vonuhr"), QStringLiteral("07:00")},
                                                 {QStringLiteral("bisuhr"), QStringLiteral("14:30")}})
                         .ok();
        for (const RowValues &z : {zeitwert(p, kTag, "0100", 450, b), zeitwert(p, kTag, "B", 60, b, 2.5),
                                   zeitwert(p, kTag, "C", 30, b, 1.5)})
            ok = ok && e.hinzufuegen(Staging::Zeitwert, z).ok();
    }
    for (const char *f : {"LKW1", "LKW2"})
        ok = ok && e.hinzufuegen(Staging::Fuma, {{QStringLiteral("fuma_nr"), QString::fromLatin1(f)},
                                                 {QStringLiteral("satzart"), QStringLiteral("F")},
                                                 {QStringLiteral("egesamtbg"), 55.0}})
                       .ok();
    for (const char *a : {"A1", "A2", "A3"})
        ok = ok && e.hinzufuegen(Staging::Arti, {{QStringLiteral("arti_nr"), QString::fromLatin1(a)},
                                                 {QStringLiteral("lort_nr"), QStringLiteral("L1")},
                                                 {QStringLiteral("liefermenge"), 2.0}, {QStringLiteral("eeinzelpreis"), 3.5},
                                                 {QStringLiteral("artiart"), 3}})
                       .ok();
    if (!ok)
        fail(QStringLiteral("staging"));
}

vz::buch::Schreiboptionen optionen()
{
    vz::buch::Schreiboptionen o;
    o.userName = QStringLiteral("bench");
    o.heute = kTag;
    return o;
}

// The tour staged as the form leaves it before "Tour buchen": read, laid out, persons and vehicles listed.
void tourStagen(vz::buch::Tourcursor &t, const QString &tourNr)
{
    const vz::buch::Tourzeiten zeiten{QStringLiteral("07:00 "), QStringLiteral("13:00 "), {}, {}, {}, {}};
    bool ok = t.cursorfuellen(tourNr, QStringLiteral("Z"), 0).ok() && t.tourrechnen(tourNr, QStringLiteral("Z"), zeiten).ok();
    for (const QString &p : kTourPersonen)
        ok = ok && t.personHinzufuegen(p).ok();
    for (const QString &f : kTourFahrzeuge)
        ok = ok && t.fahrzeugHinzufuegen(QStringLiteral("F"), f).ok();
    if (!ok)
        fail(QStringLiteral("tour"));
}

// The day of the n-th booking of a tour case: working days back from kTag, so that each booking meets a day of the
// year with its stored values, as a day's tour does (after 200 days the days come round again).
QDate tourtag(int n)
{
    QDate d = kTag;
    for (int i = 0; i < n % 200; ++i)
        do
            d = d.addDays(-1);
        while (d.dayOfWeek() > 5);
    return d;
}

// The raw side's day of the n-th booking: the Saturday before the tour's, so that its rows never lie on a day the
// tour reads (a person's day is read whole), within the same weeks of the year.
QDate rohtag(int n)
{
    const QDate d = tourtag(n);
    return d.addDays(-(d.dayOfWeek() + 1));
}

void registerTour(const std::string &p, Setup *s, const QString &tourNr, int zeilen)
{
    benchmark::RegisterBenchmark((p + "/schreiber").c_str(), [s, tourNr](benchmark::State &state) {
        setCurrentSession(s->session);
        vz::buch::Tourcursor t(s->session);
        if (!t.erstellen().ok())
            fail(QStringLiteral("erstellen"));
        vz::buch::Tourbuchungsoptionen o;
        o.heute = kTag;
        o.userName = QStringLiteral("bench");
        static int n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            tourStagen(t, tourNr);
            const QDate tag = tourtag(n++);
            state.ResumeTiming();
            gemessen(*s, tourNr, [&] { return vz::buch::tourBuchen(t, {tourNr, tag, 360, QString()}, o); });
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/roh").c_str(), [s, zeilen, p](benchmark::State &state) {
        Session &x = *s->session;
        const auto t = [&](const char *n) { return x.tableDef(QString::fromLatin1(n)); };
        const QString k = QString::fromStdString(p).remove(u'/');
        Roh maxNr(*s, k + QStringLiteral("_max"),
                  QStringLiteral("SELECT MAX(\"disp_nr\") FROM \"auftdisp\" WHERE \"auft_nr\" = ?"));
        std::map<std::string, std::unique_ptr<Roh>> ins;
        for (const char *n : {"auftdisp", "auftpers", "auftfuma", "zeitwert", "fumakost"})
            ins[n] = std::make_unique<Roh>(*s, k + QStringLiteral("_ins_") + QLatin1String(n), insertSql(*t(n), false));
        Roh saldo(*s, k + QStringLiteral("_saldo"),
                  QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) AND \"datum\" >= ?"));
        Roh pers(*s, k + QStringLiteral("_pers"), QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ? WHERE \"pers_nr\" = ?"));
        static int n = 0;
        for (auto _ : state) {
            const QDate kTag = rohtag(n++);
            s->ausfuehren("BEGIN");
            const auto zeile = [&](const char *n, const RowValues &z) { (*ins[n])(gespeicherteWerte(*s, *t(n), z)); };
            for (int l = 0; l < zeilen; ++l) {
                const int nr = int(maxNr({QStringLiteral("RAWTOUR")})) + 1;
                const QString b = vz::buch::buchungsschluessel(QStringLiteral("RAWTOUR"), nr);
                zeile("auftdisp", benchZeile({{"auft_nr", QStringLiteral("RAWTOUR")}, {"disp_nr", nr}, {"dispdat", kTag},
                                              {"auftstatus", 5}, {"eperskostbg", 80.0}, {"efuhrkostbg", 30.0},
                                              {"tour_nr", QStringLiteral("B12")}, {"dispanzstd", 0.5},
                                              {"user_name", QStringLiteral("bench")}}));
                zeile("fumakost", benchZeile({{"auft_nr", QStringLiteral("RAWTOUR")}, {"disp_nr", nr}, {"datum", kTag},
                                              {"fuma_nr", QStringLiteral("LKW9")}, {"satzart", QStringLiteral("F")},
                                              {"kz", QStringLiteral("E")}, {"ebrutto", 80.0}}));
                for (const QString &pe : kTourPersonen) {
                    zeile("auftpers", benchZeile({{"auft_nr", QStringLiteral("RAWTOUR")}, {"disp_nr", nr}, {"pers_nr", pe},
                                                  {"lfd_nr", 1}, {"dispdat", kTag}, {"anzstd", 0.5}, {"estdsatz", 40.0},
                                                  {"vonuhr", QStringLiteral("07:00")}, {"bisuhr", QStringLiteral("07:30")}}));
                    zeile("zeitwert", zeitwert(pe, kTag, "0100", 30, b));
                    zeile("zeitwert", zeitwert(pe, kTag, "0200", 30, b));
                }
                for (const QString &f : kTourFahrzeuge)
                    zeile("auftfuma", benchZeile({{"auft_nr", QStringLiteral("RAWTOUR")}, {"disp_nr", nr}, {"lfd_nr", 1},
                                                  {"fuma_nr", f}, {"satzart", QStringLiteral("F")}, {"dispdat", kTag},
                                                  {"anzstd", 0.5}, {"estdsatz", 30.0}, {"egesamtbg", 15.0}}));
            }
            for (const QString &pe : kTourPersonen) {
                zeile("zeitwert", zeitwert(pe, kTag, "SALDO", 0, QString()));
                pers({saldo({pe, QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), QDate(2026, 1, 1)}), pe});
            }
            s->ausfuehren("COMMIT");
        }
    })->Unit(benchmark::kMillisecond);
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    registerTour(p + "/tour12", s, QStringLiteral("B12"), 12);
    registerTour(p + "/tour1", s, QStringLiteral("B1"), 1);
    benchmark::RegisterBenchmark((p + "/neu/schreiber").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        vz::buch::Buchungsentwurf e(*s->session);
        vz::buch::Dispositionsschreiber w(s->session);
        for (auto _ : state) {
            state.PauseTiming();
            neuStagen(e);
            auto werte = e.werte();
            state.ResumeTiming();
            gemessen(*s, QStringLiteral("neu"), [&] { return w.schreiben(*werte, optionen()); });
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/neu/roh").c_str(), [s](benchmark::State &state) {
        Session &x = *s->session;
        const auto t = [&](const char *n) { return x.tableDef(QString::fromLatin1(n)); };
        Roh maxNr(*s, QStringLiteral("b_max"), QStringLiteral("SELECT MAX(\"disp_nr\") FROM \"auftdisp\" WHERE \"auft_nr\" = ?"));
        std::map<std::string, std::unique_ptr<Roh>> ins;
        for (const char *n : {"auftdisp", "auftpers", "auftfuma", "auftarti", "zeitwert", "fumakost"})
            ins[n] = std::make_unique<Roh>(*s, QStringLiteral("b_ins_") + QLatin1String(n), insertSql(*t(n), false));
        Roh best(*s, QStringLiteral("b_best"),
                 QStringLiteral("UPDATE \"artibest\" SET \"bestand\" = \"bestand\" - ? WHERE \"lort_nr\" = ? AND \"arti_nr\" = ?"));
        Roh arti(*s, QStringLiteral("b_arti"), QStringLiteral("UPDATE \"arti\" SET \"bestand\" = \"bestand\" - ? WHERE \"arti_nr\" = ?"));
        Roh saldo(*s, QStringLiteral("b_saldo"),
                  QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) AND \"datum\" >= ?"));
        Roh pers(*s, QStringLiteral("b_pers"), QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ? WHERE \"pers_nr\" = ?"));
        for (auto _ : state) {
            s->ausfuehren("BEGIN");
            const int nr = int(maxNr({QStringLiteral("RAW")})) + 1;
            const QString b = vz::buch::buchungsschluessel(QStringLiteral("RAW"), nr);
            const auto zeile = [&](const char *n, const RowValues &z) { (*ins[n])(gespeicherteWerte(*s, *t(n), z)); };
            zeile("auftdisp", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"dispdat", kTag},
                                          {"auftstatus", 5}, {"eperskostbg", 900.0}, {"ezuskostbg", 12.0},
                                          {"efuhrkostbg", 110.0}, {"ematkostbg", 21.0}, {"fuma_nr", QStringLiteral("LKW1")},
                                          {"satzart", QStringLiteral("F")}, {"user_name", QStringLiteral("bench")}}));
            zeile("fumakost", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"datum", kTag},
                                          {"fuma_nr", QStringLiteral("LKW1")}, {"satzart", QStringLiteral("F")},
                                          {"kz", QStringLiteral("E")}, {"ebrutto", 1043.0}}));
            for (const QString &p : kPersonen) {
                for (const RowValues &z : {zeitwert(p, kTag, "0100", 450, b), zeitwert(p, kTag, "B", 60, b, 2.5),
                                           zeitwert(p, kTag, "C", 30, b, 1.5)})
                    zeile("zeitwert", z);
                zeile("auftpers", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"pers_nr", p},
                                              {"lfd_nr", 1}, {"dispdat", kTag}, {"anzstd", 7.5}, {"estdsatz", 40.0},
                                              {"vonuhr", QStringLiteral("07:00")}, {"bisuhr", QStringLiteral("14:30")}}));
            }
            for (const char *f : {"LKW1", "LKW2"})
                zeile("auftfuma", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"lfd_nr", 1},
                                              {"fuma_nr", QString::fromLatin1(f)}, {"satzart", QStringLiteral("F")},
                                              {"dispdat", kTag}, {"egesamtbg", 55.0}}));
            int lfd = 0;
            for (const char *a : {"A1", "A2", "A3"}) {
                zeile("auftarti", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"lfd_nr", ++lfd},
                                              {"arti_nr", QString::fromLatin1(a)}, {"lort_nr", QStringLiteral("L1")},
                                              {"dispdat", kTag}, {"liefermenge", 2.0}, {"eeinzelpreis", 3.5}, {"artiart", 3}}));
                best({2.0, QStringLiteral("L1"), QString::fromLatin1(a)});
                arti({2.0, QString::fromLatin1(a)});
            }
            for (const QString &p : kPersonen) {
                const double wert = saldo({p, QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), QDate(2026, 1, 1)});
                pers({wert, p});
            }
            s->ausfuehren("COMMIT");
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark((p + "/geaendert/schreiber").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        vz::buch::Buchungsentwurf e(*s->session);
        vz::buch::Dispositionsschreiber w(s->session);
        auto n = s->session->query(Query(QStringLiteral("SELECT MAX(\"disp_nr\") FROM {auftdisp} WHERE \"auft_nr\" = 'JAHR'")));
        const int nr = n ? n->rows.front().front().toInt() : 0;
        double std = 8;
        for (auto _ : state) {
            state.PauseTiming();
            if (!e.cursorfuellen(QStringLiteral("JAHR"), nr).ok())
                fail(QStringLiteral("laden"));
            e.modusNeu = false;
            e.maske.cAuft_Nr = QStringLiteral("JAHR");
            e.maske.nDisp_Nr = nr;
            e.maske.dDispDat = kGeaendert;
            std = std == 8 ? 7.5 : 8;
            Cursor *c = e.cursor(Staging::Pers);
            (void)c->first();
            if (!e.aendern(Staging::Pers, c->recno(), {{QStringLiteral("anzstd"), std}}).ok() || !e.kopfStagen({}, {}).ok())
                fail(QStringLiteral("aendern"));
            auto werte = e.werte();
            state.ResumeTiming();
            gemessen(*s, QStringLiteral("geaendert"), [&] { return w.schreiben(*werte, optionen()); });
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/geaendert/roh").c_str(), [s](benchmark::State &state) {
        Roh disp(*s, QStringLiteral("c_disp"),
                 QStringLiteral("UPDATE \"auftdisp\" SET \"eperskostbg\" = ?, \"user_name\" = ? WHERE \"auft_nr\" = ? AND "
                                "\"disp_nr\" = ?"));
        Roh ap(*s, QStringLiteral("c_ap"),
               QStringLiteral("UPDATE \"auftpers\" SET \"anzstd\" = ? WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? AND "
                              "\"pers_nr\" = ? AND \"lfd_nr\" = ?"));
        Roh fk(*s, QStringLiteral("c_fk"),
               QStringLiteral("UPDATE \"fumakost\" SET \"ebrutto\" = ? WHERE \"datum\" = ? AND \"auft_nr\" = ? AND \"disp_nr\" = ?"));
        Roh saldo(*s, QStringLiteral("c_saldo"),
                  QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) AND \"datum\" >= ?"));
        Roh pers(*s, QStringLiteral("c_pers"), QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ? WHERE \"pers_nr\" = ?"));
        const QVariant tag = kGeaendert;
        const QVariant beginn = QDate(2026, 1, 1);
        auto n = s->session->query(Query(QStringLiteral("SELECT MAX(\"disp_nr\") FROM {auftdisp} WHERE \"auft_nr\" = 'JAHR'")));
        const int nr = n ? n->rows.front().front().toInt() : 0;
        double std = 8;
        for (auto _ : state) {
            std = std == 8 ? 7.5 : 8;
            s->ausfuehren("BEGIN");
            disp({std * 40 + 640, QStringLiteral("bench"), QStringLiteral("JAHR"), nr});
            ap({std, QStringLiteral("JAHR"), nr, QStringLiteral("P1"), 1});
            fk({std * 40 + 640, tag, QStringLiteral("JAHR"), nr});
            pers({saldo({QStringLiteral("P1"), QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), beginn}), QStringLiteral("P1")});
            s->ausfuehren("COMMIT");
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
    aufBeidenEnginesMessen(prepare, registerCases, "schreiber", "roh", 24);
    setProjektUmgebung(nullptr);
    return 0;
}
