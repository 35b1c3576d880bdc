// The staff dialog veauftplpe on both engines: the answer its two lookups
// give (ten dashes for an empty one), Abbrechen and Escape, its texts, the
// staff table it opens read-only, and the date dialog's right it opens under.
#include "tests/forms/planung/plandialogtest.h"

#include "forms/planung/veauftplpe.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"

using namespace Qt::StringLiterals;

namespace {

// Each case goes through laufenMit, which puts "alt" into ToAwKey, opens the dialog, runs the
// given step on it and hands back what the slot holds afterwards. "alt" coming back therefore
// means that the dialog wrote nothing, an empty text that it cleared the slot.
class Veauftplpe : public vz::test::PlanDialogTest {
protected:
    QStringList tabellen() const override { return PlanDialogTest::tabellen() << u"pers"_s; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The numbers cover both widths: P1 and P2 have to be padded to ten places, ABCDEFGHIJ
        // fills them exactly.
        const auto person = [](const char *nr, const char *name) {
            return vz::db::RowValues{{u"pers_nr"_s, QString::fromLatin1(nr)}, {u"name1"_s, QString::fromLatin1(name)},
                                     {u"name2"_s, u"Eva"_s}};
        };
        // The rights row carries the date dialog's name, not this dialog's own. Its byte 101
        // counts from one, so it is index 100 in the rights string.
        return {{u"glprog"_s, {vz::db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTPLTE"_s}, {u"byte"_s, 101}}}},
                {u"pers"_s, {person("P1", "Adam"), person("P2", "Berg"), person("ABCDEFGHIJ", "Voll")}}};
    }
    void SetUp() override
    {
        PlanDialogTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be asked
        // for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        veauftplpeAnmelden();
    }
    QString laufenMit(std::function<void(veauftplpe &)> schritt)
    {
        env.set(u"ToAwKey"_s, u"alt"_s);
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(laufen<veauftplpe>(u"veauftplpe"_s, {}, std::move(schritt)));
        return env.text(u"ToAwKey"_s);
    }
    static void waehlen(vz::kl::suchenfeld *feld, const QString &nr)
    {
        // An empty number means that the lookup is left untouched.
        if (nr.isEmpty())
            return;
        feld->textfeld()->setText(nr);
        EXPECT_TRUE(feld->klicken(1)) << nr.toStdString();
    }
};

} // namespace

// An answer has 21 characters: ten for the person, a dash, ten for the deputy. P1 and P2 each get
// eight blanks behind them; a single missing person gives eleven dashes in a row, its ten and the
// separator.
TEST_P(Veauftplpe, WeiterLeavesBothPersonsAtFullWidth)
{
    struct Fall {
        QString verantwortlich, vertreter, antwort;
    } faelle[] = {
        {u"P1"_s, u"P2"_s, u"P1        -P2        "_s},
        {QString(), QString(), u"---------------------"_s},
        {QString(), u"P2"_s, u"-----------P2        "_s}, // only the deputy
        {u"ABCDEFGHIJ"_s, QString(), u"ABCDEFGHIJ-----------"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.antwort.toStdString());
        EXPECT_EQ(laufenMit([&](veauftplpe &d) {
                      EXPECT_TRUE(d.getPers->text().isEmpty() && d.getPers2->text().isEmpty()) << "both start empty";
                      waehlen(d.getPers, f.verantwortlich);
                      waehlen(d.getPers2, f.vertreter);
                      d.butWeiter->click();
                  }),
                  f.antwort);
    }
    // Weiter accepts two empty lookups without a message.
    EXPECT_TRUE(boxes().isEmpty());
    // The chosen person must not get through: Abbrechen clears the slot.
    EXPECT_EQ(laufenMit([](veauftplpe &d) {
                  waehlen(d.getPers, u"P1"_s);
                  d.butAbbrechen->click();
              }),
              QString());
    EXPECT_EQ(laufenMit([this](veauftplpe &d) {
                  waehlen(d.getPers, u"P1"_s);
                  env.set(u"ToAwKey"_s, u"alt"_s); // a lookup leaves the slot empty
                  d.escape();
              }),
              u"alt"_s)
        << "Escape closes without a result";
}

TEST_P(Veauftplpe, ItsTextsAndTheStaffTableReadOnly)
{
    laufenMit([](veauftplpe &d) {
        EXPECT_EQ(d.labZuordnung->text(), u"Neue Zuordnung verantwortliche Mitarbeiter für markierte Datensätze:"_s);
        EXPECT_EQ(d.labVerantwortlich->text(), u"Verantwortlilch"_s);
        EXPECT_EQ(d.labVertreter->text(), u"Vertreter"_s);
        EXPECT_EQ(d.labHinweis->text(), u"(leer = keine Zuordnung zu verantwortlichem Mitarbeiter)"_s);
        for (vz::kl::suchenfeld *f : {d.getPers, d.getPers2})
            EXPECT_EQ(f->textfeld()->toolTip(), u"Verantwortlicher Mitarbeiter"_s);
        waehlen(d.getPers, u"P2"_s);
        // The number is padded to ten places, then come a blank and both names.
        EXPECT_EQ(d.getPers->text(), u"P2         Berg, Eva"_s);
        vz::db::Cursor *pers = d.datensitzung()->cursor(u"pers"_s);
        // The ASSERT leaves the lambda before a null cursor is used in the next check.
        ASSERT_NE(pers, nullptr);
        EXPECT_TRUE(pers->isReadOnly());
    });
    EXPECT_EQ(runner.runs().last().caption, u"Mitarbeiter in Planung ändern"_s);
}

TEST_P(Veauftplpe, OpensUnderTheDateDialogsRight)
{
    // One character per right: 0 at index 100 refuses the dialog, 1 opens it read-only.
    QString rechte(254, u'2');
    rechte[100] = u'0';
    env.set(u"rechteprog"_s, rechte);
    env.set(u"ToAwKey"_s, u"alt"_s);
    // The call reports true even for a refused form, so the refusal is read from the recorded run.
    EXPECT_TRUE(vz::kl::oeffneForm(u"veauftplpe"_s));
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), u"alt"_s);

    rechte[100] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufenMit([](veauftplpe &d) {
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.butWeiter->isEnabled()) << "read only";
        EXPECT_TRUE(d.butAbbrechen->isEnabled());
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftplpe, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
