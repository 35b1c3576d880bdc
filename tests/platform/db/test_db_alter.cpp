// Adding, widening and renaming columns of a stored table with the catalogue
// kept in step, on both engines.

#include "tests/support/dbsession.h"

#include "platform/db/alter.h"
#include "platform/db/errors.h"
#include "platform/db/valuetext.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::test::DbSessionTest;

namespace {

// t_1 is an index over its columns; t_2 is kept in a key column (STR with
// decimals), which reads `b`; t_3 indexes the one double column. u_1 is over
// a date column, which is NULL when empty.
const char *const kTabelle = R"(
table t
kind shared
field a     C 10
field b     C 5
field n     N 5 2
field alt   B 2
tag t_1     a+b
tag t_2     b+STR(n,6,2)
tag t_3     alt
end
table u
kind shared
field tag   D
field nr    I
tag u_1     DTOS(tag)+STR(nr,6)
end
table w
kind shared
field k     C 8
field tag   D
field wert  N 6 0
tag w_1     STR(wert,6)
tag w_2     k+DTOS(tag) for !EMPTY(k)
end
)";

FieldDef feld(const QString &name, FieldType type, int width = 0, int decimals = 0, bool nullable = false)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.nullable = nullable;
    return f;
}

class DbAlter : public DbSessionTest {
protected:
    const char *dictionary() const override { return kTabelle; }
    DatabaseConfig config() const override
    {
        DatabaseConfig c = DbSessionTest::config();
        c.lockWaitMs = 200; // a refusal comes quickly; nothing here waits for success
        return c;
    }

