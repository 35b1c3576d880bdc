// Two workstations creating team lists of the same numbers at the same
// moment, on both engines: each number becomes one list, whose sections are
// all its creator's; the other workstation is refused and leaves nothing.

#include "tests/programs/bhtest.h"
#include "tests/programs/mtkinder.h"

#include "platform/db/cursor.h"
#include "programs/planutil/teamlisten.h"

using namespace vz::db;
using vz::test::BhTest;

namespace {

// The test starts two child workstations under the role name teamlisten, and each child runs
// kindTeamlisten against the same database folder. Both try the numbers R1 to R6 and write their
// own name into the head and the sections of every list. The parent then reads both tables back
// and uses that name to tell whose rows survived. The role name must be the same in the
// registration and in mtKinderLaufen.
constexpr int kRunden = 6;

int kindTeamlisten(QTextStream &out)
{
    const vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    // Exit code 2 marks a failed setup, 1 an unexpected error while creating a list.
    for (const char *t : {"teli", "teliposi"})
        if (!s->use(QString::fromLatin1(t), {}, CursorOptions::ordered({}, Buffering::Table)))
            return 2;
    const QString wer = QStringLiteral("Platz %1").arg(vz::test::mtKindNummer());
    for (int i = 1; i <= kRunden; ++i) {
        QList<vz::plan::Teamabschnitt> abschnitte;
        for (int nr : {1, 5, 12}) {
            vz::plan::Teamabschnitt a;
            a.lfd_nr = nr;
            a.bez = wer;
            abschnitte.append(a);
        }
        const Status st = vz::plan::teamlisteAnlegen(
            *s, {QStringLiteral("R%1").arg(i), wer, {}, {}, {}, {}, {}, {}}, abschnitte);
        // DuplicateKey is the expected answer to the slower workstation, which goes on with the
        // next number, so either one can win some of the six.
        if (!st && st.error().number != errc::DuplicateKey) {
            out << "ERR " << st.error().text << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("teamlisten"), kindTeamlisten));

class TeamlistenGleichzeitig : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("teli"), QStringLiteral("teliposi")}; }
};

TEST_P(TeamlistenGleichzeitig, JedeNummerWirdEineListeMitDenAbschnittenIhresArbeitsplatzes)
{
    vz::test::mtKinderLaufen(QStringLiteral("teamlisten"), 2, engine(), folder());
    auto listen = session().query(Query(QStringLiteral("SELECT \"teli_nr\", \"bez\" FROM {teli} ORDER BY 1")));
    ASSERT_TRUE(listen.ok());
    ASSERT_EQ(listen->rows.size(), kRunden) << "each number once";
    for (const auto &l : listen->rows) {
        auto posi = session().query(Query(QStringLiteral("SELECT \"bez\" FROM {teliposi} WHERE \"teli_nr\" = ?"),
                                          {l.value(0).toString().trimmed()}));
        ASSERT_TRUE(posi.ok());
        // Three is the number of sections each child passes; sections of both creators under one
        // number would give six.
        ASSERT_EQ(posi->rows.size(), 3) << l.value(0).toString().toStdString();
        for (const auto &p : posi->rows)
            EXPECT_EQ(p.value(0).toString().trimmed(), l.value(1).toString().trimmed())
                << "the sections of the list's creator only";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TeamlistenGleichzeitig, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
