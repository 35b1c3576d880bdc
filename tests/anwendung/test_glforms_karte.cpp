// The record card over the team lists (teli) on both engines: the record
// verbs, the button flags, the save question, the key check, the failed
// delete, the modes handed over by the caller and F10 through the keyboard
// buffer.

#include "tests/klassen/glformstest.h"

#include "anwendung/application.h"
#include "klassen/glforms/frmstammdaten.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/db/errors.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

using namespace vz::test;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

namespace {

// A card as the cards of the system are built: the main table in the data
// environment, a key field, a name field, a search field; the hooks recorded.
class Telikarte : public frmstammdaten {
    Q_OBJECT

public:
    // Everything the opening needs is set here, before a test calls oeffnen(): the cursor entry,
    // the alias of the main table and the fields. A test that needs a start key or a mode sets it
    // between construction and opening.
    Telikarte() : frmstammdaten(u"stteli"_s)
    {
        cProgrammname = u"stteli"_s;
        setWindowTitle(u"Teamlisten"_s);
        vz::db::CursorObject c;
        c.name = u"Cursor1"_s;
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = u"teli"_s;
        c.order = u"teli_1"_s;
        DataEnvironment().cursors().append(c);
        InitialSelectedAlias = u"teli"_s;
        // The binding is alias.column, so the alias has to match InitialSelectedAlias. The form is
        // the Qt parent and deletes the three fields, which is why the raw members need no
        // destructor.
        nr = new TestFeld(u"teli.teli_nr"_s, this);
        nr->setObjectName(u"getTeliNr"_s);
        // The key mark drives three things the tests check: the field is enabled for a new record
        // only, an empty value stops the save, and the focus then goes back to it.
        nr->lKeyFeld = true;
        nr->setEnabled(false);
        bez = new TestFeld(u"teli.bez"_s, this);
        bez->setObjectName(u"getTeliBez"_s);
        such = new QLineEdit(this);
        // A plain QLineEdit has no member for this role, so a dynamic property carries it. Fields
        // marked this way behave opposite to the key field: disabled while a new record is
        // entered, enabled again after the save.
        such->setProperty("lSuchFeld", true);
        nr->move(10, 40);
        bez->move(10, 70);
        such->move(10, 100);
        resize(400, 200);
    }

    TestFeld *nr;
    TestFeld *bez;
    QLineEdit *such;
    // Names of the hooks in call order, and the list keeps growing. A test that wants the calls of
    // one verb clears it first, as opening the card already leaves two entries.
    QStringList hooks;
    // The answer of LoeschenTesten(); set to false, the record may not be deleted.
    bool loeschenErlaubt = true;

    // The overrides of the hooks record their name and answer without calling the base class, so
    // the lists show just when the card reaches each one.
    bool CursorFuellen() override
    {
        hooks << u"CursorFuellen"_s;
        return true;
    }
    bool CursorLoeschen() override
    {
        hooks << u"CursorLoeschen"_s;
        return true;
    }
    bool PosRequery() override
    {
        hooks << u"PosRequery"_s;
        return true;
    }
    bool LoeschenTesten() override
    {
        hooks << u"LoeschenTesten"_s;
        return loeschenErlaubt;
    }
    bool F3SucheEin() override
    {
        hooks << u"F3SucheEin"_s;
        return true;
    }

