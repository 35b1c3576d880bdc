// The activity dialog veplanaart on both engines, on the opener's working
// cursor curTätigkeiten: the memo's activities listed (vanished ones left
// out), adding from a recording fake of toaartaw, removing with its question
// and the row that becomes current, "Weiter" writing the memo, the memo
// unchanged after "Abbrechen" and Escape, the opener's store of the memo
// (with a failure injected), and read-only rights.
#include "tests/forms/planung/plandialogtest.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "platform/uiwidgets/olelistbox.h"

#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;
using vz::test::breit;
using vz::ui::Answer;

namespace {

// Each entry is an activity number padded to ten characters and ended by a carriage return. WEG
// has no row in the seeded aart table, which makes it the vanished activity in the middle of the
// list.
const QString kMemo = u"T1        \rWEG       \rT2        \r"_s;

class Veplanaart : public vz::test::PlanDialogTest {
protected:
    // T4 is the deactivated activity and WEG is left out on purpose. The glprog byte 97 counts
    // from one, so it belongs to index 96 of the rights string in the read-only test. The stored
    // aartmemo starts empty, which lets the store test tell a written memo from an untouched one.
    QList<vz::db::SeedRows> seeds() const override
    {
        auto aart = [](const char *nr, const char *bez, bool deaktiv = false) {
            return vz::db::RowValues{{u"aart_nr"_s, QString::fromUtf8(nr)},
                                     {u"bez"_s, QString::fromUtf8(bez)},
                                     {u"deaktiv"_s, deaktiv}};
        };
        return {{u"aart"_s, {aart("T1", "Pflaster"), aart("T2", "Mähen"), aart("T3", "Kehren"),
                             aart("T4", "Alt", true)}},
                {u"glprog"_s,
                 {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPLANAART"_s}, {u"byte"_s, 97}}}},
                {u"auftplan"_s,
                 {vz::db::RowValues{{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 1}, {u"aartmemo"_s, u""_s}}}}};
    }
    // The base sets up first because arbeit needs its cursors. A skip or fatal failure there only
    // returns from the base method, so it has to be checked here before the cursor is touched.
    void SetUp() override
    {
        PlanDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        memoSetzen(kMemo);
    }
    // Writes to the working cursor only; the auftplan row in the database keeps its empty memo. A
    // failed ASSERT leaves this helper, not the test that called it.
    void memoSetzen(const QString &memo)
    {
        vz::db::Cursor &t = arbeit(u"curTätigkeiten"_s);
        ASSERT_TRUE(t.first().ok());
        ASSERT_TRUE(t.replace(u"aartmemo"_s, memo).ok());
    }
    QString memo() { return arbeit(u"curTätigkeiten"_s).text(u"aartmemo"); }
    // Joins number and name of each row. The number keeps its padding, so expected rows are built
    // with breit.
    static QStringList zeilen(const veplanaart &d)
    {
        QStringList out;
        for (int z = 0; z < d.oleListbox->ListCount(); ++z)
            out << d.oleListbox->CellText(z, 1) + u'|' + d.oleListbox->CellText(z, 2);
        return out;
    }
    // The step runs while the dialog is open and has to close it itself, by Weiter, Abbrechen or
    // Escape, where a test depends on that. An ASSERT inside the step ends the step only, and the
    // checks after laufenMit still run.
    void laufenMit(std::function<void(veplanaart &)> schritt)
    {
        EXPECT_TRUE(laufen<veplanaart>(u"veplanaart"_s, {}, std::move(schritt)));
    }
};

} // namespace

TEST_P(Veplanaart, TheMemosActivitiesAreListedAndWeiterWritesTheList)
{
    laufenMit([](veplanaart &d) {
        EXPECT_EQ(zeilen(d), (QStringList{breit(u"T1"_s) + u"|Pflaster"_s, breit(u"T2"_s) + u"|Mähen"_s}))
            << "an activity no longer stored is not listed";
        // double click and Enter do nothing
        d.show();
        // The view needs its layout before visualRect can give the place of the first row for the
        // double click.
        QApplication::processEvents();
        QTreeView *v = d.oleListbox->ansicht();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
        QTest::keyClick(v, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d.oleListbox->ListCount(), 2);
        EXPECT_FALSE(d.isClosed());
        d.butWeiterAbbrechen->Command1->click();
    });
    EXPECT_EQ(runner.runs().last().caption, u"Planung - Tätigkeiten"_s);
    // Neither the double click nor Enter may have opened the selection, so nothing was recorded.
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(memo(), u"T1        \rT2        \r"_s) << "the vanished activity is dropped";

    // an empty memo lists nothing and stays empty
    memoSetzen(QString());
    laufenMit([](veplanaart &d) {
        EXPECT_EQ(d.oleListbox->ListCount(), 0);
        d.Weiter();
    });
    EXPECT_EQ(memo(), QString());
}

TEST_P(Veplanaart, AddingTakesEachNewExistingActivityOnceInTheOrderChosen)
{
    // already listed (also the first row), chosen twice, blank, unknown
    fake(u"toaartaw"_s, breit(u"T3"_s) + breit(u"T1"_s) + breit(u"T4"_s) + breit(u"T3"_s) + breit(QString())
                            + breit(u"XX"_s) + breit(u"T2"_s));
    laufenMit([](veplanaart &d) {
        d.butHinzuLoe->Command1->click();
        // Traced through the fake's seven numbers: T3 is appended, T1 is already listed, T4 is
        // appended although deactivated, the second T3 is by now listed, the blank and XX match no
        // activity, and T2 is listed. That leaves T3 and T4 after the two rows of the start.
        EXPECT_EQ(zeilen(d), (QStringList{breit(u"T1"_s) + u"|Pflaster"_s, breit(u"T2"_s) + u"|Mähen"_s,
                                          breit(u"T3"_s) + u"|Kehren"_s, breit(u"T4"_s) + u"|Alt"_s}));
        d.Weiter();
    });
    // The size is asserted first because front() on an empty list is not allowed.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.front().first, u"toaartaw"_s);
    EXPECT_EQ(geoeffnet.front().second, (QVariantList{1, u"*"_s, false, true}))
        << "mode 1, every activity, deactivated shown, several rows";
    EXPECT_EQ(memo(), u"T1        \rT2        \rT3        \rT4        \r"_s);
    // A result left behind here could be taken for that of a later selection.
    EXPECT_TRUE(env.text(u"ToAwKey"_s).isEmpty()) << "the selection's result is taken";
}

TEST_P(Veplanaart, RemovingAsksAndKeepsARowCurrent)
{
    fake(u"toaartaw"_s, breit(u"T3"_s));
    laufenMit([this](veplanaart &d) {
        d.Hinzufuegen();
        ASSERT_EQ(d.oleListbox->ListCount(), 3);
        // Index -1 means that no row is current, so Loeschen has to stop at the message before it
        // asks anything.
        d.oleListbox->setListIndex(-1);
        d.butHinzuLoe->Command2->click();
        EXPECT_EQ(boxes(), QStringList{u"Sie haben keinen Eintrag ausgewählt !"_s});
        // Drops the message just checked, so that the count of one below covers the question
        // alone.
        interaction().clear();

        // No (the default) keeps the row
        d.oleListbox->setListIndex(2);
        d.Loeschen();
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().front().box.text, u"Wollen Sie diesen Eintrag entfernen ?"_s);
        EXPECT_EQ(interaction().shown().front().box.defaultAnswer, Answer::No);
        EXPECT_EQ(d.oleListbox->ListCount(), 3);

        // the last of three: the new last row is current
        interaction().answer(Answer::Yes);
        d.Loeschen();
        EXPECT_EQ(d.oleListbox->ListCount(), 2);
        // Row 2 was removed from three rows, so index 2 no longer exists and the current row falls
        // back to 1, the count less one.
        EXPECT_EQ(d.oleListbox->ListIndex(), 1);
        // a middle row: the row that moved up is current
        d.oleListbox->setListIndex(0);
        interaction().answer(Answer::Yes);
        d.Loeschen();
        // T1 at index 0 is gone and T2 has moved up into its place, so the index stays 0 while the
        // row behind it changes.
        EXPECT_EQ(zeilen(d), QStringList{breit(u"T2"_s) + u"|Mähen"_s});
        EXPECT_EQ(d.oleListbox->ListIndex(), 0);
        // the only row: none is current
        interaction().answer(Answer::Yes);
        d.Loeschen();
        EXPECT_EQ(d.oleListbox->ListCount(), 0);
        EXPECT_EQ(d.oleListbox->ListIndex(), -1);
        d.Weiter();
    });
    // Qt treats a null and an empty QString as equal, so this holds for either form of the empty
    // memo.
    EXPECT_EQ(memo(), QString()) << "an emptied list gives an empty memo";
}

TEST_P(Veplanaart, AbbrechenAndEscapeLeaveTheMemo)
{
    fake(u"toaartaw"_s, breit(u"T3"_s));
    const QStringList vorher = zeilenVon(u"curTätigkeiten"_s);
    // Both ways out run on the same fixture. The second round also shows that the first left
    // nothing behind, since it compares with the same lines.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        laufenMit([escape](veplanaart &d) {
            // One addition and one removal give the dialog a list that differs from the memo in
            // both directions. RemoveItem works on the list box directly, so no question has to be
            // answered.
            d.Hinzufuegen();
            d.oleListbox->setListIndex(0);
            d.oleListbox->RemoveItem(0);
            if (escape)
                d.escape();
            else
                d.butWeiterAbbrechen->Command2->click();
        });
        EXPECT_EQ(zeilenVon(u"curTätigkeiten"_s), vorher);
    }
}

