#include "platform/core/password.h"
#include "platform/db/outside.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/dbf2sql.h"
#include "programs/glutil/gltext.h"
#include "tests/programs/webtest.h"

#include <QBuffer>
#include <QCryptographicHash>

using namespace webtest;
using vz::db::FieldType;

namespace {

QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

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
    const Case cases[] = {
        {QStringLiteral("abc"), "abc"},
        {QStringLiteral("a\\b"), "a\\\\b"},
        {QStringLiteral("a'b\"c"), "a\\'b\\\"c"},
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
    const Case cases[] = {
        {feld("kund_nr", FieldType::Character, 10), "KUND_NR char(10 )"},
        {feld("kz", FieldType::Character, 1), "KZ char(1  )"},
        {feld("bem", FieldType::Character, 254), "BEM char(254)"},
        {feld("nr", FieldType::Numeric, 6), "NR int(6  )"},
        {feld("betrag", FieldType::Numeric, 10, 2), "BETRAG float(10 ,2 )"},
        {feld("lfd", FieldType::Integer), "LFD int(4  )"},
        {feld("datum", FieldType::Date), "DATUM date"},
        {feld("notiz", FieldType::Memo), "NOTIZ text"},
        {feld("satz", FieldType::Double, 0, 4), "SATZ double(8  ,2)"},
        {feld("aktiv", FieldType::Logical), "AKTIV int (1) NOT NULL DEFAULT \"0\""},
        {feld("zeit", FieldType::DateTime), "ZEIT ***"},
        {feld("datei", FieldType::MemoBinary), "DATEI ***"},
        {feld("pdfpräfix", FieldType::Character, 5), "PDFPRÄFIX char(5  )"},
    };
    QStringList alle;
    QList<vz::db::FieldDef> felder;
    for (const Case &c : cases) {
        EXPECT_EQ(fld_setup(tabelle(QStringLiteral("t"), {c.feld})), QString::fromUtf8(c.definition));
        session->close(QStringLiteral("t"));
        alle << QString::fromUtf8(c.definition);
        felder << c.feld;
    }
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
    const QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 5), feld("iuser_nr", FieldType::Character, 10),
                                         feld("betrag", FieldType::Numeric, 6, 2), feld(" INDIZIERT ", FieldType::Logical),
                                         feld("exportiert", FieldType::Logical)};
    const vz::db::Cursor &t =
        tabelle(QStringLiteral("kund"), felder, {{QStringLiteral("K1   "), QStringLiteral("MUELLER   "), 2.5, true, true}});
    EXPECT_EQ(fld_names(t), QStringLiteral("kund_nr,loginname,betrag"));
    // the blanks after the last number go with the trimming of the list
    EXPECT_EQ(fld_content(t), QStringLiteral("'K1','MUELLER',2.50"));
    EXPECT_EQ(fld_setup(t), QStringLiteral("KUND_NR char(5  ),IUSER_NR char(10 ),BETRAG float(6  ,2 ),"
                                           "INDIZIERT int (1) NOT NULL DEFAULT \"0\",EXPORTIERT int (1) NOT NULL DEFAULT \"0\""));

    const SqlListe werte = fld_werte(t);
    EXPECT_EQ(werte.liste, QStringLiteral("?,?,?"));
    EXPECT_EQ(werte.werte, (QList<QVariant>{QStringLiteral("K1"), QStringLiteral("MUELLER"), QStringLiteral("2.50")}));

    const vz::db::Cursor &mitZeit = tabelle(QStringLiteral("t"), {feld("a", FieldType::Character, 2), feld("z", FieldType::DateTime)},
                                            {{QStringLiteral("x"), QDateTime()}});
    EXPECT_EQ(fld_werte(mitZeit).liste, QStringLiteral("?,***"));
    EXPECT_EQ(fld_werte(mitZeit).werte.size(), 1);
}

