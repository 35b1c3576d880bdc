// The unit card startieinh on both engines, driven as a person drives it:
// with the real toolbar and the real "Datenbank" pad of the application
// object, its shortcuts and bars while the card is modal, the toolbar buttons
// while it is not, F10, the save question, and the checks of its own; opened
// from the start mask's entry, modeless, with the main window's toolbar and
// menus clicked with the mouse, twice at once, and the program left while it
// is open.

#include "forms/shell/startmaske_flyouts.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/startieinh.h"
#include "forms/stamm/storts.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/errors.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/forms/stammtest.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMenuBar>
#include <QSqlError>
#include <QSqlQuery>

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Common fixture of the suites here, run once per engine. Its helpers reduce the card to short
// strings, so a whole walk through the units can be collected in one list and compared at the end.
// The stored units the tests start from are 1 Stück, 5 Meter and 12 Liter.
class Einheitenkarte : public StammTest {
protected:
    // What the card shows: number/name.
    static QString gezeigt(const startieinh &k) { return k.getNummer->text().trimmed() + u'/' + k.getBez->text(); }
    // The number the navigation combo stands on ("" when none).
    static QString suchzeile(startieinh &k)
    {
        // Rows of the combo count from 1, so index 0 or less means that no row is chosen. Column 2
        // holds the unit's number; the box itself displays the name.
        getcbosuch *s = k.suchliste();
        return s->listIndex() > 0 ? s->liste(s->listIndex(), 2) : QString();
    }
    static QStringList suchnummern(startieinh &k)
    {
        // The numbers come out in the combo's own row order, so a comparison with this list checks
        // the sorting as well as the content.
        QStringList out;
        for (int i = 1; i <= k.suchliste()->zeilenzahl(); ++i)
            out << k.suchliste()->liste(i, 2);
        return out;
    }
    // The entry of the "Datenbank" pad of that key (its verb), as the menu
    // shows it.
    static QAction *bar(const char *verb)
    {
        // A missing entry is recorded as a failure here, with its verb, and the caller still
        // receives the null pointer.
        QAction *a = vz::kl::datenbankPad().eintrag(QString::fromLatin1(verb));
        if (!a)
            ADD_FAILURE() << "no entry " << verb;
        return a;
    }
    // The entry chosen in the menu.
    static void waehlen(const char *verb)
    {
        // The enabled check comes first because triggering a disabled action does nothing in Qt;
        // without it the test would fail later on a wrong record, with no hint of the cause.
        // Events are processed afterwards so that work the entry has queued is done before the
        // caller looks at the card.
        if (QAction *a = bar(verb)) {
            EXPECT_TRUE(a->isEnabled()) << verb;
            a->trigger();
            QApplication::processEvents();
        }
    }
    // Sends the key with Ctrl to the card itself. As the tests show, H moves to the next unit, O
    // to the previous, E to the first, T to the last, N starts a new one, R discards and L
    // deletes.
    static void strg(startieinh &k, Qt::Key taste) { drueckeTaste(&k, taste, Qt::ControlModifier); }
};

// ---- while the card is modal: the pad's shortcuts and bars

