// The group card stgrup on both engines: opened by name with each kind as
// the start masks open it, a group created with members picked through the
// kind's lookup, changed, refused under a stored key and deleted; the members
// stored at full key width each followed by CR; the activity lists of orders
// kept out of kind "T"; the delete guards of kind "T"; the read right only;
// every start-mask entry opens the card of its kind.

#include "forms/shell/systemmaske.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/stgrup.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/stammtest.h"
#include "tests/support/mariadbserver.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

// Drives the stgrup dialog in GoogleTest cases that run once per database engine. The fixture
// seeds the member tables and three groups; its helpers read a stored column back, list the
// numbers the navigation combo offers, select a group and add a member. A case registers the
// forms, queues its steps with beimDialog and then calls oeffneForm, which runs the steps while
// the dialog is open; checks on boxes and stored rows follow. Derived fixtures add a rights entry
// or a MariaDB table to this setup. The cases share the seeds, so a changed seed row shifts the
// counts and lists they expect.
class Gruppen : public StammTest {
protected:
    const char *dictionary() const override
    {
        // Kept in a function-local static because the caller receives a bare pointer into the
        // text, which has to stay valid after the return. Besides the member tables the list names
        // the five tables that the delete-guard case writes to.
        static const QByteArray text = tabellenAus({"glprog", "grup", "aart", "auftkopf", "obje", "kost", "hhst", "tepekopf", "teli",
                                     "auftplan", "auft", "abam"});
        return text.constData();
    }
    // PFLEGE is stored under kind "T" and kind "A", so a query by number alone would find two
    // rows. The number 4711 is an order and also a "T" group. Kinds "O", "K" and "H" start without
    // a group, and several cases expect the table to end with these three rows.
    QList<db::SeedRows> seeds() const override
    {
        return {
            {u"aart"_s, {feldwerte({{"aart_nr", u"M1"_s}, {"bez", u"Mähen"_s}}),
                         feldwerte({{"aart_nr", u"K2"_s}, {"bez", u"Kehren"_s}})}},
            {u"auftkopf"_s, {feldwerte({{"auft_nr", u"4711"_s}, {"text", u"Kanalreinigung"_s}}),
                             feldwerte({{"auft_nr", u"4712"_s}, {"text", u"Grünschnitt"_s}})}},
            {u"obje"_s, {feldwerte({{"obje_nr", u"OB1"_s}, {"bez", u"Rathaus"_s}}),
                         feldwerte({{"obje_nr", u"OB2"_s}, {"bez", u"Schule"_s}})}},
            {u"kost"_s, {feldwerte({{"kost_nr", u"KS1"_s}, {"bez", u"Bauhof"_s}}),
                         feldwerte({{"kost_nr", u"KS2"_s}, {"bez", u"Friedhof"_s}})}},
            {u"hhst"_s, {feldwerte({{"typ", u"U"_s}, {"hhst_nr", u"U100"_s}, {"bez", u"Straßen"_s}}),
                         feldwerte({{"typ", u"E"_s}, {"hhst_nr", u"E200"_s}, {"bez", u"Gebühren"_s}})}},
            // a named activity group and the activity list of order 4711
            {u"grup"_s, {feldwerte({{"typ", u"T"_s}, {"grup_nr", u"PFLEGE"_s}, {"bez", u"Pflege"_s},
                                {"beweg", u"M1        \r"_s}}),
                         feldwerte({{"typ", u"T"_s}, {"grup_nr", u"4711"_s}, {"bez", u"Auftrag"_s},
                                {"beweg", u"K2        \r"_s}}),
                         feldwerte({{"typ", u"A"_s}, {"grup_nr", u"PFLEGE"_s}, {"bez", u"Aufträge Pflege"_s}})}},
        };
    }

