// The master-data overview with its detail dialog, driven as a person drives
// them: clicks on the list and the buttons, keys in the fields, the shortcut
// menu; the detail opens as a real modal dialog in the overview's tables.
#include "programs/glutil/globerflaeche.h"
#include "platform/report/document.h"
#include "tests/klassen/gluebersichttest.h"
#include "tests/support/tempdir.h"

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Drives the overview form over a customer table holding K10, K20 and K30, once per database
// engine, and compares the list box, the stored rows and the message boxes after an action. What
// happens inside a modal dialog is arranged beforehand with beimDialog or a queued answer, because
// the call that opens the dialog returns only after it has closed. Overview and detail talk
// through environment texts: stammdatenmodus carries the mode in, toawkey carries a new or chosen
// key back. A second fixture repeats deleting and saving with a reduced right, and the last test
// checks a list row's key without a database.
class Uebersicht : public UebersichtTest {};

// ---- the list and its buttons

TEST_P(Uebersicht, TheListShowsEveryCustomerAndAClickMakesItsRowTheKey)
{
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(spalte(u.lb, 1), (QStringList{u"K10"_s, u"K20"_s, u"K30"_s}));
    EXPECT_EQ(spalte(u.lb, 2), (QStringList{u"Müller Bau"_s, u"Abel Gartenbau"_s, u"Zander Elektro"_s}));
    // Opening alone selects the first row and takes over its key. Row indices count from 0, while
    // the columns given to spalte and CellText count from 1.
    EXPECT_EQ(u.lb->ListIndex(), 0);
    // The key keeps the column's padding: the picker test expects K30 followed by seven blanks,
    // ten characters in all. Comparisons with the bare number therefore trim first.
    EXPECT_EQ(u.Key.toString().trimmed(), u"K10"_s);

    zeileKlicken(u.lb, 2);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K30"_s);
    // moving with the arrow keys raises the click as well
    u.lb->setFocus();
    // The key goes to the inner view of the list box, not to the box itself. From row 2 one step
    // up lands on row 1, so K20 is expected.
    QTest::keyClick(u.lb->ansicht(), Qt::Key_Up);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K20"_s);
    // a right click takes its row too (the shortcut menu is closed at once)
    imKurzmenue(Qt::Key(0));
    zeileKlicken(u.lb, 0, Qt::RightButton);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K10"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Uebersicht, TheButtonsTakePartByTheFormsFlagsAndPrintIsHiddenForAPicker)
{
    // The third row is the decisive one: the print flag is set, yet the picker flag wins, so
    // Drucken is expected hidden and only Auswahl visible.
    struct Fall {
        bool kopieren, keyAendern, drucken, auswahl;
        // expected visible: Kopieren, Key ändern, Drucken, Auswahl
        bool sichtbar[4];
    } const faelle[] = {
        {false, false, false, false, {false, false, false, false}},
        {true, true, true, false, {true, true, true, false}},
        {false, false, true, true, {false, false, false, true}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.kopieren << f.keyAendern << f.drucken << f.auswahl);
        KundenUebersicht u;
        // Flags and picker parameter are set between construction and opening, because the button
        // states are checked straight after the open with no further refresh.
        u.lKopierenButton = f.kopieren;
        u.lKeyAendernButton = f.keyAendern;
        u.lDruckenButton = f.drucken;
        u.setParameter(f.auswahl);
        ASSERT_TRUE(oeffnen(u));
        EXPECT_TRUE(u.butNeu->isEnabled());
        EXPECT_TRUE(u.butBearbeiten->isEnabled());
        EXPECT_TRUE(u.butLoeschen->isEnabled());
        const cmdbutton *knoepfe[4] = {u.butKopieren, u.butKeyAendern, u.butDrucken, u.butAuswaehlen};
        for (int i = 0; i < 4; ++i) {
            // isVisibleTo asks whether the button itself is hidden relative to the form, so the
            // answer does not depend on the form's window being on the screen.
            EXPECT_EQ(knoepfe[i]->isVisibleTo(&u), f.sichtbar[i]) << i;
            EXPECT_EQ(knoepfe[i]->isEnabled(), f.sichtbar[i]) << i;
        }
        EXPECT_TRUE(u.butBearbeiten->enabledold) << "the state after the fill is recorded";
        u.Verlassen();
    }
}

TEST_P(Uebersicht, AnEmptyTableOpensWithOnlyNew)
{
    // The rows go before the form is built, so the overview's very first fill already finds
    // nothing.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {kund}"_s)).ok());
    KundenUebersicht u;
    u.lDruckenButton = true;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(u.lb->ListCount(), 0);
    EXPECT_TRUE(u.butNeu->isEnabled());
    // The casts give the braced list one element type; with pointers to different button classes
    // the loop could not deduce it.
    for (const cmdbutton *k : {static_cast<cmdbutton *>(u.butBearbeiten), static_cast<cmdbutton *>(u.butLoeschen),
                               static_cast<cmdbutton *>(u.butDrucken)})
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    // Called directly, since a click on the disabled button would never reach it. This checks the
    // verb's own guard against an empty selection.
    EXPECT_FALSE(u.Loeschen()) << "nothing selected: no question";
    EXPECT_TRUE(boxen().isEmpty());
}

// ---- new rows through the detail

TEST_P(Uebersicht, ANewCustomerIsTypedIntoTheDetailSavedAndAppendedToTheList)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    // K20 is selected first, so the index 3 and key K15 expected below can only come from the
    // appended row.
    zeileKlicken(u.lb, 1);

    QString modus, beschriftung;
    bool nummerOffen = false;
    // The lambda does not run here but inside the klicken(u.butNeu) below. The captured locals
    // carry what it reads out to the checks that follow once the dialog has closed.
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        modus = d.StammdatenModus;
        beschriftung = d.labAendernNeu->text();
        nummerOffen = d.getNr->isEnabled();
        EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "the detail clears the result at Init";
        // Typed as k15 but expected as K15 in the table and the list: the number is turned into
        // upper case on its way.
        eintippen(d.getNr, u"k15"_s);
        eintippen(d.getBez, u"Neumann Tiefbau"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);

    EXPECT_EQ(modus, u"N"_s);
    EXPECT_EQ(beschriftung, u"neu"_s);
    EXPECT_TRUE(nummerOffen);
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K15"_s).toString(), u"Neumann Tiefbau"_s);
    // The new row goes to the end and is not sorted in: by number K15 would stand at index 1,
    // between K10 and K20, but it is expected at index 3.
    EXPECT_EQ(spalte(u.lb, 1), (QStringList{u"K10"_s, u"K20"_s, u"K30"_s, u"K15"_s}));
    EXPECT_EQ(u.lb->ListIndex(), 3);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K15"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "the overview reads and clears the key";
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), QString()) << "leaving the detail resets the mode";
    // The detail works in the overview's own tables, so a buffered change left behind here would
    // be written by some later save of the overview.
    EXPECT_FALSE(u.cursor(u"kund"_s)->hasChanges());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Uebersicht, LeavingTheNewDetailWithoutSavingAddsNothing)
{
    // fragen is the number of save questions expected. Each question uses up one entry of
    // antworten, so the case with Cancel and No needs two.
    struct Fall {
        const char *name;
        bool tippen;
        QList<Answer> antworten;
        int fragen;
    } const faelle[] = {
        {"nothing typed: no question", false, {}, 0},
        {"typed, Nein: dropped", true, {Answer::No}, 1},
        {"typed, Abbrechen stays open, then Nein", true, {Answer::Cancel, Answer::No}, 2},
    };
    kundenDetailRegistrieren();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Recorded boxes would otherwise add up over the cases, and the count compared with fragen
        // would be wrong from the third case on.
        interaction().clear();
        KundenUebersicht u;
        ASSERT_TRUE(oeffnen(u));
        zeileKlicken(u.lb, 1);
        // Answers are queued before the dialog opens, because the question appears while the click
        // on butNeu is still waiting for the dialog to end.
        for (Answer a : f.antworten)
            interaction().answer(a);
        beimDialog<KundenDetail>([&](KundenDetail &d) {
            if (f.tippen) {
                eintippen(d.getNr, u"K99"_s);
                eintippen(d.getBez, u"Nie gespeichert"_s, false);
            }
            taste(d, Qt::Key_Escape);
            // Two answers mean that the first Escape met Cancel. The dialog must then still be
            // open with its input, and a second Escape is needed to use up the No and let the
            // modal call return.
            if (f.antworten.size() == 2) {
                EXPECT_FALSE(d.isClosed()) << "Abbrechen keeps the dialog open";
                EXPECT_EQ(d.getBez->text(), u"Nie gespeichert"_s) << "with its fields unchanged";
                taste(d, Qt::Key_Escape);
            }
        });
        klicken(u.butNeu);
        EXPECT_EQ(boxen().size(), f.fragen);
        for (const QString &b : boxen())
            EXPECT_EQ(b, u"Wollen Sie die geänderten Daten speichern ?"_s);
        EXPECT_EQ(u.lb->ListCount(), 3);
        EXPECT_EQ(u.Key.toString().trimmed(), u"K20"_s) << "Key unchanged";
        EXPECT_FALSE(gespeichert(u"kund"_s, u"name1"_s, u"K99"_s).isValid());
        EXPECT_FALSE(u.cursor(u"kund"_s)->hasChanges());
        u.Verlassen();
    }
}