TEST_P(Einheitenkarte, TheShortcutsAndBarsOfTheDatenbankPadMoveTheModalCard)
{
    programmStarten();
    startieinh k;
    QStringList gesehen;
    bool modal = false;
    // The step has to be registered before runModal, which blocks until the card is closed. It
    // therefore must end with the Escape that closes the card, and what it sees is kept in
    // variables of the test for the checks after the loop.
    beimDialog<startieinh>([&](startieinh &k) {
        // Read while the card is open, because a closed card is no longer the active modal widget.
        modal = k.isModal() && QApplication::activeModalWidget() == &k;
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        // Text fields and combo row are recorded together after each key, so a move that changes
        // one of them without the other shows up: 1/Stück@1 becomes 5/Meter@5.
        strg(k, Qt::Key_H);
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        strg(k, Qt::Key_T);
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        strg(k, Qt::Key_H); // on the last unit it stays there
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        strg(k, Qt::Key_O);
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        strg(k, Qt::Key_E);
        gesehen << gezeigt(k) + u'@' + suchzeile(k);
        // the bars of the menu do the same
        waehlen("LetzterSatz");
        gesehen << gezeigt(k);
        waehlen("VorherigerSatz");
        gesehen << gezeigt(k);
        waehlen("ErsterSatz");
        gesehen << gezeigt(k);
        waehlen("NaechsterSatz");
        gesehen << gezeigt(k);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    EXPECT_TRUE(modal);
    // The first six entries belong to the opening and the five shortcuts: 1, next 5, last 12, next
    // again 12, previous 5, first 1. The last four come from the menu entries: last 12, previous
    // 5, first 1, next 5.
    EXPECT_EQ(gesehen, (QStringList{u"1/Stück@1"_s, u"5/Meter@5"_s, u"12/Liter@12"_s, u"12/Liter@12"_s,
                                    u"5/Meter@5"_s, u"1/Stück@1"_s, u"12/Liter"_s, u"5/Meter"_s, u"1/Stück"_s,
                                    u"5/Meter"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 0) << "the closed card gave its toolbar back";
}

TEST_P(Einheitenkarte, ANewUnitIsTypedInAndF10SavesItAtItsPlaceInTheNavigationCombo)
{
    programmStarten();
    startieinh k;
    QString modus, nachNeu;
    bool nummerOffen = false, sucheGesperrt = false, navigationAus = false, speichernAn = false;
    QStringList nummern;
    beimDialog<startieinh>([&](startieinh &k) {
        strg(k, Qt::Key_N);
        // Being enabled is not enough: the number field must also hold the focus, so that the user
        // can type the key of the new unit at once.
        nummerOffen = k.getNummer->isEnabled() && k.focusWidget() == k.getNummer;
        sucheGesperrt = !k.getcboSuch->isEnabled();
        // While a new unit is open the card must not move away or start another one; saving and
        // discarding are the ways on.
        navigationAus = !bar("NaechsterSatz")->isEnabled() && !bar("Neu")->isEnabled();
        speichernAn = bar("Speichern")->isEnabled() && bar("Verwerfen")->isEnabled();
        modus = k.labAendernNeu->text();
        nachNeu = gezeigt(k) + u'@' + suchzeile(k);
        eintippen(k.getNummer, u"7"_s);
        eintippen(k.getBez, u"Kiste à 12"_s, false); // still being typed
        // The name field has not been left yet, so F10 has to take over the text still being typed
        // before it saves. The key buffer is worked off next, before the result is read.
        drueckeTaste(&k, Qt::Key_F10);
        vz::kl::tastenpufferAbarbeiten();
        // The combo is read before the card closes; the list must already hold the new row without
        // the card being opened again.
        nummern = suchnummern(k);
        EXPECT_EQ(gezeigt(k), u"7/Kiste à 12"_s);
        EXPECT_EQ(suchzeile(k), u"7"_s);
        EXPECT_EQ(k.labAendernNeu->text(), u"ändern"_s);
        EXPECT_FALSE(k.getNummer->isEnabled());
        EXPECT_TRUE(bar("NaechsterSatz")->isEnabled());
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    EXPECT_TRUE(nummerOffen);
    EXPECT_TRUE(sucheGesperrt);
    EXPECT_TRUE(navigationAus);
    EXPECT_TRUE(speichernAn);
    EXPECT_EQ(modus, u"neu"_s);
    // The string is built from number 0, an empty name and an empty combo row, which gives "0/"
    // followed by "@" and nothing.
    EXPECT_EQ(nachNeu, u"0/@"_s) << "a blank unit, in no row of the combo";
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 7).toString(), u"Kiste à 12"_s);
    // The order is by number and not by text: 7 stands between 5 and 12, whereas sorted as text 12
    // would come directly after 1.
    EXPECT_EQ(nummern, (QStringList{u"1"_s, u"5"_s, u"7"_s, u"12"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Einheitenkarte, ANewUnitNeedsANumberThatNoUnitHas)
{
    programmStarten();
    startieinh k;
    beimDialog<startieinh>([&](startieinh &k) {
        // Three attempts to save one and the same new unit: without a number, with the number 5
        // that Meter already has, and with the free number 6. The card stays in new mode until the
        // third succeeds, and the name typed at the start survives both refusals.
        waehlen("Neu");
        eintippen(k.getBez, u"ohne Nummer"_s, false);
        waehlen("Speichern");
        EXPECT_EQ(k.focusWidget(), k.getNummer) << "the empty key field gets the focus";
        eintippen(k.getNummer, u"5"_s);
        waehlen("Speichern");
        EXPECT_EQ(k.focusWidget(), k.getNummer);
        EXPECT_TRUE(k.ModusNeu) << "the new unit stays for correction";
        eintippen(k.getNummer, u"6"_s);
        waehlen("Speichern");
        EXPECT_FALSE(k.ModusNeu);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    // Two refusals give two messages; the third attempt adds none.
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s,
                                    u"Diese Nummer ist bereits angelegt !"_s}));
    EXPECT_EQ(storedCount(u"artieinh"_s, u"artieinh_nr = 5"_s), 1) << "no second unit 5";
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 6).toString(), u"ohne Nummer"_s);
}

TEST_P(Einheitenkarte, TheSaveQuestionBeforeAMoveAndDiscardThroughThePad)
{
    programmStarten();
    startieinh k;
    QStringList gesehen;
    beimDialog<startieinh>([&](startieinh &k) {
        eintippen(k.getBez, u"Stk."_s);
        // The answer is laid down before the key is sent, because the question appears while the
        // key is being handled and the test gets no turn in between.
        interaction().answer(Answer::Cancel);
        strg(k, Qt::Key_H);
        gesehen << gezeigt(k); // Abbrechen: the card stays on the changed unit
        interaction().answer(Answer::No);
        strg(k, Qt::Key_H);
        gesehen << gezeigt(k); // Nein: the change is dropped, the card moves on
        eintippen(k.getBez, u"Meter (m)"_s);
        // With Ja the card has to write the change to unit 5 before it goes to the last unit; the
        // stored name checked below shows that the move did not lose it.
        interaction().answer(Answer::Yes);
        strg(k, Qt::Key_T);
        gesehen << gezeigt(k); // Ja: saved, then moved
        eintippen(k.getBez, u"verworfen"_s);
        // Discarding asks nothing, so no answer is prepared for it.
        strg(k, Qt::Key_R);
        gesehen << gezeigt(k); // Rückgängig: the stored name again
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    // The last two entries are equal for different reasons: the first 12/Liter is the move after
    // Ja, the second is the stored name brought back after "verworfen" was typed.
    EXPECT_EQ(gesehen, (QStringList{u"1/Stk."_s, u"5/Meter"_s, u"12/Liter"_s, u"12/Liter"_s}));
    // Three questions for the three moves with a change. Discarding and the final Escape on the
    // unchanged unit add no fourth.
    EXPECT_EQ(boxen(), QStringList(3, u"Wollen Sie die geänderten Daten speichern ?"_s));
    // Unit 1 was edited but answered with Nein, so its old name must still be stored; of the three
    // edits just the one to unit 5 reaches the table.
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 1).toString(), u"Stück"_s);
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 5).toString(), u"Meter (m)"_s);
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 12).toString(), u"Liter"_s);
}

