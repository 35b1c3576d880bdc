// The scheduler control and the staff scheduler page:
//  1. painting the scheduler's view of 25 rows x 40 days with 2,000 bars in it,
//     alone and with 200,000 more bars outside the view (same rows, other days,
//     and rows below the view); the ratio shows that bars outside cost nothing;
//  2. building the staff scheduler page for 100 persons over two years ("Von"
//     2026, "bis" 2027) in display 1 (special days) and display 3 (planned day
//     models, every day resolved through the time engine), on SQLite, with
//     the statements the page's connection ran.
// Prints medians of repeated runs and the ratios, beside the wall clock the
// thread's processor time. Run by hand from a release
// build (docs/performance.md):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_personalscheduler [persons [malen|seite]]   (default 100, both)

#include "bench/benchdatenbank.h"
#include "forms/personal/personalscheduler.h"
#include "klassen/glgetlab/getcombobox.h"
#include "platform/core/clock.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace vz::db;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds per paint of the view, median of `n` paints.
double malen(olescheduler &s, int n)
{
    QImage bild(s.size(), QImage::Format_ARGB32);
    std::vector<double> zeiten;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        s.render(&bild);
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    return median(zeiten);
}

void malenMessen()
{
    const int heute = olescheduler::tagnummer(QDate(2026, 3, 16));
    auto plan = [&](bool mitAussen) {
        auto s = std::make_unique<olescheduler>();
        s->resize(180 + 40 * 18 + 20, 36 + 25 * 20 + 20);
        s->setZeitraum(QDate(2000, 1, 1), QDate(2040, 12, 31));
        s->setTimeDistance(18);
        const int zeilen = mitAussen ? 125 : 25;
        for (int z = 1; z <= zeilen; ++z)
            s->AddItem(QStringLiteral("Person %1\n%1").arg(z));
        // 2,000 bars in the view: 80 per visible row over its 40 days
        for (int z = 1; z <= 25; ++z)
            for (int b = 0; b < 80; ++b)
                s->AddTimeBar(z, b % 2 ? 720 : 1, b % 2 ? 1439 : 720, heute + b / 2, heute + b / 2);
        if (mitAussen) {
            // 200,000 outside: before and after the view on the visible rows,
            // and on the rows below it
            for (int z = 1; z <= 125; ++z)
                for (int b = 0; b < 1600; ++b) {
                    const int tag = z <= 25 ? (b % 2 ? heute - 100 - b : heute + 100 + b) : heute + b % 40;
                    s->AddTimeBar(z, 0, 1440, tag, tag);
                }
        }
        s->TimeScroll(heute, 0);
        return s;
    };
    auto klein = plan(false);
    auto gross = plan(true);
    std::vector<double> a, b;
    for (int r = 0; r < 7; ++r) {
        a.push_back(malen(*klein, 50));
        b.push_back(malen(*gross, 50));
    }
    const double ma = median(a), mb = median(b);
    std::printf("paint 2,000 bars in view:                 %8.3f ms\n", ma);
    std::printf("paint 2,000 in view + 200,000 outside:    %8.3f ms   ratio %.2f\n", mb, mb / ma);
}

void zeilen(Session &s, const char *tabelle, const QList<RowValues> &rows)
{
    benchZeilen(s, "bench_personalscheduler", tabelle, rows);
}

constexpr auto r = benchZeile;

