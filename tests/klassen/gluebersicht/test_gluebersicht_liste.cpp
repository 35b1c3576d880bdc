// The small-table list editor on the maintenance kinds (a number of text)
// and the article units (a numeric number), driven with clicks and keys.
#include "tests/klassen/gluebersichttest.h"

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Drives the list editor through opening, searching, editing, inserting, discarding, navigating
// and deleting, and compares list, fields, button flags and stored rows after each step. Typed
// text goes from the fields into the cursor's buffer and the list cell, and reaches the table when
// the row is saved. Questions are answered through interaction(): the answer is set before the
// action that asks, and boxen() collects the messages until clear() is called. Cases in a loop
// share one database, so a case that stores a row also deletes it. A derived fixture repeats the
// opening with reduced rights.
class Listeneditor : public UebersichtTest {
protected:
    // The bez stored for a maintenance kind.
    QString wartBez(const char *nr) { return gespeichert(u"wart"_s, u"bez"_s, QString::fromLatin1(nr)).toString(); }
};

TEST_P(Listeneditor, OpensWithEveryRowInItsOrderAndTheFirstRowInTheFields)
{
    // machen creates a fresh editor for each case; nummern and texte are the two columns from top
    // to bottom. The numeric case tells value order from text order: 1, 5, 12 by value would be 1,
    // 12, 5 as text.
    struct Fall {
        const char *name;
        std::function<frmstammdatenlisteneu *()> machen;
        QStringList nummern;
        QStringList texte;
    } const faelle[] = {
        {"by number", [] { return new WartEditor(false); }, {u"W10"_s, u"W20"_s, u"W30"_s},
         {u"Ölwechsel"_s, u"Abschmieren"_s, u"Bremsen prüfen"_s}},
        {"by description", [] { return new WartEditor(true); }, {u"W20"_s, u"W30"_s, u"W10"_s},
         {u"Abschmieren"_s, u"Bremsen prüfen"_s, u"Ölwechsel"_s}},
        {"numeric numbers", [] { return new EinheitenEditor; }, {u"1"_s, u"5"_s, u"12"_s},
         {u"Stück"_s, u"Meter"_s, u"Liter"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Takes over the object that machen created with new, so it is also destroyed when an
        // assertion ends the test early.
        std::unique_ptr<frmstammdatenlisteneu> e(f.machen());
        ASSERT_TRUE(oeffnen(*e));
        EXPECT_EQ(spalte(e->oleListbox, 1), f.nummern);
        EXPECT_EQ(spalte(e->oleListbox, 2), f.texte);
        EXPECT_EQ(e->oleListbox->ListIndex(), 0);
        EXPECT_EQ(e->getNr->text().trimmed(), f.nummern.front());
        EXPECT_EQ(e->getBez->text(), f.texte.front());
        // The number is the key of a stored row and stays locked; it can be typed only while a new
        // row is entered.
        EXPECT_FALSE(e->getNr->isEnabled());
        EXPECT_EQ(e->labAendernNeu->text(), u"ändern"_s);
        EXPECT_TRUE(e->lNavButton && e->lNeuButton && e->lSpeichernButton && e->lLoeschenButton);
        // Left explicitly before the editor is destroyed at the end of the round.
        e->Verlassen();
    }
    EinheitenEditor e;
    ASSERT_TRUE(oeffnen(e));
    // Eight blanks and two digits. The numbers compared above come without these blanks, so spalte
    // returns trimmed cells while CellText returns them as shown.
    EXPECT_EQ(e.oleListbox->CellText(2, 1), u"        12"_s) << "a numeric number right-aligned in 10 places";
}

TEST_P(Listeneditor, AnEmptyTableOpensWithAnEmptyListAnEmptyLabelAndOnlyNew)
{
    // Has to precede the opening, which reads the rows into the list.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {wart}"_s)).ok());
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    EXPECT_EQ(e.oleListbox->ListCount(), 0);
    // With no row at all the label says neither "ändern" nor "neu".
    EXPECT_EQ(e.labAendernNeu->text(), QString());
    EXPECT_TRUE(e.lNeuButton);
    EXPECT_FALSE(e.lNavButton || e.lSpeichernButton || e.lVerwerfenButton || e.lLoeschenButton || e.lKopierenButton
                 || e.lDruckenButton);
}

TEST_P(Listeneditor, TheSearchFieldJumpsByNumberForDigitsAndByDescriptionOtherwise)
{
    // Both editors stay open together, and each case below picks one of them.
    WartEditor w;
    ASSERT_TRUE(oeffnen(w));
    EinheitenEditor n;
    ASSERT_TRUE(oeffnen(n));
    // start is the row selected before typing, zeile the row expected afterwards. "12" first finds
    // 1 and then 12 in row 2; "12<<" ends with an empty field and so in row 0. Upper and lower
    // case are the same: "AB" finds "Abschmieren". "W2" stays in row 2 although W20 exists, since
    // it is looked up among the descriptions and none begins that way. A search without a hit
    // leaves the selection where it was.
    struct Fall {
        frmstammdatenlisteneu *editor;
        int start;
        const char *tasten; // "<" is a backspace
        int zeile;
    } const faelle[] = {
        {&n, 1, "1", 0},    {&n, 0, "12", 2},  {&n, 1, "12<<", 0}, {&n, 1, "7", 1}, // no number begins with 7
        {&w, 0, "b", 2},    {&w, 0, "AB", 1},  {&w, 2, "ab<<", 0},                  // emptied: the first row
        {&w, 2, "W2", 2},   {&w, 2, "ölw", 0}, {&w, 1, "x", 1}, // letters: the description decides
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tasten);
        frmstammdatenlisteneu *e = f.editor;
        // Two windows are open, and the keyboard focus set below takes effect only in the active
        // one.
        QApplication::setActiveWindow(e);
        e->zeileWaehlen(f.start);
        e->getSuchfeld->setFocus(Qt::OtherFocusReason);
        // Decoded as UTF-8 so that the "ö" of "ölw" is one character and one key press.
        for (const QChar t : QString::fromUtf8(f.tasten)) {
            if (t == u'<')
                QTest::keyClick(e->getSuchfeld, Qt::Key_Backspace);
            else
                tippen(e->getSuchfeld, QString(t));
        }
        EXPECT_EQ(e->oleListbox->ListIndex(), f.zeile);
        EXPECT_EQ(e->getNr->text().trimmed(), e->oleListbox->CellText(f.zeile, 1).trimmed())
            << "the fields show the row found";
        // The cleared field also lets the next case on the same editor start from nothing typed.
        QTest::keyClick(e->getSuchfeld, Qt::Key_Tab);
        EXPECT_EQ(e->getSuchfeld->text(), QString()) << "leaving the field clears it";
    }
}

TEST_P(Listeneditor, AChangedDescriptionShowsInTheListWhenTheFieldIsLeftAndF10SavesIt)
{
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    zeileKlicken(e.oleListbox, 1);
    EXPECT_EQ(e.getBez->text(), u"Abschmieren"_s);
    eintippen(e.getBez, u"Abschmieren und Ölen"_s);
    EXPECT_EQ(e.oleListbox->CellText(1, 2), u"Abschmieren und Ölen"_s) << "before the row is saved";
    // The list cell is ahead of the table here: the text sits in the buffer until F10.
    EXPECT_EQ(wartBez("W20"), u"Abschmieren"_s);
    taste(e, Qt::Key_F10);
    EXPECT_EQ(wartBez("W20"), u"Abschmieren und Ölen"_s);
    // A save hands the number of the saved row to the environment. It is trimmed because the value
    // may carry the padding of the stored field.
    EXPECT_EQ(env.value(u"toawkey"_s).toString().trimmed(), u"W20"_s);
    EXPECT_FALSE(e.cursor(u"wart"_s)->hasChanges());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Listeneditor, ANewRowIsTypedSavedAndInsertedAtItsSortedPlace)
{
    // nummer is what is typed, gespeicherteNummer what the table must hold: "w25" is stored as
    // "W25". zeile is the place after sorting. By description "Batterie" falls between
    // "Abschmieren" and "Bremsen prüfen", row 1. By value 3 falls between 1 and 5, row 1, and 100
    // after 12, row 3; compared as text, 100 would stand before 12.
    struct Fall {
        const char *name;
        std::function<frmstammdatenlisteneu *()> machen;
        const char *nummer;
        const char *text;
        int zeile;
        QVariant gespeicherteNummer;
    } const faelle[] = {
        {"between", [] { return new WartEditor(false); }, "w25", "Reifenwechsel", 2, u"W25"_s},
        {"before all", [] { return new WartEditor(false); }, "A1", "Zuerst", 0, u"A1"_s},
        {"after all", [] { return new WartEditor(false); }, "X9", "Zuletzt", 3, u"X9"_s},
        {"by description", [] { return new WartEditor(true); }, "W05", "Batterie", 1, u"W05"_s},
        {"numeric, compared by value", [] { return new EinheitenEditor; }, "3", "Dose", 1, 3},
        {"numeric, after all", [] { return new EinheitenEditor; }, "100", "Palette", 3, 100},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each round expects no message at all, so boxes of the round before must not be left in
        // the record.
        interaction().clear();
        std::unique_ptr<frmstammdatenlisteneu> e(f.machen());
        ASSERT_TRUE(oeffnen(*e));
        ASSERT_TRUE(e->Neu());
        EXPECT_EQ(e->labAendernNeu->text(), u"neu"_s);
        EXPECT_TRUE(e->getNr->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), e->getNr);
        // List and search field are locked while a new row is entered, so the row can't be left by
        // choosing another; saving and discarding are the ways out.
        EXPECT_FALSE(e->oleListbox->isEnabled());
        EXPECT_FALSE(e->getSuchfeld->isEnabled());
        EXPECT_FALSE(e->lNeuButton || e->lNavButton || e->lLoeschenButton);
        EXPECT_TRUE(e->lSpeichernButton && e->lVerwerfenButton);
        eintippen(e->getNr, QString::fromLatin1(f.nummer));
        eintippen(e->getBez, QString::fromUtf8(f.text), false);
        taste(*e, Qt::Key_F10);

        // Taken from the editor, so the same checks serve the text and the numeric table.
        const QString tabelle = e->hauptTabelle()->table().name;
        EXPECT_EQ(gespeichert(tabelle, u"bez"_s, f.gespeicherteNummer).toString(), QString::fromUtf8(f.text));
        EXPECT_EQ(e->oleListbox->ListCount(), 4);
        // The inserted row is also the selected one, and the editor is back in the state it had
        // after opening.
        EXPECT_EQ(e->oleListbox->ListIndex(), f.zeile);
        EXPECT_EQ(e->oleListbox->CellText(f.zeile, 2), QString::fromUtf8(f.text));
        EXPECT_EQ(e->labAendernNeu->text(), u"ändern"_s);
        EXPECT_TRUE(e->oleListbox->isEnabled());
        EXPECT_FALSE(e->getNr->isEnabled());
        EXPECT_TRUE(e->lNeuButton && e->lNavButton && e->lLoeschenButton);
        EXPECT_FALSE(e->lGeaendert);
        const QVariant toAwKey = env.value(u"toawkey"_s);
        // A text key is compared without its padding, a numeric one by value, whatever number type
        // the environment holds.
        if (f.gespeicherteNummer.typeId() == QMetaType::QString)
            EXPECT_EQ(toAwKey.toString().trimmed(), f.gespeicherteNummer.toString());
        else
            EXPECT_EQ(toAwKey.toDouble(), f.gespeicherteNummer.toDouble());
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        e->Verlassen();
        // the table as it was for the next case
        const QString feld = tabelle == u"wart"_s ? u"wart_nr"_s : u"artieinh_nr"_s;
        // Table and column are put into the statement text, the number is bound. Without this
        // deletion the next case on the same table would count 5 rows instead of 4.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {%1} WHERE \"%2\" = ?"_s.arg(tabelle, feld),
                                                    {f.gespeicherteNummer}))
                        .ok());
    }
}

