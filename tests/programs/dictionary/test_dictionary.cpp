/*
 * Checks the table dictionary in two stages: first the parsing of its `.tbl` files, then the
 * database built from it. The NewDatabase tests run once on SQLite and once on PostgreSQL, each on
 * a fresh folder and an opened but still empty database that the fixture hands over. Each of them
 * calls vazidoCreateDatabase itself, because the seed rows differ: the plain ones, or those of
 * vazidoInstallationsZeilen for a given day. The results are then read back through the engine's
 * own system tables, the stored catalogue or a Session. The last test examines the dated seed rows
 * without a database.
 */
#include "programs/dictionary/vazidodictionary.h"

#include "platform/db/driver.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "tests/support/dbengine.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vz::db;

TEST(VazidoDictionary, EveryEmbeddedFileParsesAndDeclaresItsTable)
{
    // Bound by reference on purpose: the address comparison at the end holds only if every call
    // hands out the same lasting object instead of a new parse.
    const auto &dict = vazidoDictionary();
    ASSERT_TRUE(dict) << dict.error().text.toStdString();
    ASSERT_FALSE(dict->isEmpty());
    ASSERT_NE(dict->table(u"info"), nullptr);
    for (const TableDef &t : dict->tables())
        EXPECT_EQ(t.source, t.name + QStringLiteral(".tbl")) << "one file per table, named after it";
    // parsed once
    EXPECT_EQ(&vazidoDictionary(), &dict);
}

TEST(VazidoDictionary, AFaultyFolderGivesTheMessageAndNoTables)
{
    vz::test::TempDir dir;
    dir.write(QStringLiteral("a.tbl"), "table a\nkind shared\nfield x C 10\nend\n");
    dir.write(QStringLiteral("b.tbl"), "table b\nkind shared\nfield x C 10\nfield x N 5 0\nend\n");
    auto d = vazidoDictionaryFrom(dir.path());
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().text,
              QStringLiteral("Tabellenverzeichnis b.tbl, Zeile 4: Das Feld „x“ ist in der Tabelle „b“ zweimal angegeben."));
}

namespace {

// Gives each test its own folder and a database opened with OpenMode::Create, but with no tables
// yet. The helpers ask the engine's system tables directly, so they do not depend on the catalogue
// that is under test.
class NewDatabase : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        ASSERT_TRUE(vazidoDictionary()) << vazidoDictionary().error().text.toStdString();
        // The folder must exist before the database is opened, since it supplies the
        // configuration.
        m_folder = std::make_unique<vz::test::EngineFolder>(GetParam(), QStringLiteral("vazido_neu"));
        auto db = Database::open(m_folder->config(), OpenMode::Create);
        ASSERT_TRUE(db) << db.error().text.toStdString();
        m_db = *db;
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the test lets go of the database before the folder it was
        // opened from is given up.
        m_db.reset();
        m_folder.reset();
    }

    // Returns the first column of each row as text; the binds fill the question marks in order. A
    // failed statement is reported as a test failure and yields an empty list, so the caller's
    // comparison usually fails as well.
    QStringList list(const QString &sql, const QStringList &binds)
    {
        QSqlQuery q(*m_db->connection());
        q.prepare(sql);
        for (const QString &b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }

    QStringList columnsOf(const QString &table)
    {
        // cid numbers the columns in their order within the table, so the result can be compared
        // with the dictionary position by position.
        if (GetParam() == Engine::Sqlite)
            return list(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        return list(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? AND "
                                   "table_name = ? ORDER BY ordinal_position"),
                    {m_db->driver().schema(), table});
    }

    QStringList indexesOf(const QString &table)
    {
        // SQLite stores no SQL text for the indexes it makes by itself for keys and constraints;
        // the NULL test leaves only those created by a statement.
        if (GetParam() == Engine::Sqlite)
            return list(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql "
                                       "IS NOT NULL ORDER BY name"),
                        {table});
        // PostgreSQL lists the index of the primary key too. It belongs to no tag, so it is left
        // out by its default name, for example info_pkey for the table info.
        return list(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ? AND "
                                   "indexname <> ? ORDER BY indexname"),
                    {m_db->driver().schema(), table, table + QStringLiteral("_pkey")});
    }

    // Declared before m_db, so that without a TearDown the members would still be destroyed in the
    // right order, the database first.
    std::unique_ptr<vz::test::EngineFolder> m_folder;
    std::shared_ptr<Database> m_db;
};