    // The table as the database's catalogue holds it now.
    TableDef gespeichert()
    {
        auto cat = readCatalogue(database());
        EXPECT_TRUE(cat.ok());
        return cat.ok() && cat->table(u"t") ? *cat->table(u"t") : TableDef();
    }
    // The stored key text of tag t_2 in every row, in table order.
    QStringList schluessel()
    {
        Session &s = session();
        auto r = s.query(Query(QStringLiteral("SELECT \"vz_key_t_2\" FROM {t} ORDER BY \"vz_recno\"")));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : vz::test::text(r.error()));
        QStringList out;
        if (r.ok())
            for (const auto &row : r->rows)
                out.append(row.front().toString());
        return out;
    }

    // Whether the engine holds the index of `tag` of table w as a partial
    // index (false also when it has none).
    bool partial(const QString &tag)
    {
        const QString index = u"w_"_s + tag;
        Session &s = session();
        auto r = GetParam() == Engine::Postgres
                     ? s.query(Query(u"SELECT x.indpred IS NOT NULL FROM pg_index x JOIN pg_class c ON c.oid = "
                                     "x.indexrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relname = ? "
                                     "AND n.nspname = ?"_s,
                                     {index, database().driver().schema()}))
                     : s.query(Query(u"SELECT \"partial\" FROM pragma_index_list('w') WHERE \"name\" = ?"_s, {index}));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : vz::test::text(r.error()));
        return r.ok() && !r->rows.isEmpty() && r->rows.front().front().toBool();
    }
    // The plan of a statement on table w as the engine tells it, one text.
    QString plan(const Query &q)
    {
        Session &s = session();
        const bool pg = GetParam() == Engine::Postgres;
        if (pg) { // the few rows of a test would be read without an index
            EXPECT_TRUE(s.execute(Query(u"SET enable_seqscan = off"_s)).ok());
        }
        Query explain(pg ? u"EXPLAIN "_s : u"EXPLAIN QUERY PLAN "_s);
        for (const Query::Piece &p : q.pieces())
            if (p.tag.isEmpty())
                explain.append(p.sql, p.binds);
            else
                explain.tagRows(p.table, p.tag, p.qualifier);
        auto r = s.query(explain);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : vz::test::text(r.error()));
        QStringList out;
        if (r.ok())
            for (const auto &row : r->rows)
                out.append(row.back().toString());
        if (pg) {
            EXPECT_TRUE(s.execute(Query(u"RESET enable_seqscan"_s)).ok());
        }
        return out.join(u' ');
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, DbAlter, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// A tag with a condition is a partial index over the rows it holds, and the
// catalogue keeps the condition; a cursor in its order sees only those rows,
// its own included; a statement that carries the tag's rows is read through
// that index, one without them not (SQLite). A catalogue and index made before the tag
// had its condition take it (the catalogue gets its column first), a tag
// added then gets its own, and an index that lost it is renewed.
TEST_P(DbAlter, ATagWithAConditionIsAPartialIndexOverTheRowsItHolds)
{
    EXPECT_TRUE(partial(u"w_2"_s)) << "made so";
    EXPECT_FALSE(partial(u"w_1"_s));
    {
        auto cat = readCatalogue(database());
        ASSERT_TRUE(cat.ok()) << vz::test::text(cat.error());
        EXPECT_EQ(cat->table(u"w")->tag(u"w_2")->condition, u"!EMPTY(k)"_s);
        EXPECT_EQ(cat->table(u"w")->tag(u"w_2")->rows.sql(), u"\"k\" <> ''"_s);
    }
    Session &s = session();
    const QDate tag(2026, 3, 16);
    {
        Cursor &w = use(s, u"w"_s);
        for (const auto &[k, wert] : {std::pair{"B2", 1}, std::pair{"", 2}, std::pair{"B1", 3}, std::pair{"", 4}})
            VZ_ASSERT_OK(w.append({{u"k"_s, QString::fromLatin1(k)}, {u"tag"_s, tag}, {u"wert"_s, wert}}));
        s.close(u"w"_s);
    }
    Cursor &c = use(s, u"w"_s, CursorOptions::ordered(u"w_2"_s, Buffering::Table), u"wb"_s);
    const auto scanned = [&] {
        QStringList out;
        for (Status st = c.first(); st && c.onRow(); st = c.skip())
            out.append(c.value(u"k"_s).toString().trimmed() + u'/' + c.value(u"wert"_s).toString());
        return out;
    };
    EXPECT_EQ(scanned(), (QStringList{u"B1/3"_s, u"B2/1"_s}));
    VZ_ASSERT_OK(c.append({{u"k"_s, u"B0"_s}, {u"wert"_s, 5}}));
    VZ_ASSERT_OK(c.append({{u"k"_s, u""_s}, {u"wert"_s, 6}}));
    auto hit = c.seek(u"B2"_s, SeekMode::Prefix, false);
    ASSERT_TRUE(hit.ok() && *hit);
    VZ_ASSERT_OK(c.replace(u"k"_s, u""_s));
    EXPECT_EQ(scanned(), (QStringList{u"B0/5"_s, u"B1/3"_s})) << "an own row without the key goes, one with it comes";
    EXPECT_EQ(*c.count(), 2);
    hit = c.seek(u""_s, SeekMode::Prefix, true);
    ASSERT_TRUE(hit.ok());
    EXPECT_EQ(c.value(u"k"_s).toString().trimmed(), u"B0"_s) << "no row without the key to stand on";
    VZ_ASSERT_OK(c.setOrder(u"w_1"_s));
    EXPECT_EQ(*c.count(), 6) << "the other order sees every row";
    c.revert();
    s.close(u"wb"_s);

    Query mitTag(u"SELECT \"wert\" FROM {w} WHERE \"k\" = 'B1' AND "_s);
    mitTag.tagRows(u"w"_s, u"w_2"_s);
    EXPECT_TRUE(plan(mitTag).contains(u"w_w_2"_s)) << plan(mitTag).toStdString();
    // (PostgreSQL proves the condition from a constant it is given, but not
    // for a value bound to a plan kept for any value, as a page's is)
    if (GetParam() == Engine::Sqlite) {
        EXPECT_FALSE(plan(Query(u"SELECT \"wert\" FROM {w} WHERE \"k\" = 'B1'"_s)).contains(u"w_w_2"_s));
    }
    auto gelesen = s.query(mitTag);
    ASSERT_TRUE(gelesen.ok()) << vz::test::text(gelesen.error());
    ASSERT_EQ(gelesen->rows.size(), 1);
    EXPECT_EQ(gelesen->rows.front().front().toInt(), 3);

    // as a version before the conditions made it: a full index, a catalogue
    // without their column
    const Driver &d = database().driver();
    const auto ddl = [&](const QString &sql) {
        auto r = session().execute(Query(sql));
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << vz::test::text(r.error());
    };
    ddl(u"DROP INDEX "_s + d.table(u"w_w_2"_s));
    ddl(u"CREATE INDEX \"w_w_2\" ON {w} (%1)"_s.arg(d.indexTerms(*readCatalogue(database())->table(u"w"),
                                                                    *readCatalogue(database())->table(u"w")->tag(u"w_2"))
                                                         .join(u", "_s)));
    ddl(u"ALTER TABLE "_s + d.table(u"vz_tags"_s) + u" DROP COLUMN \"bedingung\""_s);
    forgetCatalogue(database());
    ASSERT_FALSE(partial(u"w_2"_s));
    auto alt = readCatalogue(database());
    ASSERT_TRUE(alt.ok()) << vz::test::text(alt.error());
    EXPECT_TRUE(alt->table(u"w")->tag(u"w_2")->rows.isTrue()) << "read as every row";

    TagDef deklariert;
    deklariert.name = u"W_2"_s;
    deklariert.condition = u"!EMPTY(k)"_s;
    TagDef neu;
    neu.name = u"w_3"_s;
    neu.expression = u"DTOS(tag)+k"_s;
    neu.condition = u"!EMPTY(tag)"_s;
    const QList<TagChange> changes{TagChange::condition(deklariert), TagChange::add(neu)};
    auto applied = alterTags(session(), u"w"_s, changes);
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    EXPECT_EQ(applied->size(), 2);
    EXPECT_TRUE(partial(u"w_2"_s));
    EXPECT_TRUE(partial(u"w_3"_s));
    auto jetzt = readCatalogue(database());
    ASSERT_TRUE(jetzt.ok()) << vz::test::text(jetzt.error());
    EXPECT_EQ(jetzt->table(u"w")->tag(u"w_2")->condition, u"!EMPTY(k)"_s);
    EXPECT_EQ(jetzt->table(u"w")->tag(u"w_3")->rows.sql(), u"\"tag\" IS NOT NULL"_s);
    auto again = alterTags(session(), u"w"_s, changes);
    ASSERT_TRUE(again.ok()) << vz::test::text(again.error());
    EXPECT_TRUE(again->isEmpty()) << "taken once";
    auto offen = tagsToRenew(session());
    ASSERT_TRUE(offen.ok()) << vz::test::text(offen.error());
    EXPECT_TRUE(offen->isEmpty()) << offen->keys().join(u' ').toStdString();

    // an index that lost its condition is made again with it
    ddl(u"DROP INDEX "_s + d.table(u"w_w_3"_s));
    ddl(u"CREATE INDEX \"w_w_3\" ON {w} (%1)"_s.arg(d.indexTerms(*jetzt->table(u"w"), *jetzt->table(u"w")->tag(u"w_3"))
                                                         .join(u", "_s)));
    offen = tagsToRenew(session());
    ASSERT_TRUE(offen.ok()) << vz::test::text(offen.error());
    EXPECT_EQ(offen->value(u"w"_s), QStringList{u"w_3"_s});
    auto renewed = alterTags(session(), u"w"_s, {TagChange::renew(u"w_3"_s)});
    ASSERT_TRUE(renewed.ok()) << vz::test::text(renewed.error());
    EXPECT_TRUE(partial(u"w_3"_s));
}

} // namespace

