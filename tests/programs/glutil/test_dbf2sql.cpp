/*
 * Turns small cursors into MySQL scripts and checks the result, first as plain text and then by
 * loading it into a MariaDB server. The text tests build a cursor with tabelle() and compare the
 * column definitions, name lists and value lists, then whole scripts caught in a memory buffer.
 * The server tests write one script, run it statement by statement over a connection and again
 * through the command-line client, and read the stored rows back after each run. Both runs fill a
 * table of the same name, so it is dropped between them; rows would otherwise be counted twice.
 */
#include "platform/core/password.h"
#include "platform/db/outside.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/dbf2sql.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gltext.h"
#include "tests/programs/webtest.h"

#include <QBuffer>
#include <QCryptographicHash>

using namespace webtest;
using vz::db::FieldType;

namespace {

// Gives lower-case hex over the UTF-8 bytes, the form in which the password test expects a digest
// inside the quotes.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Writes into a fresh buffer on each call, so the text starts with the session lines. The cursor
// is left past its last row. A failed write is recorded by EXPECT_TRUE, and the text written so
// far is still returned for the comparison.
QString geschrieben(vz::db::Cursor &quelle, const QString &name)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(dbf2sql(puffer, quelle, name));
    return QString::fromUtf8(puffer.data());
}

using Dbf2sql = WebTest;

} // namespace

