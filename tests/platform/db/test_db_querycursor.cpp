// Working cursors made from a query: the fields they are typed with, the
// values they hold (as a cursor over the queried table reads them), the
// record numbers in the result's order, what they do afterwards and what a
// refusal leaves - on both engines.

#include "tests/support/dbsession.h"

#include <QDate>
#include <QDateTime>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

const char *const kArtikel = R"(
table art
kind shared
field nr      C 6
field name    C 10
field preis   N 10 2
field menge   N 6 0
field gross   N 18 3
field faktor  B 4
field tag     D
field zeit    T
field ja      L
field notiz   M
field zahl    I
field bild    MB
field frei    C 8 null
field freinum N 8 2 null
tag art_1     nr unique
tag art_2     STR(preis,10,2)+nr
end
table lief
kind shared
field nr      C 6
field art     C 6
field name    C 20
end
)";

RowValues artikel(const char *nr, const QString &name, double preis, int menge, const QString &gross, double faktor,
                  QDate tag, QDateTime zeit, bool ja, const QString &notiz, int zahl, const QByteArray &bild,
                  const QVariant &frei, const QVariant &freinum)
{
    return {{QStringLiteral("nr"), QString::fromLatin1(nr)},
            {QStringLiteral("name"), name},
            {QStringLiteral("preis"), preis},
            {QStringLiteral("menge"), menge},
            {QStringLiteral("gross"), gross},
            {QStringLiteral("faktor"), faktor},
            {QStringLiteral("tag"), tag},
            {QStringLiteral("zeit"), zeit},
            {QStringLiteral("ja"), ja},
            {QStringLiteral("notiz"), notiz},
            {QStringLiteral("zahl"), zahl},
            {QStringLiteral("bild"), bild},
            {QStringLiteral("frei"), frei},
            {QStringLiteral("freinum"), freinum}};
}

QList<SeedRows> artikelRows()
{
    const QDateTime mittag(QDate(2024, 3, 1), QTime(12, 30, 5));
    return {{QStringLiteral("art"),
             {artikel("A1", QStringLiteral("Schraube"), 1.25, 100, QStringLiteral("12345678901234.125"), 0.5,
                      QDate(2024, 1, 31), mittag, true, QStringLiteral("zwei\nZeilen"), 7, QByteArray("\x00\x01", 2),
                      QStringLiteral("frei"), 2.5),
              artikel("B22", QStringLiteral("Müßig äö"), -3.5, 0, QStringLiteral("-0.001"), -1.0 / 3, QDate(),
                      QDateTime(), false, QString(), -2147483647, QByteArray(), QVariant(), QVariant()),
              artikel("C333", QString(), 0, -99999, QStringLiteral("0"), 1e15, QDate(1, 1, 1), mittag.addDays(-1),
                      true, QStringLiteral("  Blanks vorn"), 0, QByteArray("bytes"), QString(), 0.0)}},
            {QStringLiteral("lief"),
             {{{QStringLiteral("nr"), QStringLiteral("L1")},
               {QStringLiteral("art"), QStringLiteral("A1")},
               {QStringLiteral("name"), QStringLiteral("Lieferant")}}}}};
}

class DbQueryCursor : public DbSessionTest {
protected:
    const char *dictionary() const override { return kArtikel; }
    QList<SeedRows> seeds() const override { return artikelRows(); }

    // Every value of every row of `c` in its order, with its record number.
    static QList<QList<QVariant>> rowsOf(Cursor &c)
    {
        QList<QList<QVariant>> out;
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            QList<QVariant> row{c.recno()};
            for (int i = 0; i < c.table().fields.size(); ++i)
                row.append(c.value(i));
            out.append(row);
            EXPECT_TRUE(c.skip().ok());
        }
        return out;
    }

    // The temporary tables the session's working cursors left in the engine.
    QStringList workingTables(Session &s)
    {
        auto r = s.query(Query(engine() == Engine::Sqlite
                                   ? QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND "
                                                    "name LIKE 'vz\\_w%' ESCAPE '\\' ORDER BY name")
                                   : QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                                    "c.relnamespace WHERE n.oid = pg_my_temp_schema() AND c.relkind = "
                                                    "'r' AND c.relname LIKE 'vz\\_w%' ORDER BY 1")));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const QList<QVariant> &row : r->rows)
                out.append(row.front().toString().trimmed());
        return out;
    }
};

