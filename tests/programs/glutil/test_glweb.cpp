/*
 * Checks how records of the local tables reach a web database: first the field lists and bound
 * values made for INSERT and UPDATE, then the functions that send them. The encoding tests need no
 * server; the others run real statements against a MariaDB test database and read the rows back
 * with spalte(). A test fills a local table through tabelle() or stammZeilen(), calls one function
 * and compares the web rows, the log, the message boxes and often the selected alias. Statements
 * and values travel apart, so each ? in a list must have its value at the same position.
 */
#include "platform/core/password.h"
#include "platform/db/errors.h"
#include "programs/glutil/glweb.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/dbf2sql.h"
#include "tests/programs/webtest.h"

#include <QCryptographicHash>

using namespace webtest;
using vz::db::FieldType;

namespace {

// Digest of the UTF-8 bytes as 32 lower-case hex digits, the form in which MariaDB's MD5() returns
// it. The last test of this group compares the two sides directly.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Reads back one result column, one list entry per row. Queries below join several fields with
// CONCAT so that a whole row can be compared as one text.
QStringList spalte(const QString &sql)
{
    return vz::test::mariaDbColumn(sql);
}

// Upper-case hex of the UTF-8 bytes, to compare with HEX() of a column. Umlauts and line breaks
// can then be checked byte by byte, whatever character set the reading client prints in.
QString hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

// Common fixture. The alias GlWebEncoding names the same class, so the encoding tests get a suite
// name of their own and can be run by a filter on machines without a database.
class GlWeb : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        // The same text is expected as the title of the success box in
        // RebuildsTheChosenMasterTables, so the two must be changed together.
        env.set(QStringLiteral("screencaption"), QStringLiteral("Vazido"));
    }
};

using GlWebEncoding = GlWeb;

} // namespace

// ---- value encoding ---------------------------------------------------------

TEST_F(GlWebEncoding, ValuesAreEncodedByTheKindOfTheirField)
{
    // One field with one value, and what glfld_content() and glfld_update() should bind for it.
    // The two expectations are kept apart because a memo differs: a CR LF pair becomes two blanks
    // in an insert but a single one in an update.
    struct Case {
        vz::db::FieldDef feld;
        QVariant wert;
        QVariant einfuegen; // invalid: *** in place of the marker
        QVariant aendern;
    };
    // A default QVariant is invalid, which differs from a valid QVariant holding an empty text.
    // The loop relies on this to tell "no value, marker ***" from "empty value".
    const QVariant ohne;
    // Traced examples: "  O'Neil?  " loses its outer blanks, the apostrophe becomes a backquote
    // and the question mark FRAGEZ. A backslash followed by r or n, typed as two characters,
    // becomes one blank. 1.005 as a double lies slightly below that number, so rounding its binary
    // value would give 1.00; 1.01 is expected. An empty date becomes eight blanks, not NULL.
    const Case cases[] = {
        {feld("name", FieldType::Character, 30), QStringLiteral("Hans\r\nMeier"), QStringLiteral("Hans  Meier"), QStringLiteral("Hans  Meier")},
        {feld("notiz", FieldType::Memo), QStringLiteral("Hans\r\nMeier"), QStringLiteral("Hans  Meier"), QStringLiteral("Hans Meier")},
        {feld("name", FieldType::Character, 30), QStringLiteral("  O'Neil?  "), QStringLiteral("O`NeilFRAGEZ"), QStringLiteral("O`NeilFRAGEZ")},
        {feld("name", FieldType::Character, 30), QStringLiteral("Sag \"ja\""), QStringLiteral("Sag ja"), QStringLiteral("Sag ja")},
        {feld("name", FieldType::Character, 30), QStringLiteral("a\\rb\\nc"), QStringLiteral("a b c"), QStringLiteral("a b c")},
        {feld("name", FieldType::Character, 30), QString(), QString(QLatin1String("")), QString(QLatin1String(""))},
        {feld("betrag", FieldType::Numeric, 8, 2), 2.5, 2.5, 2.5},
        // the working cursor lies in SQLite, whose numbers hold 15 significant digits
        {feld("gross", FieldType::Numeric, 20, 2), QStringLiteral("1234567890123.25"), QStringLiteral("1234567890123.25"),
         QStringLiteral("1234567890123.25")},
        {feld("lfd", FieldType::Integer), 7, 7, 7},
        {feld("satz", FieldType::Double), 1.005, 1.01, 1.01},
        {feld("datum", FieldType::Date), QDate(2026, 3, 16), QStringLiteral("20260316"), QStringLiteral("20260316")},
        {feld("datum", FieldType::Date), QDate(), QStringLiteral("        "), QStringLiteral("        ")},
        {feld("aktiv", FieldType::Logical), true, 1, 1},
        {feld("aktiv", FieldType::Logical), false, 0, 0},
        {feld("zeit", FieldType::DateTime), QDateTime(QDate(2026, 3, 16), QTime(9, 5)), ohne, ohne},
        {feld("datei", FieldType::MemoBinary), QByteArray("x"), ohne, ohne},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.feld.name.toStdString() + " " + c.wert.toString().toStdString());
        // The table gets the one field of the case and a single row, so both lists have exactly
        // one entry and index 0 is the value under test.
        const vz::db::Cursor &t = tabelle(QStringLiteral("kund"), {c.feld}, {{c.wert}});
        const SqlListe einfuegen = glfld_content(t);
        const SqlListe aendern = glfld_update(t);
        // A field kind that cannot be written puts *** into the list and adds no value. The number
        // of ? and the number of values therefore still agree, and the statement is left for the
        // database to refuse.
        if (!c.einfuegen.isValid()) {
            EXPECT_EQ(einfuegen.liste, QStringLiteral("***"));
            EXPECT_TRUE(einfuegen.werte.isEmpty());
            EXPECT_EQ(aendern.liste, c.feld.name + QStringLiteral("=***"));
            EXPECT_TRUE(aendern.werte.isEmpty());
            continue;
        }
        EXPECT_EQ(einfuegen.liste, QStringLiteral("?"));
        ASSERT_EQ(einfuegen.werte.size(), 1);
        EXPECT_EQ(einfuegen.werte.at(0), c.einfuegen);
        // Asked apart from the comparison above: the empty name has to be bound as an empty text,
        // not as NULL.
        EXPECT_FALSE(einfuegen.werte.at(0).isNull());
        EXPECT_EQ(aendern.liste, c.feld.name + QStringLiteral("=?"));
        ASSERT_EQ(aendern.werte.size(), 1);
        EXPECT_EQ(aendern.werte.at(0), c.aendern);
    }
}

