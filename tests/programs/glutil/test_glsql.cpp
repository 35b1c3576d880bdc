/*
 * Checks how SQL statements are sent to an outside database and how their results and failures
 * come back. glSQLConnect yields a positive handle or -1; glSQLExec takes that handle and puts
 * result rows into a named working cursor of the current data session, until glSQLDisconnect ends
 * the connection. A refused statement returns false and goes to the log book without a box,
 * whereas a failed glSQLConnect shows a box unless a setting sends the message to the log. Tests
 * that need a real server begin with VAZIDO_REQUIRE_MARIADB; the others cover log splitting,
 * invalid handles and null conversion.
 */
#include "platform/db/valuetext.h"
#include "programs/glutil/glsql.h"
#include "tests/programs/webtest.h"

using namespace webtest;
using vz::db::FieldType;

namespace {

// The cursor name follows the colon without a blank, so the expected headings below are joined
// exactly like this.
const QString kKopf = QStringLiteral("Fehler bei dem Export zur Datenbank:");

// A statement of exactly n characters that the database refuses.
QString abgewiesen(int n)
{
    // The fixed part has 32 characters and ends by opening an SQL comment, so the filler changes
    // the length and not the meaning. n must be at least 32; 40, for example, adds eight x.
    QString s = QStringLiteral("INSERT INTO fehlt VALUES (1) -- ");
    return s + QString(n - s.size(), QLatin1Char('x'));
}

using GlSql = WebTest;

} // namespace

