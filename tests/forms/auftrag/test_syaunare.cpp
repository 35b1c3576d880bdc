// "Aufträge nachberechnen" on both engines, offscreen: opened with "DIREKT"
// and an order number it recalculates that order without a window; otherwise
// the range typed in the window, the closing count, and a range without
// orders.

#include "forms/auftrag/syaunare.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "tests/support/formdatentest.h"

#include <QApplication>

using namespace vz;
using namespace vz::test;

namespace {

// Turns field and value pairs into one table row, so that the seeds below read as short literals.
db::RowValues R(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    db::RowValues r;
    for (const auto &[feld, wert] : paare)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Each order starts with `epersbg` 1 and has one `auftdisp` row of 10, 20 or 30. A value of 1
// therefore means the order was not recalculated.
class Syaunare : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the array; with a local one it would
        // dangle on return.
        static const QByteArray text = dictionaryTables({"glprog", "auftkopf", "auftdisp"});
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        return {{QStringLiteral("auftkopf"),
                 {R({{"auft_nr", QStringLiteral("A1")}, {"epersbg", 1}}), R({{"auft_nr", QStringLiteral("A2")}, {"epersbg", 1}}),
                  R({{"auft_nr", QStringLiteral("A3")}, {"epersbg", 1}})}},
                {QStringLiteral("auftdisp"),
                 {R({{"auft_nr", QStringLiteral("A1")}, {"disp_nr", 1}, {"eperskostbg", 10}}),
                  R({{"auft_nr", QStringLiteral("A2")}, {"disp_nr", 1}, {"eperskostbg", 20}}),
                  R({{"auft_nr", QStringLiteral("A3")}, {"disp_nr", 1}, {"eperskostbg", 30}})}}};
    }
    // Reads the stored value back from the table. A failed query or an absent order gives -1,
    // which no seed or expected result uses.
    double pers(const char *nr)
    {
        auto r = programm->query(db::Query(QStringLiteral("SELECT \"epersbg\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                           {QString::fromLatin1(nr)}));
        return r && !r->rows.isEmpty() ? r->rows.front().front().toDouble() : -1;
    }
};

TEST_P(Syaunare, DirektRecalculatesTheOrderWithoutAWindow)
{
    // The key is the word and the order number without a separator: "DIREKT" + "A2".
    env.set(QStringLiteral("ToAwKey"), QStringLiteral("DIREKTA2"));
    syaunare form;
    // False here means that no window follows, not that the run failed: A2 goes from 1 to 20
    // below.
    EXPECT_FALSE(form.prepare());
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(pers("A1"), 1);
    EXPECT_DOUBLE_EQ(pers("A2"), 20);
    EXPECT_DOUBLE_EQ(pers("A3"), 1);
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Syaunare, ARangeRunAndItsCount)
{
    syaunare form;
    ASSERT_TRUE(oeffnen(form));
    eintippen(form.getVon, QStringLiteral("A2"));
    eintippen(form.getBis, QStringLiteral("A9"));
    klicken(form.butStarten);
    // A9 does not exist and only bounds the range: A2 and A3 lie in it, A1 before it, hence the
    // count 2.
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Es wurden 2 Aufträge geändert.")});
    EXPECT_DOUBLE_EQ(pers("A1"), 1);
    EXPECT_DOUBLE_EQ(pers("A2"), 20);
    EXPECT_DOUBLE_EQ(pers("A3"), 30);

    // The messages pile up, so the first count has to go before the second list is compared whole.
    interaction().clear();
    // All three seeded numbers begin with "A" and sort before "B", so this range holds no order.
    eintippen(form.getVon, QStringLiteral("B"));
    eintippen(form.getBis, QString());
    EXPECT_FALSE(form.starten());
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !")});
    form.done(0);
}

TEST_P(Syaunare, EnteredInTheTableOfForms)
{
    syaunareAnmelden();
    EXPECT_TRUE(vz::kl::formAngemeldet(QStringLiteral("syaunare")));
    // Puts an empty entry under the same name, so the registration made here does not stay for
    // later tests.
    vz::kl::formAnmelden(QStringLiteral("syaunare"), {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Syaunare, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
