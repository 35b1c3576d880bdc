#include "tests/support/pgserver.h"

#include "tests/support/environment.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <stdexcept>

namespace vz::test {

std::optional<QString> pgSocketDir()
{
    const QString dir = qEnvironmentVariable("VAZIDO_TEST_PG");
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

QString pgDatabaseName()
{
    const QString db = qEnvironmentVariable("VAZIDO_TEST_PG_DB");
    return db.isEmpty() ? QStringLiteral("vazido_test") : db;
}

QSqlDatabase openPgConnection(const QString &connectionName)
{
    const auto dir = pgSocketDir();
    if (!dir)
        throw std::runtime_error("VAZIDO_TEST_PG is not set");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(*dir);
    db.setDatabaseName(pgDatabaseName());
    db.setUserName(QStringLiteral("postgres"));
    if (!db.open())
        throw std::runtime_error(("cannot open the test database: " + db.lastError().text()).toStdString());
    return db;
}

namespace {
std::atomic<int> g_counter{0};
}

PgSchema::PgSchema(const QString &hint)
{
    QString base = hint.toLower();
    base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    base = base.left(30);
    const int n = g_counter.fetch_add(1);
    m_name = QStringLiteral("t_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(n);
    m_connection = QStringLiteral("pgschema_") + m_name;
    QSqlDatabase db = openPgConnection(m_connection);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(m_name)))
        throw std::runtime_error(("cannot create schema: " + q.lastError().text()).toStdString());
}

PgSchema::~PgSchema()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection);
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(m_name));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

} // namespace vz::test
