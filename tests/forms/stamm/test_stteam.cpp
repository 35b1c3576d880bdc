// The team cards sttepe (staff teams) and sttefm (vehicle teams) on both
// engines: opened by name as the start masks open them; a team created with
// its members, changed, refused under a stored key and deleted with its
// members; a member once per team; the vehicle team and activity group a
// staff team names must exist; the delete guards; the read right only.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/stteam.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/stammtest.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

// Drives one card class, stteam, under two form names, so most checks run from a table of cases
// for staff and vehicle teams. Each dialog test registers the forms, gives beimDialog a callback
// that works the card, and only then calls oeffneForm, which brings the card up and runs the
// callback. What was stored is read back by separate queries, independent of what the card shows.
// Message boxes collect in interaction(), which loops clear at the start of a pass, and the answer
// to a question has to be set before the call that asks it.
class Teams : public StammTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because the caller gets a pointer into its buffer, which a local
        // QByteArray would free on return. tourkopf is listed although no tour is seeded: the
        // delete guard test inserts one.
        static const QByteArray text = tabellenAus({"glprog", "tepekopf", "tepe", "tefmkopf", "tefm", "pers", "fuma", "grup",
                                     "tourkopf"});
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        // The rows are chosen in contrasts: F1 and M7 differ in satzart, G1 and G2 in typ. T1 and
        // FT1 have one member each, so an untouched seed reads back as "P1-0" and "FF1"; P1 has no
        // teamleiter value, which reads as 0.
        return {
            {u"pers"_s, {feldwerte({{"pers_nr", u"P1"_s}, {"name1", u"Berger"_s}, {"name2", u"Anna"_s}}),
                         feldwerte({{"pers_nr", u"P2"_s}, {"name1", u"Klein"_s}, {"name2", u"Otto"_s}})}},
            {u"fuma"_s, {feldwerte({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"bez1", u"Unimog"_s}}),
                         feldwerte({{"satzart", u"M"_s}, {"fuma_nr", u"M7"_s}, {"bez1", u"Rüttler"_s}})}},
            {u"grup"_s, {feldwerte({{"typ", u"T"_s}, {"grup_nr", u"G1"_s}, {"bez", u"Pflege"_s}}),
                         feldwerte({{"typ", u"A"_s}, {"grup_nr", u"G2"_s}, {"bez", u"Aufträge"_s}})}},
            {u"tefmkopf"_s, {feldwerte({{"team_nr", u"FT1"_s}, {"bez", u"Fahrzeuge Nord"_s}})}},
            {u"tefm"_s, {feldwerte({{"team_nr", u"FT1"_s}, {"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}})}},
            {u"tepekopf"_s, {feldwerte({{"team_nr", u"T1"_s}, {"bez", u"Kolonne Süd"_s}})}},
            {u"tepe"_s, {feldwerte({{"team_nr", u"T1"_s}, {"pers_nr", u"P1"_s}})}},
        };
    }
    static void mitglied(stteam &k, const QString &art, const QString &nr)
    {
        // Returns nothing: whether the member was taken shows only in the row count and the
        // message boxes. Staff cases pass an empty kind, so artfeld() is not touched for them.
        k.getMitglied->setSchluessel(nr);
        if (!art.isEmpty())
            k.getMitglied->artfeld()->setWert(art);
        klicken(k.cmdHinzufuegen);
    }
    static void waehlen(stteam &k, const QString &nr)
    {
        // Setting the value is only half of a selection; getcboSuchValid then has to run for the
        // card to take up the chosen team. getcboSuch must be a getcombobox, since the cast result
        // is used directly.
        qobject_cast<getcombobox *>(k.getcboSuch)->setWert(nr);
        k.getcboSuchValid();
    }
    // The stored members of a team, joined ("P1-0,P2-1" or "FF1,MM7").
    QString gespeicherteMitglieder(bool personen, const QString &team)
    {
        // The sorting makes the result independent of the order of entry: staff by number,
        // vehicles by satzart first, so F1 stands before M7. Values are trimmed in case an engine
        // pads them, and a failed query gives the same empty string as a team without members.
        auto r = programm->query(db::Query(
            personen ? u"SELECT \"pers_nr\", \"teamleiter\" FROM {tepe} WHERE \"team_nr\" = ? ORDER BY 1"_s
                     : u"SELECT \"satzart\", \"fuma_nr\" FROM {tefm} WHERE \"team_nr\" = ? ORDER BY 1, 2"_s,
            {team}));
        QStringList out;
        for (const auto &z : r ? r->rows : QList<QList<QVariant>>())
            out << (personen ? z.value(0).toString().trimmed() + u'-' + (z.value(1).toBool() ? u"1"_s : u"0"_s)
                             : z.value(0).toString().trimmed() + z.value(1).toString().trimmed());
        return out.join(u',');
    }
};

TEST_P(Teams, EachTeamCardCreatesChangesAndDeletesATeamWithItsMembers)
{
    stammformenAnmelden();
    // The third member of each case repeats the first to provoke the refusal. The two expected
    // strings are the members after the first save and after row 0 is removed.
    const struct {
        const char *form;
        bool personen;
        QList<std::pair<const char *, const char *>> mitglieder; // kind, number
        const char *gespeichert;
        const char *nachAenderung;
        const char *doppelt;
    } faelle[] = {
        {"sttepe", true, {{"", "P1"}, {"", "P2"}, {"", "P1"}}, "P1-0,P2-1", "P2-1",
         "Die Person P1 gehört dem Team bereits an."},
        {"sttefm", false, {{"F", "F1"}, {"M", "M7"}, {"F", "F1"}}, "FF1,MM7", "MM7", "F1 gehört dem Team bereits an."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.form);
        interaction().clear();
        const QString kopf = f.personen ? u"tepekopf"_s : u"tefmkopf"_s;
        bool gezeigt = false;
        // gezeigt proves that the callback ran; if the card never appeared, none of the checks
        // inside would be made. An ASSERT in the callback leaves only the callback, so the checks
        // after oeffneForm still run.
        beimDialog<stteam>([&](stteam &k) {
            gezeigt = true;
            ASSERT_TRUE(k.Neu());
            // Typed in small letters but looked up as NEU1 below, so the card has to turn the
            // number into capitals before it stores it.
            eintippen(k.getTeam_nr, u"neu1"_s);
            eintippen(k.getBez, u"Neues Team"_s);
            for (const auto &[art, nr] : f.mitglieder)
                mitglied(k, QString::fromLatin1(art), QString::fromLatin1(nr));
            // Three adds, two rows: the repeated member was refused when it was added, not at the
            // save.
            ASSERT_EQ(k.grdMitglieder->rowCount(), 2);
            if (f.personen) {
                // Row 1 is P2, which is why the stored staff members read "P1-0,P2-1".
                k.setTeamleiter(1, true);
                k.getTefm->setSchluessel(u"FT1"_s);
                k.getGrup->setSchluessel(u"G1"_s);
            }
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
            EXPECT_EQ(gespeicherteMitglieder(f.personen, u"NEU1"_s), QString::fromLatin1(f.gespeichert));
            if (f.personen) {
                EXPECT_EQ(gespeichert(kopf, u"team_nr"_s, u"NEU1"_s, u"tefm_nr"_s).toString(), u"FT1"_s);
                EXPECT_EQ(gespeichert(kopf, u"team_nr"_s, u"NEU1"_s, u"grup_nr"_s).toString(), u"G1"_s);
            }
            // changed: the first member removed, the name changed
            k.mitgliedEntfernen(0);
            eintippen(k.getBez, u"geaendert"_s);
            // This save meets a team that already exists and must update it: the new name replaces
            // the old one, and the removed member's stored row goes, leaving "P2-1" or "MM7".
            EXPECT_TRUE(k.Speichern());
            EXPECT_EQ(gespeichert(kopf, u"team_nr"_s, u"NEU1"_s).toString(), u"geaendert"_s);
            EXPECT_EQ(gespeicherteMitglieder(f.personen, u"NEU1"_s), QString::fromLatin1(f.nachAenderung));
            // the same number again
            ASSERT_TRUE(k.Neu());
            eintippen(k.getTeam_nr, u"NEU1"_s);
            eintippen(k.getBez, u"doppelt"_s);
            // The number is rejected at the save, not while typing. The unsaved new team is then
            // discarded so that another one can be selected.
            EXPECT_FALSE(k.Speichern());
            EXPECT_TRUE(k.Verwerfen());
            // deleted with its members; the seeded team keeps its own
            waehlen(k, u"NEU1"_s);
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(k.Loeschen());
            EXPECT_FALSE(gespeichert(kopf, u"team_nr"_s, u"NEU1"_s).isValid());
            EXPECT_EQ(gespeicherteMitglieder(f.personen, u"NEU1"_s), QString());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.form)));
        EXPECT_TRUE(gezeigt);
        // The order follows the callback: member refused, number refused, deletion asked. Since
        // the list is compared whole, it also proves that the successful saves and the leaving
        // show no box.
        EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
                  std::string(f.doppelt) + " | Diese Nummer ist bereits angelegt ! | Wollen Sie diesen Datensatz "
                                           "wirklich löschen ?");
    }
    EXPECT_EQ(gespeicherteMitglieder(true, u"T1"_s), u"P1-0"_s);
    EXPECT_EQ(gespeicherteMitglieder(false, u"FT1"_s), u"FF1"_s);
}

