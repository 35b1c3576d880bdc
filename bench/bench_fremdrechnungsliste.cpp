// The incoming-invoice list's fill on SQLite and, with VAZIDO_TEST_PG set, on
// PostgreSQL: `rechnungszeilen` over the filter's working cursor
// `curAuftRech` holding a year of invoice positions (the choice "RG-Datum"
// from January 1st to December 31st, as the panel reads it), 50,000
// positions (every tenth invoice split over five orders, 500 suppliers, a
// disposition for each position), with split invoices as one summed row and
// as single rows, against the same rows read by one prepared statement of the
// engine's own interface: the positions of the year with their supplier's
// names and their disposition joined, and each split invoice's sums over all
// its positions by one aggregate. The fill is timed alone and with
// curAuftRech's read before it. Repetitions are interleaved; the program
// prints the medians and their ratios. Run by hand from a release build
// (docs/performance.md):
//   build/bench/bench_fremdrechnungsliste [positions]   (default 50000)
#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsliste.h"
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

const char *const kProgramm = "bench_fremdrechnungsliste";
constexpr int kWiederholungen = 9;
constexpr int kSplitpositionen = 5;
const QDate kJahresanfang(2026, 1, 1), kJahresende(2026, 12, 31);

[[noreturn]] void fail(const QString &what)
{
    Benchdatenbank::fail(kProgramm, what);
}

QString auftrag(int i)
{
    return QStringLiteral("26/%1").arg(i % 8000, 7, 10, QChar(u'0'));
}

QString lieferant(int i)
{
    return QStringLiteral("L%1").arg(i % 500, 4, 10, QChar(u'0'));
}

void einfuegen(Session &s, const char *tabelle, const QStringList &spalten, int anzahl,
               const std::function<QVariantList(int)> &zeile)
{
    benchEinfuegen(s, kProgramm, tabelle, spalten, anzahl, zeile);
}

struct Setup : Benchdatenbank, RohVerbindung {
    int positionen = 0;
};

// Position i: invoices of ten positions' room each, the tenth invoice of
// every ten split over five positions, the others single.
struct Position {
    int rechnung = 0;
    int posNr = 0; // 0: a single invoice
};

Position position(int i)
{
    const int block = i / 50, inBlock = i % 50;
    // per block of 50 positions: 45 single invoices, then one split invoice of
    // five
    if (inBlock < 45)
        return {block * 46 + inBlock, 0};
    return {block * 46 + 45, inBlock - 45 + 1};
}