void seiteMessen(int personen)
{
    Benchdatenbank b;
    benchdatenbankOeffnen(b, "bench_personalscheduler", Engine::Sqlite, QStringLiteral("bench_ps"),
                          {"pers", "zpla", "zson", "rtag", "ztag", "zkal", "zmod", "zmodtage", "info"});
    Session &s = *b.session;
    zeilen(s, "ztag", {r({{"ztag_nr", "NORMAL"}, {"bez", "Normal"}, {"sollzeit1", 480}, {"color", "0,128,0"}}),
                       r({{"ztag_nr", "FREI"}, {"bez", "Frei"}})});
    zeilen(s, "zmod", {r({{"zmod_nr", "WOCHE"}, {"bez", "Woche"}, {"tage", 7}})});
    QList<RowValues> wt;
    for (int t = 1; t <= 7; ++t)
        wt.append(r({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
    zeilen(s, "zmodtage", wt);
    zeilen(s, "zson", {r({{"zson_nr", "U"}, {"bez", "Urlaub"}, {"color", "0,0,255"}}),
                       r({{"zson_nr", "FEIER"}, {"bez", "Feiertag"}, {"proz", 100}})});
    QList<RowValues> feiertage;
    for (int j = 2025; j <= 2028; ++j)
        for (const QDate &d : {QDate(j, 1, 1), QDate(j, 5, 1), QDate(j, 10, 3), QDate(j, 12, 25)})
            feiertage.append(r({{"datum", d}, {"zson_nr", "FEIER"}, {"bez", "Feiertag"}}));
    zeilen(s, "zkal", feiertage);
    QList<RowValues> pers, plaene;
    for (int p = 0; p < personen; ++p) {
        const QString nr = QStringLiteral("P%1").arg(p, 5, 10, QChar(u'0'));
        pers.append(r({{"pers_nr", nr}, {"name1", nr}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", "WOCHE"},
                       {"pzmod_nr1d", QDate(2020, 1, 1)}}));
        // 30 vacation days a year
        for (int j = 2026; j <= 2027; ++j)
            for (int t = 0; t < 30; ++t)
                plaene.append(r({{"pers_nr", nr}, {"datum", QDate(j, 7, 1).addDays(t + p % 60)}, {"zson_nr1", "U"},
                                 {"zson_nr2", "U"}}));
    }
    zeilen(s, "pers", pers);
    zeilen(s, "zpla", plaene);
    vz::db::setCurrentSession(b.session);

    olelistbox liste;
    for (int p = 0; p < personen; ++p) {
        const QString nr = QStringLiteral("P%1").arg(p, 5, 10, QChar(u'0'));
        liste.AddItem(QStringLiteral("\n\n%1\n%1").arg(nr));
    }
    auto messen = [&](int anzeige) {
        personalscheduler seite(b.session);
        seite.setPersonenliste(&liste);
        seite.getcboVonJahr->setWert(2026);
        seite.getcboBisJahr->setWert(2027);
        const quint64 vorher = s.connection().statementCount();
        QElapsedTimer uhr;
        uhr.start();
        const double cpuVorher = benchProzessorzeit();
        seite.setAnzeige(anzeige);
        const double sek = uhr.nsecsElapsed() / 1e9;
        const double cpu = benchProzessorzeit() - cpuVorher;
        const quint64 anweisungen = s.connection().statementCount() - vorher;
        int balken = 0;
        for (int z = 1; z <= seite.oleScheduler->ItemCount(); ++z)
            balken += seite.oleScheduler->BarCount(z);
        std::printf("page display %d, %d persons x 2 years: %8.3f s (processor %.3f s), %d bars, %llu statements\n",
                    anzeige, personen, sek, cpu, balken, static_cast<unsigned long long>(anweisungen));
        std::fflush(stdout);
        return std::pair(sek, cpu);
    };
    std::vector<double> eins, drei, einsCpu, dreiCpu;
    for (int r = 0; r < 5; ++r) {
        const auto [e, ec] = messen(1);
        const auto [d, dc] = messen(3);
        eins.push_back(e);
        einsCpu.push_back(ec);
        drei.push_back(d);
        dreiCpu.push_back(dc);
    }
    std::printf("medians: display 1 %.3f s (processor %.3f s), display 3 %.3f s (processor %.3f s)\n", median(eins),
                median(einsCpu), median(drei), median(dreiCpu));
    std::printf("display 3 / display 1: %.2f (processor time %.2f)\n", median(drei) / median(eins),
                median(dreiCpu) / median(einsCpu));
    vz::db::setCurrentSession(nullptr);
    b.session.reset();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    const QString teil = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (teil != QLatin1String("seite"))
        malenMessen();
    if (teil != QLatin1String("malen"))
        seiteMessen(argc > 1 ? std::atoi(argv[1]) : 100);
    setProjektUmgebung(nullptr);
    return 0;
}
