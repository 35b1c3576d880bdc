// The staff booking form offscreen on both engines, with its real parts: the
// openings (the newest line of a disposition in status 5, one given line, a
// new line on a given order), a new booking saved through the one writer, a
// failure between two tables leaving every table as it was, the team-booking
// refusal that still lets invoicing go on, the delete menu opening the
// rebooking form by name, the buttons to the other booking forms, and the
// writer's options of the staff booking: the other lines' totals kept, the
// ledger row moved by the staff share, the done box closing order,
// dispositions, plans and request in the save, the picked plan done.
#include "forms/buchen/veauftpe.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include "tests/forms/buchungsformtest.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"
#include "tests/programs/hooktest.h"
#include "tests/klassen/suchentest.h"
#include "tests/support/environment.h"

using namespace Qt::StringLiterals;
using vz::buch::Staging;
using vz::test::zeile;

namespace {

// Fixture for the staff booking form. The seeds hold three dispositions, each with one staff line:
// B1 4 (status 5), B1 6 and B2 1 (status 1). A new booking on B1 therefore gets disposition number
// 7, the number most tests query by and delete again. The helpers type into the real fields,
// stand() photographs the tables for before-and-after comparisons, and the form under test lives
// in f.
class Veauftpe : public vz::test::Buchungsformtest {
protected:
    // Extends the base's person data instead of replacing it, since the staff lines below name P1
    // and P2. The times are chosen so that amounts are easy to follow: P2 has two hours at 20 on
    // B1 4, which makes 40, and P1 has one hour at 40 on B1 6.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> s = personenstamm();
        s += {
            {u"auftkopf"_s, {auftragB1(), zeile({{"auft_nr", u"B2"_s}, {"status", 1}, {"aart_nr", u"A1"_s}, {"wiesatz", 1}})}},
            // B1 4 booked (status 5), B1 6 newer but only planned, B2 1 the target of a rebooking
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Vier"_s}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 6}, {"dispdat", QDate(2026, 3, 12)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 1}, {"text", u"Sechs"_s}}),
              zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 1}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 1}, {"text", u"Umgebucht"_s}})}},
            {u"auftpers"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"pers_nr", u"P2"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"vonuhr", u"07:00"_s}, {"bisuhr", u"09:00"_s},
                     {"anzstd", 2.0}, {"estdsatz", 20.0}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 6}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 12)}, {"anzstd", 1.0}, {"estdsatz", 40.0}}),
              zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 1}, {"pers_nr", u"P2"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"anzstd", 2.0}, {"estdsatz", 20.0}})}},
        };
        return s;
    }

    // The base set-up has to come first: it provides env and the database session which everything
    // after it uses.
    void SetUp() override
    {
        Buchungsformtest::SetUp();
        // A skip or a fatal failure in the base leaves just that function, not this one. Without
        // the check the rest would run on a half-built environment and hide the real cause.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A pause account is set for all tests here, so that a pause has somewhere to be booked.
        // The test on surcharge units empties the setting to see that no row is then written.
        env.set(u"zkto_pause"_s, u"PAUSE"_s);
        vz::kl::vebuchpersAnmelden();
    }

    // Undoes what a test may have left behind, in an order that matters: the form goes before the
    // base is torn down, because as a member it would otherwise live until the fixture's
    // destructor, which googletest runs after TearDown.
    void TearDown() override
    {
        vz::test::restoreTestClock();
        vz::kl::listenteilAnmelden(u"vebuchpers"_s, {});
        // A test that failed early never opened a form, and many tests reset theirs at the end, so
        // the pointer may be null here.
        if (f) {
            f->done(0);
            f.reset();
        }
        Buchungsformtest::TearDown();
    }

    // Creates the form and opens it; without arguments it browses, with four arguments it is
    // opened for one staff line. A test that opens a second form ends the first one before,
    // because the assignment builds the new form while the old one still exists. The ASSERT leaves
    // this helper and not the calling test.
    void oeffneForm(const QVariantList &argumente = {}, const Personenbuchungsregeln &regeln = {})
    {
        f = std::make_unique<veauftpe>(argumente, regeln);
        ASSERT_TRUE(oeffnen(*f));
    }
    // This accessor and the ones after it reach through f, so they may be called only between
    // oeffneForm and the reset of the form.
    vz::kl::vebuchmaske &m() { return *f->oBuchen; }
    vz::kl::vebuchpers &pers() { return f->personen(); }
    QString gezeigt() const { return f->dispositionsschluessel(); }
    // Reads the person from the main table's current row, not from the entry fields. Tests compare
    // both to see that cursor and mask agree. Trimmed because key columns can come back padded
    // with blanks.
    QString zeilePerson() const { return f->hauptTabelle()->value(u"pers_nr"_s).toString().trimmed(); }

    // A new booking: order B1 (its activity comes with it), the date, a person with times.
    void neueBuchung(const QString &von = u"07:00"_s, const QString &bis = u"09:30"_s)
    {
        // The default times give the numbers used throughout: 07:00 to 09:30 is 2.5 hours or 150
        // minutes, and at P1's rate of 40 that is a cost of 100. The helper neither calls Neu()
        // nor saves; the caller does both, so that it can disturb the entry in between.
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
        eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
        personEingeben(u"P1"_s, von, bis);
    }
    void personEingeben(const QString &nr, const QString &von, const QString &bis)
    {
        // The qualified name is needed: this three-text version hides the base's function of the
        // same name, so an unqualified call with pers() as its first argument would not compile.
        Buchungsformtest::personEingeben(pers(), nr, von, bis);
    }
    // A new booking in the staff form or its older variant (its recalculation declined) on order B1, with object
    // O1 standing in the header as a pick leaves it.
    void neueBuchungMitObjekt(bool aelter)
    {
        // The answer has to be waiting before the form is opened, because the older form asks
        // about the recalculation while it opens.
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        // A failure here returns from the helper alone, which is why its callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(f->Neu());
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
        vz::kl::tastenpufferAbarbeiten(); // the keys the order's take-over put in, as right after it
        // Setting the key and refreshing shows the object without running the lookup's own
        // take-over. The test decides afterwards whether to trigger that, for example with
        // klicken(1).
        m().oAuftrag->getObje_Nr->setSchluessel(u"O1"_s);
        m().oAuftrag->getObje_Nr->Refresh();
    }

    // Photographs dispositions, staff lines, time values and order states as text, one entry per
    // row with the columns joined by a bar, such as B1|7|5|2026-03-12|100. Two snapshots are equal
    // only if no listed column changed. Columns outside these queries, such as the plan or invoice
    // fields, are not covered and are asserted separately.
    QStringList stand()
    {
        QStringList out;
        // Each query sorts its rows by key. Without that the engines could return the same rows in
        // different order and equal tables would compare as different.
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, dispdat, eperskostbg FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, pers_nr, lfd_nr, vonuhr, bisuhr, anzstd, estdsatz FROM {auftpers} "
              "ORDER BY auft_nr, disp_nr, pers_nr",
              "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, auft_nr, zkto_nr",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"})
            out += zeilenText(sql);
        return out;
    }
    // Owns the one form open at a time. Null before oeffneForm and after a reset; TearDown relies
    // on that.
    std::unique_ptr<veauftpe> f;
};

TEST_P(Veauftpe, OpensOnTheNewestLineOfABookedDispositionOrWithOnlyNewWhenThereIsNone)
{
    oeffneForm();
    EXPECT_EQ(f->windowTitle(), u"Personen buchen"_s);
    // Was tells how the form was opened: 0 without arguments as here, 1 when the four arguments
    // find a staff line, 2 when they do not and a new booking starts. It also decides whether the
    // form closes after a save.
    EXPECT_EQ(f->Was, 0);
    // B1 6 is newer but only planned: the view steps back to B1 4
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(zeilePerson(), u"P2"_s);
    // The person is asserted in the row and in the mask, because the view stepped from one line to
    // another while opening and both have to have followed.
    EXPECT_EQ(pers().getPers_Nr->schluesselText().trimmed(), u"P2"_s);
    EXPECT_EQ(pers().getZeitVon->wert().toString(), u"07:00"_s);
    EXPECT_EQ(f->labIntegriert->caption(), u"Gebucht"_s);
    EXPECT_TRUE(f->lNavButton);
    EXPECT_TRUE(f->lLoeschenButton);
    // the navigation walks the staff lines by date, person and order
    ASSERT_TRUE(f->NaechsterSatz());
    // B1 4 and B2 1 share the 11th and the person P2, so the order number decides between them. B1
    // 6 comes last although its order is B1, because its date is the 12th.
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));
    ASSERT_TRUE(f->NaechsterSatz());
    EXPECT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_EQ(zeilePerson(), u"P1"_s);
    // The first form is ended before the table is changed underneath it, and the second one opens
    // on the changed state alone.
    f->done(0);
    f.reset();

    // no disposition in status 5: the oldest line, only "Neu" (and invoicing) left
    ausfuehren("UPDATE {auftdisp} SET auftstatus = 1");
    // With all dispositions in status 1 there is nothing to step back to, so the form falls back
    // to the first line by date. The flags after it show that such a line can be looked at but not
    // navigated from, saved or deleted.
    oeffneForm();
    EXPECT_EQ(zeilePerson(), u"P2"_s);
    EXPECT_EQ(f->hauptTabelle()->value(u"dispdat"_s).toDate(), QDate(2026, 3, 11));
    EXPECT_FALSE(f->lNavButton);
    EXPECT_FALSE(f->lSpeichernButton);
    EXPECT_FALSE(f->lVerwerfenButton);
    EXPECT_FALSE(f->lLoeschenButton);
    EXPECT_TRUE(f->lNeuButton);
    EXPECT_TRUE(f->lFakturierenButton);
}

TEST_P(Veauftpe, OpeningWithoutAnyStaffLineShowsAnEmptyMask)
{
    // Removes the staff lines and leaves the dispositions, including B1 4 in status 5. The form
    // works on staff lines, so a booked disposition alone gives it nothing to show.
    ausfuehren("DELETE FROM {auftpers}");
    // The number of message boxes so far is noted before the step under test; boxenSeit(n) later
    // returns those that came after it. This pattern is used in the whole file, and an empty list
    // means that nothing was said.
    const auto n = boxen().size();
    oeffneForm();
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_FALSE(f->lNavButton);
    EXPECT_TRUE(f->lNeuButton);
    EXPECT_EQ(boxenSeit(n), QStringList{});
}

TEST_P(Veauftpe, ANewBookingIsStoredThroughTheWriterAndAFailureBetweenTwoTablesLeavesNothing)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    EXPECT_TRUE(f->ModusNeu);
    // Taken after Neu() and before the first refused save, so one snapshot serves both failures
    // that follow: the missing person and the collision between two tables.
    const QStringList vorher = stand();
    // the person first, before the header's checks
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie müssen eine Person erfassen !"_s});
    // The same form goes on after the refusal; the entry is typed into the new booking that is
    // still open.
    neueBuchung();

    // a failure after the first table: another row takes the new disposition's key
    schluesselVergeben();
    n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    // The hook applies to the whole process, not to one form. It has to be removed before the
    // retry, which would otherwise be open to the same interference.
    vz::db::setTestHook({});
    // Equality with the earlier state covers the competing row too: it was written inside the
    // save's transaction and disappeared when that was rolled back. That is also why the retry can
    // still use number 7.
    EXPECT_EQ(stand(), vorher) << "every table as it was";
    EXPECT_TRUE(f->ModusNeu);
    // The save had already moved the typed person from the fields into the list. One entry in the
    // list shows that the failure did not throw it away, so the user need not type it again.
    EXPECT_EQ(pers().oleListbox->ListCount(), 1) << "the entry kept";

    // the retry writes once; the form shows the saved line
    n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});
    // The expected rows follow from the entry: 2.5 hours at 40 give the cost of 100, the staff
    // line keeps hours (2.5), and the time value on account 0100 keeps minutes (150). The new
    // number 7 is one above the highest on B1, which is 6.
    const QStringList s = stand();
    EXPECT_TRUE(s.contains(u"B1|7|5|2026-03-12|100"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|7|P1|1|07:00|09:30|2.5|40"_s)) << s.join(u'\n').toStdString();
    // The time value is tied to the booking by a combined key of order and disposition number. It
    // is built with the program's own function instead of being spelled out, and trimmed like the
    // text read from the table.
    EXPECT_TRUE(s.contains(u"P1|0100|"_s + vz::buch::buchungsschluessel(u"B1"_s, 7).trimmed() + u"|150"_s))
        << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|4"_s)) << "the order in work";
    EXPECT_FALSE(f->ModusNeu);
    // After the save the form leaves new-booking mode and stands on the stored line. Key, person
    // and number are checked separately because the first comes from the mask and the others from
    // the main table's row.
    EXPECT_EQ(gezeigt(), schluessel("B1", 7));
    EXPECT_EQ(zeilePerson(), u"P1"_s);
    EXPECT_EQ(f->hauptTabelle()->value(u"disp_nr"_s).toInt(), 7);
    EXPECT_FALSE(f->entladen()) << "opened for browsing: stays open";
}

TEST_P(Veauftpe, FourArgumentsOpenOneLineOrANewOneOnTheOrderAndCloseAfterTheSave)
{
    // a line that exists: shown, changed, saved, closed
    oeffneForm({u"B1"_s, 6, u"P1"_s, 1});
    // All four arguments match P1's line on B1 6, so the form shows that line although its
    // disposition is not in status 5. The step back to a booked disposition applies to browsing.
    EXPECT_EQ(f->Was, 1);
    EXPECT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_EQ(pers().getPers_Nr->schluesselText().trimmed(), u"P1"_s);
    pers().getZeitVon->setWert(u"08:00"_s);
    pers().getZeitBis->setWert(u"11:00"_s);
    // setWert puts a value in the field without the key events of a user, so the hours have to be
    // recomputed by hand: 08:00 to 11:00 becomes 3. Tests that set a time this way call this
    // before they save.
    pers().zeitenrechnen(true);
    ASSERT_TRUE(f->Speichern());
    EXPECT_TRUE(f->entladen());
    EXPECT_EQ(zeilenText("SELECT vonuhr, bisuhr, anzstd FROM {auftpers} WHERE disp_nr = 6"),
              QStringList{u"08:00|11:00|3"_s});
    // No done(0) is needed here, because the form has already unloaded itself after its save.
    f.reset();

    // no such line: a new booking on the given order, closed after its save
    oeffneForm({u"B1"_s, 9, u"P1"_s, 1});
    // Number 9 does not exist on B1. The order is kept from the arguments, but the number is not:
    // the booking saved below gets 7, the next one free.
    EXPECT_EQ(f->Was, 2);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().oAuftrag->getAuft_Nr->schluesselText().trimmed(), u"B1"_s);
    // The field's text alone would not prove that the order was accepted. The mask's own value
    // shows that the take-over ran as if the number had been typed.
    EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s) << "the order taken over";
    eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
    personEingeben(u"P1"_s, u"12:00"_s, u"13:00"_s);
    ASSERT_TRUE(f->Speichern());
    EXPECT_TRUE(f->entladen());
    // The query asks for number 7 and not for the 9 that was passed in. 12:00 to 13:00 gives the
    // one hour.
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr, anzstd FROM {auftpers} WHERE disp_nr = 7"),
              QStringList{u"7|P1|1"_s});
}

