// The line forms of the batch corrections on both engines, each opened on a
// small set of its caller's working cursors in the caller's session:
// "Stapelkorrektur Einzeln" of the scanner batches (edit, a new line with the
// caller's maximum), "Korrektur Zeitkonten", and the mobile batch's
// "Stapelkorrektur Einzeln" (a booking added to the three cursors). One edit
// saved lands in the caller's cursor (no table is written); Abbrechen leaves
// the cursor as it was; opened by name without a caller, each form says so
// and does not open.

#include "forms/stapel/korrekturzeilemobil.h"
#include "forms/stapel/korrekturzeilescanner.h"
#include "forms/stapel/korrekturzeitkonten.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// One fixed day for the scanner lines and the mobile booking, so that no result depends on the day
// the tests run.
const QDate kTag(2026, 3, 16);

class KorrekturzeileTest : public FormDatenTest {
protected:
    // The text is static because the caller gets a bare pointer into it, which must stay valid
    // after the return; it is built once and shared by the tests of this class.
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "auftkopf", "aart", "obje", "fuma", "karb", "kost", "zkto", "strasse", "ortsteil", "mob_scan"});
        return text.constData();
    }
    // Order A1 names activity T1 and object O1, so typing the order alone can fill both. The two
    // time accounts differ in typ (4 and 1), which lets the time account test enter an account of
    // another type.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 2}, {u"auft_text"_s, u"Laub kehren"_s},
                                  {u"aart_nr"_s, u"T1"_s}, {u"obje_nr"_s, u"O1"_s}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Kehren"_s}}}},
                {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Marktplatz"_s}}}},
                {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"12"_s}, {u"bez1"_s, u"Pritsche"_s}}}},
                {u"zkto"_s, {{{u"zkto_nr"_s, u"NACHT"_s}, {u"bez"_s, u"Nachtzuschlag"_s}, {u"typ"_s, 4}},
                             {{u"zkto_nr"_s, u"UEBER"_s}, {u"bez"_s, u"Überstunden"_s}, {u"typ"_s, 1}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything is set up on top of it.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        korrekturzeileAnmelden();
    }
    // googletest runs this after a skipped or failed SetUp too. The runner is a member of the
    // fixture, so the global pointer to it is reset before the fixture goes away, and the three
    // names get an empty opener so that no registration reaches the next test.
    void TearDown() override
    {
        for (const char *name : {"vemokoscanbe", "vemokoscanzkto", "vemokomobbe"})
            vz::kl::formAnmelden(QString::fromLatin1(name), {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // The scanner correction's lines: two of batch 7, one of batch 8; the
    // caller stands on the second.
    vz::db::Cursor &scanzeilen()
    {
        // This creates the cursor in the session; the next line dereferences it by its alias and
        // therefore has to come second.
        EXPECT_TRUE(vz::stap::scancursorAnlegen(*programm, vz::stap::Scanvariante::Belegleser).ok());
        vz::db::Cursor &c = *programm->cursor(QString(vz::stap::kCurScanStapel));
        // Appends one line and returns its record number, relying on the new row being the current
        // one after the append. The order, activity, object and 4.0 hours are the same for each
        // line; only batch, person and cost centre vary.
        const auto zeile = [&](int stapel, const char *pers, const char *kost) {
            EXPECT_TRUE(c.append({{u"stapel"_s, stapel}, {u"pers_nr"_s, QString::fromLatin1(pers)},
                                  {u"dispdat"_s, kTag}, {u"auft_nr"_s, u"A1"_s}, {u"aart_nr"_s, u"T1"_s},
                                  {u"obje_nr"_s, u"O1"_s}, {u"dispanzstd"_s, 4.0},
                                  {u"kost_nr"_s, QString::fromLatin1(kost)}})
                            .ok());
            return c.recno();
        };
        // The elements of a braced list are evaluated from left to right, so saetze[0], [1] and
        // [2] are surely the lines of P1, P2 and P3.
        saetze = {zeile(7, "P1", ""), zeile(7, "P2", "K1"), zeile(8, "P3", "")};
        // After the appends the cursor stands on P3 in batch 8. The forms work from the caller's
        // current row, so it is moved to P2 before one is opened.
        EXPECT_TRUE(c.go(saetze[1]).ok());
        return c;
    }

    // The result is dereferenced unchecked, so the cursor must already have been created in the
    // session.
    vz::db::Cursor &cur(QLatin1StringView alias) { return *programm->cursor(QString(alias)); }

    // Record numbers of the seeded lines, used to return to a given line wherever a form has left
    // the cursor.
    QList<qint64> saetze;
    vz::ui::WidgetFormRunner runner;
};

// Two openings on the same line: the first saves 5 hours over the seeded 4, the second types 2 and
// cancels, after which 5 must still be there.
TEST_P(KorrekturzeileTest, ScannerLineEditedSavedIntoTheCallersCursorAndCancelled)
{
    vz::db::Cursor &c = scanzeilen();
    // The mode reaches the form through the environment and must be set before it opens: B edits
    // the current line, N in the next test starts a new one.
    env.set(u"StammdatenModus"_s, u"B"_s);
    {
        // The inner block destroys the form before the cursor is examined, so the later check for
        // auftkopf sees the session after the form has gone.
        KorrekturZeileScanner f;
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(f.windowTitle(), u"Stapelkorrektur Einzeln"_s);
        EXPECT_EQ(f.getAuft->text().trimmed(), u"A1"_s);
        EXPECT_EQ(f.sayAuftText->text().trimmed(), u"Laub kehren"_s);
        EXPECT_EQ(f.getAart->schluesselText().trimmed(), u"T1"_s);
        EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled()) << "saved only after a check";
        eintippen(f.getDauer, u"5"_s);
        EXPECT_TRUE(f.butSpeichernAbbrechen->Command1->isEnabled());
        eintippen(f.getFuma[0]->textfeld(), u"12"_s);
        EXPECT_TRUE(f.Speichern());
        EXPECT_TRUE(f.isClosed());
    }
    // Going to the record explicitly keeps the checks independent of the row on which the form
    // left the cursor.
    ASSERT_TRUE(c.go(saetze[1]).ok());
    EXPECT_DOUBLE_EQ(c.number(u"dispanzstd"), 5.0);
    EXPECT_EQ(c.trimmedText(u"kost_nr"), u"K1"_s) << "the read cost centre stays";
    EXPECT_EQ(c.trimmedText(u"fm1"), u"12"_s);
    EXPECT_EQ(c.trimmedText(u"fmbez1"), u"Pritsche"_s);
    // No hours were typed for vehicle 12, so it gets the line's duration: 5 typed there gives 5.0
    // here as well.
    EXPECT_DOUBLE_EQ(c.number(u"fmstd1"), 5.0);
    EXPECT_EQ(programm->cursor(u"auftkopf"_s), nullptr) << "the tables the form opened are closed again";

    // Taken after the save, so an equal serial later shows that cancelling wrote nothing to the
    // cursor, which comparing one field alone would not show.
    const quint64 stand = c.changeSerial();
    env.set(u"StammdatenModus"_s, u"B"_s);
    {
        KorrekturZeileScanner f;
        ASSERT_TRUE(oeffnen(f));
        eintippen(f.getDauer, u"2"_s);
        f.butSpeichernAbbrechen->Command2->click();
        // Lets pending events run first, so that a close which arrives through the event loop is
        // seen by the next check.
        QApplication::processEvents();
        EXPECT_TRUE(f.isClosed());
    }
    EXPECT_EQ(c.changeSerial(), stand);
    ASSERT_TRUE(c.go(saetze[1]).ok());
    EXPECT_DOUBLE_EQ(c.number(u"dispanzstd"), 5.0);
}

TEST_P(KorrekturzeileTest, ScannerNewLineTakesTheMaximumAndTheFirstRowsPersons)
{
    vz::db::Cursor &c = scanzeilen();
    env.set(u"StammdatenModus"_s, u"N"_s);
    // The caller's upper limit for the duration travels as text in ToAwKey. With 8 as the limit, 9
    // is refused below and 6 is accepted.
    env.set(u"ToAwKey"_s, vz::stap::einzelzeileMaximumText(8));
    KorrekturZeileScanner f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString()) << "the form empties it";
    EXPECT_DOUBLE_EQ(f.maximum, 8.0);
    EXPECT_EQ(f.getAuft->text().trimmed(), QString());
    eintippen(f.getAuft->textfeld(), u"A1"_s);
    EXPECT_EQ(f.sayAuftText->text().trimmed(), u"Laub kehren"_s);
    EXPECT_EQ(f.getAart->schluesselText().trimmed(), u"T1"_s) << "a new line takes the order's activity";
    EXPECT_EQ(f.getObje->schluesselText().trimmed(), u"O1"_s);
    eintippen(f.getDauer, u"9"_s);
    // value() with an index outside the list gives an empty string, so a missing message fails the
    // comparison instead of crashing the run.
    EXPECT_EQ(boxen().value(boxen().size() - 1), vz::stap::kEinzelZeitZuGross.toString());
    EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled());
    eintippen(f.getDauer, u"6"_s);
    ASSERT_TRUE(f.butSpeichernAbbrechen->Command1->isEnabled());
    EXPECT_TRUE(f.Speichern());
    // Three seeded lines and the new one.
    EXPECT_EQ(*c.count(), 4);
    ASSERT_TRUE(c.setOrder(QString()).ok()); // the row appended last
    ASSERT_TRUE(c.last().ok());
    // The caller stands on P2, so P1 proves that the person is not simply copied from the current
    // line.
    EXPECT_EQ(c.trimmedText(u"pers_nr"), u"P1"_s) << "the persons and batch of the first row";
    EXPECT_EQ(c.number(u"stapel"), 7);
    EXPECT_EQ(c.trimmedText(u"aart_bez"), u"Kehren"_s);
    EXPECT_DOUBLE_EQ(c.number(u"dispanzstd"), 6.0);
}

// The first opening is refused once, then saved and checked on all three lines; the second is
// cancelled and must leave the cursor and ToAwKey without a result.
TEST_P(KorrekturzeileTest, TimeAccountsSavedIntoTheBatchOrRefused)
{
    vz::db::Cursor &c = scanzeilen();
    {
        KorrekturZeitkonten f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Korrektur Zeitkonten"_s);
        // a value without an account is refused, the form stays
        eintippen(f.getZS[2], u"2"_s);
        EXPECT_FALSE(f.Speichern());
        EXPECT_FALSE(f.isClosed());
        EXPECT_EQ(boxen().value(boxen().size() - 1), vz::stap::zeitkontenFehlenMeldung());
        // a typed account of another type is taken
        eintippen(f.getZkto[2]->textfeld(), u"UEBER"_s);
        // The account typed into field 2 belongs to the 2 hours entered before, so the combination
        // that was just refused is now complete.
        EXPECT_EQ(f.getZkto[2]->schluesselText().trimmed(), u"UEBER"_s);
        eintippen(f.getZkto[0]->textfeld(), u"NACHT"_s);
        eintippen(f.getZS[0], u"1,5"_s);
        EXPECT_TRUE(f.Speichern());
        EXPECT_TRUE(f.isClosed());
    }
    // The form reports a save to its caller through ToAwKey; the cancelled run further down leaves
    // it empty.
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"OK"_s);
    // Field 2 ends up in zkt1 on both lines of batch 7 (i = 0 and 1), while field 0 with its 1,5
    // hours goes to zk1 and zkstd1 of the current line only (i = 1). The line of batch 8 (i = 2)
    // stays untouched.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.go(saetze[i]).ok());
        EXPECT_EQ(c.trimmedText(u"zkt1"), i < 2 ? u"UEBER"_s : QString());
        EXPECT_EQ(c.trimmedText(u"zk1"), i == 1 ? u"NACHT"_s : QString());
        EXPECT_DOUBLE_EQ(c.number(u"zkstd1"), i == 1 ? 1.5 : 0.0);
        EXPECT_EQ(c.flag(u"zktobuch"), i == 1);
    }

    // The loop ended on the third line; the form has to open on the second again to show the NACHT
    // saved there.
    ASSERT_TRUE(c.go(saetze[1]).ok());
    const quint64 stand = c.changeSerial();
    {
        KorrekturZeitkonten f;
        ASSERT_TRUE(oeffnen(f));
        // Opening alone removes the OK of the previous run, so a cancelled correction cannot be
        // taken for a saved one.
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
        EXPECT_EQ(f.getZkto[0]->schluesselText().trimmed(), u"NACHT"_s);
        eintippen(f.getZS[0], u"3"_s);
        f.butSpeichernAbbrechen->Command2->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.isClosed());
    }
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
    EXPECT_EQ(c.changeSerial(), stand);
}

