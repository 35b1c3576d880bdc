// Laying out layouts whose texts are very long (docs/performance.md):
// a stretching title over a text repeated a thousand times on a huge page,
// rows with a tiny detail band (the shape a fuzzer found), and a memo of
// 200,000 characters in a narrow field. Run by hand; nothing asserts a time.
#include "platform/report/engine.h"
#include "platform/report/fonts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>

namespace {

using namespace vz::report;

[[noreturn]] void fail(const QString &message)
{
    fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

Layout layoutOf(const QString &text)
{
    Result<Layout> layout = Layout::parse(text, QStringLiteral("bench.frx"));
    if (!layout)
        fail(layout.error());
    return layout.value();
}

void run(benchmark::State &state, const Layout &layout, const RowSource &rows)
{
    Result<Report> report = Report::prepare(layout, rows);
    if (!report)
        fail(report.error());
    for (auto _ : state) {
        Result<Document> document = report->run();
        if (!document)
            fail(document.error());
        benchmark::DoNotOptimize(document->pages.size());
    }
}

void longStretchedTitle(benchmark::State &state)
{
    const QString filler = QString(15, QChar(0xA1)) + QString(128, u' ') + QString(13, QChar(0xA1))
                           + QStringLiteral("sfnt-table") + QString(100, QChar(0xA1));
    const Layout layout = layoutOf(QStringLiteral(R"(layout 1
page 2000x2000 landscape
margins 0
group g newpage reprint : name
total s sum reset=g : betrag
[title height=7960]
field 0 0 1990 5 stretch : REPLICATE(text + " %1", 1011)
[detail height=0.01]
field 0 0 10 0.01 stretch format="age 2000x3295 landno-stem-darkening" : betrag
[groupfooter g height=5]
field 0 0 50 5 : STR(s, 20, 4)
)").arg(filler));
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("name"), ColumnType::Character, 10, 0},
                                                        {QStringLiteral("text"), ColumnType::Memo, 0, 0},
                                                        {QStringLiteral("betrag"), ColumnType::Numeric, 10, 2}});
    rows.addRow({QStringLiteral("A"), QStringLiteral("Hallo Welt"), 1.5});
    rows.addRow({QStringLiteral("A"), QStringLiteral("zwei"), 2.0});
    rows.addRow({QStringLiteral("B"), QStringLiteral("drei"), 3.0});
    run(state, layout, rows);
}

void longMemoInANarrowField(benchmark::State &state)
{
    const Layout layout = layoutOf(QStringLiteral("layout 1\n[detail height=5]\nfield 0 0 30 5 stretch : text\n"));
    MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("text"), ColumnType::Memo, 0, 0}});
    rows.addRow({QStringLiteral("Hecken geschnitten, Rasen gemäht. ").repeated(6000)});
    run(state, layout, rows);
}

void wrapMemoOnly(benchmark::State &state)
{
    const TextMeasure measure{FontSpec{}};
    const QString memo = QStringLiteral("Hecken geschnitten, Rasen gemäht. ").repeated(6000);
    for (auto _ : state)
        benchmark::DoNotOptimize(measure.wrap(memo, 30).size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("report/long stretched title, 3 rows", longStretchedTitle)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("report/memo of 200000 characters in 30 mm", longMemoInANarrowField)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("report/the memo's lines alone", wrapMemoOnly)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
