// The article selection's fill against one plain statement over the same
// rows: a stock-sized article table (30,000 articles with names and longer
// texts, below the list's cap), filled as the selection fills it (its
// statement with every filter, the rows made into list rows) and read by one
// plain SELECT of the same columns in number order. Three fills: every
// article, a name pattern of mode 2 and a number pattern of mode 1.
// Repetitions are interleaved; the program prints the median of each case
// and the median of the paired ratios (fill / plain of the same repetition).
#include "forms/lager/lagerauswahl.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vz::db;

namespace {

constexpr int kArtikel = 30000;
constexpr int kWiederholungen = 9;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

QString tabelle(const char *name)
{
    QFile f(QStringLiteral(VAZIDO_SOURCE_DIR "/programs/dictionary/tables/%1.tbl").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("dictionary file missing: %1").arg(QLatin1String(name)));
    return QString::fromUtf8(f.readAll());
}

std::shared_ptr<Session> vorbereiten(Engine engine, QTemporaryDir &dir, std::shared_ptr<Database> &db)
{
    DatabaseConfig c;
    c.engine = engine;
    QString folder = dir.filePath(QStringLiteral("dat"));
    if (engine == Engine::Postgres) {
        folder = dir.filePath(QStringLiteral("benchartiaw"));
        c.host = qEnvironmentVariable("VAZIDO_TEST_PG");
        c.databaseName = qEnvironmentVariable("VAZIDO_TEST_PG_DB", QStringLiteral("vazido_test"));
        c.userName = QStringLiteral("postgres");
    }
    QDir().mkpath(folder);
    c.dataFolder = folder;
    auto d = Database::open(c, OpenMode::Create);
    if (!d)
        fail(d.error().text);
    db = *d;
    if (engine == Engine::Postgres) {
        QSqlQuery q(*db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchartiaw CASCADE"));
    }
    auto dict = parseDictionary({{QStringLiteral("arti.tbl"), tabelle("arti")},
                                 {QStringLiteral("artibest.tbl"), tabelle("artibest")}});
    if (!dict)
        fail(dict.error().text);
    if (const Status st = createDatabase(*db, *dict); !st)
        fail(st.error().text);
    auto s = Session::create(db);
    if (!s)
        fail(s.error().text);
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
        if (const auto st = (*s)->execute(Query(QStringLiteral("INSERT INTO {arti} (\"arti_nr\", \"bez\", \"text\", "
                                                              "\"lager\", \"deaktiv\", \"evkpreis\", \"bestand\") "
                                                              "VALUES ")
                                                   + werte.join(u','),
                                               binds));
            !st)
            fail(st.error().text);
    }
    return *s;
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
        QTemporaryDir dir;
        std::shared_ptr<Database> db;
        auto s = vorbereiten(Engine::Sqlite, dir, db);
        messen("sqlite", *s);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        QTemporaryDir dir;
        std::shared_ptr<Database> db;
        auto s = vorbereiten(Engine::Postgres, dir, db);
        messen("postgres", *s);
        s.reset();
        QSqlQuery q(*db->connection());
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS benchartiaw CASCADE"));
    }
    return 0;
}
