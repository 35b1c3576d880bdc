// The master-data export to the mobile devices on both engines against the
// test MariaDB: the lines of each kind in name or number order, texts that
// would shift a device's fields, the two installation rules, plans sent once
// and appended, a deactivated device ending the run, a failing kind named
// while the others are written, the web database unreachable; emptying the
// table and removing deleted devices' rows.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/stapelutil/geraeteexport.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// The first test calls the line builders directly and needs no database. The others store rows in
// the local tables, point the setting odbcweb at a MariaDB server, run the export and read the
// result back from its table mob_expo. They check three outcomes side by side: the text sent per
// device and kind, the marks left in the local tables, and the message boxes. The setting has to
// be in place before each export.
TEST(Geraetezeilen, FieldsNeverShiftAndTheVehicleKindsStandInTenPlaces)
{
    // The semicolon, the carriage return and the line feed each become one blank, hence three
    // blanks before the x, and the number loses its outer blanks.
    EXPECT_EQ(personenzeile(u" P1 "_s, u"O'Neil;\r\nx"_s, u"Eva"_s), u"P1;O'Neil   x;Eva;"_s)
        << "an apostrophe stays in an uncleaned field";
    // Each number is right-aligned in ten places, so 2 is written as nine blanks and the digit;
    // the empty text still keeps its field.
    EXPECT_EQ(fahrzeugzeile(u"F1"_s, u"Lkw 'Max'"_s, QString(), u"F"_s, 2, 1),
              u"F1;Lkw Max ;;F;         2;         1;"_s);
    Auftragszeile z;
    z.auft_nr = u"A1"_s;
    z.text = u"Hecke; schneiden\n\"dringend\""_s;
    // A kind that is given wins over both flags. Without one the first flag gives X, then the
    // second gives D, and with neither set the result is E.
    z.art = auftragsart(u"B"_s, true, true);
    EXPECT_EQ(z.art, u"B"_s);
    EXPECT_EQ(auftragsart(QString(), true, true), u"X"_s);
    EXPECT_EQ(auftragsart(QString(), false, true), u"D"_s);
    EXPECT_EQ(auftragsart(QString(), false, false), u"E"_s);
    const QString zeile = auftragszeile(z);
    // The count guards the field positions: had the semicolon in the text survived, there would be
    // 14. It becomes a blank, which together with the blank after it makes the two in "Hecke
    // schneiden".
    EXPECT_EQ(zeile.count(u';'), 13) << zeile.toStdString();
    EXPECT_TRUE(zeile.startsWith(u"A1;Hecke  schneiden"_s)) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(u'"') || zeile.contains(u'\n')) << zeile.toStdString();
}