TEST_P(Einheitenkarte, LeavingWithUnsavedChangesAsksAndAbbrechenKeepsTheCardOpen)
{
    programmStarten();
    startieinh k;
    bool offenNachAbbrechen = false;
    beimDialog<startieinh>([&](startieinh &k) {
        eintippen(k.getBez, u"Stückchen"_s);
        interaction().answer(Answer::Cancel);
        drueckeTaste(&k, Qt::Key_Escape);
        // Taken between the two Escapes, since by the end of the test the card is closed in either
        // case.
        offenNachAbbrechen = !k.isClosed();
        k.Activate(); // the refused close released the keys until the card is active again
        interaction().answer(Answer::Yes);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    EXPECT_TRUE(offenNachAbbrechen);
    // Each of the two attempts to leave asks again: Abbrechen must leave the change pending,
    // otherwise the second Escape would find nothing to save.
    EXPECT_EQ(boxen(), QStringList(2, u"Wollen Sie die geänderten Daten speichern ?"_s));
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 1).toString(), u"Stückchen"_s);
}

TEST_P(Einheitenkarte, DeletingAsksAndAUnitThatAnArticleNamesIsKept)
{
    programmStarten();
    startieinh k;
    QStringList gesehen;
    QStringList nummern;
    beimDialog<startieinh>([&](startieinh &k) {
        strg(k, Qt::Key_T); // 12 Liter: the unit of article A1
        // No answer is prepared here: the card looks for users of the unit before it asks, so the
        // refusal is a plain message and the delete question does not appear.
        strg(k, Qt::Key_L);
        gesehen << gezeigt(k);
        strg(k, Qt::Key_E);
        interaction().answer(Answer::No);
        waehlen("Loeschen");
        gesehen << gezeigt(k);
        interaction().answer(Answer::Yes);
        strg(k, Qt::Key_L);
        gesehen << gezeigt(k);
        nummern = suchnummern(k);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    ASSERT_TRUE(runner.runModal(k));
    // Liter is refused, Stück stays after Nein, and after Ja the card shows Meter. Unit 1 was the
    // first, so there is no unit before it to fall back on and the following one is shown.
    EXPECT_EQ(gesehen, (QStringList{u"12/Liter"_s, u"1/Stück"_s, u"5/Meter"_s}));
    EXPECT_EQ(boxen(), (QStringList{u"Einheit bereits zugeordnet bei\r\rMaterialstamm\r\rDer Löschvorgang wird "
                                    u"abgebrochen!"_s,
                                    u"Wollen Sie diesen Datensatz wirklich löschen ?"_s,
                                    u"Wollen Sie diesen Datensatz wirklich löschen ?"_s}));
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 12).toString(), u"Liter"_s);
    EXPECT_FALSE(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 1).isValid());
    EXPECT_EQ(nummern, (QStringList{u"5"_s, u"12"_s}));
}