TEST_F(Dbf2sql, WritesOneCreationLineAndOneInsertionPerRow)
{
    const QList<vz::db::FieldDef> felder{feld("kund_nr", FieldType::Character, 5), feld("betrag", FieldType::Numeric, 6, 2),
                                         feld("aktiv", FieldType::Logical)};
    vz::db::Cursor &leer = tabelle(QStringLiteral("leer"), felder);
    EXPECT_EQ(geschrieben(leer, QStringLiteral("kund")),
              QStringLiteral("CREATE TABLE IF NOT EXISTS kund (KUND_NR char(5  ),BETRAG float(6  ,2 ),"
                             "AKTIV int (1) NOT NULL DEFAULT \"0\");\r\n"));

    vz::db::Cursor &t = tabelle(QStringLiteral("kund"), felder,
                                {{QStringLiteral("K1"), 2.5, true}, {QStringLiteral("K2"), -1.0, false}});
    const QString text = geschrieben(t, QStringLiteral("kund"));
    EXPECT_EQ(text, QStringLiteral("CREATE TABLE IF NOT EXISTS kund (KUND_NR char(5  ),BETRAG float(6  ,2 ),"
                                   "AKTIV int (1) NOT NULL DEFAULT \"0\");\r\n"
                                   "insert into kund(kund_nr,betrag,aktiv) values ('K1',2.50  ,1);\r\n"
                                   "insert into kund(kund_nr,betrag,aktiv) values ('K2',-1.00 ,0);\r\n"));
    EXPECT_TRUE(t.eof()); // the source stands past its last row

    // the same source under another name: the lines differ only in the name
    QString anders = geschrieben(t, QStringLiteral("kund2"));
    EXPECT_EQ(anders.replace(QStringLiteral("kund2"), QStringLiteral("kund")), text);

    // rows marked deleted are not written; without a source argument the selected cursor is the source
    ASSERT_TRUE(t.first().ok());
    ASSERT_TRUE(t.remove().ok());
    ASSERT_TRUE(session->select(QStringLiteral("kund")).ok());
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(dbf2sql(puffer, QStringLiteral("kund")));
    EXPECT_EQ(QString::fromUtf8(puffer.data()), text.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n")
                                                    + text.section(QStringLiteral("\r\n"), 2, 2) + QStringLiteral("\r\n"));
    EXPECT_EQ(fld_setup(), fld_setup(t));
    session->selectNone();
    EXPECT_EQ(fld_names(), QString());
    EXPECT_FALSE(dbf2sql(puffer, QStringLiteral("kund")));
}

TEST_F(Dbf2sql, PasswordsOfTheUserTableAreWrittenAsTheirDigest)
{
    const QList<vz::db::FieldDef> felder{feld("user_nr", FieldType::Character, 10), feld("passwort", FieldType::Character, 128),
                                         feld("name1", FieldType::Character, 30)};
    struct Case {
        const char *alias;
        QString gespeichert;
        QString names;
        QString content;
    };
    const QString hash = vz::hashPassword(QStringLiteral("geheim"));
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
        const vz::db::Cursor &t = tabelle(QString::fromUtf8(c.alias), felder,
                                          {{QStringLiteral("U1"), vz::db::padText(c.gespeichert, 128), QStringLiteral("Meier")}});
        EXPECT_EQ(fld_names(t), c.names);
        EXPECT_EQ(fld_content(t), c.content);
        EXPECT_FALSE(fld_content(t).contains(QLatin1String("geheim")));
        EXPECT_EQ(fld_werte(t).werte.size(), c.names.count(QLatin1Char(',')) + 1);
    }
}

using Dbf2sqlMariaDb = WebTest;