TEST_P(Veauftpe, InvoicingAFormOpenedForOneLineSavesInvoicesAndThenCloses)
{
    oeffneForm({u"B1"_s, 6, u"P1"_s, 1});
    // Makes sure this is the kind of form that closes after a save; otherwise the rest of the test
    // would prove nothing.
    ASSERT_EQ(f->Was, 1);
    pers().getZeitVon->setWert(u"08:00"_s);
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    const auto n = boxen().size();
    // the save closes such a form; the invoicing that follows still runs, then it closes
    EXPECT_TRUE(f->Fakturieren());
    // The message comes from the invoicing step, so its appearance shows that the step still ran
    // after the save. It says that no selection is stored, because the test sets up none, and
    // Fakturieren still reports success.
    EXPECT_EQ(boxenSeit(n), QStringList{u"Es ist keine Anwahl hinterlegt worden!"_s});
    EXPECT_TRUE(f->entladen());
    EXPECT_EQ(zeilenText("SELECT vonuhr, bisuhr FROM {auftpers} WHERE disp_nr = 6"), QStringList{u"08:00|10:00"_s});
}

TEST_P(Veauftpe, ATeamBookingIsNotChangedHereYetItCanBeInvoiced)
{
    // A second person on B1 4 is what makes it a team booking for the form. P2's line from the
    // seeds is already there.
    ausfuehren("INSERT INTO {auftpers} (auft_nr, disp_nr, pers_nr, lfd_nr, dispdat, anzstd) "
               "VALUES ('B1', 4, 'P1', 1, '2026-03-11', 2)");
    oeffneForm();
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    // A real change is made first, so that the refusal is seen to protect the table from something
    // that would otherwise be written.
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    const QStringList vorher = stand();
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Diese Buchung wurde mit der Teambuchen-Maske erzeugt!\rSie kann auch nur "
                                        "von dort aus geändert werden."_s});
    // The refusal leaves a mark. Fakturieren saves first and would stop at a failed save; the
    // assertions below show that it goes on when the failure was this refusal, and that it clears
    // the mark afterwards.
    EXPECT_TRUE(f->Team);
    EXPECT_EQ(stand(), vorher);

    // invoicing goes on after that refusal (here without a catalogue entry) and clears the mark
    n = boxen().size();
    EXPECT_TRUE(f->Fakturieren());
    EXPECT_EQ(boxenSeit(n), (QStringList{u"Diese Buchung wurde mit der Teambuchen-Maske erzeugt!\rSie kann auch nur "
                                         "von dort aus geändert werden."_s,
                                         u"Es ist keine Anwahl hinterlegt worden!"_s}));
    // If the mark stayed set, a later save that fails for another reason could be mistaken for
    // this refusal.
    EXPECT_FALSE(f->Team);
    EXPECT_EQ(stand(), vorher);
}

TEST_P(Veauftpe, TheDeleteMenuOpensTheRebookingFormByName)
{
    // the rebooking form moves B1 4 to B2 1
    fake(u"veauftumbu"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("B2", 1)); });
    oeffneForm();
    EXPECT_FALSE(f->geaendert());
    // the menu closed without a choice: the rebooking form for this disposition
    imKurzmenue(Qt::Key(0));
    // Loeschen returns true because something happened: the booking now belongs to another
    // disposition. geoeffnet records each faked form as its name with its arguments, here order,
    // disposition number and false.
    EXPECT_TRUE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{u"veauftumbu(B1,4,false)"_s});
    // the same person's line on the new disposition, counted as changed
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));
    EXPECT_EQ(zeilePerson(), u"P2"_s);
    EXPECT_TRUE(f->geaendert());
    // The faked form hands its answer over in this environment value. The form empties it after
    // reading, so that an old key cannot be taken for the answer of the next form opened.
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), QString());

    // a rebooking cancelled there changes nothing
    fake(u"veauftumbu"_s);
    // Drops the changed state left by the rebooking and keeps the view on B2 1, as the arguments
    // in the next check show.
    ASSERT_TRUE(f->Verwerfen());
    geoeffnet.clear();
    // Here the rebooking is chosen by its key, while the first pass closed the menu without a
    // choice. Both ways open the same form. The fake now sets no key, which stands for a cancelled
    // rebooking.
    imKurzmenue(Qt::Key_U);
    EXPECT_FALSE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{u"veauftumbu(B2,1,false)"_s});
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));

    // an invoiced disposition: no menu, nothing opened
    ausfuehren("UPDATE {auftdisp} SET auftstatus = 6 WHERE auft_nr = 'B2'");
    // The status was changed behind the form's back, so the form has to read the line again before
    // it can know that the disposition is invoiced.
    f->cursorfuellen();
    geoeffnet.clear();
    EXPECT_FALSE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{});
}

TEST_P(Veauftpe, DeletingTheDispositionFromTheMenuRemovesItAndShowsTheNextLine)
{
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    const auto n = boxen().size();
    // The deletion asks for confirmation, so the answer is prepared before the menu is opened.
    interaction().answer(vz::ui::Answer::Yes);
    imKurzmenue(Qt::Key_L);
    EXPECT_TRUE(f->Loeschen()) << boxenSeit(n).join(u" | "_s).toStdString();
    // Only the first box is compared; what else may be said during the deletion is left open here.
    EXPECT_EQ(boxenSeit(n).value(0), u"Wollen Sie diese Disposition tatsächlich löschen ?"_s);
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'B1' AND disp_nr = 4"), QStringList{u"0"_s});
    // The staff line has to go together with its disposition. A line left over would still be
    // found by the navigation, which walks the staff lines.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE auft_nr = 'B1' AND disp_nr = 4"), QStringList{u"0"_s});
    // the deleted line was the first: the view on the first line left, in its order
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));
    EXPECT_EQ(zeilePerson(), u"P2"_s);
    // After a deletion the main table has to keep its sort order. In another order NaechsterSatz
    // below would not lead from B2 1 to B1 6.
    EXPECT_EQ(f->hauptTabelle()->order().toLower(), u"auftpers_2"_s);

    // from a line further down the view steps back one line
    ASSERT_TRUE(f->NaechsterSatz());
    // B1 6 is now the last line. Deleting it leaves nothing after it, so the view can only go back
    // to B2 1.
    ASSERT_EQ(gezeigt(), schluessel("B1", 6));
    interaction().answer(vz::ui::Answer::Yes);
    imKurzmenue(Qt::Key_L);
    EXPECT_TRUE(f->Loeschen());
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));
}

// What another workstation closed after the entry was typed: the booking
// period, the order (the save of every booking form on one disposition
// checks a new booking's order again). Each refuses the save with its
// message, nothing written, the entry kept for the retry.
TEST_P(Veauftpe, ANewBookingWhosePeriodOrOrderWasClosedMeanwhileIsRefusedAndKept)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    // The booking is typed once for both cases. That works because a refusal keeps the entry,
    // which is part of what is tested.
    neueBuchung();
    // schliessen plays the other workstation after the entry was typed, oeffnen takes it back, so
    // that the next case fails for its own reason and not for the one before.
    struct Fall {
        const char *meldung;
        std::function<void()> schliessen, oeffnen;
    } const faelle[] = {
        {"Sie können nicht in abgeschlossene Perioden buchen !",
         [&] { env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 20)); }, [&] { env.set(u"BuchungsPeriode"_s, QString()); }},
        {"Dieser Auftrag ist bereits als erledigt gekennzeichnet!",
         [&] { ausfuehren("UPDATE {auftkopf} SET status = 3 WHERE auft_nr = 'B1'"); },
         [&] { ausfuehren("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'B1'"); }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        fall.schliessen();
        // Photographed after the closing step, because stand() contains the order's status and
        // would otherwise show the test's own change as a difference.
        const QStringList vorher = stand();
        const auto n = boxen().size();
        EXPECT_FALSE(f->Speichern());
        EXPECT_EQ(boxenSeit(n), QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(stand(), vorher);
        EXPECT_TRUE(f->ModusNeu);
        // The person has already been moved to the list when the writer refuses. In the test on
        // header checks the refusal comes earlier and the list is still empty.
        EXPECT_EQ(pers().oleListbox->ListCount(), 1);
        fall.oeffnen();
    }
}

