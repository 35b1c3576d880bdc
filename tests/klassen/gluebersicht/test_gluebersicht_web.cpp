// The web mirror of the overview, its detail and the list editor: with
// setting Webauftrag "1" every saved insertion, change and deletion goes to
// the web database (the throw-away MariaDB of the tests) after the local
// change was committed; a local change that fails sends nothing.
#include "tests/klassen/gluebersichttest.h"
#include "tests/support/mariadbserver.h"

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Sets up a MariaDB beside the local database and checks after each action in the forms whether
// the two agree or, where the local change failed, that the web side is untouched. SetUp switches
// the mirror on through the environment and creates web tables whose rows carry nothing but their
// keys. The tests then act through the overview with its dialog or through the list editor, and
// read the web tables back with webSchluessel and webWert. gesperrt makes a local write fail by
// holding a lock around the action. The local engine varies, the web side is MariaDB in each run.
class WebAbgleich : public UebersichtTest {
protected:
    void SetUp() override
    {
        UebersichtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        // Set after the base SetUp and before a form is opened; single tests change both values
        // again later.
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
        // The same keys as in the local table. The other columns stay NULL until a change arrives,
        // so a row touched by mistake can be recognised.
        webTabelle(u"kund"_s, {u"K10"_s, u"K20"_s, u"K30"_s});
        webTabelle(u"wart"_s, {u"W10"_s, u"W20"_s, u"W30"_s});
    }

    // The web table of a local table, with the local table's columns, and
    // rows holding only the keys given.
    void webTabelle(const QString &name, const QStringList &schluessel)
    {
        const auto def = programm->tableDef(name);
        // The definition may be absent; the assertion stands before it is dereferenced.
        ASSERT_TRUE(def);
        ASSERT_TRUE(vz::test::mariaDbWebTabelle(*def, schluessel));
    }

    // The keys of a web table in order.
    static QStringList webSchluessel(const QString &tabelle)
    {
        // The key column is named after the first four letters of the table: kund gives kund_nr,
        // wart gives wart_nr. ORDER BY 1 sorts by that one column.
        return vz::test::mariaDbColumn(u"SELECT %1_nr FROM %2 ORDER BY 1"_s.arg(tabelle.left(4), tabelle));
    }
    static QString webWert(const QString &tabelle, const QString &spalte, const QString &schluessel)
    {
        const QStringList z = vz::test::mariaDbColumn(
            u"SELECT %1 FROM %2 WHERE %3_nr = '%4'"_s.arg(spalte, tabelle, tabelle.left(4), schluessel));
        // A missing row gives an empty string, while a row whose column is NULL gives the text
        // "NULL", so the two can be told apart.
        return z.isEmpty() ? QString() : z.front();
    }

    // Another workstation holds the table while `tun` runs.
    void gesperrt(const QString &tabelle, const std::function<void()> &tun)
    {
        // The connection's name is free again after each call, so gesperrt can be called
        // repeatedly, though not nested.
        const QString name = u"vz_sperre_web"_s;
        {
            QSqlDatabase andere = otherConnection(name);
            QSqlQuery q(andere);
            // SQLite's immediate transaction blocks other writers on the whole database. On
            // Postgres row locks would not stop an insertion; the EXCLUSIVE table lock does, and
            // still lets others read.
            if (engine() == vz::db::Engine::Sqlite) {
                ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
            } else {
                ASSERT_TRUE(q.exec(u"BEGIN"_s));
                // new rows too must wait
                ASSERT_TRUE(q.exec(u"LOCK TABLE \"%1\" IN EXCLUSIVE MODE"_s.arg(tabelle)));
            }
            // Runs with the lock held, so a local write in it waits for lockWaitMs and then fails.
            // Callers shorten that time first.
            tun();
            ASSERT_TRUE(q.exec(u"ROLLBACK"_s));
            q.finish();
            andere.close();
        }
        // After the block, because the connection and its query must be destroyed before the name
        // is removed.
        QSqlDatabase::removeDatabase(name);
    }
};

