// The report program: its reduced settings, its start with the report
// toolbar and the catalogue, its login, and the first-install rewrite of the
// ini file, which writes a new file and puts it in place of the old one.
#include "forms/shell/hauptmenue.h"
#include "forms/shell/startmaske_report.h"
#include "anwendung/projektapplikation_report.h"
#include "anwendung/projektumgebung_report.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt_report/tbstandardreport.h"
#include "programs/glutil/gllogin.h"
#include "tests/anwendung/programmetest.h"
#include "tests/support/dbengine.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProjektumgebungReport, LacksTheSettingsTheReportProgramHasNoUseForAndHasItsOwnDefaults)
{
    const projektumgebung_report env;
    EXPECT_EQ(projektumgebung_report::fehlendeEinstellungen().size(), 177);
    for (const char *name : {"webauftrag", "anfragen", "errorhandling", "rechteaemt", "user_pers_nr", "lfdjahr",
                             "smtp_sendpw", "startveplan", "mobil_pb", "anfrüb_ausführung"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(env.has(QString::fromUtf8(name)));
        EXPECT_EQ(env.text(QString::fromUtf8(name)), QString());
    }
    struct Vorgabe {
        const char *name;
        const char *wert;
    };
    for (const Vorgabe &v : {Vorgabe{"pictwährung", "##,###,###.## DM"}, Vorgabe{"vr_report", "0"},
                             Vorgabe{"importpfad", "C:\\TAVIK\\IMPORT\\"}, Vorgabe{"mwst", "0"},
                             Vorgabe{"modusändernneu", "0"}, Vorgabe{"hilfetest", "N"}, Vorgabe{"setdatabase", ""},
                             Vorgabe{"rgsammelformular", "ARECH     03"}, Vorgabe{"drucklv", "ARPO      30"},
                             Vorgabe{"startmaske_kopffarbe", "128,128,128"}, Vorgabe{"tabkostbut", ".T."},
                             Vorgabe{"screencaption", "KORVA Vazido"}, Vorgabe{"resize", "1"}}) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(env.text(QString::fromUtf8(v.name)), QString::fromUtf8(v.wert));
    }
    EXPECT_EQ(env.value(u"plz"_s), QVariant(0.0)) << "a number here";
    EXPECT_EQ(env.value(u"euro"_s), QVariant(0.0));
    EXPECT_EQ(env.date(u"aktujahr"_s), QDate(1998, 12, 31));
    EXPECT_EQ(env.date(u"vorjahr"_s), QDate(1997, 1, 1));
}