QString allFields()
{
    return QStringLiteral("\"nr\", \"name\", \"preis\", \"menge\", \"gross\", \"faktor\", \"tag\", \"zeit\", \"ja\", "
                          "\"notiz\", \"zahl\", \"bild\", \"frei\", \"freinum\"");
}

void expectSameFields(const QList<FieldDef> &got, const QList<FieldDef> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name.toStdString());
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].decimals, want[i].decimals);
        EXPECT_EQ(got[i].nullable, want[i].nullable);
    }
}

// The fields of the table's columns, their values exactly as a cursor over
// the table reads them (padded texts, rounded and wide numbers, empty and
// null values, bytes), the rows numbered in the result's order.
TEST_P(DbQueryCursor, ColumnsOfATableHoldWhatTheTableHolds)
{
    Session &s = session();
    Cursor &a = use(s, QStringLiteral("art"));
    auto made = s.createCursorFromQuery(
        QStringLiteral("curArt"), Query(QStringLiteral("SELECT %1 FROM {art} ORDER BY \"nr\" DESC").arg(allFields())));
    VZ_ASSERT_OK(made);
    Cursor &c = **made;
    EXPECT_TRUE(c.isWorkingCursor());
    expectSameFields(c.table().fields, a.table().fields);

    auto want = rowsOf(a);
    std::reverse(want.begin(), want.end());
    for (int i = 0; i < want.size(); ++i)
        want[i][0] = qint64(i + 1);
    const auto got = rowsOf(c);
    ASSERT_EQ(got.size(), want.size());
    for (int r = 0; r < want.size(); ++r)
        for (int i = 0; i < want[r].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << i);
            EXPECT_EQ(got[r][i].typeId(), want[r][i].typeId());
            EXPECT_EQ(got[r][i].isNull(), want[r][i].isNull());
            EXPECT_EQ(got[r][i], want[r][i]);
        }

    // the same with the fields given, and from the working cursor again
    auto again = s.createCursorFromQuery(QStringLiteral("curWieder"),
                                         Query(QStringLiteral("SELECT %1 FROM {curArt} WHERE \"nr\" <> 'B22' ORDER BY "
                                                              "\"nr\"")
                                                   .arg(allFields())),
                                         a.table().fields);
    VZ_ASSERT_OK(again);
    const auto second = rowsOf(**again);
    ASSERT_EQ(second.size(), 2);
    for (int i = 1; i < want[0].size(); ++i) {
        EXPECT_EQ(second[0][i], want[2][i]) << "A1, column " << i;
        EXPECT_EQ(second[1][i], want[0][i]) << "C333, column " << i;
    }
    EXPECT_EQ(second[1][0].toLongLong(), 2);
}