    // The column name is placed into the SQL text because a bind can carry a value but not an
    // identifier; kind and number are bound. An invalid QVariant means that the query failed or no
    // row matched, which is what the deletion checks test with isValid().
    QVariant gespeichertIn(const QString &art, const QString &nr, const QString &spalte)
    {
        auto r = programm->query(db::Query(
            u"SELECT \"%1\" FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ?"_s.arg(spalte), {art, nr}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front();
    }
    // The numbers the navigation combo offers.
    static QStringList angeboten(stgrup &k)
    {
        // The cast gives null if the control is of another type. The loop condition tests the
        // pointer, so the result is then an empty list.
        auto *suche = qobject_cast<getcombobox *>(k.getcboSuch);
        QStringList out;
        // Rows are read from 2 up to and including zeilenzahl(): with a count of 3, rows 2 and 3.
        // Trimming drops the key padding, so the entries compare equal to plain texts such as
        // "PFLEGE".
        for (int i = 2; suche && i <= suche->zeilenzahl(); ++i)
            out.append(suche->liste(i, 1).trimmed());
        return out;
    }
    static void waehlen(stgrup &k, const QString &nr)
    {
        // Setting the value is followed by a direct call of the card's handler, so the choice
        // takes effect without key events. The cast is not tested, so the card must have a
        // getcombobox here.
        qobject_cast<getcombobox *>(k.getcboSuch)->setWert(nr);
        k.getcboSuchValid();
    }
    static void mitglied(stgrup &k, const QString &nr)
    {
        // Goes through the button, as a user would. The read-right case calls
        // mitgliedHinzufuegen() directly instead, because the button is disabled there.
        k.getMitglied->setSchluessel(nr);
        klicken(k.cmdHinzufuegen);
    }
};

// One dialog per kind goes through creating, changing, a refused duplicate and deleting. A round
// removes the group it made, so the next round starts from the seeds and the final count is 3
// again.
TEST_P(Gruppen, EachKindCreatesChangesAndDeletesAGroupWithItsMembersAtFullWidth)
{
    stammformenAnmelden();
    // breite is the width to which a member key is padded in beweg: 10 for kind "T", 20 for the
    // other four. titel and name1 contain umlauts and are therefore read as UTF-8, while the plain
    // keys go through Latin-1.
    const struct {
        const char *art;
        const char *titel;
        const char *mitglied1, *mitglied2;
        const char *name1;
        int breite;
    } faelle[] = {
        {"A", "Auftragsgruppen", "4711", "4712", "Kanalreinigung", 20},
        {"T", "Tätigkeitsgruppen", "M1", "K2", "Mähen", 10},
        {"O", "Objekt - Gruppen", "OB1", "OB2", "Rathaus", 20},
        {"K", "Kostenstellengruppen", "KS1", "KS2", "Bauhof", 20},
        {"H", "Ausgabe-Hhst. / Einnahme-Hhst. - Gruppen", "U100", "E200", "Straßen", 20},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        // The check after the dialog compares the complete list of boxes, so those of the previous
        // round have to go first.
        interaction().clear();
        const QString art = QString::fromLatin1(f.art);
        // Expectations inside the handler prove nothing if the dialog does not appear; this flag
        // turns that into a failure.
        bool gezeigt = false;
        beimDialog<stgrup>([&](stgrup &k) {
            gezeigt = true;
            EXPECT_EQ(k.windowTitle(), QString::fromUtf8(f.titel));
            // A failing ASSERT in here leaves the lambda and not the test, so the checks after
            // oeffneForm still run.
            ASSERT_TRUE(k.Neu());
            // Typed in lower case while the queries below ask for NEU1, so the case also covers
            // the change to upper case.
            eintippen(k.getGrup_nr, u"neu1"_s);
            eintippen(k.getBez, u"Neue Gruppe"_s);
            mitglied(k, QString::fromLatin1(f.mitglied1));
            mitglied(k, QString::fromLatin1(f.mitglied2));
            mitglied(k, QString::fromLatin1(f.mitglied1)); // listed once
            mitglied(k, u"XX9"_s);                  // no such record
            // The next line reads the cell at row 0 through a pointer, so the rows must exist
            // before it goes on.
            ASSERT_EQ(k.grdMitglieder->rowCount(), 2);
            EXPECT_EQ(k.grdMitglieder->item(0, 1)->text(), QString::fromUtf8(f.name1));
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
            // The members follow one another in the order they were added, and the last one ends
            // with CR too. For kind "A" that is "4711", sixteen blanks, CR, "4712", sixteen
            // blanks, CR: 42 characters.
            const QString erwartet = QString::fromLatin1(f.mitglied1).leftJustified(f.breite) + u'\r'
                + QString::fromLatin1(f.mitglied2).leftJustified(f.breite) + u'\r';
            EXPECT_EQ(gespeichertIn(art, u"NEU1"_s, u"beweg"_s).toString(), erwartet);
            // The new number has to be in the combo right after the save, with the dialog still
            // open.
            EXPECT_TRUE(angeboten(k).contains(u"NEU1"_s));

            // changed: the first member removed, the name changed
            k.mitgliedEntfernen(0);
            eintippen(k.getBez, u"geaendert"_s);
            EXPECT_TRUE(k.Speichern());
            EXPECT_EQ(gespeichertIn(art, u"NEU1"_s, u"bez"_s).toString().trimmed(), u"geaendert"_s);
            EXPECT_EQ(gespeichertIn(art, u"NEU1"_s, u"beweg"_s).toString(),
                      QString::fromLatin1(f.mitglied2).leftJustified(f.breite) + u'\r');

            // the same key in the same kind is refused
            ASSERT_TRUE(k.Neu());
            eintippen(k.getGrup_nr, u"NEU1"_s);
            eintippen(k.getBez, u"doppelt"_s);
            EXPECT_FALSE(k.Speichern());
            // The refused entry is still on the card after Speichern() returns false. It is
            // dropped here so that the stored group can be selected next.
            EXPECT_TRUE(k.Verwerfen());

            waehlen(k, u"NEU1"_s);
            // Deleting follows, so a wrong selection has to stop the steps here before another
            // group is hit. The single member also shows that the shortened list was read back
            // from the table.
            ASSERT_EQ(k.mitglieder(), QStringList{QString::fromLatin1(f.mitglied2)});
            // The answer is queued first because Loeschen() puts its question while it runs.
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(k.Loeschen());
            EXPECT_FALSE(gespeichertIn(art, u"NEU1"_s, u"bez"_s).isValid());
            EXPECT_TRUE(k.Verlassen());
        });
        // The steps queued above run during this call. The kind is passed as the single argument.
        EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {art}));
        EXPECT_TRUE(gezeigt);
        // The boxes appear in the order of the steps: unknown member, duplicate key, delete
        // question. Adding the first member a second time leaves no box.
        EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
                  std::string("XX9 ist nicht vorhanden! | Diese Nummer ist bereits angelegt ! | Wollen Sie "
                              "diesen Datensatz wirklich löschen ?"));
    }
    // the groups of the other kinds were left alone
    EXPECT_EQ(storedCount(u"grup"_s), 3);
}

