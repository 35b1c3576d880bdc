// The save of a supplier's invoice split over ten positions on five orders
// (vz::buch::splitbuchungSpeichern: a writer call per position, its invoice
// row and, for four of them, the vehicle ledger row, all in one level) against
// the same writes as prepared statements of the engine's own interface
// (sqlite3, libpq on the data layer's connection) in one transaction, on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL. The raw side draws each
// position's number with one MAX, inserts the disposition, the invoice row and
// the ledger row, and raises each order once; it books on five other orders,
// so the sides do not meet. Each order holds 200 dispositions with their
// invoice rows; after each run the new rows are removed and the orders put
// back to status 1, not timed.
//
// Run by hand from a release build (docs/performance.md):
//   build/bench/bench_splitbuchung --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// BENCH_ZAEHLEN=1 prints the statements of each save.

#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/splitbuchung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_splitbuchung";
constexpr auto r = benchZeile;
// Serves twice: as the number of old dispositions per order and as the line above which
// zuruecksetzen() removes rows. The old rows have numbers 1 to 200, so whatever a run adds starts
// at 201.
constexpr int kBestand = 200;
const QDate kTag(2026, 3, 16);
const QStringList kListe{QStringLiteral("auftrech"), QStringLiteral("auftdisp"), QStringLiteral("auftkopf"),
                         QStringLiteral("fumakost"), QStringLiteral("auft")};

// The writer works on the session of the first base. Members of a derived struct are destroyed
// before its bases, so the writer is gone before the database it was made for.
struct Setup : Benchdatenbank, RohVerbindung {
    std::unique_ptr<vz::buch::Dispositionsschreiber> schreiber;
};

// The letter names the side, 'A' for the save and 'R' for the raw statements: auftrag('R', 3) is
// "R3". zuruecksetzen() relies on this first letter to find the orders of one side.
QString auftrag(char seite, int n)
{
    return QStringLiteral("%1%2").arg(QChar::fromLatin1(seite)).arg(n);
}

// One invoice head for both sides, so they book the same supplier, dates and percentages. The
// invoice date is 13 March and the due date 30 March, counted from kTag.
vz::buch::Splitkopf kopf()
{
    vz::buch::Splitkopf k;
    k.dispDat = kTag;
    k.liefNr = QStringLiteral("L1");
    k.rgNr = QStringLiteral("RG-2026-4711");
    k.rgDat = kTag.addDays(-3);
    k.faelligDat = kTag.addDays(14);
    k.ustcNr = QStringLiteral("1");
    k.ustProz = 19;
    k.skontoProz = 2;
    k.aufProz = 0;
    return k;
}

// Ten positions, two on each of five orders, every third with a vehicle.
QList<vz::buch::Splitposition> positionen(char seite)
{
    QList<vz::buch::Splitposition> out;
    for (int i = 1; i <= 10; ++i) {
        vz::buch::Splitposition p;
        p.posNr = i;
        // Positions 1 to 5 go to orders 1 to 5 and position 6 starts again at order 1, so the two
        // positions of an order are five apart and not neighbours.
        p.auft_nr = auftrag(seite, (i - 1) % 5 + 1);
        p.aart_nr = QStringLiteral("0100");
        p.kost_nr = QStringLiteral("KO1");
        p.uhst_nr = QStringLiteral("U1");
        p.disp_text = QStringLiteral("Reparatur %1").arg(i);
        p.ebetrag = 100 + i * 7.1234;
        // Even positions take the cash discount and odd ones do not, so both ways of working out
        // the amount occur in every save.
        p.skontoAbzug = i % 2 == 0;
        // Positions 3, 6 and 9 have a vehicle, LKW3, LKW6 and LKW9; position 6 has both a vehicle
        // and the discount. The raw side writes a fumakost row exactly when fuma_nr is filled.
        if (i % 3 == 0) {
            p.satzart = QStringLiteral("F");
            p.fuma_nr = QStringLiteral("LKW%1").arg(i);
        }
        out.append(p);
    }
    return out;
}

// Closes a table that is already open before opening it again, so it serves both the set-up and
// the time after each reset. The reset deletes by statement, past these buffered cursors; opening
// them anew keeps them from holding rows that are gone.
void tabellenOeffnen(Setup &s)
{
    for (const QString &t : kListe) {
        if (s.session->cursor(t))
            s.session->close(t);
        if (!s.session->use(t, {}, CursorOptions::buffered(Buffering::Table, t + QStringLiteral("_1"))))
            Benchdatenbank::fail(kProgramm, QStringLiteral("open ") + t);
    }
}