class Geraeteexport_ : public vz::test::BhTest {
protected:
    // Tables that get no rows in SetUp, such as fuma and obje, are listed as well.
    QStringList tabellen() const override
    {
        return {u"mob_unit"_s, u"info"_s, u"pers"_s,   u"fuma"_s, u"hhst"_s,     u"ortsteil"_s, u"auftkopf"_s,
                u"aart"_s,     u"zkto"_s, u"kost"_s,   u"arti"_s, u"artieinh"_s, u"auftplan"_s, u"obje"_s,
                u"strasse"_s};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before rows are stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        speichern(u"info"_s, {{{u"plz"_s, 100}}});
        // Name order and number order differ on purpose: Abel is P2 and Zorn is P1. P9 has a
        // leaving date and must not show up in the export.
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Abel"_s}, {u"name2"_s, u"Udo"_s}},
                              {{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Zorn"_s}, {u"name2"_s, u"Ina"_s}},
                              {{u"pers_nr"_s, u"P9"_s}, {u"name1"_s, u"Weg"_s}, {u"ausdat"_s, QDate(2025, 1, 31)}}});
        speichern(u"kost"_s, {{{u"kost_nr"_s, u"K10"_s}, {u"bez"_s, u"Winterdienst"_s}}});
        // The two accounts differ in typ, and only Z4 with typ 4 is expected on the device.
        speichern(u"zkto"_s, {{{u"zkto_nr"_s, u"A1"_s}, {u"bez"_s, u"Erschwernis"_s}, {u"typ"_s, 1}},
                              {{u"zkto_nr"_s, u"Z4"_s}, {u"bez"_s, u"Schmutz"_s}, {u"typ"_s, 4}}});
        // Article 2000 is deactivated and is expected to stay out; unit 2 of the others is
        // resolved to its name through artieinh.
        speichern(u"arti"_s, {{{u"arti_nr"_s, u"1000"_s}, {u"bez"_s, u"Kies"_s}, {u"einheit"_s, 2}},
                              {{u"arti_nr"_s, u"X1"_s}, {u"bez"_s, u"Salz"_s}, {u"einheit"_s, 2}},
                              {{u"arti_nr"_s, u"2000"_s}, {u"bez"_s, u"Alt"_s}, {u"deaktiv"_s, true}}});
        speichern(u"artieinh"_s, {{{u"artieinh_nr"_s, 2}, {u"bez"_s, u"Tonne"_s}}});
        speichern(u"auftplan"_s, {{{u"auft_nr"_s, u"A7"_s}, {u"plan_nr"_s, 1}, {u"anpers_nr"_s, u"P1"_s},
                                   {u"vonplandat"_s, QDate(2026, 3, 17)}, {u"text"_s, u"Mähen"_s}, {u"wichtig"_s, 1}}});
        // U1 and U2 belong to the same person and both ask for Planung, so they compete for plan
        // A7. Personen is the one kind in U1's sort list, and also the one whose expected lines
        // depart from number order.
        speichern(u"mob_unit"_s, {{{u"unit_nr"_s, u"U1"_s}, {u"pers_nr"_s, u"P1"_s},
                                   {u"unitexport"_s, u"Personen,Zuschläge,Kostenstellen,Material,Planung,"_s},
                                   {u"unitexsort"_s, u"Personen,"_s}},
                                  {{u"unit_nr"_s, u"U2"_s}, {u"pers_nr"_s, u"P1"_s}, {u"unitexport"_s, u"Planung,"_s}},
                                  {{u"unit_nr"_s, u"U3"_s}, {u"deaktiv"_s, true}, {u"unitexport"_s, u"Personen,"_s}}});
        oeffnen(u"mob_unit"_s, u"mob_unit_1"_s);
    }
    // Returns the stored text of one device and kind with each carriage return shown as a bar. The
    // brackets added in SQL keep an empty text apart from a missing row: "[]" comes back as an
    // empty string, no row as "<keine>". Several rows would be joined by "#", so a duplicate makes
    // the comparison fail.
    QString webinhalt(const char *unit, const char *bez)
    {
        const QStringList r = vz::test::mariaDbColumn(
            u"SELECT CONCAT('[', REPLACE(Inhalt, '\\r', '|'), ']') FROM mob_expo WHERE UNIT_ID = '%1' AND Bez = '%2'"_s.arg(
                QLatin1String(unit), QLatin1String(bez)));
        return r.isEmpty() ? u"<keine>"_s : r.join(u'#').mid(1).chopped(1);
    }
};