    // Reads the field widgets, not the table, so it also shows text that is not saved yet. T1 with
    // the name Eins gives "T1/Eins"; two empty fields give "/".
    QString gezeigt() const { return nr->text() + u'/' + bez->text(); }
    QString modus() const { return labAendernNeu->text(); }
    // nav, new, save, discard, delete, copy, print as "1"/"0"
    QString flags() const
    {
        QString out;
        // One digit per flag in this fixed order, so the expected strings depend on it. "1111100"
        // is an ordinary record with copy and print off, "0011000" a new record with save and
        // discard alone, "0100000" no record at all, where just Neu is offered.
        for (bool b : {lNavButton, lNeuButton, lSpeichernButton, lVerwerfenButton, lLoeschenButton, lKopierenButton,
                       lDruckenButton})
            out += b ? u'1' : u'0';
        return out;
    }
};

// The bars of the "Datenbank" menu that these tests use, on the form's window
// as the menu pad puts its entries there: they call the active form's verbs.
void datenbankMenue(QWidget &form)
{
    const struct {
        Qt::Key taste;
        const char *verb;
    } bars[] = {{Qt::Key_N, "Neu"}, {Qt::Key_S, "Speichern"}, {Qt::Key_L, "Loeschen"}, {Qt::Key_R, "Verwerfen"}};
    for (const auto &b : bars) {
        // The form owns the action, so the shortcut and its connection go away with the card.
        auto *a = new QAction(&form);
        a->setShortcut(QKeySequence(Qt::ControlModifier | b.taste));
        // The lambda runs long after this function has returned and bars is gone. It therefore
        // captures a copy of the pointer, which still points to a string literal, and not the loop
        // reference.
        const char *verb = b.verb;
        // The active form is looked up when the key is pressed, not when the menu is built, so the
        // verb goes to the form that is active then.
        QObject::connect(a, &QAction::triggered, [verb] { vz::kl::rufeVerb(vz::kl::aktiveForm(), verb); });
        form.addAction(a);
    }
}

// Runs on the rows of the base fixture, which the tests rely on in this order: T1 Eins, T2 Zwei,
// T3 Drei. The stored counts below start from these three.
class Karte : public GlformsTest {
protected:
    // A card opened on the table; fails the test when it does not open.
    std::unique_ptr<Telikarte> karte()
    {
        auto k = std::make_unique<Telikarte>();
        datenbankMenue(*k);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the card.
        EXPECT_TRUE(oeffnen(*k));
        return k;
    }
    // Dereferences the main table unchecked, so call it on a card that has been opened.
    vz::db::Cursor &teli(Telikarte &k) { return *k.hauptTabelle(); }
};

class LeereKarte : public Karte {
protected:
    // Replaces the rows the fixture puts into teli, so the same card opens on a table without
    // records.
    QList<vz::db::RowValues> teliZeilen() const override { return {}; }
};

} // namespace

TEST_P(Karte, OpensOnTheFirstRecordWithTheRecordFlagsAndTheHooks)
{
    auto k = karte();
    EXPECT_EQ(k->nStatus, 2);
    EXPECT_EQ(k->gezeigt(), u"T1/Eins"_s);
    EXPECT_EQ(k->modus(), u"ändern"_s);
    EXPECT_EQ(k->flags(), u"1111100"_s);
    EXPECT_EQ(k->UpdateTables, QStringList{u"Cursor1"_s});
    EXPECT_EQ(k->cToolBar, u"tbStammdaten"_s);
    EXPECT_FALSE(k->nr->isEnabled());
    // Opening fills the dependent cursors first and then switches the search on; PosRequery
    // belongs to the later moves and is not called here.
    EXPECT_EQ(k->hooks, (QStringList{u"CursorFuellen"_s, u"F3SucheEin"_s}));
    EXPECT_EQ(vz::kl::aktiveForm(), k.get());
    EXPECT_EQ(glAktiveForm(), static_cast<glFormDaten *>(k.get()));
    // The card works in a data session of its own, which opening makes the current one. The Escape
    // test checks that closing gives the program's session back.
    EXPECT_EQ(vz::db::currentSession(), k->datensitzung());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Karte, NavigationStaysOnTheFirstAndTheLastRecord)
{
    auto k = karte();
    struct Schritt {
        const char *verb;
        const char *gezeigt;
    } const schritte[] = {
        {"VorherigerSatz", "T1/Eins"}, {"NaechsterSatz", "T2/Zwei"}, {"NaechsterSatz", "T3/Drei"},
        {"NaechsterSatz", "T3/Drei"},  {"ErsterSatz", "T1/Eins"},    {"LetzterSatz", "T3/Drei"},
        {"VorherigerSatz", "T2/Zwei"},
    };
    // A move beyond either end is no failure: the verb answers true, the card stays and the hooks
    // run as for a real move. The fourth step, NaechsterSatz on T3, shows T3 again.
    for (const Schritt &s : schritte) {
        k->hooks.clear();
        EXPECT_TRUE(vz::kl::rufeVerb(k.get(), s.verb)) << s.verb;
        EXPECT_EQ(k->gezeigt(), QString::fromLatin1(s.gezeigt)) << s.verb;
        EXPECT_EQ(k->hooks, (QStringList{u"PosRequery"_s, u"CursorFuellen"_s})) << s.verb;
    }
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Karte, ANewRecordIsEnteredAndSaved)
{
    auto k = karte();
    k->hooks.clear();
    ASSERT_TRUE(k->Neu());
    EXPECT_EQ(k->flags(), u"0011000"_s);
    EXPECT_TRUE(k->lGeaendert);
    EXPECT_TRUE(k->ModusNeu);
    EXPECT_EQ(k->modus(), u"neu"_s);
    EXPECT_TRUE(k->nr->isEnabled());
    EXPECT_FALSE(k->such->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), k->nr);
    EXPECT_EQ(k->gezeigt(), u"/"_s);
    // A new record has no dependent rows to load, so Neu empties the dependent cursors where a
    // move would fill them.
    EXPECT_EQ(k->hooks, (QStringList{u"PosRequery"_s, u"CursorLoeschen"_s}));

    k->nr->setText(u"T4"_s);
    // The focus leaves the key field before the name is typed, so the name field is the focused
    // one when Speichern runs.
    k->bez->setFocus();
    k->bez->setText(u"Vier"_s);
    // Set to a value other than "0" so that the reset by the save can be seen further down.
    env.set(u"stammdatenmodus"_s, u"N"_s);
    // the name is still being typed: the save stores it from the focused field
    ASSERT_TRUE(k->Speichern());
    EXPECT_EQ(gespeichert("T4"), u"Vier"_s);
    EXPECT_EQ(k->flags(), u"1111100"_s);
    EXPECT_FALSE(k->lGeaendert);
    EXPECT_FALSE(k->ModusNeu);
    EXPECT_EQ(k->modus(), u"ändern"_s);
    EXPECT_FALSE(k->nr->isEnabled());
    EXPECT_TRUE(k->such->isEnabled());
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
    EXPECT_GT(teli(*k).recno(), 0) << "the new record has its final number";
    EXPECT_EQ(k->gezeigt(), u"T4/Vier"_s);
    EXPECT_EQ(text.current(), QString()) << "the notice is removed";
    // entries() keeps what was shown even after the notice is gone and current() is empty. The
    // check for an empty list must be fatal, since front() needs at least one entry.
    ASSERT_FALSE(text.entries().isEmpty());
    EXPECT_EQ(text.entries().front().text, u"Daten werden gespeichert"_s);
}

