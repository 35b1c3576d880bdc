/*
 * Runs the data layer on SQLite and PostgreSQL and checks that values, keys, errors and upgrades
 * behave alike, with the differences between the engines spelled out where they matter. The
 * DbEngine fixture runs its tests once per engine: SetUp prepares a folder, open() or created()
 * connects and builds tables from a small dictionary, and helper methods read rows and system
 * catalogues back over the same connection. Rows added after creation are written between the
 * driver's begin and its commit or rollback. The DbOpen tests do without the fixture and check
 * refusals, connection settings and schema names.
 */
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "tests/support/dbengine.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

using namespace vz::db;
using vz::test::EngineFolder;

namespace {

// A small dictionary of every field type, a unique tag over columns, a tag
// over columns with an empty-date part, a tag kept in a key column and a
// unique tag over columns whose date may be empty (one key then).
const char *const kWerte = R"(
table werte
kind shared
field nr       C 5
field text     C 5
field memo     M
field bytes    MB
field betrag   N 10 2
field klein    N 5 2
field lang     N 20 4
field anzahl   N 6 0
field lfd      I
field faktor   B 3
field ja       L
field datum    D
field zeit     T
field opt      C 10 null
field optzahl  N 8 2 null
tag werte_1    nr unique
tag werte_2    DTOS(datum)+nr
tag werte_3    TRANSFORM(betrag,"#######.##")+nr
tag werte_4    text+DTOS(datum) unique
tag werte_5    UPPER(text) descending
end
)";

// ASSERT macros can't be used in a function that returns a value, so a parse error is recorded
// with ADD_FAILURE and an empty dictionary is returned.
Dictionary dictionaryOf(const char *text)
{
    auto d = parseDictionary({{QStringLiteral("test.tbl"), QString::fromUtf8(text)}});
    if (!d)
        ADD_FAILURE() << d.error().text.toStdString();
    return d ? *d : Dictionary();
}

// Holds the folder and the database of the running test. m_db is set by open(), so the helpers
// that read through it may be called only after open() or created().
class DbEngine : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // GoogleTest names a parameterised test as test, slash, parameter. The part before the
        // slash is passed on, and the engine goes in as an argument of its own.
        m_folder = std::make_unique<EngineFolder>(GetParam(), QString::fromLatin1(info->name()).section(u'/', 0, 0));
    }
    void TearDown() override
    {
        // The database is let go before the folder it was opened from.
        m_db.reset();
        m_folder.reset();
    }

    DatabaseConfig config() const { return m_folder->config(); }

    // The function returns a reference and has none to give when opening fails, so it throws;
    // GoogleTest records the exception as a failure and still runs TearDown. A second call
    // replaces m_db, so a reference from an earlier call must not be used after it.
    Database &open(OpenMode mode = OpenMode::Create)
    {
        auto db = Database::open(config(), mode);
        if (!db) {
            ADD_FAILURE() << db.error().text.toStdString();
            throw std::runtime_error("database not opened");
        }
        m_db = *db;
        return *m_db;
    }

    // A failed creation is recorded but does not end the test, since the caller still needs a
    // database reference. Tests that expect creation to fail call open() and createDatabase
    // themselves.
    Database &created(const Dictionary &dict, const QList<SeedRows> &seeds = {})
    {
        Database &db = open();
        const Status s = createDatabase(db, dict, seeds);
        EXPECT_TRUE(s) << (s ? "" : s.error().text.toStdString());
        return db;
    }

    // QSqlDatabase is a handle: the copy returned here works on the calling thread's existing
    // connection and opens no new one.
    QSqlDatabase conn() { return *m_db->connection(); }

    // One value of the first row (by row id) of `table`, read as the data layer reads it.
    QVariant readBack(const TableDef &t, const QString &field, qlonglong recno)
    {
        const FieldDef &f = *t.field(field);
        QSqlQuery q(conn());
        // The column is fetched in the form readExpression gives and turned into a value by
        // fromStorage, so a round trip covers both of these steps of the driver.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"vz_recno\" = ?")
                      .arg(m_db->driver().readExpression(f), m_db->driver().table(t.name)));
        q.addBindValue(recno);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return m_db->driver().fromStorage(f, q.value(0));
    }

    // Takes the highest row id as the row written last, which relies on ids growing with each
    // insert. On an empty table max() is NULL and the result is 0.
    qlonglong lastRecno(const QString &table)
    {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT max(\"vz_recno\") FROM %1").arg(m_db->driver().table(table))));
        EXPECT_TRUE(q.next());
        return q.value(0).toLongLong();
    }

    // Returns the first column of the first row as an integer, so it serves for max() as well as
    // for count(*). The binds fill the question marks in their order.
    qlonglong count(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return q.value(0).toLongLong();
    }

    // Lists the real columns in table order, including vz_recno and the key columns that no
    // dictionary line names. PostgreSQL needs the schema as well, because information_schema
    // covers the whole database.
    QStringList columnsOf(const QString &table)
    {
        QSqlQuery q(conn());
        if (GetParam() == Engine::Sqlite) {
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)));
        } else {
            q.prepare(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? "
                                     "AND table_name = ? ORDER BY ordinal_position"));
            q.addBindValue(m_db->driver().schema());
            q.addBindValue(table);
            EXPECT_TRUE(q.exec());
        }
        QStringList out;
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }

    // Returns the indexes made by explicit statements, sorted by name. SQLite stores no SQL text
    // for the indexes it makes by itself, and on PostgreSQL the index of the primary key is left
    // out by its name, so the lists of the two engines can be compared.
    QStringList indexesOf(const QString &table)
    {
        QSqlQuery q(conn());
        if (GetParam() == Engine::Sqlite) {
            q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS "
                                     "NOT NULL ORDER BY name"));
            q.addBindValue(table);
        } else {
            q.prepare(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ? AND "
                                     "indexname <> ? ORDER BY indexname"));
            q.addBindValue(m_db->driver().schema());
            q.addBindValue(table);
            q.addBindValue(table + QStringLiteral("_pkey"));
        }
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }

    // Leaves out SQLite's own tables and nothing else, so an empty list shows that a failed
    // creation left no table of any kind behind.
    QStringList userTables()
    {
        QSqlQuery q(conn());
        if (GetParam() == Engine::Sqlite) {
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                              "'sqlite%' ORDER BY name")));
        } else {
            q.prepare(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ? ORDER BY tablename"));
            q.addBindValue(m_db->driver().schema());
            EXPECT_TRUE(q.exec());
        }
        QStringList out;
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }

    // Members are destroyed in reverse order, so m_db goes before m_folder even without TearDown.
    std::unique_ptr<EngineFolder> m_folder;
    std::shared_ptr<Database> m_db;
};