TEST_P(Gruppen, KindTShowsNoOrderListAndRefusesAnOrderNumber)
{
    stammformenAnmelden();
    beimDialog<stgrup>([&](stgrup &k) {
        // Two "T" rows are seeded, PFLEGE and 4711. The second bears the number of an order and
        // must be missing here.
        EXPECT_EQ(angeboten(k), QStringList{u"PFLEGE"_s});
        EXPECT_EQ(k.getGrup_nr->wert().toString().trimmed(), u"PFLEGE"_s);
        k.NaechsterSatz();
        EXPECT_EQ(k.hauptTabelle()->value(u"grup_nr"_s).toString().trimmed(), u"PFLEGE"_s)
            << "the order's list is not reached by navigating";
        ASSERT_TRUE(k.Neu());
        // 4712 is an order without a "T" row, so the refusal can come from the order number alone.
        // With 4711 a duplicate key would be a second possible cause.
        eintippen(k.getGrup_nr, u"4712"_s);
        eintippen(k.getBez, u"Gruppe"_s);
        EXPECT_FALSE(k.Speichern());
        EXPECT_TRUE(k.Verwerfen());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {u"T"_s}));
    EXPECT_EQ(boxen(),
              QStringList{u"Die Nummer 4712 ist eine Auftragsnummer; unter ihr steht die Tätigkeitsliste des Auftrags."_s});
    EXPECT_EQ(gespeichertIn(u"T"_s, u"4711"_s, u"beweg"_s).toString(), u"K2        \r"_s);
    EXPECT_FALSE(gespeichertIn(u"T"_s, u"4712"_s, u"bez"_s).isValid());
}

