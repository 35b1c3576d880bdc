// Opening the single-order card `stdaauft` ("E") on the last order of its
// list, as a caller without an order number opens it: the form prepared (rights,
// data environment, lists), shown and its first display run, with 2,000 and
// with 200,000 single orders in the order table (besides as many standing
// orders, which the card's filter hides). Repetitions are interleaved; the
// program prints the median of each size and the ratio of the medians (the aim:
// at most 3).
#include "bench/benchdatenbank.h"
#include "bench/formbench.h"
#include "forms/auftrag/auftragskarte.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/dataenvironment.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kWiederholungen = 7;

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail("bench_stdaauft", what);
}

// `anzahl` single orders and as many standing orders on a few budget posts.
std::unique_ptr<Benchdatenbank> vorbereiten(Engine engine, int anzahl)
{
    auto d = std::make_unique<Benchdatenbank>();
    benchdatenbankOeffnen(*d, "bench_stdaauft", engine, QStringLiteral("benchstdaauft%1").arg(anzahl),
                          {"glprog", "auftkopf", "auft", "auftdisp", "auftplan", "hhst", "abam", "kost", "kund", "lief",
                           "aart", "obje", "fuma", "sako", "strasse", "ortsteil", "firm", "gluser", "ustc", "info",
                           "budg"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling %d + %d orders ...\n", anzahl, anzahl);
    for (int block = 0; block * 1000 < 2 * anzahl; ++block) {
        QStringList werte;
        QVariantList binds;
        for (int i = block * 1000; i < qMin((block + 1) * 1000, 2 * anzahl); ++i) {
            const bool dauer = i % 2 == 1;
            werte << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            binds << QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0')) << (dauer ? QStringLiteral("2") : QStringLiteral("1"))
                  << QStringLiteral("S") << dauer << false << QStringLiteral("Auftrag %1\r\nzweite Zeile").arg(i)
                  << QStringLiteral("Auftrag %1").arg(i) << QStringLiteral("U%1").arg(i % 50) << QStringLiteral("E1")
                  << QStringLiteral("BH");
        }
        if (const auto st = s.execute(Query(QStringLiteral("INSERT INTO {auftkopf} (\"auft_nr\", \"anzeige\", \"rgart\", "
                                                           "\"kz\", \"typ\", \"auft_text\", \"text\", \"uhst_nr\", "
                                                           "\"ehst_nr\", \"firm_nr\") VALUES ")
                                                + werte.join(u','),
                                            binds));
            !st)
            fail(st.error().text);
    }
    if (const auto st = s.execute(Query(QStringLiteral("INSERT INTO {firm} (\"firm_nr\", \"bez\") VALUES ('BH', 'Bauhof')")));
        !st)
        fail(st.error().text);
    // the statistics the server's autovacuum keeps of a table in use
    if (engine == Engine::Postgres)
        if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {auftkopf}"))); !st)
            fail(st.error().text);
    return d;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One opening of the card on the database of `d`; the milliseconds it took.
double oeffnen(Benchdatenbank &d, const QString &erwartet)
{
    setDataSearchPath({d.db->config().dataFolder});
    setDatabaseOpener([&d](const QString &, const QString &name) -> Result<std::shared_ptr<Database>> {
        if (name == databaseName())
            return d.db;
        return makeError(errc::Engine, QStringLiteral("keine zweite Datenbank"));
    });
    setCurrentSession(d.session);
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QString());
    QElapsedTimer uhr;
    uhr.start();
    auftragskarte k(QStringLiteral("stdaauft"), Auftragskartenart::nachArt(QStringLiteral("E")), false, false);
    if (!k.prepare())
        fail(QStringLiteral("the card did not open"));
    k.show();
    k.firstShown();
    QApplication::processEvents();
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    if (k.txtAuft_nr->text().trimmed() != erwartet)
        fail(QStringLiteral("the card shows %1, not %2").arg(k.txtAuft_nr->text().trimmed(), erwartet));
    k.Verlassen();
    QApplication::processEvents();
    setCurrentSession(nullptr);
    return ms;
}

void messen(const char *engine, Benchdatenbank &klein, Benchdatenbank &gross, int nKlein, int nGross)
{
    const QString letzterKlein = QStringLiteral("26/%1").arg(2 * nKlein - 2, 7, 10, QChar(u'0'));
    const QString letzterGross = QStringLiteral("26/%1").arg(2 * nGross - 2, 7, 10, QChar(u'0'));
    oeffnen(klein, letzterKlein); // warm up
    oeffnen(gross, letzterGross);
    std::vector<double> k, g;
    for (int w = 0; w < kWiederholungen; ++w) {
        k.push_back(oeffnen(klein, letzterKlein));
        g.push_back(oeffnen(gross, letzterGross));
    }
    std::printf("%s: %d orders median %.1f ms, %d orders median %.1f ms, ratio %.2f\n", engine, nKlein, median(k), nGross,
                median(g), median(g) / median(k));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    Formbench bench(argc, argv, {{"user_nr", QStringLiteral("U1")}, {"keinpasswort", QStringLiteral("1")},
                                 {"resize", QStringLiteral("0")}});
    kleinUndGrossMessen(argc, argv, vorbereiten, messen);
    return 0;
}