TEST_P(DbAlter, ChangesThatStillApplyAreMadeAndTheCatalogueFollows)
{
    {
        Session &s = session();
        Cursor &t = use(s, u"t"_s);
        VZ_ASSERT_OK(t.append({{u"a"_s, u"eins"_s}, {u"b"_s, u"xy"_s}, {u"n"_s, 1.5}, {u"alt"_s, 12.25}}));
        s.close(u"t"_s);
    }
    ASSERT_TRUE(gespeichert().tag(u"t_2") && !gespeichert().tag(u"t_2")->onColumns);
    EXPECT_EQ(schluessel(), QStringList{padText(u"xy", 5) + u"  1.50"_s});

    Session &s = session();
    const QList<ColumnChange> changes = {
        ColumnChange::add(feld(u"a"_s, FieldType::Character, 30)),             // there: left out
        ColumnChange::add(feld(u"neu"_s, FieldType::Logical)),                 // added
        ColumnChange::add(feld(u"notiz"_s, FieldType::Character, 20, 0, true)), // added, accepts null
        ColumnChange::widen(feld(u"A"_s, FieldType::Character, 5)),            // wider already: never narrowed
        ColumnChange::widen(feld(u"b"_s, FieldType::Character, 8)),            // widened
        ColumnChange::widen(feld(u"n"_s, FieldType::Numeric, 9, 2)),           // widened
        ColumnChange::widen(feld(u"fehlt"_s, FieldType::Character, 8)),        // absent: left alone
        ColumnChange::rename(u"ALT"_s, u"betrag"_s),                          // renamed
        ColumnChange::rename(u"nichtda"_s, u"x"_s),                           // absent: left out
        ColumnChange::rename(u"a"_s, u"b"_s),                                 // new name taken: left out
    };
    auto applied = alterTable(s, u"t"_s, changes);
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    EXPECT_EQ(*applied, (QList<ColumnChange>{changes[1], changes[2], changes[4], changes[5], changes[7]}));

    const TableDef t = gespeichert();
    QStringList names;
    for (const FieldDef &f : t.fields)
        names.append(f.name);
    EXPECT_EQ(names, (QStringList{u"a"_s, u"b"_s, u"n"_s, u"betrag"_s, u"neu"_s, u"notiz"_s}));
    EXPECT_EQ(*t.field(u"a"), feld(u"a"_s, FieldType::Character, 10));
    EXPECT_EQ(*t.field(u"b"), feld(u"b"_s, FieldType::Character, 8));
    EXPECT_EQ(*t.field(u"n"), feld(u"n"_s, FieldType::Numeric, 9, 2));
    EXPECT_EQ(*t.field(u"betrag"), feld(u"betrag"_s, FieldType::Double, 0, 2));
    EXPECT_EQ(*t.field(u"notiz"), feld(u"notiz"_s, FieldType::Character, 20, 0, true));
    ASSERT_TRUE(t.tag(u"t_3"));
    EXPECT_EQ(t.tag(u"t_3")->expression, u"betrag"_s) << "tags follow the new name";

    // the key column holds the key with the new width of b
    EXPECT_EQ(schluessel(), QStringList{padText(u"xy", 8) + u"  1.50"_s});

    // a new session works on the new layout: the renamed column kept its
    // values, the key of the widened tag is found, the wider number fits
    Session &n = session();
    Cursor &c = use(n, u"t"_s, CursorOptions::ordered(u"t_2"_s));
    auto found = c.seek(padText(u"xy", 8) + xStr(1.5, 6, 2));
    ASSERT_TRUE(found.ok()) << vz::test::text(found.error());
    EXPECT_TRUE(*found);
    EXPECT_EQ(c.value(u"betrag"_s).toDouble(), 12.25);
    EXPECT_EQ(c.value(u"neu"_s).toBool(), false);
    VZ_EXPECT_OK(c.append({{u"a"_s, u"zwei"_s}, {u"b"_s, u"abcdefgh"_s}, {u"n"_s, 123456.78}}));
    VZ_EXPECT_OK(c.setOrder(u"t_3"_s));
    found = c.seek(12.25);
    ASSERT_TRUE(found.ok()) << vz::test::text(found.error());
    EXPECT_TRUE(*found);
    EXPECT_EQ(storedCount(u"t"_s, u"\"b\" = 'abcdefgh'"_s), 1);
}