TEST_P(Karte, ADuplicateKeyKeepsTheNewRecordForCorrection)
{
    auto k = karte();
    ASSERT_TRUE(k->Neu());
    k->nr->setText(u"T2"_s);
    k->bez->setFocus();
    k->bez->setText(u"Doppelt"_s);
    k->nr->setFocus();
    // The refused save must not throw the buffered row away: the name typed here is not entered
    // again and still arrives under T5.
    EXPECT_FALSE(k->Speichern());
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen().front().contains(u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s));
    EXPECT_EQ(k->flags(), u"0011000"_s) << "the flags stay as they were";
    EXPECT_TRUE(k->ModusNeu);
    EXPECT_EQ(k->modus(), u"neu"_s);
    EXPECT_EQ(gespeichert("T2"), u"Zwei"_s);

    // corrected, the same record saves
    k->nr->setText(u"T5"_s);
    k->nr->setFocus();
    ASSERT_TRUE(k->Speichern());
    EXPECT_EQ(gespeichert("T5"), u"Doppelt"_s);
    // Three rows at the start plus T5; the refused attempt left none behind.
    EXPECT_EQ(storedCount(u"teli"_s), 4);
}

TEST_P(Karte, ANumberAnotherWorkstationStoredMeanwhileIsRefusedWithItsOwnerAndTheNewRecordStays)
{
    auto k = karte();
    // Names the key column and the columns that describe the owner of a number already taken. With
    // it the refusal shows the other row's bez, here Anderswo, instead of the general message
    // about an existing key.
    k->neuerSchluessel = {u"teli_nr"_s, {u"bez"_s}};
    ASSERT_TRUE(k->Neu());
    k->nr->setText(u"T4"_s);
    k->bez->setFocus();
    k->bez->setText(u"Vier"_s);
    k->nr->setFocus();
    // Inserted after Neu and after the typing, so the number was still free when the record was
    // begun and the clash can be found by the save alone.
    otherWorkstationExec(u"INSERT INTO teli (teli_nr, bez) VALUES ('T4', 'Anderswo')"_s);

    EXPECT_FALSE(k->Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits vergeben an:\rAnderswo"_s});
    EXPECT_TRUE(k->ModusNeu);
    EXPECT_EQ(k->modus(), u"neu"_s);
    EXPECT_EQ(gespeichert("T4"), u"Anderswo"_s);

    k->nr->setText(u"T5"_s);
    k->nr->setFocus();
    ASSERT_TRUE(k->Speichern());
    EXPECT_EQ(gespeichert("T5"), u"Vier"_s);
    // T1 to T3, the other workstation's T4 and the corrected T5.
    EXPECT_EQ(storedCount(u"teli"_s), 5);
}

TEST_P(Karte, AnEmptyKeyFieldIsRefusedAndGetsTheFocus)
{
    auto k = karte();
    ASSERT_TRUE(k->Neu());
    k->bez->setFocus();
    k->bez->setText(u"Ohne Nummer"_s);
    EXPECT_FALSE(k->Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s});
    // The name field had the focus before the save, so it is the refusal that moved it to the
    // empty key field.
    EXPECT_EQ(QApplication::focusWidget(), k->nr);
    EXPECT_EQ(storedCount(u"teli"_s), 3);
    EXPECT_TRUE(k->lGeaendert);
}

