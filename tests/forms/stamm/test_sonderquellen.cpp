// The selection forms over sources that are no master table, on both engines:
// the offer list over the offer database (a second database opened through
// the data layer, found along the data search path or in the schema of
// setting angebotschema, declared in a dictionary of its own), with none and
// with one of another layout; and the list of the outside address system,
// without a component, with a failing one and with one that answers, in the
// caller's session and never showing or logging the login word.
#include "anwendung/application.h"
#include "forms/stamm/stammauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/schema.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/glregistry.h"
#include "tests/forms/auswahltest.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QDirIterator>
#include <QLabel>

#include <stdexcept>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;

namespace {

// Builds one row of angekopf as a field-to-value map. Texts that may carry umlauts are read as
// UTF-8, so "Müller" arrives whole. A null QDate such as `{}` stands for an offer without a date,
// which the list then shows as an empty cell.
RowValues kopf(int nr, int art, int status, const QDate &datum, const char *text, const char *name1,
               const char *name3, const char *auftrag)
{
    return {{u"angekopf_nr"_s, nr},
            {u"art"_s, art},
            {u"status"_s, status},
            {u"datum"_s, datum},
            {u"kopftext"_s, QString::fromUtf8(text)},
            {u"name1"_s, QString::fromUtf8(name1)},
            {u"name3"_s, QString::fromUtf8(name3)},
            {u"auft_nr"_s, QString::fromLatin1(auftrag)}};
}

// The last five arguments are the amounts the list adds up per offer. Offer 3 has 100.5 and 20 on
// its first position and 1000 on its second, so its total reads 1.120,50.
RowValues position(int kopf, int nr, double pers, double fuma, double arti, double rech, double karb)
{
    return {{u"angekopf_nr"_s, kopf}, {u"angedisp_nr"_s, nr}, {u"ebgpers"_s, pers}, {u"ebgfuma"_s, fuma},
            {u"ebgarti"_s, arti},     {u"ebgrech"_s, rech},   {u"ebgkarb"_s, karb}};
}

// The offers of the fixture: kind 1 (to offices) 3, 12 and 1, kind 2 offer 2.
QList<SeedRows> angebote()
{
    // The values are picked for what the list must do with them: a line break inside the head
    // text, blanks around " Bauamt " and behind "A-2026-1  ", a missing date, and offer 12 without
    // positions, whose total must still read 0,00. The heads stand in neither number nor status
    // order, so a list that merely kept the stored order would be noticed.
    return {{u"angekopf"_s,
             {kopf(3, 1, 0, QDate(2026, 3, 1), "Pflaster\r\nerneuern", "Stadt", " Bauamt ", ""),
              kopf(1, 1, 2, QDate(2026, 1, 5), "Hecke", "Amt 7", "", "A-2026-1  "),
              kopf(2, 2, 0, {}, "Fremd", "Müller", "", ""), kopf(12, 1, 1, QDate(2026, 2, 2), "Zaun", "", "", "")}},
            {u"angedisp"_s,
             {position(3, 1, 100.5, 20, 0, 0, 0), position(3, 2, 0, 0, 1000, 0, 0), position(1, 1, 0, 0, 0, 0, 5),
              position(2, 1, 0, 0, 0, 1.25, 0)}}};
}

// The address component of the outside address system, as a test makes it.
struct TestCip : CipAdressen {
    // Script and record of the component in one: xml, ablehnen and fehler say how it answers,
    // erzeugt and suche keep what was done with it. It is a separate object because the code under
    // test owns the TestCip and may drop it before the test looks at the result.
    struct Verhalten {
        QString xml;
        bool ablehnen = false;
        QString fehler; // getXMLData throws with this text
        int erzeugt = 0;
        QString suche;
    };
    // Keeps only the pointer, so the Verhalten must outlive every component made from it.
    explicit TestCip(Verhalten *v) : verhalten(v) { ++v->erzeugt; }
    bool login(const QString &) override { return !verhalten->ablehnen; }
    void setXMLVersion(int) override {}
    QString getXMLData(const QString &s) override
    {
        // Stored before the possible throw, so the search text can be read after a failing call
        // too.
        verhalten->suche = s;
        if (!verhalten->fehler.isEmpty())
            throw std::runtime_error(verhalten->fehler.toStdString());
        return verhalten->xml;
    }
    Verhalten *verhalten;
};

// Yields one record element of the answer; callers put the `<VFPData>` root around one or more of
// them. The texts are inserted without XML escaping, so an argument must not contain `<` or `&`.
// All five go into a single arg() call, which replaces them in one pass, so a percent sign in one
// text cannot take up the next.
QString adresse(const char *vorname, const char *zuname, const char *strasse, const char *plz, const char *ort)
{
    return u"<curadressencip><vorname>%1</vorname><zuname>%2</zuname><Strasse>%3</Strasse><Plz>%4</Plz>"
           u"<Ort>%5</Ort></curadressencip>"_s.arg(QString::fromUtf8(vorname), QString::fromUtf8(zuname),
                                                   QString::fromUtf8(strasse), QString::fromLatin1(plz),
                                                   QString::fromUtf8(ort));
}

// Fixture for the forms toangeaw and tocipaw. The base class supplies the program database and
// laufen(), which runs a form and hands back what it showed, reported and left as its result. A
// test adds the outside source itself, by angebotAnlegen() or cipEinrichten(), before it runs the
// form; without these calls the source does not exist, which some tests rely on.
class Sonderquellen : public vz::test::AuswahlTest {
protected:
    // The program database gets just this table. The offer tables stay out of it, so offers that
    // show up can come only from the second database.
    QStringList tabellen() const override { return {u"glprog"_s}; }

    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        stammAuswahlAnmelden();
        // the databases open as the programs open them, over the settings
        env.set(u"sqldatenbank"_s, engine() == Engine::Postgres
                                       ? u"POSTGRESQL;host=%1;dbname=%2;user=postgres"_s.arg(
                                             vz::test::pgSocketDir().value_or(QString()), vz::test::pgDatabaseName())
                                       : u"SQLITE"_s);
        setDatabaseOpener(glDatenbankOeffner());
    }
    void TearDown() override
    {
        // The factory set by cipEinrichten() captures this fixture and is held outside it. It has
        // to go before the fixture does, or a later test would call into a destroyed object.
        glSetCipAdressen({});
        AuswahlTest::TearDown();
    }