TEST_P(DbAlter, NothingLeftToChangeChangesNothing)
{
    const TableDef vorher = gespeichert();
    Session &s = session();
    auto applied = alterTable(s, u"t"_s, {ColumnChange::add(feld(u"b"_s, FieldType::Character, 5)),
                                           ColumnChange::widen(feld(u"a"_s, FieldType::Character, 10))});
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    EXPECT_TRUE(applied->isEmpty());
    EXPECT_EQ(gespeichert().fields, vorher.fields);
    EXPECT_EQ(s.transactionLevel(), 0);
}

TEST_P(DbAlter, AFailingChangeLeavesNothingOfTheAlteration)
{
    struct Fall {
        const char *was;
        ColumnChange fehler;
    };
    const Fall faelle[] = {
        {"another type", ColumnChange::widen(feld(u"b"_s, FieldType::Numeric, 8, 0))},
        {"other decimals", ColumnChange::widen(feld(u"n"_s, FieldType::Numeric, 9, 3))},
        {"no width", ColumnChange::widen(feld(u"alt"_s, FieldType::Double, 9, 2))},
        {"no such table", ColumnChange::add(feld(u"x"_s, FieldType::Logical))},
    };
    const TableDef vorher = gespeichert();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Session &s = session();
        const QString table = QString::fromLatin1(f.was) == u"no such table" ? u"gibtsnicht"_s : u"t"_s;
        auto applied = alterTable(s, table, {ColumnChange::add(feld(u"neu"_s, FieldType::Logical)), f.fehler});
        EXPECT_FALSE(applied.ok());
        EXPECT_EQ(s.transactionLevel(), 0);
        EXPECT_EQ(gespeichert().fields, vorher.fields);
        Session &n = session();
        EXPECT_EQ(n.tableDef(u"t"_s)->fields, vorher.fields);
    }
}