TEST_P(Einheitenkarte, AFailedDeleteKeepsTheUnitShown)
{
    programmStarten();
    startieinh k;
    ASSERT_TRUE(oeffnen(k));
    // The lock is held by this same thread and released only after the delete has returned, so
    // waiting longer could never succeed. The short limit just lets the delete give up quickly.
    k.datensitzung()->settings().lockWaitMs = 300;
    strg(k, Qt::Key_H); // 5 Meter
    {
        // The block limits the lifetime of the connection and its query: Qt wants both gone before
        // removeDatabase is called with that name.
        QSqlDatabase andere = otherConnection(u"arbeitsplatz2"_s);
        QSqlQuery q(andere);
        // The engines lock differently. Postgres locks the one row with FOR UPDATE; SQLite has no
        // row locks, so BEGIN IMMEDIATE takes the write lock of the whole database, which still
        // lets others read.
        if (engine() == vz::db::Engine::Postgres) {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            ASSERT_TRUE(q.exec(u"SELECT * FROM artieinh WHERE artieinh_nr = 5 FOR UPDATE"_s))
                << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s)) << q.lastError().text().toStdString();
        }
        // Ja is needed so that the delete gets past its question and really runs into the lock.
        interaction().answer(Answer::Yes);
        strg(k, Qt::Key_L);
        // Ends the other workplace's transaction and so frees unit 5 for the second attempt below.
        q.exec(u"ROLLBACK"_s);
        q.finish();
        andere.close();
    }
    QSqlDatabase::removeDatabase(u"arbeitsplatz2"_s);
    // The first box is the delete question, the second the error. The size is asserted because the
    // next line reads the second entry.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(boxen()[1].startsWith(u" 109 "_s)) << boxen()[1].toStdString();
    // After the failure the fields, the combo row, the table and the combo's list must all still
    // agree on unit 5; a row taken out of the list too early would show here.
    EXPECT_EQ(gezeigt(k), u"5/Meter"_s);
    EXPECT_EQ(suchzeile(k), u"5"_s);
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 5).toString(), u"Meter"_s);
    EXPECT_EQ(suchnummern(k), (QStringList{u"1"_s, u"5"_s, u"12"_s}));
    // The same delete again, now without the lock. It also shows that the failed attempt left the
    // card's session in a usable state.
    interaction().answer(Answer::Yes);
    strg(k, Qt::Key_L);
    EXPECT_FALSE(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 5).isValid()) << "once free, it is deleted";
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Einheitenkarte, AUnitChosenInTheNavigationComboIsShown)
{
    startieinh k;
    ASSERT_TRUE(oeffnen(k));
    getcbosuch *suche = k.suchliste();
    EXPECT_EQ(suchnummern(k), (QStringList{u"1"_s, u"5"_s, u"12"_s}));
    EXPECT_EQ(suche->currentText(), u"Stück"_s) << "the box shows the unit's name";
    suche->showPopup();
    QApplication::processEvents();
    QAbstractItemView *liste = suche->view();
    ASSERT_TRUE(liste->isVisible());
    // The popup opens on the current row 1, so two steps down lead past Meter to Liter, and Return
    // chooses it.
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(gezeigt(k), u"12/Liter"_s);
    EXPECT_EQ(suchzeile(k), u"12"_s);

    // with an unsaved change the combo is not entered
    eintippen(k.getBez, u"Liter (l)"_s);
    QTest::mouseClick(suche, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen erst die geänderten Daten speichern !"_s});
    // Leaving asks the save question because the changed name is still pending. Nein drops it, so
    // Verlassen can succeed.
    interaction().answer(Answer::No);
    EXPECT_TRUE(k.Verlassen());
}

// ---- while the card is not modal: the buttons of the toolbar

TEST_P(Einheitenkarte, TheToolbarButtonsCallTheVerbsOfTheCardThatIsNotModal)
{
    programmStarten();
    startieinh k;
    ASSERT_TRUE(oeffnen(k));
    ASSERT_FALSE(k.isModal());
    tbbasis *tb = app->toolbar(u"tbStammdaten"_s);
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(tb->isVisible()) << "the active card's toolbar shows";
    // Looks a button up by name at each use and records a failure when the toolbar has none of
    // that name.
    auto knopf = [&](const char *name) {
        QAbstractButton *b = tb->knopf(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    };
    QStringList gesehen;
    // The card opens on the first unit, so this order makes each click change the record: 12, 5,
    // 1, 5. Beginning with "Cmderster" would not tell a working button from a dead one.
    for (const char *name : {"Cmdletzter", "Cmdvorheriger", "Cmderster", "Cmdnaechster"}) {
        klicken(knopf(name));
        gesehen << gezeigt(k);
    }
    EXPECT_EQ(gesehen, (QStringList{u"12/Liter"_s, u"5/Meter"_s, u"1/Stück"_s, u"5/Meter"_s}));

    klicken(knopf("Cmdneu"));
    EXPECT_TRUE(k.ModusNeu);
    EXPECT_FALSE(knopf("Cmdnaechster")->isEnabled()) << "the toolbar mirrors the card's flags";
    EXPECT_FALSE(knopf("Cmdneu")->isEnabled());
    eintippen(k.getNummer, u"9"_s);
    eintippen(k.getBez, u"Palette"_s);
    // Saving ends the new mode, and the toolbar has to follow: the next button, disabled since
    // "Cmdneu", is enabled again below.
    klicken(knopf("Cmdspeichern"));
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 9).toString(), u"Palette"_s);
    EXPECT_TRUE(knopf("Cmdnaechster")->isEnabled());

    eintippen(k.getBez, u"Gitterbox"_s);
    klicken(knopf("Cmdverwerfen"));
    EXPECT_EQ(gezeigt(k), u"9/Palette"_s);

    interaction().answer(Answer::Yes);
    klicken(knopf("Cmdloeschen"));
    EXPECT_FALSE(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 9).isValid());
    // With 1, 5, 9 and 12 stored, the unit before 9 is 5.
    EXPECT_EQ(gezeigt(k), u"5/Meter"_s) << "the unit before the deleted one";
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen ?"_s});
    EXPECT_TRUE(k.Verlassen());
    // This card was the toolbar's one user, so closing it must hide the toolbar.
    EXPECT_FALSE(tb->isVisible()) << "the last user gave the toolbar back";
}

