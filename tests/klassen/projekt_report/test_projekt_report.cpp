// The report parameter controls: the order-kind and grouping combos, the
// report program's toolbar and its business-year combo, which switches the
// program to the data folder of another year.

#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/projekt_report/berichtscombos.h"
#include "klassen/projekt_report/tbstandardreport.h"
#include "tests/klassen/glformstest.h"
#include "programs/glutil/glmeldung.h"
#include "tests/support/tempdir.h"

#include <QAbstractItemView>

#include <QTest>

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Turns each row into "caption=code" so that a whole list can be compared at once. Rows and
// columns count from 1.
QStringList zeilen(const getcombobox &c)
{
    QStringList out;
    for (int i = 1; i <= c.zeilenzahl(); ++i)
        out << c.liste(i, 1) + u'=' + c.liste(i, 2);
    return out;
}

} // namespace

// The second column is the bound one, so the value is the code while the text shown is the
// caption. Row 5 therefore gives X, and setting B selects "Vazido intern". The column width 0
// keeps the codes out of sight.
TEST(Berichtscombos, TheOrderKindsAreBoundToTheirCodes)
{
    getcboauftragsart c;
    EXPECT_EQ(zeilen(c), (QStringList{QStringLiteral("Alle=A"), QStringLiteral("Interne Alle=I"),
                                      QStringLiteral("Interne Dauer=D"), QStringLiteral("Interne Einzel=E"),
                                      QStringLiteral("Externe=X"), QStringLiteral("Vazido intern=B")}));
    EXPECT_EQ(c.spaltenbreiten(), QStringLiteral("150,0"));
    EXPECT_EQ(c.gebundeneSpalte(), 2);
    // Since rows count from 1, the list index 0 means that nothing is selected.
    EXPECT_EQ(c.listIndex(), 0) << "no preset value";
    c.setListIndex(5);
    EXPECT_EQ(c.wert().toString(), QStringLiteral("X"));
    c.setWert(QStringLiteral("B"));
    EXPECT_EQ(c.currentText(), QStringLiteral("Vazido intern"));
}

// G gives seven group lists, D nine detail lists. The empty list in the X case is a marker meaning
// that the result must equal the one for D.
TEST(Berichtscombos, TheGroupingComboOffersTheGroupOrTheDetailList)
{
    struct Fall {
        const char *gruppendetail;
        QStringList liste;
    };
    const Fall faelle[] = {
        {"G",
         {QStringLiteral("Ämter=ABAM"), QStringLiteral("Haushaltsstellengruppen=GRUPHHST"),
          QStringLiteral("Objektgruppen=GRUPOBJE"), QStringLiteral("Kostenstellengruppen=GRUPKOST"),
          QStringLiteral("Orte=ORTS"), QStringLiteral("Tätigkeitsgruppen=GRUPAART"),
          QStringLiteral("Auftragsgruppen=GRUPAUFT")}},
        {"D",
         {QStringLiteral("Ausgabe-HHST=UHHST"), QStringLiteral("Einnahme-HHST=EHHST"), QStringLiteral("Objekte=OBJE"),
          QStringLiteral("Kostenstellen=KOST"), QStringLiteral("Orte=ORTE"), QStringLiteral("Straßen=STRA"),
          QStringLiteral("Aufträge=AUFT"), QStringLiteral("Betrieb=FIRM"), QStringLiteral("Team=TEAM")}},
        {"X", {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gruppendetail);
        getcboauswertungnach c(nullptr, QString::fromLatin1(f.gruppendetail));
        EXPECT_EQ(zeilen(c), f.liste.isEmpty() ? zeilen(getcboauswertungnach(nullptr, QStringLiteral("D"))) : f.liste)
            << "any value but G gives the detail list";
        EXPECT_EQ(c.wert().toString(), QStringLiteral("U"));
        // The value U is kept although no row has that code, so the combo has a value but no
        // selected entry; Qt's own index counts from 0 and is -1 then.
        EXPECT_EQ(c.currentIndex(), -1) << "U names no entry";
    }
    getcboauswertungnach vorgabe;
    EXPECT_EQ(vorgabe.gruppendetail(), QStringLiteral("G"));
    EXPECT_EQ(vorgabe.zeilenzahl(), 7);
}

// Typing searches the captions, not the codes: E finds "Externe" with the code X, although E is
// itself the code of "Interne Einzel".
TEST(Berichtscombos, AnOrderKindIsChosenByTyping)
{
    QWidget form;
    auto *c = new getcboauftragsart(&form);
    form.show();
    c->setFocus();
    QTest::keyClick(c, Qt::Key_E);
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->wert().toString(), QStringLiteral("X"));
}