std::unique_ptr<Setup> vorbereiten(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("bench_splitbuchung"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp",
                           "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft",
                           "arti", "artibest", "karb"});
    QList<RowValues> koepfe, dispositionen, rechnungen;
    // Ten orders with 200 dispositions each make 2000 dispositions and as many invoice rows. Both
    // sides start from the same stock, so the search for the highest number meets the same amount
    // of data.
    for (char seite : {'A', 'R'})
        for (int n = 1; n <= 5; ++n) {
            const QString a = auftrag(seite, n);
            koepfe.append(r({{"auft_nr", a}, {"status", 1}, {"firm_nr", "W1"}, {"abam_nr", "AB1"}}));
            for (int d = 1; d <= kBestand; ++d) {
                const QDate tag = kTag.addDays(-d);
                dispositionen.append(r({{"auft_nr", a}, {"disp_nr", d}, {"dispdat", tag}, {"auftstatus", 5},
                                        {"efrekostbg", 50.0}, {"text", "Alte Rechnung"}}));
                rechnungen.append(r({{"auft_nr", a}, {"disp_nr", d}, {"dispdat", tag}, {"lief_nr", "L2"},
                                     {"rgnr", QStringLiteral("ALT-%1").arg(d)}, {"ergbetrag", 42.0},
                                     {"ebrgbetrag", 50.0}}));
            }
        }
    benchZeilen(*s->session, kProgramm, "auftkopf", koepfe);
    benchZeilen(*s->session, kProgramm, "auftdisp", dispositionen);
    benchZeilen(*s->session, kProgramm, "auftrech", rechnungen);
    // Comes after the rows are filled in. The same object is passed as argument because Setup is
    // both the database and the raw connection.
    s->oeffnen(*s, kProgramm);
    setCurrentSession(s->session);
    tabellenOeffnen(*s);
    s->schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(s->session);
    return s;
}

// Takes one side back to its starting state: the letter with a percent sign matches its five
// orders, and every row numbered above 200 goes. Without this the orders would grow from run to
// run and later runs would measure more data.
void zuruecksetzen(Setup &s, char seite)
{
    const QString muster = QString(QChar::fromLatin1(seite)) + u'%';
    for (const char *sql : {"DELETE FROM {auftdisp} WHERE \"auft_nr\" LIKE ? AND \"disp_nr\" > ?",
                            "DELETE FROM {auftrech} WHERE \"auft_nr\" LIKE ? AND \"disp_nr\" > ?",
                            "DELETE FROM {fumakost} WHERE \"auft_nr\" LIKE ? AND \"disp_nr\" > ?"})
        if (!s.session->execute(Query(QString::fromLatin1(sql), {muster, kBestand})))
            Benchdatenbank::fail(kProgramm, QStringLiteral("removal failed"));
    // The raw side raises an order only from status 2 or below, so without this step its update
    // would change a row in the first run only.
    if (!s.session->execute(
            Query(QStringLiteral("UPDATE {auftkopf} SET \"status\" = 1 WHERE \"auft_nr\" LIKE ?"), {muster})))
        Benchdatenbank::fail(kProgramm, QStringLiteral("reset failed"));
}