// Insert and update lists follow different rules. The insert drops exportiert and indiziert and
// calls iuser_nr loginname; the update keeps all five fields under their local names. The
// date-and-time field stays in both name lists but brings no value, so three insert entries carry
// two values and five update entries carry four.
TEST_F(GlWebEncoding, InsertListsLeaveOutTheMarkerFieldsAndUpdatesTakeEveryField)
{
    const QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 5), feld("iuser_nr", FieldType::Character, 10),
                                         feld("zeit", FieldType::DateTime), feld("exportiert", FieldType::Logical),
                                         feld("indiziert", FieldType::Logical)};
    // Key and user name are padded with blanks to show that the bound values come without them.
    const vz::db::Cursor &t = tabelle(QStringLiteral("kund"), felder,
                                      {{QStringLiteral("K1   "), QStringLiteral("MUELLER   "), QDateTime(), true, false}});
    // without an argument: the selected table
    ASSERT_TRUE(session->select(QStringLiteral("kund")).ok());
    EXPECT_EQ(glfld_update().liste, glfld_update(t).liste);
    EXPECT_EQ(glfld_content().werte, glfld_content(t).werte);
    EXPECT_EQ(glfld_names(), glfld_names(t));
    EXPECT_EQ(glfld_names(t), QStringLiteral("kund_nr,loginname,zeit"));
    // The list has to run parallel to glfld_names(): kund_nr and loginname get a ?, zeit gets the
    // marker. A field dropped from one list but not from the other would shift the following
    // values into wrong columns.
    const SqlListe einfuegen = glfld_content(t);
    EXPECT_EQ(einfuegen.liste, QStringLiteral("?,?,***"));
    EXPECT_EQ(einfuegen.werte, (QList<QVariant>{QStringLiteral("K1"), QStringLiteral("MUELLER")}));
    const SqlListe aendern = glfld_update(t);
    EXPECT_EQ(aendern.liste, QStringLiteral("kund_nr=?,iuser_nr=?,zeit=***,exportiert=?,indiziert=?"));
    EXPECT_EQ(aendern.werte, (QList<QVariant>{QStringLiteral("K1"), QStringLiteral("MUELLER"), 1, 0}));
}

// A password stored by glCrypt() can be turned back into its text, so the MD5 digest of that text
// is sent, taken after the apostrophe has become a backquote. A value from hashPassword() cannot
// be turned back; then the field disappears from names, insert and update alike, and the web
// record keeps the password it has.
TEST_F(GlWebEncoding, ThePasswordOfTheUserTableGoesAsItsDigestOrNotAtAll)
{
    const QList<vz::db::FieldDef> felder{feld("user_nr", FieldType::Character, 10), feld("passwort", FieldType::Character, 128),
                                         feld("name1", FieldType::Character, 30)};
    const vz::db::Cursor &klar = tabelle(QStringLiteral("user"), felder,
                                         {{QStringLiteral("U1"), glCrypt(QStringLiteral("Tür's")), QStringLiteral("Meier")}});
    EXPECT_EQ(glfld_names(klar), QStringLiteral("user_nr,passwort,name1"));
    // Index 1 is the position of passwort in felder.
    EXPECT_EQ(glfld_content(klar).werte.at(1), QVariant(md5(QStringLiteral("Tür`s"))));
    EXPECT_EQ(glfld_update(klar).liste, QStringLiteral("user_nr=?,passwort=?,name1=?"));
    EXPECT_EQ(glfld_update(klar).werte.at(1), QVariant(md5(QStringLiteral("Tür`s"))));

    // Same table and fields as before; just the stored form of the password differs, so the
    // shorter lists below come from that value alone.
    const vz::db::Cursor &gehasht = tabelle(QStringLiteral("user"), felder,
                                            {{QStringLiteral("U1"), vz::hashPassword(QStringLiteral("x")), QStringLiteral("Meier")}});
    EXPECT_EQ(glfld_names(gehasht), QStringLiteral("user_nr,name1"));
    EXPECT_EQ(glfld_content(gehasht).liste, QStringLiteral("?,?"));
    EXPECT_EQ(glfld_update(gehasht).liste, QStringLiteral("user_nr=?,name1=?"));
    EXPECT_EQ(glfld_update(gehasht).werte, (QList<QVariant>{QStringLiteral("U1"), QStringLiteral("Meier")}));
}