TEST_P(Gruppen, AnActivityGroupThatAStoredRowNamesIsNotDeleted)
{
    stammformenAnmelden();
    // tabelle and feld tell where the reference is written, ort which place the box must name. The
    // column is tgrup_nr in auftkopf and auftplan and grup_nr in the other three.
    const struct {
        const char *tabelle, *feld, *ort;
    } faelle[] = {
        {"tepekopf", "grup_nr", "Teams"},      {"teli", "grup_nr", "Teamlisten"},
        {"auftkopf", "tgrup_nr", "Aufträge"},  {"auftplan", "tgrup_nr", "Planungen"},
        {"auft", "grup_nr", "Anfragen"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        ASSERT_TRUE(programm->query(db::Query(
            u"INSERT INTO {%1} (\"%2\") VALUES ('PFLEGE')"_s.arg(QLatin1String(f.tabelle), QLatin1String(f.feld)))));
        interaction().clear();
        beimDialog<stgrup>([&](stgrup &k) {
            waehlen(k, u"PFLEGE"_s);
            // No answer is queued, because the refusal has to come before the delete question; the
            // list of boxes below holds the refusal alone.
            EXPECT_FALSE(k.Loeschen());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {u"T"_s}));
        EXPECT_EQ(boxen(), QStringList{u"Tätigkeitsgruppe bereits zugeordnet bei\r\r"_s + QString::fromUtf8(f.ort)
                                       + u"\r\rDer Löschvorgang wird abgebrochen!"_s});
        EXPECT_TRUE(gespeichertIn(u"T"_s, u"PFLEGE"_s, u"bez"_s).isValid());
        // Without this the reference would still be stored in the next round, and its refusal
        // would not prove that its own table was searched.
        ASSERT_TRUE(programm->query(db::Query(
            u"DELETE FROM {%1} WHERE \"%2\" = 'PFLEGE'"_s.arg(QLatin1String(f.tabelle), QLatin1String(f.feld)))));
    }
    // a group of another kind under the same number is no activity group
    interaction().clear();
    // These steps are merely queued here. The INSERT below runs before oeffneForm starts them, so
    // auftkopf already names PFLEGE when the group of kind "A" is deleted.
    beimDialog<stgrup>([&](stgrup &k) {
        waehlen(k, u"PFLEGE"_s);
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
        EXPECT_TRUE(k.Verlassen());
    });
    ASSERT_TRUE(programm->query(db::Query(u"INSERT INTO {auftkopf} (\"tgrup_nr\") VALUES ('PFLEGE')"_s)));
    EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {u"A"_s}));
    EXPECT_FALSE(gespeichertIn(u"A"_s, u"PFLEGE"_s, u"bez"_s).isValid());
    EXPECT_TRUE(gespeichertIn(u"T"_s, u"PFLEGE"_s, u"bez"_s).isValid());
}

TEST_P(Gruppen, EveryStartMaskEntryOpensTheCardOfItsKind)
{
    stammformenAnmelden();
    vz::kl::projektFlyoutsAnmelden();
    systemmaskeFlyoutsAnmelden();
    // An entry name is not unique: Labstartmaske1 leads to "H" in one panel and to "T" in another.
    // Panel and entry together identify a case.
    const struct {
        const char *panel, *eintrag, *art;
    } eintraege[] = {
        {"systemmaske_haushalt", "Labstartmaske2", "K"},
        {"systemmaske_haushalt", "Labstartmaske1", "H"},
        {"systemmaske_allgemein_orte", "Labstartmaske2", "O"},
        {"startmaske_auftraege_gruppen", "labMenue2_1", "A"},
        {"systemmaske_allgemein_taetigkeiten", "Labstartmaske1", "T"},
    };
    for (const auto &e : eintraege) {
        SCOPED_TRACE(std::string(e.panel) + " " + e.eintrag);
        interaction().clear();
        EXPECT_EQ(eintragOeffnet(e.panel, e.eintrag,
                                 [](frmbasisform &k) {
                                     // If another form opens, the cast gives null and the empty
                                     // text differs from the expected kind, so the check fails
                                     // without touching the pointer.
                                     auto *g = qobject_cast<stgrup *>(&k);
                                     return g ? g->art() : QString();
                                 }),
                  QString::fromLatin1(e.art));
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    }
}

