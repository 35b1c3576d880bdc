// The booking of a saved text batch (vz::stap::textstapelBuchen) against the
// same rows written as prepared statements of the engine's own interface
// (sqlite3, libpq) in one transaction, on SQLite and, with VAZIDO_TEST_PG set,
// on PostgreSQL. The batch: 200 stored lines of one order, in fours: three
// work lines (four persons in turn, half an hour each) and a vehicle line
// that joins the disposition of the work line before it. The raw side draws
// each work line's number with one MAX, inserts the disposition, the staff
// line and its attendance value; per vehicle line the vehicle line and the
// disposition's vehicle amount; per disposition the lines' disposition
// number; then the head's status, and per person the balance row and the
// balance read and written.
//
// Not timed: the batch's lines put back unbooked on the run's day. Each run
// books on another working day back from kTag (the raw side on the Saturday
// before), so that no person's day grows from run to run. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_textstapel --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each booking; BENCH_ZAEHLEN=2 also
// each statement text with how often one booking ran it.

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/session.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/values.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/stapelutil/textstapelbuchen.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>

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

// Seeds one database per engine and registers two timed cases on it, which take turns on the same
// batch rows. The booking case first puts the batch back to unbooked on a fresh working day, then
// books it through the data layer. The raw case needs no reset, because its updates match the
// batch's rows by key and not by status. The two sides write to different orders and on different
// days, but share persons, batch and balance table. Rows booked by earlier runs stay in place, so
// the day moves on with each run.
const char *const kProgramm = "bench_textstapel";
const QDate kTag(2026, 12, 15);
// 200 lines make 150 work lines and 50 vehicle lines. The case names and the printed count carry
// the 200 as plain text, so change them along with it.
constexpr int kZeilen = 200;
constexpr qint64 kStapel = 1;
// Lines take their person by index modulo four, the same step as the fours of the batch: work
// lines fall to P1, P2 and P3, and P4 stands on the vehicle lines.
const QStringList kPersonen{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")};

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail(kProgramm, text);
}

// One object serves as both the seeded database with its session and the raw connection, so the
// same *s can be handed to the helpers of either side.
struct Setup : Benchdatenbank, RohVerbindung {};

bool fahrzeugzeile(int i)
{
    // The last line of each four: indexes 3, 7, 11 and so on, which are the stored line numbers 4,
    // 8 and 12. Seeding and the raw loop both ask here, so their line kinds agree.
    return i % 4 == 3;
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchtextstapel"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp",
                           "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft",
                           "arti", "artibest", "lobe", "aart", "fuma", "fumavesa", "obje", "kost", "strasse", "ortsteil",
                           "karb", "stapko", "stappo"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    benchZeilen(x, kProgramm, "info", {benchZeile({{"pvondat", QDate(2026, 1, 1)}})});
    QList<RowValues> pers, lobe;
    for (const QString &p : kPersonen) {
        pers.append(benchZeile({{"pers_nr", p}}));
        // The rate of 40.0 is the one the raw side writes out as fixed amounts: half an hour gives
        // 20.0 of staff cost.
        lobe.append(benchZeile({{"typ", 1}, {"pers_nr", p}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 40.0}}));
    }
    benchZeilen(x, kProgramm, "pers", pers);
    benchZeilen(x, kProgramm, "lobe", lobe);
    benchZeilen(x, kProgramm, "aart", {benchZeile({{"aart_nr", QStringLiteral("T1")}})});
    // Each side has its own order, so the raw side's MAX over RAW is not moved by dispositions
    // booked on STAPEL.
    benchZeilen(x, kProgramm, "auftkopf",
                {benchZeile({{"auft_nr", QStringLiteral("STAPEL")}, {"status", 5}, {"wiesatz", 1},
                             {"auft_text", QStringLiteral("Stapel")}}),
                 benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"status", 5}})});
    benchZeilen(x, kProgramm, "fuma", {benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                               {"verart1_in", 2}})});
    // At 30.0 an hour, the half hour of a vehicle line comes to the 15.0 that the raw side writes.
    benchZeilen(x, kProgramm, "fumavesa", {benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                                      {"giltab", QDate(2026, 1, 1)}, {"estd1_in", 30.0}})});
    // a year of balance rows for each person
    QList<QDate> tage;
    // Weekdays from 1 January to 14 December 2026 are 248 days, so four persons get 992 rows. At
    // 10.0 a row, each person's balance starts at 2480.0.
    for (QDate d(2026, 1, 1); d < kTag; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            tage.append(d);
    benchEinfuegen(x, kProgramm, "zeitwert", {QStringLiteral("pers_nr"), QStringLiteral("datum"), QStringLiteral("zkto_nr"),
                                              QStringLiteral("wert"), QStringLiteral("auft_nr"), QStringLiteral("status")},
                   int(tage.size() * kPersonen.size()), [&](int i) {
                       // The index runs through the persons first and then the days: rows 0 to 3
                       // are the first day for P1 to P4, row 4 is P1 on the second day.
                       return QVariantList{kPersonen.at(i % kPersonen.size()), tage.at(i / kPersonen.size()),
                                           QStringLiteral("SALDO"), 10.0, QString(30, u' '), 1};
                   });
    // the batch: in fours, three work lines and a vehicle line
    benchZeilen(x, kProgramm, "stapko", {benchZeile({{"stapko_nr", kStapel}, {"ascstapel", QStringLiteral("a.txt")},
                                                    {"status", 2}})});
    benchEinfuegen(x, kProgramm, "stappo",
                   {QStringLiteral("stapko_nr"), QStringLiteral("stappo_nr"), QStringLiteral("sa"), QStringLiteral("datum"),
                    QStringLiteral("vonuhr"), QStringLiteral("bisuhr"), QStringLiteral("dauer"), QStringLiteral("auft_nr"),
                    QStringLiteral("aafu_nr"), QStringLiteral("pers_nr"), QStringLiteral("disp_nr")},
                   kZeilen, [&](int i) {
                       // Eight half-hour slots repeat: index 0 runs from 06:00 to 06:30, index 7
                       // from 09:30 to 10:00, and index 8 starts at 06:00 again.
                       const QString von = QTime(6, 0).addSecs(60 * (i % 8) * 30).toString(QStringLiteral("HH:mm"));
                       const QString bis = QTime(6, 30).addSecs(60 * (i % 8) * 30).toString(QStringLiteral("HH:mm"));
                       // The vehicle key FLKW1 is the record kind F followed by the number LKW1,
                       // as seeded in fuma above. The day and the zero disposition number are only
                       // starting values, set anew before each booking.
                       return QVariantList{kStapel, i + 1, fahrzeugzeile(i) ? QStringLiteral("3") : QStringLiteral("2"),
                                           kTag, von, bis, 30, QStringLiteral("STAPEL"),
                                           fahrzeugzeile(i) ? QStringLiteral("FLKW1") : QStringLiteral("T1"),
                                           kPersonen.at(i % kPersonen.size()), 0};
                   });
    s->oeffnen(*s, kProgramm);
    return s;
}