// ---- statements built from the lists ----------------------------------------

TEST_F(GlWeb, MirroredRecordsHoldBackquotesAndFragezWhereTheLocalTextHasApostrophesAndQuestionMarks)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE kund (kund_nr char(10), name1 char(40), notiz text, "
                                                  "betrag float(10,2), datum date, aktiv int(1), zeit datetime)"))
                  .exitCode,
              0);
    // The local table has one field more than the web table. The insert works all the same, since
    // glfld_names() leaves indiziert out; it stands last so that removeLast() further down takes
    // out just this one.
    QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 10), feld("name1", FieldType::Character, 40),
                                   feld("notiz", FieldType::Memo), feld("betrag", FieldType::Numeric, 10, 2),
                                   feld("datum", FieldType::Date), feld("aktiv", FieldType::Logical),
                                   feld("indiziert", FieldType::Logical)};
    // Held as a pointer because the variable is set to a second, narrower table later on; a
    // reference could not be moved to it.
    vz::db::Cursor *t = &tabelle(QStringLiteral("kund"), felder,
                                 {{QStringLiteral("K1"), QStringLiteral("Bäcker's Laden?"), QStringLiteral("Zeile 1\r\nZeile 2"), 2.5,
                                   QDate(2026, 3, 16), true, true}});
    // A handle above zero is an open connection. It is passed to each glSQLExec() call here and
    // given back with glSQLDisconnect().
    const int h = glSQLConnect(env.text(QStringLiteral("odbcweb")));
    ASSERT_GT(h, 0);
    const SqlListe werte = glfld_content(*t);
    // The empty third argument means that no result cursor is wanted; the fourth holds the values
    // for the ? marks in their order.
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("INSERT INTO kund (") + glfld_names(*t) + QStringLiteral(") VALUES (") + werte.liste
                                 + QLatin1Char(')'),
                          {}, werte.werte));
    // The texts are compared in hex, the rest as the database prints it: 2.5 comes back as 2.50
    // from float(10,2), and the date sent as 20260316 comes back as 2026-03-16. In the notiz
    // column the CR LF has become two blanks.
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(HEX(name1), '|', HEX(notiz), '|', betrag, '|', datum, '|', aktiv) FROM kund")),
              QStringList{hex(QStringLiteral("Bäcker`s LadenFRAGEZ")) + QLatin1Char('|') + hex(QStringLiteral("Zeile 1  Zeile 2"))
                          + QStringLiteral("|2.50|2026-03-16|1")});

    // the update of the changed record, restricted to its key
    felder.removeLast(); // the web table has no indiziert
    t = &tabelle(QStringLiteral("kund"), felder,
                 {{QStringLiteral("K1"), QStringLiteral("Bäcker's Laden?"), QStringLiteral("Neu\r\nText"), 2.5,
                   QDate(2026, 3, 16), true}});
    // The value for the WHERE clause has to be appended after the list's own values, because ?
    // marks are filled from left to right. Six fields give six values, so the key is the seventh.
    SqlListe aendern = glfld_update(*t);
    aendern.werte << QStringLiteral("K1");
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("UPDATE kund SET ") + aendern.liste + QStringLiteral(" WHERE kund_nr = ?"), {},
                          aendern.werte));
    // One blank between the words, where the insert above left two.
    EXPECT_EQ(spalte(QStringLiteral("SELECT HEX(notiz) FROM kund")), QStringList{hex(QStringLiteral("Neu Text"))});

    // a record with a date-and-time field cannot be mirrored: refused and logged
    const vz::db::Cursor &mitZeit = tabelle(QStringLiteral("kund"), {feld("kund_nr", FieldType::Character, 10), feld("zeit", FieldType::DateTime)},
                                            {{QStringLiteral("K2"), QDateTime(QDate(2026, 3, 16), QTime(9, 5))}});
    // The statement becomes INSERT INTO kund (kund_nr,zeit) VALUES (?,***), which is no valid SQL.
    // The marker thus makes the whole record fail instead of storing it with a gap.
    const SqlListe z = glfld_content(mitZeit);
    const QString sql = QStringLiteral("INSERT INTO kund (") + glfld_names(mitZeit) + QStringLiteral(") VALUES (") + z.liste
                        + QLatin1Char(')');
    EXPECT_FALSE(glSQLExec(h, sql, {}, z.werte));
    glSQLDisconnect(h);
    // Still the one row K1: nothing of K2 was stored.
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM kund")), QStringList{QStringLiteral("1")});
    ASSERT_FALSE(logbuch().isEmpty());
    // The first log entry is the message, the following ones hold the statement. They are joined
    // again before the comparison because the text may be spread over several entries.
    EXPECT_EQ(logbuch().mid(1).join(QString()), sql);
}