    // Creates the offer database in `ordner` (SQLite; default the data
    // folder) or in a schema of its own named by angebotschema (PostgreSQL),
    // from `woerterbuch` (default: the offer database's own) with `zeilen`.
    void angebotAnlegen(const QList<SeedRows> &zeilen, const QString &ordner = {},
                        const std::optional<Dictionary> &woerterbuch = std::nullopt)
    {
        // Starts from the settings of the program database and changes just the name and,
        // depending on the engine, the folder or the schema, so both databases share the engine
        // and the connection.
        DatabaseConfig c = config();
        c.name = angebotDatenbank();
        if (!ordner.isEmpty())
            c.dataFolder = ordner;
        // A second call in the same test replaces the schema object and points angebotschema to
        // the new one. The folder decides nothing about the place here, because the tables lie in
        // the schema.
        if (engine() == Engine::Postgres) {
            m_schema = std::make_unique<vz::test::PgSchema>(u"angebot"_s);
            c.schema = m_schema->name();
            env.set(u"angebotschema"_s, m_schema->name());
        }
        auto db = Database::open(c, OpenMode::Create);
        ASSERT_TRUE(db.ok()) << vz::test::text(db.error());
        // Checked before the next line dereferences the result, which would be invalid if the
        // dictionary had failed to load.
        ASSERT_TRUE(angebotDictionary().ok());
        VZ_ASSERT_OK(createDatabase(**db, woerterbuch ? *woerterbuch : *angebotDictionary(), zeilen));
    }