TEST_P(Uebersicht, AnEmptyNumberIsRefusedAndTheDetailStaysOpenWithTheFocusOnIt)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getBez, u"Ohne Nummer"_s, false);
        klicken(d.butSpeichernAbbrechen->Command1);
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(QApplication::focusWidget(), d.getNr);
        // Queued only after the refused save, so that it is there for the question raised by the
        // Escape and not for the refusal message before it.
        interaction().answer(Answer::No);
        taste(d, Qt::Key_Escape);
    });
    klicken(u.butNeu);
    // Must stop the test when no box was shown, since front() on an empty list is undefined. More
    // than one box is fine: the question on leaving follows the refusal.
    ASSERT_GE(boxen().size(), 1);
    EXPECT_EQ(boxen().front(), u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s);
    EXPECT_EQ(zeilen(u"kund"_s), 3);
    EXPECT_EQ(u.lb->ListCount(), 3);
}

TEST_P(Uebersicht, ADetailWhoseMaskeInitRefusesNeverShowsAndNothingIsHandedBack)
{
    int aufrufe = 0;
    // The callback adjusts the detail that the overview creates by itself, which the test could
    // not otherwise reach before it is initialised. The counter lives outside the detail and can
    // still be read after it.
    kundenDetailRegistrieren([&](KundenDetail &d) {
        d.maskeInitErlaubt = false;
        d.maskeInitZaehler = &aufrufe;
    });
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    bool gezeigt = false;
    // Queued before the click: if the dialog did open, its event loop would run this timer and
    // find it as the active modal widget.
    QTimer::singleShot(0, [&] { gezeigt = dynamic_cast<KundenDetail *>(QApplication::activeModalWidget()) != nullptr; });
    klicken(u.butNeu);
    // With no dialog shown nothing has necessarily run the timer yet. It must fire before the
    // check, and while the captured local still exists.
    QApplication::processEvents();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(u.lb->ListCount(), 3);
    EXPECT_TRUE(u.butBearbeiten->isEnabled());
}

