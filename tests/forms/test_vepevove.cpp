// The preprocessing entered in the table of forms: the start-up housekeeping
// opens it with the automatic flag and it catches up without a window; the
// entry without the flag says the form is not there yet.

#include "tests/programs/mttest.h"

#include "forms/zeit/vepevove.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glfenster.h"

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Checks that the preprocessing can be started through the table of forms, and that only the
// automatic flag makes it work. SetUp fixes the clock, enters the form, hands over the table's two
// functions and stores a last run two days back. The tests then start it by the housekeeping or by
// name and read the date back with vvdat(). Form table and clock are shared beyond one test, so
// TearDown clears both before the base class cleans up.
class Vepevove : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from there, so this one has to
        // ask before it stores anything.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(heute, QTime(7, 30)));
        vepevoveAnmelden();
        glSetFormtabelle({&vz::kl::oeffneForm, &vz::kl::formAngemeldet});
        env.set(QStringLiteral("aktujahr"), QDate(gestern.year(), 12, 31));
        env.set(QStringLiteral("vvdat"), gestern.addDays(-1));
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Eins"}, {"eindat", QDate(2020, 1, 1)}})});
        zeilen("info", {R({{"name1", "Bauhof"}, {"vvdat", gestern.addDays(-1)}})});
    }
    void TearDown() override
    {
        glSetFormtabelle({});
        vz::Clock::reset();
        vz::kl::formAnmelden(QStringLiteral("vepevove"), {});
        MtTest::TearDown();
    }

    QDate vvdat()
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"vvdat\" FROM {info}")));
        // A failed query or an empty table gives an invalid date, which equals none of the
        // expected days.
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDate() : QDate();
    }

    const QDate heute = QDate(2026, 3, 19);
    const QDate gestern = heute.addDays(-1);
};

} // namespace

TEST_P(Vepevove, StartUpHousekeepingCatchesUpWithoutAWindow)
{
    EXPECT_TRUE(bhStartenVorverarbeitung(QStringLiteral("VR_PLANUNG")));
    // The stored date moves from 17 to 19 March, so one call makes up both days.
    EXPECT_EQ(vvdat(), heute) << logbook().join(u'\n').toStdString();
    EXPECT_EQ(storedCount(QStringLiteral("zeit")), 2); // yesterday and today
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder().folder() + QStringLiteral("/vvdat.dmy")));
}

TEST_P(Vepevove, OpenedWithoutTheAutomaticFlagChangesNothing)
{
    // The call counts as successful although the user only gets a message.
    EXPECT_TRUE(vz::kl::oeffneForm(QStringLiteral("vepevove")));
    EXPECT_EQ(vvdat(), gestern.addDays(-1));
    EXPECT_EQ(boxes(), (QStringList{vz::kl::formFehltText(QStringLiteral("vepevove"))}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Vepevove, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