TEST_P(DbAlter, ATableAnotherWorkstationHoldsIsRefused)
{
    const QString name = u"vz_holder"_s;
    {
        QSqlDatabase other = otherConnection(name);
        QSqlQuery q(other);
        if (engine() == Engine::Sqlite) {
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s)) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            ASSERT_TRUE(q.exec(u"SELECT count(*) FROM \"t\""_s)) << q.lastError().text().toStdString();
            q.finish();
        }
        Session &s = session();
        auto applied = alterTable(s, u"t"_s, {ColumnChange::add(feld(u"neu"_s, FieldType::Logical))});
        ASSERT_FALSE(applied.ok());
        EXPECT_EQ(applied.error().number, errc::Locked) << vz::test::text(applied.error());
        EXPECT_EQ(s.transactionLevel(), 0);
        EXPECT_FALSE(gespeichert().field(u"neu"));
        EXPECT_TRUE(q.exec(u"ROLLBACK"_s));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);

    Session &s = session();
    auto applied = alterTable(s, u"t"_s, {ColumnChange::add(feld(u"neu"_s, FieldType::Logical))});
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    EXPECT_TRUE(gespeichert().field(u"neu"));
}

TEST_P(DbAlter, ATagBecomesUniqueOnlyWhileNoKeyIsStoredTwice)
{
    Session &s = session();
    Cursor &c = use(s, u"t"_s);
    for (const auto &[a, b, n] : {std::tuple{"x", "1", 1.0}, {"x", "2", 1.0}, {"y", "1", 2.0}, {"z", "1", 1.0}})
        VZ_ASSERT_OK(c.append({{u"a"_s, QString::fromLatin1(a)}, {u"b"_s, QString::fromLatin1(b)}, {u"n"_s, n}}));

    // t_1 (a+b, over the columns): every key once
    auto made = makeTagUnique(s, u"t"_s, u"t_1"_s);
    VZ_ASSERT_OK(made);
    EXPECT_TRUE(made->made);
    EXPECT_TRUE(made->duplicates.isEmpty());
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_TRUE(gespeichert().tag(u"t_1")->unique);
    const Status twice = c.append({{u"a"_s, u"x"_s}, {u"b"_s, u"1"_s}, {u"n"_s, 9}});
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().number, errc::DuplicateKey);
    c.revert();
    auto again = makeTagUnique(session(), u"t"_s, u"t_1"_s);
    VZ_ASSERT_OK(again);
    EXPECT_FALSE(again->made) << "unique already";
    EXPECT_TRUE(again->duplicates.isEmpty());

    // t_2 (kept in a key column): rows 1 and 4 hold the same key, nothing changes
    auto refused = makeTagUnique(session(), u"t"_s, u"t_2"_s);
    VZ_ASSERT_OK(refused);
    EXPECT_FALSE(refused->made);
    ASSERT_EQ(refused->duplicates.size(), 1);
    EXPECT_EQ(refused->duplicates[0].parts, QStringList{u"1      1.00"_s});
    EXPECT_EQ(refused->duplicates[0].rows, 2);
    EXPECT_FALSE(gespeichert().tag(u"t_2")->unique);
    VZ_EXPECT_OK(use(session(), u"t"_s).append({{u"a"_s, u"w"_s}, {u"b"_s, u"1"_s}, {u"n"_s, 1}}));

    // u_1 over a date part stays on its columns: the empty date (NULL) is one
    // key, twice it is a duplicate, and once unique a third is refused
    Cursor &u = use(session(), u"u"_s);
    for (const QDate &d : {QDate(), QDate(), QDate(2026, 3, 16)})
        VZ_ASSERT_OK(u.append({{u"tag"_s, d}, {u"nr"_s, 7}}));
    auto leer = makeTagUnique(session(), u"u"_s, u"u_1"_s);
    VZ_ASSERT_OK(leer);
    EXPECT_FALSE(leer->made);
    ASSERT_EQ(leer->duplicates.size(), 1);
    EXPECT_EQ(leer->duplicates[0].rows, 2);
    VZ_ASSERT_OK(session().execute(Query(u"DELETE FROM {u} WHERE \"tag\" IS NULL"_s)));
    VZ_ASSERT_OK(u.append({{u"tag"_s, QDate()}, {u"nr"_s, 7}}));
    auto datum = makeTagUnique(session(), u"u"_s, u"u_1"_s);
    VZ_ASSERT_OK(datum);
    EXPECT_TRUE(datum->made);
    {
        auto cat = readCatalogue(database());
        ASSERT_TRUE(cat.ok() && cat->table(u"u") && cat->table(u"u")->tag(u"u_1"));
        EXPECT_TRUE(cat->table(u"u")->tag(u"u_1")->onColumns);
    }
    for (const QDate &d : {QDate(), QDate(2026, 3, 16)}) {
        const Status zweimal = u.append({{u"tag"_s, d}, {u"nr"_s, 7}});
        ASSERT_FALSE(zweimal.ok()) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(zweimal.error().number, errc::DuplicateKey);
        u.revert();
    }
    // a row a statement stores is found under the tag, as one a cursor stores
    VZ_ASSERT_OK(session().execute(
        Query(u"INSERT INTO {u} (\"tag\", \"nr\") VALUES (?, 8)"_s, {QVariant(QDate(2026, 3, 17))})));
    VZ_ASSERT_OK(u.setOrder(u"u_1"_s));
    auto gefunden = u.seek(u"20260317     8"_s);
    VZ_ASSERT_OK(gefunden);
    EXPECT_TRUE(*gefunden);

    auto fehlt = makeTagUnique(session(), u"t"_s, u"t_9"_s);
    ASSERT_FALSE(fehlt.ok());
    EXPECT_EQ(fehlt.error().number, 1683);
    auto cat = readCatalogue(database());
    ASSERT_TRUE(cat.ok());
    EXPECT_TRUE(cat->table(u"u")->tag(u"u_1")->unique);
}