INSTANTIATE_TEST_SUITE_P(Engines, NewDatabase, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace

TEST_P(NewDatabase, HasEveryTableFieldAndTagOfTheDictionaryAndTheCatalogueSaysSo)
{
    const Dictionary &dict = *vazidoDictionary();
    const Status s = vazidoCreateDatabase(*m_db);
    ASSERT_TRUE(s) << s.error().text.toStdString();

    auto cat = readCatalogue(*m_db);
    ASSERT_TRUE(cat) << cat.error().text.toStdString();
    EXPECT_EQ(cat->tables().size(), dict.tables().size());
    for (const TableDef &t : dict.tables()) {
        // Expected column order: the record number, the fields in dictionary order, then one key
        // column for each tag that is not directly on columns. A table with fields a and b and one
        // such tag thus has four columns. A tag on columns adds an index but no column.
        QStringList columns{recnoColumn()};
        for (const FieldDef &f : t.fields)
            columns.append(f.name);
        QStringList indexes;
        for (const TagDef &tag : t.tags) {
            if (!tag.onColumns)
                columns.append(keyColumnName(tag.name));
            indexes.append(indexName(t.name, tag.name));
            // SQLite: a unique tag over an empty date has the second index that counts it as one key
            if (GetParam() == Engine::Sqlite && Driver::uniqueOverEmptyDates(tag))
                indexes.append(Driver::emptyDateIndexName(indexName(t.name, tag.name)));
        }
        // Tags come in dictionary order while indexesOf sorts by name, so the expected names are
        // sorted as well.
        indexes.sort();
        EXPECT_EQ(columnsOf(t.name), columns) << t.name.toStdString();
        EXPECT_EQ(indexesOf(t.name), indexes) << t.name.toStdString();

        const TableDef *back = cat->table(t.name);
        ASSERT_NE(back, nullptr) << t.name.toStdString();
        EXPECT_EQ(back->kind, t.kind);
        EXPECT_EQ(back->fields, t.fields) << t.name.toStdString();
        // Fatal on a difference, because the loop below uses one index for both lists.
        ASSERT_EQ(back->tags.size(), t.tags.size()) << t.name.toStdString();
        for (int i = 0; i < t.tags.size(); ++i) {
            EXPECT_EQ(back->tags[i].name, t.tags[i].name);
            EXPECT_EQ(back->tags[i].expression, t.tags[i].expression);
            EXPECT_EQ(back->tags[i].unique, t.tags[i].unique);
            EXPECT_EQ(back->tags[i].descending, t.tags[i].descending);
            EXPECT_EQ(back->tags[i].onColumns, t.tags[i].onColumns);
        }
    }
}

TEST_P(NewDatabase, StartsWithOneEmptyInstallationRecord)
{
    ASSERT_TRUE(vazidoCreateDatabase(*m_db));
    const TableDef &info = *vazidoDictionary()->table(u"info");
    QStringList select;
    // One expression per field, in field order, so that result column i belongs to info.fields[i]
    // when the values are converted back below.
    for (const FieldDef &f : info.fields)
        select.append(m_db->driver().readExpression(f));
    QSqlQuery q(*m_db->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2").arg(select.join(u','), m_db->driver().table(info.name))))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    for (int i = 0; i < info.fields.size(); ++i)
        EXPECT_EQ(m_db->driver().fromStorage(info.fields[i], q.value(i)), emptyValue(info.fields[i]))
            << info.fields[i].name.toStdString();
    // Together with the first next() this proves exactly one row.
    EXPECT_FALSE(q.next());

    // a second creation is refused and keeps the row
    EXPECT_FALSE(vazidoCreateDatabase(*m_db));
    // the same dictionary once more adds nothing
    auto report = upgradeDatabase(*m_db, *vazidoDictionary());
    ASSERT_TRUE(report) << report.error().text.toStdString();
    EXPECT_FALSE(report->changed());
    EXPECT_TRUE(report->leftAlone.isEmpty()) << report->leftAlone.join(u'\n').toStdString();
    q.finish();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(m_db->driver().table(info.name))));
    ASSERT_TRUE(q.next());
    // Still one: neither the refused creation nor the upgrade has added a second record.
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_P(NewDatabase, AnInstallationsDatabaseIsDatedAndHoldsItsBusinessYear)
{
    ASSERT_TRUE(vazidoCreateDatabase(*m_db, vazidoInstallationsZeilen(QDate(2026, 3, 16))));
    auto s = Session::create(m_db);
    ASSERT_TRUE(s) << s.error().text.toStdString();
    // The checks below go by position in this list: 0 is jaabdatum, 1 to 3 must be the
    // installation day, 4 and 5 the first of its month, 6 the last of its month, 7 and 8 stay
    // empty.
    auto info = (*s)->query(Query(QStringLiteral(
        "SELECT \"jaabdatum\", \"instdat\", \"vvdat\", \"erstvvdat\", \"pvondat\", \"bvondatum\", \"pbisdat\", "
        "\"version\", \"upddat\" FROM {info}")));
    ASSERT_TRUE(info) << info.error().text.toStdString();
    ASSERT_EQ(info->rows.size(), 1);
    const QList<QVariant> &z = info->rows.first();
    EXPECT_EQ(z.value(0).toDate(), QDate(2026, 12, 31)) << "the end of the business year";
    for (int i : {1, 2, 3})
        EXPECT_EQ(z.value(i).toDate(), QDate(2026, 3, 16)) << i;
    for (int i : {4, 5})
        EXPECT_EQ(z.value(i).toDate(), QDate(2026, 3, 1)) << i;
    EXPECT_EQ(z.value(6).toDate(), QDate(2026, 3, 31));
    EXPECT_TRUE(z.value(7).toString().trimmed().isEmpty()) << "the first start runs every update step";
    EXPECT_FALSE(z.value(8).toDate().isValid());
    auto urlaubstage = (*s)->query(Query(QStringLiteral("SELECT \"tubis30\", \"tubis40\", \"tuab41\" FROM {info}")));
    ASSERT_TRUE(urlaubstage) << urlaubstage.error().text.toStdString();
    EXPECT_EQ(urlaubstage->rows.first(), (QList<QVariant>{26, 29, 30})) << "the leave days by age, as an update sets them";

    auto jaab = (*s)->query(Query(QStringLiteral("SELECT \"jahr\", \"funktion\" FROM {jaab}")));
    ASSERT_TRUE(jaab) << jaab.error().text.toStdString();
    ASSERT_EQ(jaab->rows.size(), 1);
    EXPECT_EQ(jaab->rows.first().value(0).toInt(), 2026);
    // A text of one hundred zero characters, not a number.
    EXPECT_EQ(jaab->rows.first().value(1).toString(), QString(100, u'0'));
    // the other seed rows are those of every new database
    auto repo = (*s)->query(Query(QStringLiteral("SELECT count(*) FROM {glrepo}")));
    ASSERT_TRUE(repo);
    EXPECT_EQ(repo->rows.first().value(0).toInt(), 52);
    auto regr = (*s)->query(Query(QStringLiteral("SELECT count(*) FROM {glregr}")));
    ASSERT_TRUE(regr);
    EXPECT_EQ(regr->rows.first().value(0).toInt(), 11);
}

TEST(VazidoDictionary, AnInstallationsPeriodIsTheMonthOfItsDay)
{
    struct Fall {
        QDate tag, monatsende, jahresende;
    };
    // The edges of the month calculation: 10 February in a leap year must end on the 29th, 31
    // December is itself the end of both month and year, and 1 January is itself the start of the
    // month.
    for (const Fall &f : {Fall{QDate(2024, 2, 10), QDate(2024, 2, 29), QDate(2024, 12, 31)},
                          Fall{QDate(2025, 12, 31), QDate(2025, 12, 31), QDate(2025, 12, 31)},
                          Fall{QDate(2026, 1, 1), QDate(2026, 1, 31), QDate(2026, 12, 31)}}) {
        SCOPED_TRACE(f.tag.toString(Qt::ISODate).toStdString());
        const QList<SeedRows> seeds = vazidoInstallationsZeilen(f.tag);
        const auto info = std::find_if(seeds.begin(), seeds.end(), [](const SeedRows &s) { return s.table == u"info"; });
        // Guards the dereference below; the record is looked up by table name, so its place in the
        // list does not matter.
        ASSERT_NE(info, seeds.end());
        ASSERT_EQ(info->rows.size(), 1);
        const RowValues &r = info->rows.first();
        EXPECT_EQ(r.value(QStringLiteral("pvondat")).toDate(), QDate(f.tag.year(), f.tag.month(), 1));
        EXPECT_EQ(r.value(QStringLiteral("bvondatum")).toDate(), QDate(f.tag.year(), f.tag.month(), 1));
        EXPECT_EQ(r.value(QStringLiteral("pbisdat")).toDate(), f.monatsende);
        EXPECT_EQ(r.value(QStringLiteral("jaabdatum")).toDate(), f.jahresende);
        EXPECT_EQ(seeds.size(), vazidoSeedRows().size() + 1) << "and the business year";
    }
}