// ---- glPruefeWebdatenbank ---------------------------------------------------

TEST_F(GlWeb, PruefeWebdatenbankReplacesTheWebRecordOrLeavesItAsItWas)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    // InnoDB is needed here: the delete can be rolled back only in a table that knows
    // transactions. A2 is the neighbour row that has to come through both calls untouched.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE auftkopf (auft_nr char(20), text text, betrag float(10,2)) ENGINE=InnoDB; "
                                                  "INSERT INTO auftkopf VALUES ('A1', 'alt', 1), ('A2', 'bleibt', 2);"))
                  .exitCode,
              0);
    const QList<vz::db::FieldDef> felder{feld("auft_nr", FieldType::Character, 20), feld("text", FieldType::Memo),
                                         feld("betrag", FieldType::Numeric, 10, 2), feld("exportiert", FieldType::Logical)};
    tabelle(QStringLiteral("auftkopf"), felder, {{QStringLiteral("A1"), QStringLiteral("neu\r\nzweite Zeile"), 12.5, true}});
    tabelle(QStringLiteral("anderes"), {feld("a", FieldType::Integer)});
    // Another table is selected before the call, so the check of the alias below shows that the
    // function itself selected the local table.
    ASSERT_TRUE(session->select(QStringLiteral("anderes")).ok());
    const QString inhalt = QStringLiteral("SELECT CONCAT(auft_nr, '|', HEX(text), '|', betrag) FROM auftkopf ORDER BY auft_nr");

    // Arguments are table, key field and key value. The web row A1 is deleted and written again
    // from the current local record; exportiert, which the web table does not have, does no harm.
    glPruefeWebdatenbank(QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), QStringLiteral("A1"));
    // the memo as the text writer keeps it: the CR removed, the line feed kept
    EXPECT_EQ(spalte(inhalt), (QStringList{QStringLiteral("A1|") + hex(QStringLiteral("neu\nzweite Zeile")) + QStringLiteral("|12.50"),
                                           QStringLiteral("A2|") + hex(QStringLiteral("bleibt")) + QStringLiteral("|2.00")}));
    EXPECT_TRUE(logbuch().isEmpty());
    EXPECT_EQ(session->selectedAlias().toLower(), QStringLiteral("auftkopf")); // the local table is selected

    // a refused insert takes the delete back: the web row stays
    const QStringList vorher = spalte(inhalt);
    // The local table now has a field the web table lacks. The delete still succeeds and the
    // insert is refused, which is the order that needs the rollback.
    tabelle(QStringLiteral("auftkopf"), {feld("auft_nr", FieldType::Character, 20), feld("fehlt", FieldType::Character, 5)},
            {{QStringLiteral("A1"), QStringLiteral("x")}});
    glPruefeWebdatenbank(QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), QStringLiteral("A1"));
    EXPECT_EQ(spalte(inhalt), vorher);
    ASSERT_FALSE(logbuch().isEmpty());
    EXPECT_TRUE(logbuch().first().startsWith(QLatin1String("Fehler bei dem Export zur Datenbank:")));
    // The log opens with the database's error and closes with this summary. No box appears, as the
    // last check of the test shows.
    EXPECT_EQ(logbuch().last(),
              QStringLiteral("Webdatenbank: der Datensatz auft_nr = A1 der Tabelle auftkopf wurde nicht übernommen; "
                             "die Webdatenbank ist unverändert."));
    EXPECT_TRUE(ui.shown().isEmpty());
}

