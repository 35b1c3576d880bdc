// The district overview storts with its detail stortsbe on both engines,
// driven as a person drives them: clicks on the list and the buttons, keys in
// the fields, the shortcut menu, and in the modal detail F10 and the entries
// of the real "Datenbank" pad of the application object.

#include "forms/stamm/storts.h"
#include "forms/stamm/stortsbe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "tests/forms/stammtest.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Fixture for the district tests, each run once per database engine. The detail is modal, so the
// call that opens it returns only after it has closed: the handler given to beimDialog must be
// registered before that click. Handlers copy what they see into locals, and the test checks
// these, the list and the stored rows afterwards.
class Ortsteile : public StammTest {
protected:
    // Looks at the stored row and not at the list, so a test can tell a saved name from one that
    // is merely shown. A number without a row gives an invalid QVariant, which the delete test
    // relies on.
    QVariant name(int nr) { return gespeichert(u"ortsteil"_s, u"orts_nr"_s, nr); }
};

TEST_P(Ortsteile, TheListShowsEveryDistrictByNumberAndAClickMakesItsNumberTheKey)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    EXPECT_EQ(spalte(u.oleListbox, 2), (QStringList{u"Altstadt"_s, u"Nordviertel"_s, u"Hafen"_s}));
    // Opening already makes the first row current, so the key is 10 before any click.
    EXPECT_EQ(u.Key.toInt(), 10);
    // Rows count from 0 and columns from 1: row 2 is the third district, number 30.
    zeileKlicken(u.oleListbox, 2);
    EXPECT_EQ(u.Key.toInt(), 30);
    EXPECT_TRUE(u.butBearbeiten->isEnabled());
    EXPECT_TRUE(u.butLoeschen->isEnabled());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(u.Verlassen());
}

TEST_P(Ortsteile, ANewDistrictGetsTheNextNumberIsSavedAndAppendedToTheList)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    QString vorschlag, beschriftung;
    // Starts as false, so the check after the click also fails if the handler never ran.
    bool nummerOffen = false;
    beimDialog<stortsbe>([&](stortsbe &d) {
        vorschlag = d.getNr->text();
        beschriftung = d.labAendernNeu->text();
        // The proposed number can still be overwritten: the field is enabled and has the focus
        // when the detail opens.
        nummerOffen = d.getNr->isEnabled() && d.focusWidget() == d.getNr;
        eintippen(d.getBez, u"Südstadt"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(u.butNeu);
    // The highest stored number is 30, so the proposal is 31 and not a round 40.
    EXPECT_EQ(vorschlag, u"31"_s);
    EXPECT_EQ(beschriftung, u"neu"_s);
    EXPECT_TRUE(nummerOffen);
    EXPECT_EQ(name(31).toString(), u"Südstadt"_s);
    EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"10"_s, u"20"_s, u"30"_s, u"31"_s}));
    // The new row is the fourth, index 3, and becomes the current one.
    EXPECT_EQ(u.oleListbox->ListIndex(), 3);
    EXPECT_EQ(u.Key.toInt(), 31);
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "the overview reads and clears the key";
    EXPECT_FALSE(u.cursor(u"ortsteil"_s)->hasChanges());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Ortsteile, ANewDistrictNeedsANumberAboveZeroThatIsFreeAndAName)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    // One refused input with the only message it may raise. The last case shows that the message
    // for a taken number names the district that holds it.
    struct Fall {
        const char *nummer;
        const char *name;
        const char *meldung;
    } const faelle[] = {
        {"", "Ost", "Sie müssen in alle Schlüsselfelder einen Wert eingeben !"},
        {"0", "Ost", "Sie müssen in alle Schlüsselfelder einen Wert eingeben !"},
        {"40", "", "Bitte Füllen Sie das Feld Bezeichnung aus!"},
        {"20", "Ost", "Diese Nummer ist bereits vergeben an:\rNordviertel"},
    };
    QStringList nachBuchstaben;
    beimDialog<stortsbe>([&](stortsbe &d) {
        eintippen(d.getNr, u"4a2"_s);
        nachBuchstaben << d.getNr->text(); // the letter is not taken
        // All cases run in the same open detail, so each one also shows that a refused save leaves
        // the fields usable for the next attempt.
        for (const Fall &f : faelle) {
            // Without this the boxes of earlier cases would still be listed and the comparison
            // with a single message would fail.
            interaction().clear();
            eintippen(d.getNr, QString::fromUtf8(f.nummer));
            eintippen(d.getBez, QString::fromUtf8(f.name));
            taste(d, Qt::Key_F10);
            EXPECT_FALSE(d.isClosed()) << f.nummer << "/" << f.name;
            EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.meldung)}) << f.nummer << "/" << f.name;
        }
        // The same detail now gets valid input, which proves that the refusals left nothing behind
        // that blocks a save.
        interaction().clear();
        eintippen(d.getNr, u"40"_s);
        eintippen(d.getBez, u"Ost"_s);
        taste(d, Qt::Key_F10);
    });
    klicken(u.butNeu);
    EXPECT_EQ(nachBuchstaben, QStringList{u"42"_s});
    EXPECT_EQ(name(40).toString(), u"Ost"_s);
    EXPECT_EQ(storedCount(u"ortsteil"_s), 4) << "only the corrected district was added";
    EXPECT_EQ(name(20).toString(), u"Nordviertel"_s);
    EXPECT_EQ(spalte(u.oleListbox, 1).last(), u"40"_s);
}

