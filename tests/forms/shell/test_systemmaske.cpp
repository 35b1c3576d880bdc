// The system start mask: its entries and flyouts, what each entry opens with
// which arguments, the single export after "Tätigkeiten", the date handed to
// the balance carry-over, the year list with the system program's rules of
// the switch, and the copy of users into previous business years after the
// user administration (on both engines).

#include "tests/forms/stusertest.h"
#include "tests/support/jahresdienst.h"

#include "forms/shell/systemmaske.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "programs/bhutil46/bhuservorjahre.h"

#include <QComboBox>

using namespace vz::test;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

namespace {

// One opening of a form. The date is copied at that moment because the global dZeitwertvortrag is
// valid only while the form is open.
struct Aufruf {
    QString form;
    QVariantList argumente;
    QDate zeitwertvortrag;
};

// Records the forms the entries open.
class Formaufzeichnung {
public:
    // The registrations outlive a test and their callbacks hold a pointer to this object, so each
    // name is overwritten with an empty function. The test of a form that is not in this version
    // also needs "sykeyaend" to be free again.
    ~Formaufzeichnung()
    {
        for (const QString &f : m_namen)
            vz::kl::formAnmelden(f, {});
    }
    void aufzeichnen(const QString &name, std::function<void()> dazu = {})
    {
        m_namen << name;
        vz::kl::formAnmelden(name, [this, name, dazu](const QVariantList &a) {
            // Recorded before dazu runs, so the entry shows the state in which the form was opened
            // and not what the form then changed.
            aufrufe.append({name, a, dZeitwertvortrag});
            if (dazu)
                dazu();
        });
    }
    QList<Aufruf> aufrufe;

private:
    QStringList m_namen;
};

// Builds a panel from its class name, as a mask entry names it in menue. The caller owns the panel
// although it also has a Qt parent, so it has to be destroyed before the parent window; the tests
// hold it in a local, which is gone before TearDown deletes the window.
std::unique_ptr<startmaskeflyout> flyout(const char *klasse, QWidget *eltern)
{
    systemmaskeFlyoutsAnmelden();
    QWidget *w = vz::kl::flyoutErzeugen(QString::fromUtf8(klasse), eltern);
    auto *f = qobject_cast<startmaskeflyout *>(w);
    EXPECT_NE(f, nullptr) << klasse;
    // A widget of the wrong class is deleted here and null is returned, so callers check the
    // result before using it.
    if (!f)
        delete w;
    return std::unique_ptr<startmaskeflyout>(f);
}

QStringList captions(const startmaskeflyout &f)
{
    // Keeps the order of eintraege(), so comparing the lists checks the order of the entries as
    // well as their captions.
    QStringList out;
    for (const labstartmaske *e : f.eintraege())
        out.append(e->caption());
    return out;
}

// Runs the mask without a database: the environment, the message boxes and the passing texts are
// members of the fixture, and fenster serves as the parent of what a test builds.
class SystemmaskeOhneDaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        ui.install();
        transient.install();
        fenster = std::make_unique<QWidget>();
        fenster->resize(1100, 760);
    }
    void TearDown() override
    {
        // The window goes first, so that any widgets still below it are destroyed while the
        // environment is installed. The pointer to env is then withdrawn before env itself dies.
        fenster.reset();
        setProjektUmgebung(nullptr);
    }
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    vz::ui::RecordingTransientText transient;
    std::unique_ptr<QWidget> fenster;
};

} // namespace