TEST_P(WebAbgleich, TheOverviewsNewChangedAndDeletedRowsReachTheWebDatabaseAfterTheyWereSaved)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));

    // new
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getNr, u"K15"_s);
        eintippen(d.getBez, u"Neumann Tiefbau"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    // The dialog opened by this click is worked by the handler registered just before; the results
    // can be checked as soon as the click returns.
    klicken(u.butNeu);
    EXPECT_EQ(webSchluessel(u"kund"_s), (QStringList{u"K10"_s, u"K15"_s, u"K20"_s, u"K30"_s}));
    EXPECT_EQ(webWert(u"kund"_s, u"name1"_s, u"K15"_s), u"Neumann Tiefbau"_s);

    // changed
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getBez, u"Abel und Soehne"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    // Row 1 is still K20 and row 2 still K30: the new K15 does not move them in the list.
    zeileDoppelklicken(u.lb, 1);
    EXPECT_EQ(webWert(u"kund"_s, u"name1"_s, u"K20"_s), u"Abel und Soehne"_s);
    EXPECT_EQ(webWert(u"kund"_s, u"name1"_s, u"K10"_s), u"NULL"_s) << "only the row of the key";

    // deleted
    zeileKlicken(u.lb, 2);
    interaction().answer(Answer::Yes);
    klicken(u.butLoeschen);
    EXPECT_EQ(webSchluessel(u"kund"_s), (QStringList{u"K10"_s, u"K15"_s, u"K20"_s}));
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s});
    // An empty log means that no statement was refused by the web database.
    EXPECT_TRUE(logbuch().isEmpty()) << logbuch().join(u" | "_s).toStdString();
}

TEST_P(WebAbgleich, AFailedLocalDeletionOrSaveSendsNothingToTheWebDatabase)
{
    kundenDetailRegistrieren();
    KundenUebersicht u;
    ASSERT_TRUE(oeffnen(u));
    // Shortens the wait for the lock in the attempts below.
    u.datensitzung()->settings().lockWaitMs = 300;
    zeileKlicken(u.lb, 1);
    gesperrt(u"kund"_s, [&] {
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(u.Loeschen());
    });
    // The web deletion follows the local commit, so a deletion that fails locally never gets that
    // far.
    EXPECT_EQ(webSchluessel(u"kund"_s), (QStringList{u"K10"_s, u"K20"_s, u"K30"_s})) << "the web row stays";
    EXPECT_EQ(zeilen(u"kund"_s), 3);

    // a new row whose save fails: the dialog stays open, nothing goes out;
    // left with Nein, the overview's tables hold nothing of it
    interaction().clear();
    beimDialog<KundenDetail>([&](KundenDetail &d) {
        eintippen(d.getNr, u"K15"_s);
        eintippen(d.getBez, u"Neumann Tiefbau"_s);
        // The lock covers just the click on save. It is released before the dialog is left, so
        // leaving with Nein is not disturbed by it.
        gesperrt(u"kund"_s, [&] { klicken(d.butSpeichernAbbrechen->Command1); });
        EXPECT_FALSE(d.isClosed());
        interaction().answer(Answer::No);
        taste(d, Qt::Key_Escape);
    });
    klicken(u.butNeu);
    EXPECT_EQ(webSchluessel(u"kund"_s), (QStringList{u"K10"_s, u"K20"_s, u"K30"_s}));
    EXPECT_EQ(zeilen(u"kund"_s), 3);
    EXPECT_EQ(u.lb->ListCount(), 3);
    EXPECT_FALSE(u.cursor(u"kund"_s)->hasChanges()) << "the failed new row is not left in the buffer";
    // One message for the failed save and one question on leaving; the first is not compared word
    // for word.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(boxen().at(1), u"Wollen Sie die geänderten Daten speichern ?"_s);

    // the next deletion writes only itself
    zeileKlicken(u.lb, 0);
    // A leftover of K15 in the buffer would be written together with this deletion. Locally 3 rows
    // become 2 and K15 is not among them.
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(u.Loeschen());
    EXPECT_EQ(zeilen(u"kund"_s), 2);
    EXPECT_FALSE(gespeichert(u"kund"_s, u"name1"_s, u"K15"_s).isValid());
    EXPECT_EQ(webSchluessel(u"kund"_s), (QStringList{u"K20"_s, u"K30"_s}));
}