// Two ways of doing nothing are kept apart: for certain values of plz the function returns without
// a trace, while a bad connection, table or name leaves exactly one log entry. In both, the web
// row keeps its old text and no box is shown.
TEST_F(GlWeb, PruefeWebdatenbankSkipsSomeInstallationsAndLogsWhatKeepsItFromWorking)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE kund (kund_nr char(10), name1 char(20)); "
                                                  "INSERT INTO kund VALUES ('K1', 'alt');"))
                  .exitCode,
              0);
    tabelle(QStringLiteral("kund"), {feld("kund_nr", FieldType::Character, 10), feld("name1", FieldType::Character, 20)},
            {{QStringLiteral("K1"), QStringLiteral("neu")}});
    const QString name = QStringLiteral("SELECT name1 FROM kund");

    // The local record says neu and the web record alt, so a call that did not skip would show up
    // in name1 at once.
    for (const char *plz : {"106", "107", "141", "142"}) {
        env.set(QStringLiteral("plz"), QString::fromLatin1(plz));
        glPruefeWebdatenbank(QStringLiteral("kund"), QStringLiteral("kund_nr"), QStringLiteral("K1"));
    }
    EXPECT_EQ(spalte(name), QStringList{QStringLiteral("alt")});
    EXPECT_TRUE(logbuch().isEmpty());
    // A value outside the four above, so that the following cases get past the skip and reach
    // their own checks.
    env.set(QStringLiteral("plz"), QStringLiteral("0"));

    // With log set, the entry must match in full. With a null pointer the entry just has to begin
    // with the message about table and field names, since the rest quotes the rejected text.
    struct Case {
        const char *tabelle;
        const char *feld;
        const char *dsn; // empty: the test database
        const char *log;
    };
    // The last two cases pass more than a plain identifier as table or field name. Such names
    // cannot be bound as values, so they have to be refused before a statement is built; the row
    // checked at the end is still there and unchanged.
    const Case cases[] = {
        {"kund", "kund_nr", "tot", "Es konnte keine ODBC-Verbindung zur Datenbank VAZIDO_TEST_TOT hergestellt werden."},
        {"lief", "lief_nr", "", "Webdatenbank: die Tabelle lief ist nicht geöffnet oder steht auf keinem Datensatz, "
                                "nichts wurde übernommen."},
        {"kund`; DROP TABLE kund; --", "kund_nr", "", nullptr},
        {"kund", "kund_nr = kund_nr OR 1", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tabelle);
        // The log file is removed before each round; otherwise the entries would add up and the
        // size of 1 below would hold for the first case alone.
        QFile::remove(dir.file(QStringLiteral("LOGBUCH.BIN")));
        // Any non-empty dsn selects the dead connection; the text "tot" itself is not used as a
        // name.
        env.set(QStringLiteral("odbcweb"), *c.dsn ? vz::test::mariaDbServer()->deadDsn : vz::test::mariaDbServer()->dsn);
        glPruefeWebdatenbank(QString::fromUtf8(c.tabelle), QString::fromUtf8(c.feld), QStringLiteral("K1"));
        ASSERT_EQ(logbuch().size(), 1);
        if (c.log)
            EXPECT_EQ(logbuch().first(), QString::fromUtf8(c.log));
        else
            EXPECT_TRUE(logbuch().first().startsWith(
                QStringLiteral("Webdatenbank: kein gültiger Tabellen- oder Feldname, nichts wurde übernommen: ")));
    }
    EXPECT_EQ(spalte(name), QStringList{QStringLiteral("alt")});
    EXPECT_TRUE(ui.shown().isEmpty());
}

// ---- glMobUpdate ------------------------------------------------------------

TEST_F(GlWeb, MobUpdateRewritesTheMatchingLinesOfADevice)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    // The doubled backslash reaches the server as \r, which it reads as a carriage return, the
    // separator of the lines in Inhalt. Three rows are made: the target pers/U1, the same content
    // for another unit, and another Bez for the same unit. The last two show that both conditions
    // restrict the update.
    const QString anlegen = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mob_expo (Nr int(10) NOT NULL auto_increment, Bez char(100), Inhalt mediumtext, "
        "UNIT_ID varchar(10) NOT NULL, PRIMARY KEY (Nr)); "
        "INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES "
        "('pers', '1;Meier;X;\\r2;Schulz;Y;\\r12;Groß;X;\\r', 'U1'), "
        "('pers', '1;Meier;X;\\r2;Schulz;Y;\\r12;Groß;X;\\r', 'U2'), "
        "('fuma', '1;Meier;X;\\r', 'U1');");
    // Shows each carriage return as | so that the content can be written in one line. Sorting by
    // the automatic number gives the order of insertion, on which the indexes 0 to 2 below depend.
    const QString inhalt = QStringLiteral("SELECT CONCAT(Bez, '/', UNIT_ID, '=', REPLACE(Inhalt, '\\r', '|')) FROM mob_expo ORDER BY Nr");
    // spalte holds field numbers counted from 1 and wert the values wanted there; several are
    // separated by semicolons and belong together by position. zeile takes the place of each
    // matching line, without its carriage return.
    struct Case {
        const char *spalte;
        const char *wert;
        const char *zeile;
        const char *unit;
        const char *u1pers; // the content of pers/U1 afterwards, CR shown as |
    };
    const Case cases[] = {
        {"1", "2", "", "U1", "1;Meier;X;||12;Groß;X;|"},
        {"1", "1  ", "1;Meyer;Z;", "U1", "1;Meyer;Z;|2;Schulz;Y;|12;Groß;X;|"},
        {"3", "X", "0;Neu;X;", "U1", "0;Neu;X;|2;Schulz;Y;|0;Neu;X;|"},
        {"1;2", "2;Schulz", "2;Schulze;Y;", "U1", "1;Meier;X;|2;Schulze;Y;|12;Groß;X;|"},
        {"1;3", "12;Y", "", "U1", "1;Meier;X;|2;Schulz;Y;|12;Groß;X;|"},
        {"5", "X", "", "U1", "1;Meier;X;|2;Schulz;Y;|12;Groß;X;|"}, // no line has a fifth field
        {"1", "2", "", "U9", "1;Meier;X;|2;Schulz;Y;|12;Groß;X;|"}, // no row: nothing written
    };
    tabelle(QStringLiteral("kund"), {feld("kund_nr", FieldType::Character, 10)});
    // kund is selected so that each round can check that the caller's selection is still in place
    // afterwards.
    ASSERT_TRUE(session->select(QStringLiteral("kund")).ok());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.spalte) + " " + c.wert);
        // Each case starts from an emptied database, since the previous one may have rewritten the
        // content.
        ASSERT_TRUE(vz::test::resetMariaDbDatabase());
        ASSERT_EQ(vz::test::mariaDbSql(anlegen).exitCode, 0);
        // The result is true even when no line or no row matches; finding nothing to change counts
        // as success.
        EXPECT_TRUE(glMobUpdate(QStringLiteral("pers"), QString::fromUtf8(c.spalte), QString::fromUtf8(c.wert),
                                QString::fromUtf8(c.zeile), QString::fromUtf8(c.unit)));
        const QStringList danach = spalte(inhalt);
        ASSERT_EQ(danach.size(), 3);
        EXPECT_EQ(danach.at(0), QStringLiteral("pers/U1=") + QString::fromUtf8(c.u1pers));
        EXPECT_EQ(danach.at(1), QStringLiteral("pers/U2=1;Meier;X;|2;Schulz;Y;|12;Groß;X;|"));
        EXPECT_EQ(danach.at(2), QStringLiteral("fuma/U1=1;Meier;X;|"));
        EXPECT_EQ(session->selectedAlias().toLower(), QStringLiteral("kund"));
        // The work cursor has to be closed again; a null pointer means that the alias is no longer
        // known.
        EXPECT_EQ(session->cursor(QStringLiteral("curMobExpo")), nullptr);
    }
    EXPECT_TRUE(logbuch().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());

    // Unlike glPruefeWebdatenbank(), which logs a failed connection, this function shows it in a
    // box and returns false.
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    EXPECT_FALSE(glMobUpdate(QStringLiteral("pers"), QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("U1")));
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank VAZIDO_TEST_TOT hergestellt werden.")});

    // Leaves the dead connection set above, so that the next failure comes from the missing table
    // and not from the connection.
    webDatenbank();
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE mob_expo")).exitCode, 0);
    EXPECT_FALSE(glMobUpdate(QStringLiteral("pers"), QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("U1")));
}

