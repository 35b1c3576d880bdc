// The group, vehicle-team and maintenance-kind lists of the vehicle pool,
// opened by name through the table of forms, on both engines: the groups of
// the kind asked for with the kind's message, the teams found by the
// beginning of their name and guarded by their right, the maintenance kinds
// without staff appointments and with several rows where the caller allows.
#include "forms/fuhrpark/fuhrparkauswahl.h"
#include "tests/forms/auswahltest.h"

#include "klassen/glgetlab/steuerelemente.h"

#include <QPushButton>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// Fixture for the pool's selection lists. Each test passes a form name and an argument list to
// laufen and compares the Lauf it returns: whether the list was shown, its row keys, the current
// row, the result and the messages. A callback given to laufen works on the open form. The
// expected values follow from the rows in seeds(), so changing one seed row can shift the
// expectations of several tests.
class FuhrparkAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        // glprog has no seed rows. The rights check at the end of the last test appends the one it
        // needs.
        return {u"glprog"_s, u"fmgp"_s, u"tefmkopf"_s, u"wart"_s, u"fuma"_s, u"fumavesa"_s, u"firm"_s};
    }
    QList<SeedRows> seeds() const override
    {
        // Numbers and names go through fromUtf8 because some hold umlauts, such as "Kolonne Süd"
        // or "ÖL". Plain ASCII codes like the kind can use fromLatin1.
        auto gruppe = [](const char *art, const char *nr, const char *bez) {
            return RowValues{{u"satzart"_s, QString::fromLatin1(art)}, {u"fmgp_nr"_s, QString::fromUtf8(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}};
        };
        auto team = [](const char *nr, const char *bez) {
            return RowValues{{u"team_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        // in and ex are the billing kinds for inside and outside, numbered as satzText reads them:
        // 4 is hours and kilometres, 3 kilometres alone. Without a sale date vkdat gets a null
        // QDate, and the vehicle counts as unsold.
        auto fuma = [](const char *art, const char *nr, const char *bez, const char *firm, int in, int ex,
                       QDate verkauft = {}) {
            return RowValues{{u"satzart"_s, QString::fromLatin1(art)}, {u"fuma_nr"_s, QString::fromUtf8(nr)},
                             {u"bez1"_s, QString::fromUtf8(bez)},     {u"firm_nr"_s, QString::fromLatin1(firm)},
                             {u"verart1_in"_s, in},                   {u"verart1_ex"_s, ex},
                             {u"vkdat"_s, verkauft}};
        };
        auto wart = [](const char *nr, const char *bez, bool pers) {
            return RowValues{{u"wart_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"perswart"_s, pers}};
        };
        // The rows lie on the edges the tests probe. Vehicles 100 and 102 are sold one day apart,
        // and the lists treat the first as sold and the second as still there. Vehicle 20 belongs
        // to works F2, so a user of F1 does not see it. Number 10 exists under F, M and I, so a
        // key without its kind would be ambiguous. The rate set with an empty number is the
        // standard one of kind F.
        return {{u"fmgp"_s,
                 {gruppe("F", "LKW", "Lastwagen"), gruppe("F", "PKW", "Personenwagen"), gruppe("M", "BAG", "Bagger")}},
                {u"tefmkopf"_s, {team("T1", "Kolonne Nord"), team("T2", "Nordkolonne"), team("T3", "Kolonne Süd")}},
                {u"wart"_s, {wart("TÜV", "Hauptuntersuchung", false), wart("ÖL", "Ölwechsel", false),
                             wart("ARZT", "Betriebsarzt", true)}},
                {u"fuma"_s,
                 {fuma("F", "10", "Lkw groß", "F1", 4, 3), fuma("F", "100", "Pritsche", "F1", 1, 1, QDate(2026, 3, 15)),
                  fuma("F", "102", "Kran", "F1", 1, 1, QDate(2026, 3, 16)), fuma("F", "20", "Kipper", "F2", 2, 2),
                  fuma("M", "10", "Bagger", "F1", 2, 0), fuma("I", "10", "Tisch", "F1", 0, 0)}},
                {u"fumavesa"_s,
                 {RowValues{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"10"_s}, {u"giltab"_s, QDate(2024, 1, 1)},
                            {u"estd1_in"_s, 25.0}, {u"ekm1_in"_s, 0.5}, {u"ekm1_ex"_s, 1234.5}},
                  RowValues{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"10"_s}, {u"giltab"_s, QDate(2027, 1, 1)},
                            {u"estd1_in"_s, 99.0}},
                  RowValues{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"100"_s}, {u"giltab"_s, QDate(2020, 5, 1)}},
                  RowValues{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, QString()}, {u"giltab"_s, QDate(2024, 1, 1)}},
                  RowValues{{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"10"_s}}}},
                {u"firm"_s, {RowValues{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}},
                             RowValues{{u"firm_nr"_s, u"F2"_s}, {u"bez"_s, u"Gärtnerei"_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // F1 is the default works. The vehicle list test overwrites it for each of its cases.
        env.set(u"user_firm_nr"_s, u"F1"_s);
        fuhrparkAuswahlAnmelden();
    }
};

// Builds the key the vehicle lists return: one character for the kind and the number padded to 20.
// fz("F", "10") is "F10" followed by 18 blanks, 21 characters in all.
QString fz(const char *art, const char *nr)
{
    return QString::fromLatin1(art) + breit(QString::fromLatin1(nr), 20);
}

TEST_P(FuhrparkAuswahl, TheVehicleListByKindWorksSaleAndPattern)
{
    const QString keine = u"Es wurden keine Fahrzeuge/Maschinen gefunden !"_s;
    struct Fall {
        const char *was;
        const char *betriebe;
        // In this order: several vehicles allowed, search mode, kind, search text. The text may be
        // left out.
        QVariantList argumente;
        QStringList liste; // column 9 of the shown rows; empty: not shown
        // Zero-based index of the current row, -1 where no list is shown.
        int aktuell;
        QString ergebnis;
        QStringList meldungen;
    };
    // A single hit is returned at once without showing the list, several hits open it, and no hit
    // gives a message. For kind F the beginning "10" fits 10, 100 and 102, but 100 is sold, so two
    // rows remain. In mode 3 the passed number does not narrow the list: it makes F20, at index 2,
    // the current row, and with kind A the current row stays at 0.
    const QList<Fall> faelle{
        {"kind A: every kind but inventory of the user's works, unsold", "F1", {false, 1, u"A"_s, u"*"_s},
         {"F10", "F102", "M10"}, 0, {}, {}},
        {"no search text passed: every row", "F1", {false, 1, u"A"_s}, {"F10", "F102", "M10"}, 0, {}, {}},
        {"mode 1: the number's beginning", "F1", {false, 1, u"F"_s, u"10"_s}, {"F10", "F102"}, 0, {}, {}},
        {"one vehicle: kind and number, 21 characters", "F1", {false, 1, u"M"_s, u"1"_s}, {}, -1, fz("M", "10"), {}},
        {"mode 2: the three names joined", "F1", {false, 2, u"F"_s, u"lkw g"_s}, {}, -1, fz("F", "10"), {}},
        {"inventory only with kind I", "F1", {false, 1, u"I"_s, u"*"_s}, {}, -1, fz("I", "10"), {}},
        {"no inventory: its message", "F1", {false, 1, u"I"_s, u"zz"_s}, {}, -1, {},
         {u"Es wurden kein Inventar gefunden !"_s}},
        {"no vehicle: the message", "F1", {false, 1, u"F"_s, u"zz"_s}, {}, -1, {}, {keine}},
        {"a works list with *: every works; mode 3 with one kind: the passed vehicle current", "*",
         {false, 3, u"F"_s, breit(u"20"_s, 20)}, {"F10", "F102", "F20"}, 2, {}, {}},
        {"mode 3 with kind A: the first row stays current", "*", {false, 3, u"A"_s, breit(u"20"_s, 20)},
         {"F10", "F102", "F20", "M10"}, 0, {}, {}},
    };
    for (const Fall &f : faelle) {
        // Set anew in each round, since the value would otherwise carry over from the case before.
        env.set(u"user_firm_nr"_s, QString::fromLatin1(f.betriebe));
        const Lauf lauf = laufen(u"tofumaaw"_s, f.argumente);
        // An empty expected list stands for "not shown", so a case cannot express a list that
        // opens without rows.
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldungen) << f.was;
    }
}

TEST_P(FuhrparkAuswahl, TheVehicleListsControlsRatesAndSeveralVehicles)
{
    QStringList zeilenAnfang, mitVerkauften, nurFahrzeuge;
    bool knoepfeAn = false;
    // The callback runs while the form is open. It gathers what it sees in the outer variables,
    // which are checked once laufen has returned.
    const Lauf lauf = laufen(u"tofumaaw"_s, {true, 1, u"A"_s, u"*"_s}, [&](Auswahlform &a) {
        // The cast is valid because the name tofumaaw opens exactly this form. A different name in
        // the call above would need a different type here.
        auto &f = static_cast<tofumaaw &>(a);
        knoepfeAn = f.cmdFahrzeuge->isEnabled();
        zeilenAnfang = zeilen(a);
        // Adds the sold vehicle 100, so the rows become F10, F100, F102, M10. The button for
        // vehicles then takes M10 away and leaves the sold one in.
        f.chkVerkauft->setChecked(true);
        for (int z = 0; z < a.auswahlListe()->ListCount(); ++z)
            mitVerkauften << a.schluessel(z).trimmed();
        klick(f.cmdFahrzeuge);
        for (int z = 0; z < a.auswahlListe()->ListCount(); ++z)
            nurFahrzeuge << a.schluessel(z).trimmed();
        // Index 2 is F102 in the list as it stands after both changes. The first row is current
        // and counts as selected too, so the result holds two keys of 21 characters one after the
        // other.
        a.auswahlListe()->setListSelect(2, true);
        klick(f.Butweiterabbrechen1->Command1);
    });
    EXPECT_TRUE(knoepfeAn);
    // the rates valid today: hours and kilometres inside, kilometres outside
    ASSERT_EQ(zeilenAnfang.size(), 3);
    // Billing kind 4 inside gives the hour and the kilometre text with two blanks between them,
    // kind 3 outside the kilometre text alone. The set from 2027 with 99,00 per hour is not valid
    // yet and must not appear.
    EXPECT_EQ(zeilenAnfang.at(0), u"F|10|F1|Lkw groß|||25,00/Std  0,50/Km|1.234,50/Km|F10"_s);
    EXPECT_EQ(zeilenAnfang.at(2), u"M|10|F1|Bagger|||||M10"_s); // no rate set: no texts
    EXPECT_EQ(mitVerkauften, (QStringList{"F10", "F100", "F102", "M10"}));
    EXPECT_EQ(nurFahrzeuge, (QStringList{"F10", "F100", "F102"}));
    EXPECT_EQ(lauf.ergebnis, fz("F", "10") + fz("F", "102"));

    // the kind buttons are off for a single kind
    laufen(u"tofumaaw"_s, {false, 1, u"F"_s, u"*"_s}, [&](Auswahlform &a) {
        // The variable is still true from the first run, so the false expected below also proves
        // that this callback ran.
        knoepfeAn = static_cast<tofumaaw &>(a).cmdAlle->isEnabled();
        a.escape();
    });
    EXPECT_FALSE(knoepfeAn);
}

TEST_P(FuhrparkAuswahl, TheRateSetList)
{
    const QString keine = u"Es wurden keine in Frage kommenden Verrechnungssätze für Fahrzeuge/Maschinen gefunden !"_s;
    struct Fall {
        const char *was;
        // Same order as for the vehicle list: several allowed, mode, kind, search text.
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis;
        QStringList meldungen;
    };
    // The result is the 21 characters of fz and the date as yyyyMMdd, 29 in all. A missing date
    // becomes eight blanks, which keeps the length. Vehicles 102 and 20 have no rate set and so no
    // row, and the standard set is missing from the "*" list. The word STANDARD is found in small
    // letters and with a leading blank as well.
    const QList<Fall> faelle{
        {"each rate set of each vehicle of the kind, sold ones too", {false, 1, u"F"_s, u"*"_s},
         {u"01.01.2024|F|Lkw groß|||10"_s, u"01.01.2027|F|Lkw groß|||10"_s, u"01.05.2020|F|Pritsche|||100"_s}, {}, {}},
        {"one rate set: kind, number and date", {false, 1, u"F"_s, u"100"_s}, {}, fz("F", "100") + u"20200501"_s, {}},
        {"a rate set without a date: eight blanks", {false, 1, u"M"_s, u"*"_s}, {}, fz("M", "10") + QString(8, u' '),
         {}},
        {"STANDARD: the kind's standard rate sets", {false, 1, u"F"_s, u" standard"_s}, {},
         fz("F", "") + u"20240101"_s, {}},
        {"kind A has no standard rate sets", {false, 1, u"A"_s, u"STANDARD"_s}, {}, {}, {keine}},
        {"no inventory: its message", {false, 1, u"I"_s, u"*"_s}, {}, {}, {u"Es wurde kein Inventar gefunden !"_s}},
    };
    for (const Fall &f : faelle) {
        // Declared inside the loop so that it is empty for each case. Where no list opens, the
        // callback leaves it untouched and it matches the empty expectation.
        QStringList z;
        const Lauf lauf = laufen(u"tofumavesaaw"_s, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            // Leaving with escape gives an empty result, which is what the case with a shown list
            // expects.
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldungen) << f.was;
    }
    // several selected (the current first row and the last): the first one only
    const Lauf eins = laufen(u"tofumavesaaw"_s, {true, 1, u"F"_s, u"*"_s}, [](Auswahlform &a) {
        // Selects the set of vehicle 100 in addition to the current first row. Its key must not
        // turn up in the result, unlike in the vehicle list, which joins the keys.
        a.auswahlListe()->setListSelect(2, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(eins.titel, u"Auswahl Verrechnungssätze Fuhrpark/Maschinen"_s);
    EXPECT_EQ(eins.ergebnis, fz("F", "10") + u"20240101"_s);
}

// satzText needs no database, so this is a plain TEST that runs once and not once per engine.
TEST(Fahrzeugsaetze, RateTextsByBillingKind)
{
    struct Fall {
        int verart;
        double pauschal, stunde, km;
        const char *text;
    };
    // The billing kind decides which amounts count: 1 the flat rate, 2 the hour, 3 the kilometre,
    // 4 hour and kilometre. An amount of zero drops its part, so kind 4 with 0 and 0.5 gives
    // "0,50/Km" alone. Kinds 0 and 9 give an empty text although all three amounts are set.
    const QList<Fall> faelle{
        {1, 12345.5, 0, 0, "12.345,50/Pausch"}, {2, 0, 25, 0, "25,00/Std"},  {3, 0, 0, 0.8, "0,80/Km"},
        {4, 0, 25, 0.5, "25,00/Std  0,50/Km"},  {4, 0, 25, 0, "25,00/Std"},  {4, 0, 0, 0.5, "0,50/Km"},
        {2, 0, 0, 0, ""},                      {0, 1, 2, 3, ""},             {9, 1, 2, 3, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::fuhrpark::satzText(f.verart, f.pauschal, f.stunde, f.km), QString::fromUtf8(f.text)) << f.verart;
}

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
    // Mode 2 differs by form: for groups "wagen" is found inside Lastwagen and Personenwagen,
    // while for teams "nord" finds Nordkolonne but not "Kolonne Nord". Upper and lower case do not
    // matter. ÖL must come before TÜV on both engines, where a plain byte order would put Ö behind
    // T. The search for "arzt" names an existing row, which is left out because perswart is set.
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

    // The third argument allows several rows. Mode 2 sorts by name, so index 1 is Ölwechsel,
    // selected in addition to the current first row.
    const Lauf mehrere = laufen(u"towartawneu"_s, {2, u"*"_s, true}, [](Auswahlform &a) {
        a.auswahlListe()->setListSelect(1, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(mehrere.titel, u"Auswahl Wartungsasrten"_s);
    EXPECT_EQ(mehrere.ergebnis, breit(u"TÜV"_s) + breit(u"ÖL"_s)); // by name: Hauptuntersuchung, Ölwechsel

    // Stands after the case loop because it changes glprog and the rights for the rest of the
    // test, and the team list opened there no longer opens here.
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    // The right is entered under TOTEFMAW, although the form is opened as totefmawneu.
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"TOTEFMAW"_s}, {u"byte"_s, 1}}));
    s.close(u"glprog"_s);
    env.set(u"rechteprog"_s, u"0"_s);
    const Lauf verboten = laufen(u"totefmawneu"_s, {1});
    EXPECT_FALSE(verboten.gezeigt);
    EXPECT_EQ(verboten.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
}

// Runs each TEST_P of the fixture once per engine with the same expectations, so sorting and
// searching have to agree between SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, FuhrparkAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