// engineName supplies the part of the test name behind the slash, which SetUp cuts off again.
INSTANTIATE_TEST_SUITE_P(Engines, DbEngine, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace

// Looks at one creation from three sides: the columns in the database, the indexes in the
// database, and the dictionary that readCatalogue rebuilds.
TEST_P(DbEngine, CreatesTablesTagsAndCatalogue)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    EXPECT_EQ(*isCreated(db), true);

    const TableDef &t = *dict.table(u"werte");
    // The row id comes first, then the fields in dictionary order, then the key columns. Only
    // werte_3 needs a key column, because the text made by TRANSFORM does not sort like the column
    // behind it.
    QStringList want{QStringLiteral("vz_recno")};
    for (const FieldDef &f : t.fields)
        want.append(f.name);
    want << QStringLiteral("vz_key_werte_3");
    EXPECT_EQ(columnsOf(QStringLiteral("werte")), want);
    // SQLite takes NULLs in a unique index as distinct: the second index of
    // werte_4 counts the empty date as one key
    QStringList indexe{QStringLiteral("werte_werte_1"), QStringLiteral("werte_werte_2"),
                       QStringLiteral("werte_werte_3"), QStringLiteral("werte_werte_4")};
    // The lists are compared in name order, so the extra index has to stand between werte_werte_4
    // and werte_werte_5.
    if (GetParam() == Engine::Sqlite)
        indexe << QStringLiteral("werte_werte_4_leer");
    indexe << QStringLiteral("werte_werte_5");
    EXPECT_EQ(indexesOf(QStringLiteral("werte")), indexe);

    auto cat = readCatalogue(db);
    ASSERT_TRUE(cat) << cat.error().text.toStdString();
    const TableDef *back = cat->table(u"werte");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fields, t.fields);
    ASSERT_EQ(back->tags.size(), t.tags.size());
    // onColumns is not written in the dictionary text but follows from the expression, so
    // comparing it shows that the catalogue leads to the same kind of index.
    for (int i = 0; i < t.tags.size(); ++i) {
        EXPECT_EQ(back->tags[i].name, t.tags[i].name);
        EXPECT_EQ(back->tags[i].expression, t.tags[i].expression);
        EXPECT_EQ(back->tags[i].unique, t.tags[i].unique);
        EXPECT_EQ(back->tags[i].descending, t.tags[i].descending);
        EXPECT_EQ(back->tags[i].onColumns, t.tags[i].onColumns) << t.tags[i].name.toStdString();
    }
    EXPECT_FALSE(t.tag(u"werte_3")->onColumns);
    EXPECT_TRUE(t.tag(u"werte_4")->onColumns);
    EXPECT_TRUE(t.tag(u"werte_2")->onColumns);
}