// ---- exportweb --------------------------------------------------------------

namespace {

// Fixture for the export of the master tables. It fills the local side with rows whose text tells
// which filling they come from, and reads back the short notices shown while the export runs.
class Exportweb : public GlWeb {
protected:
    // Every master table holds two rows: the first named after where it comes from.
    void fuellen(const QString &herkunft)
    {
        for (const QString &name : glWebStammtabellen()) {
            // Some tests leave a table out of the dictionary on purpose; it cannot be filled and
            // is passed over here.
            if (!session->tableDef(name))
                continue;
            // A failed ASSERT leaves just the function it stands in. That is why it is wrapped
            // here and why the callers wrap fuellen() again. The second row carries an apostrophe
            // and a question mark, so each filled table also exercises the replacement of both.
            ASSERT_NO_FATAL_FAILURE(stammZeilen(name, {{QStringLiteral("1"), herkunft + QLatin1Char(' ') + name, 1.5, true},
                                                       {QStringLiteral("2"), QStringLiteral("O'Neil?"), 2.0, false}}));
        }
    }
    // The notices in the order they came, with <weg> where the text was cleared, so that a test
    // can also check that the last notice does not stay on the screen.
    QStringList notizen() const
    {
        QStringList t;
        for (const auto &e : notiz.entries())
            t << (e.kind == vz::ui::RecordingTransientText::Kind::Clear ? QStringLiteral("<weg>") : e.text);
        return t;
    }
};

} // namespace