TEST_P(Karte, AFieldThatRefusesItsValueStopsTheSave)
{
    auto k = karte();
    k->bez->setFocus();
    // The value this test field refuses. It is set before the text, so the field's own check fails
    // during the save and nothing reaches the table.
    k->bez->verboten = u"Falsch"_s;
    k->bez->setText(u"Falsch"_s);
    EXPECT_FALSE(k->Speichern());
    EXPECT_EQ(gespeichert("T1"), u"Eins"_s);
}

// The save question when a verb leaves a changed record.
struct FrageFall {
    const char *name;
    Answer antwort;
    bool weiter;           // the verb moved on
    const char *gezeigt;   // what the card shows afterwards
    const char *t1;        // T1's stored name afterwards
};

TEST_P(Karte, TheSaveQuestionDecidesWhatBecomesOfTheChanges)
{
    const FrageFall faelle[] = {
        {"Ja saves and moves", Answer::Yes, true, "T2/Zwei", "Geändert"},
        {"Nein discards and moves", Answer::No, true, "T2/Zwei", "Eins"},
        {"Abbrechen stays", Answer::Cancel, false, "T1/Geändert", "Eins"},
    };
    for (const FrageFall &f : faelle) {
        // Each case gets a new card, but the table is shared by all of them, so a case that stores
        // something has to put it back.
        auto k = karte();
        interaction().clear();
        k->bez->setFocus();
        k->bez->setText(u"Geändert"_s);
        // Takes the typed text into the record buffer without saving it, so that the move finds a
        // changed record.
        ASSERT_TRUE(k->feldspeichern());
        // Answers are queued in advance, because the question is asked and answered inside the
        // verb.
        interaction().answer(f.antwort);
        EXPECT_EQ(k->NaechsterSatz(), f.weiter) << f.name;
        EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s}) << f.name;
        EXPECT_EQ(k->gezeigt(), QString::fromUtf8(f.gezeigt)) << f.name;
        EXPECT_EQ(gespeichert("T1"), QString::fromUtf8(f.t1)) << f.name;
        if (!f.weiter) {
            EXPECT_TRUE(k->geaendert()) << f.name << ": the changes stay buffered";
        }
        // Needed after Abbrechen, which leaves the change buffered; the other two cases have
        // already saved or dropped it.
        k->Verwerfen();
        // the next case starts from the stored state
        if (f.antwort == Answer::Yes) {
            k->ErsterSatz();
            k->bez->setFocus();
            k->bez->setText(u"Eins"_s);
            ASSERT_TRUE(k->Speichern());
        }
        interaction().clear();
    }
}