// On PostgreSQL an index of a tag that is not unique ends in the row id, in
// the tag's direction (the order a cursor reads); unique ones do not. SQLite
// indexes end in the row id anyway and name only the tag's terms.
TEST_P(DbEngine, TagIndexesThatAreNotUniqueEndInTheRowIdOnPostgres)
{
    Database &db = created(dictionaryOf(kWerte));
    const bool pg = GetParam() == Engine::Postgres;
    QSqlQuery q(conn());
    if (pg) {
        q.prepare(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = ? AND tablename = ?"));
        q.addBindValue(db.driver().schema());
    } else {
        q.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql "
                                 "IS NOT NULL"));
    }
    // The table name is the last value of both statements. PostgreSQL takes the schema before it,
    // so this shared bind must come after the branch.
    q.addBindValue(QStringLiteral("werte"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QHash<QString, QString> defs;
    while (q.next())
        defs.insert(q.value(0).toString(), q.value(1).toString());
    q.finish();
    // werte_1 and werte_4 are unique and must stop at their own columns: with the row id added, no
    // two entries could ever be equal. werte_4 also needs NULLS NOT DISTINCT, so that two empty
    // dates count as the same key. werte_5 runs downwards, and its row id has to turn with it.
    // Only the end of each definition is compared.
    const struct {
        const char *index;
        const char *postgresEnd; // how the index's column list ends
    } cases[] = {
        {"werte_werte_1", "(nr NULLS FIRST)"},
        {"werte_werte_2", "(datum NULLS FIRST, nr NULLS FIRST, vz_recno)"},
        {"werte_werte_3", "(vz_key_werte_3 NULLS FIRST, vz_recno)"},
        {"werte_werte_4", "(text NULLS FIRST, datum NULLS FIRST) NULLS NOT DISTINCT"},
        {"werte_werte_5", "DESC NULLS LAST, vz_recno DESC)"},
    };
    for (const auto &c : cases) {
        const QString def = defs.value(QString::fromLatin1(c.index));
        ASSERT_FALSE(def.isEmpty()) << c.index;
        if (pg)
            EXPECT_TRUE(def.endsWith(QString::fromLatin1(c.postgresEnd))) << def.toStdString();
        else
            EXPECT_FALSE(def.contains(QStringLiteral("vz_recno"))) << def.toStdString();
    }
}

// The C++ type of readBack matters as much as its value: numeric fields come back as double, lfd
// as int, and the 20-place field lang as text.
struct ValueCase {
    const char *field;
    QVariant written;
    QVariant readBack;
};

// One table of value cases, identical on both engines.
TEST_P(DbEngine, ValuesRoundTripAsTheirFieldsDefine)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");

    // Contains each byte value once, zero included, to show that binary content is neither cut nor
    // recoded.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // The 345 milliseconds are there to be dropped: the field comes back in whole seconds.
    const QDateTime moment(QDate(2026, 3, 16), QTime(9, 5, 7, 345));
    // Texts are filled or cut to a width counted in characters, so 12 becomes 12 and three blanks,
    // and Größeres becomes Größe. Numbers round half away from zero: 2.345 gives 2.35, -2.345
    // gives -2.35 and -7.5 gives -8. 1.005 must give 1.01 although the nearest double lies
    // slightly below it, so rounding the binary value directly would not do. lang holds more
    // digits than a double can carry, hence the text. -99999 uses the six places of anzahl in
    // full, sign included.
    const ValueCase cases[] = {
        {"nr", QStringLiteral("00123"), QStringLiteral("00123")},
        {"nr", QStringLiteral("12"), QStringLiteral("12   ")},
        {"text", QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
        {"text", QStringLiteral("Größeres"), QStringLiteral("Größe")},
        {"text", QStringLiteral("  ab "), QStringLiteral("  ab ")},
        {"memo", QStringLiteral("Zeile 1\r\nZeile 2 äöü  "), QStringLiteral("Zeile 1\r\nZeile 2 äöü  ")},
        {"bytes", all, all},
        {"bytes", QByteArray(), QByteArray()},
        {"betrag", 2.345, 2.35},
        {"betrag", -2.345, -2.35},
        {"betrag", 1.005, 1.01},
        {"betrag", QStringLiteral("12,5"), 12.5},
        {"betrag", 1.3 * 0.35, 0.46},
        {"klein", -0.5, -0.5},
        {"klein", 99.994, 99.99},
        {"lang", QStringLiteral("12345678901.12345"), QStringLiteral("12345678901.1235")},
        {"lang", 0, QStringLiteral("0.0000")},
        {"anzahl", 2.5, 3.0},
        {"anzahl", -99999, -99999.0},
        {"lfd", 2147483647, 2147483647},
        {"lfd", -7.5, -8},
        {"faktor", 0.1 + 0.2, 0.1 + 0.2},
        {"ja", true, true},
        {"ja", 0, false},
        {"datum", QDate(2026, 3, 16), QDate(2026, 3, 16)},
        {"datum", QDate(), QDate()},
        {"datum", QVariant(), QDate()},
        {"zeit", moment, QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7))},
        {"zeit", QDateTime(), QDateTime()},
        {"opt", QVariant(), QVariant(QMetaType::fromType<QString>())},
        {"opt", QStringLiteral("x"), QStringLiteral("x         ")},
        {"optzahl", QVariant(), QVariant(QMetaType::fromType<double>())},
        {"nr", QVariant(), QStringLiteral("     ")},
        {"betrag", QVariant(), 0.0},
    };
    int i = 0;
    for (const ValueCase &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // the unique tags (nr; text+DTOS(datum)) get a key of their own per row
        RowValues row{{field, c.written}};
        // The counter gives each row keys such as r7 and t7, short enough for the five characters
        // of nr and text.
        ++i;
        if (field != QLatin1String("nr"))
            row.insert(QStringLiteral("nr"), QStringLiteral("r%1").arg(i));
        if (field != QLatin1String("text"))
            row.insert(QStringLiteral("text"), QStringLiteral("t%1").arg(i));
        // The transaction belongs to the caller of insertRows. Each case commits its row before
        // reading it back, so the value comes from the table as stored.
        ASSERT_TRUE(db.driver().begin(*db.connection()));
        const Status s = insertRows(db, t, {row});
        ASSERT_TRUE(s) << c.field << ": " << s.error().text.toStdString();
        ASSERT_TRUE(db.driver().commit(*db.connection()));
        const QVariant got = readBack(t, field, lastRecno(QStringLiteral("werte")));
        // QVariant compares numbers across types, so an int 3 would pass for the double 3.0
        // without this check.
        EXPECT_EQ(got.typeId(), c.readBack.typeId()) << c.field << " " << c.written.toString().toStdString();
        // A null has to stay apart from an empty value: nothing written to opt comes back as a
        // null text, while nr, which takes no null, comes back as five blanks that are not null.
        EXPECT_EQ(got.isNull(), c.readBack.isNull()) << c.field << " " << c.written.toString().toStdString();
        EXPECT_EQ(got, c.readBack) << c.field << " " << c.written.toString().toStdString() << " -> "
                                   << got.toString().toStdString();
    }
}