TEST_F(SystemmaskeOhneDaten, TheMaskShowsItsFrameAndTheMainEntriesForEveryUser)
{
    // a user without any right: the entries have no rights test of their own
    env.set(u"rechteprog"_s, QString(254, u' '));
    env.set(u"rechtefunk"_s, QString(254, u' '));
    systemmaske maske(fenster.get());
    maske.resize(1100, 760);
    EXPECT_EQ(maske.objectName(), u"Startmaske"_s);
    EXPECT_EQ(maske.labKopf->caption(), u"KORVA Vazido"_s);
    EXPECT_EQ(maske.Labfuehrungstext1->caption(), u"Einstellungen"_s);
    EXPECT_EQ(maske.labUser->caption(), u"Benutzer"_s);
    EXPECT_EQ(maske.labJahr->caption(), u"Wirtschaftsjahr"_s);
    EXPECT_EQ(maske.cboBuchungsJahr->focusPolicy(), Qt::NoFocus) << "outside the tab order";
    // These rules set the system program's year list apart: no login, no version check and no
    // preprocessing on a switch. The test of the year switch further down shows their effect.
    EXPECT_FALSE(maske.cboBuchungsJahr->regeln.anmelden);
    EXPECT_FALSE(maske.cboBuchungsJahr->regeln.versionPruefen);
    EXPECT_EQ(maske.cboBuchungsJahr->regeln.vorverarbeitung, vz::kl::JahreswechselRegeln::Vorverarbeitung::Nie);
    EXPECT_EQ(maske.cboBuchungsJahr->regeln.lfdJahr, vz::kl::JahreswechselRegeln::LfdJahr::Vorverarbeitet);

    // An empty menue marks an entry that opens no flyout, here "Beenden".
    const struct {
        const char *name, *caption, *menue;
    } erwartet[] = {
        {"labMenue1_1", "Allgemein", "systemmaske_allgemein"},
        {"Labstartmaske2", "Haushalt", "systemmaske_haushalt"},
        {"Labstartmaske3", "Zeitvorgaben", "systemmaske_zeitvorgaben"},
        {"Labstartmaske5", "System", "systemmaske_systemprogramme"},
        {"Labstartmaske12", "Beenden", ""},
    };
    for (const auto &e : erwartet) {
        labstartmaske *item = maske.eintrag(QString::fromLatin1(e.name));
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(item->menue, QString::fromLatin1(e.menue));
        EXPECT_EQ(item->stufe, 1);
        EXPECT_TRUE(item->isEnabled()) << e.name;
        // Looks at the first character, so "" skips the check. For the others the name has to be
        // registered, since a flyout is created by looking its name up.
        if (*e.menue) {
            EXPECT_TRUE(vz::kl::flyoutBekannt(QString::fromLatin1(e.menue))) << e.menue;
        }
    }
    ASSERT_TRUE(maske.Init());
    EXPECT_TRUE(maske.cboBuchungsJahr->isEnabled()) << "enabled from the start, no timer, no right";
    // The list ends 10 pixels before the right edge, and the label ends 10 pixels before the list.
    // With a mask 1100 wide the list's right edge is at 1090.
    EXPECT_EQ(maske.cboBuchungsJahr->x() + maske.cboBuchungsJahr->width(), maske.width() - 10);
    EXPECT_EQ(maske.labJahr->x() + maske.labJahr->width(), maske.cboBuchungsJahr->x() - 10);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(SystemmaskeOhneDaten, TheFlyoutsHoldTheirEntriesInTheirLevels)
{
    // The blanks around the word are deliberate: the caption has to read "Ortsteile /
    // Liegenschaft" with the word trimmed. It is set before the panel is built, and the second
    // word below is checked on a newly built panel.
    env.set(u"labObje"_s, u"  Liegenschaft "_s);
    auto allgemein = flyout("systemmaske_allgemein", fenster.get());
    ASSERT_TRUE(allgemein);
    EXPECT_EQ(captions(*allgemein),
              (QStringList{u"Betrieb"_s, u"Tätigkeiten"_s, u"Ortsteile / Liegenschaft"_s, u"Umsatzsteuercodes"_s,
                           u"Zahlungsbedingungen"_s, u"Lieferbedingungen"_s, u"Banken"_s, u"Textbausteine-Gruppen"_s,
                           u"Textbausteine"_s, u"Rückmeldestati"_s, u"Artikeleinheiten"_s, u"Benutzer"_s}));
    for (const labstartmaske *e : allgemein->eintraege())
        EXPECT_EQ(e->stufe, 2);
    // Two entries of level 2 lead on to panels of their own, whose entries have level 3 and end
    // the chain.
    EXPECT_EQ(allgemein->eintrag(u"labMenue2_2"_s)->menue, u"systemmaske_allgemein_taetigkeiten"_s);
    EXPECT_EQ(allgemein->eintrag(u"labMenue2_3"_s)->menue, u"systemmaske_allgemein_orte"_s);
    for (const char *klasse : {"systemmaske_allgemein_taetigkeiten", "systemmaske_allgemein_orte"}) {
        auto zweite = flyout(klasse, fenster.get());
        ASSERT_TRUE(zweite);
        for (const labstartmaske *e : zweite->eintraege()) {
            EXPECT_EQ(e->stufe, 3) << klasse;
            EXPECT_TRUE(e->menue.isEmpty()) << "level 3 opens no flyout";
        }
    }
    env.set(u"labObje"_s, u"Objekt"_s);
    EXPECT_EQ(flyout("systemmaske_allgemein", fenster.get())->eintrag(u"labMenue2_3"_s)->caption(),
              u"Ortsteile / Objekt"_s)
        << "the default object word";
    EXPECT_EQ(captions(*flyout("systemmaske_allgemein_taetigkeiten", fenster.get())),
              (QStringList{u"Tätigkeiten"_s, u"Tätigkeitsgruppen"_s}));
    // Of these 19 entries, 18 are in the table of the next test. The remaining one,
    // "Periodenabschluss", asks before it opens its form and has its own test. All 12 system
    // entries are in the table.
    EXPECT_EQ(flyout("systemmaske_zeitvorgaben", fenster.get())->eintraege().size(), 19);
    EXPECT_EQ(flyout("systemmaske_systemprogramme", fenster.get())->eintraege().size(), 12);
}

TEST_F(SystemmaskeOhneDaten, EachEntryOpensItsFormWithTheArgumentsItPasses)
{
    // Entry names repeat from panel to panel: labMenue2_1 is "Betrieb" in one and "Zeitmodelle" in
    // another, so a row needs both panel and entry. Where two entries share a form, the arguments
    // tell them apart: vepebu gets nothing for "Buchungszeitraum" and "WZ" for "Wochenabschluss".
    const struct {
        const char *panel, *eintrag, *caption, *form;
        QVariantList argumente;
    } erwartet[] = {
        {"systemmaske_allgemein", "labMenue2_1", "Betrieb", "stfirm", {}},
        {"systemmaske_allgemein", "Labstartmaske4", "Umsatzsteuercodes", "stustc", {}},
        {"systemmaske_allgemein", "Labstartmaske5", "Zahlungsbedingungen", "stzbed", {}},
        {"systemmaske_allgemein", "Labstartmaske6", "Lieferbedingungen", "stlbed", {}},
        {"systemmaske_allgemein", "Labstartmaske7", "Banken", "stbank", {}},
        {"systemmaske_allgemein", "Labstartmaske8", "Textbausteine-Gruppen", "sttebagrup", {}},
        {"systemmaske_allgemein", "Labstartmaske9", "Textbausteine", "stteba", {}},
        {"systemmaske_allgemein", "Labstartmaske10", "Rückmeldestati", "ststat", {}},
        {"systemmaske_allgemein", "Labstartmaske11", "Artikeleinheiten", "startieinh", {}},
        {"systemmaske_allgemein", "Labstartmaske12", "Benutzer", "stuserue", {}},
        {"systemmaske_allgemein_taetigkeiten", "labMenue2_2", "Tätigkeiten", "staartue", {}},
        {"systemmaske_allgemein_taetigkeiten", "Labstartmaske1", "Tätigkeitsgruppen", "stgrup", {u"T"_s}},
        {"systemmaske_zeitvorgaben", "labMenue2_1", "Zeitmodelle", "stzmod", {}},
        {"systemmaske_zeitvorgaben", "labMenue2_2", "Tagesmodelle", "stztag", {}},
        {"systemmaske_zeitvorgaben", "labMenue2_4", "Zeitkonten", "stzkto", {}},
        {"systemmaske_zeitvorgaben", "labMenue2_5", "Zeitkontensummen", "stzktosumm", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske1", "Pausenmodelle", "stzpau", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske2", "Zeitraster", "stzras", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske13", "Stempelregeln", "stzkar", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske3", "Sondertage", "stzson", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske4", "Sondertage-Gruppen", "stzsongrup", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske5", "Auftragszuschläge", "stlobe", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske6", "Saldenvorträge", "vevsal", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske12", "Kalendarium", "stzkal", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske11", "Jahresabschluss Arbeitszeitkonten", "vepeab",
         {true, QDate(), QString(), QString(), true}},
        {"systemmaske_zeitvorgaben", "Labstartmaske7", "Rufbereitschaftstage", "strtag", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske8", "Rufbereitschaftsmodelle", "strmod", {}},
        {"systemmaske_zeitvorgaben", "Labstartmaske9", "TVöD-Lohnjournal", "velohnjour", {}},
        {"systemmaske_zeitvorgaben", "labBuchungszeitraum", "Buchungszeitraum", "vepebu", {}},
        {"systemmaske_zeitvorgaben", "labWochenabschluss", "Wochenabschluss", "vepebu", {u"WZ"_s}},
        {"systemmaske_systemprogramme", "labMenue2_2", "Auftragsnummern anlegen", "stanum", {}},
        {"systemmaske_systemprogramme", "labMenue2_5", "Aufträge nachberechnen", "syaunare", {}},
        {"systemmaske_systemprogramme", "Labstartmaske1", "Auftragsnummern ändern", "staaen", {}},
        {"systemmaske_systemprogramme", "Labstartmaske4", "Schlüsselfelder ändern", "sykeyaend", {}},
        {"systemmaske_systemprogramme", "Labstartmaske14", "Zeitkonten prüfen", "syzwtest", {}},
        {"systemmaske_systemprogramme", "Labstartmaske7", "Buchungen prüfen", "syaucheck", {}},
        {"systemmaske_systemprogramme", "labReorganisation", "Datenbank reorganisieren", "syreorg", {}},
        {"systemmaske_systemprogramme", "labBerichte", "Berichte", "strepoue", {}},
        {"systemmaske_systemprogramme", "labExportWebauftrag", "Export Webauftrag", "veexposql1", {u"AUFT"_s}},
        {"systemmaske_systemprogramme", "Labstartmaske8", "Programmeinstellungen", "syoption", {}},
        {"systemmaske_systemprogramme", "labImportieren", "Importieren", "veimpo", {}},
        {"systemmaske_systemprogramme", "labSchnittstellen", "Schnittstellen", "glimex", {}},
    };
    Formaufzeichnung formen;
    // vepebu is in the table twice and is therefore registered twice; a click must still record
    // exactly one call.
    for (const auto &e : erwartet)
        formen.aufzeichnen(QString::fromUtf8(e.form));
    for (const auto &e : erwartet) {
        SCOPED_TRACE(std::string(e.panel) + " " + e.eintrag);
        auto panel = flyout(e.panel, fenster.get());
        ASSERT_TRUE(panel);
        labstartmaske *item = panel->eintrag(QString::fromLatin1(e.eintrag));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption(), QString::fromUtf8(e.caption));
        EXPECT_TRUE(item->isEnabled());
        // Empties the record of the previous row, so that index 0 below is the call made by this
        // click.
        formen.aufrufe.clear();
        item->Click();
        ASSERT_EQ(formen.aufrufe.size(), 1);
        EXPECT_EQ(formen.aufrufe[0].form, QString::fromUtf8(e.form));
        EXPECT_EQ(formen.aufrufe[0].argumente, e.argumente);
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(SystemmaskeOhneDaten, AFormNotInThisVersionSaysSoInOneLine)
{
    auto panel = flyout("systemmaske_systemprogramme", fenster.get());
    ASSERT_TRUE(panel);
    // No form is registered in this test, so the click ends in a message naming the form instead
    // of opening anything.
    panel->eintrag(u"Labstartmaske4"_s)->Click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().front().box.text, vz::kl::formFehltText(u"sykeyaend"_s));
}

TEST_F(SystemmaskeOhneDaten, TheBalanceCarryOverGetsTheFirstDayOfTheMonthWhileItIsOpen)
{
    Formaufzeichnung formen;
    formen.aufzeichnen(u"vevsal"_s);
    auto panel = flyout("systemmaske_zeitvorgaben", fenster.get());
    ASSERT_TRUE(panel);
    panel->eintrag(u"Labstartmaske6"_s)->Click();
    ASSERT_EQ(formen.aufrufe.size(), 1);
    // The date can only be checked through the record: once Click returns, the global is invalid
    // again, as the next line expects.
    EXPECT_EQ(formen.aufrufe[0].zeitwertvortrag, QDate(2026, 3, 1));
    EXPECT_FALSE(dZeitwertvortrag.isValid()) << "only while the form is open";
}

TEST_F(SystemmaskeOhneDaten, ThePeriodCloseTakesItsDateFromTheCalendarAndAsks)
{
    Formaufzeichnung formen;
    formen.aufzeichnen(u"vepeab"_s);
    // Stands in for the calendar and returns 31 March 2026 whatever date it is offered.
    vz::kl::setKalenderwahl([](const QDate &) { return QDate(2026, 3, 31); });
    auto panel = flyout("systemmaske_zeitvorgaben", fenster.get());
    ASSERT_TRUE(panel);
    labstartmaske *eintrag = panel->eintrag(u"Labstartmaske10"_s);
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->caption(), u"Periodenabschluss"_s);
    // One answer is queued before each click. No stops the entry before the form opens; Yes lets
    // it go on with the chosen date.
    ui.answer(Answer::No);
    eintrag->Click();
    EXPECT_TRUE(formen.aufrufe.isEmpty());
    ui.answer(Answer::Yes);
    eintrag->Click();
    // Withdrawn before the assertions below, which can leave the test early and would otherwise
    // leave this calendar to later tests.
    vz::kl::setKalenderwahl({});
    ASSERT_EQ(formen.aufrufe.size(), 1);
    // Four arguments, while "Jahresabschluss Arbeitszeitkonten" opens the same form with an
    // invalid date and true as a fifth.
    EXPECT_EQ(formen.aufrufe[0].argumente, (QVariantList{true, QDate(2026, 3, 31), QString(), QString()}));
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[1].box.text, u"Soll der Periodenabschluss zum 31.03.2026 durchgeführt werden?"_s);
}