TEST_P(Listeneditor, ANewRowWithAnEmptyOrTakenNumberIsRefusedAndStaysForCorrection)
{
    // One case for a number left empty and one for a number that another row already has; meldung
    // is the single box expected.
    struct Fall {
        const char *nummer;
        QString meldung;
    } const faelle[] = {
        {"", u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s},
        {"W20", u"Diese Nummer ist bereits angelegt !"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        interaction().clear();
        WartEditor e;
        ASSERT_TRUE(oeffnen(e));
        ASSERT_TRUE(e.Neu());
        eintippen(e.getNr, QString::fromLatin1(f.nummer));
        eintippen(e.getBez, u"Doppelt"_s, false);
        taste(e, Qt::Key_F10);
        EXPECT_EQ(boxen(), QStringList{f.meldung});
        // The cursor is put back into the field that has to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), e.getNr);
        EXPECT_EQ(e.labAendernNeu->text(), u"neu"_s) << "still the new row";
        EXPECT_FALSE(e.lNeuButton);
        EXPECT_EQ(zeilen(u"wart"_s), 3);
        // The refused row must not have overwritten the row that owns the number.
        EXPECT_EQ(wartBez("W20"), u"Abschmieren"_s);
        // corrected, it saves
        eintippen(e.getNr, u"W40"_s);
        ASSERT_TRUE(e.Speichern());
        // The description typed before the refusal is still there and is saved with the corrected
        // number.
        EXPECT_EQ(wartBez("W40"), u"Doppelt"_s);
        EXPECT_EQ(spalte(e.oleListbox, 1), (QStringList{u"W10"_s, u"W20"_s, u"W30"_s, u"W40"_s}));
        // W40 is removed again: the second case counts 3 rows and saves the same number.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {wart} WHERE \"wart_nr\" = ?"_s, {u"W40"_s})).ok());
        e.Verlassen();
    }
}

TEST_P(Listeneditor, DiscardingRevertsTheEditsOfEveryRowAndShowsTheFirstRow)
{
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    // Changes the first row, which is current after opening; the change stays in the buffer when
    // the selection moves on.
    eintippen(e.getBez, u"Öl und Filter"_s);
    zeileKlicken(e.oleListbox, 2);
    EXPECT_TRUE(boxen().isEmpty()) << "moving in the list asks nothing";
    eintippen(e.getBez, u"Bremsen und Reifen"_s);
    // Row 0 keeps showing its unsaved text while row 2 is being edited, so two changed rows wait
    // at the same time.
    EXPECT_EQ(e.oleListbox->CellText(0, 2), u"Öl und Filter"_s);
    // Both changes are taken back, not just that of the current row, and the list is shown from
    // its first row again.
    ASSERT_TRUE(e.Verwerfen());
    EXPECT_EQ(spalte(e.oleListbox, 2), (QStringList{u"Ölwechsel"_s, u"Abschmieren"_s, u"Bremsen prüfen"_s}));
    EXPECT_EQ(e.oleListbox->ListIndex(), 0);
    EXPECT_EQ(e.getBez->text(), u"Ölwechsel"_s);
    EXPECT_FALSE(e.cursor(u"wart"_s)->hasChanges());
    EXPECT_EQ(wartBez("W10"), u"Ölwechsel"_s);
    EXPECT_EQ(wartBez("W30"), u"Bremsen prüfen"_s);

    // a new row discarded: gone, the list as it was
    ASSERT_TRUE(e.Neu());
    eintippen(e.getNr, u"W99"_s);
    ASSERT_TRUE(e.Verwerfen());
    EXPECT_EQ(e.oleListbox->ListCount(), 3);
    EXPECT_TRUE(e.oleListbox->isEnabled());
    EXPECT_FALSE(e.getNr->isEnabled());
    EXPECT_EQ(e.labAendernNeu->text(), u"ändern"_s);
    EXPECT_FALSE(e.cursor(u"wart"_s)->hasChanges());
}

TEST_P(Listeneditor, TheNavigationVerbsMoveOneRowStopAtTheEndsAndAskBeforeAChangeIsLeft)
{
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    // The steps build on each other and start from row 0. The first step back stays at 0, the
    // third step forward stays at 2, and a step that can't move still returns true. The last step
    // ends on row 1, W20, which the questions below rely on.
    struct Schritt {
        const char *verb;
        int zeile;
    } const schritte[] = {
        {"VorherigerSatz", 0}, {"NaechsterSatz", 1}, {"NaechsterSatz", 2}, {"NaechsterSatz", 2},
        {"ErsterSatz", 0},     {"LetzterSatz", 2},   {"VorherigerSatz", 1},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.verb);
        EXPECT_TRUE(vz::kl::rufeVerb(&e, s.verb));
        EXPECT_EQ(e.oleListbox->ListIndex(), s.zeile);
        EXPECT_EQ(e.getNr->text().trimmed(), e.oleListbox->CellText(s.zeile, 1).trimmed());
    }
    EXPECT_TRUE(boxen().isEmpty());

    // a change of the row: the question; Abbrechen stays, Nein reverts and moves
    eintippen(e.getBez, u"Geändert"_s);
    // Set beforehand, because the question is asked and answered inside the call that follows.
    interaction().answer(Answer::Cancel);
    // False means the move did not happen. The edit survives a Cancel, which is why the next call
    // asks again.
    EXPECT_FALSE(e.NaechsterSatz());
    EXPECT_EQ(e.oleListbox->ListIndex(), 1);
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    interaction().answer(Answer::No);
    EXPECT_TRUE(e.NaechsterSatz());
    // Row 1 as before, but reached anew: discarding goes to row 0 and the step leads to row 1.
    EXPECT_EQ(e.oleListbox->ListIndex(), 1) << "discarded (the list rebuilt from its first row), then one on";
    EXPECT_EQ(wartBez("W20"), u"Abschmieren"_s);
    EXPECT_EQ(e.getBez->text(), u"Abschmieren"_s);
    // Ja saves and moves on
    eintippen(e.getBez, u"Schmieren"_s);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.NaechsterSatz());
    EXPECT_EQ(wartBez("W20"), u"Schmieren"_s);
    // Saved without a rebuild to the first row, so the step leads from row 1 to row 2.
    EXPECT_EQ(e.oleListbox->ListIndex(), 2);
}