TEST_P(Veauftpe, AHeaderCheckRefusingTheSaveIsSaidOnceAndThePendingEntryStaysForTheRetry)
{
    // A cost centre that exists is needed for mending the first case; nothing in the new booking
    // picks it by itself.
    ausfuehren("INSERT INTO {kost} (kost_nr, bez) VALUES ('K7', 'Eigene')");
    struct Fall {
        const char *was, *kost, *meldung;
        std::function<void(vz::kl::vebuchmaske &)> fehler, behoben;
    };
    // The first case needs no step that spoils the entry, since a new booking on B1 has no cost
    // centre and the setting 2 asks for one. The second clears the activity that came with the
    // order, and runs with setting 0 so that the cost centre check stays silent.
    const QList<Fall> faelle{
        {"no cost centre under Kost 2", "2", "Sie müssen eine Kostenstelle erfassen !", {},
         [](vz::kl::vebuchmaske &m) {
             m.oAuftrag->getKost_Nr->setSchluessel(u"K7"_s);
             m.oAuftrag->getKost_Nr->Refresh();
         }},
        {"no activity", "0", "Sie müssen eine Tätigkeit erfassen !",
         [](vz::kl::vebuchmaske &m) { m.oTaetigkeit->getAart_Nr->schluesselLeeren(); },
         [](vz::kl::vebuchmaske &m) {
             m.oTaetigkeit->getAart_Nr->setSchluessel(u"A1"_s);
             m.oTaetigkeit->getAart_Nr->Refresh();
         }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Set before the form is opened, so that the form is built and filled under the setting of
        // the case.
        env.set(u"kost"_s, QString::fromLatin1(fall.kost));
        oeffneForm();
        ASSERT_TRUE(f->Neu());
        neueBuchung();
        // Calling an empty std::function throws std::bad_function_call, and the first case has
        // none.
        if (fall.fehler)
            fall.fehler(m());
        const QStringList vorher = stand();
        const auto n = boxen().size();
        EXPECT_FALSE(f->Speichern());
        EXPECT_EQ(boxenSeit(n), QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(stand(), vorher) << "nothing written";
        EXPECT_TRUE(f->ModusNeu);
        // the pending entry stands in its fields, not taken over
        EXPECT_EQ(pers().oleListbox->ListCount(), 0);
        // The person and the end time are still in their fields, so the same save can be repeated
        // after the header is mended without typing anything again.
        EXPECT_EQ(pers().getPers_Nr->schluesselText().trimmed(), u"P1"_s);
        EXPECT_EQ(pers().getZeitBis->text(), u"09:30"_s);
        // mended, the same entry is saved
        fall.behoben(m());
        ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u'|').toStdString();
        EXPECT_EQ(zeilenText("SELECT pers_nr, vonuhr, bisuhr FROM {auftpers} WHERE disp_nr = 7"),
                  QStringList{u"P1|07:00|09:30"_s});
        // Takes the saved booking back so that the next case gets number 7 again. The order's
        // status is set back as well, because a new booking moves the order on.
        f->done(0);
        f.reset();
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {zeitwert}");
        ausfuehren("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'B1'");
    }
}

TEST_P(Veauftpe, AnotherBookingFormSavesANewBookingFirstAndAsksBeforeDroppingChanges)
{
    // Both forms are replaced by fakes that only record the call. What matters is when they are
    // opened and with which arguments.
    fake(u"veauftfm"_s);
    fake(u"veauftar"_s);
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    // new-booking mode: saved first, then opened with the new disposition
    auto n = boxen().size();
    // The buttons are found by object name, as the form offers no member for them that the test
    // uses.
    klicken(f->findChild<cmdbutton *>(u"butFahrzeuge"_s));
    EXPECT_EQ(geoeffnet, QStringList{u"veauftfm(F,B1,7)"_s});
    EXPECT_EQ(boxenSeit(n), QStringList{});
    // The row is already stored when the vehicle form has been called. The other form works on a
    // disposition in the database and could not be given number 7 before.
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr = 7"), QStringList{u"7|P1"_s});
    EXPECT_FALSE(f->ModusNeu);

    // a shown booking with changes asks; "Nein" drops them and the mask is refilled
    pers().getZeitBis->setWert(u"12:00"_s);
    pers().zeitenrechnen(true);
    // Recomputing the times leaves the change in the entry fields. uebernehmen moves it into the
    // booking's list, which is what the following check of geaendert relies on.
    ASSERT_TRUE(pers().uebernehmen());
    ASSERT_TRUE(f->geaendert());
    geoeffnet.clear();
    n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    klicken(f->findChild<cmdbutton *>(u"butArtikel"_s));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(geoeffnet, QStringList{u"veauftar(B1,7)"_s});
    // The stored time is back in the mask. The dropped 12:00 must not stay visible, because a
    // later save would write it.
    EXPECT_EQ(pers().getZeitBis->wert().toString(), u"09:30"_s);
    EXPECT_EQ(zeilenText("SELECT bisuhr FROM {auftpers} WHERE disp_nr = 7"), QStringList{u"09:30"_s});

    // the order information asks the same question; "Ja" saves first
    fake(u"veauftueau"_s);
    pers().getZeitBis->setWert(u"11:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(pers().uebernehmen());
    geoeffnet.clear();
    n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    // This button belongs to the header part and not to the form, yet it goes through the same
    // question before another form is opened.
    klicken(m().oAuftrag->butInfoAuftrag);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueau(B1,2)"_s});
    EXPECT_EQ(zeilenText("SELECT bisuhr FROM {auftpers} WHERE disp_nr = 7"), QStringList{u"11:00"_s});

    // a refused save in new-booking mode opens nothing
    ASSERT_TRUE(f->Neu());
    geoeffnet.clear();
    klicken(f->findChild<cmdbutton *>(u"butMaschinen"_s));
    EXPECT_EQ(geoeffnet, QStringList{});
    EXPECT_TRUE(f->ModusNeu);
}

TEST_P(Veauftpe, ABookingPickedInTheHeaderBarAsksBeforeDroppingChangesAndShowsItsLine)
{
    // The fake answers with B1 6 as if the user had picked that booking in the selection.
    fake(u"toauftpersaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("B1", 6)); });
    oeffneForm();
    // The bar is created by the form; it is checked before the test reaches through the pointer
    // below.
    ASSERT_NE(f->suchenBuchen, nullptr);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(pers().uebernehmen());
    // A changed state is needed, since without it the bar would move on without asking.
    ASSERT_TRUE(f->geaendert());

    // "Ja": the change is saved first, then the picked booking's line is shown
    auto n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    // Calls what the bar runs on a pick instead of clicking through it. The save has to come
    // first: once the other line is shown, the changed fields are gone.
    f->suchenBuchen->cursorfuellen();
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(geoeffnet.size(), 1);
    // 07:00 to 10:00 makes 3 hours, and it was written to B1 4, the line left, not to B1 6, the
    // line picked.
    EXPECT_EQ(zeilenText("SELECT bisuhr, anzstd FROM {auftpers} WHERE disp_nr = 4"), QStringList{u"10:00|3"_s});
    EXPECT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_EQ(zeilePerson(), u"P1"_s);

    // a disposition without a staff line: said, the shown line stays
    fake(u"toauftpersaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("B1", 99)); });
    n = boxen().size();
    f->suchenBuchen->cursorfuellen();
    EXPECT_EQ(boxenSeit(n), QStringList{u"Zu dieser Disposition ist keine Personalbuchung vorhanden."_s});
    // Number 99 does not exist. The position before the search has to be restored, or the mask
    // would show one booking while the main table stood on another.
    EXPECT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_EQ(zeilePerson(), u"P1"_s);
}

TEST_P(Veauftpe, SurchargeRowsBeyondTheFiveSlotsStayWhenTheBookingIsChanged)
{
    // six surcharge accounts on B1 4: five fill the slots, the sixth is never shown
    const QString buchung = vz::buch::buchungsschluessel(u"B1"_s, 4);
    {
        // The block limits how long the two tables are in use under these alias names. They are
        // closed at its end, before the form opens its own.
        auto konten = session().use(u"zkto"_s, u"konten"_s);
        auto werte = session().use(u"zeitwert"_s, u"werte"_s);
        ASSERT_TRUE(konten.ok() && werte.ok());
        // Each account gets a different value, 60 times its number, so that a row that was lost,
        // doubled or swapped shows up in the comparison at the end. Person, date and booking key
        // are those of P2's line on B1 4.
        for (int i = 1; i <= 6; ++i) {
            const QString konto = u"Z%1"_s.arg(i);
            ASSERT_TRUE((*konten)->append({{u"zkto_nr"_s, konto}, {u"bez"_s, konto}, {u"typ"_s, 4}, {u"format1"_s, 1}}).ok());
            ASSERT_TRUE((*werte)
                            ->append({{u"pers_nr"_s, u"P2"_s}, {u"datum"_s, QDate(2026, 3, 11)}, {u"zkto_nr"_s, konto},
                                      {u"auft_nr"_s, buchung}, {u"wert"_s, 60 * i}, {u"status"_s, 1}})
                            .ok());
        }
        session().close(u"konten"_s);
        session().close(u"werte"_s);
    }
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // The staff line is changed so that the save really runs and rewrites its surcharge rows.
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // The sixth row is the point: a save that removed all surcharges of the booking and wrote back
    // its five slots would lose Z6 without a word. All six have to be there with their old values.
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr LIKE 'Z%' ORDER BY zkto_nr"),
              (QStringList{u"Z1|60"_s, u"Z2|120"_s, u"Z3|180"_s, u"Z4|240"_s, u"Z5|300"_s, u"Z6|360"_s}));
}

TEST_P(Veauftpe, AStaffChangeKeepsTheOtherLinesTotalsAndMovesTheLedgerRowByTheStaffShare)
{
    // B1 4 on vehicle LKW1: two hours at 20, its ledger row with that staff cost
    ausfuehren("UPDATE {auftdisp} SET fuma_nr = 'LKW1', satzart = 'F', eperskostbg = 40, dispanzstd = 2 "
               "WHERE auft_nr = 'B1' AND disp_nr = 4");
    // The ledger row starts with the staff cost alone, 40. The later update to 150 adds the shares
    // of the other two forms.
    ausfuehren("INSERT INTO {fumakost} (satzart, fuma_nr, datum, kz, ebrutto, auft_nr, disp_nr) "
               "VALUES ('F', 'LKW1', '2026-03-11', 'E', 40, 'B1', 4)");
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // while the staff line is shown, the vehicle and material forms book a line each on the
    // disposition with their totals and their share of the ledger row
    ausfuehren("INSERT INTO {auftfuma} (auft_nr, disp_nr, satzart, fuma_nr, lfd_nr, dispdat, anzstd, egesamtbg) "
               "VALUES ('B1', 4, 'F', 'LKW1', 1, '2026-03-11', 1, 77)");
    // Three units at 11 give the material total of 33 that is set on the disposition below.
    ausfuehren("INSERT INTO {auftarti} (auft_nr, disp_nr, lfd_nr, dispdat, artiart, liefermenge, eeinzelpreis) "
               "VALUES ('B1', 4, 1, '2026-03-11', 1, 3, 11)");
    ausfuehren("UPDATE {auftdisp} SET efuhrkostbg = 77, ematkostbg = 33 WHERE auft_nr = 'B1' AND disp_nr = 4");
    // 150 is 40 for staff, 77 for the vehicle and 33 for the material. The open form still knows
    // the disposition from before these changes.
    ausfuehren("UPDATE {fumakost} SET ebrutto = 150 WHERE auft_nr = 'B1' AND disp_nr = 4");

    // the staff line to three hours
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // The writer may put back just the columns the staff form is responsible for. Writing the
    // whole row as it was read when the form opened would turn 77 and 33 back into the old values.
    EXPECT_EQ(zeilenText("SELECT eperskostbg, ezuskostbg, efuhrkostbg, ematkostbg, dispanzstd FROM {auftdisp} "
                         "WHERE auft_nr = 'B1' AND disp_nr = 4"),
              QStringList{u"60|0|77|33|3"_s})
        << "staff and surcharges written, the vehicle and material totals kept";
    // the stored staff share (40) off, the new one (60) on
    EXPECT_EQ(zeilenText("SELECT kz, fuma_nr, datum, ebrutto FROM {fumakost} WHERE auft_nr = 'B1' AND disp_nr = 4"),
              QStringList{u"E|LKW1|2026-03-11|170"_s});
    // The other forms' lines have to survive the save, not just their totals.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftfuma}"), QStringList{u"1"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftarti}"), QStringList{u"1"_s});
}

TEST_P(Veauftpe, TheDoneBoxClosesOrderDispositionsPlansAndRequestInTheSavesTransaction)
{
    // today is two days after the booking day
    vz::Clock::setFixed(QDateTime(kTag.addDays(2), QTime(10, 0)));
    // Connects order and request, so that closing the order has a request to close with it.
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 31 WHERE auft_nr = 'B1'");
    ausfuehren("INSERT INTO {auft} (anfrage_nr, status, auft_nr) VALUES (31, 5, 'B1')");
    // B1 6 gets status 2 so that the closing has an open disposition to finish, next to B1 4,
    // which is booked already and must stay as it is.
    ausfuehren("UPDATE {auftdisp} SET auftstatus = 2 WHERE auft_nr = 'B1' AND disp_nr = 6");
    // The two plans of B1 differ in status and both have to be closed. The plan of B2 is there to
    // show that another order is left alone.
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('B1', 1, 1), ('B1', 2, 2), ('B2', 1, 1)");
    // Reads the columns that closing an order touches and that stand() does not contain: display
    // mark and completion date, invoice number and date, the request and the plans.
    const auto abschluss = [this] {
        return zeilenText("SELECT auft_nr, status, anzeige, erldat FROM {auftkopf} ORDER BY auft_nr")
               + zeilenText("SELECT auft_nr, disp_nr, auftstatus, rgnr, rgdat FROM {auftdisp} ORDER BY auft_nr, disp_nr")
               + zeilenText("SELECT anfrage_nr, status, fertigdat FROM {auft}")
               + zeilenText("SELECT auft_nr, plan_nr, planstatus, datplanerl FROM {auftplan} ORDER BY auft_nr, plan_nr");
    };
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    // A disabled box could still be ticked by setChecked, so the test first makes sure that a user
    // could have done it.
    ASSERT_TRUE(m().oAuftrag->getctrlErledigt->isEnabled());
    m().oAuftrag->getctrlErledigt->setChecked(true);

    // a failure after the first table: nothing closed, nothing reported, the entry kept
    const QStringList vorher = stand() + abschluss();
    // The hook runs at named points inside the database layer. The flag sits behind a shared_ptr
    // because the closure is stored as a copy and its call operator is const: the copies share one
    // flag and can still change it.
    vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
        // The flag is cleared before the insert, so a point reached during the insert cannot start
        // a second one. The insert takes number 7, the next on B1, just before the save wants to
        // use it.
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
            *einmal = false;
            (void)session().execute(vz::db::Query(
                u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'B1', COALESCE(MAX(\"disp_nr\"), 0) + 1 "
                "FROM {auftdisp} WHERE \"auft_nr\" = 'B1'"_s));
        }
    });
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    // Removed before the tables are read and before the retry.
    vz::db::setTestHook({});
    EXPECT_EQ(stand() + abschluss(), vorher) << "order, dispositions, request and plans as they were";
    EXPECT_TRUE(f->ModusNeu);
    // The tick belongs to the entry that is kept. Losing it would let the retry succeed and leave
    // the order open without anybody noticing.
    EXPECT_TRUE(m().oAuftrag->getctrlErledigt->isChecked());

    // the retry closes all in its one save: the booking day for order, dispositions and
    // request, today for the plans
    n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});
    // Order B1 is done with the booking day. B1 6 goes from status 2 to 6 with invoice number -1
    // and the booking day, while B1 4 and the new B1 7 keep status 5. The request ends in 7. Both
    // plans of B1 get status 9 and the 14th, which is today; order B2 with its disposition and
    // plan is unchanged.
    EXPECT_EQ(abschluss(), (QStringList{u"B1|3|9|2026-03-12"_s, u"B2|1||"_s, u"B1|4|5|0|"_s, u"B1|6|6|-1|2026-03-12"_s,
                                        u"B1|7|5|0|"_s, u"B2|1|1|0|"_s, u"31|7|2026-03-12"_s,
                                        u"B1|1|9|2026-03-14"_s, u"B1|2|9|2026-03-14"_s, u"B2|1|1|"_s}));
}

// The request's web row (the loopback MariaDB) follows only the commit of
// the save that closes the order: a failure between two tables leaves it as
// it was, the retry sends each of its states once.
TEST_P(Veauftpe, TheRequestsWebRowFollowsOnlyTheCommitOfTheSaveThatClosesTheOrder)
{
    VAZIDO_REQUIRE_MARIADB();
    // Puts a request in status 5 with a matching web row in place; the assertions after the failed
    // save show this start state as 0|5.
    anfrageMitWebzeile();
    vz::Clock::setFixed(QDateTime(kTag.addDays(2), QTime(10, 0)));
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    // Without the tick the order would stay open and the request would not reach its last state.
    m().oAuftrag->getctrlErledigt->setChecked(true);
    schluesselVergeben();
    EXPECT_FALSE(f->Speichern());
    // From here on the save is undisturbed, so anything found in the web row afterwards comes from
    // the retry.
    vz::db::setTestHook({});
    EXPECT_EQ(vz::test::webzeile(), u"0|5"_s) << "nothing sent for the failed save";
    // The local request is compared beside the web row. The two have to agree after the failure as
    // well as after the success.
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"5"_s});
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"7"_s});
    // after the commit: the booking's state (6) and the closing's (7), each once
    EXPECT_EQ(vz::test::webzeile(), u"2|7"_s);
}

// The disposition's ledger row in its four cases, through the staff form: a
// row there moves by the staff share (the other shares in it kept), a missing
// one is added with the staff share, and a disposition without a vehicle
// loses its row or gets none.
TEST_P(Veauftpe, TheLedgerRowFollowsTheDispositionsVehicleInItsFourCases)
{
    // zeileDa says whether the ledger row exists before the save, fahrzeug the vehicle on the
    // disposition (empty for none), danach the whole ledger after it.
    struct Fall {
        const char *name;
        bool zeileDa;
        const char *fahrzeug;
        QStringList danach;
    };
    // Both cases with a vehicle end in different amounts. With a row there it is 150 - 40 + 60 =
    // 170, so the 110 of the other lines survive. A missing row starts from the staff share alone,
    // which is 60.
    const QList<Fall> faelle{
        {"there, with a vehicle", true, "LKW1", {u"E|LKW1|2026-03-11|170"_s}},
        {"missing, with a vehicle", false, "LKW1", {u"E|LKW1|2026-03-11|60"_s}},
        {"there, without a vehicle", true, "", {}},
        {"missing, without a vehicle", false, "", {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The form of the previous case is closed here and not at the end of the loop, so the
        // tables are prepared while no form is open. The last one is left to TearDown.
        if (f) {
            f->done(0);
            f.reset();
        }
        // B1 4: P2 two hours at 20 (40), on the case's vehicle; its ledger row
        // holds 40 of staff and 110 of other lines
        ausfuehren("DELETE FROM {fumakost} WHERE 1 = 1");
        // Sets the staff line back to two hours, because the previous case saved it with three.
        ausfuehren("UPDATE {auftpers} SET bisuhr = '09:00', anzstd = 2 WHERE auft_nr = 'B1' AND disp_nr = 4");
        const QString fz = QString::fromLatin1(fall.fahrzeug);
        // Goes through bound values because vehicle and kind vary with the case. The kind is left
        // empty together with the vehicle, so no half reference remains on the disposition.
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"UPDATE {auftdisp} SET fuma_nr = ?, satzart = ?, eperskostbg = 40, "
                                               "dispanzstd = 2 WHERE auft_nr = 'B1' AND disp_nr = 4"_s,
                                               {fz, fz.isEmpty() ? QString() : u"F"_s}))
                        .ok());
        // The ledger was emptied above, so leaving out this insert is what makes the case of the
        // missing row.
        if (fall.zeileDa)
            ausfuehren("INSERT INTO {fumakost} (satzart, fuma_nr, datum, kz, ebrutto, auft_nr, disp_nr) "
                       "VALUES ('F', 'LKW1', '2026-03-11', 'E', 150, 'B1', 4)");
        oeffneForm();
        ASSERT_EQ(gezeigt(), schluessel("B1", 4));
        // the staff line to three hours (60)
        pers().getZeitBis->setWert(u"10:00"_s);
        pers().zeitenrechnen(true);
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT eperskostbg FROM {auftdisp} WHERE auft_nr = 'B1' AND disp_nr = 4"),
                  QStringList{u"60"_s});
        // Reads the whole ledger without a condition, so a second row added by mistake would be
        // seen too. An empty danach means that no row may be left.
        EXPECT_EQ(zeilenText("SELECT kz, fuma_nr, datum, ebrutto FROM {fumakost}"), fall.danach);
    }
}

