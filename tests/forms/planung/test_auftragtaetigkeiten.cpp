// The activity list of an order on both engines: the editor beauftaart hosted
// by a card (its session, its ToAwKey kept over a selection, the memo it
// writes, duplicates, the question, the first "Weiter", a failed save, rights)
// and the quick entry's pick toaartauftaw (always shown, deactivated
// activities listed, one row, "Abbrechen", rights).
#include "tests/forms/auswahltest.h"

#include "forms/planung/beauftaart.h"
#include "forms/planung/planungauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "platform/db/connection.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vz::test::breit;
using vz::ui::Answer;

namespace {

// The name goes through fromUtf8 because it holds umlauts such as "Mähen", while deaktiv is left
// off in the seed except for T4, the one deactivated activity.
vz::db::RowValues aart(const char *nr, const char *bez, bool deaktiv = false)
{
    return {{u"aart_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}, {u"deaktiv"_s, deaktiv}};
}

// The type defaults to "T", the one gespeichert() filters on. The memo is taken as a QString and
// stored as given, so a seed can carry its own padding and line ends.
vz::db::RowValues gruppe(const char *nr, const QString &beweg, const char *typ = "T")
{
    return {{u"typ"_s, QString::fromLatin1(typ)}, {u"grup_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, u"Auftrag"_s},
            {u"beweg"_s, beweg}};
}

// The order A1 has a list written by another program (CR LF, blanks, an
// activity that is gone, one deactivated); A10 is another order whose number
// begins with A1; "O" is a group of another kind under the same number.
class AuftragTaetigkeiten : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"grup"_s, u"aart"_s}; }
    // Split at CR, the memo of A1 gives "T2" padded, a line feed with "WEG", a blank line and "T4"
    // with two blanks. T2 and T4 name seeded activities, so the tests expect a list of two. The
    // glprog row ties VEPLANAART to byte 97 of the rights string, which rechtSetzen() relies on.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"aart"_s, {aart("T1", "Pflaster"), aart("T2", "Mähen"), aart("T3", "Kehren"),
                             aart("T4", "Alt", true)}},
                {u"grup"_s,
                 {gruppe("A1", u"T2        \r\nWEG\r  \rT4  \r"_s), gruppe("A10", u"T3        \r"_s),
                  gruppe("A1", u"T1        \r"_s, "O")}},
                {u"glprog"_s,
                 {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPLANAART"_s}, {u"byte"_s, 97}}}}};
    }
    // A skipped or failed base SetUp returns here before anything is registered. A derived SetUp
    // has to repeat that check, since a return in this method does not stop its caller.
    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every position holds '2', which leaves the dialogs fully usable. Tests that need less
        // lower a single position through rechtSetzen().
        env.set(u"rechteprog"_s, QString(254, u'2'));
        planungAuswahlAnmelden();
    }

    // The stored activity list of an order (a session of its own).
    QStringList gespeichert(const QString &auft)
    {
        // The filter on type "T" keeps the "O" group that is also numbered A1 out of the result.
        // Rows come in record order, one entry each, so comparing with a one-element list also
        // proves that a save did not add a second row.
        auto r = session().query(vz::db::Query(u"SELECT \"bez\", \"beweg\" FROM {grup} WHERE \"typ\" = 'T' AND "
                                               "\"grup_nr\" = ? ORDER BY \"vz_recno\""_s,
                                               {auft}));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toString().trimmed() + u'|' + z.value(1).toString();
        return out;
    }
    // Byte 97 of the seeded glprog row counts from one, so it is index 96 of the string. In the
    // tests '2' allows editing, '1' leaves the list readable with its changing buttons off, and
    // '0' keeps the form from opening.
    void rechtSetzen(QChar recht)
    {
        QString rechte(254, u'2');
        rechte[96] = recht;
        env.set(u"rechteprog"_s, rechte);
    }
};

// ---- beauftaart -------------------------------------------------------------------

// The card that opens the editor: a form whose data session it lends.
class Karte : public QObject, public glFormDaten {
public:
    // The card shares ownership of the session, so the session outlives the editor that borrows it
    // through datensitzung(). The card offers no cursor objects and no update tables of its own,
    // so the session is all it contributes.
    explicit Karte(std::shared_ptr<vz::db::Session> s) : m_s(std::move(s)) {}
    std::shared_ptr<vz::db::Session> datensitzung() const override { return m_s; }
    QList<glCursorObjekt> cursorObjekte() const override { return {}; }
    std::optional<QStringList> updateTables() const override { return std::nullopt; }

private:
    std::shared_ptr<vz::db::Session> m_s;
};