// Search values go through toStorage, which brings them into the stored form, so trailing blanks
// in the value don't matter to a plain SQL comparison. The keys differ in leading blank, case and
// digits so that each count can tell whether one of these was lost.
TEST_P(DbEngine, TextsCompareWithoutTrailingBlanksAndSortByCharacterCode)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");
    const Driver &d = db.driver();
    ASSERT_TRUE(d.begin(*db.connection()));
    ASSERT_TRUE(insertRows(db, t,
                           {{{QStringLiteral("nr"), QStringLiteral("b")}, {QStringLiteral("text"), QStringLiteral("äx")}},
                            {{QStringLiteral("nr"), QStringLiteral("B  ")}, {QStringLiteral("text"), QStringLiteral("Äx")}},
                            {{QStringLiteral("nr"), QStringLiteral(" b")}, {QStringLiteral("text"), QStringLiteral("zz")}},
                            {{QStringLiteral("nr"), QStringLiteral("a")}, {QStringLiteral("text"), QStringLiteral("ab")}},
                            {{QStringLiteral("nr"), QStringLiteral("00123")}, {QStringLiteral("text"), QStringLiteral("n")}}}));
    ASSERT_TRUE(d.commit(*db.connection()));
    const FieldDef &nr = *t.field(u"nr");
    const QString table = d.table(QStringLiteral("werte"));
    // a value with trailing blanks finds the stored text; leading blanks and case count
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"nr\" = ?").arg(table),
                    {*d.toStorage(nr, QStringLiteral("b    "))}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"nr\" = ?").arg(table),
                    {*d.toStorage(nr, QStringLiteral("B"))}),
              1);
    // a key of digits stays a text: "00123" is not "123"
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"nr\" = ?").arg(table),
                    {*d.toStorage(nr, QStringLiteral("123"))}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"nr\" = ?").arg(table),
                    {*d.toStorage(nr, QStringLiteral("00123"))}),
              1);
    // LIKE counts case on both engines
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"nr\" LIKE ?").arg(table), {QStringLiteral("B%")}), 1);
    // umlauts count as one character
    EXPECT_EQ(count(QStringLiteral("SELECT max(length(\"text\")) FROM %1").arg(table)), 2);
    // character-code order: blank < upper < lower < umlauts
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"nr\" FROM %1 ORDER BY %2").arg(table, d.orderTerm(QStringLiteral("\"nr\""), false))));
    QStringList order;
    while (q.next())
        order.append(q.value(0).toString());
    // The first characters decide by their codes: blank 32, the digit 0 48, B 66, a 97 and b 98. A
    // language-aware order would place B next to b.
    EXPECT_EQ(order, (QStringList{QStringLiteral(" b"), QStringLiteral("00123"), QStringLiteral("B"), QStringLiteral("a"),
                                  QStringLiteral("b")}));
    // UPPER folds umlauts in SQL as in the program
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, d.upper(QStringLiteral("\"text\""))),
                    {QStringLiteral("ÄX")}),
              2);
    // The rows äx and Äx fold to the same text, so both are found. SQLite's built-in functions
    // fold ASCII letters only, which is why the driver supplies the expression.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, d.lower(QStringLiteral("\"text\""))),
                    {QStringLiteral("äx")}),
              2);
}

// By default SQLite puts NULLs first in ascending order and PostgreSQL puts them last, so the
// place of an empty date has to be set by the driver. Row 2 has no date: it leads the ascending
// order and ends the descending one.
TEST_P(DbEngine, EmptyDatesSortFirst)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");
    const Driver &d = db.driver();
    ASSERT_TRUE(d.begin(*db.connection()));
    ASSERT_TRUE(insertRows(db, t,
                           {{{QStringLiteral("nr"), QStringLiteral("1")}, {QStringLiteral("datum"), QDate(2026, 3, 16)}},
                            {{QStringLiteral("nr"), QStringLiteral("2")}},
                            {{QStringLiteral("nr"), QStringLiteral("3")}, {QStringLiteral("datum"), QDate(1999, 12, 31)}}}));
    ASSERT_TRUE(d.commit(*db.connection()));
    // in the order of tag werte_2 (DTOS(datum)+nr), ascending and descending
    const TagDef &tag = *t.tag(u"werte_2");
    // The ORDER BY is built from the tag's own key parts and not written by hand, so it follows
    // the tag when the expression in the dictionary changes.
    for (const bool descending : {false, true}) {
        QStringList terms;
        for (const auto &p : tag.key.parts())
            terms.append(d.orderTerm(d.partExpression(t, p), descending));
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"nr\" FROM %1 ORDER BY %2").arg(d.table(t.name), terms.join(u','))));
        QStringList order;
        while (q.next())
            order.append(q.value(0).toString());
        EXPECT_EQ(order, descending ? QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")})
                                    : QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    }
}

// The message shows the number with the decimals of its field and a decimal comma: 1000,00 for
// klein, 9999999 for anzahl. 2147483648 is one more than the largest 32-bit integer, which the
// round-trip test stores. A text offered to a number field is refused for its content, as with
// zwölf, but a date is refused for its type.
TEST_P(DbEngine, RefusedValuesSayWhyAndWriteNothing)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");
    const struct {
        const char *field;
        QVariant value;
        int number;
        QString text;
    } cases[] = {
        {"klein", 1000, errc::NumericOverflow,
         QStringLiteral("Die Zahl 1000,00 ist zu groß für das Feld „klein“ (5 Stellen, davon 2 nach dem Komma).")},
        {"klein", -100, errc::NumericOverflow,
         QStringLiteral("Die Zahl -100,00 ist zu groß für das Feld „klein“ (5 Stellen, davon 2 nach dem Komma).")},
        {"anzahl", 9999999, errc::NumericOverflow,
         QStringLiteral("Die Zahl 9999999 ist zu groß für das Feld „anzahl“ (6 Stellen).")},
        {"lfd", 2147483648.0, errc::NumericOverflow,
         QStringLiteral("Die Zahl 2147483648 ist zu groß für das Feld „lfd“ (ganze Zahl, 32 Bit).")},
        {"betrag", QStringLiteral("zwölf"), errc::DataType,
         QStringLiteral("„zwölf“ ist keine Zahl für das Feld „betrag“.")},
        {"betrag", QDate(2026, 1, 1), errc::DataType, QStringLiteral("Das Feld „betrag“ nimmt nur Zahlen auf.")},
        {"text", 5, errc::DataType, QStringLiteral("Das Feld „text“ nimmt nur Text auf.")},
        {"memo", QString(u'a') + QChar(0) + u'b', errc::DataType,
         QStringLiteral("Der Text für das Feld „memo“ enthält ein Nullzeichen.")},
        {"bytes", QStringLiteral("text"), errc::DataType, QStringLiteral("Das Feld „bytes“ nimmt nur Bytes auf.")},
        {"datum", QStringLiteral("16.03.2026"), errc::DataType,
         QStringLiteral("Das Feld „datum“ nimmt nur Datumswerte auf.")},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db.driver().begin(*db.connection()));
        const Status s = insertRows(db, t, {{{QString::fromLatin1(c.field), c.value}}});
        // The rollback comes before the status is checked, because a failed ASSERT leaves the test
        // at once and the transaction would stay open.
        ASSERT_TRUE(db.driver().rollback(*db.connection()));
        ASSERT_FALSE(s) << c.field;
        EXPECT_EQ(s.error().number, c.number) << c.field;
        EXPECT_EQ(s.error().text, c.text);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(db.driver().table(QStringLiteral("werte")))), 0);
}