TEST_P(WebAbgleich, ARefusedStatementIsOnlyLoggedAndAnUnreachableDatabaseIsReportedOnce)
{
    KundenUebersicht u;
    // Opened while the web table still exists; it is dropped afterwards, so the connection works
    // and only the statement fails.
    ASSERT_TRUE(oeffnen(u));
    // the web table is gone: the database refuses the deletion
    ASSERT_EQ(vz::test::mariaDbSql(u"DROP TABLE kund"_s).exitCode, 0);
    zeileKlicken(u.lb, 0);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(u.Loeschen());
    EXPECT_EQ(zeilen(u"kund"_s), 2) << "the local deletion stands";
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s}) << "no box for the refusal";
    const QStringList log = logbuch();
    // Guards the access to the first entry that follows.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.front().startsWith(u"Fehler bei dem Export zur Datenbank:"_s)) << log.front().toStdString();

    // the web database cannot be reached: its message once, the row deleted
    interaction().clear();
    // Changed while the overview is open, and yet the message names the new value: the connection
    // data is read when something is sent, not when the form opens.
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->deadDsn);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(u.Loeschen());
    // Three rows at first, one deleted after each of the two failures on the web side. Neither
    // takes the local deletion back.
    EXPECT_EQ(zeilen(u"kund"_s), 1);
    // The delete question and then the connection message, which appears once.
    ASSERT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(boxen().at(1), u"Es konnte keine ODBC-Verbindung zur Datenbank "_s + vz::test::mariaDbServer()->deadDsn
                                 + u" hergestellt werden."_s);
    EXPECT_EQ(u.lb->ListCount(), 1);
}

TEST_P(WebAbgleich, TheListEditorMirrorsItsSavesAndDeletions)
{
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    // changed
    zeileKlicken(e.oleListbox, 1);
    eintippen(e.getBez, u"Abschmieren und Oelen"_s);
    ASSERT_TRUE(e.Speichern());
    EXPECT_EQ(webWert(u"wart"_s, u"bez"_s, u"W20"_s), u"Abschmieren und Oelen"_s);
    // The change reached the web by its key; the neighbouring row still has no description.
    EXPECT_EQ(webWert(u"wart"_s, u"bez"_s, u"W10"_s), u"NULL"_s);
    // new
    ASSERT_TRUE(e.Neu());
    eintippen(e.getNr, u"W25"_s);
    eintippen(e.getBez, u"Reifenwechsel"_s, false);
    taste(e, Qt::Key_F10);
    EXPECT_EQ(webSchluessel(u"wart"_s), (QStringList{u"W10"_s, u"W20"_s, u"W25"_s, u"W30"_s}));
    EXPECT_EQ(webWert(u"wart"_s, u"bez"_s, u"W25"_s), u"Reifenwechsel"_s);
    // deleted
    zeileKlicken(e.oleListbox, 0);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    // W10 was row 0. The rows typed in and changed before remain.
    EXPECT_EQ(webSchluessel(u"wart"_s), (QStringList{u"W20"_s, u"W25"_s, u"W30"_s}));
    // a failed deletion: nothing
    e.datensitzung()->settings().lockWaitMs = 300;
    gesperrt(u"wart"_s, [&] {
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(e.Loeschen());
    });
    // Checked after the lock is gone, so a late transfer of the failed deletion would be seen
    // here.
    EXPECT_EQ(webSchluessel(u"wart"_s), (QStringList{u"W20"_s, u"W25"_s, u"W30"_s}));
    EXPECT_EQ(e.oleListbox->ListCount(), 3);
    EXPECT_TRUE(logbuch().isEmpty()) << logbuch().join(u" | "_s).toStdString();
}

TEST_P(WebAbgleich, WithTheMirrorSwitchedOffNothingIsSent)
{
    // SetUp has switched the mirror on; it is switched off before the form opens, with the
    // connection data left in place.
    env.set(u"webauftrag"_s, u"0"_s);
    WartEditor e;
    ASSERT_TRUE(oeffnen(e));
    eintippen(e.getBez, u"Oelwechsel neu"_s);
    ASSERT_TRUE(e.Speichern());
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(e.Loeschen());
    // The saved and then deleted row is W10, the first one. Locally it is gone, while the web
    // still has it, with a NULL description, so neither the change nor the deletion was sent.
    EXPECT_EQ(zeilen(u"wart"_s), 2);
    EXPECT_EQ(webSchluessel(u"wart"_s), (QStringList{u"W10"_s, u"W20"_s, u"W30"_s}));
    EXPECT_EQ(webWert(u"wart"_s, u"bez"_s, u"W10"_s), u"NULL"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, WebAbgleich, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
