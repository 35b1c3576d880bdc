// The planning start mask and the planning program's main menu: which entries
// and picture buttons the switches of the installation offer, what each
// entry and bar opens (a form not in this version says so in one line), the
// request and remote-support messages, the synchronisation question and the
// start of the system program with the user's password on its channel.
#include "forms/shell/hauptmenue.h"
#include "forms/shell/start_planung.h"
#include "forms/shell/startmaskeplanung.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/mobilabgleich.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// mob_scan and jaab get no rows from seeds(). A test that needs batches inserts them itself, and
// the year list relies on jaab being empty.
const char *const kTabellen = R"(
table glprog
kind shared
field typ        C 4
field name       C 10
field byte       N 3 0
end
table info
kind shared
field name1      C 40
field mobmini    M
end
table mob_scan
kind shared
field stapel_nr  I
field import_ts  T
end
table jaab
kind shared
field jahr       N 4 0
field funktion   C 100
end
)";

// Records the forms opened through the table of forms while it lives.
class Formen {
public:
    // Enters a recording callback for each name. The callbacks hold the address of this object, so
    // it must stay alive and in place until the destructor has taken them out again.
    explicit Formen(const QStringList &namen)
    {
        for (const QString &name : namen) {
            m_namen.append(name);
            kl::formAnmelden(name, [this, name](const QVariantList &argumente) {
                // The name and its arguments are appended together, so geoeffnet.at(i) and
                // argumente.at(i) belong to the same opening as long as a test does not clear only
                // one of the lists.
                geoeffnet.append(name);
                this->argumente.append(argumente);
                // The hook is optional, and calling an empty std::function would throw. It runs
                // while the form counts as open, so a test can look at state that exists only
                // during the opening.
                if (beimOeffnen)
                    beimOeffnen(name);
            });
        }
    }
    ~Formen()
    {
        // An empty callback puts the name back to the state of a form that is not entered. Without
        // this a later test in the same process would call into a destroyed recorder.
        for (const QString &name : std::as_const(m_namen))
            kl::formAnmelden(name, {});
    }
    QStringList geoeffnet;
    QList<QVariantList> argumente;
    std::function<void(const QString &)> beimOeffnen;

private:
    QStringList m_namen;
};

class Planungsmaske : public test::DbSessionTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    // The byte column gives a program's position in the rights string, counted from 1. MOBSTAPUE
    // with 12 is therefore index 11 of rechteprog, and VR_SYSTEM with 5 is index 4; the tests that
    // withdraw a right depend on these two numbers.
    QList<db::SeedRows> seeds() const override
    {
        return {{u"glprog"_s,
                 {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"MOBSTAPUE"_s}, {u"byte"_s, 12}},
                  {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VR_SYSTEM"_s}, {u"byte"_s, 5}}}},
                {u"info"_s, {{{u"name1"_s, u"Bauhof"_s}}}}};
    }

    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        // A fatal failure or a skip in the base SetUp() only returns from that function, so it has
        // to be asked for here before the session is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Remembered before the change of folder, so that TearDown() can go back.
        m_vorher = QDir::currentPath();
        // The tests create and look up files by relative names such as TeamViewerQS.exe or
        // prg/vr_system. With the test's own folder as working folder these names start out unused
        // and do not touch the folder the test program was started in.
        ASSERT_TRUE(QDir::setCurrent(folder().dir().path()));
        // Hands out the address of a member of this fixture, so the pointer has to be taken back
        // before the fixture is destroyed.
        setProjektUmgebung(&env);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"setpath"_s, folder().folder());
        // Grants the right at all 254 positions; a test that needs a refusal overwrites a single
        // character or the whole string.
        env.set(u"rechteprog"_s, QString(254, u'2'));
        env.set(u"user_nr"_s, u"MUSTER"_s);
        env.set(u"mobil"_s, u"1"_s);
        env.set(u"planung"_s, u"1"_s);
        runner.install();
        text.install();
        desktop.install();
        db::setCurrentSession(sessionPtr(session()));
        fenster = std::make_unique<QWidget>();
        fenster->resize(1100, 800);
    }
    // Also runs when SetUp() stopped early, so each step must cope with things that were never
    // set. The window goes first and takes the mask, its child, with it while the environment and
    // the session still exist.
    void TearDown() override
    {
        fenster.reset();
        // The waiting function a test installs captures that test's local variables by reference,
        // so it must not survive the test.
        kl::setAbgleichWarten({});
        setProjektUmgebung(nullptr);
        // An empty value means that SetUp() returned before it changed the folder, so there is
        // nothing to go back to.
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
        test::DbSessionTest::TearDown();
    }

    // Tests set the switches that decide which entries and buttons are offered before they call
    // this. The new mask belongs to fenster, and maske always points to the one built last.
    startmaskeplanung *maskeAnlegen()
    {
        maske = new startmaskeplanung(fenster.get());
        return maske;
    }
    void sql(const QString &statement, const QVariantList &werte = {})
    {
        auto r = session().execute(db::Query(statement, werte));
        // ASSERT leaves only this helper, not the calling test; the failure is still recorded as
        // fatal.
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
    // Returns the texts of the message boxes in the order shown since the last
    // interaction().clear(). Comparing the whole list therefore also proves that no further box
    // appeared.
    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : const_cast<Planungsmaske *>(this)->interaction().shown())
            out.append(s.box.text);
        return out;
    }
    // Emits the signal of the entry directly instead of sending a mouse event. That needs no
    // visible window, but it also passes by the enabled state, so a test of a disabled entry needs
    // a real click.
    void klicken(const QString &eintrag)
    {
        labstartmaske *l = maske->eintrag(eintrag);
        // Stops with the name of the entry before a null pointer is used.
        ASSERT_NE(l, nullptr) << eintrag.toStdString();
        emit l->geklickt();
    }

    projektumgebung env;
    ui::ScriptedFormRunner runner;
    ui::RecordingTransientText text;
    ui::RecordingDesktop desktop;
    std::unique_ptr<QWidget> fenster;
    // Not owned here: fenster deletes the mask as its child, and after that this pointer must not
    // be used.
    startmaskeplanung *maske = nullptr;

