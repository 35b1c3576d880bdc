/*
 * Exercises OutsideConnection and its helpers at two levels. The OutsideDataSource tests check
 * name validation and column mapping and need no database server, while the OutsideMariaDb tests
 * begin with VAZIDO_REQUIRE_MARIADB() and talk to a real one. Those mostly open a connection with
 * openWeb(), write through it and check the outcome either by reading back through the same
 * connection or through hexOf(), which uses a separate path. Tables are not dropped at the end, so
 * each test that creates some uses table names of its own.
 */
#include "platform/db/errors.h"
#include "platform/db/outside.h"
#include "platform/db/valuetext.h"
#include "tests/support/mariadbserver.h"

#include <QDate>
#include <QDateTime>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

using namespace vz;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::OutsideConnection;

namespace {

// Reports a failed open with ADD_FAILURE, since the ASSERT macros cannot be used in a function
// that returns a value. The test goes on after that, so callers must check the pointer with
// ASSERT_TRUE before using it.
std::unique_ptr<OutsideConnection> openWeb()
{
    auto c = OutsideConnection::open(test::mariaDbServer()->dsn, {{QStringLiteral("CHARSET"), QStringLiteral("utf8mb4")}});
    if (!c.ok()) {
        ADD_FAILURE() << c.error().text.toStdString() << " " << c.error().nativeText.toStdString();
        return nullptr;
    }
    // A unique_ptr cannot be copied, so the result is turned into an rvalue to hand its ownership
    // to the caller.
    return std::move(c).value();
}

// Returns the first value of any query, not only of HEX() ones. The placeholder for an empty
// result keeps "no row" distinct from an empty text in a failed comparison.
QString hexOf(const QString &sql)
{
    // Reads without the connection under test. A mistake made alike in writing and reading
    // therefore cannot cancel itself out, and the check still works once that connection is
    // closed.
    const QStringList c = test::mariaDbColumn(sql);
    return c.isEmpty() ? QStringLiteral("<nichts>") : c.first();
}

} // namespace