// Values an SQL statement stored without the data layer's conversions (a text
// longer than its field and with trailing blanks, a sum with more decimals
// than the field, a logical other than 0/1) are held as the cursor's fields
// hold them; a left join's missing row gives the empty value of a field that
// takes no null and null where the field takes it (a column typed after its
// values gives the empty value).
TEST_P(DbQueryCursor, ValuesAreNormalisedToTheirFields)
{
    Session &s = session();
    VZ_ASSERT_OK(s.execute(Query(QStringLiteral("UPDATE {art} SET \"name\" = 'Überlanger Name  ', \"preis\" = "
                                                "\"preis\" + 0.1 + 0.2 + 0.001, \"frei\" = 'ab   ' WHERE \"nr\" = "
                                                "'A1'"))));
    auto made = s.createCursorFromQuery(
        QStringLiteral("curArt"),
        Query(QStringLiteral("SELECT a.\"nr\", a.\"name\", a.\"preis\", a.\"frei\", l.\"name\" AS lname, l.\"nr\" AS "
                             "\"frei2\", a.\"freinum\" FROM {art} a LEFT JOIN {lief} l ON l.\"art\" = a.\"nr\" ORDER "
                             "BY a.\"nr\"")),
        {FieldDef{QStringLiteral("nr"), FieldType::Character, 4},
         FieldDef{QStringLiteral("name"), FieldType::Character, 10},
         FieldDef{QStringLiteral("preis"), FieldType::Numeric, 10, 2},
         FieldDef{QStringLiteral("frei"), FieldType::Character, 8, 0, true},
         FieldDef{QStringLiteral("lname"), FieldType::Character, 20},
         FieldDef{QStringLiteral("frei2"), FieldType::Character, 6, 0, true},
         FieldDef{QStringLiteral("freinum"), FieldType::Numeric, 8, 2, true}});
    VZ_ASSERT_OK(made);
    Cursor &c = **made;
    const auto rows = rowsOf(c);
    ASSERT_EQ(rows.size(), 3);
    // record number, nr, name, preis, frei, lname, frei2, freinum
    EXPECT_EQ(rows[0][1], QStringLiteral("A1  "));
    EXPECT_EQ(rows[0][2], QStringLiteral("Überlanger"));
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 1.55) << "1.651 rounded";
    EXPECT_EQ(rows[0][4], QStringLiteral("ab      "));
    EXPECT_EQ(rows[0][5], QStringLiteral("Lieferant").leftJustified(20));
    EXPECT_EQ(rows[0][6], QStringLiteral("L1    "));
    EXPECT_EQ(rows[1][1], QStringLiteral("B22 "));
    EXPECT_EQ(rows[1][5], QString(20, u' ')) << "no supplier: the empty text";
    EXPECT_EQ(rows[1][6], QString(6, u' ')) << "no supplier: an inferred column's empty value";
    EXPECT_TRUE(rows[1][7].isNull());
    EXPECT_EQ(rows[2][1], QStringLiteral("C333"));
    EXPECT_EQ(rows[2][4], QString(8, u' ')) << "an empty text stays a text";
    EXPECT_FALSE(rows[2][4].isNull());

    // stored as held: a query over the cursor finds the cut text exactly
    auto n = s.query(Query(QStringLiteral("SELECT count(*) FROM {curArt} WHERE \"name\" = 'Überlanger' AND \"preis\" = "
                                          "1.55 AND \"frei\" = 'ab'")));
    VZ_ASSERT_OK(n);
    EXPECT_EQ(n->rows.front().front().toInt(), 1);
}

// `SELECT *` brings the data layer's own columns as inferred ones: the record
// number an integer, the key text a text as wide as its longest value.
TEST_P(DbQueryCursor, AllColumnsBringTheHiddenOnesAsInferredFields)
{
    Session &s = session();
    struct Case {
        const char *where;
        int rows;
        int keyWidth;
    } cases[] = {{"", 3, 14}, {" WHERE \"nr\" = 'A1'", 1, 12}, {" WHERE \"nr\" = 'X'", 0, 1}};
    int serial = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.where);
        const QString alias = QStringLiteral("curAlle%1").arg(++serial);
        auto made = s.createCursorFromQuery(
            alias, Query(QStringLiteral("SELECT * FROM {art}%1 ORDER BY \"nr\"").arg(QLatin1String(k.where))));
        VZ_ASSERT_OK(made);
        Cursor &c = **made;
        QStringList names;
        for (const FieldDef &f : c.table().fields)
            names.append(f.name);
        EXPECT_EQ(names.join(u','), QStringLiteral("exp_1,nr,name,preis,menge,gross,faktor,tag,zeit,ja,notiz,zahl,"
                                                   "bild,frei,freinum,exp_16"));
        const FieldDef &recno = c.table().fields.front();
        EXPECT_EQ(recno.type, FieldType::Integer);
        const FieldDef &key = c.table().fields.back();
        EXPECT_EQ(key.type, FieldType::Character);
        EXPECT_EQ(key.width, k.keyWidth);
        EXPECT_EQ(*c.count(), k.rows);
        if (k.rows > 0) {
            VZ_ASSERT_OK(c.first());
            EXPECT_EQ(c.value(0).toInt(), 1) << "A1's record number in the table";
            EXPECT_EQ(c.value(15).toString().trimmed(), QStringLiteral("1.25A1"));
        }
    }
}