private:
    QString m_vorher;
};

TEST_P(Planungsmaske, TheSwitchesOfTheInstallationDecideTheMobileEntryAndThePictureButtons)
{
    // One row holds the five switches as the text the environment stores, followed by the expected
    // state of two entries and four picture buttons.
    struct Fall {
        const char *name;
        const char *mobil, *planung, *pb, *redari, *opticon;
        bool geraete, auftragsplanung;
        bool syncPB, syncRedari, korrWeb, korrOpticon;
    };
    // The rows fix these rules: the device entry is on as soon as one of mobil, mobil_pb,
    // mobil_redari or mobil_opticon is "1", and butKorrWeb needs PB or REDARI. With only
    // mobil_redari at "1", for example, the device entry, butSyncRedari and butKorrWeb are on
    // while butSyncPB and butKorrOpticon stay off.
    const Fall faelle[] = {
        {"nothing switched on", "0", "1", "0", "0", "0", false, true, false, false, false, false},
        {"mobile devices only", "1", "1", "0", "0", "0", true, true, false, false, false, false},
        {"Opticon without mobil", "0", "1", "0", "0", "1", true, true, false, false, false, true},
        {"REDARI alone", "0", "1", "0", "1", "0", true, true, false, true, true, false},
        {"PB MoBeLe", "0", "1", "1", "0", "0", true, true, true, false, true, false},
        {"every link", "1", "1", "1", "1", "1", true, true, true, true, true, true},
        {"planning off", "1", "0", "0", "0", "0", true, false, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        env.set(u"mobil"_s, QString::fromLatin1(f.mobil));
        env.set(u"planung"_s, QString::fromLatin1(f.planung));
        env.set(u"mobil_pb"_s, QString::fromLatin1(f.pb));
        env.set(u"mobil_redari"_s, QString::fromLatin1(f.redari));
        env.set(u"mobil_opticon"_s, QString::fromLatin1(f.opticon));
        // A new mask per row, built after the switches are set, so that no state of the row before
        // carries over.
        startmaskeplanung *m = maskeAnlegen();
        EXPECT_EQ(m->eintrag(u"labMobileGeraete"_s)->isEnabled(), f.geraete);
        EXPECT_EQ(m->eintrag(u"labAuftragsplanung"_s)->isEnabled(), f.auftragsplanung);
        const std::pair<QToolButton *, bool> knoepfe[] = {{m->butSyncPB, f.syncPB},
                                                          {m->butSyncRedari, f.syncRedari},
                                                          {m->butKorrWeb, f.korrWeb},
                                                          {m->butKorrOpticon, f.korrOpticon},
                                                          {m->butTeamviewer, true}};
        for (const auto &[knopf, an] : knoepfe) {
            SCOPED_TRACE(knopf->objectName().toStdString());
            // The window is not shown in this test, so isVisible() would be false for all buttons.
            // isVisibleTo() tells whether the button would appear once the mask does.
            EXPECT_EQ(knopf->isVisibleTo(m), an);
            EXPECT_EQ(knopf->isEnabled(), an) << "a hidden button is disabled too";
        }
        delete m;
    }
}

TEST_P(Planungsmaske, TheMobileMemoOfTheInstallationSwitchesALinkOn)
{
    // The memo has to be in the table before the mask is built. The test itself never sets
    // mobil_pb in the environment, so the visible button below proves that the value came from the
    // memo.
    sql(u"UPDATE {info} SET \"mobmini\" = ?"_s, {u"; mobile Einstellungen\r\nmobil_pb=1\r\nmobil_neu=7\r\n"_s});
    env.set(u"mobil"_s, u"0"_s);
    startmaskeplanung *m = maskeAnlegen();
    EXPECT_TRUE(m->butSyncPB->isVisibleTo(m));
    EXPECT_TRUE(m->eintrag(u"labMobileGeraete"_s)->isEnabled());
    EXPECT_EQ(env.text(u"mobil_neu"_s), u"7"_s) << "keys of the memo are not checked";
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Planungsmaske, EachEntryOpensItsFormAndAFormNotInThisVersionSaysSo)
{
    struct Fall {
        const char16_t *eintrag;
        const char16_t *form;
    };
    // Nine entries lead to eight forms, because vefumaue serves both the vehicle and the machine
    // overview. These two must stay last: the check of the vehicle kinds further down reads
    // positions 7 and 8.
    const Fall faelle[] = {
        {u"labAuftragsplanung", u"veplan"},        {u"labSchnellerfassung", u"veauftff"},
        {u"labPersonenuebersicht", u"vepersue"},   {u"labMobileGeraete", u"stunitue"},
        {u"labKorrekturBelegleser", u"vemokoscan"}, {u"labTeamListen", u"stteliue"},
        {u"labTourenBuchen", u"vetourbuch"},       {u"labFuhrparkuebersicht", u"vefumaue"},
        {u"labMaschinenuebersicht", u"vefumaue"},
    };
    // forms an earlier test of the same process entered are not in this one,
    // nor the vehicle kind a form it opened left
    for (const Fall &f : faelle)
        vz::kl::formAnmelden(QString::fromUtf16(f.form), {});
    cFumaSatzart.clear();
    maskeAnlegen();
    // not yet in this version: one line, nothing else
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QString::fromUtf16(f.eintrag).toStdString());
        interaction().clear();
        klicken(QString::fromUtf16(f.eintrag));
        EXPECT_EQ(boxen(), QStringList{u"Die Maske „"_s + QString::fromUtf16(f.form)
                                       + u"“ ist in dieser Version noch nicht enthalten."_s});
    }
    // entered: the form opens without arguments
    QStringList namen;
    for (const Fall &f : faelle)
        namen.append(QString::fromUtf16(f.form));
    // Only the names to register lose the duplicate; the list of expected openings keeps vefumaue
    // twice.
    namen.removeDuplicates();
    Formen formen(namen);
    QStringList satzarten;
    // Reads the global at the moment of opening, because it is empty again once the click has
    // returned.
    formen.beimOeffnen = [&](const QString &) { satzarten.append(cFumaSatzart); };
    interaction().clear();
    for (const Fall &f : faelle)
        klicken(QString::fromUtf16(f.eintrag));
    QStringList erwartet;
    for (const Fall &f : faelle)
        erwartet.append(QString::fromUtf16(f.form));
    EXPECT_EQ(formen.geoeffnet, erwartet);
    for (const QVariantList &a : std::as_const(formen.argumente))
        EXPECT_TRUE(a.isEmpty());
    // mid(7) skips the seven entries before the two overviews and leaves one value for each of
    // them: "F" from labFuhrparkuebersicht and "M" from labMaschinenuebersicht.
    EXPECT_EQ(satzarten.mid(7), (QStringList{u"F"_s, u"M"_s})) << "the vehicle kind while the overview is open";
    EXPECT_TRUE(cFumaSatzart.isEmpty()) << "and cleared afterwards";
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Planungsmaske, ADisabledEntryIgnoresTheClick)
{
    env.set(u"planung"_s, u"0"_s);
    maskeAnlegen();
    Formen formen({u"veplan"_s});
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    // A real mouse event is needed here, since Qt does not deliver it to a disabled widget,
    // whereas klicken() would reach the connected slot regardless. The window must be exposed
    // first for the same reason.
    QTest::mouseClick(maske->eintrag(u"labAuftragsplanung"_s), Qt::LeftButton);
    EXPECT_TRUE(formen.geoeffnet.isEmpty());
}

