#include "platform/core/cp1252.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/umgebung/umgebung.h"
#include "platform/db/session.h"
#include "tests/support/dbsession.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// A form in the program's list of open forms.
class OffeneForm : public Form {
public:
    OffeneForm(QString name, QString caption) : m_name(std::move(name)), m_caption(std::move(caption))
    {
        formOpened(this);
    }
    ~OffeneForm() override { formClosed(this); }
    QString formName() const override { return m_name; }
    QString caption() const override { return m_caption; }
    void escape() override {}
    bool isClosed() const override { return false; }
    QObject *object() override { return nullptr; }

private:
    QString m_name;
    QString m_caption;
};

class Fehlerbehandlung : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(u"setpath"_s, dir.path());
        env.set(u"listenpfad"_s, dir.path() + u"/listen"_s);
        env.set(u"kennwort"_s, u"MUELLER"_s);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        ui.install();
    }
    void TearDown() override
    {
        glSetFehlerreportAusgabe({});
        glErrorHandlingEntfernen();
        setProjektUmgebung(nullptr);
    }

    QString toAwKey() const { return env.text(u"ToAwKey"_s); }
    void layoutAnlegen(const QString &name = u"std_errorreport.frx"_s)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"listen"_s));
        dir.write(u"listen/"_s + name, "layout 1\n");
    }

    test::TempDir dir;
    projektumgebung env;
    ScriptedInteraction ui;
};

const QString kDetail = u"----- Ausgabe Fehler:\r\r"
                        u"----- Programm:\rsyauft(Aufträge)\r\r"
                        u"----- Meldung:\rVariable 'NBETRAG' nicht gefunden\r\r"
                        u"[Zeile: 42(REPLACE betrag WITH nBetrag)]"_s;

TEST_F(Fehlerbehandlung, FileInUseAndFileExistsAreHandedBackInToAwKey)
{
    env.set(u"ToAwKey"_s, u"vom letzten Mal"_s);
    EXPECT_TRUE(glErrorHandling(3, u"Datei wird verwendet"_s, u"USE auftkopf EXCLUSIVE"_s, {}, 17));
    EXPECT_EQ(toAwKey(), u"Datei wird zur Zeit noch von anderen Bentuzern verwendet."_s);
    EXPECT_TRUE(ui.shown().isEmpty()); // the caller reports it

    EXPECT_TRUE(glErrorHandling(7, u"Datei existiert"_s, u"COPY TO x"_s, {}, 3));
    EXPECT_EQ(toAwKey(), u"Datei ist bereits vorhanden!"_s);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, u"Meldung"_s);
    EXPECT_EQ(ui.shown().first().box.text, u"Datei ist bereits vorhanden!"_s);
}

TEST_F(Fehlerbehandlung, WithoutTheLayoutTheBoxFehlerTellsFormMessageAndLine)
{
    OffeneForm andere(u"symand"_s, u"Mandanten"_s);
    OffeneForm letzte(u"syauft"_s, u"Aufträge"_s); // the last form opened is the one concerned
    env.set(u"ToAwKey"_s, u"alt"_s);
    EXPECT_TRUE(glErrorHandling(12, u"Variable 'NBETRAG' nicht gefunden"_s, u"REPLACE betrag WITH nBetrag"_s,
                                u"nicht benutzt"_s, 42));
    EXPECT_EQ(toAwKey(), QString());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
    EXPECT_EQ(ui.shown().first().box.icon, Icon::Error);
    EXPECT_EQ(ui.shown().first().box.text,
              u"Der Fehlerreport 'std_ErrorReport' ist nicht hinterlegt.\r\r"_s + kDetail);
}

TEST_F(Fehlerbehandlung, WithoutAnOpenFormTheProgramReadsEmptyParentheses)
{
    const glFehlerreportZeile zeile = glFehlerreportFuellen({5, u"Fehler"_s, u"x = 1/0"_s, 8});
    EXPECT_EQ(zeile.programm, u"()"_s);
    EXPECT_EQ(zeile.fehlerid, 5);
    EXPECT_EQ(zeile.zeile, 8);
    EXPECT_EQ(zeile.source, u"x = 1/0"_s);
    EXPECT_TRUE(glFehlerDetailtext(zeile, false).startsWith(u"----- Ausgabe Fehler:\r\r----- Programm:\r()\r\r"_s));

    OffeneForm lang(QString(150, u'F'), QString(100, u'C'));
    EXPECT_EQ(glFehlerreportFuellen({}).programm.size(), 200); // the field holds 200 characters
}

