// The quick entry's list of one person's month: the fill as the form runs it
// without widgets (the bookings read day by day through the date-and-person
// index with their dispositions, activities, objects, overtime and vehicle
// rows, the working cursor `curBuchen` emptied and filled, the list rows
// made, sorted and given their day headings; the rows written to the working
// cursor together, as the form writes them) against one indexed statement
// through the data layer reading the same rows with their dispositions,
// activities, objects and vehicle rows. Two databases with a year of
// bookings (two a day per person, a vehicle on every third): 200 persons and
// 2 persons. Repetitions are interleaved; the program prints the median of
// each case and the median of the paired ratios.
#include "bench/benchdatenbank.h"
#include "platform/db/cursor.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/schnellerfassungliste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vz::db;

namespace {

// An odd number gives the median a real middle value: of 15 sorted times median() takes index 7,
// with seven below it and seven above.
constexpr int kWiederholungen = 15;
const QDate kJahr(2026, 1, 1);
// Both ends count as part of the month, in the statement through >= and <=. The 31 days with two
// bookings each give 62 bookings for the person measured, whatever the number of persons in the
// database.
const QDate kVon(2026, 3, 1), kBis(2026, 3, 31);

// Because it never returns, callers can test a result, call this and go on to use the value
// without an else branch.
[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail("bench_schnellerfassung", what);
}

// Pads the number to four digits, so person(0) is "P0000" and person(12) is "P0012"; messen() asks
// for person(0), who exists in both databases.
QString person(int i)
{
    return QStringLiteral("P%1").arg(i, 4, 10, QChar(u'0'));
}

// A year of bookings of `personen` persons, in a database of their own.
void vorbereiten(Benchdatenbank &d, Engine engine, int personen)
{
    // The number of persons is part of the name, benchsf200 or benchsf2, so the two fills never
    // share tables.
    benchdatenbankOeffnen(d, "bench_schnellerfassung", engine, QStringLiteral("benchsf%1").arg(personen),
                          {"auftpers", "auftdisp", "auftfuma", "aart", "obje", "fuma", "zeitwert"});
    Session &s = *d.session;
    std::fprintf(stderr, "filling a year of bookings of %d persons ...\n", personen);
    // one transaction for the whole fill (the rows are inserted one by one)
    QSqlDatabase verbindung = *d.db->connection();
    if (!verbindung.transaction())
        fail(QStringLiteral("no transaction for the fill"));
    QList<RowValues> aart, obje, fuma;
    for (int i = 0; i < 20; ++i)
        aart << benchZeile({{"aart_nr", QStringLiteral("T%1").arg(i)}, {"bez", QStringLiteral("Tätigkeit %1").arg(i)}});
    for (int i = 0; i < 50; ++i)
        obje << benchZeile({{"obje_nr", QStringLiteral("O%1").arg(i)}, {"bez", QStringLiteral("Objekt %1").arg(i)}});
    for (int i = 0; i < 10; ++i)
        fuma << benchZeile({{"satzart", "F"}, {"fuma_nr", QStringLiteral("LKW%1").arg(i)}, {"bez1", "Kipper"}, {"bez2", "rot"}});
    benchZeilen(s, "bench_schnellerfassung", "aart", aart);
    benchZeilen(s, "bench_schnellerfassung", "obje", obje);
    benchZeilen(s, "bench_schnellerfassung", "fuma", fuma);
    // Runs on over all days and persons and never starts again, so a disposition number occurs
    // once in the whole database although the order numbers repeat.
    int disp = 0;
    QList<RowValues> p, dd, f, zw;
    // Writes the four collected lists and empties them for the next batch. It holds them by
    // reference, so the loop below goes on filling the same lists.
    const auto weg = [&] {
        benchZeilen(s, "bench_schnellerfassung", "auftpers", p);
        benchZeilen(s, "bench_schnellerfassung", "auftdisp", dd);
        benchZeilen(s, "bench_schnellerfassung", "auftfuma", f);
        benchZeilen(s, "bench_schnellerfassung", "zeitwert", zw);
        p.clear();
        dd.clear();
        f.clear();
        zw.clear();
    };
    // The day is the outer loop, so one person's rows are not inserted next to each other: among
    // 200 persons, 398 bookings of others lie between person 0's bookings of one day and those of
    // the next.
    for (int tag = 0; tag < 365; ++tag) {
        const QDate datum = kJahr.addDays(tag);
        for (int i = 0; i < personen; ++i)
            for (int k = 0; k < 2; ++k) {
                ++disp;
                // With 200 persons a day takes 400 numbers, so person 0 books on A1 and A2 every
                // day. With 2 persons a day takes four, so the same person has A1 and A2 on the
                // first day, A5 and A6 on the second, and returns to A1 after 100 days.
                const QString auft = QStringLiteral("A%1").arg(disp % 400);
                p << benchZeile({{"auft_nr", auft}, {"disp_nr", disp}, {"pers_nr", person(i)}, {"lfd_nr", 1},
                                 {"dispdat", datum}, {"anzstd", 4.0}, {"estdsatz", 35.5},
                                 {"vonuhr", k == 0 ? "07:00" : "11:30"}, {"bisuhr", k == 0 ? "11:00" : "15:30"},
                                 {"ts", QDateTime(datum, QTime(16, 0))}});
                dd << benchZeile({{"auft_nr", auft}, {"disp_nr", disp}, {"dispdat", datum},
                                  {"aart_nr", QStringLiteral("T%1").arg(disp % 20)},
                                  {"obje_nr", QStringLiteral("O%1").arg(disp % 50)}, {"text", "Hecke schneiden"}});
                if (disp % 3 == 0)
                    f << benchZeile({{"auft_nr", auft}, {"disp_nr", disp}, {"satzart", "F"},
                                     {"fuma_nr", QStringLiteral("LKW%1").arg(disp % 10)}, {"lfd_nr", 1},
                                     {"dispdat", datum}, {"anzstd", 2.0}, {"km", 14.0}});
                // Every seventh booking gets a value on account 0200, tied to it by the booking
                // key. This is the account messen() names in mehrKonto, so the two must stay the
                // same for the fill to find overtime.
                if (disp % 7 == 0)
                    zw << benchZeile({{"pers_nr", person(i)}, {"datum", datum}, {"zkto_nr", "0200"}, {"wert", 30},
                                      {"auft_nr", vz::buch::buchungsschluessel(auft, disp)}});
            }
        // Tested once a day: 200 persons make 400 staff rows a day, so a batch goes out every ten
        // days. Two persons make 1460 in the whole year and never reach the limit; the call after
        // the loop writes them all.
        if (p.size() >= 4000)
            weg();
    }
    weg();
    if (!verbindung.commit())
        fail(QStringLiteral("the fill was not committed"));
}

// Takes its own copy because it sorts, so the caller's vectors keep the order of the repetitions.
// The vector must not be empty; for an even count this would be the upper of the two middle
// values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times are in milliseconds. quotient is the median of the ratios taken round by round, which need
// not equal fuellen divided by abfrage.
struct Messung {
    double fuellen = 0, abfrage = 0, quotient = 0;
    qsizetype zeilen = 0;
};

Messung messen(Session &s)
{
    // Opened once and used again in every repetition. The session keeps it under this name, and
    // the close after the loop uses the same name, so the reference below is not to be used after
    // that.
    auto cur = vz::buch::buchenCursorAnlegen(s, QStringLiteral("curBuchen"));
    if (!cur)
        fail(cur.error().text);
    Cursor &buchen = **cur;
    vz::buch::Listenabfrage a;
    a.pers_nr = person(0);
    a.von = kVon;
    a.bis = kBis;
    a.mehrKonto = QStringLiteral("0200");
    vz::buch::Listenoptionen o;
    // A fixed time of day, so the list options do not depend on when the program is run.
    o.jetzt = QTime(10, 0);
    // The left joins keep bookings without a vehicle. The fill gives a disposition at most one
    // vehicle row, so a booking stays one result row; a second vehicle row would double it. The
    // three values follow the order of the question marks: from, to, person.
    const Query eine(
        QStringLiteral(
            "SELECT p.\"auft_nr\", p.\"disp_nr\", p.\"lfd_nr\", p.\"dispdat\", p.\"vonuhr\", p.\"bisuhr\", p.\"anzstd\", "
            "p.\"ts\", d.\"plan_nr\", d.\"aart_nr\", d.\"text\", a.\"bez\", o.\"obje_nr\", o.\"bez\", f.\"satzart\", "
            "f.\"fuma_nr\", f.\"anzstd\", f.\"km\", m.\"bez1\", m.\"bez2\" FROM {auftpers} p LEFT JOIN {auftdisp} d ON "
            "d.\"auft_nr\" = p.\"auft_nr\" AND d.\"disp_nr\" = p.\"disp_nr\" LEFT JOIN {aart} a ON a.\"aart_nr\" = "
            "d.\"aart_nr\" LEFT JOIN {obje} o ON o.\"obje_nr\" = d.\"obje_nr\" LEFT JOIN {auftfuma} f ON f.\"auft_nr\" = "
            "p.\"auft_nr\" AND f.\"disp_nr\" = p.\"disp_nr\" LEFT JOIN {fuma} m ON m.\"satzart\" = f.\"satzart\" AND "
            "m.\"fuma_nr\" = f.\"fuma_nr\" WHERE p.\"dispdat\" >= ? AND p.\"dispdat\" <= ? AND p.\"pers_nr\" = ? "
            "ORDER BY p.\"dispdat\", p.\"auft_nr\", p.\"disp_nr\", p.\"lfd_nr\""),
        {kVon, kBis, person(0)});
    std::vector<double> fz, az, qz;
    Messung m;
    for (int w = 0; w < kWiederholungen; ++w) {
        QElapsedTimer t;
        t.start();
        auto r = s.query(eine);
        if (!r)
            fail(r.error().text);
        // Adds the lengths of the order number (column 0) and the text (column 10), so that values
        // are really taken out of the rows inside the timed part. The sum is tested further down,
        // which also keeps the loop from being dropped as unused.
        qsizetype summe = 0;
        for (const auto &z : r->rows)
            summe += z.value(0).toString().size() + z.value(10).toString().size();
        const double abfrage = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        // the form's fill without its widgets
        QList<qint64> saetze;
        // Collects the record numbers first and removes them in one call, so the walk does not run
        // over a cursor that is changing. In the first repetition the cursor is still empty and so
        // is the list; later ones remove the rows of the round before, and that time counts as
        // part of the fill.
        for (Status st = buchen.first(); st && buchen.onRow(); st = buchen.skip())
            saetze << buchen.recno();
        if (const Status st = buchen.removeRecords(saetze); !st)
            fail(st.error().text);
        auto gelesen = vz::buch::buchungenLesen(s, a);
        if (!gelesen)
            fail(gelesen.error().text);
        QList<QStringList> zeilen;
        int satzid = 0;
        // the rows held and written together, as the form writes them
        const Status geschrieben = vz::buch::zusammenSchreiben(buchen, [&]() -> Status {
            // Each booking gets its satzid, from 1 in every repetition, before it is appended and
            // made into a list row, so both carry the same number. The first append that fails
            // ends the block with its status, and the test after it stops the program.
            for (vz::buch::Gelesenebuchung &g : *gelesen) {
                g.b.satzid = ++satzid;
                if (const Status st = vz::buch::buchungAnhaengen(buchen, g, a.pers_nr); !st)
                    return st;
                zeilen << vz::buch::listenzeile(g.b, o);
            }
            return {};
        });
        if (!geschrieben)
            fail(geschrieben.error().text);
        vz::buch::zeilenSortieren(zeilen);
        vz::buch::tageskoepfeSetzen(zeilen);
        const double fuellen = double(t.nsecsElapsed()) / 1e6;
        if (summe == 0 || zeilen.isEmpty())
            fail(QStringLiteral("no rows"));
        m.zeilen = zeilen.size();
        fz.push_back(fuellen);
        az.push_back(abfrage);
        // Both times come from the same round, so a slow moment of the machine tends to touch
        // both. A fill of 6 ms beside a statement of 2 ms gives 3.
        qz.push_back(fuellen / abfrage);
    }
    s.close(QStringLiteral("curBuchen"));
    m.fuellen = median(fz);
    m.abfrage = median(az);
    m.quotient = median(qz);
    return m;
}

// Measures the large database and drops it before the small one is made, so the two never exist
// side by side. The session is released before the schema is deleted, so that it no longer holds
// anything open there.
void engineMessen(const char *name, Engine engine)
{
    Messung gross, klein;
    {
        Benchdatenbank d;
        vorbereiten(d, engine, 200);
        gross = messen(*d.session);
        d.session.reset();
        d.schemaLoeschen();
    }
    {
        Benchdatenbank d;
        vorbereiten(d, engine, 2);
        klein = messen(*d.session);
        d.session.reset();
        d.schemaLoeschen();
    }
    std::printf("%s: a person's month (%lld rows), 200 persons: fill median %.2f ms, one statement %.2f ms, "
                "median ratio %.2f\n",
                name, static_cast<long long>(gross.zeilen), gross.fuellen, gross.abfrage, gross.quotient);
    std::printf("%s: the same, 2 persons: fill median %.2f ms, one statement %.2f ms, median ratio %.2f\n", name,
                klein.fuellen, klein.abfrage, klein.quotient);
    // Compares the two fill medians: 5 ms among 200 persons and 4 ms among 2 print 1.25. A value
    // near 1 means that the rows of other persons hardly slow down the reading of one person's
    // month.
    std::printf("%s: fill among 200 persons / among 2 persons: %.2f\n", name, gross.fuellen / klein.fuellen);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's SQL classes need an application object before a connection is opened, so it comes first
    // and lives until the end.
    QCoreApplication app(argc, argv);
    engineMessen("sqlite", Engine::Sqlite);
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG"))
        engineMessen("postgres", Engine::Postgres);
    return 0;
}
