#pragma once

// Data sessions on both engines for tests (header only: the layers that use it
// link the data layer themselves). A fixture parametrised over the engine
// creates a database from a small dictionary in a data folder of its own and
// hands out sessions on it; a box shown while a transaction level is open
// fails the test.

#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "tests/support/dbengine.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace vz::test {

inline db::Dictionary parsedDictionary(const char *text)
{
    auto d = db::parseDictionary({{QStringLiteral("test.tbl"), QString::fromUtf8(text)}});
    if (!d) {
        ADD_FAILURE() << d.error().text.toStdString();
        return db::Dictionary();
    }
    return *d;
}

// The text of the system's own dictionary files (embedded by the table
// dictionary library, which the test must link) of the tables named.
inline QByteArray dictionaryTables(std::initializer_list<const char *> names)
{
    QByteArray text;
    for (const char *name : names) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

inline std::string text(const db::Error &e)
{
    return (QString::number(e.number) + u' ' + e.text + QStringLiteral(" [") + e.nativeCode + u' ' + e.nativeText
            + u']')
        .toStdString();
}

// Fails the test with the error's number and texts when `status` is not ok.
#define VZ_ASSERT_OK(expr)                                                                           \
    do {                                                                                             \
        const auto &vz_status_ = (expr);                                                             \
        ASSERT_TRUE(vz_status_.ok()) << ::vz::test::text(vz_status_.error());                        \
    } while (0)
#define VZ_EXPECT_OK(expr)                                                                           \
    do {                                                                                             \
        const auto &vz_status_ = (expr);                                                             \
        EXPECT_TRUE(vz_status_.ok()) << (vz_status_.ok() ? std::string() : ::vz::test::text(vz_status_.error())); \
    } while (0)

class DbSessionTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The dictionary the database is created from.
    virtual const char *dictionary() const = 0;
    // Rows the database starts with.
    virtual QList<db::SeedRows> seeds() const { return {}; }

    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        m_interaction.install();
        db::installTransactionBoxGuard([](const ui::MessageBox &box) {
            ADD_FAILURE() << "box shown while a transaction level is open: " << box.text.toStdString();
        });
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::make_unique<EngineFolder>(GetParam(), QString::fromLatin1(info->name()).section(u'/', 0, 0));
        auto db = db::Database::open(config(), db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << text(db.error());
        m_db = *db;
        const db::Status created = db::createDatabase(*m_db, parsedDictionary(dictionary()), seeds());
        ASSERT_TRUE(created.ok()) << text(created.error());
    }

    void TearDown() override
    {
        db::setCurrentSession(nullptr);
        m_sessions.clear();
        m_db.reset();
        m_folder.reset();
        ui::setBeforeShowHook({});
    }

    db::Engine engine() const { return GetParam(); }
    virtual db::DatabaseConfig config() const { return m_folder->config(); }
    const EngineFolder &folder() const { return *m_folder; }
    db::Database &database() { return *m_db; }
    const std::shared_ptr<db::Database> &databasePtr() { return m_db; }
    ui::ScriptedInteraction &interaction() { return m_interaction; }

    // A new session on the database (the thread's connection).
    db::Session &session()
    {
        auto s = db::Session::create(m_db);
        if (!s) {
            ADD_FAILURE() << text(s.error());
            throw std::runtime_error("no session");
        }
        m_sessions.push_back(*s);
        return **s;
    }
    std::shared_ptr<db::Session> sessionPtr(const db::Session &s) const
    {
        for (const auto &p : m_sessions)
            if (p.get() == &s)
                return p;
        return nullptr;
    }

    // Opens `table` in `s` and fails the test when that is refused.
    db::Cursor &use(db::Session &s, const QString &table, const db::CursorOptions &options = {},
                    const QString &alias = {})
    {
        auto c = s.use(table, alias, options);
        if (!c) {
            ADD_FAILURE() << text(c.error());
            throw std::runtime_error("not opened");
        }
        return **c;
    }

    // The messages of the log book in the data folder (records of 252 bytes;
    // the text after user, time and date).
    QStringList logbook() const
    {
        QFile f(folder().folder() + QStringLiteral("/LOGBUCH.BIN"));
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray all = f.readAll();
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            out.append(QString::fromLatin1(all.mid(i, 250)).trimmed());
        return out;
    }

    // A connection of its own to the database, outside the data layer (as
    // another workstation); removed with QSqlDatabase::removeDatabase(name).
    QSqlDatabase otherConnection(const QString &name)
    {
        if (engine() == db::Engine::Postgres) {
            QSqlDatabase c = openPgConnection(name);
            QSqlQuery q(c);
            q.exec(QStringLiteral("SET search_path = %1").arg(m_db->driver().schema()));
            return c;
        }
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(m_folder->folder() + QStringLiteral("/vazido.db"));
        c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        EXPECT_TRUE(c.open()) << c.lastError().text().toStdString();
        return c;
    }

    // A statement of another workstation, committed at once.
    void otherWorkstationExec(const QString &sql)
    {
        const QString name = QStringLiteral("vz_other_%1").arg(++m_otherSerial);
        {
            QSqlDatabase c = otherConnection(name);
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Rows of a table as a new connection sees them (committed rows only).
    qlonglong storedCount(const QString &table, const QString &where = QString())
    {
        const QString name = QStringLiteral("vz_count_%1").arg(++m_otherSerial);
        qlonglong n = -1;
        {
            QSqlDatabase c = otherConnection(name);
            QSqlQuery q(c);
            const QString sql = QStringLiteral("SELECT count(*) FROM %1%2")
                                    .arg(db::Driver::quote(table), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            if (q.next())
                n = q.value(0).toLongLong();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
        return n;
    }

private:
    ui::ScriptedInteraction m_interaction;
    std::unique_ptr<EngineFolder> m_folder;
    std::shared_ptr<db::Database> m_db;
    std::vector<std::shared_ptr<db::Session>> m_sessions;
    int m_otherSerial = 0;
};

} // namespace vz::test