TEST_P(Teams, AStaffTeamNamesAVehicleTeamAndAnActivityGroupThatExist)
{
    stammformenAnmelden();
    // Each case sets one reference and leaves the other empty, so one message is expected. FT9 is
    // in no table; G2 does exist in grup, but with typ A, while the G1 accepted above has typ T.
    const struct {
        const char *tefm, *grup, *meldung;
    } faelle[] = {
        {"FT9", "", "Das Fahrzeugteam FT9 ist nicht vorhanden!"},
        {"", "G2", "Die Tätigkeitsgruppe G2 ist nicht vorhanden!"}, // a group of another kind
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.meldung);
        interaction().clear();
        beimDialog<stteam>([&](stteam &k) {
            ASSERT_TRUE(k.Neu());
            eintippen(k.getTeam_nr, u"T2"_s);
            eintippen(k.getBez, u"Team"_s);
            // Tests the first character, so an empty string leaves the field as Neu() set it.
            if (*f.tefm)
                k.getTefm->setSchluessel(QString::fromLatin1(f.tefm));
            if (*f.grup)
                k.getGrup->setSchluessel(QString::fromLatin1(f.grup));
            EXPECT_FALSE(k.Speichern());
            // The refused team is still open as a new record. Discarding it first lets the card
            // close without a further box, which the exact comparison below would catch.
            EXPECT_TRUE(k.Verwerfen());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"sttepe"_s));
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.meldung)});
        // The one row is the seeded T1.
        EXPECT_EQ(storedCount(u"tepekopf"_s), 1);
    }
}