TEST_P(Listeneditor, LeavingWhileANewRowIsEnteredAsksTheSaveQuestion)
{
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    ASSERT_TRUE(e.Neu());
    // The same question comes up for Escape and for a direct call of Verlassen; Cancel keeps the
    // form open, Nein lets it close.
    interaction().answer(Answer::Cancel);
    taste(e, Qt::Key_Escape);
    EXPECT_FALSE(e.isClosed());
    interaction().answer(Answer::No);
    EXPECT_TRUE(e.Verlassen());
    // Nothing was cleared in between, so both questions are in the record, in order.
    EXPECT_EQ(boxen(), (QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s,
                                    u"Wollen Sie die geänderten Daten speichern ?"_s}));
    EXPECT_EQ(zeilen(u"wart"_s), 3);
}

TEST_P(Listeneditor, DeletingSelectsTheRowNowAtItsPlaceOrTheNewLastAndTheLastLeavesOnlyNew)
{
    WartEditor e;
    // Makes the form treat W30 as still in use, which is the reason for the refusal below.
    e.verwendet = u"W30"_s;
    ASSERT_TRUE(oeffnen(e));

    // refused by the derived form, and Nein
    zeileKlicken(e.oleListbox, 2);
    // The refusal comes before the delete question, so no answer is prepared and the single box is
    // the notice.
    EXPECT_FALSE(e.Loeschen());
    EXPECT_EQ(boxen(), QStringList{u"Die Wartungsart ist noch Fahrzeugen zugeordnet !"_s});
    interaction().clear();
    zeileKlicken(e.oleListbox, 1);
    interaction().answer(Answer::No);
    EXPECT_FALSE(e.Loeschen());
    // No reason to refuse W20, so the question is asked; Nein leaves all three rows.
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen ?"_s});
    EXPECT_EQ(zeilen(u"wart"_s), 3);

    // the middle row: the row after it takes its place
    e.verwendet.clear();
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    EXPECT_EQ(spalte(e.oleListbox, 1), (QStringList{u"W10"_s, u"W30"_s}));
    // W20 was at place 1 and W30 has moved up into it.
    EXPECT_EQ(e.oleListbox->ListIndex(), 1);
    EXPECT_EQ(e.getNr->text().trimmed(), u"W30"_s);
    EXPECT_EQ(zeilen(u"wart"_s), 2);
    // the last row: the new last row
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    EXPECT_EQ(spalte(e.oleListbox, 1), QStringList{u"W10"_s});
    // Place 1 no longer exists after the deletion, so the selection falls back to the last row
    // left.
    EXPECT_EQ(e.oleListbox->ListIndex(), 0);
    // the only row
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    EXPECT_EQ(e.oleListbox->ListCount(), 0);
    EXPECT_EQ(zeilen(u"wart"_s), 0);
    // The same state as after opening over an empty table.
    EXPECT_EQ(e.labAendernNeu->text(), QString());
    EXPECT_TRUE(e.lNeuButton);
    EXPECT_FALSE(e.lNavButton || e.lSpeichernButton || e.lVerwerfenButton || e.lLoeschenButton);
    // nothing left to delete
    interaction().clear();
    // Without a current row there is a notice instead of the question.
    EXPECT_FALSE(e.Loeschen());
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keinen Eintrag ausgewählt !"_s});
}

