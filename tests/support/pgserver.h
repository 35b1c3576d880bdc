#pragma once

#include "tests/support/environment.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vz::test {

// The throw-away PostgreSQL server that the test command starts (scripts/test.sh).
// The variable VAZIDO_TEST_PG holds its socket folder; VAZIDO_TEST_PG_DB the
// database (default "vazido_test").
//
// Without the variable a PostgreSQL case fails under CI=true and is skipped
// with a visible line otherwise: use VAZIDO_REQUIRE_PG() at the top of a test.
std::optional<QString> pgSocketDir();
QString pgDatabaseName();

// A connection of its own to the test server, under a unique name; the caller
// removes it with QSqlDatabase::removeDatabase(name) after closing.
QSqlDatabase openPgConnection(const QString &connectionName);

// A schema of its own for one test: created on construction, dropped with
// everything in it on destruction.
class PgSchema {
public:
    explicit PgSchema(const QString &hint);
    ~PgSchema();
    PgSchema(const PgSchema &) = delete;
    PgSchema &operator=(const PgSchema &) = delete;

    const QString &name() const { return m_name; }

private:
    QString m_name;
    QString m_connection;
};

} // namespace vz::test

#define VAZIDO_REQUIRE_PG()                                                                        \
    do {                                                                                           \
        if (!::vz::test::pgSocketDir()) {                                                          \
            if (::vz::test::inCi())                                                                \
                FAIL() << "VAZIDO_TEST_PG is not set: the PostgreSQL test server was not started"; \
            GTEST_SKIP() << "PostgreSQL case skipped: VAZIDO_TEST_PG is not set";                  \
        }                                                                                          \
    } while (0)
