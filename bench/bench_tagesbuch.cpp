// The staff day book's read and "Zeiten rechnen" (ptTagLesen, then the save
// ptTagSpeichern with its recalculation) over 50 persons with a year of
// stamps and values: pauses, holidays, five sum accounts, both balances, some
// persons on flexitime, the in-program clock. Measures one day, each day of a
// month in turn, and one day of a person with only a month of history, on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL, and prints the medians,
// the statements of a day (the connection's statement counter) and the ratios
// the day book aims at (docs/performance.md); the month is measured once with
// the first save of each day and then, as the day, saved again. The raw side runs the statements
// of the day as the data layer ran them (recorded, texts and values) as
// prepared statements of the engine's own interface in one transaction,
// reading every row and column they answer; the repetitions of the two sides
// alternate. Run by hand from a release build:
//   build/bench/bench_tagesbuch [rounds]   (default 15)
// BENCH_SQL=1 prints the recorded statements of the day, BENCH_TAGE=1 the time
// and statements of each day of the month (of its last round).

#include "bench/benchdatenbank.h"
#include "bench/rohanweisung.h"
#include "platform/core/clock.h"
#include "platform/db/statementrecorder.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vz::db;

namespace {

constexpr auto r = benchZeile;
constexpr int kPersonen = 50;
const QDate kAnfang(2025, 1, 1);
const QDate kTag(2025, 6, 16); // a Monday
const char *const kKurz = "KURZ";

void zeilen(Session &s, const char *tabelle, const QList<RowValues> &rows)
{
    benchZeilen(s, "bench_tagesbuch", tabelle, rows);
}

RowValues konto(const char *nr)
{
    return r({{"zkto_nr", nr}, {"bez", nr}, {"typ", 1}, {"giltammo", true}, {"giltamdi", true}, {"giltammi", true},
              {"giltamdo", true}, {"giltamfr", true}, {"giltamsa", true}, {"giltamso", true}, {"giltamfe", true}});
}

void tagFuellen(QList<RowValues> &werte, QList<RowValues> &stempel, const QString &nr, const QDate &d, int i)
{
    const int anwesend = 450 + i % 60;
    for (const auto &[k, w] : {std::pair{"0100", anwesend}, std::pair{"1200", 480}, std::pair{"PAUSE", 30},
                               std::pair{"SALDO", anwesend - 480}, std::pair{"S2", 5}})
        werte.append(r({{"pers_nr", nr}, {"datum", d}, {"zkto_nr", k}, {"wert", w}, {"status", 1}, {"auft_nr", ""}}));
    const QString gehen = QTime(7, 0).addSecs(60 * (anwesend + 30)).toString(QStringLiteral("HH:mm"));
    stempel.append(r({{"pers_nr", nr}, {"datum", d}, {"taste", 1}, {"lfd_nr", 1}, {"uhrorg", "07:00"},
                      {"uhrist", "07:00"}, {"status", 0}, {"terminal", "T1"}}));
    stempel.append(r({{"pers_nr", nr}, {"datum", d}, {"taste", 2}, {"lfd_nr", 2}, {"uhrorg", gehen}, {"uhrist", gehen},
                      {"status", 0}, {"terminal", "T1"}}));
}

void fuellen(Session &s)
{
    zeilen(s, "ztag", {r({{"ztag_nr", "NORMAL"}, {"bez", "Normal"}, {"vonsoll1", "07:00"}, {"bissoll1", "15:30"},
                         {"sollzeit1", 480}, {"zpau_nr1", "P30"}}),
                       r({{"ztag_nr", "GLEIT"}, {"bez", "Gleitzeit"}, {"sollzeit1", 480}, {"kernzeit", 240},
                          {"vonkern", "09:00"}, {"biskern", "13:00"}, {"zpau_nr1", "P30"}}),
                       r({{"ztag_nr", "FREI"}, {"bez", "Frei"}})});
    zeilen(s, "zpau", {r({{"zpau_nr", "P30"}, {"bez", "Mittag"}, {"vonpause", "11:30"}, {"bispause", "13:30"},
                         {"pausenzeit", 30}, {"typ", 0}})});
    QList<RowValues> wt;
    for (const char *m : {"WOCHE", "GLEITW"}) {
        for (int t = 1; t <= 7; ++t)
            wt.append(r({{"zmod_nr", m}, {"lfd_nr", t},
                         {"ztag_nr", t > 5 ? "FREI" : QByteArray(m) == "WOCHE" ? "NORMAL" : "GLEIT"}}));
    }
    zeilen(s, "zmod", {r({{"zmod_nr", "WOCHE"}, {"bez", "Woche"}, {"tage", 7}}),
                       r({{"zmod_nr", "GLEITW"}, {"bez", "Gleitwoche"}, {"tage", 7}})});
    zeilen(s, "zmodtage", wt);
    zeilen(s, "zson", {r({{"zson_nr", "FEIER"}, {"bez", "Feiertag"}, {"zkto_nr", "FEIERKTO"}, {"proz", 100}})});
    QList<RowValues> feiertage;
    for (const QDate &d : {QDate(2025, 1, 1), QDate(2025, 4, 18), QDate(2025, 5, 1), QDate(2025, 10, 3),
                           QDate(2025, 12, 25)})
        feiertage.append(r({{"datum", d}, {"zson_nr", "FEIER"}, {"bez", "Feiertag"}}));
    zeilen(s, "zkal", feiertage);
    QList<RowValues> konten;
    for (const char *k : {"0100", "1200", "PAUSE", "FEIERKTO", "SALDO", "GLSALDO", "S2", "0301", "SUM1", "SUM2", "SUM3",
                          "SUM4", "SUM5", "ZEPLUS", "ZEMINUS", "SALDOZE", "ANWZE", "PAUZE", "BUCHZE", "KORRZE",
                          "UMBUCHZE"})
        konten.append(konto(k));
    zeilen(s, "zkto", konten);
    zeilen(s, "zktosumm", {r({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                           r({{"zkto_nr", "GLSALDO"}, {"beweg", "+0100\r\n-1200"}}),
                           r({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                           r({{"zkto_nr", "S2"}, {"beweg", "+0100\r\n-1200"}}),
                           r({{"zkto_nr", "SUM1"}, {"beweg", "+0100"}}), r({{"zkto_nr", "SUM2"}, {"beweg", "+0100\r\n+PAUSE"}}),
                           r({{"zkto_nr", "SUM3"}, {"beweg", "+SUM1\r\n-FEIERKTO"}}),
                           r({{"zkto_nr", "SUM4"}, {"beweg", "+1200"}}), r({{"zkto_nr", "SUM5"}, {"beweg", "+SUM2\r\n-SUM4"}})});
    zeilen(s, "info", {r({{"name1", "Bauhof"}, {"pvondat", kAnfang}, {"vvdat", kAnfang.addDays(-1)}})});
    QList<RowValues> pers, werte, stempel;
    const auto person = [&](const QString &nr, const char *modell, const QDate &von, const QDate &bis) {
        pers.append(r({{"pers_nr", nr}, {"name1", nr}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", modell},
                       {"pzmod_nr1d", QDate(2020, 1, 1)}}));
        int i = 0;
        for (QDate d = von; d <= bis; d = d.addDays(1), ++i)
            if (d.dayOfWeek() <= 5)
                tagFuellen(werte, stempel, nr, d, i);
    };
    for (int p = 0; p < kPersonen; ++p)
        person(QStringLiteral("P%1").arg(p, 5, 10, QChar(u'0')), p % 5 == 0 ? "GLEITW" : "WOCHE", kAnfang,
               QDate(2025, 12, 31));
    person(QString::fromLatin1(kKurz), "WOCHE", kTag.addDays(-30), kTag.addDays(14));
    zeilen(s, "pers", pers);
    zeilen(s, "zeitwert", werte);
    zeilen(s, "zeitstem", stempel);
}

struct Wert {
    double ms;
    quint64 anweisungen;
};

// The day book's read and "Zeiten rechnen" of one person's day.
Wert tagRechnen(Session &s, const QString &pers, const QDate &d)
{
    const quint64 vorher = s.connection().statementCount();
    QElapsedTimer uhr;
    uhr.start();
    {
        vz::mt::Kontext k(s);
        const PtTag tag = ptTagLesen(k, pers, d);
        (void)tag;
    }
    PtSpeichern a;
    a.pers_nr = pers;
    a.datum = d;
    if (!ptTagSpeichern(s, a))
        Benchdatenbank::fail("bench_tagesbuch", QStringLiteral("save failed"));
    return {uhr.nsecsElapsed() / 1e6, s.connection().statementCount() - vorher};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messen(Engine engine, int runden)
{
    Benchdatenbank b;
    benchdatenbankOeffnen(b, "bench_tagesbuch", engine, QStringLiteral("bench_tagesbuch"),
                          {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
                           "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftpers"});
    fuellen(*b.session);
    vz::db::setCurrentSession(b.session);
    Session &s = *b.session;
    if (!ptTabellenOeffnen(s))
        Benchdatenbank::fail("bench_tagesbuch", QStringLiteral("tables"));
    const QString person = QStringLiteral("P00001");
    (void)tagRechnen(s, person, kTag); // the day's header and clock accounts stored once
    // the statements of one day's read and save, recorded as the data layer runs them
    RohVerbindung verbindung;
    verbindung.oeffnen(b, "bench_tagesbuch");
    std::vector<vz::db::RecordedStatement> liste;
    vz::db::setStatementRecorder([&](const vz::db::RecordedStatement &a) { liste.push_back(a); });
    (void)tagRechnen(s, person, kTag);
    vz::db::setStatementRecorder({});
    RoherLauf roh(verbindung, QStringLiteral("tb"), liste);
    std::vector<double> tag, kurz, monat, roheTage;
    quint64 anweisungen = 0;
    for (int i = 0; i < runden; ++i) {
        const Wert w = tagRechnen(s, person, kTag);
        tag.push_back(w.ms);
        anweisungen = w.anweisungen;
        roheTage.push_back(roh.laufen());
        kurz.push_back(tagRechnen(s, QString::fromLatin1(kKurz), kTag).ms);
    }
    // the month: once with the first save of each day (headers and clock accounts inserted), then, as the day
    // above, saved again
    quint64 monatsanweisungen = 0;
    double ersterMonat = 0;
    for (int i = -1; i < std::max(1, runden / 5); ++i) {
        QElapsedTimer uhr;
        uhr.start();
        monatsanweisungen = 0;
        for (QDate d(2025, 6, 1); d.month() == 6; d = d.addDays(1)) {
            const Wert w = tagRechnen(s, QStringLiteral("P00002"), d);
            monatsanweisungen += w.anweisungen;
            if (qEnvironmentVariableIsSet("BENCH_TAGE"))
                std::fprintf(stderr, "  %s %.2f ms %llu statements\n", qPrintable(d.toString(Qt::ISODate)), w.ms,
                             static_cast<unsigned long long>(w.anweisungen));
        }
        if (i < 0)
            ersterMonat = uhr.nsecsElapsed() / 1e6;
        else
            monat.push_back(uhr.nsecsElapsed() / 1e6);
    }
    const char *name = engine == Engine::Postgres ? "postgres" : "sqlite";
    const double t = median(tag), m = median(monat), k = median(kurz), rt = median(roheTage);
    std::printf("%-8s day %.2f ms (%llu statements, %.3f ms each), month %.1f ms (%.1fx a day, %llu statements), "
                "day with a month of history %.2f ms (year / month %.2f)\n",
                name, t, static_cast<unsigned long long>(anweisungen), anweisungen ? t / double(anweisungen) : 0.0, m,
                m / t, static_cast<unsigned long long>(monatsanweisungen), k, t / k);
    std::printf("%-8s month with the first save of each day %.1f ms (%.1fx a day)\n", name, ersterMonat, ersterMonat / t);
    std::printf("%-8s the day's statements raw %.2f ms (%zu prepared, %zu distinct: %s; %d texts left to the one "
                "transaction), day / raw %.2f\n",
                name, rt, roh.anweisungen(), roh.verschiedene(), qPrintable(roh.arten()), roh.texte(), t / rt);
    std::fflush(stdout);
    vz::db::setCurrentSession(nullptr);
    b.session.reset();
    b.schemaLoeschen();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    for (const auto &[name, wert] :
         {std::pair{"zess", "99"}, std::pair{"zkto_soll", "1200"}, std::pair{"zkto_anwesend", "0100"},
          std::pair{"zkto_pause", "PAUSE"}, std::pair{"zkto_saldo", "SALDO"}, std::pair{"zkto_glsaldo", "GLSALDO"},
          std::pair{"zkto_saldo2", "S2"}, std::pair{"zkto_fehl", "0301"}, std::pair{"zkto_sum1", "SUM1"},
          std::pair{"zkto_sum2", "SUM2"}, std::pair{"zkto_sum3", "SUM3"}, std::pair{"zkto_sum4", "SUM4"},
          std::pair{"zkto_sum5", "SUM5"}, std::pair{"zkto_sumintagesübersicht", "1"}})
        env.set(QString::fromUtf8(name), QString::fromLatin1(wert));
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    messen(Engine::Sqlite, runden);
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG"))
        messen(Engine::Postgres, runden);
    setProjektUmgebung(nullptr);
    return 0;
}