TEST_P(DbEngine, ADuplicateKeyIs1884OnColumnsAndOnKeyColumns)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");
    QSqlDatabase c = *db.connection();
    const struct {
        RowValues first, second;
    } cases[] = {
        // werte_1: nr unique; trailing blanks do not make another key
        {{{QStringLiteral("nr"), QStringLiteral("A1")}}, {{QStringLiteral("nr"), QStringLiteral("A1  ")}, {QStringLiteral("text"), QStringLiteral("x")}}},
        // werte_4: text+DTOS(datum) unique, both dates empty
        {{{QStringLiteral("nr"), QStringLiteral("B1")}, {QStringLiteral("text"), QStringLiteral("t")}},
         {{QStringLiteral("nr"), QStringLiteral("B2")}, {QStringLiteral("text"), QStringLiteral("t")}}},
    };
    for (const auto &k : cases) {
        // Both rows go through one inserter inside one transaction: the first has to pass, so that
        // the refusal can come only from its meeting with the second.
        RowInserter inserter(db, t); // kept until the transaction has ended
        ASSERT_TRUE(db.driver().begin(c));
        ASSERT_TRUE(inserter.insert(k.first));
        const Status s = inserter.insert(k.second);
        ASSERT_TRUE(db.driver().rollback(c));
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().number, 1884);
        EXPECT_EQ(s.error().text, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
        // The engine's own error code is kept next to the number 1884. It differs between SQLite
        // and PostgreSQL, so the test asks only that it is there.
        EXPECT_FALSE(s.error().nativeCode.isEmpty());
    }
    // distinct empty-date keys are no duplicates
    ASSERT_TRUE(db.driver().begin(c));
    // The text is t in both rows, but the keys differ in their date part: eight blanks for C1 and
    // 20260101 for C2.
    EXPECT_TRUE(insertRows(db, t,
                           {{{QStringLiteral("nr"), QStringLiteral("C1")}, {QStringLiteral("text"), QStringLiteral("t")}},
                            {{QStringLiteral("nr"), QStringLiteral("C2")}, {QStringLiteral("text"), QStringLiteral("t")},
                             {QStringLiteral("datum"), QDate(2026, 1, 1)}}}));
    ASSERT_TRUE(db.driver().commit(c));
}

TEST_P(DbEngine, KeyColumnsHoldTheKeyText)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict);
    const TableDef &t = *dict.table(u"werte");
    ASSERT_TRUE(db.driver().begin(*db.connection()));
    ASSERT_TRUE(insertRows(db, t, {{{QStringLiteral("nr"), QStringLiteral("A1")}, {QStringLiteral("betrag"), 12.5}}}));
    ASSERT_TRUE(db.driver().commit(*db.connection()));
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"vz_key_werte_3\" FROM %1").arg(db.driver().table(t.name))));
    ASSERT_TRUE(q.next());
    // TRANSFORM fills the ten places of its picture, so 12.5 becomes five blanks and 12.50. nr
    // follows without the blanks that would fill it to five characters, because that is how the
    // key column stores the end of a text.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("     12.50A1"));
}

// Goes through three tries on one open database. Neither of the two failures may leave a table or
// an open transaction behind, or the third would not succeed.
TEST_P(DbEngine, CreationIsOneStepAndLeavesNothingWhenItFails)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = open();
    // the second seed row repeats the unique key of the first
    const QList<SeedRows> seeds{{QStringLiteral("werte"),
                                 {{{QStringLiteral("nr"), QStringLiteral("1")}}, {{QStringLiteral("nr"), QStringLiteral("1")}}}}};
    // The duplicate can show up only when the table and its unique index exist and the first row
    // is in, so this failure has real work to take back.
    const Status s = createDatabase(db, dict, seeds);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, 1884);
    EXPECT_EQ(*isCreated(db), false);
    EXPECT_EQ(userTables(), QStringList());

    // a seed for a field the table does not have is refused before anything is made
    const Status unknown = createDatabase(db, dict, {{QStringLiteral("werte"), {{{QStringLiteral("gibtsnicht"), 1}}}}});
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().text, QStringLiteral("Die Tabelle „werte“ hat kein Feld „gibtsnicht“."));
    EXPECT_EQ(userTables(), QStringList());

    // then it works, seeds included
    ASSERT_TRUE(createDatabase(db, dict, {{QStringLiteral("werte"), {{{QStringLiteral("nr"), QStringLiteral("1")}}}}}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(db.driver().table(QStringLiteral("werte")))), 1);
}

// The second call seeds another key, so its refusal can't come from a duplicate. The count of 1
// shows that its row was not written.
TEST_P(DbEngine, CreatingTwiceIsRefusedAndKeepsTheRows)
{
    const Dictionary dict = dictionaryOf(kWerte);
    Database &db = created(dict, {{QStringLiteral("werte"), {{{QStringLiteral("nr"), QStringLiteral("1")}}}}});
    const Status again = createDatabase(db, dict, {{QStringLiteral("werte"), {{{QStringLiteral("nr"), QStringLiteral("2")}}}}});
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().text.contains(QStringLiteral("bereits angelegt")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(db.driver().table(QStringLiteral("werte")))), 1);
}

TEST_P(DbEngine, ANewerDictionaryAddsTablesColumnsAndTagsAndKeepsTheRows)
{
    // The older state: one table with two fields and a unique tag. It serves again at the end of
    // the test as a dictionary that knows less than the database.
    const char *v1 = R"(
table kopf
kind shared
field nr    C 10
field menge N 8 2
tag kopf_1  nr unique
end
)";
    // Holds one change of each kind: a narrower field, two new fields, a tag that needs a key
    // column (kopf_2), a tag that can use its columns (kopf_3) and a new table.
    const char *v2 = R"(
