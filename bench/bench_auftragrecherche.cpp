// The order research on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL:
// vz::auftrag::rechercheLesen (and with it the two working cursors the result
// form reads) over 20,000 orders with ten dispositions each, 200,000 in all,
// spread over two years, each disposition with two staff lines (running
// numbers 1 and 2, fifty persons), with a date range of one month and one
// person as criteria, against one raw statement that reads the same rows
// through the indexes as a prepared statement of the engine's own interface:
// the orders joined with their dispositions in the date range that have a
// line of the person with running number 1, with the names of the listed
// rows. Repetitions are interleaved; the program prints the medians, their
// ratio and the statements of one run. Run by hand from a release build
// (docs/performance.md):
//   build/bench/bench_auftragrecherche [orders]   (default 20000; ten dispositions each)
#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "programs/auftragutil/auftragrecherche.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_auftragrecherche";
constexpr int kWiederholungen = 7;
constexpr int kDispJeAuftrag = 10;

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

QString auftrag(int i)
{
    return QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0'));
}

struct Setup : Benchdatenbank, RohVerbindung {
    int auftraege = 0;
};

std::unique_ptr<Setup> vorbereiten(Engine engine, int auftraege)
{
    auto d = std::make_unique<Setup>();
    d->auftraege = auftraege;
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchauftragrecherche"),
                          {"auftkopf", "auftdisp", "auftpers", "auftfuma", "aart", "abam", "hhst", "ortsteil",
                           "strasse", "obje", "kost"});
    Session &s = *d->session;
    const int disps = auftraege * kDispJeAuftrag;
    std::fprintf(stderr, "filling %d orders with %d dispositions ...\n", auftraege, disps);
    benchEinfuegen(s, kProgramm, "auftkopf", {"auft_nr", "kz", "status", "abam_nr", "uhst_nr", "auft_text"}, auftraege,
                   [](int i) {
                       return QVariantList{auftrag(i), i % 3 == 0, 1 + i % 5, QStringLiteral("AM%1").arg(i % 10),
                                           QStringLiteral("U%1").arg(i % 30),
                                           QStringLiteral("Auftrag %1\r\nmit zweiter Zeile").arg(i)};
                   });
    benchEinfuegen(s, kProgramm, "auftdisp",
                   {"auft_nr", "disp_nr", "dispdat", "auftstatus", "aart_nr", "orts_nr", "stra_nr", "obje_nr",
                    "kost_nr", "dispvonuhr", "dispbisuhr", "text"},
                   disps, [](int i) {
                       return QVariantList{auftrag(i / kDispJeAuftrag), i % kDispJeAuftrag + 1,
                                           QDate(2025, 1, 1).addDays((i * 37) % 730), 1 + i % 7,
                                           QStringLiteral("T%1").arg(i % 20), 1 + i % 15,
                                           QStringLiteral("S%1").arg(i % 40), QStringLiteral("O%1").arg(i % 60),
                                           QStringLiteral("K%1").arg(i % 25), QStringLiteral("07:00"),
                                           QStringLiteral("15:30"),
                                           QStringLiteral("Arbeiten an der Stelle %1 nach Plan").arg(i)};
                   });
    benchEinfuegen(s, kProgramm, "auftpers", {"auft_nr", "disp_nr", "pers_nr", "lfd_nr"}, disps * 2, [](int i) {
        const int disp = i / 2;
        return QVariantList{auftrag(disp / kDispJeAuftrag), disp % kDispJeAuftrag + 1,
                            QStringLiteral("P%1").arg((disp + i % 2 * 7) % 50), 1 + i % 2};
    });
    benchEinfuegen(s, kProgramm, "aart", {"aart_nr", "bez"}, 20, [](int i) {
        return QVariantList{QStringLiteral("T%1").arg(i), QStringLiteral("Tätigkeit %1").arg(i)};
    });
    benchEinfuegen(s, kProgramm, "abam", {"abam_nr", "bez"}, 10, [](int i) {
        return QVariantList{QStringLiteral("AM%1").arg(i), QStringLiteral("Amt %1").arg(i)};
    });
    benchEinfuegen(s, kProgramm, "hhst", {"typ", "hhst_nr", "bez"}, 30, [](int i) {
        return QVariantList{QStringLiteral("U"), QStringLiteral("U%1").arg(i), QStringLiteral("Posten %1").arg(i)};
    });
    benchEinfuegen(s, kProgramm, "ortsteil", {"orts_nr", "bez"}, 15, [](int i) {
        return QVariantList{i + 1, QStringLiteral("Ortsteil %1").arg(i + 1)};
    });
    benchEinfuegen(s, kProgramm, "strasse", {"stra_nr", "bez"}, 40, [](int i) {
        return QVariantList{QStringLiteral("S%1").arg(i), QStringLiteral("Straße %1").arg(i)};
    });
    benchEinfuegen(s, kProgramm, "obje", {"obje_nr", "bez"}, 60, [](int i) {
        return QVariantList{QStringLiteral("O%1").arg(i), QStringLiteral("Objekt %1").arg(i)};
    });
    benchEinfuegen(s, kProgramm, "kost", {"kost_nr", "bez"}, 25, [](int i) {
        return QVariantList{QStringLiteral("K%1").arg(i), QStringLiteral("Kostenstelle %1").arg(i)};
    });
    if (engine == Engine::Postgres)
        for (const char *t : {"auftkopf", "auftdisp", "auftpers", "aart", "abam", "hhst", "ortsteil", "strasse", "obje",
                              "kost"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    return d;
}

vz::auftrag::Recherchekriterien kriterien()
{
    vz::auftrag::Recherchekriterien k;
    k.vonDatum = QDate(2026, 3, 1);
    k.bisDatum = QDate(2026, 3, 31);
    k.persEinzeln = true;
    k.personen = QStringLiteral("P7");
    return k;
}

struct Lauf {
    double lesenMs = 0, cursorMs = 0;
    int auftraege = 0, dispositionen = 0;
    quint64 anweisungen = 0;
};

Lauf recherche(Setup &d)
{
    Session &s = *d.session;
    Lauf out;
    const quint64 vorher = s.connection().statementCount();
    QElapsedTimer uhr;
    uhr.start();
    auto e = vz::auftrag::rechercheLesen(s, kriterien());
    if (!e)
        fail(e.error().text);
    out.lesenMs = double(uhr.nsecsElapsed()) / 1e6;
    out.anweisungen = s.connection().statementCount() - vorher;
    uhr.restart();
    if (const Status st = vz::auftrag::rechercheCursorAnlegen(s, *e); !st)
        fail(st.error().text);
    out.cursorMs = double(uhr.nsecsElapsed()) / 1e6;
    out.auftraege = int(e->auftraege.size());
    out.dispositionen = int(e->dispositionen.size());
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messen(const char *engine, Setup &d)
{
    // the same rows in one statement through the indexes: the dispositions of
    // the period with a line of the person (running number 1), their orders
    // and the names of the listed rows
    Roh roh(d, QStringLiteral("recherche"),
            QStringLiteral(
                "SELECT k.\"auft_nr\", k.\"kz\", k.\"auft_text\", am.\"bez\", h.\"bez\", d.\"disp_nr\", d.\"dispdat\", "
                "d.\"auftstatus\", d.\"dispvonuhr\", d.\"dispvonfv\", d.\"dispbisuhr\", d.\"dispbisfv\", d.\"text\", "
                "a.\"bez\", o.\"bez\", s.\"bez\", ob.\"bez\", ko.\"bez\" "
                "FROM \"auftdisp\" d JOIN \"auftkopf\" k ON k.\"auft_nr\" = d.\"auft_nr\" "
                "LEFT JOIN \"abam\" am ON am.\"abam_nr\" = k.\"abam_nr\" "
                "LEFT JOIN \"hhst\" h ON h.\"typ\" = 'U' AND h.\"hhst_nr\" = k.\"uhst_nr\" "
                "LEFT JOIN \"aart\" a ON a.\"aart_nr\" = d.\"aart_nr\" "
                "LEFT JOIN \"ortsteil\" o ON o.\"orts_nr\" = d.\"orts_nr\" "
                "LEFT JOIN \"strasse\" s ON s.\"stra_nr\" = d.\"stra_nr\" "
                "LEFT JOIN \"obje\" ob ON ob.\"obje_nr\" = d.\"obje_nr\" "
                "LEFT JOIN \"kost\" ko ON ko.\"kost_nr\" = d.\"kost_nr\" "
                "WHERE d.\"dispdat\" >= ? AND d.\"dispdat\" <= ? AND EXISTS (SELECT 1 FROM \"auftpers\" p WHERE "
                "p.\"auft_nr\" = d.\"auft_nr\" AND p.\"disp_nr\" = d.\"disp_nr\" AND p.\"pers_nr\" = ? AND "
                "p.\"lfd_nr\" = 1) ORDER BY d.\"auft_nr\", d.\"dispdat\", d.\"vz_recno\""));
    const auto k = kriterien();
    const QList<QVariant> werte{k.vonDatum, k.bisDatum, k.personen};
    Lauf lauf = recherche(d); // warm up
    const int rohZeilen = roh.alleZeilen(werte);
    if (rohZeilen != lauf.dispositionen)
        fail(QStringLiteral("the research lists %1 dispositions, the raw statement %2")
                 .arg(lauf.dispositionen)
                 .arg(rohZeilen));
    std::vector<double> l, c, r;
    for (int w = 0; w < kWiederholungen; ++w) {
        lauf = recherche(d);
        l.push_back(lauf.lesenMs);
        c.push_back(lauf.cursorMs);
        QElapsedTimer uhr;
        uhr.start();
        roh.alleZeilen(werte);
        r.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    const double lm = median(l), cm = median(c), rm = median(r);
    std::printf("%-8s %d orders, %d dispositions: %d orders and %d dispositions listed; rechercheLesen %.1f ms "
                "(%llu statements), raw statement %.1f ms, ratio %.2f; with the two working cursors (%.1f ms) "
                "%.1f ms, ratio %.2f\n",
                engine, d.auftraege, d.auftraege * kDispJeAuftrag, lauf.auftraege, lauf.dispositionen, lm,
                static_cast<unsigned long long>(lauf.anweisungen), rm, lm / rm, cm, lm + cm, (lm + cm) / rm);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    {
        auto d = vorbereiten(Engine::Sqlite, n);
        messen("sqlite", *d);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        auto d = vorbereiten(Engine::Postgres, n);
        messen("postgres", *d);
        d->session.reset();
        d->schemaLoeschen();
    }
    setProjektUmgebung(nullptr);
    return 0;
}