TEST_P(Veplanaart, TheOpenersStoreWritesTheMemoInOneLevel)
{
    fake(u"toaartaw"_s, breit(u"T3"_s));
    laufenMit([](veplanaart &d) {
        d.Hinzufuegen();
        d.Weiter();
    });
    const QString neu = u"T1        \rT2        \rT3        \r"_s;
    ASSERT_EQ(memo(), neu);
    // Reads the database row, not the working cursor, so it shows only what the store has written.
    // The second column, tgrup, is checked after the successful store.
    const QString sql = u"SELECT \"aartmemo\", \"tgrup\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = 1"_s;

    fehlerBeimSpeichern();
    EXPECT_FALSE(plan_TgrupSpeichern(*opener, u"A-1"_s, 1).ok());
    fehlerAufheben();
    // A failed store must close its transaction again, or the next store would run inside the one
    // left open.
    EXPECT_EQ(opener->transactionLevel(), 0);
    auto zeilen = gespeichert(sql, {u"A-1"_s});
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.front().value(0).toString(), QString()) << "nothing written";
    // Because the list survives the failure, the same store can be repeated below without opening
    // the dialog again.
    EXPECT_EQ(memo(), neu) << "the working cursor keeps the list";

    ASSERT_TRUE(plan_TgrupSpeichern(*opener, u"A-1"_s, 1).ok());
    zeilen = gespeichert(sql, {u"A-1"_s});
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.front().value(0).toString(), neu);
    EXPECT_TRUE(zeilen.front().value(1).toBool());
}

TEST_P(Veplanaart, ReadOnlyRightsDisableWhatChanges)
{
    // Index 96 is the place of byte 97 from the seeds. There '2' stands at first as everywhere
    // else, '1' lets the dialog open for reading, and '0' further down keeps it from opening.
    QString rechte(254, u'2');
    rechte[96] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufenMit([](veplanaart &d) {
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.butHinzuLoe->Command1->isEnabled());
        EXPECT_FALSE(d.butHinzuLoe->Command2->isEnabled());
        EXPECT_FALSE(d.butWeiterAbbrechen->Command1->isEnabled());
        EXPECT_TRUE(d.butWeiterAbbrechen->Command2->isEnabled());
        EXPECT_EQ(d.oleListbox->ListCount(), 2) << "the list is shown";
    });
    rechte[96] = u'0';
    env.set(u"rechteprog"_s, rechte);
    // oeffneForm returns true even though the dialog is refused, so the refusal has to be read
    // from the recorded run.
    EXPECT_TRUE(vz::kl::oeffneForm(u"veplanaart"_s));
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(memo(), kMemo);
}

// Runs each test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Veplanaart, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
