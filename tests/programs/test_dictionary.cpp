#include "programs/dictionary/vazidodictionary.h"

#include "platform/db/schema.h"
#include "tests/support/dbengine.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vz::db;

TEST(VazidoDictionary, EveryEmbeddedFileParsesAndDeclaresItsTable)
{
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

class NewDatabase : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        ASSERT_TRUE(vazidoDictionary()) << vazidoDictionary().error().text.toStdString();
        m_folder = std::make_unique<vz::test::EngineFolder>(GetParam(), QStringLiteral("vazido_neu"));
        auto db = Database::open(m_folder->config(), OpenMode::Create);
        ASSERT_TRUE(db) << db.error().text.toStdString();
        m_db = *db;
    }
    void TearDown() override
    {
        m_db.reset();
        m_folder.reset();
    }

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
        if (GetParam() == Engine::Sqlite)
            return list(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        return list(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? AND "
                                   "table_name = ? ORDER BY ordinal_position"),
                    {m_db->driver().schema(), table});
    }

    QStringList indexesOf(const QString &table)
    {
        if (GetParam() == Engine::Sqlite)
            return list(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql "
                                       "IS NOT NULL ORDER BY name"),
                        {table});
        return list(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ? AND "
                                   "indexname <> ? ORDER BY indexname"),
                    {m_db->driver().schema(), table, table + QStringLiteral("_pkey")});
    }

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
        QStringList columns{recnoColumn()};
        for (const FieldDef &f : t.fields)
            columns.append(f.name);
        QStringList indexes;
        for (const TagDef &tag : t.tags) {
            if (!tag.onColumns)
                columns.append(keyColumnName(tag.name));
            indexes.append(indexName(t.name, tag.name));
        }
        indexes.sort();
        EXPECT_EQ(columnsOf(t.name), columns) << t.name.toStdString();
        EXPECT_EQ(indexesOf(t.name), indexes) << t.name.toStdString();

        const TableDef *back = cat->table(t.name);
        ASSERT_NE(back, nullptr) << t.name.toStdString();
        EXPECT_EQ(back->kind, t.kind);
        EXPECT_EQ(back->fields, t.fields) << t.name.toStdString();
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
    for (const FieldDef &f : info.fields)
        select.append(m_db->driver().readExpression(f));
    QSqlQuery q(*m_db->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2").arg(select.join(u','), m_db->driver().table(info.name))))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    for (int i = 0; i < info.fields.size(); ++i)
        EXPECT_EQ(m_db->driver().fromStorage(info.fields[i], q.value(i)), emptyValue(info.fields[i]))
            << info.fields[i].name.toStdString();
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
    EXPECT_EQ(q.value(0).toInt(), 1);
}
