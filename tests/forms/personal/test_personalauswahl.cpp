// The person selection lists, opened by name through the table of forms, on
// both engines: the works choice and the leaving box with their refills, the
// pattern on number and joined names, several persons at full width, the
// staff-rate list's standard rates, its 18-character key and works rule, and
// the older person list's value.
#include "forms/personal/personalauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/projekt/getcbofirm.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/auswahltest.h"

#include <QCheckBox>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// Shared tables, rows and environment for the lists. A works restriction of F1 is the normal case;
// tests that need every works set "*" themselves.
class PersonalAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"pers"_s, u"firm"_s, u"lobe"_s, u"gluser"_s}; }
    QList<SeedRows> seeds() const override
    {
        // Without a fifth argument the leaving date is null, which stands for a person who has not
        // left.
        auto pers = [](const char *nr, const char *n1, const char *n2, const char *firm, QDate aus = {}) {
            return RowValues{{u"pers_nr"_s, QString::fromUtf8(nr)}, {u"name1"_s, QString::fromUtf8(n1)},
                             {u"name2"_s, QString::fromUtf8(n2)}, {u"ogr3"_s, QString::fromUtf8(firm)},
                             {u"ausdat"_s, aus}};
        };
        // An empty person number makes the row a standard rate.
        auto lobe = [](int typ, const char *nr, QDate ab) {
            return RowValues{{u"typ"_s, typ}, {u"pers_nr"_s, QString::fromUtf8(nr)}, {u"giltab"_s, ab}};
        };
        // The rows are chosen for their edges. The number "12" sorts before "P1" but its name
        // "Zwölf" comes last, so the two orders differ. P3 and P4 left on neighbouring days, 15
        // and 16 March 2026. P2 alone belongs to F2, and its rate of type 2 must not appear in any
        // list.
        return {{u"pers"_s,
                 {pers("P1", "Becker", "Bernd", "F1"), pers("P2", "Meier", "Anna", "F2"),
                  pers("P3", "Adam", "Zora", "F1", QDate(2026, 3, 15)),
                  pers("P4", "Heute", "Hans", "F1", QDate(2026, 3, 16)), pers("12", "Zwölf", "", "F1")}},
                {u"firm"_s,
                 {RowValues{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}},
                  RowValues{{u"firm_nr"_s, u"F2"_s}, {u"bez"_s, u"Gärtnerei"_s}}}},
                {u"lobe"_s,
                 {lobe(1, "", QDate(2024, 1, 1)), lobe(1, "", QDate(2025, 1, 1)), lobe(1, "P1", QDate(2024, 6, 1)),
                  lobe(1, "P3", QDate(2024, 2, 1)), lobe(2, "P2", QDate(2024, 3, 1)),
                  lobe(1, "P2", QDate(2024, 4, 1))}},
                {u"gluser"_s, {RowValues{{u"user_nr"_s, u"7"_s}, {u"rechtefirm"_s, u"F1"_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed test must be
        // caught here.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"F1"_s);
        personalAuswahlAnmelden();
    }

    // Changes the works as a user would: the key is set padded to ten characters, and
    // InteractiveChange is called by hand so that the list is refilled. "ALLE" selects every
    // works.
    static void betriebWaehlen(Auswahlform &f, const char *firm)
    {
        auto *cbo = f.findChild<getcbofirm *>();
        cbo->getcboFirm_nr->setWert(QString::fromLatin1(firm).leftJustified(10, u' '));
        cbo->getcboFirm_nr->InteractiveChange();
    }
};

TEST_P(PersonalAuswahl, ThePersonListByWorksLeavingAndPattern)
{
    const QString keine = u"Es wurden keine Personen gefunden !"_s;
    struct Fall {
        const char *was;
        const char *betriebe; // the user's works list
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
        bool meldung = false;
    };
    // The arguments are the flag for several persons, the mode and the search text. P3 left on 15
    // March 2026 and is missing, P4 on 16 March and is still listed, which fixes the day the lists
    // count from. The text ignores case, and in mode 2 it may match inside the name: "er b" is
    // found in "Becker Bernd". A search text with a single hit returns its key without showing the
    // form, so no row is current and -1 is expected.
    const QList<Fall> faelle{
        {"the user's works by number; left before today: not listed", "F1", {false, 1, u"*"_s}, true,
         {"12", "P1", "P4"}, 0, {}},
        {"no search text passed: every row", "F1", {false, 1}, true, {"12", "P1", "P4"}, 0, {}},
        {"a works list beginning with *: every works", "*", {false, 1, u"*"_s}, true, {"12", "P1", "P2", "P4"}, 0,
         {}},
        {"mode 1: numbers beginning with the text", "F1", {false, 1, u"p"_s}, true, {"P1", "P4"}, 0, {}},
        {"mode 1: one number: taken at once", "F1", {false, 1, u"p1"_s}, false, {}, -1, breit(u"P1"_s)},
        {"mode 1: none: the message", "F1", {false, 1, u"zz"_s}, false, {}, -1, {}, true},
        {"mode 2: surname and first name joined by a blank", "F1", {false, 2, u"er b"_s}, false, {}, -1,
         breit(u"P1"_s)},
        {"mode 2: by name", "F1", {false, 2, u"*"_s}, true, {"P1", "P4", "12"}, 0, {}},
        {"mode 3: the stored key current", "F1", {false, 3, breit(u"P4"_s)}, true, {"12", "P1", "P4"}, 2, {}},
        {"mode 4: by name, the stored key current", "F1", {false, 4, breit(u"12"_s)}, true, {"P1", "P4", "12"}, 2,
         {}},
    };
    for (const Fall &f : faelle) {
        env.set(u"user_firm_nr"_s, QString::fromLatin1(f.betriebe));
        // A leftover value is planted so that a list which failed to empty the key on opening
        // would hand back "VORHER".
        env.set(u"toawkey"_s, u"VORHER"_s);
        const Lauf lauf = laufen(u"topersawneu"_s, f.argumente);
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was; // emptied as it opened, Escape leaves ""
        EXPECT_EQ(lauf.meldungen, f.meldung ? QStringList{keine} : QStringList{}) << f.was;
    }
}

TEST_P(PersonalAuswahl, RefillsKeepThePersonListOpenAndSeveralComeBackAtFullWidth)
{
    QStringList mitAusgeschiedenen, betriebF2, alle;
    // The three fillings are collected while the form is open and compared after it has closed.
    const Lauf lauf = laufen(u"topersawneu"_s, {true, 3, QString()}, [&](Auswahlform &f) {
        auto *box = f.findChild<QCheckBox *>(u"chkAusgeschieden"_s);
        box->setChecked(true);
        for (int z = 0; z < f.auswahlListe()->ListCount(); ++z)
            mitAusgeschiedenen << f.schluessel(z).trimmed();
        betriebWaehlen(f, "F2"); // one row: the form stays open
        for (int z = 0; z < f.auswahlListe()->ListCount(); ++z)
            betriebF2 << f.schluessel(z).trimmed();
        betriebWaehlen(f, "ALLE");
        olelistbox *l = f.auswahlListe();
        for (int z = 0; z < l->ListCount(); ++z)
            alle << f.schluessel(z).trimmed();
        // Row 0 is taken out of the selection first, so that "12" does not come back with the
        // others. The rows are then marked in the order 4, 1, 3, but the result follows the list:
        // P1, P3, P4.
        l->setListSelect(0, false);
        for (int z : {4, 1, 3})
            l->setListSelect(z, true);
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
    });
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(mitAusgeschiedenen, (QStringList{"12", "P1", "P3", "P4"}));
    EXPECT_EQ(betriebF2, QStringList{"P2"});
    // a refill does not sort: the rows in the table's order (by number)
    EXPECT_EQ(alle, (QStringList{"12", "P1", "P2", "P3", "P4"}));
    // Three keys of ten characters each, with no separator, so a caller has to cut the result by
    // width.
    ASSERT_EQ(lauf.ergebnis.size(), 30);
    EXPECT_EQ(lauf.ergebnis, breit(u"P1"_s) + breit(u"P3"_s) + breit(u"P4"_s));
}

TEST_P(PersonalAuswahl, TheStaffRateList)
{
    const QString keine = u"Es wurden keine Verrechnungssätze für Personen gefunden !"_s;
    // A row shows the valid-from date, the person number and the name; for a standard rate the
    // number is empty.
    const QString standard1 = u"01.01.2024||Standard"_s, standard2 = u"01.01.2025||Standard"_s;
    const QString p1 = u"01.06.2024|P1|Becker, Bernd"_s, p3 = u"01.02.2024|P3|Adam, Zora"_s;
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
        bool meldung = false;
    };
    // The key has 18 characters: the number padded to ten and the date as year, month and day, so
    // P1's rate of 1 June 2024 gives "P1", eight blanks and 20240601. Mode 4 sorts by name, which
    // puts Adam before Becker, while modes 1 and 3 sort by number. P2's rate is missing because P2
    // belongs to F2. Unlike the person list, mode 2 compares from the start of the name, so
    // "ecker" finds nothing.
    const QList<Fall> faelle{
        {"empty text: the standard rates first, then the persons' (left ones too)", {false, 1, QString()}, true,
         {standard1, standard2, p1, p3}, 0, {}},
        {"STANDARD in any case: the standard rates alone", {false, 1, u" standard "_s}, true, {standard1, standard2},
         0, {}},
        {"mode 4 with an empty text: every person's rates, no standard rates", {false, 4, QString()}, true, {p3, p1},
         0, {}},
        {"mode 3: the row of the passed key", {false, 3, breit(u"P3"_s) + u"20240201"_s}, true, {p1, p3}, 1, {}},
        {"mode 1: one person: number and valid-from date", {false, 1, u"p1"_s}, false, {}, -1,
         breit(u"P1"_s) + u"20240601"_s},
        {"mode 2: the name's beginning only", {false, 2, u"ecker"_s}, false, {}, -1, {}, true},
        {"mode 2: the name's beginning", {false, 2, u"adam"_s}, false, {}, -1, breit(u"P3"_s) + u"20240201"_s},
        {"none: the message", {false, 1, u"zz"_s}, false, {}, -1, {}, true},
    };
    for (const Fall &f : faelle) {
        QStringList liste;
        // The callback has to close the form itself. If the form is not shown it does not run, and
        // the list stays empty as those cases expect.
        const Lauf lauf = laufen(u"tolobeaw"_s, f.argumente, [&](Auswahlform &a) {
            liste = zeilen(a);
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        EXPECT_EQ(liste, f.liste) << f.was;
        EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldung ? QStringList{keine} : QStringList{}) << f.was;
    }

    // a works change refills with the persons' rates alone; Weiter gives the
    // 18-character key of the current row
    QStringList nachWechsel;
    Lauf lauf = laufen(u"tolobeaw"_s, {false, 1, QString()}, [&](Auswahlform &a) {
        betriebWaehlen(a, "ALLE");
        nachWechsel = zeilen(a);
        // Row 1 after the change is P2's rate of 1 April 2024, so the key returned must be P2's
        // and not that of the row current at opening.
        a.auswahlListe()->setListIndex(1);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    // With every works chosen P2 joins the list, but only with the rate of type 1, and the
    // standard rates present at opening are gone.
    EXPECT_EQ(nachWechsel, (QStringList{p1, u"01.04.2024|P2|Meier, Anna"_s, p3}));
    EXPECT_EQ(lauf.ergebnis, breit(u"P2"_s) + u"20240401"_s);

    // a works list beginning with "*": every person's rates whatever the choice
    env.set(u"user_firm_nr"_s, u"*"_s);
    lauf = laufen(u"tolobeaw"_s, {false, 1, u"p"_s}, [&](Auswahlform &a) {
        betriebWaehlen(a, "F1");
        nachWechsel = zeilen(a);
        a.escape();
    });
    // Choosing F1 would leave two rows, P1 and P3, if the choice counted; the third is P2's.
    EXPECT_EQ(nachWechsel.size(), 3);

    // exactly one standard rate and "STANDARD": ten blanks and its date
    ASSERT_TRUE(current()
                    .execute(Query(u"DELETE FROM {lobe} WHERE \"pers_nr\" = '' AND \"giltab\" > ?"_s,
                                   {QDate(2024, 6, 1)}))
                    .ok());
    // The delete took the standard rate of 2025 and left that of 1 January 2024. A single hit is
    // returned without showing the form.
    lauf = laufen(u"tolobeaw"_s, {false, 1, u"STANDARD"_s});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, QString(10, u' ') + u"20240101"_s);
}

TEST_P(PersonalAuswahl, TheOlderPersonListAnswersTheFormsValue)
{
    // Filled by laufen with the value the form returns, which is a different channel from the key
    // in lauf.ergebnis.
    std::optional<QVariant> wert;
    QStringList liste;
    Lauf lauf = laufen(u"topersaw"_s, {}, [&](Auswahlform &a) {
        liste = zeilen(a);
        auto &f = static_cast<frmauswahl &>(a);
        // Rows 0 and 3 are Adam and Zwölf, so the value is P3 followed by 12: the order of the
        // list by surname, not that of the numbers.
        f.Getlistbox1->setListSelect(0, true);
        f.Getlistbox1->setListSelect(3, true);
        klick(f.Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_EQ(lauf.titel, u"Auswahl-Personen"_s);
    // the works of the user's record, by surname; persons who left are listed
    EXPECT_EQ(liste, (QStringList{u"Adam Zora|P3"_s, u"Becker Bernd|P1"_s, u"Heute Hans|P4"_s, u"Zwölf|12"_s}));
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), breit(u"P3"_s) + breit(u"12"_s));
    // This list answers through its value alone and leaves the stored key empty.
    EXPECT_EQ(lauf.ergebnis, QString());

    // The preset takes the place of the works from the user's record: only P2 of F2 is listed now,
    // although the record names F1.
    env.set(u"AuswahlPersonenVorgabe"_s, u"F2"_s);
    lauf = laufen(u"topersaw"_s, {}, [&](Auswahlform &a) {
        liste = zeilen(a);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command2);
    }, &wert);
    EXPECT_EQ(liste, QStringList{u"Meier Anna|P2"_s});
    // Cancelling still returns a value, an empty string, so a caller has to test the text and not
    // merely whether a value came back.
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), QString());
}

// Runs each test of the fixture once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PersonalAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