    // A data environment of one cursor object on the table of a database.
    static CursorObject objekt(const char *name, const char *tabelle, const char *datenbank)
    {
        CursorObject c;
        c.name = QString::fromLatin1(name);
        c.cursorSource = QString::fromLatin1(tabelle);
        c.database = QString::fromLatin1(datenbank);
        return c;
    }

    // Gives -1 for a missing cursor as well as for a failed count, so neither can be mistaken for
    // an empty cursor, which gives 0.
    static qint64 anzahl(Cursor *c)
    {
        if (!c)
            return -1;
        const auto n = c->count();
        return n.ok() ? *n : -1;
    }

    // Lives in the fixture, and GoogleTest makes a new fixture for each test, so no test sees the
    // script of another.
    TestCip::Verhalten cip;
    void cipEinrichten()
    {
        // Each call of the factory makes a new component on the same script. A test can therefore
        // change `cip` between two runs without registering the factory again.
        glSetCipAdressen([this] { return std::make_unique<TestCip>(&cip); });
    }

private:
    // Keeps the PostgreSQL schema of the offer database for as long as the fixture lives; stays
    // null on SQLite.
    std::unique_ptr<vz::test::PgSchema> m_schema;
};

// The common opening of the refusals of the offer list. The cause follows after the carriage
// return, so tests compare the opening alone or append the cause they expect.
const QString kKeineAngebote = u"Die Angebote können nicht gelistet werden.\r"_s;

// Runs the form once per case, reads the whole list while it is open, then lets the case's action
// close it and compares the result. The first argument is the mode, the second the search text.
TEST_P(Sonderquellen, TheOfferListByKindInStatusOrderWithTotals)
{
    angebotAnlegen(angebote());
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList zeilen;
        QList<int> bilder; // the status pictures of column 2
        std::function<void(Auswahlform &)> handlung;
        QString ergebnis;
    };
    // Status 0, 1, 2 gives the order 3, 12, 1, where sorting by number would give 1, 3, 12. The
    // second cell has no text because it holds the picture. The line break in "Pflaster erneuern"
    // has become one blank, and name1 and name3 are joined to "Stadt Bauamt".
    const QStringList amt{u"3||01.03.2026|Pflaster erneuern|Stadt Bauamt|1.120,50|"_s,
                          u"12||02.02.2026|Zaun||0,00|"_s, u"1||05.01.2026|Hecke|Amt 7|5,00|A-2026-1"_s};
    const QStringList fremd{u"2|||Fremd|Müller|1,25|"_s};
    // Returns an action that picks the row, counted from 0, and presses the continue button. The
    // static_cast is unchecked and holds only as long as the form behind toangeaw is a
    // frmauswahlneu.
    auto weiter = [](int zeile) {
        return [zeile](Auswahlform &f) {
            f.auswahlListe()->setListIndex(zeile);
            klick(static_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command1);
        };
    };
    // The result is the offer number right-aligned to six characters: row 1 is offer 12, hence
    // four blanks and "12". Status 0 and 1 share picture 1 and status 2 has picture 2, so the rows
    // 3, 12, 1 show 1, 1, 2.
    const QList<Fall> faelle{
        {"mode 1: the offers to offices by status and number, not sorted again", {1, u"*"_s}, amt, {1, 1, 2},
         weiter(1), u"    12"_s},
        {"the search text does not filter", {1, u"99"_s}, amt, {1, 1, 2}, weiter(0), u"     3"_s},
        {"mode 2: the other kinds; one offer shows itself", {2, u"*"_s}, fremd, {1}, weiter(0), u"     2"_s},
        {"mode 4 as mode 2", {4, u"xyz"_s}, fremd, {1}, weiter(0), u"     2"_s},
        {"Abbrechen empties the slot", {1, u"*"_s}, amt, {1, 1, 2},
         [](Auswahlform &f) {
             // Filled while the form is already open, so the empty result has to come from what
             // follows and not from the opening of the form.
             ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
             klick(static_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command2);
         },
         QString()},
        {"Escape leaves it", {1, u"*"_s}, amt, {1, 1, 2},
         [](Auswahlform &f) {
             // The same value as in the case before, but here it must survive: Escape leaves the
             // slot as it was, unlike the button. The key goes to the list's view, where a user's
             // focus would be.
             ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
             taste(f.auswahlListe()->ansicht(), Qt::Key_Escape);
         },
         u"VORHER"_s},
    };
    for (const Fall &f : faelle) {
        QStringList z;
        QList<int> bilder;
        QString tipp;
        const Lauf lauf = laufen(u"toangeaw"_s, f.argumente, [&](Auswahlform &a) {
            // List, pictures and tip are copied out before handlung runs, because the action ends
            // the form.
            z = zeilen(a);
            olelistbox *l = a.auswahlListe();
            for (int i = 0; i < l->ListCount(); ++i)
                bilder << l->CellPicture(i, 2);
            tipp = l->TipsText(0);
            f.handlung(a);
        });
        // Holds for the mode with a single offer too. The address list differs here, as it takes a
        // single hit without showing itself.
        EXPECT_TRUE(lauf.gezeigt) << f.was;
        EXPECT_EQ(lauf.titel, u"Auswahl Angebote"_s) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(bilder, f.bilder) << f.was;
        // The tip is built from cells 0 and 3 of the expected row, the number and the head text,
        // so the first row gives "3 Pflaster erneuern" and the other kind "2 Fremd".
        EXPECT_EQ(tipp, f.zeilen.value(0).section(u'|', 0, 0) + u' ' + f.zeilen.value(0).section(u'|', 3, 3)) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << f.was << lauf.meldungen.join(u'/').toStdString();
    }

    // the legend of the pictures
    QStringList legende;
    laufen(u"toangeaw"_s, {1, u"*"_s}, [&](Auswahlform &a) {
        // Gathers every label of this class in the form, so the comparison below also fails on an
        // additional one.
        for (const labfuehrungstext *l : a.findChildren<labfuehrungstext *>())
            legende << l->caption();
        EXPECT_TRUE(a.findChild<QLabel *>(u"imgAngelegt"_s));
        EXPECT_TRUE(a.findChild<QLabel *>(u"imgUebernommen"_s));
        a.escape();
    });
    EXPECT_EQ(legende, (QStringList{u"angelegt"_s, u"übernommen"_s}));
}