class Beauftaart : public AuftragTaetigkeiten {
protected:
    // The editor runs in kartenSitzung, while gespeichert() reads through a session of its own and
    // therefore sees what was committed, not what is merely buffered in the card's session. The
    // runner is installed last, once the form it has to run is registered.
    void SetUp() override
    {
        AuftragTaetigkeiten::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kartenSitzung = sessionPtr(session());
        karte = std::make_unique<Karte>(kartenSitzung);
        beauftaartAnmelden();
        vz::ui::setFormRunner(&runner);
    }
    // The hook, the runner and the toaartaw fake all refer to members of this fixture, so they are
    // withdrawn before it goes away. GoogleTest calls TearDown after a skipped or failed SetUp as
    // well; resetting an empty pointer or optional does nothing then.
    void TearDown() override
    {
        vz::db::setTestHook({});
        m_offen.reset();
        vz::ui::setFormRunner(nullptr);
        vz::kl::formAnmelden(u"toaartaw"_s, {});
        karte.reset();
        AuftragTaetigkeiten::TearDown();
    }

    // toaartaw as a recording fake leaving `ergebnis` (the card's slot
    // emptied before it runs).
    void auswahl(const QString &ergebnis)
    {
        // The answer is captured by value because the registered function runs after auswahl() has
        // returned. The arguments are recorded before the slot is checked, so a test can count the
        // openings and look at what was passed.
        vz::kl::formAnmelden(u"toaartaw"_s, [this, ergebnis](const QVariantList &argumente) {
            auswahlAufrufe.append(argumente);
            EXPECT_TRUE(env.text(u"ToAwKey"_s).isEmpty()) << "the slot is empty for the selection";
            env.set(u"ToAwKey"_s, ergebnis);
        });
    }

    // Runs the editor as the card opens it; false when it did not open.
    bool laufenMit(const QString &auft, std::function<void(beauftaart &)> schritt)
    {
        // The cast to a reference throws if another form was opened under this name. No pending
        // step afterwards means that the script really ran; otherwise the expectations inside it
        // would be skipped without notice. The last run tells whether the form opened.
        runner.onForm(u"beauftaart"_s, [schritt](vz::ui::Form &f) { schritt(dynamic_cast<beauftaart &>(f)); });
        EXPECT_TRUE(vz::kl::oeffneForm(u"beauftaart"_s, {QVariant::fromValue<QObject *>(karte.get()), auft}));
        EXPECT_EQ(runner.pendingSteps(), 0);
        return !runner.runs().isEmpty() && runner.runs().last().opened;
    }

    // Column 1 holds the activity number and column 2 its name, so a row reads "T2|Mähen". The
    // number is trimmed because keys are padded with blanks.
    static QStringList zeilen(const beauftaart &d)
    {
        QStringList out;
        for (int z = 0; z < d.oleListbox->ListCount(); ++z)
            out << d.oleListbox->CellText(z, 1).trimmed() + u'|' + d.oleListbox->CellText(z, 2);
        return out;
    }

    // Leaves a level open once grup is written: the save's commit fails.
    void fehlerBeimSpeichern()
    {
        // The hook is called with the name of the point reached, and only the one after a written
        // table matters. The check of m_offen keeps a second write from opening another level on
        // top of the first.
        vz::db::setTestHook([this](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !m_offen)
                m_offen.emplace(*kartenSitzung);
        });
    }
    // The hook goes first, so no later save can open a level again. Destroying the held
    // transaction then ends the level, after which the test can check the session's level and
    // retry.
    void fehlerAufheben()
    {
        vz::db::setTestHook({});
        m_offen.reset();
    }

    std::shared_ptr<vz::db::Session> kartenSitzung;
    std::unique_ptr<Karte> karte;
    vz::ui::ScriptedFormRunner runner;
    QList<QVariantList> auswahlAufrufe;

private:
    // It is optional because the transaction has to start in the middle of a save, inside the
    // hook, and end when the test says so.
    std::optional<vz::db::Transaction> m_offen;
};

