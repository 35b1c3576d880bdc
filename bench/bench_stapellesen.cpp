// Reading a mobile batch into the correction form's working cursors
// (vz::stap::stapelLesen: lines with their order texts and markers, staff
// with names, vehicles with names and booking modes, material with texts,
// units and prices) against the raw read of the same rows by statements
// prepared once through the engine's own interface (sqlite3, libpq), on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL. The batch: 300 work
// lines, each with two persons, a vehicle and a material row, in status "C"
// (no empty rows added). The raw side reads the lines, the order of each line,
// the staff joined to their person, the vehicles joined to their master row
// and the material joined to article, line and order, every column of every
// row. Run by hand from a release build (docs/performance.md):
//   build/bench/bench_stapellesen --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "platform/db/session.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"

#include <memory>
#include <string>

using namespace vz::db;

namespace {

// The name Benchdatenbank::fail and the filling helpers receive, so it accompanies every failure
// reported from this program.
const char *const kProgramm = "bench_stapellesen";
const QDate kTag(2026, 12, 15);
// The line ids run from 1 to this number without gaps. The raw case compares its row count with
// it, and both loops derive the order numbers from the same range.
constexpr int kZeilen = 300;
constexpr int kStapel = 7;

// One object carries the database with its session and the raw connection, so a case needs a
// single pointer for either side. Bases are destroyed in reverse order, which ends the raw
// connection before the database part.
struct Setup : Benchdatenbank, RohVerbindung {};

// Builds the whole data set for one engine: master rows, the batch, the working cursors and lastly
// the raw connection. None of this is timed, because the cases only use the finished Setup.
std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchstapellesen"),
                          {"mob_scan", "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr",
                           "mob_zeit_korr", "pers", "fuma", "arti", "artieinh", "auftkopf", "aart", "kost", "obje",
                           "strasse", "ortsteil"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    benchZeilen(x, kProgramm, "mob_scan",
                {benchZeile({{"stapel", kStapel}, {"status", QStringLiteral("C")}, {"unit_nr", QStringLiteral("G1")},
                             {"username", QStringLiteral("bench")}, {"dispdat", kTag}})});
    QList<RowValues> pers, auft, disp, mpers, mfuma, marti;
    // P1 to P20 cover exactly the numbers that 1 + (i + p) % 20 yields below, so each staff row
    // finds its person.
    for (int p = 1; p <= 20; ++p)
        pers.append(benchZeile({{"pers_nr", QStringLiteral("P%1").arg(p)}, {"name1", QStringLiteral("Name%1").arg(p)},
                                {"name2", QStringLiteral("Vorname")}}));
    // A1 to A30 match 1 + i % 30, so with 300 lines each order is used by ten of them.
    for (int a = 1; a <= 30; ++a)
        auft.append(benchZeile({{"auft_nr", QStringLiteral("A%1").arg(a)}, {"status", 1}, {"wiesatz", 1},
                                {"ustc_nr", QStringLiteral("U19")}, {"auft_text", QStringLiteral("Auftragstext %1").arg(a)}}));
    for (int i = 1; i <= kZeilen; ++i) {
        // Half-hour slots that start over after 20 lines: i = 1 gives 06:30 to 07:00, i = 19 gives
        // 15:30 to 16:00 and i = 20 is back at 06:00. The end stays on the same day and agrees
        // with the 30 minutes stored.
        const QString von = QTime(6, 0).addSecs(60 * (i % 20) * 30).toString(QStringLiteral("HH:mm"));
        const QString bis = QTime(6, 30).addSecs(60 * (i % 20) * 30).toString(QStringLiteral("HH:mm"));
        const QString auftNr = QStringLiteral("A%1").arg(1 + i % 30);
        disp.append(benchZeile({{"id", i}, {"stapel", kStapel}, {"unit_nr", QStringLiteral("G1")}, {"dispdat", kTag},
                                {"auft_nr", auftNr}, {"dispvonuhr", von}, {"dispbisuhr", bis}, {"dispanzmin", 30},
                                {"dispanzstd", 0.5}, {"hinweis", QStringLiteral("Hinweis")}}));
        for (int p = 0; p < 2; ++p)
            mpers.append(benchZeile({{"id", 2 * i + p}, {"id_disp", i}, {"stapel", kStapel},
                                     {"pers_nr", QStringLiteral("P%1").arg(1 + (i + p) % 20)}, {"vonuhr", von},
                                     {"bisuhr", bis}, {"anzmin", 30}}));
        // One vehicle row a line, so the line's id serves as the row's own id too; id_disp is what
        // ties it to the line. The material row below does the same.
        mfuma.append(benchZeile({{"id", i}, {"id_disp", i}, {"stapel", kStapel}, {"satzart", QStringLiteral("F")},
                                 {"fuma_nr", QStringLiteral("LKW1")}, {"anzmin", 30}, {"km", 3}}));
        marti.append(benchZeile({{"id", i}, {"id_disp", i}, {"stapel", kStapel}, {"arti_nr", QStringLiteral("SAND")},
                                 {"artiart", 3}, {"menge", 1.0}}));
    }
    benchZeilen(x, kProgramm, "pers", pers);
    benchZeilen(x, kProgramm, "auftkopf", auft);
    benchZeilen(x, kProgramm, "fuma", {benchZeile({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("LKW1")},
                                               {"bez1", QStringLiteral("Pritsche")}, {"verart1_in", 1}})});
    benchZeilen(x, kProgramm, "arti", {benchZeile({{"arti_nr", QStringLiteral("SAND")}, {"text", QStringLiteral("Sand 0/2")},
                                               {"einheit", 2}, {"evkpreis", 2.5}})});
    // The unit number 2 is the one the article SAND carries in einheit, so the unit's name can be
    // found.
    benchZeilen(x, kProgramm, "artieinh", {benchZeile({{"artieinh_nr", 2}, {"bez", QStringLiteral("t")}})});
    benchZeilen(x, kProgramm, "mob_disp_korr", disp);
    benchZeilen(x, kProgramm, "mob_pers_korr", mpers);
    benchZeilen(x, kProgramm, "mob_fuma_korr", mfuma);
    benchZeilen(x, kProgramm, "mob_arti_korr", marti);
    // The cursors are created once here, before any measuring, so their creation is not part of
    // the time of stapelLesen.
    if (!vz::stap::stapelcursorAnlegen(x).ok())
        Benchdatenbank::fail(kProgramm, QStringLiteral("stapelcursorAnlegen"));
    s->oeffnen(*s, kProgramm);
    return s;
}