// The record numbers follow the result's order; the cursor takes appends and
// saves like any working cursor, and a second cursor over it sees them.
TEST_P(DbQueryCursor, RecordNumbersFollowTheResultAndTheCursorWritesOn)
{
    Session &s = session();
    auto made = s.createCursorFromQuery(QStringLiteral("curArt"),
                                        Query(QStringLiteral("SELECT \"nr\", \"preis\" FROM {art} WHERE \"preis\" < ? "
                                                             "ORDER BY \"preis\" DESC"),
                                              {2.0}));
    VZ_ASSERT_OK(made);
    Cursor &c = **made;
    const auto rows = rowsOf(c);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QList<QVariant>{qint64(1), QStringLiteral("A1    "), 1.25}));
    EXPECT_EQ(rows[1], (QList<QVariant>{qint64(2), QStringLiteral("C333  "), 0.0}));
    EXPECT_EQ(rows[2], (QList<QVariant>{qint64(3), QStringLiteral("B22   "), -3.5}));

    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("D4")}, {QStringLiteral("preis"), 9.999}}));
    EXPECT_EQ(c.recno(), 4);
    VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("curArt")}));
    auto n = s.createCursorFromQuery(QStringLiteral("curZwei"),
                                     Query(QStringLiteral("SELECT \"nr\", \"preis\" FROM {curArt} WHERE \"preis\" > 5")));
    VZ_ASSERT_OK(n);
    const auto appended = rowsOf(**n);
    ASSERT_EQ(appended.size(), 1);
    EXPECT_EQ(appended[0], (QList<QVariant>{qint64(1), QStringLiteral("D4    "), 10.0}));
}

// What is refused leaves nothing behind: no cursor of the alias, no working
// table in the engine; the session makes the cursor afterwards.
TEST_P(DbQueryCursor, ARefusalLeavesNoWorkingTable)
{
    Session &s = session();
    const QStringList before = workingTables(s);
    struct Case {
        const char *sql;
        QList<FieldDef> fields;
        int number;
        const char *text;
    } cases[] = {
        {"SELECT \"nr\", \"preis\" FROM {art}",
         {FieldDef{QStringLiteral("nr"), FieldType::Character, 6}},
         errc::DataType,
         "Die Abfrage für „curArt“ liefert 2 Spalten, der Cursor hat 1 Felder."},
        {"SELECT \"nr\", \"menge\" FROM {art} ORDER BY \"nr\"",
         {FieldDef{QStringLiteral("nr"), FieldType::Character, 6}, FieldDef{QStringLiteral("menge"),
                                                                             FieldType::Numeric, 3}},
         errc::NumericOverflow,
         "„menge“"},
        {"SELECT \"nr\", \"zeit\" FROM {art}",
         {FieldDef{QStringLiteral("nr"), FieldType::Character, 6}, FieldDef{QStringLiteral("zeit"),
                                                                             FieldType::Logical}},
         errc::DataType,
         "„zeit“"},
        {"SELECT \"nr\" FROM {art} WHERE keines = 1", {}, errc::Engine, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sql);
        auto made = s.createCursorFromQuery(QStringLiteral("curArt"), Query(QString::fromUtf8(k.sql)), k.fields);
        ASSERT_FALSE(made.ok());
        EXPECT_EQ(made.error().number, k.number) << made.error().text.toStdString();
        EXPECT_TRUE(made.error().text.contains(QString::fromUtf8(k.text))) << made.error().text.toStdString();
        EXPECT_EQ(s.cursor(QStringLiteral("curArt")), nullptr);
        EXPECT_EQ(workingTables(s), before);
        EXPECT_EQ(s.transactionLevel(), 0);
    }
    auto made = s.createCursorFromQuery(QStringLiteral("curArt"), Query(QStringLiteral("SELECT \"nr\" FROM {art}")));
    VZ_ASSERT_OK(made);
    EXPECT_EQ(*(*made)->count(), 3);
}