TEST_P(Planungsmaske, RequestsOpenWhenEitherModuleIsSwitchedOn)
{
    maskeAnlegen();
    Formen formen({u"veanüb"_s});
    struct Fall {
        const char *webauftrag, *anfragen;
        bool offen;
    };
    // The mask is built once before this loop and the switches change afterwards, so the test also
    // fixes that they are read at the click and not when the mask is built.
    for (const Fall &f : {Fall{"0", "0", false}, Fall{"1", "0", true}, Fall{"0", "1", true}}) {
        SCOPED_TRACE(std::string(f.webauftrag) + f.anfragen);
        env.set(u"webauftrag"_s, QString::fromLatin1(f.webauftrag));
        env.set(u"anfragen"_s, QString::fromLatin1(f.anfragen));
        formen.geoeffnet.clear();
        interaction().clear();
        klicken(u"labAnfragen"_s);
        EXPECT_EQ(formen.geoeffnet.size(), f.offen ? 1 : 0);
        EXPECT_EQ(boxen(), f.offen ? QStringList()
                                   : QStringList{u"Das Modul Anfragen muss in den Programmeinstellungen freigeschaltet "
                                                 "werden!"_s});
    }
}

TEST_P(Planungsmaske, TheBatchOverviewButtonIsDisabledWhileItsFormIsOpen)
{
    // Has to be on before the mask is built, because butKorrWeb is hidden and disabled without a
    // link to PB or REDARI.
    env.set(u"mobil_redari"_s, u"1"_s);
    maskeAnlegen();
    // vemokoopti is registered as well so that opening it by mistake would show up in the list
    // instead of only as a message.
    Formen formen({u"mobstapue"_s, u"vemokoopti"_s});
    // Starts as true so that the test also fails when the hook never runs.
    bool waehrendDessen = true;
    formen.beimOeffnen = [&](const QString &) { waehrendDessen = maske->butKorrWeb->isEnabled(); };
    maske->butKorrWeb->click();
    EXPECT_EQ(formen.geoeffnet, QStringList{u"mobstapue"_s});
    EXPECT_FALSE(waehrendDessen);
    EXPECT_TRUE(maske->butKorrWeb->isEnabled());
}