// The day's balances and sums after a save: the balance account by the
// person's day (flexitime or not), the second balance beside it, both
// running balances of the person up to today, and a sum whose condition
// program (run with person and day) says no left out.
TEST_P(Veauftpe, TheSavedDayTakesItsBalanceByFlexitimeTheSecondBalanceAndOnlyTheSumsItsProgramAllows)
{
    // Holds the condition program for the length of the test and is cleaned up when it ends.
    vz::test::TempDir ordner;
    // The condition program is looked up by its bare name, so the setting has to point to the
    // folder that contains it; the slash at the end belongs to the path.
    env.set(u"fxppfad"_s, ordner.path() + u'/');
    env.set(u"zkto_saldo"_s, u"SALDO"_s);
    env.set(u"zkto_glsaldo"_s, u"GLSALDO"_s);
    env.set(u"zkto_saldo2"_s, u"SALDO2"_s);
    env.set(u"AlleSaldenGleich"_s, u"1"_s);
    env.set(u"zkto_sum1"_s, u"SUM1"_s);
    // Names the program that decides whether the sum is kept for a person and a day.
    env.set(u"zkto_sum1Wenn"_s, u"sumpruef"_s);
    // the sum counts on the 12th only
    vz::test::hookSkript(ordner.path(), u"sumpruef"_s, "[ \"$1|$2\" = \"P1|20260312\" ]");
    // Each account is built as the sum of account 0100, the attendance. A booking of 07:00 to
    // 09:30 therefore puts 150 into each account that applies to the day.
    for (const char *konto : {"SALDO", "GLSALDO", "SALDO2", "SUM1"}) {
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"INSERT INTO {zkto} (zkto_nr, bez, typ, giltammo, giltamdi, giltammi, "
                                               "giltamdo, giltamfr, giltamsa, giltamso) VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, ?)"_s,
                                               {QString::fromLatin1(konto), QString::fromLatin1(konto), true, true, true,
                                                true, true, true, true}))
                        .ok());
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"INSERT INTO {zktosumm} (zkto_nr, bez, beweg) VALUES (?, ?, '+0100')"_s,
                                               {QString::fromLatin1(konto), QString::fromLatin1(konto)}))
                        .ok());
    }
    // P1 works flexitime on the 13th
    ausfuehren("INSERT INTO {ztag} (ztag_nr, bez, sollzeit1, kernzeit, vonkern, biskern) "
               "VALUES ('GLEIT', 'Gleitzeit', 480, 240, '09:00', '13:00')");
    // Only the 13th has a plan entry with the flexitime day. The 12th has none, so the two cases
    // differ in this entry and in the answer of the condition program.
    ausfuehren("INSERT INTO {zpla} (pers_nr, datum, ztag_nr) VALUES ('P1', '2026-03-13', 'GLEIT')");

    // konten lists the balance and sum rows of the day itself, salden the two running balances of
    // the person after the save.
    struct Fall {
        QDate tag;
        QStringList konten; // the day's balance and sum rows
        const char *salden; // pers: saldo|saldo2
    };
    // The order of the cases matters, as nothing is removed between them: the running balances are
    // 150 after the first booking and 150 + 150 = 300 after the second. On the 13th GLSALDO takes
    // the place of SALDO, and SUM1 is missing because the script compares the day with 20260312.
    const QList<Fall> faelle{
        {QDate(2026, 3, 12), {u"SALDO|150"_s, u"SALDO2|150"_s, u"SUM1|150"_s}, "150|150"},
        {QDate(2026, 3, 13), {u"GLSALDO|150"_s, u"SALDO2|150"_s}, "300|300"},
    };
    oeffneForm();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.tag.toString(Qt::ISODate).toStdString());
        // The same form is used for both days; a new booking follows directly on the one saved
        // before.
        ASSERT_TRUE(f->Neu());
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
        eintippen(m().oDatum->getDispDat->getDatum, fall.tag.toString(u"dd.MM.yyyy"_s));
        personEingeben(u"P1"_s, u"07:00"_s, u"09:30"_s);
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        // Asks for the four accounts of this test and this day, so the attendance row on 0100 does
        // not get into the comparison.
        auto r = session().query(vz::db::Query(
            u"SELECT zkto_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND datum = ? "
            "AND zkto_nr IN ('SALDO', 'GLSALDO', 'SALDO2', 'SUM1') ORDER BY zkto_nr"_s,
            {fall.tag}));
        ASSERT_TRUE(r.ok());
        QStringList konten;
        // The value is turned into a number before it becomes text again, so that both engines
        // give 150 whatever type and decimals they return.
        for (const auto &z : r->rows)
            konten << z[0].toString().trimmed() + u'|' + QString::number(z[1].toDouble());
        EXPECT_EQ(konten, fall.konten);
        EXPECT_EQ(zeilenText("SELECT saldo, saldo2 FROM {pers} WHERE pers_nr = 'P1'"),
                  QStringList{QString::fromLatin1(fall.salden)});
    }
}

TEST_P(Veauftpe, ThePickedPlanIsDoneWithTheSaveWithoutAQuestion)
{
    // Today is the 13th while the booking lies on the 11th, so the date in the plan tells which of
    // the two was used.
    vz::Clock::setFixed(QDateTime(kTag.addDays(1), QTime(10, 0)));
    // Plan 4 belongs to the same order but is not the one on the disposition. It shows that the
    // save closes the linked plan and not all plans of the order.
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('B1', 3, 1), ('B1', 4, 1)");
    ausfuehren("UPDATE {auftdisp} SET plan_nr = 3 WHERE auft_nr = 'B1' AND disp_nr = 4");
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // The change gives the save something to do; closing the plan is part of that save.
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    const auto n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{}) << "no plan question";
    // Plan 3 gets status 9 and today's date, the 13th. Plan 4 stays in status 1 without a date.
    EXPECT_EQ(zeilenText("SELECT plan_nr, planstatus, datplanerl FROM {auftplan} ORDER BY plan_nr"),
              (QStringList{u"3|9|2026-03-13"_s, u"4|1|"_s}));
}

TEST_P(Veauftpe, TheDaysMissingTimeCountsWhatAnotherWorkstationStoredAfterTheTakeOver)
{
    // the missing time: P1's target (account 1200, 8 hours) less the attendance of the day
    env.set(u"zkto_fehl"_s, u"FEHL"_s);
    // The account adds 1200 and subtracts 0100. Each line of the definition holds a sign and an
    // account number padded with blanks, and the \n in the literal puts a real line break between
    // them.
    ausfuehren("INSERT INTO {zktosumm} (zkto_nr, bez, beweg) VALUES ('FEHL', 'Fehlzeit', '+1200      \n-0100      ')");
    ausfuehren("INSERT INTO {zeitwert} (pers_nr, datum, zkto_nr, auft_nr, wert, status) "
               "VALUES ('P1', '2026-03-12', '1200', '', 480, 1)");
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    neueBuchung(); // 07:00 to 09:30: 150 minutes
    // Taken over before the other workstation writes. At this moment the day knows just this
    // booking, which would leave 480 - 150 = 330 minutes missing.
    ASSERT_TRUE(pers().uebernehmen());
    // meanwhile another workstation books P1 for two hours on B2 1 and stores the day's missing time
    const QString andere = vz::buch::buchungsschluessel(u"B2"_s, 1);
    // The other workstation sees its own 120 minutes alone and stores 480 - 120 = 360. The
    // attendance row carries the key of its booking; the row with the day's total has a key of 30
    // blanks, since it belongs to no booking.
    ASSERT_TRUE(session()
                    .execute(vz::db::Query(u"INSERT INTO {zeitwert} (pers_nr, datum, zkto_nr, auft_nr, wert, status) "
                                           "VALUES ('P1', '2026-03-12', '0100', ?, 120, 1), "
                                           "('P1', '2026-03-12', 'FEHL', ?, 360, 1)"_s,
                                           {andere, QString(30, u' ')}))
                    .ok());
    // The day's total has to be computed again from the table during the save. Neither 330 from
    // the take-over nor 360 from the other workstation is right any more.
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // 480 less both bookings' 150 and 120
    EXPECT_EQ(zeilenText("SELECT wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = 'FEHL'"), QStringList{u"210"_s});
    // Both attendance rows are still there under their own keys. The save replaces the row of its
    // own booking and leaves the other workstation's row in place.
    EXPECT_EQ(zeilenText("SELECT auft_nr, wert FROM {zeitwert} WHERE pers_nr = 'P1' AND zkto_nr = '0100' ORDER BY wert"),
              (QStringList{andere.trimmed() + u"|120"_s, vz::buch::buchungsschluessel(u"B1"_s, 7).trimmed() + u"|150"_s}));
}

TEST_P(Veauftpe, ThePersonsButtonsSaveANewBookingFirstAndOpenTheirFormsWithThePersonAndDate)
{
    // All forms the buttons can lead to are faked, so that opening one is recorded with its
    // arguments.
    for (const char *n : {"befzpers", "vepersta", "beperszkto", "vepeab", "veauftfr", "veauftlv"})
        fake(QString::fromLatin1(n));
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // the booking form's own buttons of the part and the mask are not this form's
    for (QWidget *w : std::initializer_list<QWidget *>{pers().butZuschlaege, pers().butUrlaub,
                                                        pers().butTagesuebersicht, m().Cmdbutton3})
        EXPECT_FALSE(w->isVisible() || w->isEnabled());

    // a shown booking without changes: opened at once with its person (P2), date, order and number
    struct Fall {
        cmdbutton *knopf;
        QString caption, geoeffnet;
    };
    // Cmdbutton1 has to stay last in the list. After its form the booking counts as changed, and
    // any button pressed after that would ask the save question first, which the loop does not
    // expect.
    const QList<Fall> faelle{
        {f->butUrlaub, u"\\<Sondertage"_s, u"befzpers(P2,false,2026-03-11)"_s},
        {f->butZuschlaege, u"\\<Tag Üb."_s, u"vepersta(P2,2026-03-11)"_s},
        {f->Cmdbutton2, u"M\\<onat Üb."_s, u"vepeab(false,2026-03-11,Einzeln,P2)"_s},
        {f->butRechnung, u"\\<Rechnung"_s, u"veauftfr(B1,4)"_s},
        {f->Cmdbutton1, u"\\<Zuschläge"_s, u"beperszkto(P2,2026-03-11,B1,4,false,20)"_s},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.geoeffnet.toStdString());
        ASSERT_NE(fall.knopf, nullptr);
        EXPECT_EQ(fall.knopf->Caption(), fall.caption);
        geoeffnet.clear();
        const auto n = boxen().size();
        klicken(fall.knopf);
        // The shown line stays where it is as well; opening one of these forms must not move the
        // cursor.
        EXPECT_EQ(geoeffnet, QStringList{fall.geoeffnet});
        EXPECT_EQ(boxenSeit(n), QStringList{});
        EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    }
    // the day's surcharges were changed there: the booking is to be saved again
    EXPECT_TRUE(f->geaendert());
    // Drops the changed mark set by the surcharge form, so the next part starts from an unchanged
    // booking and its question can come only from the new end time.
    ASSERT_TRUE(f->Verwerfen());

    // changes of a shown booking: the question first; "Nein" drops them and the stored line is shown
    pers().getZeitBis->setWert(u"12:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(pers().uebernehmen());
    geoeffnet.clear();
    auto n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    klicken(f->butZuschlaege);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(geoeffnet, QStringList{u"vepersta(P2,2026-03-11)"_s});
    // The stored end of P2's line is back. The form was opened after the answer, with the booking
    // as it is in the table.
    EXPECT_EQ(pers().getZeitBis->wert().toString(), u"09:00"_s);
    EXPECT_FALSE(f->geaendert());

    // the fixed prices only on an order charged at fixed price, nothing saved before
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    // The refusal of the fixed prices comes before any save. The snapshot proves it, together with
    // the mode that is still new booking afterwards.
    const QStringList vorher = stand();
    geoeffnet.clear();
    n = boxen().size();
    klicken(f->butFestpreise);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie haben einen Auftrag gebucht, der nicht nach \rFestpreis abgerechnet wird !"_s});
    EXPECT_EQ(geoeffnet, QStringList{});
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(f->ModusNeu);

    // new-booking mode: saved first, then the calendar with the new booking's person and date
    klicken(f->butUrlaub);
    EXPECT_EQ(geoeffnet, QStringList{u"befzpers(P1,false,2026-03-12)"_s});
    // Unlike the button for fixed prices, this one saved the waiting booking first. P1 and the
    // 12th in the arguments come from that saved booking, not from P2's line shown at the start.
    EXPECT_FALSE(f->ModusNeu);
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr = 7"), QStringList{u"7|P1"_s});
    // Makes B1 an order charged at fixed price. The form has to be refilled afterwards, because it
    // decides by the order it has read.
    ausfuehren("UPDATE {auftkopf} SET wiesatz = 3 WHERE auft_nr = 'B1'");
    f->cursorfuellen();
    geoeffnet.clear();
    klicken(f->butFestpreise);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftlv(B1,7)"_s});

    // a refused save opens nothing
    ASSERT_TRUE(f->Neu());
    // The new booking has no person, so the save behind the button fails with the usual message
    // and the month overview is not opened.
    geoeffnet.clear();
    n = boxen().size();
    klicken(f->Cmdbutton2);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie müssen eine Person erfassen !"_s});
    EXPECT_EQ(geoeffnet, QStringList{});
}

TEST_P(Veauftpe, TheTimeCardPrintsTheReportOfItsSettingWithThePersonNumber)
{
    // Collects one entry per printed report. Declared before the catalogue function that refers to
    // it.
    QStringList berichte;
    oeffneForm();
    // Stands in for the catalogue's printing. The two environment values are read during the call,
    // because they are emptied again as soon as it returns.
    glSetReportKatalog([&] {
        berichte << ProjektUmgebung().text(u"ToRepoKey"_s) + u"|"_s + ProjektUmgebung().text(u"ToAwKey"_s).trimmed();
    });
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->Cmdbutton4->toolTip(), u"Druck Stempelkarte für Mitarbeiter"_s);
    env.set(u"vr_report"_s, u"0"_s); // the catalogue of this program
    env.set(u"DruckStempelkarte"_s, u"PERSONAL  04"_s);
    klicken(f->Cmdbutton4);
    EXPECT_EQ(berichte, QStringList{u"PERSONAL  04|P2"_s}) << boxen().join(u" | "_s).toStdString();
    // Emptied after the print, so that the next report does not start with this key.
    EXPECT_EQ(ProjektUmgebung().text(u"ToRepoKey"_s), QString());

    // no report in the settings: a new booking is saved, then the message
    env.set(u"DruckStempelkarte"_s, QString());
    // The booking is saved although no report can be printed: the save comes before the look at
    // the setting.
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    const auto n = boxen().size();
    klicken(f->Cmdbutton4);
    // The catalogue function refers to the local list, so it is taken away before the test ends.
    glSetReportKatalog({});
    EXPECT_EQ(boxenSeit(n), QStringList{u"Es ist kein Formular in den Einstellungen hinterlegt!"_s});
    // Still the one report from the first part; the second click printed nothing.
    EXPECT_EQ(berichte.size(), 1);
    EXPECT_EQ(zeilenText("SELECT pers_nr FROM {auftpers} WHERE disp_nr = 7"), QStringList{u"P1"_s});
}