TEST_F(Dbf2sqlMariaDb, WrittenScriptsRunOnTheWebDatabaseAndStoreTheReplacedTexts)
{
    VAZIDO_REQUIRE_MARIADB();
    const QList<vz::db::FieldDef> felder{feld("name", FieldType::Character, 40), feld("notiz", FieldType::Memo),
                                         feld("betrag", FieldType::Numeric, 8, 2), feld("lfd", FieldType::Integer),
                                         feld("datum", FieldType::Date), feld("satz", FieldType::Double),
                                         feld("aktiv", FieldType::Logical), feld("exportiert", FieldType::Logical)};
    struct Zeile {
        QString name;
        QString notiz;
        QString nameGespeichert;
        QString notizGespeichert;
    };
    const Zeile zeilen[] = {
        {QStringLiteral("O'Neil & Söhne?"), QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("O`Neil & SöhneFRAGEZ"),
         QStringLiteral("Zeile 1\nZeile 2")},
        {QStringLiteral("C:\\dat\\neu\\"), QStringLiteral("\\'; DROP TABLE t; --"), QStringLiteral("C:\\dat\\neu\\"),
         QStringLiteral("\\`; DROP TABLE t; --")},
        {QStringLiteral("a\r\nb"), QStringLiteral("x\ty\x1az"), QStringLiteral("a+\nb"), QStringLiteral("x\ty\x1az")},
        {QStringLiteral("ä ö ü ß € 😀"), QStringLiteral("\"zitiert\""), QStringLiteral("ä ö ü ß € 😀"), QStringLiteral("zitiert")},
    };
    QList<QList<QVariant>> werte;
    for (const Zeile &z : zeilen)
        werte << QList<QVariant>{z.name, z.notiz, 2.5, 123456, QDate(2026, 3, 16), 12.5, true, true};
    vz::db::Cursor &t = tabelle(QStringLiteral("probe"), felder, werte);

    const QString skript = geschrieben(t, QStringLiteral("probe"));
    // every statement is one line
    EXPECT_EQ(skript.count(QStringLiteral("\r\n")), 1 + int(std::size(zeilen)));
    EXPECT_EQ(skript.count(QLatin1Char('\n')), 1 + int(std::size(zeilen)));

    // sent line by line, as the script runners do
    auto web = vz::db::OutsideConnection::open(vz::test::mariaDbServer()->dsn, {{QStringLiteral("CHARSET"), QStringLiteral("utf8mb4")}});
    ASSERT_TRUE(web.ok());
    for (const QString &zeile : skript.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const auto s = (*web)->execute(zeile);
        ASSERT_TRUE(s.ok()) << zeile.toStdString() << "\n" << s.error().nativeText.toStdString();
    }
    const QStringList namen = vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(name) FROM probe ORDER BY lfd, name"));
    const QStringList notizen = vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(notiz) FROM probe"));
    QStringList namenErwartet, notizenErwartet;
    for (const Zeile &z : zeilen) {
        namenErwartet << QString::fromLatin1(z.nameGespeichert.toUtf8().toHex().toUpper());
        notizenErwartet << QString::fromLatin1(z.notizGespeichert.toUtf8().toHex().toUpper());
    }
    namenErwartet.sort();
    QStringList namenSortiert = namen;
    namenSortiert.sort();
    EXPECT_EQ(namenSortiert, namenErwartet);
    QStringList notizenSortiert = notizen;
    notizenSortiert.sort();
    notizenErwartet.sort();
    EXPECT_EQ(notizenSortiert, notizenErwartet);
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT DISTINCT CONCAT(betrag, '|', lfd, '|', datum, '|', satz, '|', "
                                                     "aktiv, '|', exportiert) FROM probe")),
              QStringList{QStringLiteral("2.50|123456|2026-03-16|12.50|1|0")});

    // the command-line client reads the same script alike
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE probe")).exitCode, 0);
    const vz::test::ToolRun client = vz::test::mariaDbSql(skript);
    ASSERT_EQ(client.exitCode, 0) << client.output.toStdString();
    QStringList nochmal = vz::test::mariaDbColumn(QStringLiteral("SELECT HEX(name) FROM probe"));
    nochmal.sort();
    EXPECT_EQ(nochmal, namenErwartet);
}
