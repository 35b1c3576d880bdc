// The group, vehicle-team and maintenance-kind lists of the vehicle pool,
// opened by name through the table of forms, on both engines: the groups of
// the kind asked for with the kind's message, the teams found by the
// beginning of their name and guarded by their right, the maintenance kinds
// without staff appointments and with several rows where the caller allows.
#include "forms/fuhrpark/fuhrparkauswahl.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// glprog is among the tables because the last part of the test enters a right in it; the other
// three each feed one of the lists.
class FuhrparkAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"fmgp"_s, u"tefmkopf"_s, u"wart"_s}; }
    QList<SeedRows> seeds() const override
    {
        // satzart is the kind letter the form is asked for. It decides which groups are listed and
        // which message stands for an empty result.
        auto gruppe = [](const char *art, const char *nr, const char *bez) {
            return RowValues{{u"satzart"_s, QString::fromLatin1(art)}, {u"fmgp_nr"_s, QString::fromUtf8(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}};
        };
        auto team = [](const char *nr, const char *bez) {
            return RowValues{{u"team_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        // pers marks a staff appointment, which the maintenance list leaves out.
        auto wart = [](const char *nr, const char *bez, bool pers) {
            return RowValues{{u"wart_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"perswart"_s, pers}};
        };
        return {{u"fmgp"_s,
                 {gruppe("F", "LKW", "Lastwagen"), gruppe("F", "PKW", "Personenwagen"), gruppe("M", "BAG", "Bagger")}},
                {u"tefmkopf"_s, {team("T1", "Kolonne Nord"), team("T2", "Nordkolonne"), team("T3", "Kolonne Süd")}},
                {u"wart"_s, {wart("TÜV", "Hauptuntersuchung", false), wart("ÖL", "Ölwechsel", false),
                             wart("ARZT", "Betriebsarzt", true)}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fuhrparkAuswahlAnmelden();
    }
};

TEST_P(FuhrparkAuswahl, GroupsTeamsAndMaintenanceKinds)
{
    struct Fall {
        const char *was;
        QString form;
        QVariantList argumente;
        QStringList liste; // shown rows; empty: not shown
        QString ergebnis;
        QStringList meldungen;
    };
    // Three outcomes are told apart: several rows show the list and leave the result empty, one
    // row gives its padded key without the list, and no row gives the message or, for a kind such
    // as X, nothing at all. Mode 1 sorts by number, so ÖL stands before TÜV; by name it is the
    // other way round.
    const QList<Fall> faelle{
        {"vehicle groups of kind F by number", u"tofmgpaw"_s, {1, QString(), u"F"_s}, {"LKW", "PKW"}, {}, {}},
        {"mode 2 anywhere in the name", u"tofmgpaw"_s, {2, u"wagen"_s, u"F"_s}, {"LKW", "PKW"}, {}, {}},
        {"one machine group", u"tofmgpaw"_s, {1, QString(), u"M"_s}, {}, breit(u"BAG"_s), {}},
        {"no inventory group: its message", u"tofmgpaw"_s, {1, QString(), u"I"_s}, {}, {},
         {u"Es wurden keine Inventargruppen gefunden !"_s}},
        {"another kind: no message", u"tofmgpaw"_s, {1, QString(), u"X"_s}, {}, {}, {}},
        {"teams: mode 2 by the name's beginning", u"totefmawneu"_s, {2, u"kolonne"_s}, {"T1", "T3"}, {}, {}},
        {"teams: one beginning", u"totefmawneu"_s, {2, u"nord"_s}, {}, breit(u"T2"_s), {}},
        {"teams: no text passed: every team", u"totefmawneu"_s, {1}, {"T1", "T2", "T3"}, {}, {}},
        {"maintenance kinds without staff appointments", u"towartawneu"_s, {1, QString()}, {"ÖL", "TÜV"}, {}, {}},
        {"none: the message", u"towartawneu"_s, {1, u"arzt"_s}, {}, {}, {u"Es wurden keine Wartungsarten gefunden !"_s}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(f.form, f.argumente);
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldungen) << f.was;
    }

    const Lauf mehrere = laufen(u"towartawneu"_s, {2, u"*"_s, true}, [](Auswahlform &a) {
        // Only row 1 is selected here, yet the result expected below also holds row 0, which is
        // already selected when the list opens. Mode 2 sorts by name, so row 0 is TÜV and row 1 is
        // ÖL.
        a.auswahlListe()->setListSelect(1, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(mehrere.titel, u"Auswahl Wartungsasrten"_s);
    EXPECT_EQ(mehrere.ergebnis, breit(u"TÜV"_s) + breit(u"ÖL"_s)); // by name: Hauptuntersuchung, Ölwechsel

    Session &s = current();
    // The right is entered under TOTEFMAW, not under the form's name totefmawneu. Its byte 1
    // points at the first character of rechteprog, and a 0 there refuses the form.
    Cursor &prog = use(s, u"glprog"_s);
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"TOTEFMAW"_s}, {u"byte"_s, 1}}));
    s.close(u"glprog"_s);
    env.set(u"rechteprog"_s, u"0"_s);
    // The same call listed all three teams in the cases above, so the missing list can only come
    // from the right.
    const Lauf verboten = laufen(u"totefmawneu"_s, {1});
    EXPECT_FALSE(verboten.gezeigt);
    EXPECT_EQ(verboten.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, FuhrparkAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