TEST_P(Veauftpe, PlanDoneSavesANewBookingOnAPickedPlanAndClosesIt)
{
    vz::Clock::setFixed(QDateTime(kTag.addDays(1), QTime(10, 0)));
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus, aart_nr, text) VALUES ('B1', 3, 1, 'A1', 'Plan')");
    // Answers the plan selection with plan 3 of order B1.
    fake(u"toauftplanaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("B1", 3)); });
    oeffneForm();
    // The button is tied to two conditions, a new booking and a picked plan. The checks below take
    // them away one at a time.
    EXPECT_FALSE(f->Cmdbutton3->isEnabled()) << "a shown booking";
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(f->Cmdbutton3->isEnabled()) << "no plan picked";
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    m().oAuftrag->planWaehlen();
    // The enabled state is worked out in Refresh. Picking the plan alone does not yet show on the
    // button.
    f->Refresh();
    EXPECT_TRUE(f->Cmdbutton3->isEnabled());
    eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
    personEingeben(u"P1"_s, u"07:00"_s, u"08:00"_s);
    const auto n = boxen().size();
    // One click replaces the save and the closing of the plan; there is no separate Speichern() in
    // this test.
    klicken(f->Cmdbutton3);
    EXPECT_EQ(boxenSeit(n), QStringList{});
    EXPECT_FALSE(f->ModusNeu);
    EXPECT_EQ(zeilenText("SELECT disp_nr, plan_nr FROM {auftdisp} WHERE auft_nr = 'B1' AND disp_nr = 7"),
              QStringList{u"7|3"_s});
    // Status 9 with the 13th, which is today, and not the 12th on which the work was booked.
    EXPECT_EQ(zeilenText("SELECT planstatus, datplanerl FROM {auftplan} WHERE plan_nr = 3"), QStringList{u"9|2026-03-13"_s});
    EXPECT_FALSE(f->Cmdbutton3->isEnabled()) << "after the save";
}

// With `AufträgeDisponieren` "1" an order accepted in a new booking offers
// its planned jobs: once per order while a job is picked, again for another
// order; the job fills the header of the booking in hand (the person typed
// first and the date stay) and the save stores and closes it.
TEST_P(Veauftpe, AnOrderAcceptedInANewBookingOffersItsPlannedJobsOncePerOrder)
{
    vz::Clock::setFixed(QDateTime(kTag.addDays(1), QTime(10, 0)));
    env.set(u"AufträgeDisponieren"_s, u"1"_s);
    ausfuehren("INSERT INTO {obje} (obje_nr, bez) VALUES ('O1', 'Park')");
    // The job differs from the order in text, object and request, so that each value in the mask
    // and in the saved row shows where it came from.
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus, aart_nr, text, obje_nr, anfrage_nr) "
               "VALUES ('B1', 3, 1, 'A1', 'Plan drei', 'O1', 12)");
    // The fake reads this text at each call, so changing it between two steps changes what the
    // user picks. Empty stands for a selection closed without a choice. The openings are counted
    // through the whole test: one on leaving the kept order, two with the job picked, three for
    // B2, four back on B1.
    QString antwort;
    fake(u"toauftplanaw"_s, [&](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, antwort); });
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    EXPECT_TRUE(geoeffnet.isEmpty()) << "the order the new booking keeps is taken over without the offer";
    // leaving the kept order accepts it: offered, nothing chosen
    eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
    EXPECT_EQ(geoeffnet, QStringList{u"toauftplanaw(1,B1)"_s});
    personEingeben(u"P1"_s, u"07:00"_s, u"08:00"_s);
    // no job picked yet: the same order offers them again; the job fills the booking in hand
    antwort = schluessel("B1", 3);
    // Counted before the order is entered again, to show that taking a job into an unfinished
    // booking does not bring up the question about saving.
    const auto n = boxen().size();
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(boxenSeit(n), QStringList{}) << "no save question in the booking in hand";
    // The header now carries the job's text, while the person and date typed before are untouched.
    // Filling the mask from the job must not reset the entry.
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Plan drei"_s);
    EXPECT_EQ(m().oAuftrag->getObje_Nr->schluesselText().trimmed(), u"O1"_s);
    EXPECT_EQ(pers().getPers_Nr->schluesselText().trimmed(), u"P1"_s) << "the person stays";
    EXPECT_EQ(m().oDatum->datum(), kTag) << "the date stays";
    EXPECT_TRUE(m().oAuftrag->getAuft_Nr->isEnabled()) << "the order can still be changed";
    f->Refresh();
    EXPECT_TRUE(f->Cmdbutton3->isEnabled()) << "Plan. erl.";
    // the same order again with its job picked: not offered; the order taken over again, the job kept
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    EXPECT_EQ(geoeffnet.size(), 2);
    // Entering the order again brings back the order's own text, but the link to the job stays, as
    // the enabled button shows.
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Hecke"_s);
    f->Refresh();
    EXPECT_TRUE(f->Cmdbutton3->isEnabled());
    // another order: offered; nothing chosen, and B1's job is not kept for it
    antwort.clear();
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B2"_s);
    // The third opening, now with B2 as its argument. The offer is remembered per order, so a new
    // order starts afresh.
    EXPECT_EQ(geoeffnet.value(2), u"toauftplanaw(1,B2)"_s);
    f->Refresh();
    EXPECT_FALSE(f->Cmdbutton3->isEnabled()) << "the job picked for B1 is not kept for B2";
    // back to B1: offered again and taken; the save stores the job and closes it
    antwort = schluessel("B1", 3);
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    EXPECT_EQ(geoeffnet.size(), 4);
    // Moves the person typed at the beginning into the list. That entry has lived through two
    // changes of the order.
    ASSERT_TRUE(pers().uebernehmen()) << boxen().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // Plan, request and object come from the job, and so does the text, because the job was picked
    // again after the last take-over of the order.
    EXPECT_EQ(zeilenText("SELECT plan_nr, anfrage_nr, obje_nr, text FROM {auftdisp} WHERE auft_nr = 'B1' AND disp_nr = 7"),
              QStringList{u"3|12|O1|Plan drei"_s});
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} WHERE plan_nr = 3"), QStringList{u"9"_s});

    // without the setting an accepted order offers nothing
    env.set(u"AufträgeDisponieren"_s, u"0"_s);
    // Cleared so that the check at the end sees nothing but openings made under the changed
    // setting.
    geoeffnet.clear();
    ASSERT_TRUE(f->Neu());
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_P(Veauftpe, TheSearchAreaShowsTheChosenStaffBookingAfterTheSaveQuestion)
{
    QList<QVariantList> aufrufe;
    // The answer holds two bookings one after the other. Each consists of the key of order and
    // disposition, the person padded to ten places and the line number right-aligned in six. The
    // widths matter, because the form cuts the text by position.
    QString antwort = schluessel("B1", 6) + u"P1        "_s + u"     1"_s + schluessel("B2", 1) + u"P2        "_s
                      + u"     1"_s;
    // The form is registered by hand, since the raw arguments are needed with their types and not
    // as text. Its name is entered in the list of faked forms as well.
    fakes.angemeldet << u"toauftpersaw"_s;
    vz::kl::formAnmelden(u"toauftpersaw"_s, [&](const QVariantList &a) {
        aufrufe << a;
        ProjektUmgebung().set(u"ToAwKey"_s, antwort);
    });
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // The search starts with the first of the booking day's month as its preset date.
    const QDate periode(2026, 3, 1);
    EXPECT_EQ(f->getSuchenVonDatum->getDatum->datum(), periode);
    EXPECT_EQ(f->getSuchenAuftrag->textfeld()->toolTip(),
              u"Nummer+<ENTER> = Suchen Aufträge,   Text+<STRG+ENTER> = Suchen Auftragstext,Person oder Tätigkeit"_s);

    // by person from the date on (Enter: mode 1); of several bookings the first is shown
    f->getSuchenAuftPers->setText(u"P1"_s);
    f->getSuchenAuftPers->klicken(1);
    // The form is called with the mode, the typed text, the date and two flags. The mode passes
    // through from the click: 1 for Enter, 2 for Ctrl+Enter.
    EXPECT_EQ(aufrufe.back(), (QVariantList{1, u"P1"_s, periode, true, true}));
    EXPECT_EQ(gezeigt(), schluessel("B1", 6));
    EXPECT_EQ(zeilePerson(), u"P1"_s);
    EXPECT_EQ(f->getSuchenAuftPers->text(), QString()) << "emptied";
    // The order has to be the one the navigation uses, so that stepping forward from the found
    // line works as before the search.
    EXPECT_EQ(f->hauptTabelle()->order().toLower(), u"auftpers_2"_s);
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), QString());

    // by order of the date (Ctrl+Enter: mode 2)
    antwort = schluessel("B2", 1) + u"P2        "_s + u"     1"_s;
    f->getSuchenAuftrag->setText(u"Hecke"_s);
    f->getSuchenAuftrag->klicken(2);
    EXPECT_EQ(aufrufe.back(), (QVariantList{2, u"Hecke"_s, periode}));
    EXPECT_EQ(gezeigt(), schluessel("B2", 1));

    // the bookings of the date (its button and Enter in the date); changes asked for first
    antwort = schluessel("B1", 4) + u"P2        "_s + u"     1"_s;
    // Changes B2 1, the line shown after the previous search, so the next search meets an unsaved
    // change.
    pers().getZeitBis->setWert(u"10:00"_s);
    pers().zeitenrechnen(true);
    ASSERT_TRUE(pers().uebernehmen());
    const auto n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    klicken(f->butSuchenVonDatum);
    EXPECT_EQ(aufrufe.back(), (QVariantList{5, periode}));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    // The change went to B2 1 before the view moved to B1 4. Saved in the other order it would
    // have hit the wrong line.
    EXPECT_EQ(zeilenText("SELECT bisuhr FROM {auftpers} WHERE auft_nr = 'B2' AND disp_nr = 1"), QStringList{u"10:00"_s});
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    f->getSuchenVonDatum->getDatum->setDatum(kTag);
    // The widget gets the focus, the key goes to the entry field inside it.
    f->getSuchenVonDatum->setFocus();
    QTest::keyClick(f->getSuchenVonDatum->getDatum, Qt::Key_Return);
    EXPECT_EQ(aufrufe.back(), (QVariantList{5, kTag}));
    // a date from the calendar button, searched by the search button
    const auto suchen = aufrufe.size();
    vz::test::suchdatumAusKalender(*f->suchbereich, QDate(2026, 3, 9));
    EXPECT_EQ(aufrufe.size(), suchen) << "the pick alone searches nothing";
    klicken(f->butSuchenVonDatum);
    EXPECT_EQ(aufrufe.back(), (QVariantList{5, QDate(2026, 3, 9)}));

    // F3 into the search date, Alt+F3 into the booking search field
    f->activateWindow();
    // The key is sent to the form and not to a field, because the shortcut has to work wherever
    // the user is.
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_TRUE(f->getSuchenVonDatum->hasFocus());
    QTest::keyClick(f.get(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_TRUE(f->getSuchenAuftPers->textfeld()->hasFocus());

    // nothing chosen: the shown booking stays; new-booking mode: the search area is off
    antwort.clear();
    // With an empty answer the form keeps its line, whatever the mode of the search.
    f->getSuchenAuftPers->klicken(3);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    // The search would leave an unfinished entry, so its fields are switched off for as long as
    // the new booking lasts.
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(f->getSuchenAuftPers->isEnabled());
    EXPECT_FALSE(f->butSuchenVonDatum->isEnabled());
}

TEST_P(Veauftpe, TheOlderFormsDifferencesAsATableAgainstTheStaffBookingForm)
{
    fake(u"vepeab"_s);
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('B1', 5, 1)");
    // One record holds all that is measured on one form. The same steps fill it for both variants,
    // and the two records are compared column by column further down.
    struct Stand {
        QStringList fragen;
        bool planUndStempel = false, erledigtBox = false, infoAuftrag = false;
        QString tagCaption, monatCaption, tip, monat, auftragsstatus, neueDisposition, steuer;
        QString anwesend, kmBild, fahrzeugPflicht, rechtsklick, beschriftung;
    };
    fake(u"veauftueau"_s);
    ausfuehren("INSERT INTO {zkto} (zkto_nr, bez, typ, format1) VALUES ('KM', 'Kilometer', 4, 7)");
    // the shown disposition B1 4 belongs to a tour
    ausfuehren("UPDATE {auftdisp} SET tour_nr = 'T7' WHERE auft_nr = 'B1' AND disp_nr = 4");
    // B1 answers request 33 and is a taxed single order whose staff costs the VAT table frees
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 33, mwst = TRUE, ustc_nr = '0', kund_nr = '' WHERE auft_nr = 'B1'");
    env.set(u"mwst"_s, u"19"_s);
    env.set(u"mwsttabelle"_s, u"1"_s);
    // Runs the same steps with the given rules and returns what it saw. It uses EXPECT throughout,
    // because ASSERT contains a plain return and cannot stand in a function with a result.
    const auto messen = [this](const Personenbuchungsregeln &regeln) {
        Stand st;
        geoeffnet.clear();
        const auto n = boxen().size();
        // Only the older form asks while opening; for the staff form the answer is simply not
        // used.
        interaction().answer(vz::ui::Answer::No);
        f = std::make_unique<veauftpe>(QVariantList{}, regeln);
        EXPECT_TRUE(oeffnen(*f));
        st.fragen = boxenSeit(n);
        // The members stay null in the form that does not create these buttons.
        st.planUndStempel = f->Cmdbutton3 && f->Cmdbutton4;
        st.erledigtBox = m().oAuftrag->getctrlErledigt->isVisible();
        st.infoAuftrag = m().oAuftrag->butInfoAuftrag->isVisible();
        st.tagCaption = f->butZuschlaege->Caption();
        st.monatCaption = f->Cmdbutton2->Caption();
        st.tip = f->butUrlaub->toolTip();
        // A caption that is not found is left out, which makes the joined text shorter and the
        // comparison fail visibly.
        QStringList beschriftung;
        for (const char *name : {"Labehst1", "Labuhst1", "Lababam1", "Labkund1"})
            if (const auto *lab = m().oAuftrag->findChild<labfuehrungstext *>(QString::fromLatin1(name)))
                beschriftung << lab->caption();
        st.beschriftung = beschriftung.join(u'|');
        klicken(f->Cmdbutton2);
        st.monat = geoeffnet.value(0);
        st.anwesend = pers().labAnwesend->caption();
        st.fahrzeugPflicht = m().oTaetigkeit->getFuma_Nr->pflichtfeld ? u"ja"_s : u"nein"_s;
        // Forgets the month overview that was just opened, so that what follows can come only from
        // the right click.
        geoeffnet.clear();
        // Clicks close to the form's corner, to reach the form itself and not one of its controls.
        QTest::mouseClick(f.get(), Qt::RightButton, {}, QPoint(2, 2));
        st.rechtsklick = geoeffnet.join(u',');
        // a new booking on order B1 (status 1) with a planned job staged
        ausfuehren("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'B1'");
        EXPECT_TRUE(f->Neu());
        neueBuchung();
        eintippen(pers().getZkto_ZS[2]->textfeld(), u"KM"_s);
        st.kmBild = pers().getZS[2]->maske();
        // The account is taken out of the slot again; it was there just to read the picture and
        // must not be saved as a surcharge.
        eintippen(pers().getZkto_ZS[2]->textfeld(), QString());
        // Puts plan 5 straight into the staged disposition. Both variants thus start from the same
        // staged value, and the saved row tells which of them keeps it.
        EXPECT_TRUE(f->entwurf().cursor(Staging::Disp)->replace(u"plan_nr"_s, 5).ok());
        EXPECT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        st.auftragsstatus = zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'B1'").join(u',');
        st.neueDisposition = zeilenText("SELECT disp_nr, auftstatus, plan_nr, anfrage_nr FROM {auftdisp} "
                                        "WHERE auft_nr = 'B1' AND disp_nr = 7")
                                 .join(u',');
        st.steuer = zeilenText("SELECT ustc_nr FROM {auftpers} WHERE disp_nr = 7").join(u',');
        f->done(0);
        f.reset();
        // Removes the booking so that the second run gets number 7 too and measures under the same
        // conditions.
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {zeitwert}");
        return st;
    };
    const Stand s = messen({});
    const Stand a = messen(Personenbuchungsregeln::aelteresFormular());
    // One line of the table: what is compared, the staff form's value and the older form's value.
    struct Zeile {
        const char *was;
        QString veauftpe, veauftpe_nb;
    };
    const auto ja = [](bool b) { return b ? u"ja"_s : u"nein"_s; };
    const QList<Zeile> tabelle{
        {"messages and questions at opening", s.fragen.join(u'|'), a.fragen.join(u'|')},
        {"Plan. erl. and Stempelkarte", ja(s.planUndStempel), ja(a.planUndStempel)},
        {"done box", ja(s.erledigtBox), ja(a.erledigtBox)},
        {"order information", ja(s.infoAuftrag), ja(a.infoAuftrag)},
        {"day overview caption", s.tagCaption, a.tagCaption},
        {"month overview caption", s.monatCaption, a.monatCaption},
        {"tool tip", s.tip, a.tip},
        {"month overview", s.monat, a.monat},
        {"order status after a new booking", s.auftragsstatus, a.auftragsstatus},
        {"new disposition: number, status, plan, request", s.neueDisposition, a.neueDisposition},
        {"staff line's tax code", s.steuer, a.steuer},
        {"attendance label", s.anwesend, a.anwesend},
        {"kilometre picture", s.kmBild, a.kmBild},
        {"vehicle mandatory", s.fahrzeugPflicht, a.fahrzeugPflicht},
        {"right click on the form", s.rechtsklick, a.rechtsklick},
        {"captions of posts, office, customer", s.beschriftung, a.beschriftung},
    };
    // Matched to the measured table by position, so both lists need the same length and order. In
    // the row of the new disposition, 7|5|5|33 reads as number 7, status 5, plan 5 and request 33;
    // the older form stores 0 for the last two. For the tax code the staff form takes the order's
    // 0, the older form the 19 of the setting.
    const QList<std::pair<QString, QString>> erwartet{
        {u"Diese Disposition ist Bestandteil einer Tourbuchung ! Tour: T7"_s,
         u"Soll jetzt eine Nachberechnung aller Buchungen erfolgen?"_s},
        {u"ja"_s, u"nein"_s},
        {u"ja"_s, u"nein"_s},
        {u"ja"_s, u"nein"_s},
        {u"\\<Tag Üb."_s, u"\\<Tagesübers."_s},
        {u"M\\<onat Üb."_s, u"M\\<onatsübersicht"_s},
        {u"Buchen von Urlaub, Krank für ganze und halbe Tage"_s, QString()},
        {u"vepeab(false,2026-03-11,Einzeln,P2)"_s, u"vepeab(false,,Einzeln,P2)"_s},
        {u"4"_s, u"1"_s},
        {u"7|5|5|33"_s, u"7|5|0|0"_s},
        {u"0"_s, u"19"_s},
        {u"Anw."_s, u"Anwesend"_s},
        {u"##### KM"_s, u"##### "_s},
        {u"ja"_s, u"nein"_s},
        {QString(), u"veauftueau(B1)"_s},
        {u"Einnahme-Hhst.|Ausgabe-Hhst.|Amt/Abteilung|Kunde"_s, u"Einnahme|Ausgabe|Amt|Kunde"_s},
    };
    for (qsizetype i = 0; i < tabelle.size(); ++i) {
        // Names the compared property in a failure, which an index alone would not do.
        SCOPED_TRACE(tabelle[i].was);
        EXPECT_EQ(tabelle[i].veauftpe, erwartet[i].first) << tabelle[i].veauftpe.toStdString();
        EXPECT_EQ(tabelle[i].veauftpe_nb, erwartet[i].second) << tabelle[i].veauftpe_nb.toStdString();
    }
}

TEST_P(Veauftpe, TheOlderFormRecalculatesAndSavesEveryStaffLineAndStaysOpen)
{
    // opened on one line (it would close after a save): yes to the recalculation
    interaction().answer(vz::ui::Answer::Yes);
    const auto n = boxen().size();
    // Four arguments are used on purpose: such a form closes after a save, and the recalculation
    // saves several times.
    oeffneForm({u"B1"_s, 6, u"P1"_s, 1}, Personenbuchungsregeln::aelteresFormular());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Soll jetzt eine Nachberechnung aller Buchungen erfolgen?"_s});
    // each of the three lines saved once: its disposition booked, its attendance written
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, auftstatus FROM {auftdisp} ORDER BY auft_nr, disp_nr"),
              (QStringList{u"B1|4|5"_s, u"B1|6|5"_s, u"B2|1|5"_s}));
    // The minutes follow from the hours in the seeds: two hours for P2 on B1 4 and on B2 1 give
    // 120 each, one hour for P1 on B1 6 gives 60. The table had no such rows before, so a line
    // that was skipped would be missing here.
    EXPECT_EQ(zeilenText("SELECT pers_nr, auft_nr, wert FROM {zeitwert} WHERE zkto_nr = '0100' ORDER BY auft_nr"),
              (QStringList{u"P2|"_s + vz::buch::buchungsschluessel(u"B1"_s, 4).trimmed() + u"|120"_s,
                           u"P1|"_s + vz::buch::buchungsschluessel(u"B1"_s, 6).trimmed() + u"|60"_s,
                           u"P2|"_s + vz::buch::buchungsschluessel(u"B2"_s, 1).trimmed() + u"|120"_s}));
    EXPECT_FALSE(f->entladen()) << "the recalculation never closes the form";
    // The recalculated lines are all stored, so nothing may be left that would ask for a save.
    EXPECT_FALSE(f->geaendert());
    f->done(0);
    f.reset();

    // "Nein": nothing computed, nothing saved
    ausfuehren("DELETE FROM {zeitwert}");
    interaction().answer(vz::ui::Answer::No);
    oeffneForm({}, Personenbuchungsregeln::aelteresFormular());
    // The table was emptied before, so even one row would show that the form had computed
    // something in spite of the answer.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert}"), QStringList{u"0"_s});
}