TEST(Dbf2sqlText, QuotedTextsAreEscapedAsMysqlReadsThem)
{
    struct Case {
        QString text;
        const char *literal;
    };
    // The expected texts are C++ literals, so each backslash in them is doubled once more: four in
    // the source are two in the script. A single quote is doubled, a double quote and a tab stay
    // as they are. In the DROP TABLE case both the backslash and the quote are doubled, so neither
    // can end the text early. The case with a zero byte passes its length because fromUtf8 would
    // otherwise stop there, and the 1a literal is split because the following b would count as a
    // hex digit.
    const Case cases[] = {
        {QStringLiteral("abc"), "abc"},
        {QStringLiteral("a\\b"), "a\\\\b"},
        {QStringLiteral("a'b\"c"), "a''b\"c"},
        {QStringLiteral("x\\'; DROP TABLE t; --"), "x\\\\''; DROP TABLE t; --"},
        {QString::fromUtf8("a\0b", 3), "a\\0b"},
        {QStringLiteral("a\nb\rc"), "a\\nb\\rc"},
        {QStringLiteral("a\x1a" "b"), "a\\Zb"},
        {QStringLiteral("ä€😀\t"), "ä€😀\t"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sqlTextLiteral(c.text), QString::fromUtf8(c.literal)) << c.literal;
}

TEST_F(Dbf2sql, ColumnDefinitionsFollowTheFieldTypes)
{
    struct Case {
        vz::db::FieldDef feld;
        const char *definition;
    };
    // Widths are padded to three places and decimals to two, so 10 with 2 decimals gives
    // decimal(10 ,2 ). A numeric field without decimals is int at 9 places, bigint at 10 and 18,
    // and decimal at 20: nine digits fit into 32 bits, ten may not, and eighteen still fit into 64
    // bits. An Integer field has no width of its own here and gets 4. DateTime and MemoBinary have
    // no definition and give three asterisks.
    const Case cases[] = {
        {feld("kund_nr", FieldType::Character, 10), "KUND_NR char(10 )"},
        {feld("kz", FieldType::Character, 1), "KZ char(1  )"},
        {feld("bem", FieldType::Character, 254), "BEM char(254)"},
        {feld("nr", FieldType::Numeric, 6), "NR int(6  )"},
        {feld("nr9", FieldType::Numeric, 9), "NR9 int(9  )"},
        {feld("nr10", FieldType::Numeric, 10), "NR10 bigint(10 )"},
        {feld("nr18", FieldType::Numeric, 18), "NR18 bigint(18 )"},
        {feld("nr20", FieldType::Numeric, 20), "NR20 decimal(20 ,0 )"},
        {feld("betrag", FieldType::Numeric, 10, 2), "BETRAG decimal(10 ,2 )"},
        {feld("preis", FieldType::Numeric, 12, 4), "PREIS decimal(12 ,4 )"},
        {feld("lfd", FieldType::Integer), "LFD int(4  )"},
        {feld("datum", FieldType::Date), "DATUM date"},
        {feld("notiz", FieldType::Memo), "NOTIZ longtext"},
        {feld("satz", FieldType::Double, 0, 4), "SATZ double"},
        {feld("satz2", FieldType::Double, 8, 2), "SATZ2 double"},
        {feld("aktiv", FieldType::Logical), "AKTIV int (1) NOT NULL DEFAULT \"0\""},
        {feld("zeit", FieldType::DateTime), "ZEIT ***"},
        {feld("datei", FieldType::MemoBinary), "DATEI ***"},
        {feld("pdfpräfix", FieldType::Character, 5), "PDFPRÄFIX char(5  )"},
    };
    QStringList alle;
    QList<vz::db::FieldDef> felder;
    // Each definition is checked in a table with that single field. The same fields are collected
    // on the way for the check of the complete list below.
    for (const Case &c : cases) {
        EXPECT_EQ(fld_setup(tabelle(QStringLiteral("t"), {c.feld})), QString::fromUtf8(c.definition));
        session->close(QStringLiteral("t"));
        alle << QString::fromUtf8(c.definition);
        felder << c.feld;
    }
    // The definitions are joined by a bare comma without a blank. All fields go into one table
    // here, so each case needs a field name of its own.
    EXPECT_EQ(fld_setup(tabelle(QStringLiteral("t"), felder)), alle.join(QLatin1Char(',')));
}

TEST_F(Dbf2sql, ValuesAreWrittenAsTheWebTablesHoldThem)
{
    struct Case {
        vz::db::FieldDef feld;
        QVariant wert;
        const char *text;
    };
    const Case cases[] = {
        {feld("name", FieldType::Character, 20), QStringLiteral("  Müller  "), "'Müller'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("Was?"), "'WasFRAGEZ'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("O'Neil"), "'O`Neil'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("a\r\nb"), "'a+\\nb'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("Sag \"hallo\""), "'Sag hallo'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("C:\\dat\\neu\\"), "'C:\\\\dat\\\\neu\\\\'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("ab\\r\\ncd"), "'abcd'"},
        {feld("name", FieldType::Character, 20), QStringLiteral("a\x1a" "b"), "'a\\Zb'"},
        {feld("name", FieldType::Character, 20), QString(), "''"},
        {feld("notiz", FieldType::Memo), QStringLiteral("Zeile 1\r\nZeile 2"), "'Zeile 1\\nZeile 2'"},
        {feld("notiz", FieldType::Memo), QStringLiteral("x\\y"), "'x\\\\y'"},
        {feld("betrag", FieldType::Numeric, 6, 2), 2.5, "2.50  "},
        {feld("betrag", FieldType::Numeric, 6, 2), -2.345, "-2.35 "},
        {feld("nr", FieldType::Numeric, 6), 42, "42    "},
        // the working cursor lies in SQLite, whose numbers hold 15 significant digits
        {feld("gross", FieldType::Numeric, 20, 2), QStringLiteral("1234567890123.25"), "1234567890123.25    "},
        {feld("nr", FieldType::Numeric, 6), QVariant(), "0     "},
        {feld("lfd", FieldType::Integer), 123456, "123456"},
        {feld("lfd", FieldType::Integer), 7, "7   "},
        {feld("datum", FieldType::Date), QDate(2026, 3, 16), "'20260316'"},
        {feld("datum", FieldType::Date), QDate(), "'        '"},
        {feld("aktiv", FieldType::Logical), true, "1"},
        {feld("aktiv", FieldType::Logical), false, "0"},
        {feld("satz", FieldType::Double), 12.5, "'12.50               '"},
        {feld("satz", FieldType::Double), -0.005, "'-0.01               '"},
        {feld("zeit", FieldType::DateTime), QDateTime(QDate(2026, 3, 16), QTime(9, 5)), "***"},
        {feld("datei", FieldType::MemoBinary), QByteArray("x"), "***"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // a logical field after it, so that the trimming of the list leaves the value as it is
        const vz::db::Cursor &t = tabelle(QStringLiteral("t"), {c.feld, feld("ok", FieldType::Logical)}, {{c.wert, true}});
        EXPECT_EQ(fld_content(t), QString::fromUtf8(c.text) + QStringLiteral(",1"));
    }
}

TEST_F(Dbf2sql, InsertionsKeepAllButIndiziertAndExportiertWithoutATrailingComma)
{
    // The blanks and capitals around INDIZIERT are deliberate input: the field must be recognised
    // whatever its case and its surrounding blanks. Both logical fields hold true, so a value that
    // slipped into the lists would show up as a 1.
    const QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 5), feld("iuser_nr", FieldType::Character, 10),
                                         feld("betrag", FieldType::Numeric, 6, 2), feld(" INDIZIERT ", FieldType::Logical),
                                         feld("exportiert", FieldType::Logical)};
    const vz::db::Cursor &t =
        tabelle(QStringLiteral("kund"), felder, {{QStringLiteral("K1   "), QStringLiteral("MUELLER   "), 2.5, true, true}});
    // The insertion names iuser_nr as loginname, while fld_setup further down keeps the field's
    // own name.
    EXPECT_EQ(fld_names(t), QStringLiteral("kund_nr,loginname,betrag"));
    // the blanks after the last number go with the trimming of the list
    EXPECT_EQ(fld_content(t), QStringLiteral("'K1','MUELLER',2.50"));
    // The definitions still contain the two fields that the insertions leave out. Their default of
    // 0 is what a row gets for them, whatever the source holds.
    EXPECT_EQ(fld_setup(t), QStringLiteral("KUND_NR char(5  ),IUSER_NR char(10 ),BETRAG decimal(6  ,2 ),"
                                           "INDIZIERT int (1) NOT NULL DEFAULT \"0\",EXPORTIERT int (1) NOT NULL DEFAULT \"0\""));

    // The same values in the form for a prepared statement: one question mark for each written
    // column, and the values beside it, trimmed and without quotes. The number is passed as the
    // text 2.50 without the padding that it has in a script.
    const SqlListe werte = fld_werte(t);
    EXPECT_EQ(werte.liste, QStringLiteral("?,?,?"));
    EXPECT_EQ(werte.werte, (QList<QVariant>{QStringLiteral("K1"), QStringLiteral("MUELLER"), QStringLiteral("2.50")}));

    // A field type without a written form puts its asterisks into the list in place of a question
    // mark and adds no value. The count of question marks and the count of values therefore stay
    // equal: one each for these two fields.
    const vz::db::Cursor &mitZeit = tabelle(QStringLiteral("t"), {feld("a", FieldType::Character, 2), feld("z", FieldType::DateTime)},
                                            {{QStringLiteral("x"), QDateTime()}});
    EXPECT_EQ(fld_werte(mitZeit).liste, QStringLiteral("?,***"));
    EXPECT_EQ(fld_werte(mitZeit).werte.size(), 1);
}

