// The order overview and the one-order overview on SQLite and, with
// VAZIDO_TEST_PG set, on PostgreSQL:
// - "Auftragsübersicht": opening `veauftue` (its panel's choice "Standard",
//   the list, then the scheduler page) with 2,000 and with 200,000 orders in
//   the order table, the panel's works selecting the same 500 orders in both
//   (each with one disposition of the business year); the aim: the large
//   table costs at most three times the small one;
// - "Auftrag / Leistungsübersicht": opening `veauftueau` on its page of
//   bookings for a fixed-price order of 300 bookings (each with a staff, a
//   vehicle and a material line, on 300 days) and 20 plans, in the large
//   database, against the same indexed reads as prepared statements of the
//   engine's own interface (the order, its bookings, staff and vehicle lines
//   and plans by the order's key, its activities, vehicles and the rate rows
//   of its persons and vehicles by theirs); the aim: within three times.
// Besides the whole opening (on the bookings page; the plans' page is built
// when first shown, after it), one more fill of the bookings and plans (the
// form's reads) is timed; BENCH_TEILE=1 prints the statements of both.
// Repetitions are interleaved; the program prints the medians and their
// ratios. Run by hand from a release build (docs/performance.md):
//   build/bench/bench_veauftue [orders]
#include "bench/benchdatenbank.h"
#include "bench/formbench.h"
#include "bench/rohanweisung.h"
#include "forms/auftrag/veauftue.h"
#include "forms/auftrag/veauftueau.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/dataenvironment.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_veauftue";
constexpr int kWiederholungen = 7;
constexpr int kGewaehlt = 500;
constexpr int kBuchungen = 300;
constexpr int kPlaene = 20;
const QString kGross = QStringLiteral("26/0000000");

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

QString nummer(int i)
{
    return QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0'));
}

struct Setup : Benchdatenbank, RohVerbindung {};

void einfuegen(Session &s, const char *tabelle, const QStringList &spalten, int anzahl,
               const std::function<QVariantList(int)> &zeile)
{
    benchEinfuegen(s, kProgramm, tabelle, spalten, anzahl, zeile);
}