TEST_P(Ortsteile, ADoubleClickEditsTheDistrictAndF10SavesIt)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    QString modus, nummer, bez;
    // Starts as true, the opposite of what is expected, so a handler that never runs cannot pass
    // for a locked number field.
    bool nummerOffen = true;
    beimDialog<stortsbe>([&](stortsbe &d) {
        modus = d.StammdatenModus;
        nummer = d.getNr->text();
        bez = d.getBez->text();
        nummerOffen = d.getNr->isEnabled();
        eintippen(d.getBez, u"Nordviertel (alt)"_s, false);
        taste(d, Qt::Key_F10);
    });
    zeileDoppelklicken(u.oleListbox, 1);
    EXPECT_EQ(modus, u"B"_s);
    EXPECT_EQ(nummer, u"20"_s);
    EXPECT_EQ(bez, u"Nordviertel"_s);
    EXPECT_FALSE(nummerOffen);
    EXPECT_EQ(name(20).toString(), u"Nordviertel (alt)"_s);
    // Row 1, column 2 is the name of district 20; the list shows the new text without being opened
    // again.
    EXPECT_EQ(u.oleListbox->CellText(1, 2), u"Nordviertel (alt)"_s);
    EXPECT_EQ(u.oleListbox->ListCount(), 3);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// The modal detail uses the record toolbar: the pad's entries on its window
// save (Ctrl+S) and discard (Ctrl+R); leaving with a change asks.
TEST_P(Ortsteile, TheDatenbankPadSavesAndDiscardsInTheModalDetail)
{
    // Must come first: the test uses the application object's pad inside the detail and asks the
    // object for its toolbar count afterwards.
    programmStarten();
    storts u;
    ASSERT_TRUE(oeffnen(u));
    QString nachVerwerfen;
    bool speichernAn = false;
    beimDialog<stortsbe>([&](stortsbe &d) {
        // Read while the detail is open, since the entry's state depends on the window that is
        // active.
        speichernAn = vz::kl::datenbankPad().eintrag(u"Speichern"_s)->isEnabled();
        eintippen(d.getBez, u"verworfen"_s);
        // Discarding puts the stored name back into the field and keeps the detail open, so the
        // next input starts from "Hafen".
        drueckeTaste(&d, Qt::Key_R, Qt::ControlModifier);
        nachVerwerfen = d.getBez->text();
        eintippen(d.getBez, u"Hafen und Kai"_s, false);
        drueckeTaste(&d, Qt::Key_S, Qt::ControlModifier);
    });
    zeileDoppelklicken(u.oleListbox, 2);
    EXPECT_TRUE(speichernAn);
    EXPECT_EQ(nachVerwerfen, u"Hafen"_s);
    EXPECT_EQ(name(30).toString(), u"Hafen und Kai"_s);
    EXPECT_EQ(u.oleListbox->CellText(2, 2), u"Hafen und Kai"_s);
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 0) << "the closed detail gave its toolbar back";

    // leaving with a change asks; Nein leaves the district as stored
    beimDialog<stortsbe>([&](stortsbe &d) {
        eintippen(d.getBez, u"Werft"_s);
        // The answer has to be waiting before Escape is pressed, because the question appears
        // during that key press.
        interaction().answer(Answer::No);
        drueckeTaste(&d, Qt::Key_Escape);
    });
    zeileDoppelklicken(u.oleListbox, 2);
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    // The expected name is the one saved with Ctrl+S in the first half, not the seeded "Hafen".
    EXPECT_EQ(name(30).toString(), u"Hafen und Kai"_s);
    EXPECT_FALSE(u.cursor(u"ortsteil"_s)->hasChanges()) << "nothing of the detail stays in the buffer";
}