TEST_P(Listeneditor, ADeletionThatCannotBeSavedKeepsTheRow)
{
    EinheitenEditor e;
    ASSERT_TRUE(oeffnen(e));
    // Milliseconds to wait for a lock; kept short so that the blocked deletion fails soon instead
    // of holding up the test.
    e.datensitzung()->settings().lockWaitMs = 300;
    zeileKlicken(e.oleListbox, 1);
    const QString name = u"vz_sperre_liste"_s;
    {
        // Connection and query live in this block because Qt wants them gone before removeDatabase
        // is called for their name.
        QSqlDatabase andere = otherConnection(name);
        QSqlQuery q(andere);
        // On SQLite an immediate transaction holds the write lock of the whole database. Postgres
        // locks rows, so each row of the table is locked by selecting it for update.
        if (engine() == vz::db::Engine::Sqlite) {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            ASSERT_TRUE(q.exec(u"SELECT \"bez\" FROM \"artieinh\" FOR UPDATE"_s));
        }
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(e.Loeschen());
        // Frees the rows again; the second deletion at the end depends on it.
        ASSERT_TRUE(q.exec(u"ROLLBACK"_s));
        q.finish();
        andere.close();
    }
    QSqlDatabase::removeDatabase(name);
    // The delete question and the message about the failed deletion.
    EXPECT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(spalte(e.oleListbox, 1), (QStringList{u"1"_s, u"5"_s, u"12"_s}));
    EXPECT_EQ(e.oleListbox->ListIndex(), 1);
    vz::db::Cursor *c = e.cursor(u"artieinh"_s);
    // The deletion mark is taken back as well. If it stayed in the buffer, the next save would
    // carry the deletion out after all.
    EXPECT_FALSE(c->hasChanges());
    EXPECT_FALSE(c->isDeleted());
    EXPECT_EQ(c->value(u"artieinh_nr"_s).toInt(), 5);
    EXPECT_EQ(zeilen(u"artieinh"_s), 3);
    // The same row with the lock gone: what failed before now goes through, so the editor was left
    // in a usable state.
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    EXPECT_EQ(spalte(e.oleListbox, 1), (QStringList{u"1"_s, u"12"_s}));
}