// Takes the form through four states of the offer database in one test: missing, not a database,
// lacking fields, and holding a field of another type. Each state has to be cleared away or
// replaced before the next, since all of them use the same database name.
TEST_P(Sonderquellen, WithoutOffersOrWithAnOfferDatabaseOfAnotherLayout)
{
    // no offer database at all: none in the data folder, no schema set
    Lauf lauf = laufen(u"toangeaw"_s, {1, u"*"_s}, [](Auswahlform &a) {
        // Reports the failure and still closes the form, so that the run can come to its end.
        ADD_FAILURE() << "shown";
        a.escape();
    });
    EXPECT_FALSE(lauf.gezeigt);
    ASSERT_EQ(lauf.meldungen.size(), 1);
    EXPECT_TRUE(lauf.meldungen[0].startsWith(kKeineAngebote)) << lauf.meldungen[0].toStdString();
    // The cause names what the engine goes by: the setting on PostgreSQL, the file on SQLite.
    EXPECT_TRUE(lauf.meldungen[0].contains(engine() == Engine::Postgres ? u"angebotschema"_s : u"angebot.db"_s))
        << lauf.meldungen[0].toStdString();
    EXPECT_EQ(lauf.ergebnis, QString());

    // a file of that name that is no database
    if (engine() == Engine::Sqlite) {
        QFile datei(QDir(folder().folder()).filePath(u"angebot.db"_s));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("keine Datenbank, sondern Text");
        // Closed before the form runs, so the text is on disk and not still in the write buffer.
        datei.close();
        lauf = laufen(u"toangeaw"_s, {1, u"*"_s});
        EXPECT_FALSE(lauf.gezeigt);
        EXPECT_EQ(lauf.meldungen, QStringList{kKeineAngebote + u"Die Datei „%1“ ist keine SQLite-Datenbank."_s.arg(
                                                                  datei.fileName())});
        EXPECT_EQ(lauf.ergebnis, QString());
        // angebotAnlegen() below creates the database under this very name, so the text file must
        // be out of the way.
        ASSERT_TRUE(datei.remove());
    }

    // an offer database whose heads lack the head text: the field is added on opening and the list shows
    const auto kopf = [](const char *kopftext) {
        // Hides the function of the same name inside this test. It yields the dictionary text of
        // the heads, with the argument as additional field lines before the end: empty for the
        // lacking field, one line for the wrongly typed one.
        return QByteArray("table angekopf\nkind shared\nfield angekopf_nr N 6 0\nfield art N 2 0\nfield status N 2 0\n"
                          "field datum D\nfield name1 C 40\nfield name2 C 40\nfield name3 C 40\nfield auft_nr C 20\n")
               + kopftext + "end\n";
    };
    // Both layouts below use this same position table, so what differs between the two runs lies
    // in the heads alone.
    const QByteArray posten =
        "table angedisp\nkind shared\nfield angekopf_nr N 6 0\nfield angedisp_nr N 6 0\nfield ebgpers N 12 2\n"
        "field ebgfuma N 12 2\nfield ebgarti N 12 2\nfield ebgrech N 12 2\nfield ebgkarb N 12 2\n"
        "field mwstpers N 12 2\nfield mwstfuma N 12 2\nfield mwstarti N 12 2\nfield mwstrech N 12 2\n"
        "field mwstkarb N 12 2\nfield pos C 10\nfield posi M\nfield disp_text M\nfield menge N 15 2\nfield einheit N 3 0\nend\n";
    angebotAnlegen({{u"angekopf"_s, {{{u"angekopf_nr"_s, 4}, {u"art"_s, 1}, {u"name1"_s, u"Alt"_s}}}}}, {},
                   vz::test::parsedDictionary((kopf("") + posten).constData()));
    QStringList zeilen;
    lauf = laufen(u"toangeaw"_s, {1, u"*"_s}, [&](Auswahlform &a) {
        // If the list is not found, the loop does not run and zeilen stays empty, so the
        // comparison fails instead of the test crashing.
        auto *liste = a.findChild<olelistbox *>(u"oleListbox"_s);
        for (int i = 0; liste && i < liste->ListCount(); ++i)
            zeilen << liste->CellText(i, 1).trimmed() + u'|' + liste->CellText(i, 5).trimmed();
        a.escape();
    });
    EXPECT_TRUE(lauf.gezeigt) << lauf.meldungen.join(u" | "_s).toStdString();
    EXPECT_TRUE(lauf.meldungen.isEmpty()) << lauf.meldungen.join(u" | "_s).toStdString();
    EXPECT_EQ(zeilen, QStringList{u"4|Alt"_s});
    {
        // The block ends this environment before the database files are removed further down.
        DataEnvironment de;
        de.cursors() << objekt("Cursor1", "angekopf", "angebot.dbc");
        VZ_ASSERT_OK(de.openTables());
        const auto t = de.session()->tableDef(u"angekopf"_s);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->field(u"kopftext"_s)) << "added to the stored table";
        // The stored layout lacked this field as well, so the completion on opening is not limited
        // to the head text the list needs.
        EXPECT_TRUE(t->field(u"ustc_nr"_s));
    }

    // a head text stored with another type is not changed: the list refuses with the layout message
    if (engine() == Engine::Sqlite)
        for (const char *endung : {"", "-wal", "-shm"})
            QFile::remove(QDir(folder().folder()).filePath(u"angebot.db"_s + QString::fromLatin1(endung)));
    // On SQLite the old file and its -wal and -shm companions have just been removed, so the
    // database is created from nothing. On PostgreSQL the call makes a new schema and moves the
    // setting to it.
    angebotAnlegen({}, {}, vz::test::parsedDictionary((kopf("field kopftext N 4 0\n") + posten).constData()));
    lauf = laufen(u"toangeaw"_s, {1, u"*"_s});
    EXPECT_FALSE(lauf.gezeigt);
    ASSERT_EQ(lauf.meldungen.size(), 1);
    EXPECT_TRUE(lauf.meldungen[0].startsWith(kKeineAngebote));
    // Only the opening and the end are compared; what stands between them is left open.
    EXPECT_TRUE(lauf.meldungen[0].endsWith(u"hat einen anderen Aufbau: das Feld angekopf.kopftext hat einen anderen Typ."_s))
        << lauf.meldungen[0].toStdString();
    EXPECT_EQ(lauf.ergebnis, QString());
}

