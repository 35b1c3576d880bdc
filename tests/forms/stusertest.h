/*
 * Prepares a small database and points the program's global services at it, so that the user
 * administration's forms can run inside a test. The seeds fill the tables before SetUp installs
 * the settings, search path, database opener and current session; TearDown withdraws them again
 * while the fixture's objects still exist. Tests open a form with oeffnen, act on it, and compare
 * the stored rows through programm. They can vary the starting data by overriding the three row
 * methods, and force write errors with sperren.
 */
#pragma once

// The fixture of the user administration's tests: a data folder on either
// engine with the tables the user administration opens (as the dictionary
// declares them), a few users, persons, works, offices and catalogue rows, a
// settings object with a logged-in user and full rights, the data search path
// and the database opener pointing at the folder, the scripted services, and
// the program's own session as the current one.

#include "forms/shell/stuserue.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/password.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace vz::test {

// Joins the dictionary files of the listed tables into one text. The added line break keeps the
// last line of one file apart from the first of the next. A missing file is reported as a failure,
// but the loop goes on, so further missing ones are named as well.
inline QByteArray stuserTabellen()
{
    QByteArray text;
    for (const char *name : {"gluser", "pers", "firm", "abam", "glprog", "glregr", "auftkopf", "auftplan", "auft",
                             "bestkopf", "liefkopf", "teli", "rechkonr", "lage", "jaab", "info"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

// Builds a gluser row with full rights: each of the three rights fields holds 254 times the digit
// 2. The password is stored as its hash, so a test that logs in has to pass the plain text, GEHEIM
// unless another is given.
inline db::RowValues benutzer(const char *nr, const char *name1, const char *name2, const char *passwort = "GEHEIM")
{
    return {{QStringLiteral("user_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("name1"), QString::fromUtf8(name1)},
            {QStringLiteral("name2"), QString::fromUtf8(name2)},
            {QStringLiteral("passwort"), glPasswortHash(QString::fromLatin1(passwort))},
            {QStringLiteral("rechteprog"), QString(254, QLatin1Char('2'))},
            {QStringLiteral("rechtefunk"), QString(254, QLatin1Char('2'))},
            {QStringLiteral("rechteausw"), QString(254, QLatin1Char('2'))}};
}

class StuserTest : public DbSessionTest {
protected:
    const char *dictionary() const override
    {
        // Kept static since the caller receives a bare pointer into it; the files are read once
        // for the whole run.
        static const QByteArray text = stuserTabellen();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        // The rows come from a virtual method, and a table is left out of the seeds when its
        // method returns none; the same holds for glprog and glregr below.
        const QList<db::RowValues> user = benutzerZeilen();
        if (!user.isEmpty())
            out.append({QStringLiteral("gluser"), user});
        out.append({QStringLiteral("pers"),
                    {{{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                      {QStringLiteral("anrede"), QStringLiteral("Herr")},
                      {QStringLiteral("name1"), QStringLiteral("Becker")},
                      {QStringLiteral("name2"), QStringLiteral("Bernd")},
                      {QStringLiteral("tel1"), QStringLiteral("0711 1")},
                      {QStringLiteral("tel2"), QStringLiteral("0171 1")},
                      {QStringLiteral("fax"), QStringLiteral("0711 9")}}}});
        // F2 is stored before F1, so a list sorted by number can be told from one in stored order.
        out.append({QStringLiteral("firm"),
                    {{{QStringLiteral("firm_nr"), QStringLiteral("F2")}, {QStringLiteral("bez"), QStringLiteral("Bauhof")}},
                     {{QStringLiteral("firm_nr"), QStringLiteral("F1")}, {QStringLiteral("bez"), QStringLiteral("Gärtnerei")}}}});
        out.append({QStringLiteral("abam"),
                    {{{QStringLiteral("abam_nr"), QStringLiteral("A1")}, {QStringLiteral("bez"), QStringLiteral("Tiefbau")}},
                     {{QStringLiteral("abam_nr"), QStringLiteral("A2")}, {QStringLiteral("bez"), QStringLiteral("Hochbau")}}}});
        const QList<db::RowValues> prog = glprogZeilen();
        if (!prog.isEmpty())
            out.append({QStringLiteral("glprog"), prog});
        const QList<db::RowValues> regr = glregrZeilen();
        if (!regr.isEmpty())
            out.append({QStringLiteral("glregr"), regr});
        out.append({QStringLiteral("lage"),
                    {{{QStringLiteral("lage_nr"), QStringLiteral("L1")}, {QStringLiteral("bez"), QStringLiteral("Hauptlager")}},
                     {{QStringLiteral("lage_nr"), QStringLiteral("L2")}, {QStringLiteral("bez"), QStringLiteral("Außenlager")}}}});
        return out;
    }
    // Override this to start with other users; an empty list leaves gluser without rows.
    virtual QList<db::RowValues> benutzerZeilen() const
    {
        return {benutzer("MEIER", "Meier", "Anna"), benutzer("SCHULZE", "Schulze", "Max")};
    }
    virtual QList<db::RowValues> glprogZeilen() const { return {}; }
    virtual QList<db::RowValues> glregrZeilen() const { return {}; }

    void SetUp() override
    {
        DbSessionTest::SetUp();
        // Without this check the lines below would use a database that a skipped or failed base
        // SetUp may not have provided.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program reads its settings through this global pointer, so it is set before anything
        // below that may ask for one.
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        // The folder is stored with a closing slash here, while the search path below takes it
        // without one.
        env.set(QStringLiteral("setpath"), folder().folder() + QLatin1Char('/'));
        env.set(QStringLiteral("user_nr"), QStringLiteral("ADMIN"));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("modusändernneu"), QStringLiteral("1"));
        env.set(QStringLiteral("pwkrypt"), QStringLiteral("0"));
        env.set(QStringLiteral("toreposeek"), QString());
        db::setDataSearchPath({folder().folder()});
        // Code under test that opens the fixture's own database gets the object already open. For
        // another folder or name a database is opened with the same configuration, changed in
        // those two values. The lambda holds this, so TearDown has to remove it before the fixture
        // ends.
        db::setDatabaseOpener([this](const QString &f, const QString &name) -> db::Result<std::shared_ptr<db::Database>> {
            // Comparing as QDir instead of as text lets the folder match with or without the
            // closing slash.
            if (name == db::databaseName() && QDir(f) == QDir(folder().folder()))
                return databasePtr();
            db::DatabaseConfig c = config();
            c.dataFolder = f;
            c.name = name;
            return db::Database::open(c);
        });
        glSetAktuelleDatenbankPfad(&db::currentDataFolder);
        // The fixture and the code under test share this one session, so what a form writes can be
        // read back through programm.
        programm = sessionPtr(session());
        db::setCurrentSession(programm);
        frmbasisform::setMaskenPause(0);
        text.install();
        runner.install();
        // Starts without a folder chooser; a test that needs one sets its own after this, and
        // TearDown takes it away again.
        stuserue::setOrdnerwahl({});
    }

    // Undoes SetUp before the base class does its own clearing. Global pointers and functions that
    // lead into the fixture are emptied first, then programm gives up its share of the session,
    // and the base TearDown comes last because the database belongs to it.
    void TearDown() override
    {
        // SetUp does not register these two forms; an entry a test made for them is emptied here,
        // so it does not reach the next test.
        vz::kl::formAnmelden(QStringLiteral("topersawneu"), {});
        vz::kl::formAnmelden(QStringLiteral("tolageaw"), {});
        stuserue::setOrdnerwahl({});
        kl::tastenpufferLeeren();
        kl::setAktiveForm(nullptr);
        glSetAktiveForm(nullptr);
        glSetAktuelleDatenbankPfad({});
        db::setDatabaseOpener({});
        db::setDataSearchPath({});
        setProjektUmgebung(nullptr);
        programm.reset();
        DbSessionTest::TearDown();
    }

    // Opens the form as the runner does, shown and active, without waiting for
    // it to close. False when it did not open.
    static bool oeffnen(frmbasisform &form)
    {
        // A form that refuses to prepare is not shown, and the caller gets false.
        if (!form.prepare())
            return false;
        form.show();
        QApplication::setActiveWindow(&form);
        form.activateWindow();
        // Comes after show, as the form's first-display work expects a visible window; the event
        // loop then runs once, so pending events are handled before the test goes on. The form
        // stays with the caller.
        form.firstShown();
        QApplication::processEvents();
        return true;
    }

    // Returns the texts of the boxes shown so far, oldest first. The cast is needed because
    // interaction() is not const; the list is only read.
    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : const_cast<StuserTest *>(this)->interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // One stored field of a user ("" when there is no such user), trimmed.
    QString gespeichert(const QString &nr, const QString &feld)
    {
        auto r = programm->query(db::Query(QStringLiteral("SELECT \"%1\" FROM {gluser} WHERE \"user_nr\" = ?").arg(feld),
                                           {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front().toString().trimmed();
    }
    // Like gespeichert, but with the stored type and any padding kept, for checks on dates,
    // numbers or exact widths. An invalid QVariant means that there is no such user or that the
    // query failed.
    QVariant gespeichertWert(const QString &nr, const QString &feld)
    {
        auto r = programm->query(db::Query(QStringLiteral("SELECT \"%1\" FROM {gluser} WHERE \"user_nr\" = ?").arg(feld),
                                           {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front();
    }
    // A failed query counts as no such user.
    bool gibtBenutzer(const QString &nr)
    {
        auto r = programm->query(db::Query(QStringLiteral("SELECT count(*) FROM {gluser} WHERE \"user_nr\" = ?"), {nr}));
        return r && !r->rows.isEmpty() && r->rows.front().front().toInt() > 0;
    }
    // The user ids in one table's column user_nr, in stored order.
    QStringList benutzerIn(const QString &tabelle)
    {
        auto r = programm->query(
            db::Query(QStringLiteral("SELECT \"user_nr\" FROM {%1} ORDER BY \"vz_recno\"").arg(tabelle)));
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(z.front().toString().trimmed());
        return out;
    }
    // Adds one row past the forms. Names, question marks and values are collected in the same
    // pass, so the n-th mark belongs to the n-th value. A row with user_nr alone for gluser gives
    // INSERT INTO {gluser} ("user_nr") VALUES (?).
    void einfuegen(const QString &tabelle, const db::RowValues &werte)
    {
        QStringList spalten, marken;
        QVariantList binds;
        for (auto it = werte.begin(); it != werte.end(); ++it) {
            spalten.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
            marken.append(QStringLiteral("?"));
            binds.append(it.value());
        }
        auto r = programm->execute(db::Query(QStringLiteral("INSERT INTO {%1} (%2) VALUES (%3)")
                                                 .arg(tabelle, spalten.join(u','), marken.join(u',')),
                                             binds));
        ASSERT_TRUE(r.ok()) << vz::test::text(r.error());
    }

    // From now on the table refuses every change of its rows (UPDATE and
    // DELETE), as a table engine refuses a write; entsperren lifts it.
    void sperren(const QString &tabelle) { sperre(tabelle, true); }
    // Needs a sperren on the same table before it, since dropping a trigger that does not exist is
    // an error. For the same reason a table is not locked twice in a row.
    void entsperren(const QString &tabelle) { sperre(tabelle, false); }

    // F10 pressed on the form's window, as a person presses it (shortcuts
    // first, then the focused control).
    static void f10(frmbasisform &form)
    {
        // A widget has no window handle until its native window exists, so oeffnen has to come
        // first.
        QWindow *fenster = form.window()->windowHandle();
        ASSERT_TRUE(fenster) << "the form is not shown";
        QTest::keyClick(fenster, Qt::Key_F10);
        QApplication::processEvents();
    }

    projektumgebung env;
    std::shared_ptr<db::Session> programm;
    ui::RecordingTransientText text;
    ui::ScriptedFormRunner runner;

private:
    // Creates or drops the triggers that refuse changes. It works over a connection of its own, so
    // the program's session and its open transaction, if there is one, are not used for it.
    void sperre(const QString &tabelle, bool an)
    {
        // The counter gives each call a fresh connection name, vz_sperre_1, then vz_sperre_2; a
        // name used twice would replace the earlier connection.
        const QString name = QStringLiteral("vz_sperre_%1").arg(++m_sperren);
        {
            // The inner block ends the lives of the connection object and the query before
            // removeDatabase below, as Qt requires that nothing still uses a connection being
            // removed.
            QSqlDatabase c = otherConnection(name);
            QSqlQuery q(c);
            QStringList sql;
            // On PostgreSQL one trigger covers UPDATE and DELETE, but it needs a function to call.
            // That function is shared by the locked tables and stays when a lock is lifted, which
            // is why it is created with OR REPLACE.
            if (engine() == db::Engine::Postgres) {
                if (an)
                    sql << QStringLiteral("CREATE OR REPLACE FUNCTION vz_gesperrt() RETURNS trigger AS $$ BEGIN "
                                          "RAISE EXCEPTION 'Tabelle gesperrt'; END $$ LANGUAGE plpgsql")
                        << QStringLiteral("CREATE TRIGGER %1_gesperrt BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW "
                                          "EXECUTE FUNCTION vz_gesperrt()")
                               .arg(tabelle);
                else
                    sql << QStringLiteral("DROP TRIGGER %1_gesperrt ON %1").arg(tabelle);
            } else if (an) {
                // A trigger in SQLite answers to one kind of event, so there are two: for gluser
                // they are gluser_gesperrt for UPDATE and gluser_geloescht for DELETE. ABORT
                // undoes the refused statement and leaves an open transaction standing.
                sql << QStringLiteral("CREATE TRIGGER %1_gesperrt BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                      "'Tabelle gesperrt'); END")
                           .arg(tabelle)
                    << QStringLiteral("CREATE TRIGGER %1_geloescht BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                                      "'Tabelle gesperrt'); END")
                           .arg(tabelle);
            } else {
                // Both triggers have to go; with one left the table would still refuse updates or
                // deletions.
                sql << QStringLiteral("DROP TRIGGER %1_gesperrt").arg(tabelle)
                    << QStringLiteral("DROP TRIGGER %1_geloescht").arg(tabelle);
            }
            // The order counts on PostgreSQL: the function must exist before the trigger that
            // names it.
            for (const QString &s : sql)
                EXPECT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
            // Releases the last statement so that the connection can close.
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    int m_sperren = 0;
};

} // namespace vz::test