// Runs the editor for a user whose right for this program is lower, which opens it for reading.
class ListeneditorNurLesen : public Listeneditor {
protected:
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        // Ties the program name to position 9 of the string of rights.
        return {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STWART"_s}, {u"byte"_s, 9}}};
    }
    void SetUp() override
    {
        Listeneditor::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Position 9 counted from 1 is index 8: all 254 places hold '2' except this one with '1',
        // which the form then shows as nStatus 1.
        QString rechte(254, u'2');
        rechte[8] = u'1';
        env.set(u"rechteprog"_s, rechte);
    }
};

TEST_P(ListeneditorNurLesen, NothingIsStoredOrDeletedButTheNumberIsHandedBack)
{
    WartEditor e;
    // Set before opening, since the right is looked up by this name; the stored name is in
    // capitals.
    e.cProgrammname = u"stwart"_s;
    ASSERT_TRUE(oeffnen(e));
    EXPECT_EQ(e.nStatus, 1);
    EXPECT_TRUE(e.UpdateTables.isEmpty());
    EXPECT_FALSE(e.lNeuButton || e.lSpeichernButton || e.lLoeschenButton);
    zeileKlicken(e.oleListbox, 1);
    EXPECT_FALSE(e.Neu());
    // True although nothing is written: saving still hands over the number of the selected row, so
    // the editor remains usable for choosing one.
    EXPECT_TRUE(e.Speichern());
    EXPECT_EQ(env.value(u"toawkey"_s).toString().trimmed(), u"W20"_s);
    // Refused without the question and without a notice, as the empty list of boxes shows.
    EXPECT_FALSE(e.Loeschen());
    EXPECT_EQ(zeilen(u"wart"_s), 3);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Listeneditor, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
// A derived fixture needs its own instantiation. It runs the tests declared for it, not those of
// its base class.
INSTANTIATE_TEST_SUITE_P(Engines, ListeneditorNurLesen,
                         testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
