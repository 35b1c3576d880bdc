// Reading a per-person terminal file of 5,000 lines into a text batch
// (vz::stap::terminaldateiLesen: the parser, the lookups of persons, orders,
// activities, cost centres, objects, vehicles and articles through
// terminalquellen, end times, durations and day figures without the time
// engine, the rows into the working cursors) against two raw forms:
//   roh         the bytes read and cut into lines and fields (no rows written);
//   mitTabellen the same, and the reading's statements run again as
//               statements prepared once through the engine's own interface
//               (rohanweisung.h) in one transaction: the lookups, the working
//               tables emptied, the same rows written into the same tables.
// Also timed alone: `zeilen`, the reading into plain rows (parser, lookups,
// line rules) without the working cursors. On SQLite and, with
// VAZIDO_TEST_PG set, on PostgreSQL. The file: 20 persons over 10 days, each
// day a few work and vehicle records, a material record and an end record;
// 40 orders, 10 activities, 8 vehicles, 5 articles. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_terminalleser --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "platform/core/cp1252.h"
#include "platform/db/session.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"

#include <QRegularExpression>

#include <memory>
#include <string>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_terminalleser";
constexpr int kZeilen = 5000;
const QString kDatei = QStringLiteral("Bench_Datei.txt");

struct Setup : Benchdatenbank {
    QString ordner;
    RohVerbindung roh;
    std::unique_ptr<RoherLauf> tabellen; // the reading's statements, prepared once
};