table kopf
kind shared
field nr    C 5          # declared narrower now: left as it is
field menge N 8 2
field datum D
field bez   C 20
tag kopf_1  nr unique
tag kopf_2  TRANSFORM(menge,"#####.##")+nr
tag kopf_3  bez+nr
end
table neu
kind free
field a     C 3
tag neu_1   a
end
)";
    Database &db = created(dictionaryOf(v1), {{QStringLiteral("kopf"),
                                               {{{QStringLiteral("nr"), QStringLiteral("K-0000001")}, {QStringLiteral("menge"), 1.5}},
                                                {{QStringLiteral("nr"), QStringLiteral("K2")}, {QStringLiteral("menge"), 22}}}}});
    const Dictionary newer = dictionaryOf(v2);
    auto report = upgradeDatabase(db, newer);
    ASSERT_TRUE(report) << report.error().text.toStdString();
    EXPECT_EQ(report->addedTables, QStringList{QStringLiteral("neu")});
    EXPECT_EQ(report->addedFields, (QStringList{QStringLiteral("kopf.datum"), QStringLiteral("kopf.bez")}));
    EXPECT_EQ(report->addedTags, (QStringList{QStringLiteral("kopf.kopf_2"), QStringLiteral("kopf.kopf_3")}));
    // A field declared narrower than it is stored is reported but not changed, since the rows may
    // hold longer texts.
    ASSERT_EQ(report->leftAlone.size(), 1);
    EXPECT_TRUE(report->leftAlone[0].contains(QStringLiteral("kopf.nr"))) << report->leftAlone[0].toStdString();

    // rows kept, the new column empty, the new key column filled for them
    const Driver &d = db.driver();
    QSqlQuery q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"nr\", \"menge\", \"datum\", \"bez\", \"vz_key_kopf_2\" FROM %1 ORDER BY "
                                      "\"vz_recno\"")
                           .arg(d.table(QStringLiteral("kopf")))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("K-0000001"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1.5);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toString(), QString());
    // K-0000001 has nine characters. Cut to the 5 of the newer dictionary it would end as K-000,
    // so the full text shows that the stored width decides.
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("    1.50K-0000001")); // nr as the database holds it (C 10)
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("   22.00K2"));
    // Ends the read on kopf before the upgrades below work on the same connection.
    q.finish();
    EXPECT_TRUE(indexesOf(QStringLiteral("kopf")).contains(QStringLiteral("kopf_kopf_3")));
    EXPECT_EQ(indexesOf(QStringLiteral("neu")), QStringList{QStringLiteral("neu_neu_1")});

    // the catalogue knows it all; a second run changes nothing
    auto cat = readCatalogue(db);
    ASSERT_TRUE(cat);
    // nr, menge, datum and bez. The row id and the key column are no dictionary fields and don't
    // count here.
    EXPECT_EQ(cat->table(u"kopf")->fields.size(), 4);
    EXPECT_EQ(cat->table(u"kopf")->field(u"nr")->width, 10);
    EXPECT_FALSE(cat->table(u"kopf")->tag(u"kopf_2")->onColumns);
    // nr is still declared narrower than it is stored, yet changed() must be false: a difference
    // that is left alone is no change.
    auto again = upgradeDatabase(db, newer);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->changed());

    // an older dictionary takes nothing away
    auto older = upgradeDatabase(db, dictionaryOf(v1));
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->changed());
    // The row id, the four fields and vz_key_kopf_2. What the older dictionary does not name stays
    // in place.
    EXPECT_EQ(columnsOf(QStringLiteral("kopf")).size(), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(d.table(QStringLiteral("kopf")))), 2);
}

TEST_P(DbEngine, AnUpgradeThatFailsLeavesTheDatabaseAsItWas)
{
    const char *v1 = "table t\nkind shared\nfield nr C 10\nfield x C 1\nend\n";
    // Adds a field that can be created and a unique tag that can't, because both rows hold a in x.
    // The new field y has to disappear together with the failed tag.
    const char *v2 = "table t\nkind shared\nfield nr C 10\nfield x C 1\nfield y I\ntag t_1 x unique\nend\n";
    Database &db = created(dictionaryOf(v1), {{QStringLiteral("t"),
                                               {{{QStringLiteral("nr"), QStringLiteral("1")}, {QStringLiteral("x"), QStringLiteral("a")}},
                                                {{QStringLiteral("nr"), QStringLiteral("2")}, {QStringLiteral("x"), QStringLiteral("a")}}}}});
    auto report = upgradeDatabase(db, dictionaryOf(v2));
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().number, 1884);
    // The row id, nr and x. The catalogue counts fields without the row id, which gives 2 there,
    // so table and catalogue are both shown to be back at the old state.
    EXPECT_EQ(columnsOf(QStringLiteral("t")).size(), 3);
    EXPECT_EQ(readCatalogue(db)->table(u"t")->fields.size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(db.driver().table(QStringLiteral("t")))), 2);
}

// Two databases on the same data stand for two programs. The first changes a row and keeps its
// transaction open, and the second tries to write the same row.
TEST_P(DbEngine, ALockNotObtainedGivesTheLockMessage)
{
    const Dictionary dict = dictionaryOf("table t\nkind shared\nfield nr C 10\nend\n");
    Database &first = created(dict, {{QStringLiteral("t"), {{{QStringLiteral("nr"), QStringLiteral("1")}}}}});
    DatabaseConfig c = config();
    // The second database gives up after 50 milliseconds, which keeps the test short.
    c.lockWaitMs = 50;
    auto second = Database::open(c);
    ASSERT_TRUE(second) << second.error().text.toStdString();

    QSqlDatabase a = *first.connection();
    QSqlDatabase b = *(*second)->connection();
    const Driver &d = first.driver();
    const QString update = QStringLiteral("UPDATE %1 SET \"nr\" = '2'").arg(d.table(QStringLiteral("t")));
    ASSERT_TRUE(d.begin(a));
    ASSERT_TRUE(d.exec(a, update));
    // The lock can be met as early as begin or as late as the UPDATE, depending on how the engine
    // locks, so the first failure of the two is kept. The rollback on b ignores its result, since
    // the transaction may never have begun.
    Status s = (*second)->driver().begin(b);
    if (s)
        s = (*second)->driver().exec(b, update);
    (void)(*second)->driver().rollback(b);
    // Both transactions have ended before the status is checked, so a failed check leaves no lock
    // behind.
    ASSERT_TRUE(d.rollback(a));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, errc::Locked);
    EXPECT_EQ(s.error().text, lockedText());
}