// ---- editing through the detail

TEST_P(Uebersicht, ADoubleClickEditsTheRowInTheOverviewsTablesAndTheListShowsTheSavedText)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));

    QString modus, beschriftung, nummer, name, aktuelleZeile;
    // These start with the opposite of what is expected, so a callback that never ran fails the
    // checks instead of passing them unnoticed.
    bool nummerOffen = true, gleicheSitzung = false;
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        modus = env.text(u"stammdatenmodus"_s);
        beschriftung = d.labAendernNeu->text();
        nummer = d.getNr->text();
        name = d.getBez->text();
        nummerOffen = d.getNr->isEnabled();
        gleicheSitzung = d.datensitzung() == u.datensitzung();
        aktuelleZeile = d.hauptTabelle()->value(u"kund_nr"_s).toString().trimmed();
        // Qt reads an ampersand in label and button texts as a shortcut mark; here it must reach
        // both the table and the list unchanged.
        eintippen(d.getBez, u"Abel & Söhne"_s);
        // F10 both saves and closes: nothing else in this callback does either, and the stored
        // name is checked below.
        taste(d, Qt::Key_F10);
    });
    zeileDoppelklicken(u.lb, 1);

    EXPECT_EQ(modus, u"B"_s);
    EXPECT_EQ(beschriftung, u"ändern"_s);
    EXPECT_EQ(nummer, u"K20"_s);
    EXPECT_EQ(name, u"Abel Gartenbau"_s);
    EXPECT_FALSE(nummerOffen);
    EXPECT_TRUE(gleicheSitzung) << "the detail works in the overview's tables";
    EXPECT_EQ(aktuelleZeile, u"K20"_s) << "the overview's current row is the detail's";
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K20"_s).toString(), u"Abel & Söhne"_s);
    EXPECT_EQ(u.lb->CellText(1, 2), u"Abel & Söhne"_s);
    EXPECT_EQ(u.lb->ListCount(), 3);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K20"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "no key is handed back when editing";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Uebersicht, TheCopyModeFillsFromTheCurrentRowAndHandsBackNoKey)
{
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    zeileKlicken(u.lb, 2);
    // the caller stands the overview on the row first, as Bearbeiten does
    const auto gefunden = u.cursor(u"kund"_s)->seek(u.Key);
    // seek can fail in two ways, with an error or by finding no row, so both the result and the
    // value inside it are checked. Otherwise the detail would copy from whatever row is current.
    ASSERT_TRUE(gefunden.ok() && *gefunden);
    KundenDetail d;
    d.setUebersicht(&u);
    // No button of the overview is involved, so the test supplies what the detail starts from, the
    // overview and the mode, and both must be in place before runModal.
    env.set(u"stammdatenmodus"_s, u"K"_s);
    QString beschriftung, name;
    beimDialog<KundenDetail>([&](KundenDetail &f) {
        beschriftung = f.labAendernNeu->text();
        name = f.getBez->text();
        taste(f, Qt::Key_Escape);
    });
    ASSERT_TRUE(vz::ui::formRunner().runModal(d));
    EXPECT_EQ(beschriftung, u"kopieren"_s);
    EXPECT_EQ(name, u"Zander Elektro"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), QString());
}