TEST_F(SystemmaskeOhneDaten, TaetigkeitenRunsTheQueuedSingleExportTheGroupsDoNot)
{
    Formaufzeichnung formen;
    // the forms queue an export as a form that saved staff data does
    formen.aufzeichnen(u"staartue"_s, [this] { env.set(u"mobil_ExportEinzeln"_s, u"E Pers"_s); });
    formen.aufzeichnen(u"stgrup"_s, [this] { env.set(u"mobil_ExportEinzeln"_s, u"E Pers"_s); });
    auto panel = flyout("systemmaske_allgemein_taetigkeiten", fenster.get());
    ASSERT_TRUE(panel);
    // The groups come first: their queued export has to be still there afterwards, before
    // "Tätigkeiten" runs and empties the same variable.
    panel->eintrag(u"Labstartmaske1"_s)->Click();
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Pers"_s) << "no export after the activity groups";
    panel->eintrag(u"labMenue2_2"_s)->Click();
    EXPECT_TRUE(env.text(u"mobil_ExportEinzeln"_s).isEmpty()) << "handed to the export once and emptied";
}

// ---- with data: the year list and the copy into previous years ----------------------

namespace {

// Adds a second database for the year 2025 to the user fixture, so that both the year switch and
// the copy of users have a real previous year. It is parametrised, and its tests run on each
// engine listed at the end.
class Systemmaske : public StuserTest {
protected:
    void SetUp() override
    {
        StuserTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so it has to be
        // asked for here before any table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Makes 2026 the current year; the rows in jaab add the earlier ones.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        einfuegen(u"jaab"_s, {{u"jahr"_s, 2025}, {u"funktion"_s, u"001"_s}});
        einfuegen(u"jaab"_s, {{u"jahr"_s, 2024}, {u"funktion"_s, u"001"_s}}); // no folder
        einfuegen(u"jaab"_s, {{u"jahr"_s, 2023}, {u"funktion"_s, u"000"_s}}); // not open in the list
        // vvdat, 30 June 2025, lies before the end of 2025. The test of the year switch relies on
        // this when it expects lfdjahr to become true for that year.
        einfuegen(u"info"_s, {{u"name1"_s, u"Bauhof"_s},
                              {u"vvdat"_s, QDate(2025, 6, 30)},
                              {u"jaabdatum"_s, QDate(2025, 12, 31)},
                              {u"version"_s, u"5.9"_s}});
        vorjahrAnlegen();
    }