TEST_P(DbEngine, EveryThreadHasAConnectionOfItsOwnClosedWhenItEnds)
{
    Database &db = created(dictionaryOf("table t\nkind shared\nfield nr C 10\nend\n"));
    const QString mine = db.connection()->connectionName();
    // theirs and ok are written by the thread and read only after join(), so they need no lock.
    QString theirs;
    bool ok = false;
    std::thread thread([&] {
        // c and q live only inside the lambda and are gone before the end of the thread closes its
        // connection. Qt warns when a connection is removed while a handle to it is still in use.
        auto c = db.connection();
        ok = bool(c);
        if (c) {
            theirs = c->connectionName();
            QSqlQuery q(*c);
            ok = q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(db.driver().table(QStringLiteral("t")))) && q.next();
        }
    });
    thread.join(); // the thread's connection is closed as it ends
    EXPECT_TRUE(ok);
    EXPECT_NE(theirs, mine);
    EXPECT_FALSE(QSqlDatabase::contains(theirs));
    EXPECT_EQ(db.connection()->connectionName(), mine);
    // Closes the connection of the calling thread. The test has kept only its name and no handle,
    // so nothing holds on to it any more.
    db.closeConnection();
    EXPECT_FALSE(QSqlDatabase::contains(mine));
}

// --------------------------------------------------------- opening

TEST(DbOpen, SqliteRefusesADataFolderOnANetworkFilesystem)
{
    vz::test::TempDir dir;
    for (const char *type : {"nfs", "cifs", "smb2", "9p", "fuse.sshfs"}) {
        DatabaseConfig c;
        c.dataFolder = dir.path();
        // The probe stands in for the look at the real folder, so a local temporary folder passes
        // for a network drive. The type matters because SQLite's WAL mode relies on shared memory
        // between processes, which does not work across a network filesystem.
        c.filesystemProbe = [type](const QString &) { return QString::fromLatin1(type); };
        auto db = Database::open(c, OpenMode::Create);
        ASSERT_FALSE(db) << type;
        EXPECT_EQ(db.error().number, errc::Setup);
        EXPECT_TRUE(db.error().text.contains(QStringLiteral("Netzlaufwerk (%1)").arg(QString::fromLatin1(type))));
        EXPECT_TRUE(db.error().text.contains(QStringLiteral("PostgreSQL")));
    }
    // The refusal has to come before the file is made, even though the mode was Create.
    EXPECT_FALSE(QFileInfo::exists(dir.file(sqliteFileName())));
}

TEST(DbOpen, NetworkFilesystemsAreTold)
{
    // For FUSE the name behind the dot decides: fuse.sshfs counts as a network type, while plain
    // fuse, fuseblk and fuse.ntfs-3g don't. An empty type, which filesystemType gives for a path
    // that does not exist, counts as local.
    for (const char *t : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "fuse.sshfs", "fuse.glusterfs"})
        EXPECT_TRUE(isNetworkFilesystem(QString::fromLatin1(t))) << t;
    for (const char *t : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuse", "fuseblk", "fuse.ntfs-3g", ""})
        EXPECT_FALSE(isNetworkFilesystem(QString::fromLatin1(t))) << t;
    vz::test::TempDir dir;
    EXPECT_FALSE(filesystemType(dir.path()).isEmpty());
    EXPECT_TRUE(filesystemType(dir.file(QStringLiteral("gibtsnicht"))).isEmpty());
}

TEST(DbOpen, SqliteRefusesAFileThatIsNoDatabaseAndAMissingOne)
{
    vz::test::TempDir dir;
    DatabaseConfig c;
    c.dataFolder = dir.path();
    // The mode left out here does not create: a missing file is an error and does not become a
    // new, empty database.
    auto missing = Database::open(c);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text,
              QStringLiteral("Die Datenbank „%1“ ist nicht vorhanden.").arg(dir.file(sqliteFileName())));

    // The text is repeated to make the file far longer than SQLite's header of 100 bytes, so it is
    // refused for its content and not for its size.
    const QByteArray junk = QByteArray("Dies ist keine Datenbank, sondern ein Text.\n").repeated(200);
    dir.write(sqliteFileName(), junk);
    auto db = Database::open(c);
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().number, errc::NotADatabase);
    EXPECT_EQ(db.error().text,
              QStringLiteral("Die Datei „%1“ ist keine SQLite-Datenbank.").arg(dir.file(sqliteFileName())));
    QFile f(dir.file(sqliteFileName()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk); // left untouched

    c.dataFolder = dir.file(QStringLiteral("fehlt"));
    // Create makes the database but not the folder it belongs in, so a mistyped path can't start a
    // second, empty set of data.
    auto noFolder = Database::open(c, OpenMode::Create);
    ASSERT_FALSE(noFolder);
    EXPECT_TRUE(noFolder.error().text.contains(QStringLiteral("nicht vorhanden")));
}

TEST(DbOpen, SqliteRunsInWalModeWithFullSyncAndTheConfiguredPageCache)
{
    struct Fall {
        int cacheMiB;
        const char *cacheSize; // PRAGMA cache_size: negative KiB
    };
    // A value of -1 leaves the setting untouched here and shows the default of 64 MiB, which is
    // 65536 KiB. 8 MiB are 8 * 1024 = 8192 KiB, and 0 leaves SQLite its own default of -2000.
    for (const Fall f : {Fall{-1, "-65536"}, Fall{8, "-8192"}, Fall{0, "-2000"}}) {
        SCOPED_TRACE(f.cacheMiB);
        vz::test::TempDir dir;
        DatabaseConfig c;
        c.dataFolder = dir.path();
        c.lockWaitMs = 1234;
        if (f.cacheMiB >= 0)
            c.sqliteCacheMiB = f.cacheMiB; // else the default
        auto db = Database::open(c, OpenMode::Create);
        ASSERT_TRUE(db) << db.error().text.toStdString();
        // synchronous, busy_timeout and cache_size hold for one connection and are not stored in
        // the file, so they must be asked on the connection the database itself opened.
        QSqlQuery q(*(*db)->connection());
        // SQLite returns synchronous as a number, and 2 means FULL. busy_timeout must show the
        // lockWaitMs set above.
        for (const auto &[pragma, want] : {std::pair{"journal_mode", "wal"}, {"synchronous", "2"},
                                           {"busy_timeout", "1234"}, {"cache_size", f.cacheSize}}) {
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA %1").arg(QString::fromLatin1(pragma))));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(want)) << pragma;
        }
    }
}