// A cursor over a table's columns (named, all of them, or with its fields
// given) is filled inside the engine: its statements do not grow with the
// rows.
TEST_P(DbQueryCursor, TheFillTakesAsManyStatementsForManyRowsAsForFew)
{
    Session &s = session();
    struct Case {
        const char *sql;
        bool withFields;
    } cases[] = {{"SELECT \"nr\", \"art\", \"name\" FROM {lief} WHERE \"nr\" < ?", false},
                 {"SELECT * FROM {lief} WHERE \"nr\" < ?", false},
                 {"SELECT \"nr\", \"art\", \"name\" FROM {lief} WHERE \"nr\" < ?", true}};
    const QList<FieldDef> felder{FieldDef{QStringLiteral("nr"), FieldType::Character, 6},
                                 FieldDef{QStringLiteral("art"), FieldType::Character, 6},
                                 FieldDef{QStringLiteral("name"), FieldType::Character, 20}};
    VZ_ASSERT_OK(s.execute(Query(QStringLiteral(
        "INSERT INTO {lief} (\"nr\", \"art\", \"name\") WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
        "g WHERE i < 3000) SELECT 'N' || CAST(10000 + i AS TEXT), 'A1', 'Lieferant ' || CAST(i AS TEXT) FROM g"))));
    int serial = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sql);
        QList<quint64> statements;
        for (const char *bound : {"N10011", "N13001"}) {
            const quint64 before = s.connection().statementCount();
            auto made = s.createCursorFromQuery(QStringLiteral("curL%1").arg(++serial),
                                                Query(QString::fromUtf8(k.sql), {QString::fromLatin1(bound)}),
                                                k.withFields ? felder : QList<FieldDef>{});
            VZ_ASSERT_OK(made);
            statements.append(s.connection().statementCount() - before);
            EXPECT_EQ(*(*made)->count(), QByteArray(bound) == "N10011" ? 11 : 3001);
        }
        EXPECT_EQ(statements[0], statements[1]);
    }
}