// `anzahl` orders, the first 500 of works W1 (the user's), the others of W2;
// each of the 500 with a disposition; the first with its 300 bookings and 20 plans.
std::unique_ptr<Setup> vorbereiten(Engine engine, int anzahl)
{
    auto d = std::make_unique<Setup>();
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchveauftue%1").arg(anzahl),
                          {"glprog",   "glrepo",   "glregr",   "auftkopf", "abam",     "kund",     "auftarti", "auftrech",
                           "auftdisp", "auft",     "auftplan", "hhst",     "firm",     "obje",     "ortsteil", "kost",
                           "strasse",  "pers",     "auftplar", "auftanla", "aart",     "info",     "anlage",   "auftpers",
                           "auftfuma", "zkal",     "fumakost", "zeitwert", "zktosumm", "zpla",     "ztag",     "zmod",
                           "zmodtage", "artibest", "arti",     "karb",     "fuma",     "lobe",     "fumavesa", "artieinh",
                           "budg",     "archdisp", "gluser"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling %d orders ...\n", anzahl);
    einfuegen(s, "auftkopf", {"auft_nr", "firm_nr", "status", "abam_nr", "wiesatz", "auft_text", "text", "anzeige"}, anzahl,
              [](int i) {
                  return QVariantList{nummer(i), i < kGewaehlt ? QStringLiteral("W1") : QStringLiteral("W2"), 2,
                                      QStringLiteral("AM%1").arg(i % 40), i == 0 ? 3 : 1,
                                      QStringLiteral("Auftrag %1\r\nzweite Zeile").arg(i), QStringLiteral("Auftrag %1").arg(i),
                                      QStringLiteral("1")};
              });
    einfuegen(s, "auftdisp", {"auft_nr", "disp_nr", "dispdat", "aart_nr", "auftstatus", "ematkostbg"},
              kGewaehlt + kBuchungen, [](int i) {
                  const bool gross = i >= kGewaehlt;
                  const int n = gross ? i - kGewaehlt + 2 : 1;
                  return QVariantList{gross ? kGross : nummer(i == 0 ? 0 : i), n,
                                      QDate(2026, 1, 1).addDays(gross ? n % 330 : i % 330), QStringLiteral("T%1").arg(n % 5),
                                      2, 12.5};
              });
    einfuegen(s, "auftpers", {"auft_nr", "disp_nr", "pers_nr", "lfd_nr", "dispdat", "anzstd"}, kBuchungen, [](int i) {
        return QVariantList{kGross, i + 2, QStringLiteral("P%1").arg(i % 6), 1, QDate(2026, 1, 1).addDays((i + 2) % 330), 7.5};
    });
    einfuegen(s, "auftfuma", {"auft_nr", "disp_nr", "satzart", "fuma_nr", "lfd_nr", "dispdat", "anzstd", "km"}, kBuchungen,
              [](int i) {
                  return QVariantList{kGross, i + 2, QStringLiteral("F"), QStringLiteral("V%1").arg(i % 4), 1,
                                      QDate(2026, 1, 1).addDays((i + 2) % 330), 2.5, 40};
              });
    einfuegen(s, "auftarti", {"auft_nr", "disp_nr", "arti_nr", "lfd_nr", "dispdat", "liefermenge", "eeinzelpreis"},
              kBuchungen, [](int i) {
                  return QVariantList{kGross, i + 2, QStringLiteral("A1"), 1, QDate(2026, 1, 1).addDays((i + 2) % 330), 5,
                                      2.5};
              });
    einfuegen(s, "auftplan", {"auft_nr", "plan_nr", "planstatus", "vonplandat", "bisplandat", "aart_nr", "text"}, kPlaene,
              [](int i) {
                  return QVariantList{kGross, i + 1, i % 2 ? 1 : 9, QDate(2026, 2, 1).addDays(i), QDate(2026, 2, 3).addDays(i),
                                      QStringLiteral("T1"), QStringLiteral("Plan %1").arg(i)};
              });
    einfuegen(s, "aart", {"aart_nr", "bez"}, 5, [](int i) {
        return QVariantList{QStringLiteral("T%1").arg(i), QStringLiteral("Tätigkeit %1").arg(i)};
    });
    einfuegen(s, "lobe", {"typ", "pers_nr", "giltab", "ewert"}, 12, [](int i) {
        return QVariantList{1, QStringLiteral("P%1").arg(i % 6), QDate(2025 + i / 6, 1, 1), 38 + i};
    });
    einfuegen(s, "fuma", {"satzart", "fuma_nr", "verart1_in"}, 4,
              [](int i) { return QVariantList{QStringLiteral("F"), QStringLiteral("V%1").arg(i), 1 + i}; });
    einfuegen(s, "fumavesa", {"satzart", "fuma_nr", "giltab", "epausch1_in", "estd1_in", "ekm1_in"}, 8, [](int i) {
        return QVariantList{QStringLiteral("F"), QStringLiteral("V%1").arg(i % 4), QDate(2025 + i / 4, 1, 1), 30, 20, 0.5};
    });
    einfuegen(s, "firm", {"firm_nr", "bez"}, 2,
              [](int i) { return QVariantList{QStringLiteral("W%1").arg(i + 1), QStringLiteral("Betrieb %1").arg(i + 1)}; });
    einfuegen(s, "glprog", {"typ", "name"}, 1, [](int) { return QVariantList{QStringLiteral("PROG"), QStringLiteral("VEAUFTUE")}; });
    if (engine == Engine::Postgres)
        for (const char *t : {"auftkopf", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftplan"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    return d;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void umgebung(Setup &d)
{
    setDataSearchPath({d.db->config().dataFolder});
    setDatabaseOpener([&d](const QString &, const QString &name) -> Result<std::shared_ptr<Database>> {
        if (name == databaseName())
            return d.db;
        return makeError(errc::Engine, QStringLiteral("keine zweite Datenbank"));
    });
    setCurrentSession(d.session);
}

// The overview opened, listed and its scheduler page shown; milliseconds.
double uebersicht(Setup &d)
{
    umgebung(d);
    QElapsedTimer uhr;
    uhr.start();
    veauftue f;
    if (!f.prepare())
        fail(QStringLiteral("the overview did not open"));
    f.show();
    f.firstShown();
    f.Pageframe1->setCurrentIndex(1);
    QApplication::processEvents();
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    if (f.oleListbox->ListCount() != kGewaehlt || f.oleSched->ItemCount() < kGewaehlt)
        fail(QStringLiteral("the overview lists %1 orders, not %2").arg(f.oleListbox->ListCount()).arg(kGewaehlt));
    f.Verlassen();
    QApplication::processEvents();
    setCurrentSession(nullptr);
    return ms;
}

// The opening alone: built, prepared, shown and painted. A function of its own
// so that callgrind counts it apart (--toggle-collect='*auftragOeffnen*').
[[gnu::noinline]] std::unique_ptr<veauftueau> auftragOeffnen()
{
    auto f = std::make_unique<veauftueau>(kGross, 2);
    if (!f->prepare())
        fail(QStringLiteral("the one-order overview did not open"));
    f->show();
    f->firstShown();
    QApplication::processEvents();
    return f;
}

// The one-order overview opened on the large order's bookings; milliseconds
// of the whole opening and of one more fill of its bookings and plans (the
// form's reads).
std::pair<double, double> einAuftrag(Setup &d)
{
    umgebung(d);
    const auto anfang = d.session->connection().statementCount();
    QElapsedTimer uhr;
    uhr.start();
    const std::unique_ptr<veauftueau> offen = auftragOeffnen();
    veauftueau &f = *offen;
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    if (qEnvironmentVariableIsSet("BENCH_TEILE"))
        std::fprintf(stderr, "opening: %llu statements\n",
                     static_cast<unsigned long long>(d.session->connection().statementCount() - anfang));
    if (f.oleListbox->ListCount() != kBuchungen + 1 || f.oleListboxPlan)
        fail(QStringLiteral("the one-order overview lists %1 bookings").arg(f.oleListbox->ListCount()));
    // the plans' page, built when first shown
    f.Pageframe1->setCurrentIndex(2);
    if (!f.oleListboxPlan || f.oleListboxPlan->ListCount() != kPlaene)
        fail(QStringLiteral("the one-order overview's plan page lists no %1 plans").arg(kPlaene));
    QElapsedTimer t;
    t.start();
    const auto vorher = f.datensitzung()->connection().statementCount();
    f.ListDispFuellen();
    f.ListPlanFuellen();
    const double fuellen = double(t.nsecsElapsed()) / 1e6;
    if (qEnvironmentVariableIsSet("BENCH_TEILE"))
        std::fprintf(stderr, "fill of bookings and plans: %llu statements\n",
                     static_cast<unsigned long long>(f.datensitzung()->connection().statementCount() - vorher));
    f.Verlassen();
    QApplication::processEvents();
    setCurrentSession(nullptr);
    return {ms, fuellen};
}

// The same reads as prepared statements of the engine's own interface.
struct Rohlesen {
    explicit Rohlesen(Setup &d)
        : kopf(d, QStringLiteral("r_kopf"), QStringLiteral("SELECT * FROM \"auftkopf\" WHERE \"auft_nr\" = ?")),
          disp(d, QStringLiteral("r_disp"),
               QStringLiteral("SELECT \"disp_nr\", \"dispdat\", \"aart_nr\", \"auftstatus\", \"menge\", \"efuhrkostbg\", "
                              "\"emaskostbg\", \"ematkostbg\", \"efrekostbg\", \"efeskostbg\", \"ezuskostbg\", \"rgnr\", "
                              "\"rgdat\", \"plan_nr\", \"text\", \"eperskostbg\" FROM \"auftdisp\" WHERE \"auft_nr\" = ? "
                              "ORDER BY \"disp_nr\"")),
          pers(d, QStringLiteral("r_pers"),
               QStringLiteral("SELECT \"disp_nr\", \"pers_nr\", \"dispdat\", \"anzstd\" FROM \"auftpers\" WHERE "
                              "\"auft_nr\" = ? ORDER BY \"disp_nr\", \"pers_nr\", \"lfd_nr\"")),
          fuma(d, QStringLiteral("r_fuma"),
               QStringLiteral("SELECT \"disp_nr\", \"satzart\", \"fuma_nr\", \"dispdat\", \"anzstd\", \"km\" FROM "
                              "\"auftfuma\" WHERE \"auft_nr\" = ? ORDER BY \"disp_nr\", \"fuma_nr\", \"satzart\", \"lfd_nr\"")),
          aart(d, QStringLiteral("r_aart"),
               QStringLiteral("SELECT \"aart_nr\", \"bez\", \"einheit\", \"eperssatz2\" FROM \"aart\" WHERE \"aart_nr\" IN "
                              "(?, ?, ?, ?, ?)")),
          fahrzeuge(d, QStringLiteral("r_fahrzeuge"),
                    QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"verart1_in\" FROM \"fuma\" WHERE \"fuma_nr\" IN "
                                   "(?, ?, ?, ?)")),
          lobe(d, QStringLiteral("r_lobe"),
               QStringLiteral("SELECT \"pers_nr\", \"giltab\", \"ewert\", \"ewert_ex\", \"ewert2\" FROM \"lobe\" WHERE "
                              "\"typ\" = 1 AND COALESCE(\"pers_nr\", '') IN (?, ?, ?, ?, ?, ?, ?) ORDER BY \"vz_recno\"")),
          vesa(d, QStringLiteral("r_vesa"),
               QStringLiteral("SELECT * FROM \"fumavesa\" WHERE \"fuma_nr\" IN (?, ?, ?, ?) ORDER BY \"vz_recno\"")),
          plan(d, QStringLiteral("r_plan"),
               QStringLiteral("SELECT p.\"plan_nr\", p.\"planstatus\", p.\"vonplandat\", p.\"bisplandat\", p.\"text\", "
                              "a.\"bez\" FROM \"auftplan\" p LEFT JOIN \"aart\" a ON a.\"aart_nr\" = p.\"aart_nr\" WHERE "
                              "p.\"auft_nr\" = ? ORDER BY p.\"plan_nr\""))
    {
    }
    double lesen()
    {
        QElapsedTimer uhr;
        uhr.start();
        qint64 n = kopf.alleZeilen({kGross}) + disp.alleZeilen({kGross}) + plan.alleZeilen({kGross});
        n += aart.alleZeilen({QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                          QStringLiteral("T4")});
        n += fahrzeuge.alleZeilen({QStringLiteral("V0"), QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")});
        n += pers.alleZeilen({kGross}) + fuma.alleZeilen({kGross});
        // the rate rows of the order's persons and vehicles
        n += lobe.alleZeilen({QString(), QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                          QStringLiteral("P4"), QStringLiteral("P5")});
        n += vesa.alleZeilen({QStringLiteral("V0"), QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")});
        if (n < kBuchungen)
            fail(QStringLiteral("the raw reads found %1 rows").arg(n));
        return double(uhr.nsecsElapsed()) / 1e6;
    }
    Roh kopf, disp, pers, fuma, aart, fahrzeuge, lobe, vesa, plan;
};

void messen(const char *engine, Setup &klein, Setup &gross, int nKlein, int nGross)
{
    uebersicht(klein); // warm up
    uebersicht(gross);
    einAuftrag(gross);
    Rohlesen roh(gross);
    roh.lesen();
    std::vector<double> k, g, a, f, r;
    for (int w = 0; w < kWiederholungen; ++w) {
        k.push_back(uebersicht(klein));
        g.push_back(uebersicht(gross));
        const auto [offen, fuellen] = einAuftrag(gross);
        a.push_back(offen);
        f.push_back(fuellen);
        r.push_back(roh.lesen());
    }
    std::printf("%s: overview %d orders median %.1f ms, %d orders median %.1f ms, ratio %.2f\n", engine, nKlein, median(k),
                nGross, median(g), median(g) / median(k));
    std::printf("%s: one order of %d bookings: opening median %.1f ms, its fill median %.2f ms, raw reads median %.2f ms, "
                "ratios %.2f and %.2f\n",
                engine, kBuchungen, median(a), median(f), median(r), median(a) / median(r), median(f) / median(r));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    Formbench bench(argc, argv,
                    {{"user_nr", QStringLiteral("U1")}, {"keinpasswort", QStringLiteral("1")},
                     {"resize", QStringLiteral("0")}, {"rechteprog", QString(254, QLatin1Char('2'))},
                     {"user_firm_nr", QStringLiteral("W1")}, {"EMail", QStringLiteral("0")},
                     {"aktujahr", QDate(2026, 12, 31)}, {"vorjahr", QDate(2025, 12, 31)}, {"lfdjahr", true}});
    kleinUndGrossMessen(argc, argv, vorbereiten, messen);
    return 0;
}