// Registers the two cases of one engine. They keep the plain pointer s, so the Setup must live
// until the benchmarks have run.
void registerCases(const char *prefix, Setup *s)
{
    const std::string fall = std::string(prefix) + "/zehn";
    benchmark::RegisterBenchmark((fall + "/speichern").c_str(), [s, fall](benchmark::State &state) {
        const vz::buch::Splitkopf k = kopf();
        const QList<vz::buch::Splitposition> p = positionen('A');
        for (auto _ : state) {
            // Set anew in each iteration because the cases of the two engines can alternate, and
            // the other one may have left its own session as the current one.
            setCurrentSession(s->session);
            const quint64 vorher = s->session->connection().statementCount();
            QElapsedTimer uhr;
            uhr.start();
            const vz::buch::Splitergebnis e =
                vz::buch::splitbuchungSpeichern(s->session, *s->schreiber, k, p, QStringLiteral("BENCH"));
            const double sek = double(uhr.nsecsElapsed()) / 1e9;
            // A save that reports success but did not write all ten positions would be too fast,
            // so it ends the program and is not counted.
            if (!e.ok || e.dispositionen.size() != 10)
                Benchdatenbank::fail(kProgramm, e.meldung);
            if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
                std::fprintf(stderr, "  %s: %llu statements\n", fall.c_str(),
                             static_cast<unsigned long long>(s->session->connection().statementCount() - vorher));
            // Only the measured seconds are handed over, as the case uses manual time. The reset
            // and the reopening below therefore stay out of the result.
            state.SetIterationTime(sek);
            zuruecksetzen(*s, 'A');
            tabellenOeffnen(*s);
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((fall + "/roh").c_str(), [s](benchmark::State &state) {
        const bool pg = s->pg != nullptr;
        const Engine engine = pg ? Engine::Postgres : Engine::Sqlite;
        const auto disp = s->session->tableDef(QStringLiteral("auftdisp"));
        const auto rech = s->session->tableDef(QStringLiteral("auftrech"));
        const auto fk = s->session->tableDef(QStringLiteral("fumakost"));
        if (!disp || !rech || !fk)
            Benchdatenbank::fail(kProgramm, QStringLiteral("no table"));
        // The five statements are prepared before the loop, so the timed part holds their
        // execution and not their preparation.
        Roh hoechste(*s, QStringLiteral("split_max"),
                     QStringLiteral("SELECT MAX(\"disp_nr\") FROM \"auftdisp\" WHERE \"auft_nr\" = ?"));
        // Changes an order of status 2 or below to 4 and leaves higher ones alone; here every
        // order starts a run at 1.
        Roh heben(*s, QStringLiteral("split_kopf"),
                  QStringLiteral("UPDATE \"auftkopf\" SET \"status\" = 4 WHERE \"auft_nr\" = ? AND \"status\" <= 2"));
        Roh dispNeu(*s, QStringLiteral("split_disp"), rohInsertSql(*disp, pg));
        Roh rechNeu(*s, QStringLiteral("split_rech"), rohInsertSql(*rech, pg));
        Roh kostenNeu(*s, QStringLiteral("split_fk"), rohInsertSql(*fk, pg));
        const vz::buch::Splitkopf k = kopf();
        const QList<vz::buch::Splitposition> positionenRoh = positionen('R');
        // Made of supplier, invoice number and invoice date, so it is the same for all ten
        // positions; the position number is added to it for each invoice row.
        const QString schluessel = vz::buch::splitschluessel(k.liefNr, k.rgNr, k.rgDat);
        for (auto _ : state) {
            QElapsedTimer uhr;
            // The clock runs from before BEGIN until after COMMIT, so the cost of committing is
            // part of the time.
            uhr.start();
            s->ausfuehren("BEGIN");
            QSet<QString> gehoben;
            for (const vz::buch::Splitposition &p : positionenRoh) {
                const QString a = padText(p.auft_nr, 20);
                const vz::buch::Rechnungsbetrag b =
                    vz::buch::rechnungsbetrag(p.ebetrag, k.ustProz, k.skontoProz, k.aufProz, p.skontoAbzug);
                const QString gespeichert = trimRight(a); // char keys are stored without their trailing blanks
                // Asked inside the transaction, so it sees the rows inserted just before: position
                // 1 gets 201 on R1 and position 6, on the same order, gets 202. Asking once for
                // all positions would give both the same number.
                const int nr = int(hoechste({gespeichert})) + 1;
                dispNeu(rohGespeicherteWerte(
                    *s, engine, *disp,
                    r({{"auft_nr", a}, {"disp_nr", nr}, {"dispdat", k.dispDat}, {"text", p.disp_text},
                       {"kost_nr", p.kost_nr}, {"aart_nr", p.aart_nr}, {"uhst_nr", p.uhst_nr}, {"firm_nr", "W1"},
                       {"abam_nr", "AB1"}, {"auftstatus", 5}, {"efrekostbg", b.gesamt}, {"user_name", "BENCH"},
                       {"fuma_nr", p.fuma_nr}, {"satzart", p.satzart}})));
                rechNeu(rohGespeicherteWerte(
                    *s, engine, *rech,
                    r({{"auft_nr", a}, {"disp_nr", nr}, {"dispdat", k.dispDat}, {"lief_nr", k.liefNr},
                       {"rgnr", k.rgNr}, {"rgdat", k.rgDat}, {"faelligdat", k.faelligDat}, {"ergbetrag", p.ebetrag},
                       {"ustproz", k.ustProz}, {"ustc_nr", k.ustcNr},
                       {"skontoproz", p.skontoAbzug ? k.skontoProz : 0.0}, {"ebrgbetrag", b.gesamt},
                       {"aufproz", k.aufProz}, {"splittkey", vz::buch::splitpositionsschluessel(schluessel, p.posNr)}})));
                if (!p.fuma_nr.isEmpty())
                    kostenNeu(rohGespeicherteWerte(
                        *s, engine, *fk,
                        r({{"auft_nr", a}, {"disp_nr", nr}, {"datum", k.dispDat}, {"fuma_nr", p.fuma_nr},
                           {"satzart", p.satzart}, {"kz", "F"}, {"text", p.disp_text}, {"ebrutto", b.brutto},
                           {"enetto", p.ebetrag}, {"ustproz", k.ustProz}, {"rgnr", k.rgNr}, {"rgdat", k.rgDat},
                           {"lief_nr", k.liefNr}})));
                // The set remembers the orders already raised, so positions 1 to 5 send the update
                // and positions 6 to 10 skip it: five updates for ten positions.
                if (!gehoben.contains(a)) {
                    heben({gespeichert});
                    gehoben.insert(a);
                }
            }
            s->ausfuehren("COMMIT");
            state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
            // No tables are reopened here, since this side writes past the session's cursors.
            zuruecksetzen(*s, 'R');
        }
    })->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Becomes the working directory, so files written under relative names land in it and are
    // removed with it when main ends.
    QTemporaryDir arbeitsordner;
    QDir::setCurrent(arbeitsordner.path());
    projektumgebung env;
    // Only the address is stored, so env must outlive every use; it is taken out again before main
    // returns and env is destroyed.
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 1, 1));
    vz::ui::RecordingTransientText text;
    text.install();
    benchmark::Initialize(&argc, argv);
    // The two names are the last parts of the case names given in registerCases(), so a case
    // renamed there has to be renamed here too.
    aufBeidenEnginesMessen(vorbereiten, registerCases, "speichern", "roh", 24);
    setProjektUmgebung(nullptr);
    return 0;
}