// ---- deleting

TEST_P(Uebersicht, DeletingAsksFirstAndRemovesTheRowFromTableAndList)
{
    KundenUebersicht u;
    u.verwendet = u"K30"_s;
    ASSERT_TRUE(oeffnen(u));

    // refused by the derived form: its message, no question
    zeileKlicken(u.lb, 2);
    klicken(u.butLoeschen);
    // Exactly one box: the refusal comes instead of the question, so no answer has to be queued
    // for this click.
    EXPECT_EQ(boxen(), QStringList{u"Der Kunde ist noch in Aufträgen eingetragen !"_s});
    // Nein: nothing
    interaction().clear();
    zeileKlicken(u.lb, 1);
    interaction().answer(Answer::No);
    EXPECT_FALSE(u.Loeschen());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s});
    // With No as the default, confirming the question by a plain Enter deletes nothing.
    EXPECT_EQ(interaction().shown().front().box.defaultAnswer, Answer::No);
    EXPECT_EQ(zeilen(u"kund"_s), 3);
    // Ja: gone, the first row is selected
    interaction().answer(Answer::Yes);
    // The list is not clicked again: after the No the selection still stands on K20, and that is
    // the row found missing below.
    klicken(u.butLoeschen);
    EXPECT_EQ(zeilen(u"kund"_s), 2);
    EXPECT_FALSE(gespeichert(u"kund"_s, u"name1"_s, u"K20"_s).isValid());
    EXPECT_EQ(spalte(u.lb, 1), (QStringList{u"K10"_s, u"K30"_s}));
    EXPECT_EQ(u.lb->ListIndex(), 0);
    EXPECT_EQ(u.Key.toString().trimmed(), u"K10"_s);
    EXPECT_TRUE(u.butLoeschen->isEnabled());

    // the last rows: the list ends empty with only Neu
    u.verwendet.clear();
    // Two rows are left, K10 and K30. No click is needed between the rounds because each deletion
    // selects the first remaining row, and verwendet had to be cleared or K30 would be refused.
    for (int i = 0; i < 2; ++i) {
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u.Loeschen());
    }
    EXPECT_EQ(u.lb->ListCount(), 0);
    EXPECT_EQ(zeilen(u"kund"_s), 0);
    EXPECT_TRUE(u.butNeu->isEnabled());
    EXPECT_FALSE(u.butBearbeiten->isEnabled());
    EXPECT_FALSE(u.butLoeschen->isEnabled());
}