TEST(GlSqlLog, RefusedStatementsAreLoggedInPiecesOfSeventyCharacters)
{
    struct Case {
        int laenge;
        QList<int> stuecke;
    };
    // The lengths cover a remainder, an exact fit, a short statement and a single character left
    // over: 150 gives 70, 70 and 10, and 70 gives one piece with no empty one after it.
    const Case cases[] = {{150, {70, 70, 10}}, {70, {70}}, {40, {40}}, {141, {70, 70, 1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.laenge);
        const QString sql = abgewiesen(c.laenge);
        const QStringList zeilen = glSQLLogZeilen(QStringLiteral("curX"), sql);
        // The heading takes one line of its own, hence one more than the pieces. The test stops
        // here on a mismatch because the loop below reads by index.
        ASSERT_EQ(zeilen.size(), c.stuecke.size() + 1);
        EXPECT_EQ(zeilen.first(), kKopf + QStringLiteral("curX SQL-Statement: "));
        // Joining the pieces must give back the statement exactly, so nothing may be trimmed or
        // added at the cuts.
        EXPECT_EQ(zeilen.mid(1).join(QString()), sql);
        for (int i = 0; i < c.stuecke.size(); ++i)
            EXPECT_EQ(zeilen.at(i + 1).size(), c.stuecke.at(i));
    }
    // without a cursor name " SQL-Statement: " follows the heading directly
    EXPECT_EQ(glSQLLogZeilen(QString(), QStringLiteral("x")).first(), kKopf + QStringLiteral(" SQL-Statement: "));
    // a character outside the basic plane counts once and is never split
    const QString emoji = QString(69, QLatin1Char('a')) + QStringLiteral("😀b");
    // The first piece has 70 characters but 71 UTF-16 units, because the emoji takes two. Cutting
    // by QString length would tear that pair apart and leave half a character in each line.
    EXPECT_EQ(glSQLLogZeilen(QString(), emoji).mid(1), (QStringList{QString(69, QLatin1Char('a')) + QStringLiteral("😀"), QStringLiteral("b")}));
}

TEST_F(GlSql, NoConnectionOrNoStatementSendsAndLogsNothing)
{
    // -1 is what a failed connect returns, so callers may pass it on unchecked. 4711 stands for a
    // handle that was not given out; both are turned down without a log entry.
    EXPECT_FALSE(glSQLExec(-1, QStringLiteral("SELECT 1")));
    EXPECT_FALSE(glSQLExec(-1, QStringLiteral("SELECT 1"), QStringLiteral("curTest")));
    EXPECT_FALSE(glSQLExec(4711, QStringLiteral("SELECT 1")));
    EXPECT_EQ(session->cursor(QStringLiteral("curTest")), nullptr);
    glSQLDisconnect(-1);
    glSQLDisconnect(4711);
    EXPECT_TRUE(logbuch().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlSql, NullsBecomeTheEmptyValuesOfTheirKind)
{
    // No cursor of this name exists yet, so there is nothing to convert and the answer is false.
    EXPECT_FALSE(glNULLKonv(QStringLiteral("curTest")));

    const QList<vz::db::FieldDef> felder{
        feld("n", FieldType::Numeric, 8, 2, true), feld("i", FieldType::Integer, 0, 0, true),
        feld("b", FieldType::Double, 0, 0, true),  feld("c", FieldType::Character, 4, 0, true),
        feld("m", FieldType::Memo, 0, 0, true),    feld("d", FieldType::Date, 0, 0, true),
        feld("l", FieldType::Logical, 0, 0, true), feld("t", FieldType::DateTime, 0, 0, true),
        feld("x", FieldType::MemoBinary, 0, 0, true)};
    QList<QVariant> nulls;
    // Each null carries the type of its field, and the types are matched to the field list by
    // position. A field added above needs its null at the same place here.
    for (QMetaType t : {QMetaType::fromType<double>(), QMetaType::fromType<int>(), QMetaType::fromType<double>(),
                        QMetaType::fromType<QString>(), QMetaType::fromType<QString>(), QMetaType::fromType<QDate>(),
                        QMetaType::fromType<bool>(), QMetaType::fromType<QDateTime>(), QMetaType::fromType<QByteArray>()})
        nulls << QVariant(t);
    // Both rows are equal and full of nulls, so the untouched first row can later show that one
    // record alone was converted.
    vz::db::Cursor &c = tabelle(QStringLiteral("curTest"), felder, {nulls, nulls}); // on the second row
    tabelle(QStringLiteral("curAnders"), {feld("a", FieldType::Integer)});
    // Another table is selected so that the call has to find curTest by its name, here in
    // capitals, and leave the selection as it was.
    ASSERT_TRUE(session->select(QStringLiteral("curAnders")).ok());
    ASSERT_TRUE(c.value(0).isNull());
    ASSERT_TRUE(glNULLKonv(QStringLiteral("CURTEST")));
    EXPECT_EQ(session->selectedAlias().toLower(), QStringLiteral("curanders"));
    EXPECT_EQ(c.value(0), QVariant(0.0));
    EXPECT_EQ(c.value(1), QVariant(0));
    EXPECT_EQ(c.value(2), QVariant(0.0));
    // A character field becomes blanks in its full width, four here, while the memo below becomes
    // an empty string. Both must no longer be null, which is checked apart because a null string
    // also compares as empty.
    EXPECT_EQ(c.value(3).toString(), QStringLiteral("    "));
    EXPECT_FALSE(c.value(3).isNull());
    EXPECT_EQ(c.value(4).toString(), QString());
    EXPECT_FALSE(c.value(4).isNull());
    EXPECT_FALSE(c.value(5).toDate().isValid()); // the empty date
    EXPECT_EQ(c.value(6), QVariant(false));
    EXPECT_TRUE(c.value(7).isNull() || !c.value(7).toDateTime().isValid()); // date and time keeps its null
    EXPECT_TRUE(c.value(8).isNull());
    // only the current record
    ASSERT_TRUE(c.first().ok());
    // The conversion ran while the cursor stood on the second row, so the first still holds its
    // nulls. A caller who wants a whole table converted has to step through it.
    EXPECT_TRUE(c.value(0).isNull());
    EXPECT_TRUE(c.value(3).isNull());
}

TEST_F(GlSql, AnUnreachableDataSourceIsReportedWithTheSystemsMessage)
{
    VAZIDO_REQUIRE_MARIADB();
    // The third name carries a semicolon and a further connection attribute. It must end like the
    // other failures, with the whole name in the message and no connection.
    const QString names[] = {vz::test::mariaDbServer()->deadDsn, vz::test::mariaDbServer()->wrongPasswordDsn,
                             QStringLiteral("web;DRIVER=/tmp/x.so")};
    for (const QString &dsn : names) {
        ui.clear();
        // The blanks around the name are cut off before use: the expected message holds the name
        // without them.
        EXPECT_EQ(glSQLConnect(QStringLiteral("  ") + dsn + QStringLiteral("  ")), -1);
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Fehler"));
        EXPECT_EQ(ui.shown().at(0).box.text,
                  QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank ") + dsn + QStringLiteral(" hergestellt werden."));
    }
    // messages to the log book instead of a box
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    // The box from the last pass of the loop is still recorded and would spoil the check for an
    // empty list.
    ui.clear();
    EXPECT_EQ(glSQLConnect(vz::test::mariaDbServer()->deadDsn), -1);
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank ")
                                     + vz::test::mariaDbServer()->deadDsn + QStringLiteral(" hergestellt werden.")});
    // glSQLVerbinden fails with the same -1 but neither shows nor logs anything, so the log stays
    // at one entry and the caller has to do the reporting.
    EXPECT_EQ(glSQLVerbinden(vz::test::mariaDbServer()->deadDsn), -1);
    EXPECT_EQ(logbuch().size(), 1); // no message of its own
}

TEST_F(GlSql, RefusedStatementsAreLoggedWithoutTheirValues)
{
    VAZIDO_REQUIRE_MARIADB();
    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    // The line break ends the SQL comment that abgewiesen opens, so the question mark is a real
    // placeholder for the bound value. The statement now has 154 characters and is logged in
    // pieces of 70, 70 and 14.
    const QString sql = abgewiesen(150) + QStringLiteral("\n, ?");
    EXPECT_FALSE(glSQLExec(h, sql, QString(), {QStringLiteral("Geheimwert")}));
    const QStringList log = logbuch();
    ASSERT_EQ(log.size(), 4);
    // Read back from the log book, the heading has no blank at its end, unlike the line that
    // glSQLLogZeilen returns.
    EXPECT_EQ(log.at(0), kKopf + QStringLiteral(" SQL-Statement:"));
    EXPECT_EQ(log.at(1), sql.left(70));
    EXPECT_EQ(log.at(2), sql.mid(70, 70));
    EXPECT_EQ(log.at(3), sql.mid(140));
    // The log shows the placeholder and not the value bound to it. Data that must stay out of the
    // log therefore has to be passed as a parameter and not written into the statement.
    EXPECT_FALSE(log.join(QString()).contains(QLatin1String("Geheimwert")));
    EXPECT_TRUE(ui.shown().isEmpty()); // no message

    // with a cursor name: the name in the heading, and no cursor is open
    tabelle(QStringLiteral("curTest"), {feld("a", FieldType::Integer)}, {{1}});
    EXPECT_FALSE(glSQLExec(h, QStringLiteral("SELECT x FROM fehlt"), QStringLiteral("curTest")));
    // A curTest with one row was open before the call. It is closed although the query failed, so
    // a caller cannot take old rows for the new result.
    EXPECT_EQ(session->cursor(QStringLiteral("curTest")), nullptr);
    // The log grows through the test: the first failure filled entries 0 to 3, so this heading is
    // entry 4.
    EXPECT_EQ(logbuch().at(4), kKopf + QStringLiteral("curTest SQL-Statement:"));
    glSQLDisconnect(h);
    EXPECT_FALSE(glSQLExec(h, QStringLiteral("SELECT 1"))); // closed
}

// The web encoding writes an empty date as eight blanks; the web session
// takes it also where the server runs in strict mode.
TEST_F(GlSql, AnEmptyDateOfTheWebEncodingIsTakenByAStrictServer)
{
    VAZIDO_REQUIRE_MARIADB();
    // the test server runs with the server's default modes, strict ones among them
    const int w = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(w, 0);
    // The table is temporary and goes with the connection. InnoDB matters because
    // STRICT_TRANS_TABLES acts on transactional tables, and NOT NULL rules out that the blanks are
    // stored as a null.
    ASSERT_TRUE(glSQLExec(w, QStringLiteral("CREATE TEMPORARY TABLE leerdatum (d DATE NOT NULL) ENGINE=InnoDB")));
    EXPECT_TRUE(glSQLExec(w, QStringLiteral("INSERT INTO leerdatum (d) VALUES (?)"), QString(),
                          {QStringLiteral("        ")}));
    EXPECT_TRUE(logbuch().isEmpty());
    glSQLDisconnect(w);
}

// A server that reads backslashes as plain characters: the web session reads
// them as escapes again, and runs without the strict modes.
TEST_F(GlSql, TheWebSessionRunsWithoutStrictModesAndWithBackslashEscapes)
{
    VAZIDO_REQUIRE_MARIADB();
    // The modes are added before connecting because a session takes its mode from the global value
    // when it starts; a connection opened earlier would not have them.
    ASSERT_TRUE(vz::test::addMariaDbServerModes(QStringLiteral("NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES")));
    const QString server = vz::test::mariaDbColumn(QStringLiteral("SELECT @@GLOBAL.sql_mode"), QString()).value(0);
    // Without these modes on the server the checks below would pass without proving anything, so
    // the test stops here if they are not set.
    ASSERT_TRUE(server.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")) && server.contains(QStringLiteral("STRICT_TRANS_TABLES")))
        << server.toStdString();

    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    // The C++ literal sends a backslash and an n to the server. Only a session that reads
    // backslashes as escapes turns them into a line break, which the check of the probe expects.
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("SELECT @@SESSION.sql_mode AS modus, 'a\\nb' AS probe"), QStringLiteral("curModus")));
    const vz::db::Cursor *c = session->cursor(QStringLiteral("curModus"));
    ASSERT_NE(c, nullptr);
    const QStringList modi = c->value(0).toString().trimmed().split(QLatin1Char(','));
    for (const QString &weg : {QStringLiteral("NO_BACKSLASH_ESCAPES"), QStringLiteral("STRICT_TRANS_TABLES"),
                               QStringLiteral("STRICT_ALL_TABLES")})
        EXPECT_FALSE(modi.contains(weg)) << modi.join(u',').toStdString();
    // the server's other modes stay, and the list holds no empty item
    EXPECT_TRUE(modi.contains(QStringLiteral("NO_ENGINE_SUBSTITUTION"))) << modi.join(u',').toStdString();
    // Taking a mode out of the list without its comma would leave an empty item between two
    // commas.
    EXPECT_FALSE(modi.contains(QString()));
    EXPECT_EQ(c->value(1).toString().trimmed(), QStringLiteral("a\nb"));
    glSQLDisconnect(h);
}

