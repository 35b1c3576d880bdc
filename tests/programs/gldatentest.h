#pragma once

// A data folder on both engines for the procedures of the global library
// that work on the current data session: the settings object installed
// (messages shown, not logged), the data search path pointing at the data
// folder, data environments opening their tables there, and glDBCPfad
// answering the current session's folder (where the log book is written).

#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vz::test {

class GlDatenTest : public DbSessionTest {
protected:
    void SetUp() override
    {
        DbSessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("setpath"), folder().folder() + QLatin1Char('/'));
        db::setDataSearchPath({folder().folder()});
        db::setDatabaseOpener([this](const QString &f, const QString &name) -> db::Result<std::shared_ptr<db::Database>> {
            if (name == db::databaseName() && QDir(f) == QDir(folder().folder()))
                return databasePtr();
            db::DatabaseConfig c = config();
            c.dataFolder = f;
            c.name = name;
            return db::Database::open(c);
        });
        glSetAktuelleDatenbankPfad(&db::currentDataFolder);
    }

    void TearDown() override
    {
        glSetAktiveForm(nullptr);
        glSetAktuelleDatenbankPfad({});
        db::setDatabaseOpener({});
        db::setDataSearchPath({});
        setProjektUmgebung(nullptr);
        DbSessionTest::TearDown();
    }

    // A session that is the current one (the active form's).
    db::Session &current()
    {
        db::Session &s = session();
        db::setCurrentSession(sessionPtr(s));
        return s;
    }
    void makeCurrent(db::Session &s) { db::setCurrentSession(sessionPtr(s)); }

    // A cursor object of a data environment.
    static db::CursorObject cursorObject(const char *name, const char *table, bool readOnly = false,
                                         const char *order = "")
    {
        db::CursorObject c;
        c.name = QString::fromLatin1(name);
        c.cursorSource = QString::fromLatin1(table);
        c.database = vz::db::kDatabaseFile;
        c.readOnly = readOnly;
        c.order = QString::fromLatin1(order);
        return c;
    }

    // The texts of the boxes shown so far.
    QStringList boxes()
    {
        QStringList out;
        for (const auto &s : interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // SQL run by another workstation.
    void andere(const QStringList &sql)
    {
        {
            QSqlDatabase c = otherConnection(QStringLiteral("andere"));
            QSqlQuery q(c);
            for (const QString &s : sql)
                EXPECT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("andere"));
    }

    // From now on the database refuses `ereignis` ("INSERT", "UPDATE" or
    // "DELETE") on the table, as a failing save meets it (once per test).
    void ablehnen(const QString &tabelle, const QString &ereignis)
    {
        if (engine() == db::Engine::Sqlite)
            andere({QStringLiteral("CREATE TRIGGER nein BEFORE %2 ON \"%1\" BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END")
                        .arg(tabelle, ereignis)});
        else
            andere({QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                                   "'abgewiesen'; END $$"),
                    QStringLiteral("CREATE TRIGGER nein BEFORE %2 ON \"%1\" FOR EACH ROW EXECUTE FUNCTION nein()")
                        .arg(tabelle, ereignis)});
    }

    // The database takes what `ablehnen` refused again.
    void ablehnenBeenden()
    {
        andere({engine() == db::Engine::Sqlite ? QStringLiteral("DROP TRIGGER nein")
                                               : QStringLiteral("DROP FUNCTION nein() CASCADE")});
    }

    projektumgebung env;
};

} // namespace vz::test