class Reportprogramm : public ::testing::Test, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        inst.anlegen({u"screencaption=KORVA Vazido"_s, u"ListenPfad=..\\listen\\"_s});
        einrichten(inst);
        shellMenuesAnmelden();
        vz::kl::projektReportToolbarsAnmelden();
        vz::kl::formAnmelden(u"glrepo"_s, [this](const QVariantList &) {
            ++kataloge;
            vorwahl = ProjektUmgebung().text(u"torepokey"_s) + u'|' + ProjektUmgebung().text(u"toreposeek"_s);
            katalogMitToolbar = oApp && static_cast<application *>(oApp)->nInstanz(u"tbStandardReport"_s) == 1;
        });
        inst.sql(u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, \"plz\" = ?, \"jaabdatum\" = ?"_s,
                 {u"Bauhof "_s, u" Musterstadt"_s, u" 5.9 "_s, 110, QDate(2026, 12, 31)});
        cExe = u"VR_REPORT"_s;
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"glrepo"_s, {});
        vz::kl::setDatenwechsel(nullptr);
        oApp = nullptr;
        cExe.clear();
        aufraeumen();
    }

    QByteArray iniBytes() const
    {
        QFile f(inst.dir().file(u"KORVA.INI"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    vz::test::Installation inst;
    int kataloge = 0;
    bool katalogMitToolbar = false;
    QString vorwahl;
};

TEST_F(Reportprogramm, StartsWithTheReportToolbarTheEmptyMaskAndTheCatalogue)
{
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nkeinpasswort=1\r\nwebauftrag=1\r\nscreencaption=KORVA Vazido\r\n"
                                   "vr_report=1\r\n"_s);
    hauptfenster fenster;
    fenster.resize(900, 700);
    projektapplikation_report app(&fenster);
    oApp = &app;
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(fenster.Ueberschrift(), u"KORVA Vazido System"_s) << "screencaptionsystem unless cExe is TAVIK";
    EXPECT_TRUE(ui.statusHistory().contains(u"Fehlerhafter Eintrag in KORVA.INI webauftrag"_s))
        << ui.statusHistory().join(u" | "_s).toStdString();
    EXPECT_EQ(ProjektUmgebung().text(u"webauftrag"_s), QString());

    ASSERT_TRUE(app.Starten());
    EXPECT_EQ(fenster.Ueberschrift(), u"KORVA Vazido 5.9 Bauhof Musterstadt"_s) << "no file version in the caption";
    EXPECT_EQ(app.nInstanz(u"tbStandardReport"_s), 1) << "made twice, released once";
    auto *tb = qobject_cast<tbstandardreport *>(app.toolbar(u"tbStandardReport"_s));
    ASSERT_NE(tb, nullptr);
    ASSERT_NE(tb->cboBuchJahr, nullptr);
    EXPECT_EQ(tb->cboBuchJahr->jahre().value(0), u"2026"_s) << "the year list made once aktujahr was known";
    // on the main window, above the mask, with the year shown
    fenster.show();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(tb->parentWidget(), &fenster);
    EXPECT_EQ(fenster.toolBarArea(tb), Qt::TopToolBarArea);
    EXPECT_TRUE(tb->isVisibleTo(&fenster));
    EXPECT_TRUE(tb->cboBuchJahr->isVisibleTo(&fenster));
    EXPECT_EQ(tb->cboBuchJahr->currentText().trimmed(), u"2026"_s);
    EXPECT_EQ(fenster.findChildren<tbstandardreport *>().size(), 1) << "the toolbar made first is gone";
    EXPECT_EQ(kataloge, 1);
    EXPECT_TRUE(katalogMitToolbar);
    EXPECT_EQ(hauptmenueName(&fenster), u"START_REPORT"_s);
    auto *maske = fenster.findChild<startmaske_report *>(u"Startmaske"_s);
    ASSERT_NE(maske, nullptr);
    EXPECT_EQ(maske->width(), maske->parentWidget()->width() - 30);
    EXPECT_EQ(maske->height(), maske->parentWidget()->height() - 10);
    const projektumgebung &env = ProjektUmgebung();
    EXPECT_EQ(env.text(u"plz"_s), u"110"_s);
    EXPECT_EQ(env.text(u"user_nr"_s), u"*"_s);
    EXPECT_EQ(env.text(u"user_firm_nr"_s), u"*"_s);
    EXPECT_FALSE(env.has(u"rechteaemt"_s)) << "the report settings hold no offices";
    EXPECT_EQ(env.text(u"vr_report"_s), u"0"_s) << "the catalogue runs in this program, whatever the ini file says";
    EXPECT_TRUE(runner.runs().isEmpty()) << "no login form";
    app.Destroy();
    EXPECT_EQ(app.nInstanz(u"tbStandardReport"_s), 0);
    EXPECT_TRUE(hauptmenueName(&fenster).isEmpty());
}

TEST_F(Reportprogramm, AReportChosenByTheCallerOpensThatEntry)
{
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nkeinpasswort=1\r\n"_s);
    hauptfenster fenster;
    projektapplikation_report app(&fenster);
    oApp = &app;
    app.setReportVorwahl(glReportVorwahl({u"vr_report"_s, u"TOREPOKEY=PLANUNG   101"_s, u"TOREPOSEEK=PLAN  4711"_s}));
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    EXPECT_EQ(kataloge, 1);
    EXPECT_EQ(vorwahl, u"PLANUNG   101|PLAN  4711"_s) << "the catalogue opens with the caller's entry";
    app.Destroy();
}

TEST_F(Reportprogramm, LogsInOnlyThroughItsFormAndCopiesOnlyTheWorksList)
{
    inst.sql(u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"rechtefirm\", \"rechteabam\", "
             "\"pers_nr\", \"netlogin\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {u"MUSTER"_s, glPasswortHash(u"pw"_s), QString(254, u'2'), u"1\r"_s, u"7\r"_s, u"4711"_s, glKontoName()});
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nautologin=1\r\nstandardkennwort=ADMIN\r\n"_s);
    projektapplikation_report app;
    ASSERT_TRUE(app.Init());
    anmelden(u"MUSTER"_s, u"pw"_s);
    ASSERT_TRUE(app.Starten());
    ASSERT_EQ(runner.runs().size(), 1) << "the account name logs nobody in";
    const projektumgebung &env = ProjektUmgebung();
    EXPECT_EQ(env.text(u"user_nr"_s), u"MUSTER"_s);
    EXPECT_EQ(env.text(u"user_firm_nr"_s), u"1\r"_s);
    EXPECT_FALSE(env.has(u"rechteaemt"_s));
    EXPECT_FALSE(env.has(u"user_pers_nr"_s));
    EXPECT_EQ(kataloge, 1);
}

TEST_F(Reportprogramm, LeavingTheLoginFormEmptyEndsTheStartBeforeTheMenu)
{
    projektapplikation_report app;
    ASSERT_TRUE(app.Init());
    runner.onForm(u"glpswd"_s, [](vz::ui::Form &f) { static_cast<glpswd &>(f).Abbrechen(); });
    EXPECT_FALSE(app.Do());
    EXPECT_TRUE(app.menu.isEmpty());
    EXPECT_EQ(kataloge, 0);
    EXPECT_FALSE(glShutdownInstalliert());
}

// ---- the first-install rewrite ----------------------------------------------------------

TEST_F(Reportprogramm, TheFirstInstallRewritesItsSixFolderKeysIntoANewFile)
{
    inst.schreiben(u"KORVA.INI"_s, u"[Vazido]\r\nsetpath=dat\\\r\n  datenpfadalt = x\r\nListenPfad=..\\listen\\\r\n"
                                   ";EXPORTPFAD=alt\r\nimportpfad=y\r\nTKDATPFAD=z\r\ntvdatpfad=t\r\nkeinpasswort=1\r\n"_s);
    ASSERT_TRUE(QFile::setPermissions(inst.dir().file(u"KORVA.INI"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    inst.schreiben(u"setini"_s, u"x"_s);
    inst.sql(u"UPDATE {info} SET \"upddat\" = ?, \"instdat\" = ?"_s, {QDate(2020, 1, 1), QDate(2019, 1, 1)});
    struct stat vorher {};
    ASSERT_EQ(::stat(QFile::encodeName(inst.dir().file(u"KORVA.INI"_s)).constData(), &vorher), 0);

    projektapplikation_report app;
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    const QString w = QDir::currentPath() + u'/';
    const QStringList zeilen = vz::fromCp1252(iniBytes()).split(u"\r\n"_s);
    EXPECT_EQ(zeilen, (QStringList{u"[Vazido]"_s, u"SetPath="_s + w + u"dat"_s, u"DATENPFAD="_s + w,
                                   u"ListenPfad=..\\listen\\"_s, u";EXPORTPFAD=alt"_s, u"IMPORTPFAD="_s + w + u"Import/"_s,
                                   u"TKDATPFAD="_s + w + u"export/"_s, u"TVDATPFAD="_s + w + u"text/"_s,
                                   u"keinpasswort=1"_s, QString()}));
    struct stat nachher {};
    ASSERT_EQ(::stat(QFile::encodeName(inst.dir().file(u"KORVA.INI"_s)).constData(), &nachher), 0);
    EXPECT_NE(nachher.st_ino, vorher.st_ino) << "a new file put in the old one's place";
    EXPECT_EQ(nachher.st_mode & 0777, 0600u) << "readable by its owner only, as before";
    EXPECT_FALSE(QFile::exists(inst.dir().file(u"setini"_s)));
    EXPECT_EQ(QDir(inst.dir().path()).entryList(QDir::Files).size(), 1) << "no file left beside it";
    EXPECT_EQ(ProjektUmgebung().text(u"datenpfad"_s), w);
    EXPECT_EQ(ProjektUmgebung().text(u"tkdatpfad"_s), w + u"export/"_s);

    auto s = vz::db::Session::create(inst.dat());
    ASSERT_TRUE(s.ok());
    auto r = (*s)->query(vz::db::Query(u"SELECT \"instdat\", \"upddat\" FROM {info}"_s));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows.first().value(0).toDate(), QDate(2026, 3, 16));
    EXPECT_FALSE(r->rows.first().value(1).toDate().isValid());
}

// File writes beyond `bytes` fail (EFBIG) while it lives, for this process
// only and also for the super-user.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_alt);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_alt {};
    void (*m_signal)(int) = nullptr;
};

TEST_F(Reportprogramm, AFailedRewriteLeavesTheOldFileWholeAndTheMarkerForTheNextStart)
{
    QString ini = u"setpath=dat\\\r\nkeinpasswort=1\r\n"_s;
    for (int i = 0; i < 40; ++i)
        ini += u"; Kommentarzeile, die die Datei länger macht als erlaubt %1\r\n"_s.arg(i);
    inst.schreiben(u"KORVA.INI"_s, ini);
    inst.schreiben(u"setini"_s, u"x"_s);
    const QByteArray vorher = iniBytes();
    projektapplikation_report app;
    ASSERT_TRUE(app.Init());
    bool ergebnis = true;
    {
        const Dateigrenze grenze(256);
        ergebnis = app.setini();
    }
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(boxen(), QStringList{u"Fehler beim Schreiben der INI-Datei !"_s});
    EXPECT_EQ(iniBytes(), vorher) << "the old file as it was";
    EXPECT_TRUE(QFile::exists(inst.dir().file(u"setini"_s)));
    EXPECT_EQ(QDir(inst.dir().path()).entryList(QDir::Files).size(), 2) << "no half-written file beside it";
    EXPECT_EQ(ProjektUmgebung().text(u"setpath"_s), u"dat\\"_s) << "the settings keep their values";

    // the marker asks again at the next start, which then succeeds
    ui.clear();
    EXPECT_TRUE(app.Starten());
    EXPECT_FALSE(QFile::exists(inst.dir().file(u"setini"_s)));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_F(Reportprogramm, TheMainProgramsRewriteKeepsTheOldFileAsWellWhenTheDiskCutsItShort)
{
    QString ini = u"setpath=dat\\\r\nkeinpasswort=1\r\nDATENPFAD=alt\r\n"_s;
    for (int i = 0; i < 40; ++i)
        ini += u"; Kommentarzeile, die die Datei länger macht als erlaubt %1\r\n"_s.arg(i);
    inst.schreiben(u"KORVA.INI"_s, ini);
    const QByteArray vorher = iniBytes();
    cExe = u"VR_START"_s;
    projektapplikation app;
    ASSERT_TRUE(app.Init());
    bool ergebnis = true;
    {
        const Dateigrenze grenze(256);
        ergebnis = app.setini();
    }
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(boxen(), QStringList{u"Fehler beim Schreiben der INI-Datei !"_s});
    EXPECT_EQ(iniBytes(), vorher);
}

TEST_F(Reportprogramm, AnIniFileThatCannotBeReadEndsTheStart)
{
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nkeinpasswort=1\r\n"_s);
    inst.schreiben(u"setini"_s, u"x"_s);
    projektapplikation_report app;
    ASSERT_TRUE(app.Init());
    ProjektUmgebung().set(u"inidatei"_s, u"FEHLT.INI"_s);
    EXPECT_FALSE(app.Do());
    EXPECT_EQ(boxen(), QStringList{u"Fehler beim Öffnen der INI-Datei !"_s});
    EXPECT_TRUE(QFile::exists(inst.dir().file(u"setini"_s)));
    EXPECT_EQ(kataloge, 0);
}

} // namespace

namespace {

class ReportJahreswechsel : public ::testing::TestWithParam<vz::db::Engine>, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        inst->anlegen({u"screencaption=KORVA Vazido"_s, u"keinpasswort=1"_s, u"vr_report=1"_s});
        einrichten(*inst);
        shellMenuesAnmelden();
        vz::kl::projektReportToolbarsAnmelden();
        inst->sql(u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, \"jaabdatum\" = ?"_s,
                  {u"Bauhof"_s, u"Musterstadt"_s, u"6.0"_s, QDate(2026, 12, 31)});
        inst->sql(u"INSERT INTO {jaab} (\"jahr\", \"funktion\") VALUES (?, ?)"_s, {2023, u"001"_s});
        const auto db = inst->datenordner(u"dat2023"_s);
        vz::test::Installation::sql(db, u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, "
                                        "\"jaabdatum\" = ?"_s,
                                    {u"Bauhof"_s, u"2023"_s, u"5.2"_s, QDate(2023, 12, 31)});
        setDatenbankUpdateFunktion([this](const std::shared_ptr<vz::db::Database> &) {
            ++updates;
            return true;
        });
        cExe = u"VR_REPORT"_s;
    }
    void TearDown() override
    {
        vz::kl::setDatenwechsel(nullptr);
        cExe.clear();
        aufraeumen();
    }

    std::unique_ptr<vz::test::Installation> inst;
    int updates = 0;
};

TEST_P(ReportJahreswechsel, TheToolbarSwitchesTheProgramsDataAndKeepsTheCatalogueInside)
{
    hauptfenster fenster;
    projektapplikation_report app(&fenster);
    vz::kl::setDatenwechsel(&app.datenwechsel());
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    EXPECT_EQ(updates, 0) << "no schema update at start";
    auto *tb = qobject_cast<tbstandardreport *>(app.toolbar(u"tbStandardReport"_s));
    ASSERT_NE(tb, nullptr);
    ASSERT_EQ(tb->cboBuchJahr->jahre(), (QStringList{u"2026"_s, u"2023"_s}));

    ASSERT_TRUE(tb->cboBuchJahr->jahrWaehlen(u"2023"_s));
    auto name = [] {
        auto r = vz::db::currentSession()->query(vz::db::Query(u"SELECT \"name2\" FROM {info}"_s));
        return r.ok() && !r->rows.isEmpty() ? r->rows.first().value(0).toString().trimmed() : QString();
    };
    EXPECT_EQ(name(), u"2023"_s);
    EXPECT_EQ(app.sitzung(), vz::db::currentSession()) << "the program's own session";
    EXPECT_TRUE(fenster.Ueberschrift().startsWith(u"KORVA Vazido 5.2 Bauhof 2023"_s + QString(17, u' ') + u"2023"_s))
        << fenster.Ueberschrift().toStdString();
    EXPECT_EQ(updates, 1);

    ASSERT_TRUE(tb->cboBuchJahr->jahrWaehlen(u"2026"_s));
    EXPECT_EQ(name(), u"Musterstadt"_s);
    EXPECT_EQ(ProjektUmgebung().text(u"vr_report"_s), u"0"_s) << "the ini file read again asks for the separate program";
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(boxen(), QStringList{u"Die Maske „glrepo“ ist in dieser Version noch nicht enthalten."_s})
        << "the catalogue the start program enters is not entered here; nothing else is reported";
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportJahreswechsel,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