// Tags added and dropped under sole use: an index over the columns, one over a
// key column of its own (written for the rows stored), both found by a new
// session's seeks and kept by its appends; what no longer applies is left out,
// so a second call changes nothing.
TEST_P(DbAlter, TagsAreAddedAndDroppedWithTheirKeyColumnsAndTheCatalogueFollows)
{
    {
        Session &s = session();
        Cursor &t = use(s, u"t"_s);
        VZ_ASSERT_OK(t.append({{u"a"_s, u"eins"_s}, {u"b"_s, u"xy"_s}, {u"n"_s, 1.5}}));
        VZ_ASSERT_OK(t.append({{u"a"_s, u"zwei"_s}, {u"b"_s, u"ab"_s}, {u"n"_s, 2.25}}));
        s.close(u"t"_s);
    }
    const auto tag = [](const char *name, const char *expression, bool unique = false) {
        TagDef t;
        t.name = QString::fromLatin1(name);
        t.expression = QString::fromLatin1(expression);
        t.unique = unique;
        return t;
    };
    const QList<TagChange> changes = {
        TagChange::add(tag("t_4", "b")),               // over its column
        TagChange::add(tag("T_5", "STR(n,6,2)+b")),    // a key column of its own
        TagChange::add(tag("t_1", "a")),               // there: left out
        TagChange::drop(u"t_3"_s),                     // over its column
        TagChange::drop(u"T_2"_s),                     // with its key column
        TagChange::drop(u"fehlt"_s),                   // absent: left out
    };
    Session &s = session();
    auto applied = alterTags(s, u"t"_s, changes);
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    QStringList namen;
    for (const TagChange &c : *applied)
        namen.append(c.tag.name);
    EXPECT_EQ(namen, (QStringList{u"t_4"_s, u"T_5"_s, u"t_3"_s, u"T_2"_s}));
    EXPECT_EQ(s.transactionLevel(), 0);

    const TableDef t = gespeichert();
    QStringList tags;
    for (const TagDef &g : t.tags)
        tags.append(g.name + u' ' + g.expression + (g.onColumns ? u" spalten"_s : u" schluessel"_s));
    EXPECT_EQ(tags, (QStringList{u"t_1 a+b spalten"_s, u"t_4 b spalten"_s, u"t_5 STR(n,6,2)+b schluessel"_s}));
    // qualified: SQLite reads an unknown quoted name alone as a text
    EXPECT_FALSE(session().query(Query(u"SELECT x.\"vz_key_t_2\" FROM {t} x"_s)).ok()) << "the key column went";
    EXPECT_TRUE(session().query(Query(u"SELECT x.\"vz_key_t_5\" FROM {t} x"_s)).ok());

    Session &n = session();
    Cursor &c = use(n, u"t"_s, CursorOptions::ordered(u"t_5"_s));
    auto found = c.seek(xStr(2.25, 6, 2) + u"ab"_s);
    ASSERT_TRUE(found.ok()) << vz::test::text(found.error());
    EXPECT_TRUE(*found) << "the key column holds the stored rows' keys";
    EXPECT_EQ(c.value(u"a"_s).toString().trimmed(), u"zwei"_s);
    VZ_EXPECT_OK(c.append({{u"a"_s, u"drei"_s}, {u"b"_s, u"cd"_s}, {u"n"_s, 0.5}}));
    VZ_EXPECT_OK(c.setOrder(u"t_4"_s));
    found = c.seek(u"cd"_s);
    ASSERT_TRUE(found.ok()) << vz::test::text(found.error());
    EXPECT_TRUE(*found);
    EXPECT_EQ(c.value(u"a"_s).toString().trimmed(), u"drei"_s);
    EXPECT_FALSE(c.setOrder(u"t_2"_s).ok());
    n.close(u"t"_s);

    auto again = alterTags(session(), u"t"_s, changes);
    ASSERT_TRUE(again.ok()) << vz::test::text(again.error());
    EXPECT_TRUE(again->isEmpty());
    EXPECT_EQ(gespeichert().tags.size(), 3);
}