TEST_P(Sonderquellen, TheOfferDatabaseIsASecondDatabaseOfTheDataLayer)
{
    angebotAnlegen(angebote());
    // its own dictionary holds its tables; the shared one never does
    ASSERT_TRUE(angebotDictionary().ok());
    // Checks both sides: the offer dictionary knows the table, and the resource folder of the
    // shared dictionary has no .tbl file for it.
    for (const char *t : {"angekopf", "angedisp"}) {
        EXPECT_TRUE(angebotDictionary()->table(QString::fromLatin1(t))) << t;
        EXPECT_FALSE(QFile::exists(u":/vazido/dictionary/%1.tbl"_s.arg(QLatin1String(t)))) << t;
    }

    // a session on it can write: the order card's offer link
    {
        DataEnvironment de;
        de.cursors() << objekt("Cursor1", "angekopf", "angebot.dbc");
        VZ_ASSERT_OK(de.openTables());
        EXPECT_EQ(de.session()->database().config().name, u"angebot"_s);
        Cursor *c = de.session()->cursor(u"angekopf"_s);
        ASSERT_TRUE(c);
        // The order has to be set before the seek, which looks the key up in it. The key has the
        // six-character form of the number, five blanks and "2".
        VZ_ASSERT_OK(c->setOrder(u"angekopf_1"_s));
        VZ_ASSERT_OK(c->seek(u"     2"_s));
        // A seek that finds nothing ends at eof, and the replace below would then have no record
        // to change.
        ASSERT_FALSE(c->eof());
        // Changes the record in the cursor; the tableUpdate after it writes it to the offer
        // database.
        VZ_ASSERT_OK(c->replace({{u"auft_nr"_s, u"A-2026-9"_s}, {u"status"_s, 2}}));
        VZ_ASSERT_OK(de.session()->tableUpdate({u"angekopf"_s}));
    }
    Lauf lauf = laufen(u"toangeaw"_s, {2, u"*"_s});
    EXPECT_TRUE(lauf.gezeigt);
    lauf = laufen(u"toangeaw"_s, {1, u"*"_s});
    EXPECT_EQ(lauf.schluessel, (QStringList{u"3"_s, u"12"_s, u"1"_s}));

    // one data environment holds the tables of one database
    DataEnvironment beide;
    // The first cursor object settles the database of the environment, so the second, from another
    // one, is the one the message names.
    beide.cursors() << objekt("Cursor1", "glprog", "vazido.dbc") << objekt("Cursor2", "angekopf", "angebot.dbc");
    const Status s = beide.openTables();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text,
              u"Die Tabelle „angekopf“ liegt in der Datenbank angebot, die Tabellen des Formulars in der Datenbank vazido."_s);
    // The refusal leaves nothing half open, although glprog alone could have been opened.
    EXPECT_FALSE(beide.tablesOpen());
}