TEST_F(Exportweb, RebuildsTheChosenMasterTables)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    // The old tables have other columns than the new ones, so a result with betrag proves that
    // kund was replaced and not just refilled. vz_neu_kund plays a work table left by an
    // interrupted run: since the script creates it with IF NOT EXISTS, a leftover with the column
    // x would be kept and the inserts would fail unless it is dropped first.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE kund (kund_nr char(10), bez char(30)); "
                                                  "INSERT INTO kund VALUES ('9', 'alt kund'); "
                                                  "CREATE TABLE aart (aart_nr char(10), bez char(30)); "
                                                  "INSERT INTO aart VALUES ('9', 'alt aart'); "
                                                  "CREATE TABLE vz_neu_kund (x int); INSERT INTO vz_neu_kund VALUES (1);"))
                  .exitCode,
              0);
    ASSERT_NO_FATAL_FAILURE(fuellen(QStringLiteral("neu")));
    // a form has kund open and selected: the export opens the table under another alias
    tabelle(QStringLiteral("kund"), {feld("kund_nr", FieldType::Character, 10)});
    ASSERT_TRUE(session->select(QStringLiteral("kund")).ok());

    // number 8: only kund
    EXPECT_TRUE(exportweb(8));
    // The row '9' is gone and both local rows are there, the second with its apostrophe and
    // question mark replaced.
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(kund_nr, '|', bez, '|', betrag) FROM kund ORDER BY kund_nr")),
              (QStringList{QStringLiteral("1|neu kund|1.50"), QStringLiteral("2|O`NeilFRAGEZ|2.00")}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT bez FROM aart")), QStringList{QStringLiteral("alt aart")});
    // The backslash makes the underscore an ordinary character in LIKE, where it would otherwise
    // stand for any single character. An empty result means that no work table was left behind.
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES LIKE 'vz\\_%'")), QStringList());
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Der Export war erfolgreich!")});
    EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Vazido"));
    EXPECT_EQ(notizen(), (QStringList{QStringLiteral("Datenbank kund wird verarbeitet"),
                                      QStringLiteral("Datenbank wird exportiert..."), QStringLiteral("<weg>")}));
    // Selection and list of aliases are as the form left them: the second alias used for the
    // export is closed again.
    EXPECT_EQ(session->selectedAlias().toLower(), QStringLiteral("kund"));
    EXPECT_EQ(session->aliases(), QStringList{QStringLiteral("kund")});
    // The script stays in the folder after the run. It opens with the lines of dbf2sqlKopf(),
    // joined by CR LF, and then creates the work table, not kund itself.
    QFile skript(dir.path() + QStringLiteral("/fxp/webstamm.sql"));
    ASSERT_TRUE(skript.open(QIODevice::ReadOnly));
    EXPECT_TRUE(skript.readAll().startsWith(
        (dbf2sqlKopf().join(QStringLiteral("\r\n")) + QStringLiteral("\r\nCREATE TABLE IF NOT EXISTS vz_neu_kund (KUND_NR char(10 ),"))
            .toUtf8()));
    skript.close();

    // 0: all thirteen, each from the table of the data folder
    ui.clear();
    // A new database and another origin text, so that rows from the first export cannot be
    // mistaken for those of the second.
    ASSERT_NO_FATAL_FAILURE(datenbank(stammDictionary()));
    ASSERT_NO_FATAL_FAILURE(fuellen(QStringLiteral("frisch")));
    EXPECT_TRUE(exportweb(0));
    // The key column is made of the first four letters of the table name, for example kund_nr for
    // kund. Both markers are given in one arg() call, so a text put in for the first is not
    // searched for the second.
    for (const QString &name : glWebStammtabellen())
        EXPECT_EQ(spalte(QStringLiteral("SELECT bez FROM %1 WHERE %2_nr = '1'").arg(name, name.left(4))),
                  QStringList{QStringLiteral("frisch ") + name});
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES LIKE 'vz\\_%'")), QStringList());
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Der Export war erfolgreich!")});
    EXPECT_TRUE(logbuch().isEmpty());
    // This time no form has a table open, so no alias may be left at all.
    EXPECT_TRUE(session->aliases().isEmpty());
}

// The export is all or nothing: a single table that cannot be written keeps the others from being
// exchanged too, although their own statements are accepted.
TEST_F(Exportweb, LeavesTheWebTablesAsTheyWereWhenAStatementIsRefused)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE kund (kund_nr char(10), bez char(30)); "
                                                  "INSERT INTO kund VALUES ('9', 'alt kund');"))
                  .exitCode,
              0);
    // a date-and-time field cannot be written: its creation line and both insertions are refused
    ASSERT_NO_FATAL_FAILURE(datenbank(stammDictionary({}, {QStringLiteral("kund")})));
    ASSERT_NO_FATAL_FAILURE(fuellen(QStringLiteral("neu")));

    // Number 0 takes in all master tables, while the date-and-time field was put into kund alone.
    EXPECT_FALSE(exportweb(0));
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(kund_nr, '|', bez) FROM kund")), QStringList{QStringLiteral("9|alt kund")});
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES")), QStringList{QStringLiteral("kund")}); // no other table came or stayed
    // The count follows from fuellen(): one creation line plus one insertion for each of its two
    // rows makes 3. The log must hold the same number of errors.
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Der Export ist fehlgeschlagen!\n3 Anweisungen wurden von der Datenbank "
                                                     "abgewiesen (siehe Logbuch). Die Tabellen der Webdatenbank sind unverändert.")});
    const QStringList log = logbuch();
    EXPECT_EQ(log.filter(QStringLiteral("Fehler bei dem Export zur Datenbank:")).size(), 3);
    EXPECT_TRUE(log.join(QString()).contains(QLatin1String("CREATE TABLE IF NOT EXISTS vz_neu_kund")));

    // a table the data folder does not hold: nothing sent
    ui.clear();
    // The first argument of stammDictionary() names tables to leave out, the second one, used
    // above, those that get a date-and-time field.
    ASSERT_NO_FATAL_FAILURE(datenbank(stammDictionary({QStringLiteral("grup")})));
    ASSERT_NO_FATAL_FAILURE(fuellen(QStringLiteral("neu")));
    EXPECT_FALSE(exportweb(0));
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES")), QStringList{QStringLiteral("kund")});
    // The box names no count this time, because no statement was refused; the reason stands in the
    // log, with the name of the table.
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Der Export ist fehlgeschlagen!")});
    EXPECT_TRUE(logbuch().last().startsWith(QStringLiteral("Export zur Webdatenbank: die Tabelle grup konnte nicht übertragen werden: ")))
        << logbuch().last().toStdString();
}