// Starts from one booking with one person, cancels a complete new entry, then saves one and
// follows it into the booking, person and vehicle cursors.
TEST_P(KorrekturzeileTest, MobileBookingAddedToTheThreeCursorsOrCancelled)
{
    ASSERT_TRUE(vz::stap::stapelcursorAnlegen(*programm).ok());
    ASSERT_TRUE(cur(vz::stap::kCurStapel)
                    .append({{u"id"_s, 1}, {u"stapel"_s, 12}, {u"dispdat"_s, kTag}, {u"dispvonuhr"_s, u"07:00"_s}})
                    .ok());
    // id_disp ties the person to the booking with id 1; the counts at the end rely on this link.
    ASSERT_TRUE(cur(vz::stap::kCurPers)
                    .append({{u"id"_s, 1}, {u"id_disp"_s, 1}, {u"pers_nr"_s, u"P1"_s}, {u"name"_s, u"Adler"_s}})
                    .ok());
    // One value covering the batch cursors, so a row added to one of them by the cancelled form
    // would show.
    const quint64 stand = vz::stap::stapelcursorStand(*programm);
    env.set(u"user_nr"_s, u"U1"_s);
    {
        KorrekturZeileMobil f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.labAendernNeu->caption(), u"NEU"_s);
        eintippen(f.getAart->textfeld(), u"T1"_s);
        eintippen(f.getDauer, u"2"_s);
        EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled()) << "the object is required";
        eintippen(f.getObje->textfeld(), u"O1"_s);
        // The duration is entered again after the object, and only then is the save button
        // expected to be enabled.
        eintippen(f.getDauer, u"2"_s);
        ASSERT_TRUE(f.butSpeichernAbbrechen->Command1->isEnabled());
        // Cancelled while saving was possible, so the unchanged cursors are due to the cancel and
        // not to incomplete input.
        f.butSpeichernAbbrechen->Command2->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.isClosed());
    }
    EXPECT_EQ(vz::stap::stapelcursorStand(*programm), stand) << "Abbrechen adds nothing";
    {
        KorrekturZeileMobil f;
        ASSERT_TRUE(oeffnen(f));
        eintippen(f.getAart->textfeld(), u"T1"_s);
        eintippen(f.getObje->textfeld(), u"O1"_s);
        eintippen(f.getFuma[0]->textfeld(), u"12"_s);
        eintippen(f.getFumaStd[0], u"1,5"_s);
        eintippen(f.getDauer, u"2"_s);
        EXPECT_TRUE(f.Speichern());
    }
    EXPECT_EQ(*cur(vz::stap::kCurStapel).count(), 2);
    // The cursor is put in the order curStap_1 before last(), which then lands on the new booking;
    // its id of 2 is checked below.
    ASSERT_TRUE(cur(vz::stap::kCurStapel).setOrder(u"curStap_1"_s).ok());
    ASSERT_TRUE(cur(vz::stap::kCurStapel).last().ok());
    const vz::db::Cursor &z = cur(vz::stap::kCurStapel);
    // The new booking takes the next id after 1 and the batch number 12 of the existing row; the
    // user number U1 set above appears in its note.
    EXPECT_EQ(z.number(u"id"), 2);
    EXPECT_EQ(z.number(u"stapel"), 12);
    EXPECT_EQ(z.trimmedText(u"hinweis"), u"Nacherfasst U1"_s);
    EXPECT_DOUBLE_EQ(z.number(u"dispanzstd"), 2.0);
    EXPECT_EQ(z.trimmedText(u"aart_bez"), u"Kehren"_s);
    // The seeded person hangs on id_disp 1 and is not counted, so the 1 here is the person row
    // written for the new booking.
    EXPECT_EQ(*cur(vz::stap::kCurPers).count(vz::db::Condition::eq(u"id_disp"_s, 2)), 1);
    EXPECT_EQ(*cur(vz::stap::kCurFuma).count(vz::db::Condition::eq(u"id_disp"_s, 2)), 1);
}

TEST_P(KorrekturzeileTest, OpenedWithoutACallerEachFormSaysSo)
{
    // The messages contain umlauts and are read as UTF-8 below; the form names are plain ASCII. No
    // cursor is created in this test, which is what leaves the forms without a caller.
    const struct Fall {
        const char *name;
        const char *meldung;
    } faelle[] = {
        {"vemokoscanbe", "Stapelkorrektur Einzeln: Es ist kein Stapel der Belegleser-Korrektur geöffnet."},
        {"vemokoscanzkto", "Korrektur Zeitkonten: Es ist kein Stapel der Belegleser-Korrektur geöffnet."},
        {"vemokomobbe", "Stapelkorrektur Einzeln: Es ist kein Stapel der Korrektur PDA geöffnet."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Drops the message of the previous form, so the comparison expects exactly one box for
        // each.
        interaction().clear();
        vz::kl::oeffneForm(QString::fromLatin1(f.name), {u"N"_s});
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.meldung)});
    }
}

// Runs each test of the class once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, KorrekturzeileTest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