TEST_P(Geraeteexport_, EachKindIsSentInItsOrderAndPlansOnceToTheFirstDevice)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    const Geraeteexport e = geraeteExportieren(form(), {u"U1"_s, u"U2"_s});
    ASSERT_TRUE(e.ok()) << e.fehler.join(u'\n').toStdString();
    EXPECT_EQ(boxes().last(), u"Export erfolgreich abgeschlossen."_s);
    EXPECT_EQ(webinhalt("U1", "pers"), u"P2;Abel;Udo;|P1;Zorn;Ina;|"_s) << "name order; the leaver is not sent";
    EXPECT_EQ(webinhalt("U1", "zkto"), u"Z4;Schmutz;;|"_s);
    EXPECT_EQ(webinhalt("U1", "kost"), u"K10;Winterdienst;|"_s);
    EXPECT_EQ(webinhalt("U1", "arti"), u"1000;Kies;2;Tonne;|X1;Salz;2;Tonne;|"_s);
    // The units have no name of their own in U1's export list, yet they are sent along with
    // Material.
    EXPECT_EQ(webinhalt("U1", "artieinh"), u"2;Tonne;|"_s);
    EXPECT_EQ(webinhalt("U1", "planungen"), u"P;A7;1;17.03.2026;P1;;;;Mähen;1;Ina Zorn;;;;|"_s);
    // U2 has a row with empty text because Planung is in its list, whereas fuma, which U1 does not
    // list, has no row at all.
    EXPECT_EQ(webinhalt("U2", "planungen"), QString()) << "the plan went to the first device of its person";
    EXPECT_EQ(webinhalt("U1", "fuma"), u"<keine>"_s);
    EXPECT_EQ(gespeichert(u"auftplan"_s, u"exportiert"_s), QList<QVariant>{true});
    // Comparing with a second reading of the clock needs a clock that does not advance between the
    // export and this line.
    EXPECT_EQ(gespeichert(u"mob_unit"_s, u"export_ts"_s, vz::test::gleich("unit_nr", u"U1"_s)).front().toDateTime(),
              vz::Clock::now());

    // a second run replaces every kind but the plans, which grow by the new ones
    speichern(u"auftplan"_s, {{{u"auft_nr"_s, u"A8"_s}, {u"plan_nr"_s, 2}, {u"anpers_nr"_s, u"P1"_s}}});
    ASSERT_TRUE(geraeteExportieren(form(), {u"U1"_s}).ok());
    EXPECT_EQ(webinhalt("U1", "pers"), u"P2;Abel;Udo;|P1;Zorn;Ina;|"_s);
    // A7 appears once although it is still in auftplan, because the first run marked it as
    // exported. A8 was stored without date, text or wichtig, which gives empty fields and a 0.
    EXPECT_EQ(webinhalt("U1", "planungen"),
              u"P;A7;1;17.03.2026;P1;;;;Mähen;1;Ina Zorn;;;;|P;A8;2;;P1;;;;;0;Ina Zorn;;;;|"_s);
}

TEST_P(Geraeteexport_, ADeactivatedDeviceEndsTheRunAndAnUnreachableDatabaseTouchesNothing)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    // The deactivated device comes first, so that a run which merely skipped it would still have
    // written U1; the missing row below shows that it stopped.
    Geraeteexport e = geraeteExportieren(form(), {u"U3"_s, u"U1"_s});
    EXPECT_EQ(e.deaktiviert, u"U3"_s);
    EXPECT_EQ(boxes(), QStringList{u"Gerät U3 ist Deaktiviert!"_s});
    EXPECT_EQ(webinhalt("U1", "pers"), u"<keine>"_s);

    // The boxes are compared as a whole list, so the message of the first run has to go first.
    interaction().clear();
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->deadDsn);
    e = geraeteExportieren(form(), {u"U1"_s});
    EXPECT_EQ(e.fehler, QStringList{u"Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."_s});
    EXPECT_EQ(boxes(), QStringList{u"Es sind folgende Fehler aufgetreten: \rEs konnte keine ODBC-Verbindung zur "
                                   "Datenbank hergestellt werden.\r"_s});
    // The plan stays unmarked, so a later run that reaches the database can still send it.
    EXPECT_EQ(gespeichert(u"auftplan"_s, u"exportiert"_s), QList<QVariant>{false});
}

TEST_P(Geraeteexport_, EmptyingTheTableAndRemovingDeletedDevices)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    // without the table the removal reports its failure
    EXPECT_FALSE(geraeteAusExportLoeschen({u"U1"_s}));
    EXPECT_EQ(boxes().last(), u"Fehler beim löschen des Gerätes aus der Export-Tabelle"_s);
    // The export creates the table, after which the same removal succeeds.
    ASSERT_TRUE(geraeteExportieren(form(), {u"U1"_s, u"U2"_s}).ok());
    EXPECT_TRUE(geraeteAusExportLoeschen({u"U1"_s}));
    EXPECT_EQ(boxes().last(), u"Das Gerät wurde erfolgreich gelöscht."_s);
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT DISTINCT UNIT_ID FROM mob_expo"_s), QStringList{u"U2"_s});
    // The answer has to be set before the call that asks the question. With No the function
    // returns false and U2's single row, the empty planning text, is still counted.
    interaction().answer(Answer::No);
    EXPECT_FALSE(exportTabelleLeeren());
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT COUNT(*) FROM mob_expo"_s), QStringList{u"1"_s});
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(exportTabelleLeeren());
    EXPECT_EQ(boxes().last(), u"Export-Tabelle wurde erfolgreich geleert."_s);
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT COUNT(*) FROM mob_expo"_s), QStringList{u"0"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Geraeteexport_, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