TEST_P(Karte, TheNavigationComboRefusesEntryWithUnsavedChanges)
{
    auto k = karte();
    k->bez->setFocus();
    k->bez->setText(u"Geändert"_s);
    ASSERT_TRUE(k->feldspeichern());
    // Unlike the record verbs, the combo offers no choice: it shows a notice, refuses the entry
    // and leaves the changes buffered.
    EXPECT_FALSE(k->getcboSuchWhen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen erst die geänderten Daten speichern !"_s});
    EXPECT_TRUE(k->geaendert());
}

TEST_P(Karte, LeavingANewRecordAlwaysAsksAndNeinDropsTheBlankRow)
{
    auto k = karte();
    ASSERT_TRUE(k->Neu());
    // Nothing was typed, yet the question comes, because Neu itself marks the record as changed.
    interaction().answer(Answer::No);
    ASSERT_TRUE(k->ErsterSatz());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    EXPECT_EQ(k->gezeigt(), u"T1/Eins"_s);
    EXPECT_FALSE(k->ModusNeu);
    EXPECT_EQ(storedCount(u"teli"_s), 3);
    EXPECT_FALSE(teli(*k).hasChanges());
}

TEST_P(Karte, ABlankRowAddedWithoutTheChangeMarkIsDroppedSilently)
{
    auto k = karte();
    // Appends on the cursor directly and not through Neu(), so lGeaendert is not set and the blank
    // row counts as nothing worth asking about.
    VZ_ASSERT_OK(teli(*k).append());
    EXPECT_FALSE(k->geaendert());
    EXPECT_FALSE(teli(*k).hasChanges());
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Karte, DiscardGivesTheStoredValuesBack)
{
    auto k = karte();
    // Away from the first record, so that a discard that jumped back to the start would be
    // noticed.
    ASSERT_TRUE(k->NaechsterSatz());
    k->bez->setFocus();
    k->bez->setText(u"Geändert"_s);
    ASSERT_TRUE(k->feldspeichern());
    env.set(u"stammdatenmodus"_s, u"B"_s);
    k->hooks.clear();
    ASSERT_TRUE(k->Verwerfen());
    EXPECT_EQ(k->gezeigt(), u"T2/Zwei"_s);
    EXPECT_EQ(k->flags(), u"1111100"_s);
    EXPECT_EQ(k->modus(), u"ändern"_s);
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
    // The same hooks as after a move: the dependent cursors are loaded again for the restored
    // record.
    EXPECT_EQ(k->hooks, (QStringList{u"PosRequery"_s, u"CursorFuellen"_s}));
    EXPECT_FALSE(k->geaendert());
}

TEST_P(Karte, DeleteAsksAndShowsTheRecordBefore)
{
    auto k = karte();
    ASSERT_TRUE(k->LetzterSatz());
    interaction().answer(Answer::No);
    EXPECT_FALSE(k->Loeschen());
    EXPECT_EQ(storedCount(u"teli"_s), 3);
    EXPECT_EQ(k->gezeigt(), u"T3/Drei"_s);

    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k->Loeschen());
    EXPECT_EQ(gespeichert("T3"), QString());
    EXPECT_EQ(k->gezeigt(), u"T2/Zwei"_s);
    EXPECT_EQ(k->modus(), u"ändern"_s);
    const QList<vz::ui::ScriptedInteraction::Shown> &fragen = interaction().shown();
    // One box for each attempt, the declined and the confirmed one; an error message would make it
    // three.
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_EQ(fragen[0].box.text, u"Wollen Sie diesen Datensatz wirklich löschen ?"_s);
    EXPECT_EQ(fragen[0].box.defaultAnswer, Answer::No);

    // the first record: the first remaining one is shown
    ASSERT_TRUE(k->ErsterSatz());
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k->Loeschen());
    EXPECT_EQ(k->gezeigt(), u"T2/Zwei"_s);

    // The veto comes before the question, so no answer is queued here.
    k->loeschenErlaubt = false;
    k->hooks.clear();
    EXPECT_FALSE(k->Loeschen());
    EXPECT_EQ(k->hooks, QStringList{u"LoeschenTesten"_s}) << "no question when the record must stay";
}

TEST_P(Karte, DeletingTheOnlyRecordLeavesOnlyNew)
{
    auto k = karte();
    // The card opens on T1, and each deletion shows the first remaining record: T1, then T2, then
    // T3, until none is left.
    for (int i = 0; i < 3; ++i) {
        interaction().answer(Answer::Yes);
        ASSERT_TRUE(k->Loeschen()) << i;
    }
    EXPECT_EQ(storedCount(u"teli"_s), 0);
    EXPECT_EQ(k->flags(), u"0100000"_s);
    EXPECT_EQ(k->modus(), QString());
    EXPECT_EQ(k->gezeigt(), u"/"_s);
}