TEST_P(Veauftpe, TheOlderFormBooksAPickedDispositionAndRefusesOneWithStaffLines)
{
    env.set(u"AufträgeDisponieren"_s, u"1"_s);
    // A disposition in status 2 without any staff line, with its own date and plan. The save has
    // to change its date and status and keep its plan.
    ausfuehren("INSERT INTO {auftdisp} (auft_nr, disp_nr, dispdat, aart_nr, auftstatus, text, plan_nr) "
               "VALUES ('B1', 8, '2026-03-10', 'A1', 2, 'Disponiert', 4)");
    // Read by the fake at each call; the test changes it between the two picks.
    QString antwort = schluessel("B1", 6);
    fakes.angemeldet << u"toauftdispaw"_s;
    QList<QVariantList> aufrufe;
    vz::kl::formAnmelden(u"toauftdispaw"_s, [&](const QVariantList &a) {
        aufrufe << a;
        ProjektUmgebung().set(u"ToAwKey"_s, antwort);
    });
    interaction().answer(vz::ui::Answer::No);
    oeffneForm({}, Personenbuchungsregeln::aelteresFormular());
    ASSERT_TRUE(f->Neu());
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    cmdbutton *wahl = m().oAuftrag->butSuchenDisp;
    EXPECT_TRUE(wahl->isVisible());

    // B1 6 carries P1's line: refused as a team booking
    auto n = boxen().size();
    klicken(wahl);
    ASSERT_EQ(aufrufe.size(), 1);
    // The selection is called with the order already typed into the header.
    EXPECT_EQ(aufrufe.back(), (QVariantList{1, u"B1"_s, 0}));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Diese Buchung wurde mit der Teambuchen-Maske erzeugt!\rSie kann auch nur "
                                        "von dort aus geändert werden."_s});
    // The refused disposition left no number in the header, so the booking would still get a new
    // one.
    EXPECT_EQ(m().oAuftrag->getDisp_Nr->wert().toInt(), 0);

    // B1 8, only planned: the header takes it, the save books it, no new disposition
    antwort = schluessel("B1", 8);
    klicken(wahl);
    // From here on the header carries number 8. This is what makes the save book the existing
    // disposition instead of creating one.
    EXPECT_EQ(m().oAuftrag->getDisp_Nr->wert().toInt(), 8);
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Disponiert"_s);
    eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
    personEingeben(u"P2"_s, u"07:00"_s, u"08:00"_s);
    n = boxen().size();
    ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u" | "_s).toStdString();
    // The condition starts at 7, so a disposition created by mistake would appear as a second row.
    // Number 8 now has status 5 and the date of the booking, the 12th instead of the 10th, and
    // still its plan 4.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, dispdat, plan_nr FROM {auftdisp} WHERE auft_nr = 'B1' "
                         "AND disp_nr >= 7 ORDER BY disp_nr"),
              QStringList{u"8|5|2026-03-12|4"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr, lfd_nr, anzstd FROM {auftpers} WHERE disp_nr = 8"),
              QStringList{u"8|P2|1|1"_s});
}

TEST_P(Veauftpe, AfterTheSaveTheDayIsComparedWithItsTargetAndItsStampsAsTheSettingsSay)
{
    // P1 on the 12th: a target of two hours, one hour stamped; the new booking books 2.5 hours
    ausfuehren("INSERT INTO {zeitwert} (pers_nr, datum, zkto_nr, auft_nr, wert, status) "
               "VALUES ('P1', '2026-03-12', '1200', '', 120, 1), ('P1', '2026-03-12', 'ANWZE', '', 60, 1)");
    // The two notices are independent. The booked 150 minutes exceed the target of 120 as well as
    // the 60 stamped, so each one appears unless a setting holds it back.
    const QString soll = u"Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit"_s;
    const QString stempel = u"Sie haben für diesen Mitarbeiter mehr Stunden gebucht als gestempelt wurden"_s;
    struct Fall {
        const char *was, *plz, *zess, *sollzeitTest;
        bool aelter;
        QStringList hinweise;
        bool gestempeltSichtbar;
    };
    // The cases change one thing at a time. With 115 the setting for stamps is the same as under
    // "stamps only", yet no stamp notice comes, so the installation alone suppresses it. The older
    // form gives neither notice, although both settings are on.
    const QList<Fall> faelle{
        {"both settings", "", "99", "1", false, {soll, stempel}, true},
        {"installation 114 has no stamp notice", "114", "99", "1", false, {soll}, true},
        {"installation 115", "115", "99", "0", false, {}, true},
        {"stamps not kept in the system", "", "0", "0", false, {}, true},
        {"stamps only", "", "99", "0", false, {stempel}, true},
        {"the older form", "", "99", "1", true, {}, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        env.set(u"plz"_s, QString::fromLatin1(fall.plz));
        env.set(u"zess"_s, QString::fromLatin1(fall.zess));
        env.set(u"veauftpeSollzeitTest"_s, QString::fromLatin1(fall.sollzeitTest));
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, fall.aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        ASSERT_TRUE(f->Neu());
        neueBuchung();
        EXPECT_EQ(pers().sayGestempelt->isVisibleTo(&pers()), fall.gestempeltSichtbar);
        // 60 stamped minutes are shown as 1.0 hour. The older form fills the field too and just
        // does not show it.
        EXPECT_EQ(pers().sayGestempelt->wert().toDouble(), 1.0) << "the stamped hour";
        const auto n = boxen().size();
        ASSERT_TRUE(f->Speichern());
        // The notices come after a save that succeeded; they inform and do not refuse it.
        EXPECT_EQ(boxenSeit(n), fall.hinweise) << "after the save, in this order";
        f->done(0);
        f.reset();
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
        // The rows for target and stamps were inserted without an order and have to stay for the
        // next case. Just the rows of the booking are removed.
        ausfuehren("DELETE FROM {zeitwert} WHERE auft_nr <> ''");
    }
}

TEST_P(Veauftpe, SurchargeSlotsShowTheirAmountsInTheCurrencyAndHoursAbove24AreWarnedOrRefused)
{
    ausfuehren("INSERT INTO {zkto} (zkto_nr, bez, typ, format1) VALUES ('Z1', 'Nacht', 4, 1), ('Z4', 'Euro', 4, 4)");
    // An amount of 1.5 per hour for P1, so that the amount field beside the slot has something to
    // show.
    ausfuehren("INSERT INTO {lobe} (typ, pers_nr, zkto_nr, giltab, ewert) VALUES (6, 'P1', 'Z1', '2024-01-01', 1.5)");
    struct Fall {
        const char *was, *waehrung;
        bool aelter;
        const char *bild;
        QStringList meldungen;
        bool angenommen;
    };
    // The currency changes the picture of the amount field and nothing in the check. What differs
    // between the forms is the limit of 24 hours: the staff form warns and accepts, the older one
    // refuses.
    const QList<Fall> faelle{
        {"euros: 25 hours warned and kept", "EURO", false, "#,###.## €",
         {u"Achtung: Der Wert ist grösser als 24 Stunden!"_s}, true},
        {"marks", "DM", false, "#,###.## DM", {u"Achtung: Der Wert ist grösser als 24 Stunden!"_s}, true},
        {"the older form refuses", "EURO", true, "#,###.## €",
         {u"Es sind keine Werte grösser 24 Stunden zulässig !"_s}, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        env.set(u"EingabeWährung"_s, QString::fromLatin1(fall.waehrung));
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, fall.aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        ASSERT_TRUE(f->Neu());
        neueBuchung();
        EXPECT_TRUE(pers().sayZSBetrag[0]->isVisibleTo(&pers()));
        EXPECT_EQ(pers().sayZSBetrag[1]->maske(), QString::fromUtf8(fall.bild));
        // an hours account in slot 2 with its amount per hour
        eintippen(pers().getZkto_ZS[1]->textfeld(), u"Z1"_s);
        EXPECT_EQ(pers().sayZSBetrag[1]->wert().toDouble(), 1.5);
        pers().getZS[1]->setWert(25.0);
        const auto n = boxen().size();
        // Slots are counted from 0 in the code, so index 1 is the second slot on the mask. 25 is
        // the smallest whole number above the limit.
        EXPECT_EQ(pers().zuschlagPruefen(1), fall.angenommen);
        EXPECT_EQ(boxenSeit(n), fall.meldungen);
        // a euro account is no hours account: 25 passes everywhere
        eintippen(pers().getZkto_ZS[2]->textfeld(), u"Z4"_s);
        pers().getZS[2]->setWert(25.0);
        // Within this loop the name stands for the number of boxes and hides the accessor of the
        // same name, which the rest of the loop body therefore cannot use.
        const auto m = boxen().size();
        EXPECT_TRUE(pers().zuschlagPruefen(2));
        EXPECT_EQ(boxenSeit(m), QStringList{});
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftpe, ANewDateRefreshesThePersonAndSaysASpecialDayAndAVehicleGoneBeforeTheDateIsRefused)
{
    // P1 has a special day on the 11th; vehicle LKW1 was sold on the 11th
    ausfuehren("INSERT INTO {zson} (zson_nr, bez, zbez) VALUES ('U', 'Urlaub', 'X')");
    ausfuehren("INSERT INTO {zpla} (pers_nr, datum, zson_nr1) VALUES ('P1', '2026-03-11', 'U')");
    // Sold on the 11th and booked on the 12th, so the vehicle is gone before the booking's date.
    ausfuehren("INSERT INTO {fuma} (satzart, fuma_nr, bez1, vkdat) VALUES ('F', 'LKW1', 'Lkw', '2026-03-11')");
    // Lets the activity take a vehicle of kind F; this concerns the order's activity that comes
    // into the header.
    ausfuehren("UPDATE {aart} SET fumabuch = 'F'");
    const QString sondertag = u"Achtung:\n\nFür diesen Mitarbeiter ist ein Sondertag (Urlaub, Krank, ...) eingetragen!"_s;
    const QString abgang =
        u"Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht werden!"_s;
    for (const bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "the older form" : "the staff booking form");
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        ASSERT_TRUE(f->Neu());
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
        eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
        personEingeben(u"P1"_s, u"07:00"_s, u"09:00"_s);
        // The person was entered for the 12th, which has no special day. Without this check the
        // label could have been visible from the start.
        EXPECT_FALSE(pers().labU1->isVisibleTo(&pers()));
        auto n = boxen().size();
        eintippen(m().oDatum->getDispDat->getDatum, u"11.03.2026"_s);
        EXPECT_TRUE(pers().labU1->isVisibleTo(&pers())) << "the person's day of the new date";
        EXPECT_EQ(pers().labU1->caption(), u"X"_s);
        // The staff form shows the label and says it in a message, the older form just shows the
        // label.
        EXPECT_EQ(boxenSeit(n), aelter ? QStringList{} : QStringList{sondertag});
        // the vehicle sold on the 11th: on the 12th refused (not by the older form)
        eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
        vz::kl::suchenfeld *fz = m().oTaetigkeit->getFuma_Nr;
        // The kind field may be absent, so it is asked for before use. It needs its value before
        // the key, because number and kind together name the vehicle.
        if (fz->artfeld())
            fz->artfeld()->setWert(u"F"_s);
        fz->setSchluessel(u"LKW1"_s);
        fz->Refresh();
        n = boxen().size();
        // Runs the lookup as Enter would; setting the key alone does not reach the check of the
        // date.
        fz->klicken(1);
        EXPECT_EQ(boxenSeit(n), aelter ? QStringList{} : QStringList{abgang});
        // Refused means that the field is emptied, so a save cannot take the vehicle along. In the
        // older form the number stays.
        EXPECT_EQ(fz->schluesselText().trimmed(), aelter ? u"LKW1"_s : QString());
        f->done(0);
        f.reset();
    }
}

// Both staff forms store a surcharge by its unit kind (euros and units in
// hundredths, hours in minutes) and, without a pause account, no pause row.
TEST_P(Veauftpe, BothFormsStoreSurchargesByTheirUnitAndNoPauseRowWithoutAPauseAccount)
{
    ausfuehren("INSERT INTO {zkto} (zkto_nr, bez, typ, format1) VALUES ('Z1', 'Nacht', 4, 1), ('Z4', 'Euro', 4, 4), "
               "('Z5', 'Stück', 4, 5)");
    // Takes back the pause account that SetUp put in for all tests.
    env.set(u"zkto_pause"_s, QString());
    for (const bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "veauftpe_nb" : "veauftpe");
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        ASSERT_TRUE(f->Neu());
        neueBuchung(u"07:00"_s, u"10:00"_s);
        // Half an hour of pause is really entered. Without it the missing pause row would prove
        // nothing.
        pers().getPause->setWert(0.5);
        pers().zeitenrechnen();
        int slot = 0;
        for (const auto &[konto, menge] : {std::pair{u"Z1"_s, 1.5}, std::pair{u"Z4"_s, 12.0}, std::pair{u"Z5"_s, 2.75}}) {
            eintippen(pers().getZkto_ZS[slot]->textfeld(), konto);
            // The index moves on here, after the account was typed into the same slot in the line
            // before. Account and amount have to land in one slot.
            pers().getZS[slot++]->setWert(menge);
        }
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        // The same column holds different units: 1.5 hours become 90 minutes, 12 euros become 1200
        // and 2.75 pieces become 275 hundredths.
        EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr LIKE 'Z%' ORDER BY zkto_nr"),
                  (QStringList{u"Z1|90"_s, u"Z4|1200"_s, u"Z5|275"_s}))
            << "hours as minutes, euros (whole, as the mask takes them) and units in hundredths";
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert} WHERE TRIM(zkto_nr) = ''"), QStringList{u"0"_s})
            << "no row without account for the pause";
        // Takes the booking back, so that the second form starts from the same tables and number.
        f->done(0);
        f.reset();
        ausfuehren("DELETE FROM {zeitwert}");
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
    }
}