QByteArray dateiInhalt()
{
    QByteArray out;
    int n = 0;
    for (int tag = 0; n < kZeilen; ++tag) {
        const QString datum = QDate(2026, 3, 2).addDays(tag % 10).toString(QStringLiteral("dd.MM.yyyy"));
        for (int p = 1; p <= 20 && n < kZeilen; ++p) {
            const QString pers = QStringLiteral("P%1").arg(p);
            for (int i = 0; i < 20 && n < kZeilen; ++i, ++n) {
                const QString zeit = QTime(6, 0).addSecs(60 * 25 * i).toString(QStringLiteral("HH:mm"));
                const QString auft = QStringLiteral("A%1").arg(1 + (n % 40));
                QString z;
                switch (i % 5) {
                case 0:
                case 1:
                    z = QStringLiteral("%1\t1\t%2 %3\t%4\tT%5\t\t\t\tO%6").arg(pers, datum, zeit, auft).arg(n % 10).arg(n % 7);
                    break;
                case 2:
                    z = QStringLiteral("%1\t3\t%2 %3\t%4\t\tm%5\tF%6\t\t").arg(pers, datum, zeit, auft).arg(n % 8).arg((n + 1) % 8);
                    break;
                case 3:
                    z = QStringLiteral("%1\t6\t%2 %3\t%4\tT1\t\t\tK1\t\tX%5\t2,5").arg(pers, datum, zeit, auft).arg(n % 5);
                    break;
                default:
                    z = i == 19 ? QStringLiteral("%1\t4\t%2 %3").arg(pers, datum, zeit)
                                : QStringLiteral("%1\t1\t%2 %3\t%4\tT2\t\t\tK1\t").arg(pers, datum, zeit, auft);
                }
                out += vz::toCp1252(z) + "\r\n";
            }
        }
    }
    return out;
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    benchdatenbankOeffnen(*s, kProgramm, engine, QStringLiteral("benchterminalleser"),
                          {"pers", "auftkopf", "aart", "kost", "obje", "fuma", "karb", "arti"});
    Session &x = *s->session;
    setCurrentSession(s->session);
    QList<RowValues> pers, auft, aart, fuma, arti, obje;
    for (int p = 1; p <= 20; ++p)
        pers.append(benchZeile({{"pers_nr", QStringLiteral("P%1").arg(p)}, {"name1", QStringLiteral("Name%1").arg(p)},
                                {"name2", QStringLiteral("Vorname")}}));
    for (int a = 1; a <= 40; ++a)
        auft.append(benchZeile({{"auft_nr", QStringLiteral("A%1").arg(a)}, {"kost_nr", QStringLiteral("K1")},
                                {"auft_text", QStringLiteral("Auftragstext %1").arg(a)}}));
    for (int a = 0; a < 10; ++a)
        aart.append(benchZeile({{"aart_nr", QStringLiteral("T%1").arg(a)}, {"bez", QStringLiteral("Tätigkeit %1").arg(a)}}));
    for (int f = 0; f < 8; ++f)
        for (const char *art : {"F", "M"})
            fuma.append(benchZeile({{"satzart", QString::fromLatin1(art)}, {"fuma_nr", QString::number(f)},
                                    {"bez1", QStringLiteral("Fahrzeug")}, {"bez2", QString::number(f)}}));
    for (int a = 0; a < 5; ++a)
        arti.append(benchZeile({{"arti_nr", QStringLiteral("X%1").arg(a)}, {"bez", QStringLiteral("Artikel %1").arg(a)}}));
    for (int o = 0; o < 7; ++o)
        obje.append(benchZeile({{"obje_nr", QStringLiteral("O%1").arg(o)}, {"bez", QStringLiteral("Objekt %1").arg(o)}}));
    benchZeilen(x, kProgramm, "pers", pers);
    benchZeilen(x, kProgramm, "auftkopf", auft);
    benchZeilen(x, kProgramm, "aart", aart);
    benchZeilen(x, kProgramm, "fuma", fuma);
    benchZeilen(x, kProgramm, "arti", arti);
    benchZeilen(x, kProgramm, "obje", obje);
    benchZeilen(x, kProgramm, "kost", {benchZeile({{"kost_nr", QStringLiteral("K1")}, {"bez", QStringLiteral("Kosten")}})});
    s->ordner = s->dir.filePath(QStringLiteral("mobil")) + u'/';
    QDir().mkpath(s->ordner);
    QFile f(s->ordner + kDatei);
    if (!f.open(QIODevice::WriteOnly) || f.write(dateiInhalt()) < 0)
        Benchdatenbank::fail(kProgramm, QStringLiteral("file"));
    f.close();
    if (!vz::stap::textstapelcursorAnlegen(x).ok())
        Benchdatenbank::fail(kProgramm, QStringLiteral("textstapelcursorAnlegen"));

    // the statements of a reading onto filled cursors, as the data layer runs them; the emptying by record
    // numbers gives way to one DELETE of each working table (the raw side knows no record numbers)
    const auto lesen = [&] {
        const vz::stap::Terminalquellen q = vz::stap::terminalquellen(x, vz::stap::ohneDauerquellen());
        if (!vz::stap::terminaldateiLesen(x, s->ordner, kDatei, q, {}, true).ok())
            Benchdatenbank::fail(kProgramm, QStringLiteral("terminaldateiLesen"));
    };
    lesen();
    std::vector<vz::db::RecordedStatement> liste;
    vz::db::setStatementRecorder([&](const vz::db::RecordedStatement &a) { liste.push_back(a); });
    lesen();
    vz::db::setStatementRecorder({});
    static const QRegularExpression ziel(QStringLiteral("^INSERT INTO (\\S+) "));
    QStringList tabellen;
    for (const auto &a : liste)
        if (const auto m = ziel.match(a.sql); m.hasMatch() && !tabellen.contains(m.captured(1)))
            tabellen.append(m.captured(1));
    std::vector<vz::db::RecordedStatement> roh;
    for (const QString &t : std::as_const(tabellen))
        roh.push_back({QStringLiteral("DELETE FROM %1").arg(t), {}, true});
    roh.insert(roh.end(), liste.begin(), liste.end());
    s->roh.oeffnen(*s, kProgramm);
    s->tabellen = std::make_unique<RoherLauf>(s->roh, QStringLiteral("tl"), roh, [](const QString &sql) {
        return (sql.startsWith(QLatin1String("DELETE")) && sql.contains(QLatin1String("\"vz_recno\"")))
               || sql.startsWith(QLatin1String("SELECT \"vz_recno\" FROM"));
    });
    std::fprintf(stderr, "%s: %zu statements (%s), %d left out; working tables %s\n",
                 engine == Engine::Sqlite ? "sqlite" : "postgres", s->tabellen->anweisungen(),
                 qPrintable(s->tabellen->arten()), s->tabellen->weggelassen(), qPrintable(tabellen.join(u' ')));
    return s;
}