// Another workstation holds the record: the deletion cannot be saved.
TEST_P(Karte, AFailedDeleteKeepsTheCardOnTheRecordAndAnswersFalse)
{
    auto k = karte();
    ASSERT_TRUE(k->NaechsterSatz());
    // Shortens the wait for the lock, which is held until Loeschen() has given up.
    k->datensitzung()->settings().lockWaitMs = 300;
    {
        // The connection and its query live in this inner block because removeDatabase() below
        // needs them destroyed first.
        QSqlDatabase andere = otherConnection(u"arbeitsplatz2"_s);
        QSqlQuery q(andere);
        // Postgres can lock the single row. SQLite has no row locks, so BEGIN IMMEDIATE takes the
        // write lock of the whole database; reading T2 for the card still works.
        if (engine() == vz::db::Engine::Postgres) {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            ASSERT_TRUE(q.exec(u"SELECT * FROM teli WHERE teli_nr = 'T2' FOR UPDATE"_s)) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s)) << q.lastError().text().toStdString();
        }
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k->Loeschen());
        q.exec(u"ROLLBACK"_s);
        q.finish();
        andere.close();
    }
    QSqlDatabase::removeDatabase(u"arbeitsplatz2"_s);
    // The first box is the delete question, the second the error. The count is checked fatally
    // because the next line reads index 1.
    ASSERT_EQ(boxen().size(), 2);
    EXPECT_TRUE(boxen()[1].startsWith(u" 109 "_s)) << boxen()[1].toStdString();
    EXPECT_EQ(k->gezeigt(), u"T2/Zwei"_s);
    EXPECT_TRUE(teli(*k).onRow());
    // The delete mark set before the failed save has to be taken back, or the card would stand on
    // a row that is deleted in the buffer but still stored.
    EXPECT_FALSE(teli(*k).isDeleted());
    EXPECT_EQ(gespeichert("T2"), u"Zwei"_s);
    EXPECT_FALSE(k->geaendert()) << "nothing is left buffered that a move would ask about";

    // once the other workstation let go, the record can be deleted
    interaction().clear();
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k->Loeschen());
    EXPECT_EQ(gespeichert("T2"), QString());
    EXPECT_EQ(k->gezeigt(), u"T1/Eins"_s);
}

TEST_P(LeereKarte, AnEmptyTableShowsNoRecordAndOffersOnlyNew)
{
    auto k = karte();
    EXPECT_EQ(k->modus(), QString());
    EXPECT_EQ(k->flags(), u"0100000"_s);
    EXPECT_EQ(k->gezeigt(), u"/"_s);
    // Moving in an empty table succeeds and changes nothing; in particular it must not switch the
    // record flags on.
    ASSERT_TRUE(k->ErsterSatz());
    EXPECT_EQ(k->flags(), u"0100000"_s);
    ASSERT_TRUE(k->Neu());
    k->nr->setText(u"T1"_s);
    k->nr->setFocus();
    ASSERT_TRUE(k->Speichern());
    EXPECT_EQ(k->flags(), u"1111100"_s);
    EXPECT_EQ(storedCount(u"teli"_s), 1);
}

TEST_P(Karte, AKeyNotFoundLeavesNoRecordShownAndTheRecordFlagsOff)
{
    Telikarte k;
    // The start key has to be set before opening, so these two cards are built by hand and not
    // through karte(). No row has T9, and the card must not fall back to the first record.
    k.setInitSchluessel(u"T9"_s);
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.gezeigt(), u"/"_s);
    EXPECT_EQ(k.flags(), u"0100000"_s);

    Telikarte gefunden;
    gefunden.setInitSchluessel(u"T2"_s);
    ASSERT_TRUE(oeffnen(gefunden));
    EXPECT_EQ(gefunden.gezeigt(), u"T2/Zwei"_s);
}