namespace {

// Fixture with two real SQLite folders side by side: the current data for 2023 and dat2022 for
// 2022. The combo under test works through the registered Wechsel, whose log shows which steps it
// asked for and in what order.
class Buchjahr : public vz::test::GlformsTest {
protected:
    const char *dictionary() const override
    {
        // Static, so the dictionary files are joined once and the pointer returned below stays
        // valid for the rest of the run.
        static const QByteArray text = [] {
            QByteArray t;
            for (const char *name : {"glprog", "teli", "jaab", "info"}) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
                t += f.readAll() + '\n';
            }
            return t;
        }();
        return text.constData();
    }
    static db::RowValues jahr(int j, const char *funktion)
    {
        return {{QStringLiteral("jahr"), j}, {QStringLiteral("funktion"), QString::fromLatin1(funktion)}};
    }
    static db::RowValues info(const char *version, const char *name1, const char *name2, QDate jaab, QDate vvdat)
    {
        return {{QStringLiteral("version"), QString::fromLatin1(version)},
                {QStringLiteral("name1"), QString::fromUtf8(name1)},
                {QStringLiteral("name2"), QString::fromUtf8(name2)},
                {QStringLiteral("jaabdatum"), jaab},
                {QStringLiteral("vvdat"), vvdat},
                {QStringLiteral("bvondatum"), vvdat.addDays(-10)},
                {QStringLiteral("euro"), 1.95583}};
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = GlformsTest::seeds();
        // 2020 with "000" does not appear in the year list; 2021 and 2022, which both have a 1 in
        // third place, do.
        out.append({QStringLiteral("jaab"), {jahr(2020, "000"), jahr(2021, "001"), jahr(2022, "0010")}});
        out.append({QStringLiteral("info"),
                    {info("5.9.700", "Bauhof", "Musterstadt", QDate(2023, 1, 1), QDate(2023, 5, 31))}});
        return out;
    }

    // The program side of the switch: it opens the folders' databases as the
    // application object does, and records what it was asked.
    struct Wechsel : kl::Datenwechsel {
        std::shared_ptr<db::Session> sitzung;
        QStringList log;
        QString caption;
        QString scheitert; // a folder whose database cannot be opened
        std::shared_ptr<db::Session> programmSitzung() const override { return sitzung; }
        void datenSchliessen() override
        {
            log << QStringLiteral("schliessen");
            // The session held here and the global current session are both given up, so no query
            // can go to the old folder until another one is opened.
            sitzung.reset();
            db::setCurrentSession(nullptr);
        }
        bool datenOeffnen(const QString &ordner) override
        {
            // Logged before the outcome is known, so a failed attempt shows up in the log as well.
            log << QStringLiteral("öffnen ") + QDir(ordner).dirName();
            // Comparing QDir objects instead of strings ignores differences such as a trailing
            // separator.
            if (!scheitert.isEmpty() && QDir(ordner) == QDir(scheitert)) {
                glFehler(QStringLiteral("Die Datenbank im Ordner %1 kann nicht geöffnet werden.").arg(ordner));
                return false;
            }
            auto d = db::databaseOfFolder(QDir::cleanPath(ordner));
            if (!d)
                return false;
            auto s = db::Session::create(*d);
            if (!s)
                return false;
            // Assigned after every step that can fail, so a failed opening does not replace the
            // session with a half-made one.
            sitzung = *s;
            db::setDataSearchPath({QDir::cleanPath(ordner)});
            db::setCurrentSession(sitzung);
            return true;
        }
        void minilesen() override { log << QStringLiteral("minilesen"); }
        void datenbankUpdate() override { log << QStringLiteral("update"); }
        void setCaption(const QString &c) override { caption = c; }
        QString programmVersion() const override { return QStringLiteral("6.0.1"); }
    };