TEST_P(Uebersicht, ADeletionThatCannotBeSavedKeepsTheRowInTheTableAndTheList)
{
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    // Limits how long the save waits for the lock taken below, so the refusal comes back after a
    // fraction of a second.
    u.datensitzung()->settings().lockWaitMs = 300;
    zeileKlicken(u.lb, 1);
    const QString name = u"vz_sperre"_s;
    {
        // another workstation holds the table
        QSqlDatabase andere = otherConnection(name);
        QSqlQuery q(andere);
        // SQLite locks the whole database for writing, and IMMEDIATE takes that lock at once; a
        // plain BEGIN would lock nothing until the first statement.
        if (engine() == vz::db::Engine::Sqlite) {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            // PostgreSQL locks by row: FOR UPDATE makes a DELETE from another session wait, while
            // ordinary reads still get through.
            ASSERT_TRUE(q.exec(u"SELECT \"kund_nr\" FROM \"kund\" FOR UPDATE"_s));
        }
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(u.Loeschen());
        ASSERT_TRUE(q.exec(u"ROLLBACK"_s));
        q.finish();
        andere.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object using a connection when it is removed, which is
    // why both live in the block that has just ended.
    QSqlDatabase::removeDatabase(name);
    // The question and then the error message. Stopping here on another count also protects the
    // at(1) that follows.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(interaction().shown().at(1).box.title, u"Fehler"_s) << "the save reported the refusal";
    EXPECT_EQ(spalte(u.lb, 1), (QStringList{u"K10"_s, u"K20"_s, u"K30"_s}));
    EXPECT_EQ(u.lb->ListIndex(), 1);
    vz::db::Cursor *c = u.cursor(u"kund"_s);
    // The deletion is buffered first and written afterwards. When the write fails the buffer must
    // be reverted and the cursor stay on K20, otherwise the second attempt below would start from
    // a row already marked as deleted.
    EXPECT_FALSE(c->hasChanges()) << "the buffered deletion is taken back";
    EXPECT_EQ(c->value(u"kund_nr"_s).toString().trimmed(), u"K20"_s);
    EXPECT_FALSE(c->isDeleted());
    EXPECT_EQ(zeilen(u"kund"_s), 3);

    // once the other workstation is done, the deletion goes through
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(u.Loeschen());
    EXPECT_EQ(zeilen(u"kund"_s), 2);
    EXPECT_EQ(spalte(u.lb, 1), (QStringList{u"K10"_s, u"K30"_s}));
}

// ---- the shortcut menu

TEST_P(Uebersicht, TheShortcutMenuRunsTheChosenVerbAndClosedWithoutAChoiceDoesNothing)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));

    // closed without a choice
    imKurzmenue(Qt::Key(0));
    zeileKlicken(u.lb, 1, Qt::RightButton);
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_EQ(u.lb->ListCount(), 3);

    // B\<earbeiten: the detail on the row clicked
    QString modus, nummer;
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        modus = d.StammdatenModus;
        nummer = d.getNr->text();
        taste(d, Qt::Key_Escape);
    });
    // The key is the letter after the \< mark in the menu caption. Both this and the dialog
    // callback are arranged before the right click, which runs menu and detail in one go.
    imKurzmenue(Qt::Key_E);
    zeileKlicken(u.lb, 2, Qt::RightButton);
    EXPECT_EQ(modus, u"B"_s);
    // Row 1 was selected before, so K30 shows that the verb works on the row under the right click
    // and not on the earlier selection.
    EXPECT_EQ(nummer, u"K30"_s);

    // \<Löschen: the question
    interaction().answer(Answer::No);
    imKurzmenue(Qt::Key_L);
    zeileKlicken(u.lb, 0, Qt::RightButton);
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s});

    // \<Drucken, the overview's print: without a standard report its message
    interaction().clear();
    imKurzmenue(Qt::Key_D);
    zeileKlicken(u.lb, 0, Qt::RightButton);
    EXPECT_EQ(boxen(), QStringList{u"Es ist kein Standard Ausdruck für diese Übersicht hinterlegt!"_s});
}