TEST(OutsideDataSource, NamesThatCouldChangeTheConnectionAreRefused)
{
    struct Case {
        const char *name;
        bool valid;
    };
    // In an ODBC connection string ';' ends a setting, '=' separates keyword from value and braces
    // quote a value, so a name holding them could add settings of its own. Blank names and line
    // breaks are refused too, as is the ending ".dsn" in either case, while inner spaces and
    // underscores are allowed.
    const Case cases[] = {
        {"KORVA_Webauftrag", true}, {"Korva Web 2", true},      {"AmexusDB", true},
        {"", false},                {"   ", false},             {"web;SERVER=evil", false},
        {"DRIVER=x", false},        {"{web}", false},           {"web.dsn", false},
        {"WEB.DSN", false},         {"web\nx", false},          {"a(b)", false},
        {"a@b", false},             {"a\\b", false},            {"a*", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::isValidDataSourceName(QString::fromUtf8(c.name)), c.valid) << c.name;

    const auto refused = OutsideConnection::open(QStringLiteral("web;DRIVER=/tmp/x.so"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, db::errc::Setup);
    // Option values are held to a rule as well: "x;PWD=y" would otherwise smuggle a second setting
    // in behind CHARSET.
    const auto badOption = OutsideConnection::open(QStringLiteral("web"), {{QStringLiteral("CHARSET"), QStringLiteral("x;PWD=y")}});
    ASSERT_FALSE(badOption.ok());
    // Here the value is harmless and the key is the reason for refusal: options must not redirect
    // the source to another server. The lower-case spelling matters because ODBC keywords ignore
    // case.
    const auto sourceKey = OutsideConnection::open(QStringLiteral("web"), {{QStringLiteral("server"), QStringLiteral("x")}});
    ASSERT_FALSE(sourceKey.ok());
}

TEST(OutsideDataSource, ResultColumnsBecomeFieldsOfTheirKind)
{
    struct Case {
        int sqlType;
        qulonglong size;
        int digits;
        FieldType type;
        int width;
        int decimals;
    };
    // Numeric widths leave room for more than the digits: DECIMAL(10,2) needs 10 digits, a sign
    // and a point, giving 12; DECIMAL(6,0) needs only the sign, giving 7; BIGINT goes from 19 to
    // 20. DECIMAL(65,30) becomes Double but keeps its 30 decimals. Texts of 254 are still
    // Character, those of 255 are Memo.
    const Case cases[] = {
        {SQL_WVARCHAR, 20, 0, FieldType::Character, 20, 0},  {SQL_CHAR, 254, 0, FieldType::Character, 254, 0},
        {SQL_WVARCHAR, 255, 0, FieldType::Memo, 0, 0},        {SQL_WLONGVARCHAR, 65535, 0, FieldType::Memo, 0, 0},
        {SQL_INTEGER, 10, 0, FieldType::Integer, 0, 0},       {SQL_TINYINT, 3, 0, FieldType::Integer, 0, 0},
        {SQL_BIGINT, 19, 0, FieldType::Numeric, 20, 0},       {SQL_DECIMAL, 10, 2, FieldType::Numeric, 12, 2},
        {SQL_DECIMAL, 6, 0, FieldType::Numeric, 7, 0},        {SQL_DECIMAL, 65, 30, FieldType::Double, 0, 30},
        {SQL_DOUBLE, 15, 0, FieldType::Double, 0, 0},
        {SQL_BIT, 1, 0, FieldType::Logical, 0, 0},            {SQL_TYPE_DATE, 10, 0, FieldType::Date, 0, 0},
        {SQL_TYPE_TIMESTAMP, 19, 0, FieldType::DateTime, 0, 0}, {SQL_TYPE_TIME, 8, 0, FieldType::Character, 8, 0},
        {SQL_LONGVARBINARY, 100, 0, FieldType::MemoBinary, 0, 0},
    };
    for (const Case &c : cases) {
        const FieldDef f = db::outsideField(QStringLiteral("x"), c.sqlType, c.size, c.digits);
        EXPECT_EQ(f.type, c.type) << c.sqlType;
        EXPECT_EQ(f.width, c.width) << c.sqlType;
        EXPECT_EQ(f.decimals, c.decimals) << c.sqlType;
        EXPECT_TRUE(f.nullable);
    }
}

TEST(OutsideMariaDb, TextsTravelAsUtf8mb4AndComeBackWhole)
{
    VAZIDO_REQUIRE_MARIADB();
    auto web = openWeb();
    ASSERT_TRUE(web);

    // The emoji takes four bytes in UTF-8, which only utf8mb4 can carry, so the session's
    // character set is checked before any text is sent.
    const auto charset = web->query(QStringLiteral("SELECT @@character_set_connection, @@character_set_client"));
    ASSERT_TRUE(charset.ok());
    EXPECT_EQ(charset->rows.at(0).at(0).toString().trimmed(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(charset->rows.at(0).at(1).toString().trimmed(), QStringLiteral("utf8mb4"));

    ASSERT_TRUE(web->execute(QStringLiteral("CREATE TABLE t (nr int, kurz char(10), lang varchar(40), memo mediumtext)")).ok());
    // These are 11 characters but 12 QChars, as the emoji is a surrogate pair, and 23 bytes in
    // UTF-8. Code that confuses the three counts fails on this text.
    const QString umlaute = QStringLiteral("äöüß€ ÄÖÜ 😀");
    // Longer than 65535, so the memo needs a mediumtext column and a length that no 16-bit counter
    // can hold.
    const QString lang(70000, QLatin1Char('x'));
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                             {1, QStringLiteral("ab"), umlaute, umlaute + QStringLiteral("\r\n") + lang})
                    .ok());

    // stored exactly as the UTF-8 bytes of the texts: no terminating NUL
    EXPECT_EQ(hexOf(QStringLiteral("SELECT HEX(lang) FROM t")), QString::fromLatin1(umlaute.toUtf8().toHex().toUpper()));
    // The server drops the padding of a char column when reading it, so only the two letters
    // remain; a NUL sent along would show up as 00.
    EXPECT_EQ(hexOf(QStringLiteral("SELECT HEX(kurz) FROM t")), QStringLiteral("6162"));
    // LENGTH() counts bytes, hence the size of the UTF-8 form: 23 + 2 + 70000 = 70025.
    EXPECT_EQ(hexOf(QStringLiteral("SELECT LENGTH(memo) FROM t")),
              QString::number((umlaute + QStringLiteral("\r\n") + lang).toUtf8().size()));

    // Finding the row also proves that a text bound in a WHERE clause reaches the server in the
    // same form as the one stored by the INSERT.
    const auto back = web->query(QStringLiteral("SELECT kurz, lang, memo FROM t WHERE lang = ?"), {umlaute});
    ASSERT_TRUE(back.ok()) << back.error().nativeText.toStdString();
    ASSERT_EQ(back->rows.size(), 1);
    EXPECT_EQ(back->fields.at(0).type, FieldType::Character);
    EXPECT_EQ(back->fields.at(0).width, 10);
    EXPECT_EQ(back->rows.at(0).at(0).toString(), QStringLiteral("ab        ")); // padded to its width
    EXPECT_EQ(back->rows.at(0).at(1).toString(), db::padText(umlaute, 40)); // 40 characters, the emoji one of them
    EXPECT_EQ(back->fields.at(2).type, FieldType::Memo);
    EXPECT_EQ(back->rows.at(0).at(2).toString(), umlaute + QStringLiteral("\r\n") + lang);
}

TEST(OutsideMariaDb, ValuesOfEveryKindAreBoundAndReadBackTyped)
{
    VAZIDO_REQUIRE_MARIADB();
    auto web = openWeb();
    ASSERT_TRUE(web);
    ASSERT_TRUE(web->execute(QStringLiteral(
                                 "CREATE TABLE w (i int, g bigint, n decimal(10,2), lang decimal(18,2), f double, "
                                 "d date, t datetime, b bit(1), x varbinary(20), leer varchar(5), nichts varchar(5))"))
                    .ok());
    // Whole seconds only, because a plain datetime column keeps no fractions and the comparison
    // below is exact.
    const QDateTime moment(QDate(2026, 3, 16), QTime(9, 5, 30));
    // The order follows the columns of w. 1 << 40 exceeds an int, the decimal with 18 digits is
    // passed as text because a double guarantees only 15, and the byte array states its length
    // since its first byte is zero.
    const QList<QVariant> values{42,
                                 QVariant(qlonglong(1) << 40),
                                 2.5,
                                 QStringLiteral("1234567890123456.25"),
                                 1.125,
                                 QDate(2026, 2, 28),
                                 moment,
                                 true,
                                 QByteArray("\x00\x01\xff", 3),
                                 QString(),   // a null text is the empty text
                                 QVariant()}; // NULL
    const auto ins = web->execute(QStringLiteral("INSERT INTO w VALUES (?,?,?,?,?,?,?,?,?,?,?)"), values);
    ASSERT_TRUE(ins.ok()) << ins.error().nativeText.toStdString();
    // CONCAT() yields NULL as soon as one argument is NULL, so the two text columns are reported
    // through IS NULL: 0 for the empty text, 1 for the real NULL.
    EXPECT_EQ(hexOf(QStringLiteral("SELECT CONCAT(HEX(x), '|', leer IS NULL, '|', nichts IS NULL) FROM w")),
              QStringLiteral("0001FF|0|1"));

    // COUNT(*) has no alias, to obtain a column without a proper name. The other columns are
    // neither grouped nor aggregated, which works only while the session's sql_mode lacks
    // ONLY_FULL_GROUP_BY.
    const auto r = web->query(QStringLiteral("SELECT i, g, n, lang, f, d, t, b, x, leer, nichts, COUNT(*) FROM w GROUP BY i"));
    ASSERT_TRUE(r.ok()) << r.error().nativeText.toStdString();
    ASSERT_EQ(r->rows.size(), 1);
    const QList<QVariant> &row = r->rows.at(0);
    EXPECT_EQ(r->fields.at(0).type, FieldType::Integer);
    EXPECT_EQ(row.at(0).toInt(), 42);
    EXPECT_EQ(r->fields.at(1).type, FieldType::Numeric);
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("1099511627776"));
    EXPECT_EQ(r->fields.at(2).type, FieldType::Numeric);
    EXPECT_EQ(r->fields.at(2).decimals, 2);
    EXPECT_DOUBLE_EQ(row.at(2).toDouble(), 2.5);
    EXPECT_EQ(row.at(3).toString(), QStringLiteral("1234567890123456.25")); // exact text above 15 digits
    EXPECT_EQ(r->fields.at(4).type, FieldType::Double);
    EXPECT_DOUBLE_EQ(row.at(4).toDouble(), 1.125);
    EXPECT_EQ(row.at(5).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(row.at(6).toDateTime(), moment);
    EXPECT_EQ(r->fields.at(7).type, FieldType::Logical);
    EXPECT_TRUE(row.at(7).toBool());
    EXPECT_EQ(r->fields.at(8).type, FieldType::MemoBinary);
    EXPECT_EQ(row.at(8).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_FALSE(row.at(9).isNull());
    EXPECT_TRUE(row.at(10).isNull());
    // The NULL was bound without any type, so the type seen here must come from the column.
    EXPECT_EQ(row.at(10).metaType(), QMetaType::fromType<QString>());
    // The number in the name is the position counted from 1, so index 11 gives 12.
    EXPECT_EQ(r->fields.at(11).name, QStringLiteral("exp_12")); // an expression gets a name of its own
}

TEST(OutsideMariaDb, NullColumnsComeAsNullsOfTheirKind)
{
    VAZIDO_REQUIRE_MARIADB();
    auto web = openWeb();
    ASSERT_TRUE(web);
    ASSERT_TRUE(web->execute(QStringLiteral("CREATE TABLE z (n decimal(8,2), c char(4), d date, l bit(1))")).ok());
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO z VALUES (NULL, NULL, NULL, NULL)")).ok());
    const auto r = web->query(QStringLiteral("SELECT n, c, d, l FROM z"));
    ASSERT_TRUE(r.ok());
    const QList<QVariant> &row = r->rows.at(0);
    EXPECT_TRUE(row.at(0).isNull());
    // A null QVariant still carries a type, and that type has to match the column, so that code
    // reading the row can tell an absent number from an absent date.
    EXPECT_EQ(row.at(0).metaType(), QMetaType::fromType<double>());
    EXPECT_TRUE(row.at(1).isNull());
    EXPECT_EQ(row.at(2).metaType(), QMetaType::fromType<QDate>());
    EXPECT_TRUE(row.at(2).isNull());
    EXPECT_EQ(row.at(3).metaType(), QMetaType::fromType<bool>());
    EXPECT_TRUE(row.at(3).isNull());
}

TEST(OutsideMariaDb, RefusedStatementsAnswerTheDatabasesError)
{
    VAZIDO_REQUIRE_MARIADB();
    auto web = openWeb();
    ASSERT_TRUE(web);
    const auto missing = web->execute(QStringLiteral("INSERT INTO fehlt VALUES (?)"), {1});
    ASSERT_FALSE(missing.ok());
    // A missing table has no number of its own here; the server's message, which names the table,
    // is what tells the cause.
    EXPECT_EQ(missing.error().number, db::errc::Engine);
    EXPECT_TRUE(missing.error().nativeText.contains(QLatin1String("fehlt"))) << missing.error().nativeText.toStdString();

    ASSERT_TRUE(web->execute(QStringLiteral("CREATE TABLE k (nr int PRIMARY KEY)")).ok());
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO k VALUES (?)"), {1}).ok());
    // The same value again violates the primary key. This case gets its own number, so callers can
    // tell it from other engine errors.
    const auto twice = web->execute(QStringLiteral("INSERT INTO k VALUES (?)"), {1});
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().number, db::errc::DuplicateKey);

    // a statement without rows asked for rows: no columns
    for (const char *sql : {"UPDATE k SET nr = nr", "UPDATE k SET nr = 5 WHERE nr = 7", "DELETE FROM k WHERE nr = 9"}) {
        // k holds only the row 1: the first statement matches it without changing it, the other
        // two match nothing. All three must succeed with an empty field list instead of failing
        // for lack of a result set.
        const auto none = web->query(QString::fromLatin1(sql));
        ASSERT_TRUE(none.ok()) << sql << ": " << none.error().nativeText.toStdString();
        EXPECT_TRUE(none->fields.isEmpty());
    }

    // a question mark inside a quoted text is no marker
    const auto q = web->query(QStringLiteral("SELECT 'Was?', ?"), {QStringLiteral("ja")});
    // Counting the quoted mark would give two markers for one value.
    ASSERT_TRUE(q.ok()) << q.error().nativeText.toStdString();
    EXPECT_EQ(q->rows.at(0).at(0).toString().trimmed(), QStringLiteral("Was?"));
    EXPECT_EQ(q->rows.at(0).at(1).toString().trimmed(), QStringLiteral("ja"));
}

TEST(OutsideMariaDb, TransactionsKeepAllOrNothing)
{
    VAZIDO_REQUIRE_MARIADB();
    auto web = openWeb();
    ASSERT_TRUE(web);
    // The engine is named because rollback needs a transactional one; a MyISAM table would keep
    // the row regardless.
    ASSERT_TRUE(web->execute(QStringLiteral("CREATE TABLE tr (nr int) ENGINE=InnoDB")).ok());

    ASSERT_TRUE(web->begin().ok());
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO tr VALUES (?)"), {1}).ok());
    ASSERT_TRUE(web->rollback().ok());
    // Asked from outside the connection, so this shows what the server really kept.
    EXPECT_EQ(hexOf(QStringLiteral("SELECT COUNT(*) FROM tr")), QStringLiteral("0"));

    ASSERT_TRUE(web->begin().ok());
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO tr VALUES (?)"), {2}).ok());
    ASSERT_TRUE(web->commit().ok());
    // The list shows which rows survived, not just how many: a leftover from the first transaction
    // would give "1,2".
    EXPECT_EQ(hexOf(QStringLiteral("SELECT GROUP_CONCAT(nr) FROM tr")), QStringLiteral("2"));

    // an open transaction is rolled back when the connection closes
    ASSERT_TRUE(web->begin().ok());
    ASSERT_TRUE(web->execute(QStringLiteral("INSERT INTO tr VALUES (?)"), {3}).ok());
    // Destroys the connection with the insert of 3 still uncommitted. Had closing committed it,
    // the list below would read "2,3".
    web.reset();
    EXPECT_EQ(hexOf(QStringLiteral("SELECT GROUP_CONCAT(nr) FROM tr")), QStringLiteral("2"));
}

TEST(OutsideMariaDb, UnreachableDataSourcesAreReported)
{
    VAZIDO_REQUIRE_MARIADB();
    // Three ways to fail: a dead source, a wrong password and a name that is not set up. The first
    // two come from the test server's settings, so this test needs the server too.
    const QString sources[] = {test::mariaDbServer()->deadDsn, test::mariaDbServer()->wrongPasswordDsn,
                               QStringLiteral("GIBTS_NICHT")};
    for (const QString &dsn : sources) {
        const auto c = OutsideConnection::open(dsn, {}, 5);
        ASSERT_FALSE(c.ok()) << dsn.toStdString();
        // The text shown to the user is the same for each cause and names the data source; details
        // belong in nativeText.
        EXPECT_EQ(c.error().text,
                  QStringLiteral("Es konnte keine Verbindung zur ODBC-Datenquelle %1 hergestellt werden.").arg(dsn));
        EXPECT_FALSE(c.error().nativeText.contains(QLatin1String("falsch"))); // no password in the text
    }
}