TEST_P(Veauftpe, TheOrderInformationOpensOnARightClickToo)
{
    fake(u"veauftueau"_s);
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // The button reacts to both mouse keys and passes the same arguments, as the test with the
    // left click shows.
    QTest::mouseClick(m().oAuftrag->butInfoAuftrag, Qt::RightButton);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueau(B1,2)"_s});
}

TEST_P(Veauftpe, TheRatesAndDefaultsOfTheOlderFormAgainstTheStaffBookingForm)
{
    // A1: internal 30, external 45, internal II 50; P1: internal 40, external 60, internal II 70
    ausfuehren("UPDATE {aart} SET eperssatz2 = 30, eperssatz2ex = 45, eperssatz4 = 50");
    // Sets all person rates, as there is no condition. It has to run before the rate row of Z1 is
    // inserted, which would otherwise lose its own values 2 and 4.
    ausfuehren("UPDATE {lobe} SET ewert_ex = 60, ewert2 = 70");
    ausfuehren("INSERT INTO {zkto} (zkto_nr, bez, typ, format1) VALUES ('Z1', 'Nacht', 4, 1)");
    ausfuehren("INSERT INTO {lobe} (typ, pers_nr, zkto_nr, giltab, ewert, ewert_ex, ewert2) "
               "VALUES (6, 'P1', 'Z1', '2024-01-01', 1, 2, 4)");
    // satz is the hourly rate of the staff form and betrag its amount for the surcharge; the
    // fields ending in Aelter are the same for the older form.
    struct Fall {
        int wiesatz;
        bool aartSatz;
        double satz, satzAelter, betrag, betragAelter;
    };
    // The activity's rate goes before the person's. For rate kind 2 the staff form takes 45, the
    // external one. The older form uses 30 for each kind as soon as the activity has a rate.
    // Without one it takes the person's 60 for kind 2 as well, but for kind 4 it stays with the
    // internal 40 where the staff form has 70.
    const QList<Fall> faelle{
        {1, true, 30, 30, 1, 1},  {2, true, 45, 30, 2, 2},  {4, true, 50, 30, 4, 1},
        {1, false, 40, 40, 1, 1}, {2, false, 60, 60, 2, 2}, {4, false, 70, 40, 4, 1},
    };
    for (const Fall &fall : faelle)
        for (const bool aelter : {false, true}) {
            SCOPED_TRACE(QStringLiteral("rate kind %1, activity rate %2, %3")
                             .arg(fall.wiesatz)
                             .arg(fall.aartSatz)
                             .arg(aelter ? u"older form"_s : u"staff form"_s)
                             .toStdString());
            // Written in full for each pass, because the cases switch between an activity with
            // rates and one without.
            ausfuehren(fall.aartSatz ? "UPDATE {aart} SET eperssatz2 = 30, eperssatz2ex = 45, eperssatz4 = 50"
                                     : "UPDATE {aart} SET eperssatz2 = 0, eperssatz2ex = 0, eperssatz4 = 0");
            ASSERT_TRUE(session()
                            .execute(vz::db::Query(u"UPDATE {auftkopf} SET wiesatz = ? WHERE auft_nr = 'B1'"_s,
                                                   {fall.wiesatz}))
                            .ok());
            // Both variants run through the same steps; the answer matters just for the older one.
            interaction().answer(vz::ui::Answer::No);
            oeffneForm({}, aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
            ASSERT_TRUE(f->Neu());
            neueBuchung();
            eintippen(pers().getZkto_ZS[1]->textfeld(), u"Z1"_s);
            EXPECT_EQ(pers().getStdSatz->wert().toDouble(), aelter ? fall.satzAelter : fall.satz);
            // The second slot was filled above, so its amount stands at index 1.
            EXPECT_EQ(pers().betrag[1], aelter ? fall.betragAelter : fall.betrag);
            f->done(0);
            f.reset();
        }
}

TEST_P(Veauftpe, TheHoursQuantityAndUnitComeFromTheCatalogueOrTheObjectsPlannedActivities)
{
    ausfuehren("INSERT INTO {obje} (obje_nr, bez) VALUES ('O1', 'Park')");
    // The activity has unit 2 of its own. It is what remains when nothing else supplies one.
    ausfuehren("UPDATE {aart} SET einheit = 2");
    // Hours, quantity and unit differ between this row (3, 7, 4) and the one in the next table (5,
    // 9, 3). The mask's values thus tell which table was read.
    ausfuehren("INSERT INTO {karb} (karb_nr, lv, key_nr, aart_nr, persstd, lv_menge, lv_einheit) "
               "VALUES ('K1', 'L', 'O1', 'A1', 3, 7, 4)");
    ausfuehren("INSERT INTO {objeaart} (objeaart_nr, obje_nr, aart_nr, persstd, menge, einheit) "
               "VALUES ('OA1', 'O1', 'A1', 5, 9, 3)");
    struct Fall {
        const char *was, *lv;
        bool aelter;
        double ist, menge;
        int einheit;
    };
    // The third case has the same setting as the first. The staff form takes nothing there, while
    // the older form reads the object's planned activity.
    const QList<Fall> faelle{
        {"catalogue per order: nothing taken", "A", false, 0, 0, 2},
        {"catalogue per object", "O", false, 3, 7, 4},
        {"the older form: the object's planned activity whatever LV says", "A", true, 5, 9, 3},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        env.set(u"LV"_s, QString::fromLatin1(fall.lv));
        // the object picked after the order's activity
        ASSERT_NO_FATAL_FAILURE(neueBuchungMitObjekt(fall.aelter));
        // Runs the object's take-over, which the helper left out. Activity and object are both
        // known by now, and the lookup of the hours needs both.
        m().oAuftrag->getObje_Nr->klicken(1);
        EXPECT_EQ(pers().getIst->wert().toDouble(), fall.ist);
        EXPECT_EQ(m().oTaetigkeit->getMenge->wert().toDouble(), fall.menge);
        EXPECT_EQ(m().oTaetigkeit->getcboEinheit->wert().toInt(), fall.einheit);
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftpe, TheOlderFormsRecalculationStopsAfterTheLineInHandWhenEscapeWasPressed)
{
    // Escape arrives while the second line is saved: the run ends after it
    int speicherungen = 0;
    // The event is posted and not sent: it waits in the queue until the form processes events,
    // which is how a real key press would arrive. Qt deletes a posted event itself, so the new
    // needs no delete. The counter makes sure that the key comes once.
    vz::db::setTestHook([this, &speicherungen](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && ++speicherungen == 1 && f)
            QCoreApplication::postEvent(f.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    interaction().answer(vz::ui::Answer::Yes);
    oeffneForm({}, Personenbuchungsregeln::aelteresFormular());
    // The hook refers to a local counter and must not outlive this function.
    vz::db::setTestHook({});
    // the lines by date and person: B1 4 and B2 1 (P2, the 11th) saved, B1 6 (the 12th) not
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, auftstatus FROM {auftdisp} ORDER BY auft_nr, disp_nr"),
              (QStringList{u"B1|4|5"_s, u"B1|6|1"_s, u"B2|1|5"_s}));
    // Escape normally belongs to the form's dialog. Here it may end the run and nothing more.
    EXPECT_FALSE(f->entladen()) << "Escape did not close the form";
}

TEST_P(Veauftpe, TheOlderFormAsksBeforeItBooksOutTheBudgetOfTheDispositionsPlannedJob)
{
    // B1 4 carries planned job 5, status 7
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('B1', 5, 7)");
    ausfuehren("UPDATE {auftdisp} SET plan_nr = 5 WHERE auft_nr = 'B1' AND disp_nr = 4");
    // "Nein" has to come first: it leaves the plan in status 7, so the second round starts from
    // the same state. After "Ja" the plan is closed.
    for (const auto antwort : {vz::ui::Answer::No, vz::ui::Answer::Yes}) {
        interaction().answer(vz::ui::Answer::No); // no recalculation
        oeffneForm({}, Personenbuchungsregeln::aelteresFormular());
        ASSERT_EQ(gezeigt(), schluessel("B1", 4));
        pers().getZeitBis->setWert(u"10:00"_s);
        pers().zeitenrechnen(true);
        const auto n = boxen().size();
        // The second answer in this round. The first was used up by the question about the
        // recalculation, this one is for the budget question during the save.
        interaction().answer(antwort);
        ASSERT_TRUE(f->Speichern());
        EXPECT_EQ(boxenSeit(n),
                  QStringList{u"Wollen Sie das geplante Budget zu diesem Auftrag jetzt ausbuchen?"_s});
        // The booking is saved with either answer; the answer decides about the plan alone, 9
        // after "Ja" and still 7 after "Nein".
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} WHERE plan_nr = 5"),
                  QStringList{antwort == vz::ui::Answer::Yes ? u"9"_s : u"7"_s});
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftpe, AShownLineWhoseOrderObjectOrActivityIsMissingSaysSo)
{
    struct Fall {
        const char *was, *sql;
        QStringList meldungen;
    };
    // The cases build on each other and nothing is set back. In the last one the object and the
    // activity are still missing too, yet only the order is reported. That is what shows that the
    // checks end there.
    const QList<Fall> faelle{
        {"all there", "UPDATE {auftdisp} SET obje_nr = ''", {}},
        {"object and activity missing", "UPDATE {auftdisp} SET obje_nr = 'O9', aart_nr = 'A9'",
         {u"Das Objekt konnte nicht gelesen werden !"_s, u"Die Tätigkeit konnte nicht gelesen werden !"_s}},
        {"the order missing ends the checks", "DELETE FROM {auftkopf} WHERE auft_nr = 'B1'",
         {u"Der Auftrag konnte nicht gelesen werden !"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Changed while no form is open, so the message belongs to the opening.
        ausfuehren(fall.sql);
        const auto n = boxen().size();
        oeffneForm();
        // A missing reference must not keep the line from being shown, or the user could not
        // correct it.
        EXPECT_EQ(gezeigt(), schluessel("B1", 4)) << "shown anyway";
        EXPECT_EQ(boxenSeit(n), fall.meldungen);
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftpe, TheHeadersPostsOfficeAndCustomerComeFromTheOrderFollowTheSettingAndAreSavedFromTheFields)
{
    ausfuehren("INSERT INTO {hhst} (typ, hhst_nr, bez) VALUES ('E', 'E1', 'Ein'), ('U', 'U1', 'Aus'), ('U', 'U2', 'Zwei')");
    // Gives B1 a value for each of the header's extra fields. B2 gets an expense post alone, which
    // makes the gaps in its expected text.
    ausfuehren("UPDATE {auftkopf} SET ehst_nr = 'E1', uhst_nr = 'U1', abam_nr = 'AB1' WHERE auft_nr = 'B1'");
    ASSERT_TRUE(session()
                    .execute(vz::db::Query(u"UPDATE {auftkopf} SET typ = ?, uhst_nr = 'U2' WHERE auft_nr = 'B2'"_s, {true}))
                    .ok());
    // posten joins income post, expense post, office and customer in this order; the four flags
    // say which of the fields may be changed.
    const struct {
        const char *keine, *auftrag, *posten;
        bool kunde, ausgabe, amt, einnahme;
    } faelle[] = {
        {"0", "B1", "E1|U1|AB1|K0001", false, true, true, true},
        {"0", "B2", "|U2||", true, false, false, true},
        {"1", "B1", "E1|U1|AB1|K0001", false, false, false, false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.keine) + " " + fall.auftrag);
        env.set(u"KeineZusatzFelderImAuftrag"_s, QString::fromLatin1(fall.keine));
        oeffneForm();
        ASSERT_TRUE(f->Neu());
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), QString::fromLatin1(fall.auftrag));
        vz::kl::vebuchauftrag &a = *m().oAuftrag;
        // The values come from the order in all cases. The setting in the last one switches off
        // the fields but does not empty them.
        EXPECT_EQ(QStringList({a.getEHhst->schluesselText().trimmed(), a.getUHhst->schluesselText().trimmed(),
                               a.getAbam->schluesselText().trimmed(), a.getKund->schluesselText().trimmed()})
                      .join(u'|'),
                  QString::fromLatin1(fall.posten));
        // B2 is of the other order type, and there the customer is open while expense post and
        // office are closed. For B1 it is the other way round.
        EXPECT_EQ(a.getKund->isEnabled(), fall.kunde);
        EXPECT_EQ(a.getUHhst->isEnabled(), fall.ausgabe);
        EXPECT_EQ(a.getAbam->isEnabled(), fall.amt);
        EXPECT_EQ(a.getEHhst->isEnabled(), fall.einnahme);
        f->done(0);
        f.reset();
    }
    // another expense post chosen in the field is the booking's; the order keeps its own
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    oeffneForm();
    EXPECT_TRUE(m().oAuftrag->getUHhst->isEnabled()) << "the rule also when a booking is shown";
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    // Chosen after the order was taken over, so the field differs from the order. The save has to
    // read the field and not the order again.
    m().oAuftrag->getUHhst->setSchluessel(u"U2"_s);
    m().oAuftrag->getUHhst->Refresh();
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT ehst_nr, uhst_nr, abam_nr, kund_nr FROM {auftdisp} WHERE auft_nr = 'B1' AND disp_nr = 7"),
              QStringList{u"E1|U2|AB1|K0001"_s});
    // The choice concerns the one booking. Writing it back would change the post for all later
    // bookings on the order.
    EXPECT_EQ(zeilenText("SELECT uhst_nr FROM {auftkopf} WHERE auft_nr = 'B1'"), QStringList{u"U1"_s});
    // shown again: the disposition's values
    EXPECT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), u"U2"_s);
}