// A server that reads backslashes as plain characters: the export's session
// reads its script as written, so a typed text neither ends its quotes nor
// changes; the record replacement binds its values anyway.
TEST_F(Exportweb, TypedTextsReachAServerWithoutBackslashEscapesAsTheyAre)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    // Has to be set before exportweb() opens its connection, because a MariaDB session takes over
    // the global mode when it starts.
    ASSERT_TRUE(vz::test::addMariaDbServerModes(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    // Three kinds of backslash: at the very end, where read as an escape it would swallow the
    // closing quote; before an apostrophe; and before an n, which must stay two characters and not
    // become a line break.
    const QStringList namen{QStringLiteral("C:\\dat\\neu\\"), QStringLiteral("x\\', CURRENT_USER(), 1) --"),
                            QStringLiteral("Zeile\\nzwei ä€")};
    // What the column should hold: the same texts, with the apostrophe of the second one turned
    // into a backquote and nothing else changed.
    const QStringList gespeichert{QStringLiteral("C:\\dat\\neu\\"), QStringLiteral("x\\`, CURRENT_USER(), 1) --"),
                                  QStringLiteral("Zeile\\nzwei ä€")};
    ASSERT_NO_FATAL_FAILURE(stammZeilen(QStringLiteral("kund"), {{QStringLiteral("1"), namen.at(0), 1.5, false},
                                                                 {QStringLiteral("2"), namen.at(1), 2.5, false},
                                                                 {QStringLiteral("3"), namen.at(2), 3.5, false}}));
    EXPECT_TRUE(exportweb(8)) << boxTexte().join(u'|').toStdString() << logbuch().join(u'|').toStdString();
    QStringList erwartet;
    for (const QString &g : gespeichert)
        erwartet << hex(g);
    EXPECT_EQ(spalte(QStringLiteral("SELECT HEX(bez) FROM kund ORDER BY kund_nr")), erwartet);
    // CURRENT_USER() returns a name with an @ in it. None of the typed texts has one, so a hit
    // would mean that the second text had been run as SQL.
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM kund WHERE bez LIKE '%@%'")), QStringList{QStringLiteral("0")});

    // one record replaced through bound values
    auto c = session->use(QStringLiteral("kund"));
    // The function works on the current record of the open table, so the table is opened and
    // placed on its first row before the text is changed. The key passed below has to be the one
    // of that row.
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE((*c)->first().ok());
    ASSERT_TRUE((*c)->replace({{QStringLiteral("bez"), QStringLiteral("neu\\' OR '1'='1")}}).ok());
    glPruefeWebdatenbank(QStringLiteral("kund"), QStringLiteral("kund_nr"), QStringLiteral("1"));
    // The backslash is kept and each apostrophe has become a backquote. Rows 2 and 3 stay as the
    // export wrote them.
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(kund_nr, '|', HEX(bez)) FROM kund ORDER BY kund_nr")),
              (QStringList{QStringLiteral("1|") + hex(QStringLiteral("neu\\` OR `1`=`1")), QStringLiteral("2|") + erwartet.at(1),
                           QStringLiteral("3|") + erwartet.at(2)}));
}

// Three reasons to stop before anything is sent, each with a message of its own and the result
// false.
TEST_F(Exportweb, WithoutConnectionOrScriptFolderSendsNothing)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    EXPECT_FALSE(exportweb(8));
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden.")});
    // This box is titled Meldung, not with the caption set in SetUp().
    EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Meldung"));

    ui.clear();
    webDatenbank();
    // Neither the folder nor its parents exist, so the script cannot be written. The connection
    // itself works, and the empty list of tables below shows that it was not used to create one.
    env.set(QStringLiteral("fxppfad"), dir.path() + QStringLiteral("/fehlt/nicht/da/"));
    EXPECT_FALSE(exportweb(8));
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Der Export ist fehlgeschlagen!")});
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES")), QStringList());

    ui.clear();
    // One past the thirteen master tables. The script folder is still the missing one, so this
    // message also shows that the number is checked before the script is written.
    EXPECT_FALSE(exportweb(14));
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Es gibt keine Stammtabelle mit der Nummer 14.")});
}

TEST_F(GlWeb, PasswordDigestsAreWhatTheDatabasesMd5GivesForTheText)
{
    VAZIDO_REQUIRE_MARIADB();
    const QList<vz::db::FieldDef> felder{feld("user_nr", FieldType::Character, 10), feld("passwort", FieldType::Character, 128)};
    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    // Plain letters, characters of two and three bytes in UTF-8, and an apostrophe: the three ways
    // in which the hashed bytes could differ between program and database.
    for (const QString &klar : {QStringLiteral("geheim"), QStringLiteral("Tür€ß"), QStringLiteral("a'b")}) {
        SCOPED_TRACE(klar.toStdString());
        const vz::db::Cursor &t = tabelle(QStringLiteral("user"), felder, {{QStringLiteral("U1"), glCrypt(klar)}});
        QString text = klar;
        // glfld_content() hashes the text with the apostrophe already replaced, so the database
        // has to be given the same text.
        text.replace(QLatin1Char('\''), QLatin1Char('`'));
        // Here the third argument names the cursor that takes the result; it is fetched from the
        // session by this name in the next step.
        ASSERT_TRUE(glSQLExec(h, QStringLiteral("SELECT MD5(?)"), QStringLiteral("curMd5"), {text}));
        EXPECT_EQ(session->cursor(QStringLiteral("curMd5"))->value(0).toString().trimmed(), glfld_content(t).werte.at(1).toString());
    }
    glSQLDisconnect(h);
}