    // The database of 2025 in the sibling folder dat2025 (on PostgreSQL the
    // opener gives that folder a schema of its own), with one user of its own
    // that the current year also has.
    void vorjahrAnlegen()
    {
        // A sibling of the current data folder. vorjahrOrdner keeps this path on both engines, and
        // the opener below uses it to recognise the year 2025.
        vorjahrOrdner = QDir(folder().folder()).absoluteFilePath(u"../dat2025"_s);
        ASSERT_TRUE(QDir().mkpath(vorjahrOrdner));
        vorjahrOrdner = QDir::cleanPath(vorjahrOrdner);
        vz::db::DatabaseConfig c = config();
        if (engine() == vz::db::Engine::Postgres) {
            // On PostgreSQL the data folder takes the name of the new schema. The schema object is
            // a member because it has to last as long as the database opened in it.
            vorjahrSchema = std::make_unique<PgSchema>(u"vorjahr"_s);
            c.dataFolder = folder().dir().file(vorjahrSchema->name());
            QDir().mkpath(c.dataFolder);
        } else {
            c.dataFolder = vorjahrOrdner;
        }
        vorjahrConfig = c;
        auto db = vz::db::Database::open(c, vz::db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << vz::test::text(db.error());
        // The same user as in the current year but with a different first name, password and
        // rights, so that overwriting him would show in each of these fields.
        vz::db::RowValues alt = benutzer("MEIER", "Alt", "Anna", "FRUEHER");
        alt.insert(u"rechteprog"_s, QString(254, u'1'));
        // Creates the tables from the same dictionary as the current year and fills gluser with
        // this single user, so a count of 1 means that nothing has been copied yet.
        const vz::db::Status s = vz::db::createDatabase(
            **db, parsedDictionary(dictionary()), {{u"gluser"_s, {alt}}});
        ASSERT_TRUE(s.ok()) << vz::test::text(s.error());
        vorjahrDb = *db;
        // Sends the program to the databases the test holds: the current folder gives the
        // fixture's own, the folder of 2025 gives vorjahrDb, and other folders are really opened.
        // The program thus writes to the very database that vorjahr() reads. The function captures
        // this and has to be withdrawn in TearDown.
        vz::db::setDatabaseOpener([this](const QString &f, const QString &) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
            if (QDir(f) == QDir(folder().folder()))
                return databasePtr();
            if (QDir(f) == QDir(vorjahrOrdner))
                return vorjahrDb;
            vz::db::DatabaseConfig andere = config();
            andere.dataFolder = f;
            return vz::db::Database::open(andere);
        });
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"stuserue"_s, {});
        // The order matters: first the opener, which refers to the members, then the database,
        // then the schema it lives in, and the base fixture last.
        vz::db::setDatabaseOpener({});
        vorjahrDb.reset();
        vorjahrSchema.reset();
        StuserTest::TearDown();
    }