TEST_P(Planungsmaske, TheRemoteSupportPictureOpensTheProgramOnlyWhereItLies)
{
    maskeAnlegen();
    maske->butTeamviewer->click();
    EXPECT_EQ(boxen(), QStringList{u"Fernwartungsprogramm TeamviewerQS.EXE ist nicht vorhanden!"_s});
    EXPECT_TRUE(desktop.urls().isEmpty());
    // An empty file is enough, because the recording desktop only notes the address and starts
    // nothing. The relative name puts it into the test's working folder.
    QFile f(u"TeamViewerQS.exe"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    interaction().clear();
    maske->butTeamviewer->click();
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_TRUE(desktop.urls().first().toLocalFile().endsWith(u"/TeamViewerQS.exe"_s));
}

TEST_P(Planungsmaske, TheSynchronisationAsksFirstAndNeedsTheRightOfTheBatchOverview)
{
    // Both links must be on before the mask is built, so that both synchronisation buttons can be
    // clicked.
    env.set(u"mobil_pb"_s, u"1"_s);
    env.set(u"mobil_redari"_s, u"1"_s);
    // Two batches with different times show that the question names the latest import: 9 March
    // 2026, not 2 March.
    sql(u"INSERT INTO {mob_scan} (\"stapel_nr\", \"import_ts\") VALUES (?, ?), (?, ?)"_s,
        {1, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 2, QDateTime(QDate(2026, 3, 9), QTime(17, 30))});
    maskeAnlegen();
    int wartezeiten = 0;
    // Replaces the waiting of the synchronisation, so the test does not really wait and can count
    // how often it would have.
    kl::setAbgleichWarten([&](const QString &, int) {
        ++wartezeiten;
        return false;
    });

    // No: nothing starts, the button stays
    interaction().answer(ui::Answer::No);
    maske->butSyncPB->click();
    ASSERT_EQ(interaction().shown().size(), 1);
    const ui::MessageBox frage = interaction().shown().first().box;
    EXPECT_EQ(frage.text, u"Soll die Synchronsation zu PB MoBeLe durchgeführt werden?\r\rLetzte Übernahme: 09.03.2026"_s);
    EXPECT_EQ(frage.defaultAnswer, ui::Answer::No);
    EXPECT_FALSE(QFile::exists(folder().folder() + u"/PBIMPORT.DMY"_s));
    EXPECT_EQ(wartezeiten, 0);
    EXPECT_TRUE(maske->butSyncPB->isEnabled());

    // Yes, but the synchronisation program is missing: reported, no import
    interaction().clear();
    interaction().answer(ui::Answer::Yes);
    maske->butSyncRedari->click();
    // The first box is the question and the second the report that the program was not found.
    // Later boxes are allowed, so only the minimum is checked.
    ASSERT_GE(interaction().shown().size(), 2);
    EXPECT_TRUE(interaction().shown().at(0).box.text.startsWith(u"Soll die Synchronsation zu REDARI Mobil"_s));
    EXPECT_TRUE(interaction().shown().at(1).box.text.contains(u"WebServiceRedariClient.exe"_s))
        << interaction().shown().at(1).box.text.toStdString();
    for (const auto &e : text.entries())
        EXPECT_NE(e.text, u"Buchungsstapel eingelesen und geprüft....."_s) << "no import without data";
    EXPECT_TRUE(maske->butSyncRedari->isEnabled());

    // without the right of the batch overview: its message and no question
    QString rechte(254, u'2');
    // Index 11 is position 12, the byte of MOBSTAPUE in the seeds. The mask already exists, so the
    // right is checked at the click.
    rechte[11] = u'0';
    env.set(u"rechteprog"_s, rechte);
    interaction().clear();
    maske->butSyncPB->click();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
}

TEST_P(Planungsmaske, TheYearListIsOpenToEveryUser)
{
    env.set(u"rechteprog"_s, QString(254, u'0'));
    maskeAnlegen();
    EXPECT_TRUE(maske->cboBuchungsJahr->isEnabled());
    // The one item comes from aktujahr, 31 December 2026, since jaab holds no rows.
    EXPECT_EQ(maske->cboBuchungsJahr->count(), 1) << "no past year in jaab: only the current one";
    EXPECT_EQ(maske->cboBuchungsJahr->itemText(0), u"2026"_s);
    EXPECT_FALSE(maske->cboBuchungsJahr->regeln.anmelden);
    EXPECT_FALSE(maske->cboBuchungsJahr->regeln.versionPruefen);
    EXPECT_EQ(maske->cboBuchungsJahr->regeln.vorverarbeitung, kl::JahreswechselRegeln::Vorverarbeitung::VorJahresende);
    // The position is only read once the window is exposed, when the mask has its final size.
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    const QRect r = maske->cboBuchungsJahr->geometry();
    // QRect::right() is x plus width minus 1, hence the added 1. A list at x 900 with width 190
    // has right() 1089, so its edge lies at 1090, 10 pixels short of a mask 1100 wide.
    EXPECT_EQ(r.right() + 1, maske->width() - 10) << "10 pixels from the right edge";
}

// Covers only the tests written for Planungsmaske itself; a fixture derived from it needs its own
// instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, Planungsmaske, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

// ---- the main menu START_PLANUNG -----------------------------------------------------

class HauptmenuePlanung : public Planungsmaske {
protected:
    // Builds the main menu on top of the mask fixture. The window gets a pad of its own before the
    // menu runs, so that the tests can see it merged into the menu and restored afterwards.
    void SetUp() override
    {
        Planungsmaske::SetUp();
        // The early return of the base fixture does not end this function, so the state is asked
        // for again.
        if (HasFatalFailure() || IsSkipped())
            return;
        shellMenuesAnmelden();
        // Passes the address of a member, which TearDown() takes back before the fixture is
        // destroyed.
        setHauptmenueDienste(&dienste);
        hauptfenster = std::make_unique<QMainWindow>();
        hauptfenster->menuBar()->addMenu(u"&Datei"_s)->addAction(u"&Beenden"_s);
        ASSERT_TRUE(hauptmenueAusfuehren(u"START_PLANUNG"_s, hauptfenster.get()));
    }
    // Runs against the order of SetUp(): the window with its menu goes first, then the services
    // its bars call, and last the environment and session of the base fixture.
    void TearDown() override
    {
        hauptfenster.reset();
        setHauptmenueDienste(nullptr);
        Planungsmaske::TearDown();
    }

    // Finds a bar by its object name, which is the caption without the ampersand: "Kopieren" for
    // "&Kopieren". Only the direct entries of the pads are searched, and the first match wins.
    QAction *bar(const QString &name) const
    {
        for (QAction *pad : hauptfenster->menuBar()->actions())
            if (QMenu *m = pad->menu())
                for (QAction *a : m->actions())
                    if (a->objectName() == name)
                        return a;
        ADD_FAILURE() << "no bar " << name.toStdString();
        return nullptr;
    }
    // Looks a pad up by object name, again without the ampersand, and returns null without a
    // failure when there is none.
    QMenu *pad(const QString &name) const
    {
        return hauptfenster->menuBar()->findChild<QMenu *>(name);
    }

    // Stands in for the services the menu asks of its surroundings. It counts the calls of the
    // printer setup and lets a test choose whether a calculator is available.
    struct Dienste : HauptmenueDienste {
        int drucker = 0;
        bool rechner = false;
        void druckerEinrichten() override { ++drucker; }
        bool taschenrechner() override { return rechner; }
    } dienste;
    std::unique_ptr<QMainWindow> hauptfenster;
};

TEST_P(HauptmenuePlanung, ThePadsAndTheirBarsInOrder)
{
    QStringList pads;
    for (QAction *a : hauptfenster->menuBar()->actions())
        pads.append(a->text());
    EXPECT_EQ(pads, (QStringList{u"&Datei"_s, u"B&earbeiten"_s, u"Pr&ogramme"_s, u"&Fenster"_s, u"&?"_s}));
    // Separators appear as "-", so the comparison also fixes the grouping and not just the
    // captions.
    auto bars = [&](const QString &name) {
        QStringList out;
        for (QAction *a : pad(name)->actions())
            out.append(a->isSeparator() ? u"-"_s : a->text());
        return out;
    };
    // "Beenden" is the window's own bar from SetUp(). It ends up behind the bars of the menu, and
    // "Datei" still appears only once among the pads.
    EXPECT_EQ(bars(u"Datei"_s), (QStringList{u"D&rucker einrichten..."_s, u"Export Mobil"_s, u"-"_s, u"&Beenden"_s}));
    EXPECT_EQ(bars(u"Programme"_s), (QStringList{u"&Auftragsplanung"_s, u"&Periodenübersicht"_s, u"-"_s,
                                                 u"&Einstellungen"_s, u"&DB-Mobil/Scan löschen"_s}));
    EXPECT_EQ(bars(u"Bearbeiten"_s), (QStringList{u"&Rückgängig"_s, u"-"_s, u"A&usschneiden"_s, u"&Kopieren"_s,
                                                  u"E&infügen"_s, u"&Löschen"_s, u"-"_s, u"&Alles markieren"_s}));
    EXPECT_EQ(bars(u"?"_s), (QStringList{u"&Inhalt"_s, u"&Suchen..."_s, u"-"_s, u"&Handbuch PDF"_s,
                                        u"&Änderungen Update 4.8"_s, u"-"_s, u"&Taschenrechner"_s, u"-"_s,
                                        u"Inf&o..."_s, u"-"_s, u"&Download Fernwartung"_s,
                                        u"&Fernwartung starten"_s}));
    EXPECT_EQ(bar(u"Nächstes Fenster"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(bar(u"Kopieren"_s)->statusTip(), u"Kopiert die Markierung in die Zwischenablage."_s);
}

TEST_P(HauptmenuePlanung, TheProgramBarsOpenTheirFormsWithTheirArguments)
{
    Formen formen({u"veplan"_s, u"vepeab"_s, u"vedelpack"_s, u"veexposql"_s, u"veexposql1"_s});
    bar(u"Auftragsplanung"_s)->trigger();
    bar(u"Periodenübersicht"_s)->trigger();
    bar(u"DB-Mobil/Scan löschen"_s)->trigger();
    // The value is read at each click: 135, 145 and 151 open veexposql1 with "MOB", while 150
    // opens veexposql without arguments. That gives positions 3 to 5 and position 6 in the
    // recorded lists.
    for (const int plz : {135, 145, 151, 150}) {
        env.set(u"plz"_s, QString::number(plz));
        bar(u"Export Mobil"_s)->trigger();
    }
    EXPECT_EQ(formen.geoeffnet, (QStringList{u"veplan"_s, u"vepeab"_s, u"vedelpack"_s, u"veexposql1"_s, u"veexposql1"_s,
                                             u"veexposql1"_s, u"veexposql"_s}));
    EXPECT_TRUE(formen.argumente.at(0).isEmpty());
    EXPECT_EQ(formen.argumente.at(1), (QVariantList{false, QDate(), QString(), QString()}))
        << "no year close, no date, no preset group or key";
    EXPECT_EQ(formen.argumente.at(2), QVariantList{u"SCAN"_s});
    EXPECT_EQ(formen.argumente.at(3), QVariantList{u"MOB"_s});
    EXPECT_TRUE(formen.argumente.at(6).isEmpty());
    bar(u"Drucker einrichten..."_s)->trigger();
    EXPECT_EQ(dienste.drucker, 1);
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(HauptmenuePlanung, TheSettingsBarStartsTheSystemProgramWithThePasswordOnItsChannel)
{
    // without the right: the message and nothing else
    QString rechte(254, u'2');
    // Index 4 is position 5, the byte of VR_SYSTEM in the seeds. A blank refuses the right just as
    // "0" does for the batch overview.
    rechte[4] = u' ';
    env.set(u"rechteprog"_s, rechte);
    bar(u"Einstellungen"_s)->trigger();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});

    // with it: the program of the programs folder, user id and data folder as
    // its arguments, the password on its standard input
    env.set(u"rechteprog"_s, QString(254, u'2'));
    ASSERT_TRUE(QDir().mkpath(u"prg"_s));
    QFile programm(u"prg/vr_system"_s);
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    // The script writes its arguments, each followed by "|", to one file and then its standard
    // input to another. The input goes to a temporary name and is renamed at the end, so once the
    // .kanal file exists both files are complete. cat returns only when the sender closes the
    // channel.
    programm.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\ncat > \"$0.kanal.tmp\"\nmv \"$0.kanal.tmp\" \"$0.kanal\"\n");
    programm.close();
    // Without the execute right the system could not start the script as a program.
    programm.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.set(u"prgpfad"_s, QDir::currentPath() + u"/prg"_s);
    env.set(u"kennwort"_s, u"MUSTER"_s);
    env.set(u"passwort"_s, u"Geheim 1"_s);
    env.set(u"datenpfad"_s, u".\\"_s);
    interaction().clear();
    bar(u"Einstellungen"_s)->trigger();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // The program runs in a process of its own, so the test has to wait for its last file; the
    // long limit only matters on failure.
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(u"prg/vr_system.kanal"_s); }, 60000));
    QFile args(u"prg/vr_system.args"_s);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Compares the whole text, so a third argument of any kind would fail the test, not only the
    // password.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), u"MUSTER|.\\|"_s) << "the password is not on the command line";
    QFile kanal(u"prg/vr_system.kanal"_s);
    ASSERT_TRUE(kanal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(kanal.readAll()).contains(u"Geheim 1"_s));
}