std::unique_ptr<Setup> vorbereiten(Engine engine, int positionen)
{
    auto d = std::make_unique<Setup>();
    d->positionen = positionen;
    benchdatenbankOeffnen(*d, kProgramm, engine, QStringLiteral("benchfremdrechnung%1").arg(positionen),
                          {"auftrech", "auftdisp", "lief"});
    Session &s = *d->session;
    std::fprintf(stderr, "filling %d invoice positions ...\n", positionen);
    einfuegen(s, "lief", {"lief_nr", "name1", "name2", "name3"}, 500, [](int i) {
        return QVariantList{lieferant(i), QStringLiteral("Lieferant %1").arg(i), QStringLiteral("GmbH"),
                            i % 3 == 0 ? QStringLiteral("Niederlassung") : QString()};
    });
    einfuegen(s, "auftrech",
              {"auft_nr", "disp_nr", "dispdat", "lief_nr", "rgnr", "rgdat", "faelligdat", "ergbetrag", "ustproz",
               "ustc_nr", "skontoproz", "ebrgbetrag", "aufproz", "splittkey", "stornodat", "stap_nr"},
              positionen, [](int i) {
                  const Position p = position(i);
                  const QDate rgdat = kJahresanfang.addDays(p.rechnung % 365);
                  const QString lief = lieferant(p.rechnung);
                  const QString rgnr = QStringLiteral("RE-%1").arg(p.rechnung);
                  const double netto = 100.0 + (i % 900) + 0.25;
                  const double ust = i % 7 == 0 ? 7.0 : 19.0;
                  const double skonto = i % 4 == 0 ? 2.0 : 0.0;
                  const vz::buch::Rechnungsbetrag b = vz::buch::rechnungsbetrag(netto, ust, skonto, 0, true);
                  const QString key =
                      p.posNr == 0
                          ? QString()
                          : vz::buch::splitpositionsschluessel(vz::buch::splitschluessel(lief, rgnr, rgdat), p.posNr);
                  return QVariantList{auftrag(i),
                                      i / 8000 + 1,
                                      rgdat,
                                      lief,
                                      rgnr,
                                      rgdat,
                                      rgdat.addDays(30),
                                      netto,
                                      ust,
                                      ust == 7.0 ? QStringLiteral("2") : QStringLiteral("1"),
                                      skonto,
                                      b.gesamt,
                                      0.0,
                                      key,
                                      i % 97 == 0 ? QVariant(rgdat.addDays(5)) : QVariant(),
                                      i % 31 == 0 ? QStringLiteral("12") : QString()};
              });
    einfuegen(s, "auftdisp", {"auft_nr", "disp_nr", "dispdat", "uhst_nr", "text", "rgnr", "auftstatus"}, positionen,
              [](int i) {
                  return QVariantList{auftrag(i),
                                      i / 8000 + 1,
                                      kJahresanfang.addDays(position(i).rechnung % 365),
                                      QStringLiteral("1.%1").arg(i % 40),
                                      QStringLiteral("Fremdleistung %1\r\nzweite Zeile").arg(i),
                                      i % 13 == 0 ? i : 0,
                                      5};
              });
    if (engine == Engine::Postgres)
        for (const char *t : {"auftrech", "auftdisp", "lief"})
            if (const auto st = s.execute(Query(QStringLiteral("ANALYZE {%1}").arg(QLatin1String(t)))); !st)
                fail(st.error().text);
    d->oeffnen(*d, kProgramm);
    return d;
}

struct Fuellung {
    double cursorMs = 0, fuellenMs = 0; // curAuftRech read, then rechnungszeilen
    int zeilen = 0;
};

// The year's positions read into curAuftRech as the filter reads them, and the
// rows built from it.
Fuellung fuellen(Setup &d, bool splitAlsEine)
{
    Session &s = *d.session;
    const QString cursor = QStringLiteral("curAuftRech");
    s.close(cursor);
    Fuellung out;
    QElapsedTimer uhr;
    uhr.start();
    auto c = s.createCursorFromQuery(cursor, Query(QStringLiteral("SELECT * FROM {auftrech} WHERE \"rgdat\" "
                                                                  "IS NOT NULL AND \"rgdat\" >= ? AND "
                                                                  "\"rgdat\" <= ? ORDER BY \"rgdat\""),
                                                   {kJahresanfang, kJahresende}));
    if (!c)
        fail(c.error().text);
    out.cursorMs = double(uhr.nsecsElapsed()) / 1e6;
    uhr.restart();
    const auto zeilen = vz::buch::rechnungszeilen(s, cursor, splitAlsEine);
    if (!zeilen)
        fail(zeilen.error().text);
    out.fuellenMs = double(uhr.nsecsElapsed()) / 1e6;
    out.zeilen = int(zeilen->size());
    s.close(cursor);
    return out;
}