// This follows one full pass: the list is read from the memo, a selection is added, and "Weiter"
// writes the memo back. The buttons are clicked instead of calling the methods, so their wiring is
// covered too.
TEST_P(Beauftaart, TheListOfTheOrderInTheCardsSessionAndTheMemoWritten)
{
    const QString kartenwert = breit(u"A1"_s, 20);
    env.set(u"ToAwKey"_s, kartenwert);
    // already listed, chosen twice, blank, gone, deactivated not offered but passed
    auswahl(breit(u"T2"_s) + breit(u"T3"_s) + breit(u"T1"_s) + breit(u"T3"_s) + breit(QString()) + breit(u"XX"_s));
    ASSERT_TRUE(laufenMit(u"A1"_s, [&](beauftaart &d) {
        EXPECT_EQ(d.datensitzung(), kartenSitzung) << "it runs in the card's session";
        EXPECT_NE(kartenSitzung->cursor(u"grup"_s), nullptr);
        EXPECT_EQ(zeilen(d), (QStringList{u"T2|Mähen"_s, u"T4|Alt"_s}))
            << "lines that name no activity are left out, deactivated ones stay";
        d.butHinzuLoe->Command1->click();
        EXPECT_EQ(env.text(u"ToAwKey"_s), kartenwert) << "the card's value is back after the selection";
        // Of the six keys passed, T2 is already listed, the second T3 repeats the first, and the
        // blank and XX name no activity. That leaves T3 and T1, appended in the order they were
        // chosen.
        EXPECT_EQ(zeilen(d), (QStringList{u"T2|Mähen"_s, u"T4|Alt"_s, u"T3|Kehren"_s, u"T1|Pflaster"_s}));
        d.butWeiterAbbrechen->Command1->click();
    }));
    EXPECT_EQ(runner.runs().last().caption, u"Auftrag- Tätigkeiten"_s);
    ASSERT_EQ(auswahlAufrufe.size(), 1);
    EXPECT_EQ(auswahlAufrufe.front(), (QVariantList{1, u"*"_s, true, true}))
        << "mode 1, every activity, deactivated left out, several rows";
    // The memo is rebuilt from the rows, not patched: each number is padded to ten characters and
    // ended by a single CR. The line feed, "WEG" and the blank line of the old text are therefore
    // gone after the save.
    EXPECT_EQ(gespeichert(u"A1"_s), QStringList{u"Auftrag|T2        \rT4        \rT3        \rT1        \r"_s});
    EXPECT_EQ(gespeichert(u"A10"_s), QStringList{u"Auftrag|T3        \r"_s}) << "an order whose number begins alike";
    EXPECT_EQ(env.text(u"ToAwKey"_s), kartenwert) << "the card's caller still reads its number";
    EXPECT_EQ(kartenSitzung->cursor(u"grup"_s), nullptr) << "the table it opened is closed again";
}

// The card's own value is T3, which is a valid activity. If the editor took the restored slot for
// the answer of the selection, "T3|Kehren" would show up as a third row.
TEST_P(Beauftaart, ACancelledSelectionAddsNothingAndKeepsTheCardsValue)
{
    const QString kartenwert = breit(u"T3"_s, 20); // even a value that reads like an activity
    env.set(u"ToAwKey"_s, kartenwert);
    auswahl(QString());
    ASSERT_TRUE(laufenMit(u"A1"_s, [&](beauftaart &d) {
        d.Hinzufuegen();
        EXPECT_EQ(zeilen(d), (QStringList{u"T2|Mähen"_s, u"T4|Alt"_s}));
        EXPECT_EQ(env.text(u"ToAwKey"_s), kartenwert);
        d.Abbrechen();
    }));
    EXPECT_EQ(env.text(u"ToAwKey"_s), kartenwert);
    // The memo is unchanged down to the "WEG" line, so leaving lines out while reading does not
    // touch the stored text until "Weiter" is used.
    EXPECT_EQ(gespeichert(u"A1"_s), QStringList{u"Auftrag|T2        \r\nWEG\r  \rT4  \r"_s}) << "nothing saved";
}

// B7 has no row in grup, so the editor opens with an empty list and "Weiter" inserts the row named
// "Auftrag" with an empty memo. The second run finds that row; a single entry in the result shows
// it was updated and not inserted again.
TEST_P(Beauftaart, TheFirstWeiterCreatesTheListAlsoEmpty)
{
    auswahl(breit(u"T1"_s));
    ASSERT_TRUE(laufenMit(u"B7"_s, [](beauftaart &d) {
        EXPECT_EQ(d.oleListbox->ListCount(), 0);
        d.Weiter();
    }));
    EXPECT_EQ(gespeichert(u"B7"_s), QStringList{u"Auftrag|"_s});
    // a second "Weiter" replaces the memo of that row
    ASSERT_TRUE(laufenMit(u"B7"_s, [](beauftaart &d) {
        d.Hinzufuegen();
        d.Weiter();
    }));
    EXPECT_EQ(gespeichert(u"B7"_s), QStringList{u"Auftrag|T1        \r"_s});
}