TEST_P(Sonderquellen, TheOfferDatabaseIsFoundAlongTheSearchPathOrInTheSchemaOfItsSetting)
{
    // SQLite: the first folder of the search path that holds angebot.db;
    // PostgreSQL: the schema of angebotschema, whatever the folders
    vz::test::TempDir ohne, mit;
    // On SQLite the database goes into the last of the three folders, so the search has to pass
    // two that do not hold it.
    angebotAnlegen(angebote(), mit.path());
    // the search path as the setting names it (each form sets it from there)
    env.set(u"setpath"_s, QStringList{folder().folder(), ohne.path(), mit.path()}.join(u';'));
    // The environment below is opened without a form, so nothing would take the path over from the
    // setting; it is set directly.
    setDataSearchPath({folder().folder(), ohne.path(), mit.path()});
    DataEnvironment de;
    de.cursors() << objekt("Cursor1", "angedisp", "angebot.dbc");
    VZ_ASSERT_OK(de.openTables());
    if (engine() == Engine::Sqlite)
        EXPECT_EQ(QDir(de.session()->dataFolder()), QDir(mit.path()));
    else
        EXPECT_EQ(de.session()->database().driver().schema(), env.text(u"angebotschema"_s));
    de.closeTables();
    const Lauf lauf = laufen(u"toangeaw"_s, {1, u"*"_s});
    EXPECT_EQ(lauf.schluessel, (QStringList{u"3"_s, u"12"_s, u"1"_s})) << lauf.meldungen.join(u'/').toStdString();
}

