// Two workstations storing new plans of one order at the same moment, on both
// engines: every plan gets a number of its own.

#include "tests/programs/mtkinder.h"
#include "tests/programs/planutil/planutiltest.h"

using namespace vz::db;
using vz::test::PlanTest;

namespace {

constexpr int kRunden = 8;

// Each child stores kRunden new plans of order A1 from the plan form's row.
int kindNeuePlanungen(QTextStream &out)
{
    const vz::test::MtKindArbeitsplatz platz;
    vz::ui::RecordingTransientText notiz;
    notiz.install();
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    if (!s->use(QStringLiteral("auftplan"), {}, CursorOptions::ordered(QStringLiteral("auftplan_1"), Buffering::Table))
        || !plan_TempPlanCreate(*s).ok())
        return 2;
    Cursor *temp = s->cursor(QStringLiteral("curTempPlan"));
    for (int i = 1; i <= kRunden; ++i) {
        if (!temp->append({{QStringLiteral("auft_nr"), QStringLiteral("A1")},
                           {QStringLiteral("text"), QStringLiteral("Platz %1, Runde %2").arg(vz::test::mtKindNummer()).arg(i)}})
                 .ok())
            return 2;
        const auto nr = plan_speichern(*s, QStringLiteral("N"));
        if (!nr) {
            out << "ERR " << nr.error().text << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("neueplanungen"), kindNeuePlanungen));

class PlanGleichzeitig : public PlanTest {};

TEST_P(PlanGleichzeitig, ZweiArbeitsplaetzeZiehenVerschiedeneNummernEinesAuftrags)
{
    vz::test::mtKinderLaufen(QStringLiteral("neueplanungen"), 2, engine(), folder());
    QList<int> erwartet;
    for (int i = 1; i <= 2 * kRunden; ++i)
        erwartet.append(i);
    EXPECT_EQ(nummern(QStringLiteral("A1")), erwartet) << "each number once, none left out";
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanGleichzeitig, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