// ---- picking

TEST_P(Uebersicht, AsAPickerTheChosenKeyGoesIntoToAwKeyAndTheOverviewCloses)
{
    struct Fall {
        const char *name;
        std::function<void(KundenUebersicht &)> waehlen;
        QString erwartet;
    } const faelle[] = {
        {"double click", [](KundenUebersicht &f) { zeileDoppelklicken(f.lb, 2); }, u"K30       "_s},
        {"Enter on the list",
         [](KundenUebersicht &f) {
             zeileKlicken(f.lb, 1);
             QTest::keyClick(f.lb->ansicht(), Qt::Key_Return);
         },
         u"K20       "_s},
        {"the button without a row selected",
         [](KundenUebersicht &f) {
             // Index -1 means no row is selected. The button still closes the picker, but hands
             // back an empty key.
             f.lb->setListIndex(-1);
             klicken(f.butAuswaehlen);
         },
         QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A leftover value is planted so that the case without a selection proves the key is
        // overwritten with an empty text, not merely left alone.
        env.set(u"toawkey"_s, u"alt"_s);
        KundenUebersicht u;
        u.setParameter(true, 1, u"K"_s);
        bool knopfSichtbar = false;
        beimDialog<KundenUebersicht>([&](KundenUebersicht &form) {
            knopfSichtbar = form.butAuswaehlen->isVisible() && form.butAuswaehlen->isEnabled();
            f.waehlen(form);
        });
        // The callback above receives this same overview, run as a modal form; the call returns
        // only because choosing a row closes it.
        ASSERT_TRUE(vz::ui::formRunner().runModal(u));
        EXPECT_TRUE(knopfSichtbar);
        EXPECT_EQ(u.SuchenModus, 1);
        EXPECT_EQ(env.text(u"toawkey"_s), f.erwartet);
        EXPECT_TRUE(u.isClosed());
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// ---- print of a catalogue report

TEST_P(Uebersicht, ThePrintButtonPrintsTheCatalogueEntrysReportsOverTheDerivedPrintCursor)
{
    const vz::test::TempDir listen;
    env.set(u"listenpfad"_s, listen.path());
    QFile layout(listen.file(u"kundliste.frx"_s));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    // One field names the print cursor explicitly and the other gives only the column, so the
    // layout exercises both ways of addressing a value.
    layout.write("layout 1\n[detail height=5]\nfield 0 0 40 5 : curDrucken.kund_nr\nfield 40 0 80 5 : name1\n");
    layout.close();
    auto eintrag = [&](const char *repo, const char *doform, const char *bericht, const char *berichte) {
        const auto s = programm->execute(vz::db::Query(
            u"INSERT INTO {glrepo} (\"regr_nr\", \"repo_nr\", \"doform\", \"bericht\", \"berichte\") VALUES (?, ?, ?, ?, ?)"_s,
            {u"KUNDEN"_s, QString::fromLatin1(repo), QString::fromLatin1(doform), QString::fromLatin1(bericht),
             QString::fromLatin1(berichte)}));
        // Inside the lambda ASSERT_TRUE leaves only the lambda; the test itself goes on after a
        // failed insert.
        ASSERT_TRUE(s.ok()) << vz::test::text(s.error());
    };
    // The entries cover the ways to name a report: bericht holds a single layout, berichte holds
    // lines of layout and title parted by a semicolon, and doform names a form that takes over
    // instead of printing.
    eintrag("000001", "", "kundliste", "");
    eintrag("000002", "", "", "kundliste;Kundenliste");
    eintrag("000003", "", "", "kundliste;Kundenliste\r\nfehlt;Gibt es nicht");
    eintrag("000004", "", "fehlt", "");
    eintrag("000005", "glrepo", "", "");
    // Layout names that lead out of the lists folder, to a layout that is
    // there.
    const vz::test::TempDir aussen;
    QFile geheim(aussen.file(u"geheim.frx"_s));
    ASSERT_TRUE(geheim.open(QIODevice::WriteOnly));
    geheim.write("layout 1\n[detail height=5]\nfield 0 0 40 5 : curDrucken.kund_nr\n");
    geheim.close();
    // The file behind this path exists, so a refusal has to come from the check of the name and
    // not from a missing layout. The extension is left off, as in the other entries.
    const QByteArray relativ = QDir(listen.path()).relativeFilePath(aussen.file(u"geheim"_s)).toLatin1();
    // Kept as named arrays because the table of cases stores bare pointers into them, which must
    // stay valid for the whole loop.
    const QByteArray absolut = aussen.file(u"geheim"_s).toLatin1();
    eintrag("000006", "", relativ.constData(), "");
    eintrag("000007", "", "", (QByteArray("kundliste;Kundenliste\r\n") + absolut + ";Geheim").constData());

    QList<int> seiten;
    // Takes the place of the preview and notes one page count per report, so the length of seiten
    // is the number of reports printed.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { seiten.append(int(d.pages.size())); });
    QStringList gewaehlt;
    QString antwort;
    // Stands in for the selection dialog and answers the way it would, through toawkey. antwort is
    // captured by reference, so each case sets its own reply before clicking.
    frmuebersicht9::setBerichtswahl([&](const QString &berichte) {
        gewaehlt.append(berichte);
        env.set(u"toawkey"_s, antwort);
    });
    int katalog = 0;
    env.set(u"vr_report"_s, u"0"_s);
    glSetReportKatalog([&] { ++katalog; });

    struct Fall {
        const char *name;
        const char *repo;
        const char *antwort;
        bool leer;
        int gedruckt;
        int wahl;
        QString meldung;
    } const faelle[] = {
        {"no entry", "000009", "", false, 0, 0, QString()},
        {"one report", "000001", "", false, 1, 0, QString()},
        {"a single line: no choice", "000002", "", false, 1, 0, QString()},
        {"several lines: the choice", "000003", "kundliste\r", false, 1, 1, QString()},
        {"several lines, nothing chosen", "000003", "", false, 0, 1, u"Sie haben keinen Bericht ausgewählt!"_s},
        {"the layout is missing", "000004", "", false, 0, 0,
         listen.path() + u"\\fehlt.frx\rDie hinterlegte Liste ist nicht vorhanden!"_s},
        {"nothing to print", "000001", "", true, 0, 0, u"Es wurden keine entsprechenden Datensätze gefunden !"_s},
        {"a name with a folder", "000006", "", false, 0, 0,
         u"Der Name '%1' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet."_s.arg(
             QString::fromLatin1(relativ))},
        {"an absolute name chosen", "000007", absolut.constData(), false, 0, 1,
         u"Der Name '%1' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet."_s.arg(
             QString::fromLatin1(absolut))},
    };
    KundenUebersicht u;
    u.lDruckenButton = true;
    ASSERT_TRUE(oeffnen(u));
    ASSERT_TRUE(u.butDrucken->isVisible());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        interaction().clear();
        seiten.clear();
        gewaehlt.clear();
        // In the case with a choice made this is kundliste with a carriage return at its end, left
        // from the line break of the list, and the report must be found all the same.
        antwort = QString::fromLatin1(f.antwort);
        // The key is the group padded to ten characters followed by the six-digit number: KUNDEN
        // plus four blanks plus 000001.
        u.repokey = u"KUNDEN    "_s + QString::fromLatin1(f.repo);
        u.druckenLeer = f.leer;
        klicken(u.butDrucken);
        EXPECT_EQ(seiten.size(), f.gedruckt);
        for (int n : seiten)
            EXPECT_GE(n, 1) << "a printed report has its page";
        EXPECT_EQ(gewaehlt.size(), f.wahl);
        // The comparison needs a QByteArray, since == on two char pointers would compare addresses
        // and not the text.
        if (f.wahl && QByteArray(f.repo) == "000003") {
            EXPECT_EQ(gewaehlt.front(), u"kundliste;Kundenliste\r\nfehlt;Gibt es nicht"_s);
        }
        EXPECT_EQ(boxen(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        // The key is cleared after every case, also where the choice had put a layout name into
        // it, so that no later reader takes it for a customer number.
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
    }
    EXPECT_EQ(katalog, 0);

    // an entry printed by its own form: the catalogue opens on it
    interaction().clear();
    u.repokey = u"KUNDEN    000005"_s;
    klicken(u.butDrucken);
    EXPECT_EQ(katalog, 1) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(env.text(u"torepokey"_s), u"KUNDEN    000005"_s);

    // These hooks are static and hold references to locals of this test, so they have to be
    // emptied before those locals go out of scope.
    frmbasisform::setBerichtsvorschau({});
    frmuebersicht9::setBerichtswahl({});
    glSetReportKatalog({});
}

// ---- a user with the read right only

class UebersichtNurLesen : public UebersichtTest {
protected:
    // The byte value 5 is this program's place in the string of rights, counted from 1; SetUp
    // changes the matching index 4.
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        return {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STKUNDUE"_s}, {u"byte"_s, 5}}};
    }
    void SetUp() override
    {
        UebersichtTest::SetUp();
        // A fatal failure or skip in the base SetUp leaves only that function, so it has to be
        // checked here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // One digit per program: only the fifth becomes 1, and the overview is expected to show it
        // as nStatus 1 after opening.
        QString rechte(254, u'2');
        rechte[4] = u'1';
        env.set(u"rechteprog"_s, rechte);
    }
};

TEST_P(UebersichtNurLesen, NothingIsDeletedOrSavedAndTheDetailTakesTheOverviewsRight)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(u.nStatus, 1);
    zeileKlicken(u.lb, 1);
    EXPECT_FALSE(u.Loeschen());
    EXPECT_TRUE(boxen().isEmpty()) << "no question";

    int status = 0;
    bool speichernAn = true;
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        status = d.nStatus;
        speichernAn = d.butSpeichernAbbrechen->Command1->isEnabled();
        d.getBez->setText(u"Geändert"_s);
        d.lGeaendert = true;
        // Speichern returns true although nothing is written, so its result does not tell a caller
        // that the row was stored; the check on the table below does. lGeaendert is set by hand so
        // that there is a change to hold back.
        EXPECT_TRUE(d.Speichern());
    });
    u.Bearbeiten();
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(speichernAn);
    EXPECT_EQ(gespeichert(u"kund"_s, u"name1"_s, u"K20"_s).toString(), u"Abel Gartenbau"_s);

    // a new row through the verb: nothing stored, nothing handed back
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        d.getNr->setText(u"K77"_s);
        d.getBez->setText(u"Nur gelesen"_s);
        EXPECT_TRUE(d.Speichern());
    });
    u.Neu();
    EXPECT_EQ(zeilen(u"kund"_s), 3);
    EXPECT_EQ(u.lb->ListCount(), 3);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// A TEST_P runs only through an instantiation of its fixture, so each fixture needs a line of its