TEST_P(Karte, F10SavesThroughTheKeyboardBufferWhatIsBeingTyped)
{
    auto k = karte();
    k->bez->setFocus();
    k->bez->setText(u"Per F10"_s);
    // F10 does not save by itself. It puts Ctrl+S into the keyboard buffer, and the save runs when
    // the buffer is worked off and the menu action takes the key.
    taste(*k, Qt::Key_F10);
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(gespeichert("T1"), u"Per F10"_s);
    EXPECT_FALSE(k->geaendert());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// The application's toolbar and its "Datenbank" pad, not a stand-in: the
// pad's entries on the card's window take F10's Ctrl+S and the keys of the
// record verbs while the card is modal.
TEST_P(Karte, TheDatenbankPadOfTheRealToolbarReachesTheCard)
{
    // The order of these three matters at the end of the test: locals are destroyed in reverse, so
    // the card goes first, then the application, then the window it points to.
    hauptfenster fenster;
    application app(&fenster);
    Telikarte k; // no stand-in menu
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(app.nInstanz(u"tbStammdaten"_s), 1);
    k.bez->setFocus();
    k.bez->setText(u"Über das Menü"_s);
    taste(k, Qt::Key_F10);
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(gespeichert("T1"), u"Über das Menü"_s);

    // keyboard() fills the buffer, which must then be worked off, while taste() further down sends
    // the key press to the card directly.
    vz::kl::keyboard(QKeyCombination(Qt::ControlModifier, Qt::Key_H));
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(k.gezeigt(), u"T2/Zwei"_s) << "Ctrl+H: the next record";
    taste(k, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(k.ModusNeu) << "Ctrl+N pressed on the card";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // The card is still on a new record, so Verlassen asks the save question and needs an answer
    // ready.
    interaction().answer(Answer::No);
    ASSERT_TRUE(k.Verlassen());
    EXPECT_EQ(app.nInstanz(u"tbStammdaten"_s), 0);
}

TEST_P(Karte, TheModesOfTheCallerOpenANewRecordOrTheDeleteQuestion)
{
    env.set(u"stammdatenmodus"_s, u"1"_s);
    {
        auto k = karte();
        // The card only opens in the ordinary way at first; the verb for the mode waits in the
        // keyboard buffer and runs here.
        vz::kl::tastenpufferAbarbeiten();
        EXPECT_TRUE(k->ModusNeu);
        EXPECT_EQ(k->modus(), u"neu"_s);
    }
    // The first card was destroyed without being closed, so the active form is reset by hand
    // before the next one opens.
    vz::kl::setAktiveForm(nullptr);
    env.set(u"stammdatenmodus"_s, u"3"_s);
    {
        interaction().answer(Answer::Yes);
        auto k = karte();
        vz::kl::tastenpufferAbarbeiten();
        EXPECT_EQ(gespeichert("T1"), QString());
        EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
    }
    env.set(u"stammdatenmodus"_s, u"N"_s);
    {
        Telikarte k;
        ASSERT_TRUE(oeffnen(k));
        EXPECT_FALSE(k.hooks.contains(u"CursorFuellen"_s)) << "mode N: Init does not position the table";
    }
}

TEST_P(Karte, EscapeAsksBeforeUnsavedChangesAreLostAndAbbrechenKeepsTheCardOpen)
{
    auto k = karte();
    k->bez->setFocus();
    k->bez->setText(u"Geändert"_s);
    ASSERT_TRUE(k->feldspeichern());
    interaction().answer(Answer::Cancel);
    taste(*k, Qt::Key_Escape);
    EXPECT_FALSE(k->isClosed());
    EXPECT_TRUE(k->geaendert());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});

    // the refused close released the keys until the card is activated again
    taste(*k, Qt::Key_Escape);
    // Still one box: the second Escape did not reach the question. Activate() arms the keys again,
    // and the third Escape asks and closes.
    EXPECT_EQ(boxen().size(), 1);
    k->Activate();
    interaction().answer(Answer::No);
    taste(*k, Qt::Key_Escape);
    EXPECT_TRUE(k->isClosed());
    EXPECT_EQ(gespeichert("T1"), u"Eins"_s);
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
    // Closing must undo all that opening made global: both notions of the active form and the
    // current session.
    EXPECT_EQ(vz::kl::aktiveForm(), nullptr);
    EXPECT_EQ(glAktiveForm(), nullptr);
    EXPECT_EQ(vz::db::currentSession(), programm) << "the program's session is current again";
}

TEST_P(Karte, TheCloseBoxAsksToo)
{
    auto k = karte();
    ASSERT_TRUE(k->Neu());
    interaction().answer(Answer::Cancel);
    // The window's close button ends in close(), which has to ask the same question and can be
    // refused by it. Here a second attempt works without Activate() in between, since no key is
    // involved.
    k->close();
    EXPECT_FALSE(k->isClosed());
    interaction().answer(Answer::No);
    k->close();
    EXPECT_TRUE(k->isClosed());
    EXPECT_EQ(storedCount(u"teli"_s), 3);
}

// Runs each test once per engine. A suite is instantiated by its fixture class, so LeereKarte
// needs its own line although it derives from Karte.
INSTANTIATE_TEST_SUITE_P(Engines, Karte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LeereKarte, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

#include "test_glforms_karte.moc"