TEST(DbOpen, PostgresSchemaNamesComeFromTheDataFolder)
{
    // The schema is the last part of the path in lower case. Both kinds of slash separate the
    // parts, and one at the end is ignored. The cases refuse a leading digit, a hyphen, an umlaut,
    // quotes with blanks, an empty path and the prefix pg_, which PostgreSQL keeps for its own
    // schemas.
    const struct {
        const char *folder;
        const char *schema; // nullptr: refused
    } cases[] = {
        {"/srv/vazido/dat", "dat"},
        {"C:\\Vazido\\DAT2023\\", "dat2023"},
        {"dat_alt/", "dat_alt"},
        {"/srv/2023dat", nullptr},
        {"/srv/dat-2023", nullptr},
        {"/srv/dät", nullptr},
        {"/srv/pg_dat", nullptr},
        {"/srv/dat\"; DROP SCHEMA x; --", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        auto s = schemaForDataFolder(QString::fromUtf8(c.folder));
        if (c.schema) {
            ASSERT_TRUE(s) << c.folder;
            EXPECT_EQ(*s, QString::fromLatin1(c.schema));
        } else {
            ASSERT_FALSE(s) << c.folder;
            EXPECT_TRUE(s.error().text.contains(QStringLiteral("taugt nicht als Schema"))) << s.error().text.toStdString();
        }
    }
    // The d and 62 further letters make 63, the longest name PostgreSQL keeps in full. It would
    // cut a longer one, and two folders could then end up in the same schema.
    EXPECT_TRUE(schemaForDataFolder(QStringLiteral("/x/d") + QString(62, u'a')));
    EXPECT_FALSE(schemaForDataFolder(QStringLiteral("/x/d") + QString(63, u'a')));

    // This test does not ask for a running server, so both refusals must come from the
    // configuration alone.
    DatabaseConfig c;
    c.engine = Engine::Postgres;
    c.dataFolder = QStringLiteral("/srv/dat-2023");
    c.databaseName = QStringLiteral("vazido");
    auto db = Database::open(c);
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().number, errc::Setup);
    c.dataFolder = QStringLiteral("/srv/dat");
    // In a libpq connection string a blank ends a value and the next word starts another option,
    // so a service name with a blank in it is refused.
    c.service = QStringLiteral("vazido password=geheim");
    db = Database::open(c);
    ASSERT_FALSE(db);
    EXPECT_TRUE(db.error().text.contains(QStringLiteral("Dienstname")));
}

TEST(DbOpen, PostgresRefusesADatabaseOfAnotherEncoding)
{
    VAZIDO_REQUIRE_PG();
    // The process id keeps runs at the same server from using each other's database.
    const QString name = QStringLiteral("vz_latin1_%1").arg(QCoreApplication::applicationPid());
    const QString admin = QStringLiteral("latin1_admin");
    {
        // The braces end the life of the handle and the query. The connection stays registered
        // under its name and is removed at the very end, when no handle is left.
        QSqlDatabase a = vz::test::openPgConnection(admin);
        QSqlQuery q(a);
        // template0 is needed because PostgreSQL copies other templates only in their own
        // encoding, and the C locale goes with any encoding.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'LATIN1' TEMPLATE template0 LC_COLLATE 'C' "
                                          "LC_CTYPE 'C'")
                               .arg(name)))
            << q.lastError().text().toStdString();
    }
    {
        // The attempt to open has a block of its own, so that its result is gone before DROP
        // DATABASE, which PostgreSQL refuses while someone is connected to the database.
        DatabaseConfig c;
        c.engine = Engine::Postgres;
        c.dataFolder = QStringLiteral("/srv/dat");
        c.host = *vz::test::pgSocketDir();
        c.databaseName = name;
        c.userName = QStringLiteral("postgres");
        auto db = Database::open(c);
        ASSERT_FALSE(db);
        EXPECT_EQ(db.error().number, errc::Setup);
        EXPECT_EQ(db.error().text, QStringLiteral("Die PostgreSQL-Datenbank „%1“ ist in der Zeichenkodierung LATIN1 "
                                                  "angelegt; Vazido braucht eine Datenbank in UTF8.")
                                       .arg(name));
    }
    {
        // Picks up the connection registered in the first block. It leads to another database than
        // the one being dropped, as PostgreSQL requires.
        QSqlDatabase a = QSqlDatabase::database(admin);
        QSqlQuery q(a);
        EXPECT_TRUE(q.exec(QStringLiteral("DROP DATABASE \"%1\"").arg(name))) << q.lastError().text().toStdString();
        a.close();
    }
    QSqlDatabase::removeDatabase(admin);
}

TEST(DbOpen, PostgresThatCannotBeReachedSaysSo)
{
    vz::test::TempDir dir;
    DatabaseConfig c;
    c.engine = Engine::Postgres;
    c.dataFolder = QStringLiteral("/srv/dat");
    // libpq takes a host that begins with a slash as the folder of a Unix socket. An empty folder
    // therefore fails at once, without waiting for a network timeout.
    c.host = dir.path(); // no server listens here
    c.databaseName = QStringLiteral("vazido");
    auto db = Database::open(c);
    ASSERT_FALSE(db);
    EXPECT_TRUE(db.error().text.startsWith(QStringLiteral("Die Verbindung zur PostgreSQL-Datenbank vazido (Schema dat) "
                                                          "ist nicht möglich")))
        << db.error().text.toStdString();
    // A failed opening must not leave its connection registered. The list covers the whole
    // process, so a connection left over from an earlier test would show up here too.
    EXPECT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral("vz_db")), QStringList());
}
