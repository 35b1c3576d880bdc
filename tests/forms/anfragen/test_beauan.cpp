// The request view on both engines, offscreen: the request's data, the costs
// of its order and the budget of its post in the calendar year (rest red
// below 0), an unknown number as an empty form, nothing written, no question
// on closing, and the extra information of the same request.

#include "forms/anfragen/beauan.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// One day row of order A1. Only the three passed amounts differ between rows; the last four stay
// 10, 5, 7 and 3, so their sums over two rows are known in advance.
vz::db::RowValues disp(int nr, double pers, double mat, double fes)
{
    return {{u"auft_nr"_s, u"A1"_s},   {u"disp_nr"_s, nr},      {u"dispdat"_s, QDate(2026, 2, 1)},
            {u"eperskostbg"_s, pers}, {u"ematkostbg"_s, mat}, {u"efeskostbg"_s, fes},
            {u"efuhrkostbg"_s, 10},   {u"emaskostbg"_s, 5},   {u"efrekostbg"_s, 7}, {u"ezuskostbg"_s, 3}};
}

class Beauan : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer refers into this array and has to stay valid after
        // the function returns.
        static const QByteArray text =
            dictionaryTables({"glprog", "auft", "stat", "abam", "hhst", "obje", "strasse", "ortsteil", "kost", "lief",
                              "kund", "aart", "firm", "auftkopf", "budg", "auftplan", "auftdisp", "glrepo", "info"});
        return text.constData();
    }
    // Requests 5 and 6 share order A1 but sit on different posts: 5 on U1 with a budget of 5000, 6
    // on U2 with 100. The same two cost rows so give one case with money left and one overdrawn.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"stat"_s, {{{u"stat_nr"_s, u"PREIS"_s}, {u"bez"_s, u"Preisanfrage"_s}}}},
                {u"firm"_s, {{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"auftkopf"_s,
                 {{{u"auft_nr"_s, u"A1"_s}, {u"uhst_nr"_s, u"U1"_s}, {u"ehst_nr"_s, u"E1"_s}, {u"uhst_nrmat"_s, u"U1"_s}}}},
                {u"auftdisp"_s, {disp(1, 1000, 200, 50), disp(2, 500, 0, 0)}},
                {u"budg"_s,
                 {{{u"jahr"_s, 2026}, {u"ehst_nr"_s, u"E1"_s}, {u"uhst_nr"_s, u"U1"_s}, {u"ebetrag"_s, 5000}},
                  {{u"jahr"_s, 2026}, {u"ehst_nr"_s, u"E1"_s}, {u"uhst_nr"_s, u"U2"_s}, {u"ebetrag"_s, 100}}}},
                {u"auft"_s,
                 {{{u"anfrage_nr"_s, 5}, {u"status"_s, 5}, {u"auft_nr"_s, u"A1"_s}, {u"uhst_nr"_s, u"U1"_s},
                   {u"abam_nr"_s, u"AMT"_s}, {u"auser_name"_s, u"Frau Berg"_s}, {u"stat_nr"_s, u"PREIS"_s},
                   {u"akz"_s, u"AZ-17"_s}, {u"auft_text"_s, u"Zaun am Sportplatz"_s}, {u"zusatz1"_s, u"eins"_s},
                   {u"zusatz5"_s, u"fünf"_s}},
                  {{u"anfrage_nr"_s, 6}, {u"status"_s, 3}, {u"uhst_nr"_s, u"U2"_s}, {u"auft_nr"_s, u"A1"_s},
                   {u"auser_name"_s, u"Herr Kurz"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fixed day lies in 2026, the jahr of the seeded budg rows and the year that the two
        // bounds below enclose.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        env.set(u"vorjahr"_s, QDate(2025, 12, 31));
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"budgetohneehst"_s, u"0"_s);
        env.set(u"pictwährung"_s, u"##,###,###.## €"_s);
        // These settings decide which costs are taken off the budget: only the two set to 1 do.
        // For order A1 that is 1500 and 200; the fixed price of 50 and the others stay out of the
        // rest.
        for (const char *s : {"budgetperskostbg", "budgetmatkostbg"})
            env.set(QString::fromLatin1(s), u"1"_s);
        for (const char *s : {"budgetfuhrkostbg", "budgetmaskostbg", "budgetzuskostbg", "budgetfeskostbg", "budgetfrekostbg"})
            env.set(QString::fromLatin1(s), u"0"_s);
    }
    void TearDown() override
    {
        // Runs even when SetUp stopped early, so a fixed clock does not reach the next test.
        restoreTestClock();
        FormDatenTest::TearDown();
    }
    static double zahl(const geteingabefeld *f) { return f->wert().toDouble(); }
    // Looks in the disabled colour group because the field is disabled in this view; the active
    // group would not tell what is shown.
    static bool rot(const geteingabefeld *f)
    {
        return f->palette().color(QPalette::Disabled, QPalette::Text) == QColor(255, 0, 0);
    }
};

TEST_P(Beauan, ZeigtDieAnfrageMitKostenUndBudgetUndSchreibtNichts)
{
    beauan f(5);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anfrage von Frau Berg"_s);
    EXPECT_EQ(f.txtAkz->text().trimmed(), u"AZ-17"_s);
    EXPECT_EQ(f.cboStatus->currentText(), u"übernommen"_s);
    EXPECT_EQ(f.txtRueckmeldung->text().trimmed(), u"Preisanfrage"_s);
    EXPECT_EQ(f.edtText->toPlainText(), u"Zaun am Sportplatz"_s);
    // Request 5 names no firm, yet the single seeded one, F1, is shown.
    EXPECT_EQ(f.cboFirm->currentText(), u"Bauhof"_s) << "the only works";

    // Sums over both day rows: 1000 + 500 here, (10 + 5) * 2 = 30 next, then 200 + 50 = 250, 7 * 2
    // = 14 and 3 * 2 = 6.
    EXPECT_DOUBLE_EQ(zahl(f.txtPersonal), 1500) << f.txtPersonal->text().toStdString();
    EXPECT_DOUBLE_EQ(zahl(f.txtFuhrpark), 30);
    EXPECT_DOUBLE_EQ(zahl(f.txtMaterial), 250) << "material with fixed prices";
    EXPECT_DOUBLE_EQ(zahl(f.txtFremd), 14);
    EXPECT_DOUBLE_EQ(zahl(f.txtZuschlaege), 6);
    EXPECT_DOUBLE_EQ(zahl(f.txtFestpreis), 50);
    EXPECT_DOUBLE_EQ(zahl(f.txtAnsatz), 5000);
    // The rest takes off 200 for material, not the 250 shown above, since budgetfeskostbg is 0:
    // 5000 - 1500 - 200 = 3300.
    EXPECT_DOUBLE_EQ(zahl(f.txtRest), 5000 - 1500 - 200);
    EXPECT_FALSE(rot(f.txtRest));

    for (QWidget *w : std::initializer_list<QWidget *>{f.txtAnfrage, f.txtAkz, f.txtDatum, f.cboStatus, f.cboFirm,
                                                        f.chkEilauftrag, f.txtPersonal, f.txtRest})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.edtRuecktext->isReadOnly());
    EXPECT_TRUE(f.edtText->isReadOnly());

    drueckeTaste(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isClosed());
    EXPECT_TRUE(boxen().isEmpty()) << "no question";
}

TEST_P(Beauan, UeberzogenesBudgetRotUndUnbekannteNummerLeer)
{
    {
        // post U2: 100 budgeted, nothing booked on it, but the order's material
        // on its own material post counts
        beauan f(6);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_DOUBLE_EQ(zahl(f.txtAnsatz), 100);
        EXPECT_DOUBLE_EQ(zahl(f.txtRest), 100 - 200);
        EXPECT_TRUE(rot(f.txtRest));
        klicken(f.butZurueck);
        EXPECT_TRUE(f.isClosed());
    }
    // No request 99 is seeded. Opening still succeeds, the title keeps its prefix with an empty
    // name, and the amounts read 0, which must not count as overdrawn and turn red.
    beauan f(99);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anfrage von "_s);
    EXPECT_TRUE(f.txtAkz->text().trimmed().isEmpty());
    EXPECT_TRUE(f.txtRueckmeldung->text().trimmed().isEmpty());
    for (const geteingabefeld *z : {f.txtPersonal, f.txtMaterial, f.txtFestpreis, f.txtAnsatz, f.txtRest})
        EXPECT_DOUBLE_EQ(zahl(z), 0) << z->objectName().toStdString();
    EXPECT_FALSE(rot(f.txtRest));
    f.Zurueck();
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Beauan, ZusatzinfoZeigtDieFuenfFelderDerselbenAnfrage)
{
    vz::ui::WidgetFormRunner runner;
    vz::ui::setFormRunner(&runner);
    beauan f(5);
    ASSERT_TRUE(oeffnen(f));
    // The steps for the dialog are handed over before the click that opens it, and they end by
    // pressing its first button.
    beimDialog<beauanzi>([&](beauanzi &z) {
        EXPECT_EQ(z.windowTitle(), u"Zusatzinformationen"_s);
        // The array counts from 0: index 0 is zusatz1 and index 4 is zusatz5. Index 1, zusatz2, is
        // not seeded and has to stay empty.
        EXPECT_EQ(z.txtZusatz[0]->text().trimmed(), u"eins"_s);
        EXPECT_TRUE(z.txtZusatz[1]->text().trimmed().isEmpty());
        EXPECT_EQ(z.txtZusatz[4]->text().trimmed(), u"fünf"_s);
        EXPECT_TRUE(z.txtZusatz[0]->isReadOnly());
        klicken(z.butWeiterAbbrechen->Command1);
    });
    klicken(f.butZusatzinfo);
    EXPECT_EQ(f.hauptTabelle()->number("anfrage_nr"), 5) << "the view's record stays";
    f.Zurueck();
    // The runner is local to this test, so the global pointer is taken back before it is
    // destroyed.
    vz::ui::setFormRunner(nullptr);
    beauanAnmelden();
    EXPECT_TRUE(vz::kl::formAngemeldet(u"beauan"_s));
    // An empty entry replaces the one just registered, so that it does not stay behind for later
    // tests.
    vz::kl::formAnmelden(u"beauan"_s, {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Beauan, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