// The steps build on each other. With no row marked there is only the message. The unanswered
// question keeps both rows, and each Yes has to be queued before the Loeschen() that asks.
// Removing T2 makes T4 current at index 0, and removing T4 leaves index -1, which brings the
// message back.
TEST_P(Beauftaart, RemovingAsksAndKeepsARowCurrent)
{
    ASSERT_TRUE(laufenMit(u"A1"_s, [this](beauftaart &d) {
        d.oleListbox->setListIndex(-1);
        d.butHinzuLoe->Command2->click();
        EXPECT_EQ(boxes(), QStringList{u"Sie haben keinen Eintrag ausgewählt !"_s});
        interaction().clear();
        d.oleListbox->setListIndex(0);
        d.Loeschen();
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().front().box.text, u"Wollen Sie diesen Eintrag entfernen ?"_s);
        EXPECT_EQ(interaction().shown().front().box.defaultAnswer, Answer::No);
        EXPECT_EQ(d.oleListbox->ListCount(), 2) << "No keeps the row";
        interaction().answer(Answer::Yes);
        d.Loeschen();
        EXPECT_EQ(zeilen(d), QStringList{u"T4|Alt"_s});
        EXPECT_EQ(d.oleListbox->ListIndex(), 0) << "the row that moved up is current";
        interaction().answer(Answer::Yes);
        d.Loeschen();
        EXPECT_EQ(d.oleListbox->ListIndex(), -1);
        interaction().clear();
        d.Loeschen();
        EXPECT_EQ(boxes(), QStringList{u"Sie haben keinen Eintrag ausgewählt !"_s});
        d.Weiter();
    }));
    // Emptying the list keeps the order's row and stores an empty memo; the row itself is not
    // deleted.
    EXPECT_EQ(gespeichert(u"A1"_s), QStringList{u"Auftrag|"_s});
}

TEST_P(Beauftaart, AFailedSaveKeepsTheFormOpenWithItsListAndTheBufferReverted)
{
    auswahl(breit(u"T3"_s));
    ASSERT_TRUE(laufenMit(u"A1"_s, [this](beauftaart &d) {
        d.Hinzufuegen();
        fehlerBeimSpeichern();
        d.Weiter();
        // The extra level has to end before the checks, because it would itself count in
        // transactionLevel() and the expected 0 could not be met.
        fehlerAufheben();
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(boxes().size(), 1);
        EXPECT_EQ(kartenSitzung->transactionLevel(), 0);
        vz::db::Cursor *g = kartenSitzung->cursor(u"grup"_s);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->hasChanges()) << "nothing left pending in the card's buffer";
        EXPECT_EQ(zeilen(d), (QStringList{u"T2|Mähen"_s, u"T4|Alt"_s, u"T3|Kehren"_s}));
        d.Weiter(); // the retry writes once
    }));
    // One row with T3 in it once shows that the failed attempt left nothing behind for the retry
    // to repeat.
    EXPECT_EQ(gespeichert(u"A1"_s), QStringList{u"Auftrag|T2        \rT4        \rT3        \r"_s});
}