class LesendeGruppen : public Gruppen {
protected:
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = Gruppen::seeds();
        // byte counts from one: 40 belongs to rechte[39], the character the case sets to '1'.
        out.append({u"glprog"_s, {feldwerte({{"typ", u"PROG"_s}, {"name", u"STGRUP"_s}, {"byte", 40}})}});
        return out;
    }
};

TEST_P(LesendeGruppen, WithTheReadRightOnlyNothingIsCreatedChangedOrDeleted)
{
    // Every position holds '2' except index 39. A status of 1 therefore shows that the card read
    // its own position and not a neighbouring one.
    QString rechte(254, u'2');
    rechte[39] = u'1';
    env.set(u"rechteprog"_s, rechte);
    stammformenAnmelden();
    int status = 0;
    beimDialog<stgrup>([&](stgrup &k) {
        status = k.nStatus;
        EXPECT_FALSE(k.Neu());
        EXPECT_FALSE(k.cmdHinzufuegen->isEnabled());
        // The disabled button would hide a gap in the method behind it, so the method is called
        // directly and must itself leave the list at M1.
        k.getMitglied->setSchluessel(u"K2"_s);
        k.mitgliedHinzufuegen();
        EXPECT_EQ(k.mitglieder(), QStringList{u"M1"_s});
        // Yes is ready in case a question comes, so the refusal must be due to the right and not
        // to a declined question.
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {u"T"_s}));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(storedCount(u"grup"_s), 3);
    EXPECT_EQ(gespeichertIn(u"T"_s, u"PFLEGE"_s, u"beweg"_s).toString(), u"M1        \r"_s);
}

// ---- the web mirror of groups by kind and number
class GruppenWeb : public Gruppen {
protected:
    void SetUp() override
    {
        Gruppen::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so both states are
        // asked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, mariaDbServer()->dsn);
        // The table has no unique key, so a mirror that confuses the kinds shows up in the rows
        // compared and not as an SQL error.
        const ToolRun r = mariaDbSql(u"CREATE TABLE grup (typ varchar(1), grup_nr varchar(20), bez varchar(50), "
                                     "beweg text, abam_nr varchar(10)) ENGINE=InnoDB"_s);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    static QStringList webZeilen()
    {
        // CONCAT yields NULL as soon as one argument is NULL, hence the COALESCE: a row without a
        // name still appears, as "KG9=". The sorting gives the comparison a fixed order.
        return mariaDbColumn(u"SELECT CONCAT(typ, grup_nr, '=', COALESCE(bez, '')) FROM grup ORDER BY 1"_s);
    }
};

TEST_P(GruppenWeb, TwoGroupsOfOneNumberInTwoKindsStayTwoWebRows)
{
    stammformenAnmelden();
    for (const QString &art : {u"K"_s, u"O"_s}) {
        beimDialog<stgrup>([&](stgrup &k) {
            ASSERT_TRUE(k.Neu());
            eintippen(k.getGrup_nr, u"G9"_s);
            eintippen(k.getBez, u"Gruppe "_s + art);
            EXPECT_TRUE(k.Speichern());
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {art}));
    }
    EXPECT_EQ(webZeilen(), (QStringList{u"KG9=Gruppe K"_s, u"OG9=Gruppe O"_s}));
    // These steps run in a card opened for kind "O". The row of kind "K" with the same number is
    // the witness that neither the change nor the deletion reaches too far.
    beimDialog<stgrup>([&](stgrup &k) {
        waehlen(k, u"G9"_s);
        eintippen(k.getBez, u"Geaendert"_s);
        EXPECT_TRUE(k.Speichern());
        EXPECT_EQ(webZeilen(), (QStringList{u"KG9=Gruppe K"_s, u"OG9=Geaendert"_s}));
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stgrup"_s, {u"O"_s}));
    EXPECT_EQ(webZeilen(), QStringList{u"KG9=Gruppe K"_s});
}

// GoogleTest ties parameters to the suite name, so a derived fixture does not take them over from
// Gruppen and needs its own line.
INSTANTIATE_TEST_SUITE_P(Engines, GruppenWeb, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Gruppen, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LesendeGruppen, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         engineName);

} // namespace