TEST_P(Teams, ATeamThatAStoredRowNamesIsNotDeleted)
{
    stammformenAnmelden();
    // Every case names a table and the column in it that can refer to the team. FT1 appears twice
    // because both a staff team and a tour can name a vehicle team.
    const struct {
        const char *form, *team, *tabelle, *feld, *wort, *ort;
    } faelle[] = {
        {"sttepe", "T1", "tourkopf", "tepe_nr", "Team", "Touren"},
        {"sttefm", "FT1", "tepekopf", "tefm_nr", "Fahrzeugteam", "Teams"},
        {"sttefm", "FT1", "tourkopf", "tefm_nr", "Fahrzeugteam", "Touren"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.form) + " " + f.tabelle);
        // The inserted row needs its own table's key: tour_nr for a tour, team_nr for a staff
        // team.
        const QString schluessel = QByteArray(f.tabelle) == "tourkopf" ? u"tour_nr"_s : u"team_nr"_s;
        // The placeholders are numbered by argument, not by position: %1 is the table, %2 the
        // referring column, %3 the key. The first case inserts a tour with tour_nr X9 and tepe_nr
        // T1; the team number itself is bound as a parameter.
        ASSERT_TRUE(programm->query(db::Query(u"INSERT INTO {%1} (\"%3\", \"%2\") VALUES ('X9', ?)"_s.arg(
                                                  QLatin1String(f.tabelle), QLatin1String(f.feld), schluessel),
                                              {QString::fromLatin1(f.team)})));
        interaction().clear();
        beimDialog<stteam>([&](stteam &k) {
            waehlen(k, QString::fromLatin1(f.team));
            // No answer is set here, and the only box expected afterwards is the refusal, so the
            // guard has to act before the card asks whether to delete.
            EXPECT_FALSE(k.Loeschen());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.form)));
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.wort) + u" bereits zugeordnet bei\r\r"_s
                                       + QString::fromUtf8(f.ort) + u"\r\rDer Löschvorgang wird abgebrochen!"_s});
        // Without this the staff team X9 would still name FT1 in the third case, which expects
        // tours as the only place of use.
        ASSERT_TRUE(programm->query(
            db::Query(u"DELETE FROM {%1} WHERE \"%2\" = 'X9'"_s.arg(QLatin1String(f.tabelle), schluessel))));
    }
    EXPECT_EQ(gespeicherteMitglieder(true, u"T1"_s), u"P1-0"_s) << "the members stay with a refused deletion";
    EXPECT_EQ(gespeicherteMitglieder(false, u"FT1"_s), u"FF1"_s);
}

