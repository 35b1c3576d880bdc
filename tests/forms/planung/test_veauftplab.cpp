// The status dialog veauftplab on both engines: the code each entry leaves,
// nothing chosen, Abbrechen and Escape, its texts, and the right it opens
// under (the close-date dialog's).
#include "tests/forms/planung/plandialogtest.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture of the status dialog. It hands its result over in ToAwKey, so the tests look at that
// value after the dialog has closed.
class Veauftplab : public vz::test::PlanDialogTest {
protected:
    // The right is stored under the name of the close-date dialog. Its byte 40 counts from 1 and
    // therefore means index 39 in rechteprog.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"glprog"_s,
                 {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTUEAB"_s}, {u"byte"_s, 40}}}}};
    }
    // Opens the dialog with ToAwKey at "alt" and runs `schritt`; ToAwKey afterwards.
    QString laufenMit(std::function<void(veauftplab &)> schritt)
    {
        // A value other than empty is set first, so that a result that was emptied can be told
        // from one that was not touched.
        env.set(u"ToAwKey"_s, u"alt"_s);
        EXPECT_TRUE(laufen<veauftplab>(u"veauftplab"_s, {}, std::move(schritt)));
        return env.text(u"ToAwKey"_s);
    }
};

} // namespace

// Weiter leaves the code of the chosen entry, or an empty text if none was chosen. Abbrechen
// empties the result even with an entry chosen, while Escape leaves ToAwKey as it was.
TEST_P(Veauftplab, EachWayOutLeavesItsResult)
{
    struct Fall {
        // Entries count from 1, so the first one, "Erledigt", gives 9.
        int eintrag; // 0: none chosen
        QString ergebnis;
    } faelle[] = {{1, u"9"_s}, {2, u"7"_s}, {3, u"1"_s}, {0, QString()}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eintrag);
        EXPECT_EQ(laufenMit([&](veauftplab &d) {
                      EXPECT_EQ(d.getcboStatus->listIndex(), 0) << "no entry chosen at start";
                      d.getcboStatus->setListIndex(f.eintrag);
                      d.butWeiter->click();
                  }),
                  f.ergebnis);
    }
    EXPECT_EQ(laufenMit([](veauftplab &d) {
                  d.getcboStatus->setListIndex(1);
                  d.butAbbrechen->click();
              }),
              QString());
    EXPECT_EQ(laufenMit([](veauftplab &d) {
                  d.getcboStatus->setListIndex(1);
                  d.escape();
              }),
              u"alt"_s)
        << "Escape closes without a result";
    EXPECT_EQ(runner.runs().last().caption, u"Status Planung ändern"_s);
}

TEST_P(Veauftplab, ItsTexts)
{
    laufenMit([](veauftplab &d) {
        EXPECT_EQ(d.labNeuerStatus->text(), u"Neuer Status für markierte Datensätze:"_s);
        EXPECT_EQ(d.labAuswahl->text(), u"Auswahl Status"_s);
        EXPECT_EQ(d.labNeuerStatus->toolTip(), u"Auswahl Status"_s);
        EXPECT_EQ(d.labAuswahl->toolTip(), u"Auswahl Status"_s);
        EXPECT_TRUE(d.getcboStatus->toolTip().isEmpty());
        QStringList eintraege;
        // Rows and columns both count from 1; column 1 is the text shown, column 2 the code that
        // ends up in ToAwKey.
        for (int i = 1; i <= d.getcboStatus->zeilenzahl(); ++i)
            eintraege << d.getcboStatus->liste(i, 1) + u'=' + d.getcboStatus->liste(i, 2);
        EXPECT_EQ(eintraege, (QStringList{u"Erledigt=9"_s, u"Zurückgestellt=7"_s, u"geplant=1"_s}));
    });
}

TEST_P(Veauftplab, OpensUnderTheRightOfTheCloseDateDialog)
{
    // Full rights everywhere except at this one position, so a refusal can only come from there.
    QString rechte(254, u'2');
    rechte[39] = u'0';
    env.set(u"rechteprog"_s, rechte);
    env.set(u"ToAwKey"_s, u"alt"_s);
    EXPECT_TRUE(vz::kl::oeffneForm(u"veauftplab"_s));
    // oeffneForm returns true here as well, so the refusal shows only in this flag, in the message
    // and in the untouched ToAwKey.
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"alt"_s);

    rechte[39] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufenMit([](veauftplab &d) {
        // Shown and its events processed first, so that the buttons are checked in the state a
        // user would see.
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.butWeiter->isEnabled()) << "read only";
        EXPECT_TRUE(d.butAbbrechen->isEnabled());
    });
}

// Both engines run the same tests, since the right is read from the seeded glprog table.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftplab, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