TEST_F(Fehlerbehandlung, AnExistingLayoutGoesToTheReportOutputAndTheBoxOnlyWhenThatFails)
{
    OffeneForm form(u"syauft"_s, u"Aufträge"_s);
    layoutAnlegen(u"STD_ErrorReport.FRX"_s); // found ignoring case
    EXPECT_EQ(QFileInfo(glFehlerreportDatei()).fileName(), u"STD_ErrorReport.FRX"_s);

    // no report output installed: the box, without the line about a missing layout
    glErrorHandling(12, u"Variable 'NBETRAG' nicht gefunden"_s, u"REPLACE betrag WITH nBetrag"_s, {}, 42);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, kDetail);

    QString layout;
    glFehlerreportZeile gedruckt;
    bool gelingt = true;
    glSetFehlerreportAusgabe([&](const QString &datei, const glFehlerreportZeile &zeile) {
        layout = datei;
        gedruckt = zeile;
        return gelingt;
    });
    ui.clear();
    glErrorHandling(12, u"Variable 'NBETRAG' nicht gefunden"_s, u"REPLACE betrag WITH nBetrag"_s, {}, 42);
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(layout, glFehlerreportDatei());
    EXPECT_EQ(gedruckt.meldung, u"Variable 'NBETRAG' nicht gefunden"_s);
    EXPECT_EQ(gedruckt.programm, u"syauft(Aufträge)"_s);
    EXPECT_EQ(gedruckt.zeile, 42);
    EXPECT_EQ(gedruckt.fehlerid, 12);

    gelingt = false;
    glErrorHandling(12, u"Variable 'NBETRAG' nicht gefunden"_s, u"REPLACE betrag WITH nBetrag"_s, {}, 42);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, kDetail);
}

TEST_F(Fehlerbehandlung, WithoutMessagesTheReportBecomesALogBookRecord)
{
    env.set(u"ohnemeldungen"_s, u"1"_s);
    glErrorHandling(12, u"kaputt"_s, u"x"_s, {}, 1);
    EXPECT_TRUE(ui.shown().isEmpty());
    QFile logbuch(dir.file(u"LOGBUCH.BIN"_s));
    ASSERT_TRUE(logbuch.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fromCp1252(logbuch.readAll()).contains(u"Der Fehlerreport 'std_ErrorReport' ist nicht hinterlegt."_s));
}

TEST_F(Fehlerbehandlung, TheHandlerWithoutAUserReportsAndLogsTwoRecords)
{
    OffeneForm form(u"syauft"_s, u"Aufträge"_s);
    EXPECT_TRUE(glErrorHandlingExtern({12, u"Variable 'NBETRAG' nicht gefunden"_s, u"REPLACE betrag WITH nBetrag"_s, 42}));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, kDetail);

    QFile log(dir.file(u"update_logbuch.txt"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString prefix = u"MUELLER 09:05 16.03.2026 "_s;
    EXPECT_EQ(fromCp1252(log.readAll()),
              prefix + kDetail + u"\r\n"_s + prefix + u"Vorgang wurde abgebrochen und Programme werden geschlossen!\r\n"_s);
}

TEST_F(Fehlerbehandlung, SevereFileErrorNamesTheTable)
{
    EXPECT_TRUE(glSchwererDateiFehler(u"Auftrags-Dispositionen"_s));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
    EXPECT_EQ(ui.shown().first().box.text,
              u"Es ist ein schwerer Datenbankfehler aufgetreten.\r\nBitte setzen Sie sich mit Ihrem "
              u"Software-Händler in Verbindung.\r\n\r\nBetroffene Datenbanktabelle: Auftrags-Dispositionen"_s);
}

TEST_F(Fehlerbehandlung, AStepsExceptionGoesToTheHandlerInForceAndTheProgramGoesOn)
{
    const auto kaputt = [] { throw std::runtime_error("Zähler kaputt"); };
    EXPECT_THROW(glFehlerbehandelt(kaputt), std::runtime_error); // no handler: stays an exception

    QList<glLaufzeitfehler> gemeldet;
    {
        glFehlerbehandlungSetzen eigene([&](const glLaufzeitfehler &f) { gemeldet.append(f); });
        const int zeile = __LINE__ + 1;
        EXPECT_FALSE(glFehlerbehandelt(kaputt));
        EXPECT_TRUE(glFehlerbehandelt([] {}));
        ASSERT_EQ(gemeldet.size(), 1);
        EXPECT_EQ(gemeldet.first().meldung, u"Zähler kaputt"_s);
        EXPECT_EQ(gemeldet.first().zeile, zeile);
        EXPECT_TRUE(gemeldet.first().quelle.contains(u"test_glfehlerbehandlung.cpp"_s));
    }
    // the handler of before is back
    EXPECT_THROW(glFehlerbehandelt(kaputt), std::runtime_error);
}

TEST_F(Fehlerbehandlung, TheGlobalHandlerIsInstalledOnlyWhenErrorhandlingIsOne)
{
    const auto kaputt = [] { throw std::logic_error("kaputt"); };
    env.set(u"errorhandling"_s, u"0"_s);
    EXPECT_FALSE(glErrorHandlingInstallieren());
    EXPECT_THROW(glFehlerbehandelt(kaputt), std::logic_error);

    env.set(u"errorhandling"_s, u"1"_s);
    EXPECT_TRUE(glErrorHandlingInstallieren());
    EXPECT_FALSE(glFehlerbehandelt(kaputt));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
    EXPECT_TRUE(ui.shown().first().box.text.contains(u"----- Meldung:\rkaputt\r\r"_s));

    glErrorHandlingEntfernen();
    EXPECT_THROW(glFehlerbehandelt(kaputt), std::logic_error);
}

// Errors that end the program are reported before it ends (the console
// service writes the box to standard error in the dying process).
using FehlerbehandlungDeathTest = Fehlerbehandlung;

TEST_F(FehlerbehandlungDeathTest, AnUncaughtExceptionAndAFatalMessageAreReportedBeforeTheEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto installieren = [this] {
        setInteraction(nullptr);
        env.set(u"errorhandling"_s, u"1"_s);
        glErrorHandlingInstallieren();
    };
    EXPECT_DEATH(
        {
            installieren();
            try {
                throw std::runtime_error("Zaehler kaputt");
            } catch (...) {
                std::terminate();
            }
        },
        "----- Meldung:");
    EXPECT_DEATH(
        {
            installieren();
            qFatal("Speicher voll");
        },
        "----- Meldung:");
}

// ---- an operation that fails with a transaction level open ---------------------------

class FehlerbehandlungMitDaten : public test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        return "table auft\nkind free\nfield auft_nr C 20\nfield bez C 30\ntag auft_1 auft_nr unique\nend\n";
    }
    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        env.set(u"setpath"_s, dir.path());
        env.set(u"listenpfad"_s, dir.path() + u"/listen"_s);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        env.set(u"errorhandling"_s, u"1"_s);
    }
    void TearDown() override
    {
        glErrorHandlingEntfernen();
        setProjektUmgebung(nullptr);
        test::DbSessionTest::TearDown();
    }
    int zeilen(db::Session &s)
    {
        auto r = s.query(db::Query(u"SELECT COUNT(*) FROM {auft}"_s));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toInt() : -1;
    }

    test::TempDir dir;
    projektumgebung env;
};

