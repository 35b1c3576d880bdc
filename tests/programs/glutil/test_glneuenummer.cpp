// A running number under a code, drawn inside the save: two processes adding
// a bank under one bank code at the same moment get two ids, and a bank of
// another code starts at 1.
#include "platform/db/database.h"
#include "programs/glutil/glneuenummer.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/pgserver.h"
#include "tests/support/gleichzeitig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The index joins code and number as fixed-width text, so the rows of one code lie together in the
// order of their numbers.
const char *const kTabellen = R"(
table bank
kind shared
field blz           N 8 0
field blzid         N 6 0
field bez           C 100
tag bank_1          STR(blz,8)+STR(blzid,6)
end
)";

// ---- the child: one workstation adding a bank under 12345678

int kindSpeichert(QTextStream &out)
{
    auto db = vz::db::Database::open(vz::test::kindKonfiguration(u"VAZIDO_BANKID"_s));
    if (!db)
        return 2;
    auto s = vz::db::Session::create(*db);
    if (!s)
        return 2;
    // With table buffering the appended row stays in this session until it is saved, so neither
    // child sees the other's row early.
    auto c = (*s)->use(u"bank"_s, {}, vz::db::CursorOptions::buffered(vz::db::Buffering::Table, u"bank_1"_s));
    if (!c)
        return 2;
    // Leaves blzid unset: the number is drawn during the save.
    if (!(*c)->append({{u"blz"_s, 12345678}, {u"bez"_s, u"Prozess "_s + qEnvironmentVariable("VAZIDO_BANKID_PROZESS")}}))
        return 2;
    // Waits with the row already appended, so that both processes start the save, and with it the
    // draw, as close together as possible.
    vz::test::kindBereitUndWarten(u"VAZIDO_BANKID"_s);
    const auto id = glSpeichernMitNeuerNummer(*s, u"bank"_s, u"blzid"_s, 1, {{u"blz"_s, 12345678}});
    // A dash stands for a failed save and makes the comparison of ids in the parent fail visibly.
    out << (id ? QString::number(*id) : u"-"_s);
    return 0;
}

// Registered during static initialization, before the tests run; the pointer is kept just for that
// side effect.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(u"VAZIDO_BANKID"_s, kindSpeichert));

class NummerUnterCode : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The highest number under 12345678 is 4, so the children must draw 5 and 6. The 9 under
        // the other code would lead to 10 if the draw ignored the code.
        return {{u"bank"_s,
                 {{{u"blz"_s, 12345678}, {u"blzid"_s, 4}, {u"bez"_s, u"Sparkasse"_s}},
                  {{u"blz"_s, 87654321}, {u"blzid"_s, 9}, {u"bez"_s, u"Volksbank"_s}}}}};
    }
};

TEST_P(NummerUnterCode, TwoProcessesAddingABankUnderOneCodeGetTwoIds)
{
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(u"VAZIDO_BANKID"_s, engine(), folder().folder());
    QStringList ids = vz::test::gleichzeitigLaufen(u"VAZIDO_BANKID"_s, 2, u"Engines/NummerUnterCode.*"_s, e);
    ASSERT_EQ(ids.size(), 2);
    // Which child wins is open, so the ids are sorted before comparing.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{u"5"_s, u"6"_s}));
    // One seeded row plus one from each child; a lost save would leave 2.
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678"_s), 3);
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 87654321"_s), 1) << "the other code untouched";
}

INSTANTIATE_TEST_SUITE_P(Engines, NummerUnterCode, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