TEST_P(Veauftpe, AYardOrderSwitchesThePostLookupsToItsKindsAndAnotherOrderBackToEAndU)
{
    ausfuehren("UPDATE {auftkopf} SET rgart = 'B' WHERE auft_nr = 'B2'");
    oeffneForm();
    // Reads the kind each of the two lookups is set to and joins them, so E|U means income by E
    // and expenses by U.
    const auto arten = [this] {
        return m().oAuftrag->getEHhst->eigenschaftText(u"typ"_s) + u'|'
               + m().oAuftrag->getUHhst->eigenschaftText(u"typ"_s);
    };
    EXPECT_EQ(arten(), u"E|U"_s);
    ASSERT_TRUE(f->Neu());
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B2"_s);
    EXPECT_EQ(arten(), u"A|B"_s);
    // Leaves the new booking without saving, so the next one starts with the lookups as the last
    // order left them.
    ASSERT_TRUE(f->Verwerfen());
    ASSERT_TRUE(f->Neu());
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
    EXPECT_EQ(arten(), u"E|U"_s) << "per order";
    f->done(0);
    f.reset();
    // a shown booking of the yard order
    oeffneForm({u"B2"_s, 1, u"P2"_s, 1});
    // The switch has to happen when a line is shown as well, not just when an order is typed.
    ASSERT_EQ(gezeigt(), schluessel("B2", 1));
    EXPECT_EQ(arten(), u"A|B"_s);
}

TEST_P(Veauftpe, SettingKostRestrictsEnablesAndRequiresTheCostCentreAndTheOlderFormNeitherRestrictsNorDisables)
{
    ausfuehren("INSERT INTO {hhst} (typ, hhst_nr, bez) VALUES ('U', 'U1', 'Aus'), ('U', 'U2', 'Zwei')");
    ausfuehren("UPDATE {auftkopf} SET uhst_nr = 'U1' WHERE auft_nr = 'B1'");
    // The shown disposition has a post of its own, U9, different from U1 on its order. The
    // restriction of the cost centre lookup thus tells where its value came from.
    ausfuehren("UPDATE {auftdisp} SET uhst_nr = 'U9' WHERE auft_nr = 'B1' AND disp_nr = 4");
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    env.set(u"alleunterabschnitte"_s, u"0"_s); // a typed post is taken directly
    // Renames the field. The staff form uses the name in its message, the older form keeps its
    // fixed word.
    env.set(u"labKost"_s, u"Kostenträger"_s);
    // The property holds the post in its full column width of 20, so the expected value is padded
    // the same way.
    const auto post = [](const char *nr) { return QString::fromLatin1(nr).leftJustified(20, u' '); };
    // eng says whether the cost centre lookup is limited to the expense post, frei whether the
    // field can be used, meldung what a save without a cost centre says; a null pointer means that
    // none is required.
    const struct {
        const char *kost;
        bool aelter, eng, frei;
        const char *meldung;
    } faelle[] = {
        {"3", false, true, false, "Sie müssen eine Kostenträger erfassen !"},
        {"4", false, true, true, "Sie müssen eine Kostenträger erfassen !"},
        {"2", false, false, true, "Sie müssen eine Kostenträger erfassen !"},
        {"0", false, false, false, nullptr},
        {"1", true, false, true, "Sie müssen eine Kostenstelle erfassen !"},
        {"3", true, false, true, "Sie müssen eine Kostenstelle erfassen !"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.kost) + (fall.aelter ? " older form" : ""));
        env.set(u"kost"_s, QString::fromLatin1(fall.kost));
        interaction().answer(vz::ui::Answer::No);
        oeffneForm({}, fall.aelter ? Personenbuchungsregeln::aelteresFormular() : Personenbuchungsregeln{});
        vz::kl::suchenfeld *kostfeld = m().oAuftrag->getKost_Nr;
        EXPECT_EQ(kostfeld->isEnabled(), fall.frei);
        // the shown disposition's post, the chosen order's, then the post chosen
        ASSERT_EQ(gezeigt(), schluessel("B1", 4));
        // The first of three sources. It is followed by the order's U1 once a new booking has its
        // order, and by U2 once the user picks it. The restriction has to follow each change.
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), fall.eng ? post("U9") : QString());
        ASSERT_TRUE(f->Neu());
        neueBuchung();
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), fall.eng ? post("U1") : QString());
        // The last argument keeps the helper from leaving the field, so the Return below is what
        // takes the post over.
        eintippen(m().oAuftrag->getUHhst->textfeld(), u"U2"_s, false);
        QTest::keyClick(m().oAuftrag->getUHhst->textfeld(), Qt::Key_Return);
        ASSERT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), u"U2"_s);
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), fall.eng ? post("U2") : QString());
        // no cost centre: refused, nothing written
        const auto n = boxen().size();
        // With setting 0 no cost centre is asked for and the save succeeds; in the other cases the
        // missing one refuses it.
        EXPECT_EQ(f->Speichern(), fall.meldung == nullptr) << boxen().join(u" | "_s).toStdString();
        if (fall.meldung) {
            EXPECT_EQ(boxenSeit(n), QStringList{QString::fromUtf8(fall.meldung)}) << "said once";
            EXPECT_TRUE(zeilenText("SELECT disp_nr FROM {auftdisp} WHERE disp_nr = 7").isEmpty());
        }
        f->done(0);
        f.reset();
        // Needed after the case that was saved. For the refused ones there is nothing to delete,
        // and the statements do no harm.
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {zeitwert}");
    }
}

TEST_P(Veauftpe, TheOlderFormComparesAChosenExpensePostWithTheObjectsCostCentre)
{
    ausfuehren("INSERT INTO {hhst} (typ, hhst_nr, bez) VALUES ('U', 'U1', 'Aus'), ('U', 'U2', 'Zwei')");
    // Object O1 leads to cost centre K7, and that to post U1. The chosen post is compared with the
    // end of this chain.
    ausfuehren("INSERT INTO {kost} (kost_nr, bez, uhst_nr) VALUES ('K7', 'Eigene', 'U1')");
    ausfuehren("INSERT INTO {obje} (obje_nr, bez, kost_nr) VALUES ('O1', 'Park', 'K7')");
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    env.set(u"alleunterabschnitte"_s, u"0"_s);
    const QString meldung =
        u"Der Unterabschnitt der hinterlegten Kostenstelle stimmt nicht mit dem Unterabschnitt des Auftrages überein!"_s;
    const struct {
        const char *vergleich, *post;
        bool aelter, gemeldet;
    } faelle[] = {
        {".T.", "U2", true, true},
        {".T.", "U1", true, false},
        {".F.", "U2", true, false},
        {".T.", "U2", false, false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.vergleich) + " " + fall.post + (fall.aelter ? " older form" : ""));
        env.set(u"vergleichuhstobje"_s, QString::fromLatin1(fall.vergleich));
        ASSERT_NO_FATAL_FAILURE(neueBuchungMitObjekt(fall.aelter));
        const auto n = boxen().size();
        eintippen(m().oAuftrag->getUHhst->textfeld(), QString::fromLatin1(fall.post), false);
        QTest::keyClick(m().oAuftrag->getUHhst->textfeld(), Qt::Key_Return);
        // the chosen post stands either way
        EXPECT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), QString::fromLatin1(fall.post));
        // It is a notice and no refusal, so the chosen post was checked first and stands in all
        // cases.
        EXPECT_EQ(boxenSeit(n), fall.gemeldet ? QStringList{meldung} : QStringList{});
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftpe, AnObjectNumberTypedIntoTheHeaderIsTakenWithItsStreetDistrictAndCostCentreAndSaved)
{
    // The object brings street, district and cost centre with it. All of them have to arrive in
    // the header and later in the saved row.
    ausfuehren("INSERT INTO {obje} (obje_nr, bez, stra_nr, orts_nr, kost_nr) VALUES ('O1', 'Park', 'S1', 3, 'K7')");
    ausfuehren("INSERT INTO {kost} (kost_nr, bez) VALUES ('K7', 'Eigene')");
    fake(u"toobjeaw"_s);
    // the lookup is not mandatory: the number is looked up when it is left by Tab as by Enter
    for (const Qt::Key taste : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(taste == Qt::Key_Tab ? "Tab" : "Enter");
        oeffneForm();
        ASSERT_TRUE(f->Neu());
        neueBuchung();
        vz::kl::vebuchauftrag &a = *m().oAuftrag;
        // Typed without leaving the field; the key sent after it is the one under test.
        eintippen(a.getObje_Nr->textfeld(), u"O1"_s, false);
        QTest::keyClick(a.getObje_Nr->textfeld(), taste);
        // Lets the reactions to the lost focus run before the fields are read.
        QApplication::processEvents();
        EXPECT_EQ(a.getObje_Nr->schluesselText().trimmed(), u"O1"_s);
        EXPECT_EQ(a.getStra_Nr->schluesselText().trimmed(), u"S1"_s);
        EXPECT_EQ(a.getOrts_Nr->schluessel().toInt(), 3);
        EXPECT_EQ(a.getKost_Nr->schluesselText().trimmed(), u"K7"_s);
        // The field shows the number first and may add more text after it, so just the beginning
        // is compared.
        EXPECT_TRUE(a.getObje_Nr->text().startsWith(u"O1"_s)) << a.getObje_Nr->text().toStdString();
        // unchanged since then: nothing looked up again
        a.getObje_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(a.getObje_Nr->textfeld(), Qt::Key_Return);
        EXPECT_EQ(a.getObje_Nr->schluesselText().trimmed(), u"O1"_s);
        // The selection was faked, so an opening would have been recorded. A number that exists
        // has to be taken without it.
        EXPECT_EQ(geoeffnet, QStringList{}) << "taken directly";
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT obje_nr, stra_nr, orts_nr, kost_nr FROM {auftdisp} WHERE disp_nr = 7"),
                  QStringList{u"O1|S1|3|K7"_s});
        f->done(0);
        f.reset();
        ausfuehren("DELETE FROM {auftpers} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 7");
        ausfuehren("DELETE FROM {zeitwert}");
    }
}

TEST_P(Veauftpe, AnUnknownObjectNumberLeftByTabGoesToTheSelectionAndAnEmptyObjectStaysEmpty)
{
    fake(u"toobjeaw"_s);
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    neueBuchung();
    vz::kl::suchenfeld &objekt = *m().oAuftrag->getObje_Nr;
    // an unknown number: the selection opens with it; nothing chosen leaves no number without its key
    eintippen(objekt.textfeld(), u"X9"_s);
    // Stops the test here if the list is empty, because the next line reads its first element.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].startsWith(u"toobjeaw(1,X9"_s)) << geoeffnet[0].toStdString();
    EXPECT_TRUE(objekt.text().trimmed().isEmpty());
    // Text and key are checked separately. An X9 left in the field without a key would look like a
    // chosen object and be saved as none.
    EXPECT_TRUE(objekt.schluesselLeer());
    // an empty field left by Tab: no lookup
    eintippen(objekt.textfeld(), QString());
    // Still the one opening from before: an empty optional field must not send the user to a
    // selection.
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(objekt.schluesselLeer());
    // the booking is saved without an object
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // One row with an empty value is expected. An empty list would mean that the booking was not
    // saved at all.
    EXPECT_EQ(zeilenText("SELECT obje_nr FROM {auftdisp} WHERE disp_nr = 7"), QStringList{QString()});
}

// Runs each test above once per engine; without this line none of the TEST_P bodies would be run.
// engineName gives the cases readable names, so a failure shows which engine it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftpe, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