TEST_P(FehlerbehandlungMitDaten, AFailingOperationIsRolledBackBeforeTheBoxAndTheProgramGoesOn)
{
    ASSERT_TRUE(glErrorHandlingInstallieren());
    db::Session &s = session();
    // what the box sees of the data when it is shown, through the same
    // connection: rows of a level still open would be visible here
    QList<int> zeilenBeimZeigen;
    QList<bool> ebeneOffen;
    ui::setBeforeShowHook([&](const ui::MessageBox &) {
        zeilenBeimZeigen.append(zeilen(s));
        db::Transaction probe(s); // nested in an open level it would not be level 1
        ebeneOffen.append(probe.level() != 1);
    });

    const bool durch = glFehlerbehandelt([&] {
        db::Transaction aussen(s);
        VZ_EXPECT_OK(aussen.status());
        VZ_EXPECT_OK(s.execute(db::Query(u"INSERT INTO {auft} (\"auft_nr\", \"bez\") VALUES ('A1', 'Dach')"_s)));
        db::Transaction innen(s);
        VZ_EXPECT_OK(s.execute(db::Query(u"INSERT INTO {auft} (\"auft_nr\", \"bez\") VALUES ('A2', 'Wand')"_s)));
        EXPECT_EQ(zeilen(s), 2);
        throw std::runtime_error("Summe falsch");
    });
    EXPECT_FALSE(durch);
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown().first().box.title, u"Fehler"_s);
    EXPECT_TRUE(interaction().shown().first().box.text.contains(u"----- Meldung:\rSumme falsch"_s));
    EXPECT_EQ(zeilenBeimZeigen, QList<int>{0}) << "the operation was rolled back before the box was shown";
    EXPECT_EQ(ebeneOffen, QList<bool>{false});
    EXPECT_EQ(zeilen(s), 0);

    // the program goes on: the next operation is written and kept
    ui::setBeforeShowHook({});
    EXPECT_TRUE(glFehlerbehandelt([&] {
        db::Transaction t(s);
        VZ_EXPECT_OK(s.execute(db::Query(u"INSERT INTO {auft} (\"auft_nr\", \"bez\") VALUES ('A1', 'Dach')"_s)));
        VZ_EXPECT_OK(t.commit());
    }));
    EXPECT_EQ(zeilen(session()), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FehlerbehandlungMitDaten, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

} // namespace
