// The booking of a corrected batch (vz::buch::buch_insert) against the same
// rows written as prepared statements of the engine's own interface (sqlite3,
// libpq) in one transaction, on SQLite and, with VAZIDO_TEST_PG set, on
// PostgreSQL. The batch: 200 dispositions of one order, each with a staff line
// (4 persons in turn), a vehicle line and a material line; every fourth on an
// activity with a surcharge account. The raw side draws each disposition's
// number with one MAX, inserts the disposition, the staff line, its attendance
// (and surcharge) value, the vehicle and material lines, moves the article's
// stock (storage place and article), and after the last disposition writes
// each person's balance row and reads and writes the balance.
//
// The staging of the batch (buch_CursorCreate and the rows of the four
// cursors) is not timed. Each run books on another working day of the year
// (the raw side on the Saturday before), so that a person's day does not grow
// from run to run. Run by hand from a release build (docs/performance.md):
//   build/bench/bench_stapel --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each booking; BENCH_ZAEHLEN=2 also
// each statement text with how often one booking ran it.

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/values.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/stapelbuchung.h"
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

namespace {

const char *const kProgramm = "bench_stapel";
// A Tuesday late in the year, the end from which stapeltag() counts back and the day handed to
// buch_insert as today. The prepared balance rows stop the day before.
const QDate kTag(2026, 12, 15);
constexpr int kDispositionen = 200;
const QStringList kPersonen{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")};

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail(kProgramm, text);
}

struct Setup : Benchdatenbank, RohVerbindung {};

// Builds an attendance row for the raw side with status 1. The column auft_nr takes the booking
// key of order and disposition, not the bare order number; for a balance row it is left empty.
RowValues zeitwert(const QString &pers, const QDate &tag, const char *konto, double wert, const QString &auft, double betrag = 0)
{
    return benchZeile({{"pers_nr", pers}, {"datum", tag}, {"zkto_nr", QString::fromLatin1(konto)}, {"wert", wert},
                       {"auft_nr", auft}, {"betrag", betrag}, {"status", 1}});
}

// True for 3, 7, 11 up to 199, that is 50 of the 200 dispositions. The persons also change in
// steps of four, so all of these fall to P4.
bool mitZuschlag(int i)
{
    return i % 4 == 3;
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchstapel"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp",
                           "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft",
                           "arti", "artibest", "lobe", "aart", "fuma", "fumavesa", "obje", "kost", "strasse", "ortsteil"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    // The same first of January from which the raw side sums the balance. All booking days lie
    // after it.
    benchZeilen(x, kProgramm, "info", {benchZeile({{"pvondat", QDate(2026, 1, 1)}})});
    QList<RowValues> pers, lobe;
    for (const QString &p : kPersonen) {
        pers.append(benchZeile({{"pers_nr", p}}));
        // At 40.0 an hour, the half hour of a staff line costs 20.0, the amount the raw side
        // writes directly into eperskostbg.
        lobe.append(benchZeile({{"typ", 1}, {"pers_nr", p}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 40.0}}));
    }
    benchZeilen(x, kProgramm, "pers", pers);
    benchZeilen(x, kProgramm, "lobe", lobe);
    // Activity TZ carries account B, which makes the surcharge; T1 has none. The raw side writes
    // its extra value to the same account B.
    benchZeilen(x, kProgramm, "aart", {benchZeile({{"aart_nr", QStringLiteral("T1")}}),
                                       benchZeile({{"aart_nr", QStringLiteral("TZ")}, {"zkto_nr", QStringLiteral("B")}})});
    // One order for each side, so that the disposition numbers of the two never meet. Persons,
    // vehicle and article are shared by both.
    benchZeilen(x, kProgramm, "auftkopf",
                {benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"status", 5}, {"wiesatz", 1}, {"aart_nr", QStringLiteral("T1")},
                             {"kost_nr", QStringLiteral("K1")}}),
                 benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"status", 5}})});
    benchZeilen(x, kProgramm, "fuma", {benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                               {"verart1_in", 2}})});
    // The vehicle's rate of 30.0 for half an hour gives the 15.0 that the raw side enters as
    // efuhrkostbg.
    benchZeilen(x, kProgramm, "fumavesa", {benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                                      {"giltab", QDate(2026, 1, 1)}, {"estd1_in", 30.0}})});
    // Each raw run takes 200 off the stock and nothing puts it back, so the stock is set high
    // enough not to run out during the measurement.
    benchZeilen(x, kProgramm, "arti", {benchZeile({{"arti_nr", QStringLiteral("SAND")}, {"bestand", 1e9}})});
    benchZeilen(x, kProgramm, "artibest", {benchZeile({{"lort_nr", QStringLiteral("L1")}, {"arti_nr", QStringLiteral("SAND")},
                                                      {"bestand", 1e9}})});
    // a year of balance rows for each person
    QList<QDate> tage;
    // Only Monday to Friday, from 1 January to 14 December: 248 days, which with four persons
    // makes 992 balance rows. No Saturday has one, and the raw side books on Saturdays.
    for (QDate d(2026, 1, 1); d < kTag; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            tage.append(d);
    benchEinfuegen(x, kProgramm, "zeitwert", {QStringLiteral("pers_nr"), QStringLiteral("datum"), QStringLiteral("zkto_nr"),
                                              QStringLiteral("wert"), QStringLiteral("auft_nr"), QStringLiteral("status")},
                   int(tage.size() * kPersonen.size()), [&](int i) {
                       // Turns the running number into person and day: the remainder picks the
                       // person, the quotient the day. Number 5 is P2 on the second day, 2
                       // January. The booking key is 30 blanks, since a balance belongs to no
                       // disposition.
                       return QVariantList{kPersonen.at(i % kPersonen.size()), tage.at(i / kPersonen.size()),
                                           QStringLiteral("SALDO"), 10.0, QString(30, u' '), 1};
                   });
    // the tables a batch form holds open in its session
    for (const char *t : {"auftdisp", "auftkopf", "zeitwert", "fumakost", "auftplan", "pers", "info", "auft", "arti",
                          "artibest"})
        if (!x.use(QString::fromLatin1(t), {}, CursorOptions::buffered(Buffering::Table)))
            fail(QStringLiteral("use ") + QLatin1String(t));
    // The staff table is opened a second time under another name and with a fixed order, next to
    // the buffered one from the loop above, so the two have positions of their own.
    if (!x.use(QStringLiteral("pers"), QStringLiteral("mtPers"), CursorOptions::ordered(QStringLiteral("pers_1"))))
        fail(QStringLiteral("use mtPers"));
    s->oeffnen(*s, kProgramm);
    return s;
}

