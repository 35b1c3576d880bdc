// The date dialog veauftplte on both engines: the answer it leaves, the
// message lines of its check with the focus on "Von", Abbrechen and Escape,
// its texts, and the right it opens under.
#include "tests/forms/planung/plandialogtest.h"

#include "forms/planung/veauftplte.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/core/clock.h"
#include "tests/support/environment.h"

using namespace Qt::StringLiterals;

namespace {

// The cases lie around this day: 11 March is just past, 12 March itself still counts as valid.
const QDate kHeute(2026, 3, 12);

// A case runs its step through laufenMit and compares the slot it returns: a period after Weiter,
// an empty text after Abbrechen, the old "alt" after Escape. The clock stands still while a case
// runs, because the check compares both days with today.
class Veauftplte : public vz::test::PlanDialogTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"glprog"_s,
                 {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTPLTE"_s}, {u"byte"_s, 101}}}}};
    }
    void SetUp() override
    {
        PlanDialogTest::SetUp();
        // Without this the clock and the form would be set up although the base fixture had
        // already given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fixed before a dialog can open, so that the past begins at the same day in every run.
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        veauftplteAnmelden();
    }
    void TearDown() override
    {
        // The fixed time belongs to the whole process, not to the fixture, and would otherwise
        // reach later tests. TearDown also runs after a skipped SetUp.
        vz::test::restoreTestClock();
        PlanDialogTest::TearDown();
    }
    // Opens the dialog with ToAwKey at "alt" and runs `schritt`; ToAwKey afterwards.
    QString laufenMit(std::function<void(veauftplte &)> schritt)
    {
        env.set(u"ToAwKey"_s, u"alt"_s);
        EXPECT_TRUE(laufen<veauftplte>(u"veauftplte"_s, {}, std::move(schritt)));
        return env.text(u"ToAwKey"_s);
    }
};

} // namespace

TEST_P(Veauftplte, WeiterLeavesThePeriodOrSaysWhyNot)
{
    // The message is put together from parts that bring their own line breaks. With just the end
    // in the past it is bis + schluss and so starts with a break; with both days refused, von
    // stands in front and the break separates the two lines.
    const QString schluss = u"\n\nÄndern der Termine kann nicht durchgeführt werden!"_s;
    const QString von = u"Das Von-Datum liegt in der Vergangenheit"_s;
    const QString bis = u"\nDas Bis-Datum liegt in der Vergangenheit"_s;
    struct Fall {
        QDate von, bis;
        QString antwort;  // "" when the dialog stays open
        QString meldung;
    } faelle[] = {
        {kHeute, kHeute, u"12.03.2026-12.03.2026"_s, {}},
        {QDate(2026, 4, 20), QDate(2026, 4, 10), u"20.04.2026-10.04.2026"_s, {}}, // a start after the end as given
        {QDate(2026, 3, 11), QDate(2026, 3, 20), {}, von + schluss},
        {kHeute, QDate(2026, 3, 11), {}, bis + schluss}, // begins with an empty line
        {QDate(), QDate(), {}, von + bis + schluss},      // both start empty
    };
    // The last row shows that an empty day is treated like a past one, with the same two lines.
    for (const Fall &f : faelle) {
        SCOPED_TRACE((f.von.toString() + u" - "_s + f.bis.toString()).toStdString());
        const QString ergebnis = laufenMit([&](veauftplte &d) {
            EXPECT_TRUE(d.getVon->getDatum->datum().isNull() && d.getBis->getDatum->datum().isNull())
                << "both start empty";
            d.getVon->getDatum->setDatum(f.von);
            d.getBis->getDatum->setDatum(f.bis);
            // The focus is put on the end day first, so that finding it on Von later can only be
            // the work of the check.
            d.getBis->getDatum->setFocus();
            d.butWeiter->click();
            EXPECT_EQ(d.isClosed(), !f.antwort.isEmpty());
            // A refused period leaves the dialog open, and Abbrechen has to close it. That clears
            // the slot, which is why the refused rows expect an empty answer and not "alt".
            if (!d.isClosed()) {
                EXPECT_EQ(d.focusWidget(), d.getVon->getDatum) << "the focus goes to Von";
                EXPECT_EQ(d.getBis->getDatum->datum(), f.bis) << "the days stay";
                d.butAbbrechen->click();
            }
        });
        EXPECT_EQ(ergebnis, f.antwort);
        // Both complaints arrive in one box, not in two.
        EXPECT_EQ(boxes(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        // Boxes add up over the loop, so each row starts with none.
        interaction().clear();
    }
}

TEST_P(Veauftplte, AbbrechenEmptiesTheSlotEscapeLeavesIt)
{
    EXPECT_EQ(laufenMit([](veauftplte &d) {
                  d.getVon->getDatum->setDatum(kHeute);
                  d.getBis->getDatum->setDatum(kHeute);
                  d.butAbbrechen->click();
              }),
              QString());
    // A day is entered here too, so Escape is shown to drop the entry without touching the slot.
    EXPECT_EQ(laufenMit([](veauftplte &d) {
                  d.getVon->getDatum->setDatum(kHeute);
                  d.escape();
              }),
              u"alt"_s);
}

TEST_P(Veauftplte, ItsTexts)
{
    laufenMit([](veauftplte &d) {
        EXPECT_EQ(d.labZeitraum->text(), u"Neuer Ausführungszeitraum für markierte Datensätze:"_s);
        EXPECT_EQ(d.butWeiter->text(), u"&Weiter"_s);
        EXPECT_EQ(d.butAbbrechen->text(), u"A&bbrechen"_s);
        // The weekday label follows the day that is set; 14 March 2026 is two days after the fixed
        // today.
        d.getVon->getDatum->setDatum(QDate(2026, 3, 14));
        EXPECT_EQ(d.getVon->labWochentag->text(), u"Samstag"_s);
    });
    EXPECT_EQ(runner.runs().last().caption, u"Termin Planung ändern"_s);
}

TEST_P(Veauftplte, OpensUnderItsRight)
{
    // Index 100 is the seeded byte 101 counted from zero. The other places stay at 2, so just this
    // one decides.
    QString rechte(254, u'2');
    rechte[100] = u'0';
    env.set(u"rechteprog"_s, rechte);
    env.set(u"ToAwKey"_s, u"alt"_s);
    EXPECT_TRUE(vz::kl::oeffneForm(u"veauftplte"_s));
    // Opening reports true either way; the recorded run tells that no dialog appeared.
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"alt"_s);

    // With 1 the dialog opens, but Weiter is locked and Abbrechen remains as the way out.
    rechte[100] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufenMit([](veauftplte &d) {
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.butWeiter->isEnabled()) << "read only";
        EXPECT_TRUE(d.butAbbrechen->isEnabled());
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftplte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