    void SetUp() override
    {
        if (GetParam() != db::Engine::Sqlite)
            GTEST_SKIP() << "the year folders are folders of SQLite databases";
        GlformsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before its folder and session are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        basis = QFileInfo(folder().folder()).path();
        // the data of 2022 in a folder of their own beside the current data
        jahrOrdner = basis + QStringLiteral("/dat2022");
        ASSERT_TRUE(QDir().mkpath(jahrOrdner));
        db::DatabaseConfig c = config();
        c.dataFolder = jahrOrdner;
        auto d = db::Database::open(c, db::OpenMode::Create);
        ASSERT_TRUE(d.ok()) << test::text(d.error());
        // The 2022 database gets an info row of its own and no jaab rows. Its version 5.9.600 and
        // the name "Nord" differ from the current data's 5.9.700 and "Musterstadt".
        VZ_ASSERT_OK(db::createDatabase(
            **d, test::parsedDictionary(dictionary()),
            {{QStringLiteral("info"), {info("5.9.600", "Bauhof", "Nord", QDate(2022, 1, 1), QDate(2022, 12, 31))}}}));
        // Gives up the handle used for creating, so a test opens the folder anew.
        d->reset();
        // the settings file the current data come back from
        ini = basis + QStringLiteral("/KORVA.INI");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The path ends in a backslash and TKENDUNG is XLSX; both are checked after the return to
        // the current year to prove that this file was read.
        f.write("SETPATH=" + folder().folder().toUtf8() + "\\\r\nTKENDUNG=XLSX\r\n");
        f.close();
        env.set(QStringLiteral("inidatei"), ini);
        env.set(QStringLiteral("aktujahr"), QDate(2023, 1, 1));
        env.set(QStringLiteral("keindat"), false);
        env.set(QStringLiteral("screencaption"), QStringLiteral("KORVA Vazido"));
        // The switch starts from the session the base fixture opened, as if the program were
        // already running on the current data.
        wechsel.sitzung = programm;
        kl::setDatenwechsel(&wechsel);
    }
    void TearDown() override
    {
        // Unregistered first, because wechsel is a member of this fixture and dies with it. The
        // session is released before the base class tears down the rest.
        kl::setDatenwechsel(nullptr);
        wechsel.sitzung.reset();
        GlformsTest::TearDown();
    }
    QString offenerOrdner() const { return wechsel.sitzung ? QDir(wechsel.sitzung->dataFolder()).dirName() : QString(); }

    QString basis;
    QString jahrOrdner;
    QString ini;
    Wechsel wechsel;
};

} // namespace

// 2021 is listed although SetUp makes no folder for it: the entries come from the jaab rows, and
// whether a folder exists matters only when a year is chosen.
TEST_P(Buchjahr, TheListHoldsTheCurrentYearThenTheYearsWithAFolderNewestFirst)
{
    cbobuchjahr c;
    EXPECT_EQ(c.jahre(), (QStringList{QStringLiteral("2023"), QStringLiteral("2022"), QStringLiteral("2021")}));
    EXPECT_EQ(c.wert().toString(), QStringLiteral("2023"));
    EXPECT_EQ(c.offenesJahr(), QStringLiteral("2023"));
}