TEST_P(Teams, EveryStartMaskEntryOpensItsTeamCard)
{
    stammformenAnmelden();
    // The panels' entries are registered apart from the forms; this test needs both, as it goes
    // from an entry to a form.
    vz::kl::projektFlyoutsAnmelden();
    const struct {
        const char *panel, *form;
    } eintraege[] = {
        {"startmaske_personen_gruppen", "sttepe"},
        {"startmaske_fuhrpark_gruppen", "sttefm"},
        {"startmaske_maschinen_gruppen", "sttefm"},
    };
    for (const auto &e : eintraege) {
        SCOPED_TRACE(e.panel);
        interaction().clear();
        // The same entry name is used in all three panels, so the panel decides which card opens.
        // Two of them lead to sttefm.
        EXPECT_EQ(eintragOeffnet(e.panel, "labMenue2_1"), QString::fromLatin1(e.form));
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    }
}

class LesendeTeams : public Teams {
protected:
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = Teams::seeds();
        // The byte values are positions, counted from 1, in the rechteprog string that the test
        // below sets.
        out.append({u"glprog"_s, {feldwerte({{"typ", u"PROG"_s}, {"name", u"STTEPE"_s}, {"byte", 40}}),
                                  feldwerte({{"typ", u"PROG"_s}, {"name", u"STTEFM"_s}, {"byte", 41}})}});
        return out;
    }
};

TEST_P(LesendeTeams, WithTheReadRightOnlyNothingIsCreatedOrDeleted)
{
    // The string is indexed from 0, so bytes 40 and 41 are the characters 39 and 40. Just these
    // two get '1', the others keep '2'; a changed byte in the seeds needs the matching index here.
    QString rechte(254, u'2');
    rechte[39] = rechte[40] = u'1';
    env.set(u"rechteprog"_s, rechte);
    stammformenAnmelden();
    for (const char *name : {"sttepe", "sttefm"}) {
        SCOPED_TRACE(name);
        int status = 0;
        beimDialog<stteam>([&](stteam &k) {
            // Read while the card exists and compared after it has closed; the expected 1 is the
            // digit set for the two programs.
            status = k.nStatus;
            EXPECT_FALSE(k.Neu());
            EXPECT_FALSE(k.cmdHinzufuegen->isEnabled());
            // Called directly, past any button, so the method itself has to refuse. The one row is
            // the member of the seeded team the card opens on.
            k.mitgliedEntfernen(0);
            EXPECT_EQ(k.grdMitglieder->rowCount(), 1);
            // With Yes ready, a failed deletion cannot come from a declined question.
            interaction().answer(Answer::Yes);
            EXPECT_FALSE(k.Loeschen());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(name)));
        EXPECT_EQ(status, 1);
    }
    EXPECT_EQ(gespeicherteMitglieder(true, u"T1"_s), u"P1-0"_s);
    EXPECT_EQ(gespeicherteMitglieder(false, u"FT1"_s), u"FF1"_s);
}

// Every TEST_P of the suite runs once per engine, with engineName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, Teams, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);
// A derived fixture is a suite of its own and needs its own instantiation; the tests written for
// Teams are not run again with its seeds.
INSTANTIATE_TEST_SUITE_P(Engines, LesendeTeams, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         engineName);

} // namespace
