// The plan list's fill on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL:
// `planListeFuellen` with the period entries "Alle" and "Jahr" (the boxes as
// the list opens: planned and held back, not done; "nur Eigene" off) over the
// working cursor `curPlan` holding every plan (read as the panel's choice
// "Alle" reads them), 50,000 plans of 10,000 orders (five each over three
// years, statuses 1, 2, 7 and 9, twenty activities, fifty persons, an
// attachment on every 50th plan), against the same reads as prepared
// statements of the engine's own interface: the plans (with the period and
// the status in the statement for "Jahr"), the plans whose order is missing
// through the order key, and the activities, persons and attachments of the
// listed plans. The fill is timed alone and with curPlan's read before it.
// The statements of both are counted over 1,000 plans of 200 orders and over
// the large table. Repetitions are interleaved; the program prints the
// medians and their ratios. Run by hand from a release build
// (docs/performance.md):
//   build/bench/bench_planliste [plans]   (default 50000; five per order)
#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "programs/planutil/planliste.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_planliste";
constexpr int kWiederholungen = 9;
constexpr int kPlaeneJeAuftrag = 5;
const QDate kHeute(2026, 6, 15);

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

QString auftrag(int i)
{
    return QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0'));
}

struct Setup : Benchdatenbank, RohVerbindung {
    int plaene = 0;
};

void einfuegen(Session &s, const char *tabelle, const QStringList &spalten, int anzahl,
               const std::function<QVariantList(int)> &zeile)
{
    benchEinfuegen(s, kProgramm, tabelle, spalten, anzahl, zeile);
}