    // One field of a user in the 2025 database ("" when he is missing there).
    QString vorjahr(const QString &nr, const QString &feld)
    {
        // Reads through a session of its own, so the answer does not depend on which year the
        // program is working on. A session that cannot be created gives a text that no test
        // expects, apart from the "" of a missing user.
        auto s = vz::db::Session::create(vorjahrDb);
        if (!s)
            return u"<keine Sitzung>"_s;
        // The column name is put into the text because a placeholder can stand only for a value;
        // the tests pass it as a literal. The user number is bound.
        auto r = (*s)->query(
            vz::db::Query(u"SELECT \"%1\" FROM {gluser} WHERE \"user_nr\" = ?"_s.arg(feld), {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front().toString().trimmed();
    }
    int vorjahrAnzahl()
    {
        auto s = vz::db::Session::create(vorjahrDb);
        auto r = (*s)->query(vz::db::Query(u"SELECT count(*) FROM {gluser}"_s));
        // A failed query counts as -1, which no test expects, so it cannot be taken for an empty
        // table.
        return r && !r->rows.isEmpty() ? r->rows.front().front().toInt() : -1;
    }

    QString vorjahrOrdner;
    vz::db::DatabaseConfig vorjahrConfig;
    std::unique_ptr<PgSchema> vorjahrSchema;
    std::shared_ptr<vz::db::Database> vorjahrDb;
};


} // namespace

TEST_P(Systemmaske, TheYearSwitchKeepsTheUserAndRunsNoLoginNoVersionCheckNoPreprocessing)
{
    Formaufzeichnung formen;
    // Registered so that a preprocessing form would be caught in the record, which has to stay
    // empty.
    formen.aufzeichnen(u"vepevove"_s);
    const QString rechte = QString(254, u'2');
    // With a user that exists in no year, a login during the switch could not succeed; the
    // unchanged name and rights at the end show that none took place.
    env.set(u"kennwort"_s, u"NIEMAND"_s); // unknown in every year
    env.set(u"rechteprog"_s, rechte);
    env.set(u"lfdjahr"_s, false);
    vz::test::Jahresdienst dienst{false, false};
    // Declared before the mask: locals are destroyed in reverse order, so the mask leaves its
    // parent before the window deletes its children. The other way round, the window would delete
    // an object on the stack.
    QWidget fenster;
    fenster.resize(1100, 760);
    systemmaske maske(&fenster);
    ASSERT_TRUE(maske.Init());
    // Four years are in play, 2026 from aktujahr and three from jaab. The count of 3 shows that
    // one row, 2023 with funktion 000, is left out.
    ASSERT_EQ(maske.cboBuchungsJahr->count(), 3);
    EXPECT_EQ(maske.cboBuchungsJahr->itemText(0), u"2026"_s);
    EXPECT_EQ(maske.cboBuchungsJahr->itemText(1), u"2025"_s);
    EXPECT_EQ(maske.cboBuchungsJahr->currentIndex(), 0);
    EXPECT_FALSE(env.flag(u"lfdjahr"_s)) << "filling the list leaves lfdJahr alone";

    EXPECT_EQ(maske.cboBuchungsJahr->waehlen(1), vz::kl::JahreswechselErgebnis::Gewechselt);
    // The complete list of recorded steps is compared, so a further step would fail the test just
    // as a missing one would.
    EXPECT_EQ(dienst.schritte, (QStringList{u"oeffnen dat2025"_s, u"mini"_s, u"update"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    EXPECT_TRUE(formen.aufrufe.isEmpty()) << "no preprocessing form";
    EXPECT_EQ(env.text(u"rechteprog"_s), rechte);
    EXPECT_EQ(env.text(u"kennwort"_s), u"NIEMAND"_s);
    // The flag was false before the switch. It is true now because vvdat is 30 June 2025 and the
    // year ends on 31 December.
    EXPECT_TRUE(env.flag(u"lfdjahr"_s)) << "a past year preprocessed only up to before its end";
    EXPECT_EQ(maske.cboBuchungsJahr->currentIndex(), 1);
    EXPECT_TRUE(dienst.caption.contains(u"2025"_s));
}

TEST_P(Systemmaske, CopyingUsersIntoPreviousYearsAddsOnlyTheMissingOnes)
{
    bhUserVorjahre();
    // 2025 began with MEIER alone; SCHULZE is the one user of the current year missing there,
    // which makes 1 + 1 = 2.
    EXPECT_EQ(vorjahrAnzahl(), 2);
    EXPECT_EQ(vorjahr(u"MEIER"_s, u"name1"_s), u"Alt"_s) << "a user there keeps his data";
    EXPECT_EQ(vorjahr(u"MEIER"_s, u"rechteprog"_s), QString(254, u'1')) << "and his rights";
    // The plain password is tested against the stored value with glPasswortPasst, not compared as
    // text. For SCHULZE below, the stored values themselves have to be equal, since a copy takes
    // them over unchanged.
    EXPECT_TRUE(glPasswortPasst(vorjahr(u"MEIER"_s, u"passwort"_s), u"FRUEHER"_s)) << "and his password";
    EXPECT_EQ(vorjahr(u"SCHULZE"_s, u"name1"_s), u"Schulze"_s);
    EXPECT_EQ(vorjahr(u"SCHULZE"_s, u"passwort"_s), gespeichert(u"SCHULZE"_s, u"passwort"_s));
    EXPECT_EQ(vorjahr(u"SCHULZE"_s, u"rechtefunk"_s), gespeichert(u"SCHULZE"_s, u"rechtefunk"_s));
    // Copying works on another year's database, so the session of the current year has to be in
    // place again when it returns.
    EXPECT_EQ(vz::db::currentSession(), programm) << "the program works on the current year's data again";
    bool gezeigt = false;
    // Searches all the passing texts for the one line, as others may have been shown around it.
    for (const auto &e : text.entries())
        gezeigt = gezeigt || e.text == u"Einfügen --- 2025---SCHULZE"_s;
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();

    bhUserVorjahre(); // a second run finds nobody missing
    EXPECT_EQ(vorjahrAnzahl(), 2);
}

TEST_P(Systemmaske, TheUserEntryCopiesIntoPreviousYearsOnlyAfterASaveWithTheBoxChecked)
{
    stuserueAnmelden();
    // closed without a save, the box checked
    runner.onForm(u"stuserue"_s, [](vz::ui::Form &form) {
        auto &f = dynamic_cast<stuserue &>(form);
        EXPECT_TRUE(f.chkVorjahre->wert().toBool());
        f.butAbbrechen->click();
    });
    systemmaske::benutzer();
    // Still just MEIER: the checked box alone does not start the copy.
    EXPECT_EQ(vorjahrAnzahl(), 1);

    // a saved user with the box checked: copied once, the flag cleared
    runner.onForm(u"stuserue"_s, [this](vz::ui::Form &form) {
        auto &f = dynamic_cast<stuserue &>(form);
        f.neu();
        f.getUser_nr->setWert(u"NEU"_s);
        f.getPasswort->setWert(u"neu"_s);
        f.getName1->setWert(u"Neumann"_s);
        // Queued before the save, so that the answer is ready when a question comes up.
        interaction().answer(Answer::No);
        f.speichern();
        f.butAbbrechen->click();
    });
    systemmaske::benutzer();
    // Empty again after the entry has finished, so the mark of this save does not carry over to
    // the next opening.
    EXPECT_TRUE(env.text(u"toRepoSeek"_s).isEmpty());
    // MEIER, SCHULZE and NEU. The copy brings in everyone missing from 2025, not just the user
    // saved a moment ago.
    EXPECT_EQ(vorjahrAnzahl(), 3);
    EXPECT_EQ(vorjahr(u"NEU"_s, u"name1"_s), u"Neumann"_s);

    // without the right to the user administration nothing opens and nothing is copied
    einfuegen(u"glprog"_s, {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STUSERUE"_s}, {u"byte"_s, 5}});
    QString ohne(254, u'2');
    // byte 5 in glprog counts from 1, so the right is at index 4 of the string. The "0" there
    // refuses the user administration, while the other positions stay at "2".
    ohne[4] = u'0';
    env.set(u"rechteprog"_s, ohne);
    interaction().clear();
    // Puts a user into the current year without using the form. A copy would now raise the count
    // for 2025 to 4, so the 3 below proves that none ran.
    einfuegen(u"gluser"_s, benutzer("EXTRA", "Extra", "Eva"));
    systemmaske::benutzer();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    EXPECT_EQ(vorjahrAnzahl(), 3);
}

// Runs the parametrised tests above once on SQLite and once on PostgreSQL, with the engine in the
// test name. The fixture without data is not part of this and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Systemmaske, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
