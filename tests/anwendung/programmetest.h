#pragma once

// A local installation for the tests of the programs' application objects,
// on either engine: KORVA.INI in a temporary working folder with the built-in
// administrator ADMIN / GEHEIM, the data folder "dat" and, on demand, the
// folders of past business years ("dat2023"); or the installation the
// installer makes. On PostgreSQL each test gets a server database of its own,
// in which the folders name the schemas.

#include "forms/shell/glpswd.h"
#include "anwendung/application.h"
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "platform/core/clock.h"
#include "programs/dictionary/lokaleinstallation.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>

namespace vz::test {

// A server database of its own on the PostgreSQL test server, dropped with
// everything in it afterwards.
class PgEigeneDatenbank {
public:
    PgEigeneDatenbank()
    {
        static std::atomic<int> zaehler{0};
        m_name = QStringLiteral("vz_prog_%1_%2").arg(QCoreApplication::applicationPid()).arg(zaehler.fetch_add(1));
        m_verbindung = QStringLiteral("pgeigene_") + m_name;
        QSqlDatabase db = openPgConnection(m_verbindung);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(m_name)))
            ADD_FAILURE() << q.lastError().text().toStdString();
    }
    ~PgEigeneDatenbank()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_verbindung);
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_verbindung);
    }
    const QString &name() const { return m_name; }

    // A schema in the database.
    void schema(const QString &name) const
    {
        const QString verbindung = m_verbindung + QStringLiteral("_") + name;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbindung);
            db.setHostName(pgSocketDir().value_or(QString()));
            db.setDatabaseName(m_name);
            db.setUserName(QStringLiteral("postgres"));
            if (!db.open())
                ADD_FAILURE() << db.lastError().text().toStdString();
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(name)))
                ADD_FAILURE() << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(verbindung);
    }

private:
    QString m_name;
    QString m_verbindung;
};

class Installation {
public:
    explicit Installation(db::Engine engine = db::Engine::Sqlite) : m_engine(engine)
    {
        if (engine == db::Engine::Postgres)
            m_pg = std::make_unique<PgEigeneDatenbank>();
    }

    db::Engine engine() const { return m_engine; }
    const TempDir &dir() const { return m_dir; }

    // The settings line that names the engine ("" on SQLite).
    QString engineZeile() const
    {
        if (m_engine != db::Engine::Postgres)
            return QString();
        return QStringLiteral("sqldatenbank=POSTGRESQL;host=") + pgSocketDir().value_or(QString())
            + QStringLiteral(";dbname=") + m_pg->name() + QStringLiteral(";user=postgres");
    }

    // KORVA.INI with the administrator and `weitere` lines, and the current
    // data folder "dat" with a new database.
    void anlegen(const QStringList &weitere = {})
    {
        QString ini = QStringLiteral("[Vazido]\r\nsetpath=dat\\\r\ndatenpfad=.\\\r\nstandardkennwort=ADMIN\r\n"
                                     "standardpasswort=")
            + vz::hashPassword(QStringLiteral("GEHEIM")) + QStringLiteral("\r\n");
        if (!engineZeile().isEmpty())
            ini += engineZeile() + QStringLiteral("\r\n");
        for (const QString &z : weitere)
            ini += z + QStringLiteral("\r\n");
        schreiben(QStringLiteral("KORVA.INI"), ini);
        m_dat = datenordner(QStringLiteral("dat"));
    }

    // A new installation in the folder as the installer makes it (KORVA.INI
    // with its administrator, the data folder "dat", the lists folder). On
    // PostgreSQL the data folder is a schema of the server database, made
    // with the rows the installer gives a new database, and KORVA.INI names
    // the server; the installer's embedded database goes.
    LokaleInstallation installieren()
    {
        const LokaleInstallation l = lokaleInstallationAnlegen(m_dir.path());
        EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
        if (!l.fehler.isEmpty())
            return l;
        if (m_pg) {
            QFile ini(m_dir.file(QStringLiteral("KORVA.INI")));
            EXPECT_TRUE(ini.open(QIODevice::Append));
            ini.write(vz::toCp1252(engineZeile() + QStringLiteral("\r\n")));
            ini.close();
            EXPECT_TRUE(QFile::remove(m_dir.file(QStringLiteral("dat/")) + db::sqliteFileName()));
            m_pg->schema(QStringLiteral("dat"));
        }
        auto db = db::Database::open(config(m_dir.file(QStringLiteral("dat"))),
                                     m_pg ? db::OpenMode::Create : db::OpenMode::Existing);
        EXPECT_TRUE(db.ok()) << db.error().text.toStdString();
        if (!db.ok())
            return l;
        if (m_pg) {
            const db::Status s = vazidoCreateDatabase(**db, vazidoInstallationsZeilen(vz::Clock::today()));
            EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        }
        m_dat = *db;
        return l;
    }