TEST_F(GlSql, ResultRowsBecomeACursorTypedAfterTheColumns)
{
    VAZIDO_REQUIRE_MARIADB();
    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    // This table is not temporary, so it is also there for the direct queries on the server that
    // check what was stored.
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("CREATE TABLE kund (kund_nr char(10), name varchar(40), betrag decimal(10,2), "
                                            "datum date, notiz text)")));
    const QString umlaute = QStringLiteral("Bäckerei Größe & Söhne, 5 €");
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("INSERT INTO kund VALUES (?, ?, ?, ?, ?)"), {},
                          {QStringLiteral("K1"), umlaute, 12.5, QDate(2026, 3, 16), QVariant()}));
    // The stored bytes are compared as hex with the UTF-8 form of the text. Reading the text back
    // would not show a wrong encoding that is applied on the way in and undone on the way out.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(name) FROM kund")),
              QStringList{QString::fromLatin1(umlaute.toUtf8().toHex().toUpper())});

    // The blanks around the cursor name are dropped, and the name is found below in lower case.
    // The bound umlauts must also match the stored name in the WHERE clause.
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("SELECT kund_nr, name, betrag, datum, notiz FROM kund WHERE name = ?"),
                          QStringLiteral(" curTest "), {umlaute}));
    vz::db::Cursor *c = session->cursor(QStringLiteral("curtest"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isWorkingCursor());
    EXPECT_EQ(session->selectedAlias().toLower(), QStringLiteral("curtest"));
    ASSERT_EQ(c->count().value(), 1);
    ASSERT_TRUE(c->onRow());
    EXPECT_EQ(c->table().fields.at(0).type, FieldType::Character);
    EXPECT_EQ(c->table().fields.at(0).width, 10);
    // A char(10) column becomes a character field of width 10, so K1 comes back with eight blanks.
    // Comparisons have to trim it or pad the other side.
    EXPECT_EQ(c->value(QStringLiteral("kund_nr")).toString(), QStringLiteral("K1        "));
    EXPECT_EQ(vz::db::trimRight(c->value(QStringLiteral("name")).toString()), umlaute);
    EXPECT_DOUBLE_EQ(c->value(QStringLiteral("betrag")).toDouble(), 12.5);
    EXPECT_EQ(c->value(QStringLiteral("datum")).toDate(), QDate(2026, 3, 16));
    // The query itself leaves a database null as null; it takes the glNULLKonv call that follows
    // to make it an empty string.
    EXPECT_TRUE(c->value(QStringLiteral("notiz")).isNull());
    ASSERT_TRUE(glNULLKonv(QStringLiteral("curTest")));
    EXPECT_EQ(c->value(QStringLiteral("notiz")), QVariant(QString()));

    // a second query replaces the first; no row gives an empty cursor
    EXPECT_TRUE(glSQLExec(h, QStringLiteral("SELECT kund_nr FROM kund WHERE kund_nr = ?"), QStringLiteral("curTest"),
                          {QStringLiteral("K9")}));
    // The query replaced the cursor, so the old pointer must not be used any longer and is fetched
    // again by name.
    c = session->cursor(QStringLiteral("curTest"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(c->table().fields.size(), 1);
    // a statement that gives no result opens no cursor
    EXPECT_TRUE(glSQLExec(h, QStringLiteral("UPDATE kund SET name = name"), QStringLiteral("curTest")));
    // The empty curTest of the query before was still open; a statement without a result closes it
    // too.
    EXPECT_EQ(session->cursor(QStringLiteral("curTest")), nullptr);

    // a name with umlauts is a name; one with other characters is not, and nothing is sent
    EXPECT_TRUE(glSQLExec(h, QStringLiteral("SELECT 1 AS eins"), QStringLiteral("curTätigkeit")));
    ASSERT_NE(session->cursor(QStringLiteral("curTätigkeit")), nullptr);
    EXPECT_EQ(session->cursor(QStringLiteral("curTätigkeit"))->value(QStringLiteral("eins")).toInt(), 1);
    EXPECT_FALSE(glSQLExec(h, QStringLiteral("DROP TABLE kund"), QStringLiteral("cur x")));
    // The name with a blank is refused before the statement goes out. The one row still being
    // there proves that the DROP was not run.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT COUNT(*) FROM kund")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(logbuch(), (QStringList{kKopf + QStringLiteral("cur x SQL-Statement:"), QStringLiteral("DROP TABLE kund")}));
    // The log file is removed so that the comparison at the end sees the next refusal alone.
    QFile::remove(dir.file(QStringLiteral("LOGBUCH.BIN")));

    // without a data session the rows have nowhere to go: refused and logged
    vz::db::setCurrentSession(nullptr);
    EXPECT_FALSE(glSQLExec(h, QStringLiteral("SELECT 1"), QStringLiteral("curTest")));
    // The session is put back at once, so the rest of the test and whatever runs after it find it
    // again.
    vz::db::setCurrentSession(session);
    glSQLDisconnect(h);
    EXPECT_EQ(logbuch(), (QStringList{kKopf + QStringLiteral("curTest SQL-Statement:"), QStringLiteral("SELECT 1")}));
}

TEST_F(GlSql, TransactionsOnAConnection)
{
    VAZIDO_REQUIRE_MARIADB();
    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    // The engine is named because a rollback needs transactional tables; an engine without
    // transactions would keep the row 1.
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("CREATE TABLE t (nr int) ENGINE=InnoDB")));
    ASSERT_TRUE(glSQLTransaktion(h));
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("INSERT INTO t VALUES (?)"), {}, {1}));
    glSQLRollback(h);
    ASSERT_TRUE(glSQLTransaktion(h));
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("INSERT INTO t VALUES (?)"), {}, {2}));
    EXPECT_TRUE(glSQLCommit(h));
    ASSERT_TRUE(glSQLTransaktion(h));
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("INSERT INTO t VALUES (?)"), {}, {3}));
    glSQLDisconnect(h); // an open transaction does not survive the connection
    // Of three inserted rows only the committed 2 is left: 1 was rolled back and 3 was lost when
    // the connection closed with its transaction open. Work has to be committed before
    // glSQLDisconnect.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT GROUP_CONCAT(nr) FROM t")), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(glSQLTransaktion(-1));
    EXPECT_FALSE(glSQLCommit(-1));
}