TEST_P(Ortsteile, DeletingAsksAndADistrictThatAStreetNamesIsKept)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    zeileKlicken(u.oleListbox, 1); // 20, the district of Hauptstraße
    klicken(u.butLoeschen);
    // The refusal is the only box: the guard runs before the question whether to delete, so no
    // answer is prepared here.
    EXPECT_EQ(boxen(), QStringList{u"Ortsteil bereits zugeordnet bei\r\rStraßen\r\rDer Löschvorgang wird "
                                   u"abgebrochen!"_s});
    interaction().clear();
    zeileKlicken(u.oleListbox, 2);
    interaction().answer(Answer::No);
    klicken(u.butLoeschen);
    EXPECT_EQ(storedCount(u"ortsteil"_s), 3);
    interaction().answer(Answer::Yes);
    klicken(u.butLoeschen);
    // Two questions, one answered No and one Yes; the refusal for district 20 was cleared before
    // them.
    EXPECT_EQ(boxen(), QStringList(2, u"Wollen Sie diesen Datensatz wirklich löschen?"_s));
    EXPECT_FALSE(name(30).isValid());
    EXPECT_TRUE(name(20).isValid());
    EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"10"_s, u"20"_s}));
}

TEST_P(Ortsteile, AFailedDeleteKeepsTheDistrictInTheList)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    // Shortens the wait for a lock to 300 ms, so that the delete gives up soon while the other
    // connection blocks it.
    u.datensitzung()->settings().lockWaitMs = 300;
    zeileKlicken(u.oleListbox, 2);
    {
        // The block ends the life of the connection and the query before removeDatabase, which Qt
        // requires to be called when neither is in use.
        QSqlDatabase andere = otherConnection(u"arbeitsplatz2"_s);
        QSqlQuery q(andere);
        // PostgreSQL can lock just the row of district 30. SQLite has no row locks, so BEGIN
        // IMMEDIATE takes the write lock of the whole database.
        if (engine() == vz::db::Engine::Postgres) {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            ASSERT_TRUE(q.exec(u"SELECT * FROM ortsteil WHERE orts_nr = 30 FOR UPDATE"_s))
                << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s)) << q.lastError().text().toStdString();
        }
        interaction().answer(Answer::Yes);
        klicken(u.butLoeschen);
        // Released only after the delete has returned, so the delete meets the lock for its full
        // waiting time.
        q.exec(u"ROLLBACK"_s);
        q.finish();
        andere.close();
    }
    QSqlDatabase::removeDatabase(u"arbeitsplatz2"_s);
    // The first box is the question, the second reports the failure.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    // The selection stays on district 30, and the buffer below holds no pending delete that a
    // later save could carry out.
    EXPECT_EQ(u.oleListbox->ListIndex(), 2);
    EXPECT_EQ(name(30).toString(), u"Hafen"_s);
    EXPECT_FALSE(u.cursor(u"ortsteil"_s)->hasChanges());
}

TEST_P(Ortsteile, TheShortcutMenuEditsTheRowClicked)
{
    storts u;
    ASSERT_TRUE(oeffnen(u));
    QString nummer;
    beimDialog<stortsbe>([&](stortsbe &d) {
        nummer = d.getNr->text();
        drueckeTaste(&d, Qt::Key_Escape);
    });
    // Prepared before the right click, because the menu opens during that click and waits for a
    // key.
    imKurzmenue(Qt::Key_E);
    // No row was chosen before, so the current one is still district 10. Seeing 30 in the detail
    // proves that the right click moves to its row first.
    zeileKlicken(u.oleListbox, 2, Qt::RightButton);
    EXPECT_EQ(nummer, u"30"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Ortsteile, AsAPickerTheChosenNumberGoesIntoToAwKey)
{
    storts u;
    // Set before opening, as the button for choosing is expected to be visible once the form is
    // shown.
    u.setParameter(true);
    ASSERT_TRUE(oeffnen(u));
    EXPECT_TRUE(u.butAuswaehlen->isVisible());
    zeileKlicken(u.oleListbox, 1);
    klicken(u.butAuswaehlen);
    EXPECT_TRUE(u.isClosed());
    EXPECT_EQ(env.text(u"toawkey"_s), u"20"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Ortsteile, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