TEST_P(HauptmenuePlanung, TheRemoteSupportBarsFollowTheFilesOfTheWorkingFolder)
{
    QAction *starten = bar(u"Fernwartung starten"_s);
    QMenu *hilfe = pad(u"?"_s);
    ASSERT_NE(hilfe, nullptr);
    // Emitting the signal takes the place of opening the pad, since the state of the bar is
    // renewed at that moment.
    emit hilfe->aboutToShow();
    EXPECT_FALSE(starten->isEnabled()) << "without gast_2005.exe";
    bar(u"Download Fernwartung"_s)->trigger();
    EXPECT_EQ(boxen(), QStringList{u"Fernwartungsprogramm TeamviewerQS.EXE ist nicht vorhanden!"_s});
    // Each file is closed at the end of its pass by the QFile destructor; their existence is all
    // that counts.
    for (const char *name : {"gast_2005.exe", "TeamViewerQS.exe"}) {
        QFile f(QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    emit hilfe->aboutToShow();
    EXPECT_TRUE(starten->isEnabled()) << "tested each time the pad opens";
    starten->trigger();
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_TRUE(desktop.urls().first().toLocalFile().endsWith(u"/TeamViewerQS.exe"_s));
}

TEST_P(HauptmenuePlanung, HelpManualCalculatorAndInformation)
{
    env.set(u"sethelp"_s, u"vr_planung.chm"_s);
    bar(u"Inhalt"_s)->trigger();
    bar(u"Handbuch PDF"_s)->trigger();
    bar(u"Änderungen Update 4.8"_s)->trigger();
    bar(u"Taschenrechner"_s)->trigger();
    // Four bars were triggered but only three messages are expected, in the order of the clicks.
    EXPECT_EQ(boxen(), (QStringList{u"Die Hilfedatei 'vr_planung.chm' ist nicht vorhanden."_s,
                                    u"Das Dokument 'handbuch.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s,
                                    u"Auf diesem Rechner ist kein Taschenrechner installiert."_s}))
        << "update48.pdf missing: nothing";
    ASSERT_TRUE(QDir().mkpath(u"docs"_s));
    // The manual is looked up in docs under the base name of the help file: sethelp
    // "vr_planung.chm" leads to docs/vr_planung.pdf.
    for (const char *name : {"docs/vr_planung.pdf", "update48.pdf"}) {
        QFile f(QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    interaction().clear();
    dienste.rechner = true;
    bar(u"Suchen..."_s)->trigger();
    bar(u"Änderungen Update 4.8"_s)->trigger();
    bar(u"Taschenrechner"_s)->trigger();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Three bars but two addresses: the calculator goes through the service, not through the
    // desktop.
    ASSERT_EQ(desktop.urls().size(), 2);
    EXPECT_TRUE(desktop.urls().at(0).toLocalFile().endsWith(u"/docs/vr_planung.pdf"_s));
    EXPECT_TRUE(desktop.urls().at(1).toLocalFile().endsWith(u"/update48.pdf"_s));

    // The information box begins with the window title, so the title must be set before the bar is
    // triggered.
    hauptfenster->setWindowTitle(u"KORVA Vazido Planung - Bauhof"_s);
    hauptfenster->show();
    bar(u"Info..."_s)->trigger();
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_TRUE(interaction().shown().first().box.text.startsWith(u"KORVA Vazido Planung - Bauhof"_s));
}

TEST_P(HauptmenuePlanung, TheEditBarsWorkOnTheFieldThatHasTheFocus)
{
    auto *feld = new QLineEdit(u"Bauhof"_s, hauptfenster.get());
    hauptfenster->setCentralWidget(feld);
    hauptfenster->show();
    hauptfenster->activateWindow();
    // QApplication::focusWidget() stays null while no window of the program is active, so setting
    // the focus alone would not be enough for the edit bars to find the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(hauptfenster.get()));
    feld->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == feld; }, 10000));
    bar(u"Alles markieren"_s)->trigger();
    EXPECT_EQ(feld->selectedText(), u"Bauhof"_s);
    // Works on the selection the bar before it made, and the undo that follows needs this deletion
    // as its last step; the three bars must run in this order.
    bar(u"Löschen"_s)->trigger();
    EXPECT_TRUE(feld->text().isEmpty());
    bar(u"Rückgängig"_s)->trigger();
    EXPECT_EQ(feld->text(), u"Bauhof"_s);
}

TEST_P(HauptmenuePlanung, TheWindowsOwnBarsComeBackAndToolbarPadsStay)
{
    // a pad a toolbar defined while the menu runs stays behind the menu
    QMenu *datenbank = hauptfenster->menuBar()->addMenu(u"Da&tenbank"_s);
    // Running the same menu again must not double its pads, and the foreign pad must end up behind
    // them.
    ASSERT_TRUE(hauptmenueAusfuehren(u"START_PLANUNG"_s, hauptfenster.get()));
    QStringList pads;
    for (QAction *a : hauptfenster->menuBar()->actions())
        pads.append(a->text());
    EXPECT_EQ(pads, (QStringList{u"&Datei"_s, u"B&earbeiten"_s, u"Pr&ogramme"_s, u"&Fenster"_s, u"&?"_s,
                                 u"Da&tenbank"_s}));
    // An unknown name is refused and leaves the running menu and its name as they were.
    EXPECT_FALSE(hauptmenueAusfuehren(u"UNBEKANNT"_s, hauptfenster.get()));
    EXPECT_EQ(hauptmenueName(hauptfenster.get()), u"START_PLANUNG"_s);
    hauptmenueZuruecksetzen(hauptfenster.get());
    pads.clear();
    for (QAction *a : hauptfenster->menuBar()->actions())
        pads.append(a->text());
    EXPECT_EQ(pads, (QStringList{u"&Datei"_s, u"Da&tenbank"_s}));
    // Compares the action itself and not just the caption: the pad is the same object, neither
    // copied nor built anew.
    EXPECT_EQ(hauptfenster->menuBar()->actions().constLast(), datenbank->menuAction());
    EXPECT_TRUE(hauptmenueName(hauptfenster.get()).isEmpty());
}

// The menu tests run on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, HauptmenuePlanung, ::testing::Values(db::Engine::Sqlite), test::engineName);

TEST(FensterAnordnen, TheOpenWindowsLieSideBySideOverTheArea)
{
    // Owns the windows, while liste only points to them. Growing the vector moves the owning
    // pointers but not the widgets, so the entries of liste stay valid.
    std::vector<std::unique_ptr<QWidget>> fenster;
    QList<QWidget *> liste;
    for (int i = 0; i < 3; ++i) {
        fenster.push_back(std::make_unique<QWidget>());
        liste.append(fenster.back().get());
    }
    // Three windows take a grid of two columns and two rows, so each cell is 800 / 2 = 400 wide
    // and 600 / 2 = 300 high. The cells fill row by row, and the last one stays empty.
    fensterAnordnen(liste, QRect(0, 0, 800, 600));
    EXPECT_EQ(liste[0]->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(liste[1]->geometry(), QRect(400, 0, 400, 300));
    EXPECT_EQ(liste[2]->geometry(), QRect(0, 300, 400, 300));
    fensterAnordnen({}, QRect(0, 0, 800, 600)); // nothing to arrange
}

} // namespace
