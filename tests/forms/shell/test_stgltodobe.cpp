// The task detail stgltodobe opened from the task list: a new task with its
// number, creator and day, an edited task, the percent done and the box
// "erledigt" that follow each other, on both engines.

#include "platform/core/clock.h"
#include "tests/forms/aufgabentest.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace vz::test::datenform;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// The helpers drive the dialog with keys and clicks instead of setting values directly, so the
// dialog's own reactions run as they do for a user.
class Aufgabendetail : public AufgabenTest {
protected:
    // Moves a combo of the framework to `position` (from 1) with the keys
    // and confirms it with Enter.
    static void auswaehlen(getcombobox *c, int position)
    {
        c->setFocus(Qt::OtherFocusReason);
        // Index 0 means that no entry is selected. The first Down leaves that state, and the index
        // is read again instead of assuming that the key landed on entry 1.
        int jetzt = c->listIndex();
        if (jetzt == 0) {
            QTest::keyClick(c, Qt::Key_Down);
            jetzt = c->listIndex();
        }
        // At most one of the two loops does anything. For example, from "normal" (2) to position 3
        // it takes one Down and no Up.
        for (; jetzt < position; ++jetzt)
            QTest::keyClick(c, Qt::Key_Down);
        for (; jetzt > position; --jetzt)
            QTest::keyClick(c, Qt::Key_Up);
        // Enter confirms the choice, and the event loop then runs once so that queued reactions
        // are done before the caller checks the dialog.
        QTest::keyClick(c, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void schreiben(QComboBox *c, const QString &text)
    {
        // Types into the line edit of the combo, so the text need not be one of its entries. The
        // combo must be editable, as lineEdit() is null otherwise.
        eintippen(c->lineEdit(), text, false);
    }
    static QStringList eintraege(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out.append(c->itemText(i));
        return out;
    }

    // The task list on the task `nr` (listed under "Alle").
    void aufgabeWaehlen(stgltodo &l, int nr)
    {
        waehlen(l.Suchengltodo1, Wahl::Alle);
        // The row is looked up by task number, since its place depends on the list's content.
        // indexOf gives -1 for a number that is not listed, and the assertion then returns before
        // a click on a row that does not exist. It leaves only this helper, not the calling test.
        const int zeile = nummern(l).indexOf(QString::number(nr));
        ASSERT_GE(zeile, 0);
        zeileKlicken(l.oleListbox, zeile);
    }

    // Read once for each test object, so all checks of a test compare with the same day.
    const QDate heute = vz::Clock::today();
};

TEST_P(Aufgabendetail, ANewTaskGetsTheNextNumberTheUserAndTodayAndIsAppendedToTheList)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    // Shows that the dialog really came up. The checks inside the lambda would otherwise be
    // skipped without a failure.
    bool offen = false;
    // The handler has to be in place before the click on butNeu, because that click opens the
    // dialog. The checks on the stored row follow once the click has returned.
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        offen = true;
        EXPECT_EQ(d.windowTitle(), u"Aufgaben Details"_s);
        // This number is only a preview. The last test shows 8 here too and ends up saving 9.
        EXPECT_EQ(d.getNr->text(), u"8"_s);
        EXPECT_FALSE(d.getNr->isEnabled());
        EXPECT_EQ(d.cboBetreff->currentText(), QString());
        EXPECT_EQ(d.cboPrior->currentText(), u"normal"_s);
        EXPECT_EQ(d.erledigt(), 0);
        EXPECT_FALSE(d.chkErledigt->isChecked());
        EXPECT_FALSE(d.getErlDatum->datum().isValid());
        EXPECT_FALSE(d.getErlDatum->isEnabled());
        EXPECT_FALSE(d.getGruppe->isVisibleTo(&d));
        EXPECT_FALSE(d.labGruppe->isVisibleTo(&d));
        EXPECT_EQ(d.focusWidget(), d.cboBetreff);
        EXPECT_TRUE(eintraege(d.cboBetreff).contains(u"Bagger warten"_s));
        EXPECT_FALSE(eintraege(d.cboBetreff).contains(QString()));
        EXPECT_EQ(eintraege(d.cboGruppe2),
                  (QStringList{u"Fuhrpark"_s, u"Grünanlagen"_s, u"Verwaltung"_s, u"Winterdienst"_s}));
        QStringList benutzer;
        // Rows and columns count from 1 here: column 1 holds the name shown, column 2 the user key
        // that gets stored. The first row is blank in both, which gives "=".
        for (int i = 1; i <= d.cboAnUser->zeilenzahl(); ++i)
            benutzer << d.cboAnUser->liste(i, 1) + u'=' + d.cboAnUser->liste(i, 2);
        EXPECT_EQ(benutzer, (QStringList{u"="_s, u"Krause=KRAUSE"_s, u"Meier Bernd=MEIER"_s, u"Schulz Anna=SCHULZ"_s}));

        schreiben(d.cboBetreff, u"Laub fegen (Nordpark)"_s);
        eintippen(d.edtText, u"Vor dem Wochenende"_s);
        // Priority position 3 is stored as 9, while position 2, "normal", is stored as 5. In the
        // user combo the blank row counts too, so position 4 is Schulz Anna and SCHULZ is saved.
        auswaehlen(d.cboPrior, 3);
        schreiben(d.cboGruppe2, u"Herbst"_s);
        auswaehlen(d.cboAnUser, 4);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    ASSERT_TRUE(offen);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(feld(8, "betreff").toString(), u"Laub fegen (Nordpark)"_s) << "a new subject is stored as typed";
    EXPECT_EQ(feld(8, "text").toString(), u"Vor dem Wochenende"_s);
    EXPECT_EQ(feld(8, "prior").toInt(), 9);
    EXPECT_EQ(feld(8, "gruppe2").toString(), u"Herbst"_s);
    EXPECT_EQ(feld(8, "anuser_nr").toString(), u"SCHULZ"_s);
    EXPECT_EQ(feld(8, "vonuser_nr").toString(), u"MUELLER"_s);
    EXPECT_EQ(feld(8, "vondatum").toDate(), heute);
    EXPECT_FALSE(feld(8, "erldatum").toDate().isValid());
    EXPECT_EQ(feld(8, "erledigt").toInt(), 0);

    // Rows of the task list count from 0, unlike the positions in the combos.
    const int zeile = l.oleListbox->ListCount() - 1;
    EXPECT_EQ(l.oleListbox->ListIndex(), zeile) << "appended as the last row and selected";
    // The number cell is padded on the left to ten characters, which is why other checks trim it
    // first.
    EXPECT_EQ(l.oleListbox->CellText(zeile, stgltodo::SpNummer), u"         8"_s);
    // Picture 1 is the mark for the high priority saved above; a task at "normal" shows picture 0.
    EXPECT_EQ(l.oleListbox->CellPicture(zeile, stgltodo::SpMarke), 1);
    EXPECT_EQ(l.edtText->toPlainText(), u"Vor dem Wochenende"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    l.Verlassen();
}

TEST_P(Aufgabendetail, PercentDoneAndTheBoxErledigtFollowEachOther)
{
    // The steps run in order on one open dialog, and each starts from the state the one before
    // left. A click only toggles the box, so moving a row changes what the next one does: after 50
    // % the box is clear and a click gives 100, the next click gives 0.
    struct Schritt {
        const char *was;
        int prozent; // 0: click the box instead
        int erwartetProzent;
        bool haken;
        bool datum;
    } const schritte[] = {
        {"100 % ticks the box and sets today", 100, 100, true, true},
        {"50 % clears both", 50, 50, false, false},
        {"ticking the box: 100 % and today", 0, 100, true, true},
        {"clearing it: 0 % and no date", 0, 0, false, false},
        {"100 % again", 100, 100, true, true},
    };
    // Same order as the entries of the percent combo, so index plus 1 is the position to choose:
    // 50 has index 2 and position 3, 100 has index 5 and position 6.
    const QList<int> werte{0, 25, 50, 75, 99, 100};
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        for (const Schritt &s : schritte) {
            SCOPED_TRACE(s.was);
            if (s.prozent)
                auswaehlen(d.cboErledigt, int(werte.indexOf(s.prozent)) + 1);
            else
                klicken(d.chkErledigt);
            EXPECT_EQ(d.erledigt(), s.erwartetProzent);
            EXPECT_EQ(d.chkErledigt->isChecked(), s.haken);
            // A null QDate stands for the empty field, and two null dates compare equal.
            EXPECT_EQ(d.getErlDatum->datum(), s.datum ? heute : QDate());
        }
        // Saves the state the last step left, so the table has to end at 100 % for the checks on
        // the stored row to hold.
        schreiben(d.cboBetreff, u"Sofort erledigt"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    EXPECT_EQ(feld(8, "erledigt").toInt(), 100);
    EXPECT_EQ(feld(8, "erldatum").toDate(), heute) << "a new task takes the done date of the field";
    l.Verlassen();
}

TEST_P(Aufgabendetail, AnEditedTaskKeepsCreatorDayAndVersionAndATickedOneIsDoneToday)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    aufgabeWaehlen(l, 4);
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        EXPECT_EQ(d.StammdatenModus, u"B"_s);
        EXPECT_EQ(d.getNr->text(), u"4"_s);
        EXPECT_EQ(d.cboBetreff->currentText(), u"Bänke streichen"_s);
        EXPECT_EQ(d.edtText->toPlainText(), u"Parkbänke am Weiher"_s);
        EXPECT_TRUE(d.chkErledigt->isChecked());
        // The stored day is shown unchanged on opening. Nothing below touches the box, so the new
        // day found after saving comes from the save itself.
        EXPECT_EQ(d.getErlDatum->datum(), QDate(2026, 3, 5));
        EXPECT_EQ(d.cboPrior->currentText(), u"normal"_s);
        EXPECT_EQ(d.cboGruppe2->currentText(), u"Grünanlagen"_s);
        EXPECT_EQ(d.cboAnUser->currentText(), u"Schulz Anna"_s);
        EXPECT_TRUE(d.getGruppe->isVisibleTo(&d));
        EXPECT_EQ(d.focusWidget(), d.cboBetreff);
        eintippen(d.edtText, u"Parkbänke am Weiher, zweiter Anstrich"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butBearbeiten);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(feld(4, "erldatum").toDate(), heute) << "saved ticked again: today, not the earlier day";
    EXPECT_EQ(feld(4, "text").toString(), u"Parkbänke am Weiher, zweiter Anstrich"_s);
    EXPECT_EQ(feld(4, "vonuser_nr").toString(), u"MUELLER"_s);
    EXPECT_EQ(feld(4, "vondatum").toDate(), QDate(2026, 1, 20));
    EXPECT_EQ(l.edtText->toPlainText(), u"Parkbänke am Weiher, zweiter Anstrich"_s);

    // a task of a version: the version stays; lowering "hoch" takes the mark away
    aufgabeWaehlen(l, 1);
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        EXPECT_EQ(d.getGruppe->text(), u"V1.2"_s);
        EXPECT_FALSE(d.getGruppe->isEnabled());
        // Position 2 is "normal", stored as 5. The click ticks the box, which also brings the
        // percent to 100 and the day to today.
        auswaehlen(d.cboPrior, 2);
        klicken(d.chkErledigt);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butBearbeiten);
    EXPECT_EQ(feld(1, "gruppe").toString(), u"V1.2"_s);
    EXPECT_EQ(feld(1, "prior").toInt(), 5);
    EXPECT_EQ(feld(1, "erledigt").toInt(), 100);
    EXPECT_EQ(feld(1, "erldatum").toDate(), heute);
    // The row is read from the selection, so this also checks that the edited task is still the
    // selected one after saving.
    const int zeile = l.oleListbox->ListIndex();
    EXPECT_EQ(l.oleListbox->CellText(zeile, stgltodo::SpNummer).trimmed(), u"1"_s);
    EXPECT_EQ(l.oleListbox->CellText(zeile, stgltodo::SpPrior), u"normal"_s);
    EXPECT_EQ(l.oleListbox->CellText(zeile, stgltodo::SpErledigt), u"100"_s);
    EXPECT_EQ(l.oleListbox->CellPicture(zeile, stgltodo::SpMarke), 0);

    // clearing the box takes the task back to 0 % without a day (a double
    // click edits as Bearbeiten does)
    aufgabeWaehlen(l, 4);
    // Task 4 is still ticked from the first edit of this test, so one click clears the box. This
    // part depends on running after that edit.
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        klicken(d.chkErledigt);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    zeileDoppelklicken(l.oleListbox, l.oleListbox->ListIndex());
    EXPECT_EQ(feld(4, "erledigt").toInt(), 0);
    EXPECT_FALSE(feld(4, "erldatum").toDate().isValid());
    l.Verlassen();
}

TEST_P(Aufgabendetail, TheNumberIsTakenInsideTheSaveAndLeavingWithoutSavingAddsNothing)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        EXPECT_EQ(d.getNr->text(), u"8"_s);
        schreiben(d.cboBetreff, u"Nie gespeichert"_s);
        // The answer must be queued before the click, because the question comes up while the
        // click is being handled.
        interaction().answer(Answer::No);
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    klicken(l.butNeu);
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    // An invalid value in the key column means that there is no row 8. The cursor must not hold
    // the discarded task as a pending change either.
    EXPECT_FALSE(feld(8, "gltodo_nr").isValid());
    EXPECT_FALSE(l.cursor(u"gltodo"_s)->hasChanges());

    // The other row is inserted while the dialog is open and already has its preview number.
    // Saving therefore has to find 8 taken and move on to 9, leaving the other row as it is.
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        schreiben(d.cboBetreff, u"Zweiter Platz war schneller"_s);
        // another workstation saves task 8 meanwhile
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"INSERT INTO {gltodo} (\"gltodo_nr\", \"betreff\") VALUES (?, ?)"_s,
                                                {8, u"anderer Platz"_s}))
                        .ok());
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(l.butNeu);
    EXPECT_EQ(feld(9, "betreff").toString(), u"Zweiter Platz war schneller"_s);
    EXPECT_EQ(feld(8, "betreff").toString(), u"anderer Platz"_s);
    EXPECT_EQ(l.oleListbox->CellText(l.oleListbox->ListIndex(), stgltodo::SpNummer).trimmed(), u"9"_s);
    l.Verlassen();
}

// Runs each test above once per engine, with engineName supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Aufgabendetail, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