TEST_P(Buchjahr, AYearWithAFolderOpensItsDataAndTheCurrentYearComesBack)
{
    cbobuchjahr c;
    c.show();
    c.setFocus();
    // The list starts on 2023, so one step down reaches 2022 and Return confirms it.
    QTest::keyClick(&c, Qt::Key_Down);
    QTest::keyClick(&c, Qt::Key_Return);
    // The order matters: the old data are closed before the new ones are opened, and minilesen and
    // update follow once a session exists again.
    EXPECT_EQ(wechsel.log, (QStringList{QStringLiteral("schliessen"), QStringLiteral("öffnen dat2022"),
                                        QStringLiteral("minilesen"), QStringLiteral("update")}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(offenerOrdner(), QStringLiteral("dat2022"));
    // keindat is set while the data of another year are open and cleared again with the current
    // ones.
    EXPECT_TRUE(env.flag(QStringLiteral("keindat")));
    EXPECT_EQ(QDir(env.text(QStringLiteral("setpath"))), QDir(jahrOrdner));
    EXPECT_EQ(env.date(QStringLiteral("aktujahr")), QDate(2022, 1, 1));
    EXPECT_EQ(env.date(QStringLiteral("vvdat")), QDate(2022, 12, 31));
    EXPECT_EQ(env.date(QStringLiteral("buchungsperiode")), QDate(2022, 12, 21));
    EXPECT_DOUBLE_EQ(env.number(QStringLiteral("euro")), 1.95583);
    // Version and names come from the info row just opened. The year stands in the caption only
    // for a past year; the current data leave it out.
    EXPECT_EQ(wechsel.caption, QStringLiteral("KORVA Vazido 5.9.600 Bauhof Nord") + QString(17, u' ')
                                   + QStringLiteral("2022     (Version 6.0.1)"));
    EXPECT_EQ(c.offenesJahr(), QStringLiteral("2022"));
    // dat2022 has no jaab rows, so a list built again from it would lose the other years.
    EXPECT_EQ(c.jahre().size(), 3) << "the list is not built again";

    // back to the current year: it has no folder of its own
    wechsel.log.clear();
    // A deliberately different value: only reading the settings file again can turn it back into
    // XLSX.
    env.set(QStringLiteral("tkendung"), QStringLiteral("XLS"));
    ASSERT_TRUE(c.jahrWaehlen(QStringLiteral("2023")));
    EXPECT_EQ(wechsel.log, (QStringList{QStringLiteral("schliessen"), QStringLiteral("öffnen dat"),
                                        QStringLiteral("minilesen"), QStringLiteral("update")}));
    EXPECT_FALSE(env.flag(QStringLiteral("keindat")));
    EXPECT_EQ(env.text(QStringLiteral("setpath")), folder().folder() + u'\\') << "the path as the settings file has it";
    EXPECT_EQ(env.text(QStringLiteral("tkendung")), QStringLiteral("XLSX")) << "the settings file was read again";
    EXPECT_EQ(env.date(QStringLiteral("aktujahr")), QDate(2023, 1, 1));
    EXPECT_EQ(wechsel.caption, QStringLiteral("KORVA Vazido 5.9.700 Bauhof Musterstadt") + QString(17, u' ')
                                   + QStringLiteral("     (Version 6.0.1)"));
}

// Choosing 2021 succeeds and falls back to the current data. The test goes to 2022 first, so that
// opening "dat" is a real change of folder.
TEST_P(Buchjahr, AYearWhoseFolderIsGoneOpensTheCurrentData)
{
    cbobuchjahr c;
    ASSERT_TRUE(c.jahrWaehlen(QStringLiteral("2022")));
    wechsel.log.clear();
    ASSERT_TRUE(c.jahrWaehlen(QStringLiteral("2021")));
    EXPECT_EQ(wechsel.log, (QStringList{QStringLiteral("schliessen"), QStringLiteral("öffnen dat"),
                                        QStringLiteral("minilesen"), QStringLiteral("update")}));
    EXPECT_FALSE(env.flag(QStringLiteral("keindat")));
    EXPECT_FALSE(wechsel.caption.contains(QStringLiteral("2021"))) << "it counts as the current year";
}

TEST_P(Buchjahr, WithoutAnyDataFolderNothingChanges)
{
    // the program works on data in a folder that has no sibling "dat"
    test::TempDir anders;
    const QString archiv = anders.file(QStringLiteral("archiv"));
    ASSERT_TRUE(QDir().mkpath(archiv));
    db::DatabaseConfig cfg = config();
    cfg.dataFolder = archiv;
    {
        // The inner block ends the life of the creating handle before the same folder is opened
        // through the switch below.
        auto d = db::Database::open(cfg, db::OpenMode::Create);
        ASSERT_TRUE(d.ok());
        VZ_ASSERT_OK(db::createDatabase(**d, test::parsedDictionary(dictionary()), {}));
    }
    ASSERT_TRUE(wechsel.datenOeffnen(archiv));
    // Cleared so that the log holds only what the combo asks for, not the opening done by the test
    // itself.
    wechsel.log.clear();
    env.set(QStringLiteral("setpath"), archiv + u'/');

    cbobuchjahr c;
    EXPECT_FALSE(c.jahrWaehlen(QStringLiteral("2022")));
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Das gewählte Datenverzeichnis ist nicht vorhanden")});
    // An empty log shows that the folder is looked for before anything is closed, so the running
    // session is left untouched.
    EXPECT_TRUE(wechsel.log.isEmpty());
    EXPECT_EQ(offenerOrdner(), QStringLiteral("archiv"));
    EXPECT_EQ(env.text(QStringLiteral("setpath")), archiv + u'/');
    EXPECT_EQ(c.wert().toString(), c.offenesJahr()) << "the combo shows the year that is open";
}

// The old data are already closed when opening fails, so they have to be opened again. minilesen
// and update are not called, and the path, the flag and the displayed year keep their former
// values.
TEST_P(Buchjahr, DataThatCannotBeOpenedLeaveTheProgramOnItsData)
{
    cbobuchjahr c;
    wechsel.scheitert = jahrOrdner;
    const QString setpath = env.text(QStringLiteral("setpath"));
    EXPECT_FALSE(c.jahrWaehlen(QStringLiteral("2022")));
    EXPECT_EQ(wechsel.log, (QStringList{QStringLiteral("schliessen"), QStringLiteral("öffnen dat2022"),
                                        QStringLiteral("öffnen dat")}));
    // The one message comes from the failed opening; the combo adds none of its own.
    EXPECT_EQ(boxen().size(), 1);
    EXPECT_EQ(offenerOrdner(), QStringLiteral("dat"));
    EXPECT_EQ(env.text(QStringLiteral("setpath")), setpath);
    EXPECT_FALSE(env.flag(QStringLiteral("keindat")));
    EXPECT_EQ(c.offenesJahr(), QStringLiteral("2023"));
    EXPECT_EQ(c.wert().toString(), QStringLiteral("2023"));
}

// An open form blocks all three ways in: When() refuses entry, the popup stays closed, and
// choosing a year from code returns false before anything is logged.
TEST_P(Buchjahr, WithAFormOpenTheYearCannotBeEntered)
{
    cbobuchjahr c;
    EXPECT_TRUE(c.When());
    frmbasisform form(QStringLiteral("offen"));
    ASSERT_TRUE(oeffnen(form));
    EXPECT_FALSE(c.When());
    c.showPopup();
    EXPECT_FALSE(c.view()->isVisible());
    EXPECT_FALSE(c.jahrWaehlen(QStringLiteral("2022")));
    EXPECT_TRUE(wechsel.log.isEmpty());
    form.Verlassen();
    // Lets pending events run after the form is left, before the combo is asked again.
    QApplication::processEvents();
    EXPECT_TRUE(c.When());
}

// Filling the list needs only the current session; the registered switch is needed just for
// changing the year. Without it the choice is refused with a message.
TEST_P(Buchjahr, WithoutTheProgramsSideTheYearStays)
{
    kl::setDatenwechsel(nullptr);
    cbobuchjahr c;
    EXPECT_EQ(c.jahre().size(), 3) << "the years are read from the current session";
    EXPECT_FALSE(c.jahrWaehlen(QStringLiteral("2022")));
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Das Buchungsjahr kann in diesem Programm nicht gewechselt werden.")});
}

TEST_P(Buchjahr, TheReportProgramsToolbarHoldsTheLeaveButtonAndTheYear)
{
    // The toolbar class has to be registered before it can be looked up or made by name. The two
    // spellings used below show that upper and lower case do not matter.
    kl::projektReportToolbarsAnmelden();
    ASSERT_TRUE(kl::toolbarKlasseBekannt(QStringLiteral("tbStandardReport")));
    std::unique_ptr<tbbasis> tb(kl::toolbarErzeugen(QStringLiteral("tbstandardreport")));
    ASSERT_NE(tb, nullptr);
    // qobject_cast gives null for a missing button as well as for one of another class, so this
    // checks both at once.
    EXPECT_NE(qobject_cast<cmdverlassen *>(tb->knopf(QStringLiteral("Cmdverlassen1"))), nullptr);
    auto *t = qobject_cast<tbstandardreport *>(tb.get());
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->cboBuchJahr, nullptr);
    EXPECT_EQ(t->cboBuchJahr->jahre().constFirst(), QStringLiteral("2023"));
    EXPECT_TRUE(tb->isVisible()) << "it shows itself when it is made";
    EXPECT_TRUE(kl::formAktionen(QStringLiteral("tbstandardreport")).isEmpty()) << "no menu pad";
}

// SetUp skips every other engine because the year folders depend on SQLite files, so only this one
// is instantiated.
INSTANTIATE_TEST_SUITE_P(Engines, Buchjahr, ::testing::Values(db::Engine::Sqlite), vz::test::engineName);