TEST_P(Sonderquellen, TheAddressListInTheCallersSession)
{
    // The answer is out of order and uneven on purpose: blanks behind "Hamm " and before " Berta",
    // and an empty postcode. The list must trim the texts, sort by first name and show the empty
    // postcode as 0, since the field is numeric.
    cip.xml = u"<VFPData>"_s + adresse("Jan", "Meyer", "Ringstraße 4", "59063", "Hamm ")
        + adresse("Anna", "Schulz", "Am Markt 1", "4109", "Leipzig") + adresse(" Berta", "Kaiser", "", "", "Soest")
        + u"</VFPData>"_s;
    cipEinrichten();
    // Holds the caller's session for the whole test, so its cursors can be read after the form has
    // closed.
    std::shared_ptr<Session> aufrufer = currentSession();
    ASSERT_TRUE(aufrufer);

    QStringList z;
    // mode 3 with the stored first name, padded as a field holds it
    Lauf lauf = laufen(u"tocipaw"_s, {3, u"Jan       "_s}, [&](Auswahlform &a) {
        z = zeilen(a);
        EXPECT_EQ(a.datensitzung(), aufrufer);
        a.Weiter();
    });
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(lauf.titel, u"CIP Stammdaten"_s);
    EXPECT_EQ(z, (QStringList{u"Anna|Schulz|Am Markt 1|4109|Leipzig"_s, u"Berta|Kaiser||0|Soest"_s,
                              u"Jan|Meyer|Ringstraße 4|59063|Hamm"_s}));
    EXPECT_EQ(lauf.aktuell, 2); // the row of the first name passed
    // The component gets the padded field value without its trailing blanks.
    EXPECT_EQ(cip.suche, u"Jan"_s);
    EXPECT_EQ(lauf.ergebnis, u"Jan"_s);
    EXPECT_TRUE(lauf.meldungen.isEmpty());

    // the answer stays in the caller's session, made anew by every call
    for (int mal = 0; mal < 2; ++mal) {
        // The second pass finds both cursors already there and must replace them without a
        // message. The search text "M" does not reduce the three addresses, since filtering is
        // left to the component.
        lauf = laufen(u"tocipaw"_s, {1, u"  M  "_s});
        EXPECT_EQ(cip.suche, u"M"_s);
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << lauf.meldungen.join(u'/').toStdString();
        Cursor *adressen = aufrufer->cursor(u"curAdressenCIP"_s);
        Cursor *xml = aufrufer->cursor(u"curCIPAdrs"_s);
        ASSERT_TRUE(adressen && xml);
        EXPECT_EQ(anzahl(adressen), 3);
        VZ_EXPECT_OK(xml->first());
        // The answer is kept unchanged beside the table made from it.
        EXPECT_EQ(xml->value(u"adrs"_s).toString(), cip.xml);
        VZ_EXPECT_OK(adressen->locate(Condition::eq(u"vorname"_s, u"Anna"_s)));
        EXPECT_EQ(adressen->value(u"plz"_s).toInt(), 4109);
    }

    // one address is taken without the list, none gives the list's message
    cip.xml = u"<VFPData>"_s + adresse("Jan", "Meyer", "", "1", "") + u"</VFPData>"_s;
    lauf = laufen(u"tocipaw"_s, {1, u"Jan"_s});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, u"Jan"_s);
    cip.xml = u"<VFPData></VFPData>"_s;
    lauf = laufen(u"tocipaw"_s, {1, u"X"_s});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Stammdaten gefunden !"_s});
    // Zero and not -1: the cursor exists and is empty, so the address of the call before is gone.
    EXPECT_EQ(anzahl(aufrufer->cursor(u"curAdressenCIP"_s)), 0);
}