TEST_F(Dbf2sql, WritesOneCreationLineAndOneInsertionPerRow)
{
    // a new script begins with the session it needs
    const QString kopf = QStringLiteral("SET character_set_client=utf8mb4, character_set_connection=utf8mb4, "
                                        "character_set_results=utf8mb4;\r\n")
                         + glSQLModusAnweisung() + QStringLiteral(";\r\n");
    EXPECT_EQ(dbf2sqlKopf().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), kopf);
    const QString erzeugen = QStringLiteral("CREATE TABLE IF NOT EXISTS kund (KUND_NR char(5  ),BETRAG decimal(6  ,2 ),"
                                            "AKTIV int (1) NOT NULL DEFAULT \"0\") CHARACTER SET utf8mb4;\r\n");
    const QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 5), feld("betrag", FieldType::Numeric, 6, 2),
                                         feld("aktiv", FieldType::Logical)};
    // A source without rows still gives the session lines and the creation line, so the table
    // exists afterwards.
    vz::db::Cursor &leer = tabelle(QStringLiteral("leer"), felder);
    EXPECT_EQ(geschrieben(leer, QStringLiteral("kund")), kopf + erzeugen);

    vz::db::Cursor &t = tabelle(QStringLiteral("kund"), felder,
                                {{QStringLiteral("K1"), 2.5, true}, {QStringLiteral("K2"), -1.0, false}});
    // The trailing blanks of betrag survive here because aktiv follows it; only the end of the
    // whole list is trimmed.
    const QString zeilen = erzeugen + QStringLiteral("insert into kund(kund_nr,betrag,aktiv) values ('K1',2.50  ,1);\r\n"
                                                     "insert into kund(kund_nr,betrag,aktiv) values ('K2',-1.00 ,0);\r\n");
    const QString text = geschrieben(t, QStringLiteral("kund"));
    EXPECT_EQ(text, kopf + zeilen);
    EXPECT_TRUE(t.eof()); // the source stands past its last row

    // the same source under another name: the lines differ only in the name
    QString anders = geschrieben(t, QStringLiteral("kund2"));
    // The cursor still stood past its last row from the call before, so equal text also shows that
    // dbf2sql starts at the first row by itself.
    EXPECT_EQ(anders.replace(QStringLiteral("kund2"), QStringLiteral("kund")), text);

    // a second table into the same script: its lines follow, the session lines are not repeated
    {
        // Both calls write into the same open buffer. The tables carry the same name in the
        // script, so the second creation line is simply the first one again.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(dbf2sql(puffer, t, QStringLiteral("kund")));
        ASSERT_TRUE(dbf2sql(puffer, leer, QStringLiteral("kund")));
        EXPECT_EQ(QString::fromUtf8(puffer.data()), kopf + zeilen + erzeugen);
    }

    // rows marked deleted are not written; without a source argument the selected cursor is the source
    ASSERT_TRUE(t.first().ok());
    // Marks the row K1, on which first() has just placed the cursor. Only K2 is expected in the
    // next script.
    ASSERT_TRUE(t.remove().ok());
    ASSERT_TRUE(session->select(QStringLiteral("kund")).ok());
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(dbf2sql(puffer, QStringLiteral("kund")));
    // Split at the line ends, zeilen has the creation as part 0, the row K1 as part 1 and the row
    // K2 as part 2. section() returns the part without its line end, which is why it is added
    // again.
    EXPECT_EQ(QString::fromUtf8(puffer.data()), kopf + erzeugen + zeilen.section(QStringLiteral("\r\n"), 2, 2)
                                                    + QStringLiteral("\r\n"));
    EXPECT_EQ(fld_setup(), fld_setup(t));
    // With no cursor selected there is no source: the lists are empty, and dbf2sql reports
    // failure.
    session->selectNone();
    EXPECT_EQ(fld_names(), QString());
    EXPECT_FALSE(dbf2sql(puffer, QStringLiteral("kund")));
}