// ---- rights

class LesendeEinheitenkarte : public Einheitenkarte {
protected:
    // Adds the program row that ties the card's name to position 40 of the rights string; the
    // other seeds stay as in the base fixture.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Einheitenkarte::seeds();
        QList<vz::db::RowValues> programme{
            {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STARTIEINH"_s}, {u"byte"_s, 40}}};
        out.append({u"glprog"_s, programme});
        return out;
    }
};

TEST_P(LesendeEinheitenkarte, WithTheReadRightOnlyTheUnitsAreShown)
{
    QString rechte(254, u'2');
    // Positions in the table count from 1 and in the string from 0, so byte 40 is index 39. That
    // one character is 1, the rest are 2, and the card is expected to take the 1 over as its
    // nStatus. The string has to be in place before the card is opened.
    rechte[39] = u'1';
    env.set(u"rechteprog"_s, rechte);
    programmStarten();
    startieinh k;
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.nStatus, 1);
    tbbasis *tb = app->toolbar(u"tbStammdaten"_s);
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(tb->knopf(u"Cmdnaechster"_s)->isEnabled());
    for (const char *name : {"Cmdneu", "Cmdspeichern", "Cmdverwerfen", "Cmdloeschen"})
        EXPECT_FALSE(tb->knopf(QString::fromLatin1(name))->isEnabled()) << name;
    // The shortcuts could bypass the disabled buttons, so they are tried too. With reading allowed
    // Ctrl+L must not even ask, which is why no box is expected below.
    strg(k, Qt::Key_N);
    strg(k, Qt::Key_L);
    EXPECT_FALSE(k.ModusNeu);
    EXPECT_EQ(gezeigt(k), u"1/Stück"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(k.Verlassen());
}

// ---- opened by name, as the start masks open them

TEST_P(Einheitenkarte, TheStartMasksOpenTheUnitCardAndTheDistrictOverviewByName)
{
    stammformenAnmelden();
    QStringList geoeffnet;
    beimDialog<startieinh>([&](startieinh &k) {
        geoeffnet << k.windowTitle() + u':' + gezeigt(k);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    // The name is given in capitals here and in small letters for the overview below; the check
    // needs the step registered before the form is opened.
    EXPECT_TRUE(vz::kl::oeffneForm(u"STARTIEINH"_s));
    beimDialog<storts>([&](storts &u) {
        geoeffnet << u.windowTitle() + u':' + QString::number(u.oleListbox->ListCount());
        drueckeTaste(&u, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"storts"_s));
    // An empty opener takes the entry out again, so the registration does not reach into later
    // tests of the same process.
    vz::kl::formAnmelden(u"startieinh"_s, {});
    vz::kl::formAnmelden(u"storts"_s, {});
    EXPECT_EQ(geoeffnet, (QStringList{u"Einheiten:1/Stück"_s, u"Ortsteile:3"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// ---- opened from the start mask's entry: modeless

// The main window with the start mask's stock flyout on it, whose entry
// "Einheiten" opens the card; clicks and menus as the window system delivers
// them, so that a window a modal one blocks does not get them.
class Eintragskarte : public Einheitenkarte {
protected:
    // The program end set by a test captures the fixture, so it is cleared before the fixture goes
    // away. The base class comes last because it ends what the others build on.
    void TearDown() override
    {
        glSetProgrammEnde({});
        vz::kl::formAnmelden(u"startieinh"_s, {});
        Einheitenkarte::TearDown();
    }

    // Builds the main window with the flyout and returns the label to click, or null when the
    // flyout could not be made. Forms and flyouts are registered before the flyout is created by
    // name.
    labstartmaske *eintragZeigen()
    {
        programmStarten();
        stammformenAnmelden();
        startmaskeFlyoutsAnmelden();
        fenster->resize(900, 650);
        // The main window takes ownership of its central widget, and the flyout is created on that
        // widget, so neither is deleted here.
        auto *flaeche = new QWidget;
        fenster->setCentralWidget(flaeche);
        auto *panel = qobject_cast<startmaskeflyout *>(vz::kl::flyoutErzeugen(u"startmaske_lager"_s, flaeche));
        if (!panel)
            return nullptr;
        panel->move(10, 10);
        panel->show();
        // The flyout has to be laid out and shown before its entry has a position that a mouse
        // click can hit.
        QApplication::processEvents();
        return panel->eintrag(u"labEinheiten"_s);
    }

    // A left click on the window of `w` at the widget's centre.
    static void mausklick(QWidget *w)
    {
        if (!w) {
            ADD_FAILURE() << "nothing to click";
            return;
        }
        // The click goes to the top-level window and not to the widget, so Qt itself decides who
        // receives it, as with a real mouse. The position must therefore be converted to the
        // window's coordinates.
        QWidget *oben = w->window();
        QTest::mouseClick(oben->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(oben, w->rect().center()));
        QApplication::processEvents();
    }

    // The bar `bar` of the main menu's pad `titel` chosen with the mouse: a
    // click on the pad opens its popup, a click on the bar chooses it.
    void menueWaehlen(const QString &titel, QAction *bar)
    {
        QMenuBar *leiste = fenster->menuBar();
        QAction *pad = nullptr;
        // The title is compared with its mnemonic sign, as in "Da&tenbank".
        for (QAction *a : leiste->actions())
            if (a->menu() && a->text() == titel)
                pad = a;
        if (!pad || !bar) {
            ADD_FAILURE() << "no pad " << titel.toStdString() << " or no bar";
            return;
        }
        QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          leiste->mapTo(fenster.get(), leiste->actionGeometry(pad).center()));
        QMenu *popup = pad->menu();
        // The popup may appear only after further events, and the position of its entries is
        // reliable once it is shown, so the second click waits for up to two seconds.
        if (!QTest::qWaitFor([&] { return popup->isVisible(); }, 2000)) {
            ADD_FAILURE() << "the pad " << titel.toStdString() << " did not open";
            return;
        }
        // A popup is a window of its own, so the entry's position is used as it is, without
        // mapping it to the main window.
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(bar).center());
        QApplication::processEvents();
    }
    // The bar of the main window's own "Datei" pad by its prompt.
    QAction *dateiBar(const QString &prompt) const
    {
        // Null when the pad or the entry is missing; menueWaehlen reports that as a failure.
        for (QAction *a : fenster->menuBar()->actions())
            if (a->menu() && a->text() == u"&Datei"_s)
                for (QAction *b : a->menu()->actions())
                    if (b->text() == prompt)
                        return b;
        return nullptr;
    }

    // Activates `w` and waits until it is the active window (QTest's own wait
    // counts a window active while another one in front of the same main
    // window is).
    static void aktivieren(QWidget &w)
    {
        // The window system may grant activation later, so a click or key sent right after the
        // request could still meet the old window.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000))
            << w.windowTitle().toStdString();
    }
    QAbstractButton *knopf(const char *name) const
    {
        // Null without the toolbar or the button; mausklick turns that into a failure.
        tbbasis *tb = app->toolbar(u"tbStammdaten"_s);
        return tb ? tb->knopf(QString::fromLatin1(name)) : nullptr;
    }

    // Runs `schritt` once a unit card other than `ausser` is shown and active
    // (modal or not); the card is closed after it when it is still open. The
    // wait ends with the object.
    static std::unique_ptr<QTimer> sobaldOffen(startieinh *ausser, std::function<void(startieinh &)> schritt)
    {
        // The caller has to keep the returned object: destroying it deletes the timer, and the
        // step would never run. The handler holds the bare pointer, which is valid whenever the
        // timer fires.
        auto warten = std::make_unique<QTimer>();
        QTimer *t = warten.get();
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, ausser, schritt] {
            // A modal card takes precedence over the active window, so the same helper serves both
            // ways of opening.
            QWidget *vorn = QApplication::activeModalWidget();
            auto *k = qobject_cast<startieinh *>(vorn ? vorn : QApplication::activeWindow());
            // Until a card meets every condition the timer simply tries again 5 ms later. With
            // `ausser` null no card is excluded.
            if (!k || k == ausser || !k->isVisible() || !k->istAktiv())
                return;
            // Stopped before the step runs, because the step processes events itself and the timer
            // would otherwise start it a second time inside the first.
            t->stop();
            schritt(*k);
            if (!k->isClosed()) {
                ADD_FAILURE() << "the card is still open";
                // Closes a card that the step left open, so that a failed check does not leave the
                // test waiting for it.
                k->done(QDialog::Rejected);
            }
        });
        t->start();
        return warten;
    }
};

TEST_P(Eintragskarte, TheEntrysCardLeavesTheMainWindowsToolbarAndMenusUsableAndTheyActOnIt)
{
    labstartmaske *eintrag = eintragZeigen();
    ASSERT_NE(eintrag, nullptr);
    bool nebenher = false, vorn = false, bleibtAktiv = false;
    QStringList gesehen;
    const auto schritt = sobaldOffen(nullptr, [&](startieinh &k) {
        nebenher = !k.isModal() && !QApplication::activeModalWidget();
        vorn = k.windowHandle() && k.windowHandle()->transientParent() == fenster->windowHandle();
        // a click on the main window activates it: the card stays the form
        // its toolbar and menus act on
        aktivieren(*fenster);
        // The active window is now the main window, but the active form and the current session
        // must still be the card's; the toolbar and the menus find their target through them.
        bleibtAktiv = vz::kl::aktiveForm() == &k && vz::db::currentSession() == k.datensitzung();
        for (const char *name : {"Cmdletzter", "Cmdvorheriger", "Cmderster", "Cmdnaechster"}) {
            mausklick(knopf(name));
            gesehen << gezeigt(k);
        }
        // The four buttons left the card on 5, so the two entries give 12 and then 1, each a
        // visible change.
        menueWaehlen(u"Da&tenbank"_s, bar("LetzterSatz"));
        gesehen << gezeigt(k);
        menueWaehlen(u"Da&tenbank"_s, bar("ErsterSatz"));
        gesehen << gezeigt(k);
        mausklick(knopf("Cmdneu"));
        eintippen(k.getNummer, u"9"_s);
        eintippen(k.getBez, u"Palette"_s);
        menueWaehlen(u"Da&tenbank"_s, bar("Speichern"));
        gesehen << gezeigt(k);
        // The clicks went to the main window, so the card is made the active window again before
        // it gets its Escape.
        aktivieren(k);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    // The checks follow directly on this click: the test relies on it coming back after the step
    // has run and the card is closed.
    mausklick(eintrag);
    EXPECT_TRUE(nebenher) << "the entry's card is not modal";
    EXPECT_TRUE(vorn) << "it stays in front of the main window";
    EXPECT_TRUE(bleibtAktiv);
    EXPECT_EQ(gesehen, (QStringList{u"12/Liter"_s, u"5/Meter"_s, u"1/Stück"_s, u"5/Meter"_s, u"12/Liter"_s,
                                    u"1/Stück"_s, u"9/Palette"_s}));
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 9).toString(), u"Palette"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 0) << "the closed card gave its toolbar back";
    EXPECT_EQ(vz::kl::aktiveForm(), nullptr);
    // The program's own session has to be current again, otherwise later work would use that of a
    // closed card.
    EXPECT_EQ(vz::db::currentSession(), programm);
}

// The entry clicked again while its card is open opens a second card; the
// first one is closed first; then the program is left from the main window's
// "Datei" pad while the second holds a change: Abbrechen keeps the card and
// the program, Nein closes both.
TEST_P(Eintragskarte, TwoCardsOfTheEntryCloseInAnyOrderAndLeavingTheProgramAsksTheOpenOne)
{
    labstartmaske *eintrag = eintragZeigen();
    ASSERT_NE(eintrag, nullptr);
    glSetProgrammEnde([this] { app->Destroy(); });
    QStringList gesehen;
    bool zweiteAktiv = false, ersteAktiv = false, ersteZu = false, bleibtOffen = false;
    // Declared outside the step so that the second timer belongs to the test and not to the lambda
    // that creates it.
    std::unique_ptr<QTimer> zweiterSchritt;
    const auto schritt = sobaldOffen(nullptr, [&](startieinh &erste) {
        // Set up before the entry is clicked again. The first card is passed as the exception,
        // since it is still open and active and would be taken for the second.
        zweiterSchritt = sobaldOffen(&erste, [&](startieinh &zweite) {
            zweiteAktiv = vz::kl::aktiveForm() == &zweite && vz::db::currentSession() == zweite.datensitzung()
                && zweite.datensitzung() != erste.datensitzung();
            // The same toolbar serves both cards and acts on the active one: this click moves the
            // second to 12 while the first stays on 1. After the change of window the next click
            // moves the first to 5 and leaves the second alone.
            mausklick(knopf("Cmdletzter"));
            gesehen << gezeigt(erste) + u'|' + gezeigt(zweite);
            aktivieren(erste);
            ersteAktiv = vz::kl::aktiveForm() == &erste && vz::db::currentSession() == erste.datensitzung();
            mausklick(knopf("Cmdnaechster"));
            gesehen << gezeigt(erste) + u'|' + gezeigt(zweite);
            drueckeTaste(&erste, Qt::Key_Escape);
            // Closing the older card must take it off the list of open forms and hand form and
            // session to the one still open, not to the program.
            ersteZu = erste.isClosed() && !erste.isVisible() && !vz::ui::openForms().contains(&erste)
                && vz::kl::aktiveForm() == &zweite && vz::db::currentSession() == zweite.datensitzung();

            aktivieren(zweite);
            eintippen(zweite.getBez, u"Rolle"_s);
            interaction().answer(Answer::Yes);    // "Wollen Sie das Programm verlassen ?"
            interaction().answer(Answer::Cancel); // the card's save question
            menueWaehlen(u"&Datei"_s, dateiBar(u"&Beenden"_s));
            bleibtOffen = !zweite.isClosed() && fenster->isVisible();
            // The second attempt asks both questions from the start. Nein to the card's question
            // drops "Rolle" and lets the program end.
            interaction().answer(Answer::Yes);
            interaction().answer(Answer::No);
            menueWaehlen(u"&Datei"_s, dateiBar(u"&Beenden"_s));
        });
        // Runs inside the step of the first card, so the second card is opened while the first is
        // still being served.
        mausklick(eintrag);
    });
    mausklick(eintrag);
    EXPECT_TRUE(zweiteAktiv) << "the second card has its own session";
    EXPECT_EQ(gesehen, (QStringList{u"1/Stück|12/Liter"_s, u"5/Meter|12/Liter"_s}));
    EXPECT_TRUE(ersteAktiv);
    EXPECT_TRUE(ersteZu) << "the first card closed first: the second is the active form";
    EXPECT_TRUE(bleibtOffen) << "Abbrechen keeps the card and the program";
    EXPECT_FALSE(fenster->isVisible()) << "Nein: the program ended";
    // Two attempts with two questions each: the program's question comes first, then the card's.
    EXPECT_EQ(boxen(), (QStringList{u"Wollen Sie das Programm verlassen ?"_s,
                                    u"Wollen Sie die geänderten Daten speichern ?"_s,
                                    u"Wollen Sie das Programm verlassen ?"_s,
                                    u"Wollen Sie die geänderten Daten speichern ?"_s}));
    EXPECT_EQ(gespeichert(u"artieinh"_s, u"artieinh_nr"_s, 12).toString(), u"Liter"_s);
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 0);
    EXPECT_EQ(vz::kl::aktiveForm(), nullptr);
    EXPECT_EQ(vz::db::currentSession(), programm) << "no closed card's session is left current";
}

// Each case: a stored row of `tabelle` whose `feld` names unit 5 or district
// 10 refuses its deletion with the message naming the place.
TEST_P(Einheitenkarte, EveryPlaceThatNamesAUnitOrADistrictRefusesItsDeletion)
{
    // `einheit` chooses between the unit card and the district overview, `feld` is the column that
    // names the record, and `ort` is the wording expected in the message.
    struct Fall {
        bool einheit;
        const char *tabelle;
        const char *feld;
        const char *ort;
    };
    // A table appears twice when two of its columns can name a unit, as karb does, or when it
    // names units and districts, as auftdisp and auftplan do.
    const Fall faelle[] = {
        {true, "aart", "einheit", "Tätigkeiten"},          {true, "karb", "einheit", "Festpreise / LV"},
        {true, "karb", "lv_einheit", "Festpreise / LV"},   {true, "objeaart", "einheit", "Objektkataster"},
        {true, "auftarti", "einheit", "Materialbuchungen"}, {true, "auftdisp", "einheit", "Dispositionen"},
        {true, "auftplan", "einheit", "Planungen"},        {true, "auftplar", "einheit", "Planungsmaterial"},
        {true, "bestbewe", "einheit", "Bestellungen"},     {false, "obje", "orts_nr", "Objekte"},
        {false, "auftkopf", "orts_nr", "Aufträge"},        {false, "auftdisp", "orts_nr", "Dispositionen"},
        {false, "auftplan", "orts_nr", "Planungen"},       {false, "tourplan", "orts_nr", "Touren"},
        {false, "auft", "orts_nr", "Anfragen"},
    };
    for (const Fall &f : faelle) {
        // Names table and column in each failure, for example "karb.lv_einheit", as the loop runs
        // through all cases in one test.
        SCOPED_TRACE(std::string(f.tabelle) + "." + f.feld);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const int nummer = f.einheit ? 5 : 10;
        {
            vz::db::Session &s = session();
            vz::db::Cursor &c = use(s, tabelle, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
            VZ_ASSERT_OK(c.append({{QString::fromLatin1(f.feld), nummer}}));
            // The cursor is buffered, so the appended row reaches the table with this update; the
            // card, with a session of its own, could not see it before.
            VZ_ASSERT_OK(s.tableUpdate({tabelle}));
        }
        if (f.einheit) {
            startieinh k;
            ASSERT_TRUE(oeffnen(k));
            // The verbs are called directly, as this test starts neither toolbar nor menu. One
            // step from unit 1 leads to 5.
            ASSERT_TRUE(k.NaechsterSatz());
            ASSERT_EQ(gezeigt(k), u"5/Meter"_s);
            // The refusal is told by the return value as well as by the message. Leaving must work
            // afterwards without a question, since nothing was changed.
            EXPECT_FALSE(k.Loeschen());
            EXPECT_TRUE(k.Verlassen());
        } else {
            storts u;
            ASSERT_TRUE(oeffnen(u));
            zeileKlicken(u.oleListbox, 0); // 10 Altstadt
            EXPECT_FALSE(u.Loeschen());
            EXPECT_TRUE(u.Verlassen());
        }
        const QString wort = f.einheit ? u"Einheit"_s : u"Ortsteil"_s;
        // Comparing the whole list also shows that no delete question was asked and that no second
        // place was named.
        EXPECT_EQ(boxen(), QStringList{wort + u" bereits zugeordnet bei\r\r"_s + QString::fromUtf8(f.ort)
                                       + u"\r\rDer Löschvorgang wird abgebrochen!"_s});
        EXPECT_EQ(f.einheit ? storedCount(u"artieinh"_s, u"artieinh_nr = 5"_s)
                            : storedCount(u"ortsteil"_s, u"orts_nr = 10"_s),
                  1);
        // Each case starts without old messages and without the row just added. If the karb row
        // stayed, it would refuse the deletion in the cases after it too and add its own place to
        // their outcome.
        interaction().clear();
        ASSERT_TRUE(programm->query(vz::db::Query(u"DELETE FROM {%1}"_s.arg(tabelle))).ok());
    }
}

// GoogleTest instantiates parameterized tests per fixture class, and a derived fixture does not
// inherit the tests of its base. Each of the three classes therefore needs its own line to run on
// both engines.
INSTANTIATE_TEST_SUITE_P(Engines, Einheitenkarte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Eintragskarte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LesendeEinheitenkarte,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
