#include "tests/support/pgserver.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// The test server is there, speaks UTF-8 and gives each test a schema of its own.
TEST(PgServer, SchemaPerTestOnAUtf8Server)
{
    VAZIDO_REQUIRE_PG();
    vz::test::PgSchema schema(QStringLiteral("smoke"));
    {
        QSqlDatabase db = vz::test::openPgConnection(QStringLiteral("smoke"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SHOW server_encoding")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("UTF8"));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE \"%1\".\"t\" (\"a\" text)").arg(schema.name())));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"%1\".\"t\" VALUES ('Größe')").arg(schema.name())));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"a\" FROM \"%1\".\"t\"").arg(schema.name())));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Größe"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("smoke"));
}