// own. The parameter is what engine() is compared with in the lock test.
INSTANTIATE_TEST_SUITE_P(Engines, Uebersicht, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, UebersichtNurLesen,
                         testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

// ---- the key of a list row, without a database

TEST(UebersichtListe, TheKeyIsTheKeyColumnsTextOrItsNumericValue)
{
    // The type decides the form of the key: for N in either case the text 0012 becomes the number
    // 12 and loses its zeros, for C it stays as it is. KeySpalte picks the column.
    struct Fall {
        const char *keyTyp;
        int spalte;
        QVariant erwartet;
    } const faelle[] = {
        {"N", 1, 12.0},
        {"n", 1, 12.0},
        {"C", 1, u"0012"_s},
        {"C", 2, u"Zwölf"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.keyTyp);
        frmstammdaten9 form(u"stliste"_s);
        form.KeyTyp = QString::fromLatin1(f.keyTyp);
        // The form is its parent and deletes it at the end of the round, so there is no delete
        // here.
        auto *liste = new olelistboxstammdaten9(&form);
        liste->setObjectName(u"oleListbox"_s);
        liste->KeySpalte = f.spalte;
        // A line break separates the columns of a row: 0007 is column 1 and Sieben column 2.
        liste->AddItem(u"0007\nSieben"_s);
        liste->AddItem(u"0012\nZwölf"_s);
        liste->setListIndex(1);
        // The form takes its key over on this signal. No mouse is involved in this test, so it is
        // emitted by hand after the row has been selected.
        emit liste->Click();
        EXPECT_EQ(form.Key, f.erwartet);
        EXPECT_EQ(form.liste(), liste);
        EXPECT_EQ(liste->doppelclickmethode(), u"bearbeiten()"_s);
    }
}

} // namespace