// The same rows in one statement: the positions of the year with the
// supplier's names and the disposition joined, and the sums of each split
// invoice over all its positions.
QString rohAnweisung(bool splitAlsEine)
{
    const QString positionen = QStringLiteral("SELECT r.\"splittkey\", r.\"rgnr\", r.\"rgdat\", r.\"faelligdat\", "
                                              "r.\"lief_nr\", r.\"ergbetrag\", "
                                              "r.\"ebrgbetrag\", r.\"ustproz\", r.\"skontoproz\", r.\"stap_nr\", "
                                              "r.\"stornodat\", r.\"auft_nr\", "
                                              "r.\"disp_nr\", r.\"dispdat\", l.\"name1\", l.\"name2\", l.\"name3\", "
                                              "d.\"uhst_nr\" AS d_uhst, d.\"text\" AS d_text, "
                                              "d.\"rgnr\" AS d_rgnr%1 FROM \"auftrech\" r "
                                              "LEFT JOIN \"lief\" l ON l.\"lief_nr\" = r.\"lief_nr\" "
                                              "LEFT JOIN \"auftdisp\" d ON d.\"auft_nr\" = r.\"auft_nr\" AND "
                                              "d.\"disp_nr\" = r.\"disp_nr\" %2"
                                              "WHERE r.\"rgdat\" IS NOT NULL AND r.\"rgdat\" >= ? AND r.\"rgdat\" <= ? "
                                              "ORDER BY r.\"rgdat\"");
    if (!splitAlsEine)
        return positionen.arg(QString(), QString());
    return positionen.arg(QStringLiteral(", sp.brutto, sp.mwst, sp.skonto"),
                          QStringLiteral("LEFT JOIN (SELECT substr(\"splittkey\", 1, 38) AS k, "
                                         "SUM(\"ebrgbetrag\") AS brutto, "
                                         "SUM(round(\"ergbetrag\" * \"ustproz\" / 100, 2)) AS mwst, "
                                         "SUM(round((\"ergbetrag\" + round(\"ergbetrag\" * \"ustproz\" / 100, "
                                         "2)) * \"skontoproz\" / 100, "
                                         "2)) AS skonto FROM \"auftrech\" WHERE \"splittkey\" <> '' GROUP BY "
                                         "substr(\"splittkey\", 1, "
                                         "38)) sp ON r.\"splittkey\" <> '' AND sp.k = substr(r.\"splittkey\", "
                                         "1, 38) "));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double messenRoh(Roh &roh, int *zeilen = nullptr)
{
    QElapsedTimer uhr;
    uhr.start();
    const int n = roh.alleZeilen({kJahresanfang, kJahresende});
    if (zeilen)
        *zeilen = n;
    return double(uhr.nsecsElapsed()) / 1e6;
}

void messen(const char *engine, Setup &d)
{
    Roh rohEinzeln(d, QStringLiteral("einzeln"), rohAnweisung(false));
    Roh rohSumme(d, QStringLiteral("summe"), rohAnweisung(true));
    Fuellung einzeln = fuellen(d, false), summiert = fuellen(d, true); // warm up
    int rohZeilen = 0;
    messenRoh(rohEinzeln, &rohZeilen);
    if (rohZeilen != einzeln.zeilen)
        fail(QStringLiteral("the list shows %1 rows, the raw read %2").arg(einzeln.zeilen).arg(rohZeilen));
    std::vector<double> ce, fe, re, cs, fs, rs;
    for (int w = 0; w < kWiederholungen; ++w) {
        einzeln = fuellen(d, false);
        ce.push_back(einzeln.cursorMs);
        fe.push_back(einzeln.fuellenMs);
        re.push_back(messenRoh(rohEinzeln));
        summiert = fuellen(d, true);
        cs.push_back(summiert.cursorMs);
        fs.push_back(summiert.fuellenMs);
        rs.push_back(messenRoh(rohSumme));
    }
    const auto zeile = [&](const char *was, const Fuellung &f, const std::vector<double> &c,
                           const std::vector<double> &l, const std::vector<double> &r) {
        const double cm = median(c), lm = median(l), rm = median(r);
        std::printf("%-8s %-8s %d rows of %d positions: rechnungszeilen %.1f "
                    "ms, raw read %.1f ms, ratio %.2f; "
                    "with curAuftRech's read (%.1f ms) %.1f ms, ratio %.2f\n",
                    engine, was, f.zeilen, d.positionen, lm, rm, lm / rm, cm, cm + lm, (cm + lm) / rm);
    };
    zeile("single", einzeln, ce, fe, re);
    zeile("summed", summiert, cs, fs, rs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::Clock::setFixed(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    const int n = argc > 1 ? std::max(50, std::atoi(argv[1])) : 50000;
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