    // A data folder beside "dat" (a past year: "dat2023") with a new database
    // of this release or, when `ohneFeld` ("table.field") names one, of an
    // older release that lacks that column.
    std::shared_ptr<db::Database> datenordner(const QString &name, const QString &ohneFeld = {})
    {
        const QString ordner = m_dir.file(name);
        EXPECT_TRUE(QDir().mkpath(ordner));
        if (m_pg)
            m_pg->schema(name);
        auto db = db::Database::open(config(ordner), db::OpenMode::Create);
        EXPECT_TRUE(db.ok()) << db.error().text.toStdString();
        if (!db.ok())
            return nullptr;
        const db::Status s = ohneFeld.isEmpty() ? vazidoCreateDatabase(**db)
                                                : db::createDatabase(**db, ohne(ohneFeld), vazidoSeedRows());
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        return *db;
    }

    // This release's dictionary without the column "table.field".
    static db::Dictionary ohne(const QString &feld)
    {
        const QStringList teile = feld.split(u'.');
        db::Dictionary alt;
        for (db::TableDef t : vazidoDictionary()->tables()) {
            if (t.name == teile.value(0))
                t.fields.removeIf([&](const db::FieldDef &fd) { return fd.name == teile.value(1); });
            alt.add(t);
        }
        return alt;
    }

    db::DatabaseConfig config(const QString &ordner) const
    {
        db::DatabaseConfig c;
        c.engine = m_engine;
        c.dataFolder = ordner;
        if (m_pg) {
            c.host = pgSocketDir().value_or(QString());
            c.databaseName = m_pg->name();
            c.userName = QStringLiteral("postgres");
        }
        return c;
    }

    std::shared_ptr<db::Database> dat() const { return m_dat; }

    // A statement on a database of the installation.
    static void sql(const std::shared_ptr<db::Database> &db, const QString &statement, const QVariantList &werte = {})
    {
        ASSERT_TRUE(db);
        auto s = db::Session::create(db);
        ASSERT_TRUE(s.ok());
        auto r = (*s)->execute(db::Query(statement, werte));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
    void sql(const QString &statement, const QVariantList &werte = {}) const { sql(m_dat, statement, werte); }

    void schreiben(const QString &name, const QString &text) const
    {
        QFile f(m_dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vz::toCp1252(text));
    }

private:
    db::Engine m_engine;
    TempDir m_dir;
    std::unique_ptr<PgEigeneDatenbank> m_pg;
    std::shared_ptr<db::Database> m_dat;
};

// What the tests of the application objects share: the working folder on the
// installation, the scripted boxes and form runner, and what they leave to
// clear up.
class ProgrammTest {
protected:
    void einrichten(Installation &inst) { einrichten(inst.dir().path()); }
    // The working folder on an installation folder.
    void einrichten(const QString &ordner)
    {
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(ordner));
        ui.install();
        runner.install();
        text.install();
        setDatenbankUpdateFunktion({});
    }
    void aufraeumen()
    {
        setDatenbankUpdateFunktion({});
        glSetProgrammEnde({});
        vz::db::setCurrentSession(nullptr);
        setProjektUmgebung(nullptr);
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
    }

    // The events a click or a hover posted, and the widgets it left for
    // deletion, worked off.
    static void ruhen()
    {
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The login form answered with a user id and password.
    void anmelden(const QString &kennwort, const QString &passwort)
    {
        runner.onForm(QStringLiteral("glpswd"), [=](vz::ui::Form &f) {
            auto &form = static_cast<glpswd &>(f);
            form.getKennwort->setText(kennwort);
            form.getPasswort->setText(passwort);
            form.Weiter();
        });
    }

    // The name of the data folder the program works in ("dat", "dat2025").
    static QString ordnerName()
    {
        QString o = glDBCPfad();
        o.chop(1);
        return QFileInfo(o).fileName();
    }

    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    vz::ui::ScriptedInteraction ui;
    vz::ui::ScriptedFormRunner runner;
    vz::ui::RecordingTransientText text;

private:
    QString m_vorher;
};

} // namespace vz::test