// The n-th booking's day: working days back from kTag (after 200 they come round again).
QDate stapeltag(int n)
{
    // Number 0 is Tuesday 15 December, 1 is Monday the 14th and 2 is Friday the 11th, because the
    // inner loop steps on over Sunday and Saturday. The furthest day, number 199, is 11 March,
    // still in the same year.
    QDate d = kTag;
    for (int i = 0; i < n % 200; ++i)
        do
            d = d.addDays(-1);
        while (d.dayOfWeek() > 5);
    return d;
}

// The batch staged as a batch form leaves it before the booking.
void stapelStagen(Session &x, const QDate &tag)
{
    // Has to come first: the four cursors fetched below by name are made here, and the pointers
    // are used without a further test.
    if (!vz::buch::buch_CursorCreate(x).ok())
        fail(QStringLiteral("buch_CursorCreate"));
    Cursor &d = *x.cursor(QString::fromLatin1(vz::buch::stapelcursor::Disp));
    Cursor &p = *x.cursor(QString::fromLatin1(vz::buch::stapelcursor::Pers));
    Cursor &f = *x.cursor(QString::fromLatin1(vz::buch::stapelcursor::Fuma));
    Cursor &a = *x.cursor(QString::fromLatin1(vz::buch::stapelcursor::Arti));
    // Gathers the result of all appends. After the first failure the && skips the remaining ones,
    // so one test after the loop is enough.
    bool ok = true;
    for (int i = 0; i < kDispositionen; ++i) {
        // Ties the four staged rows of a disposition together: the staff, vehicle and material
        // rows carry the same disp_nr as their head row.
        const int nr = i + 1;
        // Eight half-hour slots in turn: number 0 runs from 06:00 to 06:30, number 7 from 09:30 to
        // 10:00, and number 8 starts again at 06:00. P1 has numbers 0, 4, 8 and so on, so his
        // lines start at 06:00 or 08:00.
        const QString von = QTime(6, 0).addSecs(60 * (i % 8) * 30).toString(QStringLiteral("HH:mm"));
        const QString bis = QTime(6, 30).addSecs(60 * (i % 8) * 30).toString(QStringLiteral("HH:mm"));
        ok = ok && d.append(benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"disp_nr", nr}, {"dispdat", tag},
                                        {"aart_nr", mitZuschlag(i) ? QStringLiteral("TZ") : QStringLiteral("T1")},
                                        {"kost_nr", QStringLiteral("K1")}, {"text", QStringLiteral("Stapel")},
                                        {"dispvonuhr", von}, {"dispbisuhr", bis}, {"dispanzstd", 0.5}}))
                        .ok();
        ok = ok && p.append(benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"disp_nr", nr},
                                        {"pers_nr", kPersonen.at(i % kPersonen.size())}, {"dispdat", tag}, {"lfd_nr", 1},
                                        {"vonuhr", von}, {"bisuhr", bis}, {"anzstd", 0.5}}))
                        .ok();
        ok = ok && f.append(benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"disp_nr", nr}, {"dispdat", tag},
                                        {"lfd_nr", 1}, {"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                        {"anzstd", 0.5}, {"km", 3.0}}))
                        .ok();
        ok = ok && a.append(benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"disp_nr", nr}, {"dispdat", tag},
                                        {"lfd_nr", 1}, {"arti_nr", QStringLiteral("SAND")}, {"lort_nr", QStringLiteral("L1")},
                                        {"artiart", 1}, {"liefermenge", 1.0}, {"eeinzelpreis", 2.5}}))
                        .ok();
    }
    if (!ok)
        fail(QStringLiteral("staging"));
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    benchmark::RegisterBenchmark((p + "/stapel200/buch_insert").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        vz::buch::Stapelbuchungsoptionen o;
        // A fixed day instead of the real date, so that the result does not change with the day on
        // which the program is run.
        o.heute = kTag;
        o.userName = QStringLiteral("bench");
        // Static because the benchmark library calls this function more than once; the count goes
        // on and each run gets a new day. There is one counter for both engines, as they share
        // this lambda.
        static int n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            stapelStagen(*s->session, stapeltag(n++));
            state.ResumeTiming();
            // Taken after the staging, so the difference printed below holds the statements of the
            // booking alone.
            const quint64 vorher = s->session->connection().statementCount();
            const bool texte = qEnvironmentVariableIntValue("BENCH_ZAEHLEN") >= 2;
            std::map<QString, int> arten;
            // The recorder keeps a reference to the local map, so it is removed right after the
            // booking, before the map goes out of scope. It runs inside the timed part; take times
            // with BENCH_ZAEHLEN unset.
            if (texte)
                vz::db::setStatementRecorder([&arten](const vz::db::RecordedStatement &a) { ++arten[a.sql]; });
            const auto r = vz::buch::buch_insert(*s->session, o);
            if (texte) {
                vz::db::setStatementRecorder({});
                // The map is ordered by statement text; the copy into pairs allows sorting by
                // count, so the statement run most often is printed first.
                std::vector<std::pair<int, QString>> liste;
                for (const auto &[sql, n] : arten)
                    liste.emplace_back(n, sql);
                std::sort(liste.begin(), liste.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
                for (const auto &[n, sql] : liste)
                    std::fprintf(stderr, "%6d  %s\n", n, qPrintable(sql));
            }
            if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                std::fprintf(stderr, "stapel200: %llu statements (%.1f per disposition)\n",
                             s->session->connection().statementCount() - vorher,
                             double(s->session->connection().statementCount() - vorher) / kDispositionen);
            if (!r.ok)
                fail(r.meldung);
        }
    })->Unit(benchmark::kMillisecond);
    // Unlike the other case nothing is staged here, so there is no pause: the values are made up
    // row by row within the time.
    benchmark::RegisterBenchmark((p + "/stapel200/roh").c_str(), [s](benchmark::State &state) {
        Session &x = *s->session;
        const auto t = [&](const char *n) { return x.tableDef(QString::fromLatin1(n)); };
        Roh maxNr(*s, QStringLiteral("s_max"), QStringLiteral("SELECT MAX(\"disp_nr\") FROM \"auftdisp\" WHERE \"auft_nr\" = ?"));
        // One prepared insert for each table, found by the table's name. The key is a std::string
        // so that the lookup compares the text; a const char pointer would compare addresses.
        std::map<std::string, std::unique_ptr<Roh>> ins;
        for (const char *n : {"auftdisp", "auftpers", "auftfuma", "auftarti", "zeitwert"})
            ins[n] = std::make_unique<Roh>(*s, QStringLiteral("s_ins_") + QLatin1String(n), rohInsertSql(*t(n), false));
        Roh best(*s, QStringLiteral("s_best"),
                 QStringLiteral("UPDATE \"artibest\" SET \"bestand\" = \"bestand\" - ? WHERE \"lort_nr\" = ? AND \"arti_nr\" = ?"));
        Roh arti(*s, QStringLiteral("s_arti"), QStringLiteral("UPDATE \"arti\" SET \"bestand\" = \"bestand\" - ? WHERE \"arti_nr\" = ?"));
        // Sums the values of two accounts from a given day on; the loop over the persons passes
        // SALDO, GLSALDO and 1 January.
        Roh saldo(*s, QStringLiteral("s_saldo"),
                  QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) AND \"datum\" >= ?"));
        Roh pers(*s, QStringLiteral("s_pers"), QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ? WHERE \"pers_nr\" = ?"));
        // A counter of its own, so this side goes through the days independently of the
        // buch_insert case.
        static int n = 0;
        for (auto _ : state) {
            const QDate d = stapeltag(n++);
            // Goes back to the Saturday before the working day: from Tuesday (2) three days, 15 to
            // 12 December; from Friday (5) six days, 11 to 5 December.
            const QDate tag = d.addDays(-(d.dayOfWeek() + 1));
            s->ausfuehren("BEGIN");
            // Writes one row with the prepared insert of the named table. Only the five tables in
            // ins may be named, as any other would give an empty pointer.
            const auto zeile = [&](const char *n, const RowValues &z) {
                (*ins[n])(rohGespeicherteWerte(*s, s->engine, *t(n), z));
            };
            for (int i = 0; i < kDispositionen; ++i) {
                // Asked anew for each disposition, inside the transaction, so it sees the row
                // inserted just before. Nothing is removed between runs, so a later run carries on
                // after the numbers of the last one.
                const int nr = int(maxNr({QStringLiteral("RAW")})) + 1;
                const QString b = vz::buch::buchungsschluessel(QStringLiteral("RAW"), nr);
                const QString pe = kPersonen.at(i % kPersonen.size());
                // The amounts are fixed numbers that agree with the staged batch: 0.5 hours at
                // 40.0 and at 30.0, and one unit at 2.5. This side therefore looks up no rates.
                zeile("auftdisp", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"dispdat", tag},
                                              {"auftstatus", 5}, {"eperskostbg", 20.0}, {"efuhrkostbg", 15.0},
                                              {"ematkostbg", 2.5}, {"dispanzstd", 0.5}, {"kost_nr", QStringLiteral("K1")},
                                              {"user_name", QStringLiteral("bench")}}));
                zeile("auftpers", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"pers_nr", pe},
                                              {"lfd_nr", 1}, {"dispdat", tag}, {"anzstd", 0.5}, {"estdsatz", 40.0}}));
                zeile("zeitwert", zeitwert(pe, tag, "0100", 30, b));
                // A second attendance row under the same booking key, for 50 of the 200
                // dispositions. With the 200 normal rows and the four balance rows a run inserts
                // 254 rows into zeitwert.
                if (mitZuschlag(i))
                    zeile("zeitwert", zeitwert(pe, tag, "B", 30, b));
                zeile("auftfuma", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"lfd_nr", 1},
                                              {"fuma_nr", QStringLiteral("LKW1")}, {"satzart", QStringLiteral("F")},
                                              {"dispdat", tag}, {"anzstd", 0.5}, {"km", 3.0}, {"estdsatz", 30.0},
                                              {"egesamtbg", 15.0}}));
                zeile("auftarti", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"lfd_nr", 1},
                                              {"arti_nr", QStringLiteral("SAND")}, {"lort_nr", QStringLiteral("L1")},
                                              {"dispdat", tag}, {"liefermenge", 1.0}, {"eeinzelpreis", 2.5}, {"artiart", 1}}));
                // The stock is kept in two places, for the storage place and for the whole
                // article, and each delivery lowers both by the same amount.
                best({1.0, QStringLiteral("L1"), QStringLiteral("SAND")});
                arti({1.0, QStringLiteral("SAND")});
            }
            // Runs after all dispositions, so each person gets one balance row and one update per
            // batch instead of one per disposition.
            for (const QString &pe : kPersonen) {
                zeile("zeitwert", zeitwert(pe, tag, "SALDO", 0, QString()));
                // The inner call reads the sum, the outer one writes it to the person. The sum
                // comes after the new balance row and so includes it; the prepared rows alone add
                // up to 248 times 10, that is 2480.
                pers({saldo({pe, QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), QDate(2026, 1, 1)}), pe});
            }
            // Part of the timed loop, so the time holds the cost of making all rows of the batch
            // permanent at once.
            s->ausfuehren("COMMIT");
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    // Set before the databases are prepared and taken out again at the end, because only the
    // address of the local object is kept.
    setProjektUmgebung(&env);
    benchmark::Initialize(&argc, argv);
    // Does the set-up, registration and run for the engines. The two names have to match the ends
    // of the case names in registerCases().
    aufBeidenEnginesMessen(prepare, registerCases, "buch_insert", "roh", 30);
    setProjektUmgebung(nullptr);
    return 0;
}