TEST_F(Dbf2sql, PasswordsOfTheUserTableAreWrittenAsTheirDigest)
{
    // The same three fields serve all the cases; whether passwort is treated as a password depends
    // on the alias alone.
    const QList<vz::db::FieldDef> felder{feld("user_nr", FieldType::Character, 10), feld("passwort", FieldType::Character, 128),
                                         feld("name1", FieldType::Character, 30)};
    struct Case {
        const char *alias;
        QString gespeichert;
        QString names;
        QString content;
    };
    const QString hash = vz::hashPassword(QStringLiteral("geheim"));
    // In a table with the alias user, in either case, the stored password is decrypted,
    // web-encoded and then hashed. The digest is therefore taken from the encoded text: the
    // password " it's " is trimmed, its quote becomes a backtick, and the MD5 of it`s is written.
    const Case cases[] = {
        {"user", glCrypt(QStringLiteral("geheim")), QStringLiteral("user_nr,passwort,name1"),
         QStringLiteral("'U1','") + md5(QStringLiteral("geheim")) + QStringLiteral("','Meier'")},
        {"USER", glCrypt(QStringLiteral(" it's ")), QStringLiteral("user_nr,passwort,name1"),
         QStringLiteral("'U1','") + md5(QStringLiteral("it`s")) + QStringLiteral("','Meier'")},
        {"user", glCrypt(QStringLiteral("Käse€")), QStringLiteral("user_nr,passwort,name1"),
         QStringLiteral("'U1','") + md5(QStringLiteral("Käse€")) + QStringLiteral("','Meier'")},
        // a salted hash has no plain text: the column is not mirrored
        {"user", hash, QStringLiteral("user_nr,name1"), QStringLiteral("'U1','Meier'")},
        // another stem: no password rule
        {"gluser", QStringLiteral("klar"), QStringLiteral("user_nr,passwort,name1"), QStringLiteral("'U1','klar','Meier'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alias);
        // The stored password is padded to the full 128 characters of its field, so the trailing
        // blanks have to be dropped before it is decrypted or recognised as a hash.
        const vz::db::Cursor &t = tabelle(QString::fromUtf8(c.alias), felder,
                                          {{QStringLiteral("U1"), vz::db::padText(c.gespeichert, 128), QStringLiteral("Meier")}});
        EXPECT_EQ(fld_names(t), c.names);
        EXPECT_EQ(fld_content(t), c.content);
        // The plain password must not reach the script, whichever way the column is handled.
        EXPECT_FALSE(fld_content(t).contains(QLatin1String("geheim")));
        // A column that is left out has to be missing from the names and the values alike. Two
        // commas in the names mean three values; the case with the salted hash has one comma and
        // two values.
        EXPECT_EQ(fld_werte(t).werte.size(), c.names.count(QLatin1Char(',')) + 1);
    }
}

using Dbf2sqlMariaDb = WebTest;

namespace {

// The sessions a script may meet: the server's standard mode (strict), a
// server started with NO_BACKSLASH_ESCAPES, and a session that set it itself.
enum class Modus { Standard, ServerOhneEscapes, SitzungOhneEscapes };

const char *modusName(Modus m)
{
    return m == Modus::Standard ? "standard mode" : m == Modus::ServerOhneEscapes ? "server without backslash escapes"
                                                                                 : "session without backslash escapes";
}

// The mode is appended to those the session already has, so the server's strictness stays in force
// and only the reading of backslashes changes.
const QString kSitzungOhneEscapes = QStringLiteral("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_BACKSLASH_ESCAPES')");

// Loads the script with the command-line client, as an administrator would.
vz::test::ToolRun mitClient(Modus m, const QString &skript, const QStringList &optionen = {})
{
    // The mode statement stands before the script, so the session lines of the script run after it
    // and have the last word. The mode of the whole server is not set here; the calling test does
    // that beforehand.
    return vz::test::mariaDbSql((m == Modus::SitzungOhneEscapes ? kSitzungOhneEscapes + QStringLiteral(";\n") : QString())
                                    + skript,
                                QStringLiteral("web"), optionen);
}

// Sends the script line by line over a connection of its own, as the script
// runners do; the connection only asks for the character set.
void zeilenweise(Modus m, const QString &skript)
{
    auto web = vz::db::OutsideConnection::open(vz::test::mariaDbServer()->dsn, {{QStringLiteral("CHARSET"), QStringLiteral("utf8mb4")}});
    // A failing ASSERT leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to check a table that was
    // never filled.
    ASSERT_TRUE(web.ok());
    if (m == Modus::SitzungOhneEscapes) {
        ASSERT_TRUE((*web)->execute(kSitzungOhneEscapes).ok());
    }
    // Cutting at the line ends gives whole statements because line ends inside a text are written
    // as escapes. The empty piece after the last line end is skipped.
    for (const QString &zeile : skript.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const auto s = (*web)->execute(zeile);
        // The statement is cut to 300 characters in the message, since an insertion with a long
        // memo can run to many thousands.
        ASSERT_TRUE(s.ok()) << zeile.left(300).toStdString() << "\n" << s.error().nativeText.toStdString();
    }
}

// Rows read without ORDER BY come in no fixed order, so both the expected and the stored values
// are sorted before they are compared.
QStringList sortiert(QStringList l)
{
    l.sort();
    return l;
}

// Upper case matches what the HEX function of MariaDB returns. Comparing the bytes in hex keeps
// the character set of the reading connection out of the result.
QString hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

} // namespace

// Texts that hold backslashes, quotes and line ends come back as the web
// encoding wrote them, however the server reads backslashes, and no text ends
// its quotes: the script sets the session it was written for.
TEST_F(Dbf2sqlMariaDb, WrittenScriptsStoreTheReplacedTextsWhateverTheServersMode)
{
    VAZIDO_REQUIRE_MARIADB();
    const QList<vz::db::FieldDef> felder{feld("name", FieldType::Character, 60), feld("notiz", FieldType::Memo),
                                         feld("betrag", FieldType::Numeric, 8, 2), feld("lfd", FieldType::Integer),
                                         feld("datum", FieldType::Date), feld("satz", FieldType::Double),
                                         feld("aktiv", FieldType::Logical), feld("exportiert", FieldType::Logical)};
    // The first two members go into the local cursor. The other two are what the web table must
    // hold, after the web encoding but with all SQL escapes undone again.
    struct Zeile {
        QString name;
        QString notiz;
        QString nameGespeichert;
        QString notizGespeichert;
    };
    // The expected texts show where the encoding changes something and where it must not. A memo
    // of three backslashes is written as six and comes back as three. The name that tries to add
    // values of its own loses its last blank to the trimming and has its quotes turned into
    // backticks, but is stored as one text.
    const Zeile zeilen[] = {
        {QStringLiteral("O'Neil & Söhne?"), QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("O`Neil & SöhneFRAGEZ"),
         QStringLiteral("Zeile 1\nZeile 2")},
        {QStringLiteral("C:\\dat\\neu\\"), QStringLiteral("\\'; DROP TABLE probe; --"), QStringLiteral("C:\\dat\\neu\\"),
         QStringLiteral("\\`; DROP TABLE probe; --")},
        // where a backslash were a plain character, \' would end the text and the rest would run
        {QStringLiteral("x\\', CURRENT_USER(), 1, 1, '', 1, 1) -- "), QStringLiteral("\\\\\\"),
         QStringLiteral("x\\`, CURRENT_USER(), 1, 1, ``, 1, 1) --"), QStringLiteral("\\\\\\")},
        {QStringLiteral("a\r\nb"), QStringLiteral("x\ty\x1az"), QStringLiteral("a+\nb"), QStringLiteral("x\ty\x1az")},
        {QStringLiteral("ä ö ü ß € 😀"), QStringLiteral("\"zitiert\""), QStringLiteral("ä ö ü ß € 😀"), QStringLiteral("zitiert")},
    };
    QList<QList<QVariant>> werte;
    for (const Zeile &z : zeilen)
        werte << QList<QVariant>{z.name, z.notiz, 2.5, 123456, QDate(2026, 3, 16), 12.5, true, true};
    vz::db::Cursor &t = tabelle(QStringLiteral("probe"), felder, werte);
    const QString skript = geschrieben(t, QStringLiteral("probe"));
    // every statement is one line: the two of the session, the creation, the insertions
    EXPECT_EQ(skript.count(QStringLiteral("\r\n")), 3 + int(std::size(zeilen)));
    // Equal to the count above, so no line feed stands in the script without its carriage return.
    // With five rows both counts are 8; a raw line feed from the memo "Zeile 1" would make this
    // one larger.
    EXPECT_EQ(skript.count(QLatin1Char('\n')), 3 + int(std::size(zeilen)));

    QStringList namenErwartet, notizenErwartet;
    for (const Zeile &z : zeilen) {
        namenErwartet << hex(z.nameGespeichert);
        notizenErwartet << hex(z.notizGespeichert);
    }
    const auto pruefen = [&](const char *wie) {
        SCOPED_TRACE(wie);
        EXPECT_EQ(sortiert(vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(name) FROM probe"))), sortiert(namenErwartet));
        EXPECT_EQ(sortiert(vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(notiz) FROM probe"))), sortiert(notizenErwartet));
        // All rows hold the same values in these columns, so DISTINCT leaves a single line. The
        // source has exportiert set to true, but the field is not inserted, and the table's
        // default gives 0.
        EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT DISTINCT CONCAT(betrag, '|', lfd, '|', datum, '|', satz, '|', "
                                                         "aktiv, '|', exportiert) FROM probe")),
                  QStringList{QStringLiteral("2.50|123456|2026-03-16|12.5|1|0")});
    };
    for (const Modus m : {Modus::Standard, Modus::ServerOhneEscapes, Modus::SitzungOhneEscapes}) {
        SCOPED_TRACE(modusName(m));
        // Each round needs an empty database: the creation line does nothing if the table is
        // already there, and the rows of the round before would be counted as well.
        ASSERT_TRUE(vz::test::resetMariaDbDatabase());
        if (m == Modus::ServerOhneEscapes) {
            // This comes before the connections of this round are opened, because a MariaDB
            // session takes over the server's mode when it connects.
            ASSERT_TRUE(vz::test::addMariaDbServerModes(QStringLiteral("NO_BACKSLASH_ESCAPES")));
        }

        ASSERT_NO_FATAL_FAILURE(zeilenweise(m, skript));
        pruefen("line by line");

        // Removes the rows of the first run, so that the client has to create and fill the table
        // by itself.
        ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE probe")).exitCode, 0);
        const vz::test::ToolRun client = mitClient(m, skript);
        ASSERT_EQ(client.exitCode, 0) << client.output.toStdString();
        pruefen("command-line client");
    }
}

// What the local fields hold comes back from the web database equal: cents
// beyond single precision, prices with four decimals, whole numbers of ten
// and eighteen places, doubles beyond a million, memos beyond 64 KB.
TEST_F(Dbf2sqlMariaDb, NumbersAndMemosComeBackFromTheWebDatabaseEqual)
{
    VAZIDO_REQUIRE_MARIADB();
    const QList<vz::db::FieldDef> felder{feld("lfd", FieldType::Integer),         feld("betrag", FieldType::Numeric, 12, 2),
                                         feld("preis", FieldType::Numeric, 10, 4), feld("nr", FieldType::Numeric, 10),
                                         feld("gross", FieldType::Numeric, 18),   feld("klein", FieldType::Numeric, 4, 1),
                                         feld("satz", FieldType::Double),         feld("notiz", FieldType::Memo)};
    QString lang;
    for (int i = 0; i < 5000; ++i)
        lang += QStringLiteral("Zeile %1 äöü €\n").arg(i, 4, 10, QLatin1Char('0'));
    // Each line takes 22 bytes in UTF-8, which makes 110000 bytes in all. That is more than the
    // 65535 bytes of a plain text column and needs the longtext definition.
    ASSERT_GT(lang.toUtf8().size(), 70000);
    // in the text form of the writer, as the web database must give them back
    struct Zeile {
        QList<QVariant> werte;
        const char *gelesen; // lfd|betrag|preis|nr|gross|klein|satz
    };
    // The values sit at the edges of the column types. At 131072.01 single precision has steps of
    // about 0.016 and would lose the cent; 2147483648 is one more than a signed 32-bit column can
    // hold. The eighteen nines are given as text because a double cannot hold them exactly. A zero
    // in klein is read as 0.0, since the decimal column keeps its one place.
    const Zeile zeilen[] = {
        {{1, 1234567.89, 1234.5678, 9999999999.0, QStringLiteral("999999999999999999"), 99.9, 12345678.91, lang},
         "1|1234567.89|1234.5678|9999999999|999999999999999999|99.9|12345678.91"},
        {{2, 131072.01, 99999.9999, -999999999.0, QStringLiteral("-99999999999999999"), -9.9, 1e12 + 0.25, QStringLiteral("kurz")},
         "2|131072.01|99999.9999|-999999999|-99999999999999999|-9.9|1000000000000.25"},
        {{3, -99999999.99, 0.0001, 2147483648.0, QStringLiteral("0"), 0.0, -0.01, QString()},
         "3|-99999999.99|0.0001|2147483648|0|0.0|-0.01"},
        {{4, 999999999.99, -9999.9999, 0.0, QStringLiteral("1"), 0.1, 999999.99, QStringLiteral("ä")},
         "4|999999999.99|-9999.9999|0|1|0.1|999999.99"},
    };
    QList<QList<QVariant>> werte;
    QStringList erwartet, memos;
    for (const Zeile &z : zeilen) {
        werte << z.werte;
        erwartet << QString::fromUtf8(z.gelesen);
        // Position 7 is the memo. An empty memo has a digest too, so the third row is compared
        // like the others.
        memos << QString::fromLatin1(QCryptographicHash::hash(z.werte.at(7).toString().toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    vz::db::Cursor &t = tabelle(QStringLiteral("zahlen"), felder, werte);
    const QString skript = geschrieben(t, QStringLiteral("zahlen"));

    const auto pruefen = [&](const char *wie) {
        SCOPED_TRACE(wie);
        // CONCAT_WS leaves out NULL values, so a column stored as NULL would shorten the line and
        // fail the comparison. The rows were given with rising lfd, which is the order asked for
        // here.
        EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT CONCAT_WS('|', lfd, betrag, preis, nr, gross, klein, "
                                                         "CAST(satz AS CHAR)) FROM zahlen ORDER BY lfd")),
                  erwartet);
        // SHA2 also returns lower-case hex, so the digests compare directly. A difference is
        // reported as two short digests and not as the long memo itself.
        EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT SHA2(notiz, 256) FROM zahlen ORDER BY lfd")), memos);
    };
    ASSERT_NO_FATAL_FAILURE(zeilenweise(Modus::Standard, skript));
    pruefen("line by line");
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE zahlen")).exitCode, 0);
    const vz::test::ToolRun client = mitClient(Modus::Standard, skript);
    ASSERT_EQ(client.exitCode, 0) << client.output.toStdString();
    pruefen("command-line client");

    // and through the program's own reading, as the values of the web encoding
    const int h = glSQLConnect(vz::test::mariaDbServer()->dsn);
    ASSERT_GT(h, 0);
    ASSERT_TRUE(glSQLExec(h, QStringLiteral("SELECT lfd, betrag, preis, nr, gross, satz FROM zahlen ORDER BY lfd"),
                          QStringLiteral("curZahlen")));
    vz::db::Cursor *gelesen = session->cursor(QStringLiteral("curZahlen"));
    ASSERT_NE(gelesen, nullptr);
    ASSERT_TRUE(gelesen->first().ok());
    // Writing the script left this cursor past its last row. Both cursors start at their first row
    // and are then moved forward together, which pairs the rows because both are in the order of
    // lfd.
    ASSERT_TRUE(t.first().ok());
    for (int zeile = 0; zeile < int(std::size(zeilen)); ++zeile) {
        SCOPED_TRACE(zeile);
        const QList<QVariant> w = gelesen->values();
        EXPECT_EQ(vz::db::roundedText(w.at(1), 2), vz::db::roundedText(t.value(1), 2));
        EXPECT_EQ(vz::db::roundedText(w.at(2), 4), vz::db::roundedText(t.value(2), 4));
        EXPECT_EQ(vz::db::roundedText(w.at(3), 0), vz::db::roundedText(t.value(3), 0));
        EXPECT_EQ(vz::db::roundedText(w.at(4), 0), vz::db::roundedText(t.value(4), 0));
        // The query leaves out klein, so satz is column 5 in the result but column 6 in the
        // source. The script holds doubles with two decimals, so the source is rounded to two
        // before the comparison.
        EXPECT_EQ(w.at(5).toDouble(), vz::db::roundedText(t.value(6), 2)->toDouble());
        ASSERT_TRUE(gelesen->skip().ok());
        ASSERT_TRUE(t.skip().ok());
    }
    glSQLDisconnect(h);
}

// The command-line client loads a script on its own: a strict server takes
// its empty dates, and non-ASCII text arrives whole though the client and
// the database speak another character set.
TEST_F(Dbf2sqlMariaDb, AScriptLoadsOnItsOwnWithTheCommandLineClient)
{
    VAZIDO_REQUIRE_MARIADB();
    // Sets the database to a character set that has no place for the emoji in the text below. Only
    // the character set named in the script's session and creation lines can carry it through.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("ALTER DATABASE web CHARACTER SET latin1 COLLATE latin1_swedish_ci"), QString())
                  .exitCode,
              0);
    const QList<vz::db::FieldDef> felder{feld("name", FieldType::Character, 40), feld("datum", FieldType::Date),
                                         feld("notiz", FieldType::Memo)};
    const QString text = QStringLiteral("Grünpflege Straße ä ö ü ß € 😀");
    vz::db::Cursor &t = tabelle(QStringLiteral("probe"), felder,
                                {{text, QDate(), text}, {QStringLiteral("zwei"), QDate(2026, 3, 16), QString()}});
    const QString skript = geschrieben(t, QStringLiteral("probe"));
    const vz::test::ToolRun client =
        mitClient(Modus::Standard, skript, {QStringLiteral("--default-character-set=latin1")});
    ASSERT_EQ(client.exitCode, 0) << client.output.toStdString();
    // The empty date sorts first, so the long text is the expected first line. CONCAT would return
    // NULL for a NULL argument, so the result also shows that the empty memo was stored as an
    // empty text.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT CONCAT(HEX(name), '|', HEX(notiz), '|', datum) FROM probe ORDER BY datum")),
              (QStringList{hex(text) + u'|' + hex(text) + QStringLiteral("|0000-00-00"),
                           hex(QStringLiteral("zwei")) + QStringLiteral("||2026-03-16")}));
}
