// The article selection's fill against one plain statement over the same
// rows: a stock-sized article table (30,000 articles with names and longer
// texts, below the list's cap), filled as the selection fills it (its
// statement with every filter, the rows made into list rows) and read by one
// plain SELECT of the same columns in number order. Three fills: every
// article, a name pattern of mode 2 and a number pattern of mode 1.
// Repetitions are interleaved; the program prints the median of each case
// and the median of the paired ratios (fill / plain of the same repetition).
#include "bench/benchdatenbank.h"
#include "forms/lager/lagerauswahl.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kArtikel = 30000;
constexpr int kWiederholungen = 9;

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail("bench_artiaw", what);
}

// The article tables with kArtikel articles, in a database of their own.
void vorbereiten(Benchdatenbank &d, Engine engine)
{
    benchdatenbankOeffnen(d, "bench_artiaw", engine, QStringLiteral("benchartiaw"), {"arti", "artibest"});
    Session &s = *d.session;
    std::fprintf(stderr, "filling %d articles ...\n", kArtikel);
    const QStringList namen{QStringLiteral("Schraube"), QStringLiteral("Mutter"), QStringLiteral("Rohr"),
                            QStringLiteral("Schelle"), QStringLiteral("Kabel"), QStringLiteral("Farbe")};
    for (int block = 0; block * 1000 < kArtikel; ++block) {
        QStringList werte;
        QVariantList binds;
        for (int i = block * 1000; i < qMin((block + 1) * 1000, kArtikel); ++i) {
            werte << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
            binds << QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0'))
                  << QStringLiteral("%1 %2 mm").arg(namen.at(i % namen.size())).arg(i % 97)
                  << QStringLiteral("Längere Beschreibung\r\nZeile %1").arg(i) << (i % 3 == 0) << false
                  << double(i % 500) / 4.0 << double(i % 40);
        }
        if (const auto st = s.execute(Query(QStringLiteral("INSERT INTO {arti} (\"arti_nr\", \"bez\", \"text\", "
                                                           "\"lager\", \"deaktiv\", \"evkpreis\", \"bestand\") VALUES ")
                                                + werte.join(u','),
                                            binds));
            !st)
            fail(st.error().text);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messen(const char *engine, Session &s)
{
    using vz::lager::Artikelfilter;
    struct Fall {
        const char *name;
        Artikelfilter filter;
    };
    Artikelfilter alle;
    Artikelfilter name;
    name.modus = 2;
    name.muster = vz::kl::Suchmuster::ausSuchtext(2, QStringLiteral("*schraube 1"), false);
    Artikelfilter nummer;
    nummer.modus = 1;
    nummer.muster = vz::kl::Suchmuster::ausSuchtext(1, QStringLiteral("M001"));
    const std::vector<Fall> faelle{{"every article", alle}, {"mode 2 name pattern", name}, {"mode 1 number", nummer}};
    const Query schlicht(QStringLiteral("SELECT \"arti_nr\", \"bez\", \"text\", \"evkpreis\", \"bestand\" FROM {arti} "
                                        "ORDER BY \"arti_nr\""));
    std::vector<double> plainZeiten, quotienten;
    std::vector<std::vector<double>> fuellZeiten(faelle.size());
    std::vector<std::vector<double>> fallQuotienten(faelle.size());
    for (int w = 0; w < kWiederholungen; ++w) {
        QElapsedTimer t;
        t.start();
        auto r = s.query(schlicht);
        if (!r)
            fail(r.error().text);
        qsizetype summe = 0;
        for (const auto &z : r->rows)
            summe += z.value(0).toString().size() + z.value(1).toString().size() + z.value(2).toString().size();
        const double plain = double(t.nsecsElapsed()) / 1e6;
        plainZeiten.push_back(plain);
        for (size_t i = 0; i < faelle.size(); ++i) {
            t.restart();
            bool mehr = false;
            auto zeilen = vz::lager::artikelZeilen(s, faelle[i].filter, mehr);
            if (!zeilen)
                fail(zeilen.error().text);
            summe += zeilen->size();
            const double fill = double(t.nsecsElapsed()) / 1e6;
            fuellZeiten[i].push_back(fill);
            fallQuotienten[i].push_back(fill / plain);
        }
        if (summe == 0)
            fail(QStringLiteral("no rows"));
    }
    std::printf("%s: plain statement over %d articles: median %.1f ms\n", engine, kArtikel, median(plainZeiten));
    for (size_t i = 0; i < faelle.size(); ++i)
        std::printf("%s: fill, %s: median %.1f ms, median ratio fill / plain %.2f\n", engine, faelle[i].name,
                    median(fuellZeiten[i]), median(fallQuotienten[i]));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    {
        Benchdatenbank d;
        vorbereiten(d, Engine::Sqlite);
        messen("sqlite", *d.session);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        Benchdatenbank d;
        vorbereiten(d, Engine::Postgres);
        messen("postgres", *d.session);
        d.session.reset();
        d.schemaLoeschen();
    }
    return 0;
}
