#pragma once

// A data folder on one engine for one test, for tests that run on both
// engines (parametrised over vz::db::Engine). Header only: the layers that use
// it link the data layer themselves.

#include "platform/db/database.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace vz::test {

// SQLite: the folder "dat" in a temporary folder. PostgreSQL: a schema of its
// own on the test server, named by the data folder's last component.
class EngineFolder {
public:
    EngineFolder(db::Engine engine, const QString &hint) : m_engine(engine)
    {
        if (engine == db::Engine::Postgres) {
            m_schema = std::make_unique<PgSchema>(hint);
            m_folder = m_dir.file(m_schema->name());
        } else {
            m_folder = m_dir.file(QStringLiteral("dat"));
        }
        QDir().mkpath(m_folder);
    }

    db::DatabaseConfig config() const { return engineConfig(m_engine, m_folder); }

    // The configuration of a data folder on the engine (on the test server for
    // PostgreSQL), as a child process of a test rebuilds it.
    static db::DatabaseConfig engineConfig(db::Engine engine, const QString &folder)
    {
        db::DatabaseConfig c;
        c.engine = engine;
        c.dataFolder = folder;
        if (engine == db::Engine::Postgres) {
            c.host = pgSocketDir().value_or(QString());
            c.databaseName = pgDatabaseName();
            c.userName = QStringLiteral("postgres");
        }
        return c;
    }

    const QString &folder() const { return m_folder; }
    const TempDir &dir() const { return m_dir; }

private:
    db::Engine m_engine;
    TempDir m_dir;
    std::unique_ptr<PgSchema> m_schema;
    QString m_folder;
};

inline std::string engineName(const ::testing::TestParamInfo<db::Engine> &info)
{
    return info.param == db::Engine::Postgres ? "PostgreSQL" : "SQLite";
}

} // namespace vz::test

// At the top of a test (or SetUp) parametrised over the engine: the
// PostgreSQL cases need the test server.
#define VAZIDO_REQUIRE_ENGINE(engine)                                                              \
    do {                                                                                           \
        if ((engine) == ::vz::db::Engine::Postgres)                                                \
            VAZIDO_REQUIRE_PG();                                                                   \
    } while (0)