std::unique_ptr<Setup> vorbereiten(Engine engine, int plaene)
{
    auto d = std::make_unique<Setup>();
    d->plaene = plaene;
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchplanliste%1").arg(plaene),
                          {"auftkopf", "auftplan", "auftanla", "aart", "pers"});
    Session &s = *d->session;
    const int auftraege = plaene / kPlaeneJeAuftrag;
    std::fprintf(stderr, "filling %d plans of %d orders ...\n", plaene, auftraege);
    einfuegen(s, "auftkopf", {"auft_nr", "text", "status"}, auftraege,
              [](int i) { return QVariantList{auftrag(i), QStringLiteral("Auftrag %1").arg(i), 2}; });
    static const int status[] = {1, 1, 7, 9, 2};
    einfuegen(s, "auftplan",
              {"auft_nr", "plan_nr", "plandat", "planstatus", "vonplandat", "bisplandat", "plananzstd", "text",
               "einsatzort", "aart_nr", "anpers_nr", "user_nr", "user_name", "wichtig"},
              plaene, [](int i) {
                  const QDate von = QDate(2025, 1, 1).addDays((i * 7) % 1095);
                  return QVariantList{auftrag(i / kPlaeneJeAuftrag), i % kPlaeneJeAuftrag + 1, von.addDays(-20),
                                      status[i % 5], von, von.addDays(i % 4), 4.5,
                                      QStringLiteral("Planung %1\r\nmit zweiter Zeile").arg(i),
                                      QStringLiteral("Ort %1").arg(i % 300), QStringLiteral("T%1").arg(i % 20),
                                      QStringLiteral("P%1").arg(i % 50), QStringLiteral("U%1").arg(i % 3),
                                      QStringLiteral("Planer %1").arg(i % 3), i % 4};
              });
    einfuegen(s, "auftanla", {"auft_nr", "plan_nr", "bez"}, plaene / 50, [](int i) {
        const int p = i * 50;
        return QVariantList{auftrag(p / kPlaeneJeAuftrag), p % kPlaeneJeAuftrag + 1, QStringLiteral("plan.zip")};
    });
    einfuegen(s, "aart", {"aart_nr", "bez"}, 20, [](int i) {
        return QVariantList{QStringLiteral("T%1").arg(i), QStringLiteral("Tätigkeit %1").arg(i)};
    });
    einfuegen(s, "pers", {"pers_nr", "name1", "name2"}, 50, [](int i) {
        return QVariantList{QStringLiteral("P%1").arg(i), QStringLiteral("Name %1").arg(i), QStringLiteral("Vorname")};
    });
    if (engine == Engine::Postgres)
        for (const char *t : {"auftkopf", "auftplan", "auftanla", "aart", "pers"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    return d;
}

vz::plan::PlanListenFilter filter(const QString &eintrag)
{
    vz::plan::PlanListenFilter f;
    f.zeitraum = *vz::plan::planZeitraum(eintrag, kHeute);
    f.nurEigene = false;
    f.userNr = QStringLiteral("U1");
    f.heute = kHeute;
    return f;
}

struct Fuellung {
    double cursorMs = 0, fuellenMs = 0; // curPlan read, then planListeFuellen
    int zeilen = 0;
    quint64 cursorAnweisungen = 0, anweisungen = 0;
};

// The plans read into curPlan and the list filled from it.
Fuellung fuellen(Setup &d, const vz::plan::PlanListenFilter &f)
{
    Session &s = *d.session;
    s.close(QStringLiteral("curPlan"));
    Fuellung out;
    const quint64 vorher = s.connection().statementCount();
    QElapsedTimer uhr;
    uhr.start();
    auto c = s.createCursorFromQuery(QStringLiteral("curPlan"), Query(QStringLiteral("SELECT * FROM {auftplan}")));
    if (!c)
        fail(c.error().text);
    out.cursorMs = double(uhr.nsecsElapsed()) / 1e6;
    const quint64 nachCursor = s.connection().statementCount();
    out.cursorAnweisungen = nachCursor - vorher;
    uhr.restart();
    const auto liste = vz::plan::planListeFuellen(s, QStringLiteral("curPlan"), f);
    if (!liste)
        fail(liste.error().text);
    out.fuellenMs = double(uhr.nsecsElapsed()) / 1e6;
    out.anweisungen = s.connection().statementCount() - nachCursor;
    out.zeilen = int(liste->zeilen.size());
    s.close(QStringLiteral("curPlan"));
    return out;
}

// The same reads raw: the plans (with the period and the boxes in the
// statement when there is a period), the plans whose order is gone, and the
// activities, persons and attachments of the listed plans.
struct Rohlesen {
    Rohlesen(Setup &d, const QString &name, const QString &bedingung)
        : plaene(d, name + QStringLiteral("_plan"), QStringLiteral("SELECT * FROM \"auftplan\" p WHERE ") + bedingung),
          ohneAuftrag(d, name + QStringLiteral("_kopf"),
                      QStringLiteral("SELECT p.\"auft_nr\" FROM \"auftplan\" p WHERE %1 AND NOT EXISTS (SELECT 1 FROM "
                                     "\"auftkopf\" k WHERE k.\"auft_nr\" = p.\"auft_nr\")")
                          .arg(bedingung)),
          aart(d, name + QStringLiteral("_aart"),
               QStringLiteral("SELECT a.\"aart_nr\", a.\"bez\" FROM \"aart\" a WHERE a.\"aart_nr\" IN (SELECT "
                              "p.\"aart_nr\" FROM \"auftplan\" p WHERE %1)")
                   .arg(bedingung)),
          pers(d, name + QStringLiteral("_pers"),
               QStringLiteral("SELECT r.\"pers_nr\", r.\"name1\", r.\"name2\" FROM \"pers\" r WHERE r.\"pers_nr\" IN "
                              "(SELECT p.\"anpers_nr\" FROM \"auftplan\" p WHERE %1)")
                   .arg(bedingung)),
          anla(d, name + QStringLiteral("_anla"),
               QStringLiteral("SELECT a.\"auft_nr\", a.\"plan_nr\" FROM \"auftanla\" a WHERE a.\"auft_nr\" IN "
                              "(SELECT p.\"auft_nr\" FROM \"auftplan\" p WHERE %1)")
                   .arg(bedingung))
    {
    }
    std::pair<double, int> lesen(const QList<QVariant> &werte)
    {
        QElapsedTimer uhr;
        uhr.start();
        const int n = plaene.alleZeilen(werte);
        ohneAuftrag.alleZeilen(werte);
        aart.alleZeilen(werte);
        pers.alleZeilen(werte);
        anla.alleZeilen(werte);
        return {double(uhr.nsecsElapsed()) / 1e6, n};
    }
    Roh plaene, ohneAuftrag, aart, pers, anla;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messen(const char *engine, Setup &klein, Setup &gross)
{
    const auto alle = filter(QStringLiteral("Alle")), jahr = filter(QStringLiteral("Jahr"));
    // status 1 and 7 ticked, 9 not, 2 always listed
    const QString boxen = QStringLiteral("p.\"planstatus\" <> 9");
    Rohlesen rohAlle(gross, QStringLiteral("alle"), boxen);
    Rohlesen rohJahr(gross, QStringLiteral("jahr"),
                     boxen + QStringLiteral(" AND ((p.\"vonplandat\" >= ? AND p.\"vonplandat\" <= ?) OR "
                                            "(p.\"bisplandat\" >= ? AND p.\"bisplandat\" <= ?))"));
    const QList<QVariant> jahrWerte{jahr.zeitraum.von, jahr.zeitraum.bis, jahr.zeitraum.von, jahr.zeitraum.bis};

    const Fuellung kleinAlle = fuellen(klein, alle), kleinJahr = fuellen(klein, jahr);
    Fuellung grossAlle = fuellen(gross, alle), grossJahr = fuellen(gross, jahr); // warm up
    const int rohZeilenAlle = rohAlle.lesen({}).second, rohZeilenJahr = rohJahr.lesen(jahrWerte).second;
    if (rohZeilenAlle != grossAlle.zeilen || rohZeilenJahr != grossJahr.zeilen)
        fail(QStringLiteral("the list shows %1 and %2 rows, the raw reads %3 and %4")
                 .arg(grossAlle.zeilen)
                 .arg(grossJahr.zeilen)
                 .arg(rohZeilenAlle)
                 .arg(rohZeilenJahr));
    std::vector<double> ca, fa, ra, cj, fj, rj;
    for (int w = 0; w < kWiederholungen; ++w) {
        grossAlle = fuellen(gross, alle);
        ca.push_back(grossAlle.cursorMs);
        fa.push_back(grossAlle.fuellenMs);
        ra.push_back(rohAlle.lesen({}).first);
        grossJahr = fuellen(gross, jahr);
        cj.push_back(grossJahr.cursorMs);
        fj.push_back(grossJahr.fuellenMs);
        rj.push_back(rohJahr.lesen(jahrWerte).first);
    }
    const auto zeile = [&](const char *was, const Fuellung &g, const Fuellung &k, const std::vector<double> &c,
                           const std::vector<double> &f, const std::vector<double> &r) {
        const double cm = median(c), fm = median(f), rm = median(r);
        std::printf("%-8s %-4s %d of %d plans listed: planListeFuellen %.1f ms, raw reads %.1f ms, ratio %.2f; "
                    "with curPlan's read (%.1f ms) %.1f ms, ratio %.2f\n",
                    engine, was, g.zeilen, gross.plaene, fm, rm, fm / rm, cm, cm + fm, (cm + fm) / rm);
        std::printf("%-8s %-4s statements of planListeFuellen %llu (%d plans: %llu), of curPlan's read %llu (%d plans: "
                    "%llu)\n",
                    engine, was, static_cast<unsigned long long>(g.anweisungen), klein.plaene,
                    static_cast<unsigned long long>(k.anweisungen), static_cast<unsigned long long>(g.cursorAnweisungen),
                    klein.plaene, static_cast<unsigned long long>(k.cursorAnweisungen));
    };
    zeile("Alle", grossAlle, kleinAlle, ca, fa, ra);
    zeile("Jahr", grossJahr, kleinJahr, cj, fj, rj);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
    const int nGross = argc > 1 ? std::max(kPlaeneJeAuftrag, std::atoi(argv[1])) : 50000;
    const int nKlein = 1000;
    {
        auto klein = vorbereiten(Engine::Sqlite, nKlein);
        auto gross = vorbereiten(Engine::Sqlite, nGross);
        messen("sqlite", *klein, *gross);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        auto klein = vorbereiten(Engine::Postgres, nKlein);
        auto gross = vorbereiten(Engine::Postgres, nGross);
        messen("postgres", *klein, *gross);
        for (auto *d : {klein.get(), gross.get()}) {
            d->session.reset();
            d->schemaLoeschen();
        }
    }
    setProjektUmgebung(nullptr);
    return 0;
}
