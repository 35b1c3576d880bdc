// The material overview's fill on SQLite and, with VAZIDO_TEST_PG set, on
// PostgreSQL: `veartiue` over 30,000 articles (every fifth deactivated, 400
// suppliers as first and every third article a second supplier, 20 units),
// its panel's choice "Alle" with "deaktivierte anzeigen" ticked, so that both
// lists hold every article; timed are the whole refill (the panel's statement
// into curArtikel, then both lists) and the lists' fill alone, against one
// joined statement of the engine's own interface over the same rows (the
// article columns the lists show with both suppliers' names and the unit's
// text, in number order). The statements of a fill are counted. Repetitions
// are interleaved; the program prints the medians and the median of the
// paired ratios. Run by hand from a release build (docs/performance.md):
//   build/bench/bench_veartiue [articles]   (default 30000)
#include "bench/benchdatenbank.h"
#include "bench/formbench.h"
#include "bench/rohanweisung.h"
#include "forms/lager/veartiue.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "platform/db/connection.h"
#include "platform/uiwidgets/olelistbox.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vz::db;

namespace {

// Times a form's list fill against a hand-written join by building one filled database per engine
// and driving the real form over it. vorbereiten creates the tables, fills them and then opens the
// raw connection; umgebung installs that database process-wide, and messen needs this done before
// it creates the form. Both sides must report the same number of rows, and a mismatch or an error
// ends the program through fail, so the figures printed come from runs that agreed.
const char *const kProgramm = "bench_veartiue";
// An odd count gives median a true middle: 7 / 2 is index 3, with three values on either side.
constexpr int kWiederholungen = 7;
constexpr int kLieferanten = 400;
constexpr int kEinheiten = 20;

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

// One object is both the filled database and the raw connection to it, so messen can hand it to
// the form's environment and to Roh alike. artikel is the row count that both sides are checked
// against.
struct Setup : Benchdatenbank, RohVerbindung {
    int artikel = 0;
};

void einfuegen(Session &s, const char *tabelle, const QStringList &spalten, int anzahl,
               const std::function<QVariantList(int)> &zeile)
{
    benchEinfuegen(s, kProgramm, tabelle, spalten, anzahl, zeile);
}

// Wraps at kLieferanten so that any article index names a supplier row that exists: 7 gives L0007,
// 405 gives L0005.
QString lieferant(int i)
{
    return QStringLiteral("L%1").arg(i % kLieferanten, 4, 10, QChar(u'0'));
}

std::unique_ptr<Setup> vorbereiten(Engine engine, int anzahl)
{
    auto d = std::make_unique<Setup>();
    d->artikel = anzahl;
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchveartiue"),
                          {"glprog", "glrepo", "glregr", "arti", "artibest", "artieinh", "artigrup", "lief", "lage",
                           "lort", "info"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling %d articles ...\n", anzahl);
    einfuegen(s, "lief", {"lief_nr", "name1", "name2", "name3"}, kLieferanten, [](int i) {
        return QVariantList{lieferant(i), QStringLiteral("Lieferant %1").arg(i), QStringLiteral("Baustoffe"),
                            i % 2 ? QStringLiteral("GmbH") : QString()};
    });
    einfuegen(s, "artieinh", {"artieinh_nr", "bez"}, kEinheiten,
              [](int i) { return QVariantList{i, QStringLiteral("Einheit %1").arg(i)}; });
    // The values are matched to the columns by position, so both lists must change together.
    // Everything derives from i, which makes each run's data identical: article 9 is M0000009 with
    // stock 2.25, sales price 11.25, suppliers L0009 and L0016, and is not deactivated. The zero
    // padding makes text order equal number order up to seven digits.
    einfuegen(s, "arti",
              {"arti_nr", "bez", "einheit", "lager", "bestand", "minbest", "meldbest", "evkpreis", "lief_nr1",
               "eekpreis1", "lief_nr2", "eekpreis2", "mgzujahr", "mgabjahr", "ebgzujahr", "ebgabjahr", "eekdsjahr",
               "evkdsjahr", "deaktiv"},
              anzahl, [](int i) {
                  return QVariantList{QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')),
                                      QStringLiteral("Artikel %1 Rohr %2 mm").arg(i).arg(i % 97),
                                      i % kEinheiten,
                                      i % 4 != 0,
                                      double(i % 300) / 4.0,
                                      double(i % 7),
                                      double(i % 11),
                                      1.25 * (i % 1000),
                                      lieferant(i),
                                      0.75 * (i % 800),
                                      i % 3 == 0 ? lieferant(i + 7) : QString(),
                                      i % 3 == 0 ? 0.5 * (i % 600) : 0.0,
                                      double(i % 50),
                                      double(i % 40),
                                      12.5 * (i % 90),
                                      11.5 * (i % 80),
                                      double(i % 30) / 3.0,
                                      double(i % 20) / 2.0,
                                      i % 5 == 0};
              });
    // PostgreSQL plans from table statistics, which a bulk insert does not refresh at once;
    // without this the joined statement could be timed on a plan chosen from stale estimates.
    if (engine == Engine::Postgres)
        for (const char *t : {"arti", "lief", "artieinh"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    return d;
}

void umgebung(Setup &d)
{
    setDataSearchPath({d.db->config().dataFolder});
    // The opener captures d by reference and hands out its open database, so it may be called only
    // while that Setup lives. Any name other than the main database's is answered with an error
    // instead of a second database.
    setDatabaseOpener([&d](const QString &, const QString &name) -> Result<std::shared_ptr<Database>> {
        if (name == databaseName())
            return d.db;
        return makeError(errc::Engine, QStringLiteral("keine zweite Datenbank"));
    });
    setCurrentSession(d.session);
}

// Sorts its own copy, so the caller's vector keeps the order of the rounds. v must not be empty;
// an even count yields the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void messen(const char *engine, Setup &d)
{
    umgebung(d);
    veartiue f;
    if (!f.prepare())
        fail(QStringLiteral("the overview did not open"));
    f.show();
    f.firstShown();
    f.getctrlDeaktivierte->setWert(true);
    f.getOrgform->setWahl(QStringLiteral("Alle"));
    // This first refill is not timed. It proves that the tick and the choice took effect: without
    // the deactivated fifth, 30000 articles would leave 24000 in a list.
    if (!f.getOrgform->cursorfuellen() || f.oleListbox->ListCount() != d.artikel
        || f.oleListbox2->ListCount() != d.artikel)
        fail(QStringLiteral("the overview lists %1 articles, not %2").arg(f.oleListbox->ListCount()).arg(d.artikel));
    // The joins must be LEFT joins: two thirds of the articles have no second supplier, and an
    // inner join would drop them and fail the count check below.
    Roh roh(d, QStringLiteral("r_material"),
            QStringLiteral("SELECT a.\"arti_nr\", a.\"bez\", a.\"lager\", a.\"bestand\", a.\"minbest\", a.\"meldbest\", "
                           "a.\"evkpreis\", a.\"eekpreis1\", a.\"eekpreis2\", a.\"mgzujahr\", a.\"mgabjahr\", "
                           "a.\"ebgzujahr\", a.\"ebgabjahr\", a.\"eekdsjahr\", a.\"evkdsjahr\", a.\"deaktiv\", "
                           "l1.\"name1\", l1.\"name2\", l1.\"name3\", l2.\"name1\", l2.\"name2\", l2.\"name3\", e.\"bez\" "
                           "FROM \"arti\" a LEFT JOIN \"lief\" l1 ON l1.\"lief_nr\" = a.\"lief_nr1\" "
                           "LEFT JOIN \"lief\" l2 ON l2.\"lief_nr\" = a.\"lief_nr2\" "
                           "LEFT JOIN \"artieinh\" e ON e.\"artieinh_nr\" = a.\"einheit\" ORDER BY a.\"arti_nr\""));
    if (roh.alleZeilen({}) != d.artikel)
        fail(QStringLiteral("the joined statement reads another number of rows"));
    Connection &verbindung = f.datensitzung()->connection();
    quint64 anweisungenGanz = 0, anweisungenListen = 0;
    std::vector<double> ganz, listen, r, qGanz, qListen;
    // Each round times all three back to back, so a slow spell of the machine tends to hit both
    // sides of a ratio.
    for (int w = 0; w < kWiederholungen; ++w) {
        QElapsedTimer t;
        t.start();
        const int gelesen = roh.alleZeilen({});
        r.push_back(ms(t));
        // The counter runs on for the life of the connection, so a fill's statements are the
        // difference around it. It is read outside the timed span, and the figure printed is that
        // of the last round.
        quint64 vorher = verbindung.statementCount();
        t.restart();
        if (!f.getOrgform->cursorfuellen())
            fail(QStringLiteral("the refill failed"));
        ganz.push_back(ms(t));
        anweisungenGanz = verbindung.statementCount() - vorher;
        vorher = verbindung.statementCount();
        t.restart();
        // Runs on the curArtikel that the refill just before it left, so it has to follow
        // cursorfuellen.
        if (!f.listboxfuellen())
            fail(QStringLiteral("the lists' fill failed"));
        listen.push_back(ms(t));
        anweisungenListen = verbindung.statementCount() - vorher;
        if (f.oleListbox->ListCount() != gelesen)
            fail(QStringLiteral("the lists hold %1 rows, the statement %2").arg(f.oleListbox->ListCount()).arg(gelesen));
        // Ratios are taken within a round: 250 ms against 100 ms gives 2.5. Their median can
        // differ from the quotient of the two medians.
        qGanz.push_back(ganz.back() / r.back());
        qListen.push_back(listen.back() / r.back());
    }
    if (qEnvironmentVariableIsSet("BENCH_TEILE")) {
        // the parts: the panel's statement into curArtikel, the rows read, the lists built
        std::vector<double> panel, zeilen;
        for (int w = 0; w < kWiederholungen; ++w) {
            QElapsedTimer t;
            t.start();
            // With lbfuellen off, cursorfuellen stops short of the lists, which isolates the
            // panel's statement. It is switched on again afterwards so that the form is left as it
            // was.
            f.getOrgform->lbfuellen = false;
            if (!f.getOrgform->cursorfuellen())
                fail(QStringLiteral("the panel's statement failed"));
            f.getOrgform->lbfuellen = true;
            panel.push_back(ms(t));
            t.restart();
            auto z = vz::lager::materialzeilenLesen(*f.datensitzung(), *f.datensitzung()->cursor(QStringLiteral("curArtikel")),
                                                    true, veartiue::kHoechstzeilen);
            if (!z)
                fail(z.error().text);
            zeilen.push_back(ms(t));
        }
        std::printf("%s: parts: panel statement into curArtikel median %.1f ms, rows read from it median %.1f ms\n",
                    engine, median(panel), median(zeilen));
    }
    std::printf("%s: %d articles: joined statement median %.1f ms; refill (panel statement and both lists) median "
                "%.1f ms, ratio %.2f, %llu statements; both lists' fill median %.1f ms, ratio %.2f, %llu statements\n",
                engine, d.artikel, median(r), median(ganz), median(qGanz),
                static_cast<unsigned long long>(anweisungenGanz), median(listen), median(qListen),
                static_cast<unsigned long long>(anweisungenListen));
    // Flushed so that this engine's result is out even if the next engine's run ends the program.
    std::fflush(stdout);
    f.Verlassen();
    // Events still pending from closing the form are handled while f and the current session
    // exist.
    QApplication::processEvents();
    setCurrentSession(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    Formbench bench(argc, argv,
                    {{"user_nr", QStringLiteral("U1")}, {"keinpasswort", QStringLiteral("1")},
                     {"resize", QStringLiteral("0")}, {"rechteprog", QString(254, QLatin1Char('2'))},
                     {"BenutzerStandardLager", QString()}});
    // atoi gives 0 for text that is no number, so such an argument, like a negative one, runs with
    // a single article.
    const int anzahl = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30000;
    {
        auto d = vorbereiten(Engine::Sqlite, anzahl);
        messen("sqlite", *d);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        auto d = vorbereiten(Engine::Postgres, anzahl);
        messen("postgres", *d);
        // The session is released before the schema beneath it is dropped.
        d->session.reset();
        d->schemaLoeschen();
    }
    // The opener still refers to a Setup that has gone out of scope, so it is cleared before the
    // program winds down.
    setDatabaseOpener({});
    setDataSearchPath({});
    return 0;
}
