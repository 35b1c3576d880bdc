#pragma once

#include "tests/support/environment.h"
#include "tests/support/tools.h"

#include <QString>
#include <QStringList>

#include <tuple>

namespace vz::db {
struct TableDef;
}

namespace vz::test {

// The throw-away MariaDB server of a test process, standing in for the web
// database. Started on first use and stopped when the process ends:
// mariadb-install-db into a temporary folder, mariadbd on a free port of
// 127.0.0.1 (and a socket in the same folder), a user of its own with a random
// password, and a temporary odbc.ini (environment ODBCINI and ODBCSYSINI)
// with the data sources below, driver /usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so.
// The folder, the data sources and the server go away with the process; a
// server left behind by a crashed test process ends with it.
struct MariaDbServer {
    int port = 0;
    QString socket;
    QString odbcIni;
    // The data source of the test database (a database "web", utf8mb4).
    QString dsn;
    // A data source of a server that does not answer (a closed port).
    QString deadDsn;
    // A data source of this server with a wrong password.
    QString wrongPasswordDsn;
};

// The server, started on first use; nullptr when it could not be started
// (mariaDbFailure() tells why).
const MariaDbServer *mariaDbServer();
QString mariaDbFailure();

// Runs SQL text through the command-line client as the server's
// administrator, in database `database` (none when empty): tab-separated
// rows without column names, texts unescaped, the client's character set
// utf8mb4. `clientOptions` come after the standard options (so that they win,
// "--default-character-set=latin1" for instance). For setting up and checking
// tests independently of the code under test, and for loading scripts as a
// database administrator would.
ToolRun mariaDbSql(const QString &sql, const QString &database = QStringLiteral("web"),
                   const QStringList &clientOptions = {});

// Adds `modes` (comma-separated) to the server's global SQL mode, which every
// new session starts with, as if the server had been started so. The next
// VAZIDO_REQUIRE_MARIADB() gives the server its own mode again. True on
// success.
bool addMariaDbServerModes(const QString &modes);

// The first column of each row mariaDbSql gives ("" after a failure).
QStringList mariaDbColumn(const QString &sql, const QString &database = QStringLiteral("web"));

// The web table of a local table (name in lower case, the local table's
// columns in the web database's types: texts varchar, numbers decimal, dates
// char(8), logicals int) with rows that hold only the keys given in its key
// column (the first four letters and "_nr"). True on success.
bool mariaDbWebTabelle(const vz::db::TableDef &tabelle, const QStringList &schluessel = {});

// The web table `auft` of the request feedback (the columns the feedback
// writes), made anew with the requests given (number, order, status), beside
// a table `zaehler` whose one value `n` a trigger raises at every update of
// `auft` ("SELECT n FROM zaehler").
ToolRun mariaDbAnfragetabelle(const QList<std::tuple<int, QString, int>> &anfragen);

// Drops the test database with everything in it and creates it empty again
// (character set utf8mb4), and gives the server the SQL mode it started with.
// True on success.
bool resetMariaDbDatabase();

} // namespace vz::test

// At the top of a test that needs the web database: the server is started
// when it is not yet running and the test database emptied. Without a server
// the test fails under CI=true and is skipped with a visible line otherwise.
#define VAZIDO_REQUIRE_MARIADB()                                                                   \
    do {                                                                                           \
        if (!::vz::test::mariaDbServer()) {                                                        \
            if (::vz::test::inCi())                                                                \
                FAIL() << "the MariaDB test server could not be started: "                        \
                       << ::vz::test::mariaDbFailure().toStdString();                              \
            GTEST_SKIP() << "MariaDB case skipped: " << ::vz::test::mariaDbFailure().toStdString(); \
        }                                                                                          \
        ASSERT_TRUE(::vz::test::resetMariaDbDatabase()) << "the MariaDB test database could not be emptied"; \
    } while (0)