QDate stapeltag(int n)
{
    QDate d = kTag;
    // Run 0 books on Tuesday 15 December, run 1 on Monday the 14th, run 2 on Friday the 11th, as
    // weekends are skipped. The modulo brings run 200 back to the first day and keeps the earliest
    // one at 11 March 2026, after the 1 January from which the rates hold.
    for (int i = 0; i < n % 200; ++i)
        do
            d = d.addDays(-1);
        while (d.dayOfWeek() > 5);
    return d;
}

// The batch unbooked again on the run's day.
void zuruecksetzen(Session &x, const QDate &tag)
{
    // Both the lines and the head must go back, since either side may have run last and left its
    // disposition numbers and the head's status 3. Dispositions and time values already booked are
    // not touched.
    if (!x.execute(Query(QStringLiteral("UPDATE {stappo} SET \"datum\" = ?, \"disp_nr\" = 0 WHERE \"stapko_nr\" = ?"),
                         {tag, kStapel}))
        || !x.execute(Query(QStringLiteral("UPDATE {stapko} SET \"status\" = 2 WHERE \"stapko_nr\" = ?"), {kStapel})))
        fail(QStringLiteral("zurücksetzen"));
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    benchmark::RegisterBenchmark((p + "/textstapel200/textstapelBuchen").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        vz::stap::Textbuchungsoptionen o;
        o.heute = kTag;
        o.userName = QStringLiteral("bench");
        // Static, so that the days go on across repetitions and across both engines instead of
        // starting again at kTag with each call.
        static int n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            zuruecksetzen(*s->session, stapeltag(n++));
            state.ResumeTiming();
            const quint64 vorher = s->session->connection().statementCount();
            // The texts need a number of 2 or more, while the count below is printed for any set
            // value, even 0. Recording, sorting and printing fall within the timed part, so times
            // taken with the variable set do not compare with normal runs.
            const bool texte = qEnvironmentVariableIntValue("BENCH_ZAEHLEN") >= 2;
            std::map<QString, int> arten;
            if (texte)
                vz::db::setStatementRecorder([&arten](const vz::db::RecordedStatement &a) { ++arten[a.sql]; });
            const auto r = vz::stap::textstapelBuchen(*s->session, kStapel, o);
            if (texte) {
                // The recorder holds a reference to arten, which ends with this iteration, so it
                // has to be taken off before then.
                vz::db::setStatementRecorder({});
                std::vector<std::pair<int, QString>> liste;
                for (const auto &[sql, n] : arten)
                    liste.emplace_back(n, sql);
                std::sort(liste.begin(), liste.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
                for (const auto &[n, sql] : liste)
                    std::fprintf(stderr, "%6d  %s\n", n, qPrintable(sql));
            }
            if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                std::fprintf(stderr, "textstapel200: %llu statements\n",
                             s->session->connection().statementCount() - vorher);
            if (!r.ok)
                fail(r.meldung);
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/textstapel200/roh").c_str(), [s](benchmark::State &state) {
        Session &x = *s->session;
        const auto t = [&](const char *n) { return x.tableDef(QString::fromLatin1(n)); };
        // All raw statements are prepared ahead of the loop, so the timing covers only running
        // them and converting their values.
        Roh maxNr(*s, QStringLiteral("s_max"), QStringLiteral("SELECT MAX(\"disp_nr\") FROM \"auftdisp\" WHERE \"auft_nr\" = ?"));
        std::map<std::string, std::unique_ptr<Roh>> ins;
        for (const char *n : {"auftdisp", "auftpers", "auftfuma", "zeitwert"})
            ins[n] = std::make_unique<Roh>(*s, QStringLiteral("s_ins_") + QLatin1String(n), rohInsertSql(*t(n), false));
        Roh fuhr(*s, QStringLiteral("s_fuhr"),
                 QStringLiteral("UPDATE \"auftdisp\" SET \"efuhrkostbg\" = ? WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"));
        Roh zeile(*s, QStringLiteral("s_zeile"),
                  QStringLiteral("UPDATE \"stappo\" SET \"disp_nr\" = ? WHERE \"stapko_nr\" = ? AND \"stappo_nr\" = ?"));
        Roh kopf(*s, QStringLiteral("s_kopf"), QStringLiteral("UPDATE \"stapko\" SET \"status\" = 3 WHERE \"stapko_nr\" = ?"));
        Roh saldo(*s, QStringLiteral("s_saldo"),
                  QStringLiteral("SELECT SUM(\"wert\") FROM \"zeitwert\" WHERE \"pers_nr\" = ? AND \"zkto_nr\" IN (?, ?) AND \"datum\" >= ?"));
        Roh pers(*s, QStringLiteral("s_pers"), QStringLiteral("UPDATE \"pers\" SET \"saldo\" = ? WHERE \"pers_nr\" = ?"));
        static int n = 0;
        for (auto _ : state) {
            const QDate d = stapeltag(n++);
            // Goes back to the Saturday of the week before: Tuesday 15 December (day 2) goes back
            // three days to the 12th, Friday the 11th six days to the 5th. Seeded balances and the
            // other side's bookings lie on weekdays, so the raw rows do not meet them.
            const QDate tag = d.addDays(-(d.dayOfWeek() + 1));
            s->ausfuehren("BEGIN");
            const auto einfuegen = [&](const char *n, const RowValues &z) {
                (*ins[n])(rohGespeicherteWerte(*s, s->engine, *t(n), z));
            };
            // Keeps the number of the latest work line for the vehicle line after it. Index 0 is a
            // work line, so the starting 0 is never written.
            int nr = 0;
            for (int i = 0; i < kZeilen; ++i) {
                if (fahrzeugzeile(i)) {
                    einfuegen("auftfuma", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"lfd_nr", 1},
                                                      {"fuma_nr", QStringLiteral("LKW1")}, {"satzart", QStringLiteral("F")},
                                                      {"dispdat", tag}, {"anzstd", 0.5}, {"estdsatz", 30.0},
                                                      {"egesamtbg", 15.0}}));
                    fuhr({15.0, QStringLiteral("RAW"), nr});
                    zeile({nr, kStapel, i + 1});
                    continue;
                }
                // Read anew for each work line, inside the open transaction, so it sees the
                // disposition inserted just before and numbers run on without repeats.
                nr = int(maxNr({QStringLiteral("RAW")})) + 1;
                const QString pe = kPersonen.at(i % kPersonen.size());
                einfuegen("auftdisp", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"dispdat", tag},
                                                  {"auftstatus", 5}, {"eperskostbg", 20.0}, {"dispanzstd", 0.5},
                                                  {"text", QStringLiteral("Stapel")}, {"user_name", QStringLiteral("bench")}}));
                einfuegen("auftpers", benchZeile({{"auft_nr", QStringLiteral("RAW")}, {"disp_nr", nr}, {"pers_nr", pe},
                                                  {"lfd_nr", 1}, {"dispdat", tag}, {"anzstd", 0.5}, {"estdsatz", 40.0}}));
                einfuegen("zeitwert", benchZeile({{"pers_nr", pe}, {"datum", tag}, {"zkto_nr", QStringLiteral("0100")},
                                                  {"wert", 30.0}, {"auft_nr", vz::buch::buchungsschluessel(QStringLiteral("RAW"), nr)},
                                                  {"status", 1}}));
                zeile({nr, kStapel, i + 1});
            }
            kopf({kStapel});
            for (const QString &pe : kPersonen) {
                // The balance row goes in before the sum is read, so the sum includes it; at 0.0
                // it adds work but leaves the balance as it was. The attendance rows on account
                // 0100 are outside the sum.
                einfuegen("zeitwert", benchZeile({{"pers_nr", pe}, {"datum", tag}, {"zkto_nr", QStringLiteral("SALDO")},
                                                  {"wert", 0.0}, {"auft_nr", QString()}, {"status", 1}}));
                pers({saldo({pe, QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), QDate(2026, 1, 1)}), pe});
            }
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
    // The two names are the last parts of the case names registered above, so rename them
    // together.
    aufBeidenEnginesMessen(prepare, registerCases, "textstapelBuchen", "roh", 30);
    // The global pointer is cleared while env still exists, so it does not outlive the object.
    setProjektUmgebung(nullptr);
    return 0;
}
