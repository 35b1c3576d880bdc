#pragma once

// What the tests of the SQL pass-through, the web helpers and the SQL text
// writer share: settings with a log book in a temporary folder, the recording
// interaction and transient text, and a data session on an embedded database
// that holds the thirteen master tables of the web export (each a key, a name,
// an amount and indiziert), in which the tests make their working cursors.

#include "platform/core/cp1252.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace webtest {

inline vz::db::FieldDef feld(const char *name, vz::db::FieldType type, int width = 0, int decimals = 0, bool nullable = false)
{
    vz::db::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.nullable = nullable;
    return f;
}

// The dictionary of the test database: the master tables of the web export,
// but those named in `ohne`; those named in `mitZeit` also have a date-and-time
// field zeit.
inline QByteArray stammDictionary(const QStringList &ohne = {}, const QStringList &mitZeit = {})
{
    QByteArray text;
    for (const QString &name : glWebStammtabellen()) {
        if (ohne.contains(name))
            continue;
        text += "table " + name.toUtf8() + "\nkind shared\nfield " + name.left(4).toUtf8()
                + "_nr C 10\nfield bez C 30\nfield betrag N 8 2\nfield indiziert L\n";
        if (mitZeit.contains(name))
            text += "field zeit T\n";
        text += "end\n";
    }
    return text;
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path());
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("fxppfad"), dir.path() + QStringLiteral("/fxp/"));
        QDir().mkpath(dir.path() + QStringLiteral("/fxp"));
        ui.install();
        notiz.install();
        vz::db::installTransactionBoxGuard([](const vz::ui::MessageBox &box) {
            ADD_FAILURE() << "box shown while a transaction level is open: " << box.text.toStdString();
        });
        ASSERT_NO_FATAL_FAILURE(datenbank(stammDictionary()));
    }
    void TearDown() override
    {
        vz::db::setCurrentSession(nullptr);
        session.reset();
        db.reset();
        setProjektUmgebung(nullptr);
    }

    // A new data folder with the tables of `dictionary`, its session current.
    void datenbank(const QByteArray &dictionary)
    {
        vz::db::setCurrentSession(nullptr);
        session.reset();
        db.reset();
        vz::db::DatabaseConfig config;
        config.engine = vz::db::Engine::Sqlite;
        config.dataFolder = dir.path() + QStringLiteral("/dat") + QString::number(++m_ordner);
        QDir().mkpath(config.dataFolder);
        auto opened = vz::db::Database::open(config, vz::db::OpenMode::Create);
        ASSERT_TRUE(opened.ok()) << vz::test::text(opened.error());
        db = *opened;
        const vz::db::Status made = vz::db::createDatabase(*db, vz::test::parsedDictionary(dictionary.constData()), {});
        ASSERT_TRUE(made.ok()) << vz::test::text(made.error());
        auto s = vz::db::Session::create(db);
        ASSERT_TRUE(s.ok()) << vz::test::text(s.error());
        session = *s;
        vz::db::setCurrentSession(session);
    }

    // A working cursor of the session with the rows given (fields not given
    // in a row are empty), standing on its last row; one open under the alias
    // is closed first.
    vz::db::Cursor &tabelle(const QString &alias, const QList<vz::db::FieldDef> &felder,
                            const QList<QList<QVariant>> &zeilen = {})
    {
        session->close(alias);
        auto c = session->createCursor(alias, felder);
        if (!c.ok()) {
            ADD_FAILURE() << vz::test::text(c.error());
            throw std::runtime_error("no cursor");
        }
        for (const QList<QVariant> &zeile : zeilen) {
            vz::db::RowValues werte;
            for (int i = 0; i < felder.size() && i < zeile.size(); ++i)
                werte.insert(felder.at(i).name.trimmed().toLower(), zeile.at(i));
            const vz::db::Status s = (*c)->append(werte);
            EXPECT_TRUE(s.ok()) << vz::test::text(s.error());
        }
        return **c;
    }

    // Fills a master table of the test database with the rows given.
    void stammZeilen(const QString &name, const QList<QList<QVariant>> &zeilen)
    {
        auto c = session->use(name, QStringLiteral("fuellen"));
        ASSERT_TRUE(c.ok()) << vz::test::text(c.error());
        const QString schluessel = name.left(4) + QStringLiteral("_nr");
        for (const QList<QVariant> &z : zeilen) {
            const vz::db::Status s = (*c)->append({{schluessel, z.value(0)}, {QStringLiteral("bez"), z.value(1)},
                                                   {QStringLiteral("betrag"), z.value(2)},
                                                   {QStringLiteral("indiziert"), z.value(3)}});
            ASSERT_TRUE(s.ok()) << vz::test::text(s.error());
        }
        session->close(QStringLiteral("fuellen"));
    }

    // Points setting odbcweb at the test database (after VAZIDO_REQUIRE_MARIADB).
    void webDatenbank() { env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn); }

    // The message texts of the log book's records, without the user, time
    // and date in front.
    QStringList logbuch() const
    {
        QFile f(dir.file(QStringLiteral("LOGBUCH.BIN")));
        QStringList texte;
        if (!f.open(QIODevice::ReadOnly))
            return texte;
        const QByteArray all = f.readAll();
        const QByteArray prefix = "MUELLER 09:05 16.03.2026 ";
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252) {
            QByteArray r = all.mid(i, 250);
            if (r.startsWith(prefix))
                r = r.mid(prefix.size());
            texte << vz::fromCp1252(r).trimmed();
        }
        return texte;
    }

    QStringList boxTexte() const
    {
        QStringList t;
        for (const auto &s : ui.shown())
            t << s.box.text;
        return t;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    vz::ui::RecordingTransientText notiz;
    std::shared_ptr<vz::db::Database> db;
    std::shared_ptr<vz::db::Session> session;

private:
    int m_ordner = 0;
};

} // namespace webtest