// The rows of a query handed one by one: in the result's order, texts as
// stored (not padded), numbers and nulls read straight; a refusal of the
// reader ends the reading and comes back, the session reads on afterwards; a
// statement the engine refuses comes back before any row.
TEST_P(DbQueryCursor, QueryRowsHandsTheStoredValuesInOrder)
{
    Session &s = session();
    struct Zeile {
        QString nr, name;
        double preis;
        bool freiNull;
    };
    QList<Zeile> gelesen;
    const auto lesen = [&gelesen](const Statement &z) {
        QByteArrayView nr, name;
        EXPECT_TRUE(z.utf8Text(0, nr));
        EXPECT_TRUE(z.utf8Text(1, name) || z.isNull(1));
        gelesen.append({QString::fromUtf8(nr), QString::fromUtf8(name), z.doubleValue(2), z.isNull(3)});
        return Status();
    };
    VZ_ASSERT_OK(s.queryRows(
        Query(QStringLiteral("SELECT \"nr\", \"name\", \"preis\", \"freinum\" FROM {art} WHERE \"nr\" <> ? ORDER BY "
                             "\"nr\" DESC"),
              {QStringLiteral("X")}),
        lesen));
    ASSERT_EQ(gelesen.size(), 3);
    EXPECT_EQ(gelesen[0].nr, QStringLiteral("C333"));
    EXPECT_EQ(gelesen[1].nr, QStringLiteral("B22"));
    EXPECT_EQ(gelesen[1].name, QStringLiteral("Müßig äö"));
    EXPECT_DOUBLE_EQ(gelesen[1].preis, -3.5);
    EXPECT_TRUE(gelesen[1].freiNull);
    EXPECT_EQ(gelesen[2].nr, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(gelesen[2].preis, 1.25);
    EXPECT_FALSE(gelesen[2].freiNull);

    int gesehen = 0;
    const Status abgebrochen = s.queryRows(Query(QStringLiteral("SELECT \"nr\" FROM {art} ORDER BY \"nr\"")),
                                           [&gesehen](const Statement &) {
                                               ++gesehen;
                                               return Status(makeError(errc::DataType, QStringLiteral("genug")));
                                           });
    ASSERT_FALSE(abgebrochen.ok());
    EXPECT_EQ(abgebrochen.error().text, QStringLiteral("genug"));
    EXPECT_EQ(gesehen, 1);
    auto n = s.query(Query(QStringLiteral("SELECT count(*) FROM {art}")));
    VZ_ASSERT_OK(n);
    EXPECT_EQ(n->rows.front().front().toInt(), 3);

    gesehen = 0;
    EXPECT_FALSE(s.queryRows(Query(QStringLiteral("SELECT \"nr\" FROM {art} WHERE keines = 1")), [&gesehen](const Statement &) {
                      ++gesehen;
                      return Status();
                  }).ok());
    EXPECT_EQ(gesehen, 0);
    EXPECT_EQ(s.transactionLevel(), 0);
}

// The copy's text rule on SQLite (one function for rtrim(substr(x, 1, w), ' '))
// gives what the two functions give: characters counted as SQLite counts them,
// trailing blanks only, null kept, a number taken as its text.
TEST_P(DbQueryCursor, TheCopysTextRuleIsSubstrAndRtrim)
{
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a function of the SQLite connection";
    Session &s = session();
    struct Case {
        QVariant text;
        int width;
    } cases[] = {{QString(), 5},
                 {QStringLiteral(""), 5},
                 {QStringLiteral("abc"), 5},
                 {QStringLiteral("abc"), 3},
                 {QStringLiteral("abc  "), 5},
                 {QStringLiteral("abc  "), 4},
                 {QStringLiteral("    "), 4},
                 {QStringLiteral("ab cd"), 3},
                 {QStringLiteral(" vorn\t"), 6},
                 {QStringLiteral("Überlanger Name  "), 10},
                 {QStringLiteral("Üb  er"), 3},
                 {QStringLiteral("äöü"), 2},
                 {QStringLiteral("😀😀x "), 1},
                 {QStringLiteral("😀😀x "), 3},
                 {QStringLiteral("😀😀x "), 4},
                 {QVariant(QVariant::fromValue(qlonglong(123456))), 3},
                 {QVariant(2.5), 10}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.text.toString().toStdString() << " / " << k.width);
        auto r = s.query(Query(QStringLiteral("SELECT vz_text(?, ?) AS a, rtrim(substr(?, 1, ?), ' ') AS b, "
                                              "typeof(vz_text(?, ?)) AS c, typeof(rtrim(substr(?, 1, ?), ' ')) AS d"),
                               {k.text, k.width, k.text, k.width, k.text, k.width, k.text, k.width}));
        VZ_ASSERT_OK(r);
        ASSERT_EQ(r->rows.size(), 1);
        const QList<QVariant> &z = r->rows.front();
        EXPECT_EQ(z[2], z[3]);
        EXPECT_EQ(z[0].isNull(), z[1].isNull());
        EXPECT_EQ(z[0].toString(), z[1].toString());
    }
    // a stored text read where it lies (no copy made to end it) comes out the same
    VZ_ASSERT_OK(s.execute(Query(QStringLiteral("UPDATE {lief} SET \"name\" = 'Lieferant mit Blanks  '"))));
    auto r = s.query(Query(QStringLiteral("SELECT vz_text(\"name\", 12) AS a, rtrim(substr(\"name\", 1, 12), ' ') AS "
                                          "b, vz_text(\"name\", 30) AS c, rtrim(\"name\", ' ') AS d FROM {lief}")));
    VZ_ASSERT_OK(r);
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows.front()[0].toString(), QStringLiteral("Lieferant mi"));
    EXPECT_EQ(r->rows.front()[0].toString(), r->rows.front()[1].toString());
    EXPECT_EQ(r->rows.front()[2].toString(), QStringLiteral("Lieferant mit Blanks"));
    EXPECT_EQ(r->rows.front()[2].toString(), r->rows.front()[3].toString());
}

INSTANTIATE_TEST_SUITE_P(Engines, DbQueryCursor, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