TEST_P(Sonderquellen, TheAddressListWithoutOrWithAFailingComponent)
{
    const QString login = u"CIP-GEHEIM-77"_s;
    env.set(u"cip_login"_s, login);
    // Two addresses, because a single one would be taken without showing the list. If a failure
    // were passed over, the form would appear and the test would notice.
    const QString gut = u"<VFPData>"_s + adresse("Jan", "Meyer", "", "1", "") + adresse("Eva", "Roth", "", "2", "")
        + u"</VFPData>"_s;
    struct Fall {
        const char *was;
        std::function<void()> einrichten;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"no component", [] { glSetCipAdressen({}); },
         u"Das CIP-Adresssystem ist auf diesem System nicht verfügbar."_s},
        {"the login is refused",
         [&] {
             // Resets the whole script, so no switch of an earlier case carries over. The object
             // stays in place, and the factory's pointer to it remains valid.
             cip = {};
             cip.xml = gut;
             cip.ablehnen = true;
             cipEinrichten();
         },
         u"Das CIP-Adresssystem hat die Anmeldung abgelehnt. Bitte prüfen Sie die Einstellung cip_login."_s},
        {"the component fails, naming the login",
         [&] {
             cip = {};
             cip.xml = gut;
             // Puts the login word into the component's own error text, which the message must
             // repeat with *** in its place.
             cip.fehler = u"Sitzung für "_s + login + u" abgelaufen"_s;
             cipEinrichten();
         },
         u"Das CIP-Adresssystem meldet einen Fehler: Sitzung für *** abgelaufen"_s},
        {"an answer cut off",
         [&] {
             cip = {};
             // Cuts off the root's end tag, 10 characters, and 10 more of the last record's end
             // tag. The first address is still complete, yet the answer is refused as a whole.
             cip.xml = gut.left(gut.size() - 20);
             cipEinrichten();
         },
         u"Die Antwort des CIP-Adresssystems ist kein gültiges XML."_s},
    };
    for (const Fall &f : faelle) {
        f.einrichten();
        // Set before the run, so the empty result below shows that a failed call clears the slot,
        // unlike Escape in the offer list.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        const Lauf lauf = laufen(u"tocipaw"_s, {1, u"M"_s}, [&](Auswahlform &a) {
            ADD_FAILURE() << f.was << ": shown";
            a.escape();
        });
        EXPECT_FALSE(lauf.gezeigt) << f.was;
        EXPECT_EQ(lauf.meldungen, QStringList{f.meldung}) << f.was;
        EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
    }
    // nothing of the login in any file of the data folder (the log book, the error log)
    QDirIterator dateien(folder().dir().path(), QDir::Files, QDirIterator::Subdirectories);
    while (dateien.hasNext()) {
        QFile d(dateien.next());
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const QByteArray inhalt = d.readAll();
        // Compares the raw bytes in both encodings, whatever kind of file it is.
        EXPECT_FALSE(inhalt.contains(login.toUtf8()) || inhalt.contains(login.toLatin1())) << d.fileName().toStdString();
    }
}

// Each TEST_P above runs once per engine, and engineName puts the engine into the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Sonderquellen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