// Only registers the two cases; their lambdas run later and hold the bare pointer, so the Setup
// must outlive the benchmark run. The last parts of the names, stapelLesen and roh, are the
// strings main hands to aufBeidenEnginesMessen and have to change together with them.
void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    benchmark::RegisterBenchmark((p + "/stapel300/stapelLesen").c_str(), [s](benchmark::State &state) {
        // prepare sets the current session as well, so after preparing a second engine it would be
        // that engine's. Setting it again ties the case to its own database.
        setCurrentSession(s->session);
        const vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(vz::stap::Generation::Neuer);
        for (auto _ : state) {
            // The result lives inside the loop body, so releasing it counts towards the measured
            // time.
            const auto r = vz::stap::stapelLesen(*s->session, kStapel, e);
            // An empty batch would give a fast but meaningless time, so it ends in a failure just
            // like an error.
            if (!r.ok() || r->leer)
                Benchdatenbank::fail(kProgramm, QStringLiteral("stapelLesen"));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/stapel300/roh").c_str(), [s](benchmark::State &state) {
        // The five statements are set up ahead of the loop, which leaves their execution and the
        // fetching of rows as the measured work.
        Roh disp(*s, QStringLiteral("s_disp"), QStringLiteral("SELECT * FROM \"mob_disp_korr\" WHERE \"stapel\" = ? ORDER BY \"id\""));
        Roh auft(*s, QStringLiteral("s_auft"), QStringLiteral("SELECT \"status\", \"auft_text\" FROM \"auftkopf\" WHERE \"auft_nr\" = ?"));
        Roh pers(*s, QStringLiteral("s_pers"),
                 QStringLiteral("SELECT p.*, n.\"name1\", n.\"name2\" FROM \"mob_pers_korr\" p LEFT JOIN \"pers\" n "
                                "ON n.\"pers_nr\" = p.\"pers_nr\" WHERE p.\"stapel\" = ? ORDER BY p.\"id\""));
        Roh fuma(*s, QStringLiteral("s_fuma"),
                 QStringLiteral("SELECT f.*, m.\"bez1\", m.\"bez2\", m.\"verart1_in\" FROM \"mob_fuma_korr\" f LEFT JOIN \"fuma\" m "
                                "ON m.\"satzart\" = f.\"satzart\" AND m.\"fuma_nr\" = f.\"fuma_nr\" WHERE f.\"stapel\" = ? "
                                "ORDER BY f.\"id_disp\", f.\"id\""));
        // The material row holds no order number itself; the join to the line supplies it for the
        // lookup in auftkopf. Article and order are left joins, so a material row without them
        // would still be read.
        Roh arti(*s, QStringLiteral("s_arti"),
                 QStringLiteral("SELECT a.*, s.\"text\", s.\"einheit\", s.\"evkpreis\", k.\"wiesatz\", k.\"ustc_nr\" "
                                "FROM \"mob_arti_korr\" a JOIN \"mob_disp_korr\" d ON d.\"stapel\" = a.\"stapel\" "
                                "AND d.\"id\" = a.\"id_disp\" LEFT JOIN \"arti\" s ON s.\"arti_nr\" = a.\"arti_nr\" "
                                "LEFT JOIN \"auftkopf\" k ON k.\"auft_nr\" = d.\"auft_nr\" WHERE a.\"stapel\" = ? "
                                "ORDER BY a.\"id_disp\", a.\"id\""));
        for (auto _ : state) {
            // The count guards the comparison: fewer or more than 300 lines would mean that the
            // raw side reads another batch.
            if (disp.alleZeilen({kStapel}) != kZeilen)
                Benchdatenbank::fail(kProgramm, QStringLiteral("raw lines"));
            for (int i = 1; i <= kZeilen; ++i)
                auft.alleZeilen({QStringLiteral("A%1").arg(1 + i % 30)});
            pers.alleZeilen({kStapel});
            fuma.alleZeilen({kStapel});
            arti.alleZeilen({kStapel});
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The environment lives on the stack and is registered by address, ahead of the preparation
    // and the cases that run under it.
    projektumgebung env;
    setProjektUmgebung(&env);
    // Takes the library's own options out of argc and argv and must come before the benchmarks
    // run.
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(prepare, registerCases, "stapelLesen", "roh", 30);
    // Unregisters the environment before env goes out of scope, so no pointer to a destroyed
    // object remains.
    setProjektUmgebung(nullptr);
    return 0;
}