TEST_P(Beauftaart, ReadOnlyShowsTheListAndARefusedUserGetsNoForm)
{
    rechtSetzen(u'1');
    auswahl(breit(u"T3"_s));
    ASSERT_TRUE(laufenMit(u"A1"_s, [](beauftaart &d) {
        // The form is shown and its events processed first, so the buttons are read in the state
        // the user would see.
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.oleListbox->ListCount(), 2);
        EXPECT_FALSE(d.butHinzuLoe->Command1->isEnabled());
        EXPECT_FALSE(d.butHinzuLoe->Command2->isEnabled());
        EXPECT_FALSE(d.butWeiterAbbrechen->Command1->isEnabled());
        EXPECT_TRUE(d.butWeiterAbbrechen->Command2->isEnabled());
        // Calling the methods directly goes past the disabled buttons. The list stays at two rows,
        // the selection is not opened and the form is still there for Abbrechen(), so the methods
        // check the right themselves.
        d.Hinzufuegen();
        d.Weiter();
        EXPECT_EQ(d.oleListbox->ListCount(), 2);
        d.Abbrechen();
    }));
    EXPECT_TRUE(auswahlAufrufe.isEmpty());
    rechtSetzen(u'0');
    // The form is opened without laufenMit(), because a script queued for a form that is refused
    // would stay pending. oeffneForm still returns true here; the refusal shows in the run's
    // opened flag.
    EXPECT_TRUE(vz::kl::oeffneForm(u"beauftaart"_s, {QVariant::fromValue<QObject *>(karte.get()), u"A1"_s}));
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(gespeichert(u"A1"_s), QStringList{u"Auftrag|T2        \r\nWEG\r  \rT4  \r"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Beauftaart, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ---- toaartauftaw -----------------------------------------------------------------

using Toaartauftaw = AuftragTaetigkeiten;

// Each case names its order, what the user does, the keys expected in the list and the answer. The
// case for A10 passes 21 characters: the number padded to 20 and an "X" behind it, which must not
// keep A10 from being found.
TEST_P(Toaartauftaw, AlwaysShowsTheOrdersListAndAnswersTheMarkedRow)
{
    struct Fall {
        const char *was;
        QString auftrag;
        std::function<void(vz::kl::Auswahlform &)> handlung;
        QStringList liste;
        QString ergebnis;
    };
    const auto weiter = [](vz::kl::Auswahlform &f) { dynamic_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command1->click(); };
    const Fall faelle[] = {
        {"the list with a deactivated activity; Weiter on the first row", u"A1"_s, weiter, {u"T2"_s, u"T4"_s},
         breit(u"T2"_s)},
        {"a double click on the second row", u"A1"_s,
         [](vz::kl::Auswahlform &f) {
             // Qt's item views take mouse events on their viewport, so the double click goes
             // there, at the middle of the second row (index 1).
             olelistbox *l = f.auswahlListe();
             QTest::mouseDClick(l->ansicht()->viewport(), Qt::LeftButton, {}, zeilenMitte(l, 1));
         },
         {u"T2"_s, u"T4"_s}, breit(u"T4"_s)},
        {"Abbrechen", u"A1"_s, [](vz::kl::Auswahlform &f) { f.Abbrechen(); }, {u"T2"_s, u"T4"_s}, QString()},
        {"one row shows too; only the first 20 characters of the number count", breit(u"A10"_s, 20) + u"X"_s,
         weiter, {u"T3"_s}, breit(u"T3"_s)},
        {"no list: an empty list, Weiter answers nothing", u"B7"_s, weiter, {}, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // A leftover value is put in the slot before each case, so an empty answer cannot simply
        // be the slot's earlier state.
        env.set(u"ToAwKey"_s, u"alt"_s);
        const Lauf lauf = laufen(u"toaartauftaw"_s, {f.auftrag}, f.handlung);
        EXPECT_TRUE(lauf.gezeigt);
        EXPECT_EQ(lauf.titel, u"Auftrag - Tätigkeiten Auftrag"_s);
        EXPECT_EQ(lauf.schluessel, f.liste);
        EXPECT_EQ(lauf.ergebnis, f.ergebnis);
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << lauf.meldungen.join(u" | "_s).toStdString();
    }
}

// With multiple selection off, moving to index 1 replaces the mark on the first row. The answer is
// therefore the one key T4, not T2 and T4 together.
TEST_P(Toaartauftaw, OneRowIsMarkedAtATime)
{
    const Lauf lauf = laufen(u"toaartauftaw"_s, {u"A1"_s}, [](vz::kl::Auswahlform &f) {
        olelistbox *l = f.auswahlListe();
        EXPECT_FALSE(l->MultiSelect());
        l->setListIndex(1);
        dynamic_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command1->click();
    });
    EXPECT_EQ(lauf.ergebnis, breit(u"T4"_s));
}

TEST_P(Toaartauftaw, ReadOnlyShowsTheListWithoutAnAnswerAndARefusedUserGetsNone)
{
    rechtSetzen(u'1');
    Lauf lauf = laufen(u"toaartauftaw"_s, {u"A1"_s}, [](vz::kl::Auswahlform &f) {
        // Weiter() without the right to change neither answers nor closes the form, so the script
        // has to leave through Abbrechen() for the run to end.
        f.Weiter();
        EXPECT_FALSE(f.isClosed());
        f.Abbrechen();
    });
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_FALSE(lauf.weiterAn);
    EXPECT_EQ(lauf.schluessel, (QStringList{u"T2"_s, u"T4"_s}));
    EXPECT_EQ(lauf.ergebnis, QString());
    rechtSetzen(u'0');
    lauf = laufen(u"toaartauftaw"_s, {u"A1"_s});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, Toaartauftaw, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