// A unique tag over a key stored twice fails the call: the drop before it
// stays undone, the catalogue unchanged.
TEST_P(DbAlter, ATagThatCannotBeAddedLeavesNothingOfTheCall)
{
    {
        Session &s = session();
        Cursor &t = use(s, u"t"_s);
        VZ_ASSERT_OK(t.append({{u"a"_s, u"eins"_s}, {u"b"_s, u"xy"_s}}));
        VZ_ASSERT_OK(t.append({{u"a"_s, u"eins"_s}, {u"b"_s, u"ab"_s}}));
        s.close(u"t"_s);
    }
    TagDef eindeutig;
    eindeutig.name = u"t_4"_s;
    eindeutig.expression = u"a"_s;
    eindeutig.unique = true;
    Session &s = session();
    auto applied = alterTags(s, u"t"_s, {TagChange::drop(u"t_3"_s), TagChange::add(eindeutig)});
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(s.transactionLevel(), 0);
    const TableDef t = gespeichert();
    EXPECT_TRUE(t.tag(u"t_3"));
    EXPECT_FALSE(t.tag(u"t_4"));
    Cursor &c = use(session(), u"t"_s, CursorOptions::ordered(u"t_3"_s));
    VZ_EXPECT_OK(c.first());
}

// Indexes made by an older version (on PostgreSQL a tag's index without the
// row id at its end; on either engine one over other columns, or none) are
// found by comparing the engine's index with the form the tag makes now, and
// made again once; a database made now has nothing to renew.
TEST_P(DbAlter, IndexesOfAnOlderFormAreRenewedOnceAndAFreshDatabaseHasNone)
{
    {
        Session &s = session();
        Cursor &t = use(s, u"t"_s);
        VZ_ASSERT_OK(t.append({{u"a"_s, u"eins"_s}, {u"b"_s, u"xy"_s}, {u"n"_s, 1.5}}));
        VZ_ASSERT_OK(t.append({{u"a"_s, u"zwei"_s}, {u"b"_s, u"ab"_s}, {u"n"_s, 2.25}}));
        s.close(u"t"_s);
    }
    auto fresh = tagsToRenew(session());
    ASSERT_TRUE(fresh.ok()) << vz::test::text(fresh.error());
    EXPECT_TRUE(fresh->isEmpty()) << fresh->keys().join(u' ').toStdString();

    const Driver &d = database().driver();
    const bool pg = GetParam() == Engine::Postgres;
    const auto ddl = [&](const QString &sql) {
        auto r = session().execute(Query(sql));
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << vz::test::text(r.error());
    };
    // t_1 over its columns and t_2 over its key column as an older version
    // made them; t_3's index lost
    ddl(u"DROP INDEX "_s + d.table(u"t_t_1"_s));
    ddl(u"CREATE INDEX \"t_t_1\" ON {t} (%1)"_s.arg(pg ? u"\"a\" ASC NULLS FIRST, \"b\" ASC NULLS FIRST"_s : u"\"a\""_s));
    ddl(u"DROP INDEX "_s + d.table(u"t_t_2"_s));
    ddl(u"CREATE INDEX \"t_t_2\" ON {t} (\"vz_key_t_2\"%1)"_s.arg(pg ? u""_s : u" DESC"_s));
    ddl(u"DROP INDEX "_s + d.table(u"t_t_3"_s));

    auto old = tagsToRenew(session());
    ASSERT_TRUE(old.ok()) << vz::test::text(old.error());
    EXPECT_EQ(old->keys(), QStringList{u"t"_s});
    EXPECT_EQ(old->value(u"t"_s), (QStringList{u"t_1"_s, u"t_2"_s, u"t_3"_s}));

    const QList<TagChange> changes = {TagChange::renew(u"T_1"_s), TagChange::renew(u"t_2"_s),
                                      TagChange::renew(u"t_3"_s), TagChange::renew(u"fehlt"_s)};
    Session &s = session();
    auto applied = alterTags(s, u"t"_s, changes);
    ASSERT_TRUE(applied.ok()) << vz::test::text(applied.error());
    QStringList namen;
    for (const TagChange &c : *applied)
        namen.append(c.tag.name);
    EXPECT_EQ(namen, (QStringList{u"T_1"_s, u"t_2"_s, u"t_3"_s}));
    EXPECT_EQ(s.transactionLevel(), 0);

    auto now = tagsToRenew(session());
    ASSERT_TRUE(now.ok()) << vz::test::text(now.error());
    EXPECT_TRUE(now->isEmpty()) << now->keys().join(u' ').toStdString();
    auto again = alterTags(session(), u"t"_s, changes);
    ASSERT_TRUE(again.ok()) << vz::test::text(again.error());
    EXPECT_TRUE(again->isEmpty()) << "renewed once";

    // the key column kept its keys, the catalogue its tags
    EXPECT_EQ(schluessel(), (QStringList{padText(u"xy", 5) + u"  1.50"_s, padText(u"ab", 5) + u"  2.25"_s}));
    EXPECT_EQ(gespeichert().tags.size(), 3);
    Session &n = session();
    Cursor &c = use(n, u"t"_s, CursorOptions::ordered(u"t_2"_s));
    auto found = c.seek(padText(u"ab", 5) + u"  2.25"_s);
    ASSERT_TRUE(found.ok()) << vz::test::text(found.error());
    EXPECT_TRUE(*found);
    EXPECT_EQ(c.value(u"a"_s).toString().trimmed(), u"zwei"_s);
}