// The raw read: the bytes read and cut into lines and tab fields.
qsizetype rohLesen(const Setup &s)
{
    QFile f(s.ordner + kDatei);
    if (!f.open(QIODevice::ReadOnly))
        Benchdatenbank::fail(kProgramm, QStringLiteral("raw read"));
    qsizetype felder = 0;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        felder += vz::fromCp1252(zeile).split(u'\t').size();
    return felder;
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = prefix;
    benchmark::RegisterBenchmark((p + "/zeilen5000/terminaldateiLesen").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        for (auto _ : state) {
            // a reading as the form makes it: the sources new for each file
            const vz::stap::Terminalquellen q = vz::stap::terminalquellen(*s->session, vz::stap::ohneDauerquellen());
            const auto r = vz::stap::terminaldateiLesen(*s->session, s->ordner, kDatei, q, {}, true);
            if (!r.ok() || r->stapel.isEmpty() || !r->fehler.isEmpty())
                Benchdatenbank::fail(kProgramm, QStringLiteral("terminaldateiLesen"));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/zeilen5000/roh").c_str(), [s](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(rohLesen(*s));
    })->Unit(benchmark::kMillisecond);
    // the same reading, paired with the raw form that writes the rows too
    benchmark::RegisterBenchmark((p + "/zeilen5000mitTabellen/terminaldateiLesen").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        for (auto _ : state) {
            const vz::stap::Terminalquellen q = vz::stap::terminalquellen(*s->session, vz::stap::ohneDauerquellen());
            const auto r = vz::stap::terminaldateiLesen(*s->session, s->ordner, kDatei, q, {}, true);
            if (!r.ok() || r->stapel.isEmpty() || !r->fehler.isEmpty())
                Benchdatenbank::fail(kProgramm, QStringLiteral("terminaldateiLesen"));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((p + "/zeilen5000mitTabellen/roh").c_str(), [s](benchmark::State &state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(rohLesen(*s));
            benchmark::DoNotOptimize(s->tabellen->laufen());
        }
    })->Unit(benchmark::kMillisecond);
    // the program's own part: into plain rows, no working cursors
    benchmark::RegisterBenchmark((p + "/zeilen5000/zeilen").c_str(), [s](benchmark::State &state) {
        setCurrentSession(s->session);
        QFile f(s->ordner + kDatei);
        if (!f.open(QIODevice::ReadOnly))
            Benchdatenbank::fail(kProgramm, QStringLiteral("file"));
        const QByteArray inhalt = f.readAll();
        for (auto _ : state) {
            const vz::stap::Terminalquellen q = vz::stap::terminalquellen(*s->session, vz::stap::ohneDauerquellen());
            const auto r = vz::stap::terminalstapelLesen(vz::stap::terminalzeilenLesen(inhalt), q, {});
            if (r.stapel.isEmpty() || !r.fehler.isEmpty())
                Benchdatenbank::fail(kProgramm, QStringLiteral("terminalstapelLesen"));
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    benchmark::Initialize(&argc, argv);
    aufBeidenEnginesMessen(prepare, registerCases, "terminaldateiLesen", "roh", 30);
    setProjektUmgebung(nullptr);
    return 0;
}
