// Rows of a query appended to an existing working cursor inside the engine:
// the values and key texts are those the cursor's own append stores, the
// record numbers follow the query, keys the engine cannot compute refuse the
// call, and a rollback of the level takes the rows back - on both engines.

#include "tests/support/dbsession.h"

#include <QDate>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

const char *const kQuelle = R"(
table quelle
kind shared
field id      I
field zeile   I
field name    C 20
field tag     D
field menge   N 8 2
field nr      N 6 0
field ja      L
end
)";

RowValues quelle(int id, int zeile, const QString &name, QDate tag, double menge, int nr, bool ja)
{
    return {{QStringLiteral("id"), id},   {QStringLiteral("zeile"), zeile}, {QStringLiteral("name"), name},
            {QStringLiteral("tag"), tag}, {QStringLiteral("menge"), menge}, {QStringLiteral("nr"), nr},
            {QStringLiteral("ja"), ja}};
}

QList<SeedRows> quellRows()
{
    return {{QStringLiteral("quelle"),
             {quelle(1, 7, QStringLiteral("Anna"), QDate(2024, 2, 29), 2.5, 12, true),
              quelle(2, -12, QStringLiteral("müller-lüdenscheidt"), QDate(), 0, 0, false),
              quelle(3, 1234567, QStringLiteral("  vorn"), QDate(1999, 12, 31), -3.25, -5, true),
              quelle(4, 0, QString(), QDate(2024, 1, 1), 1000, 999999, false),
              quelle(5, 42, QStringLiteral("Ärger ß"), QDate(2023, 7, 4), 0.01, 3, true)}}};
}

const char *const kFelder = "ID I,ZEILE I,NAME C (12),TAG D,MENGE N (8,2),NR N (6,0),JA L,TEXT C (10),WERT B (2)";

QList<WorkingTag> tags()
{
    return {{QStringLiteral("z_name"), QStringLiteral("STR(zeile,6)+name")},
            {QStringLiteral("z_tag"), QStringLiteral("UPPER(LEFT(name,4))+DTOS(tag)+STR(nr,4)")},
            {QStringLiteral("z_id"), QStringLiteral("id")}};
}

// The query every case appends: stored columns, a narrower text, computed
// columns and bound values, in an order other than the table's.
Query quellAbfrage()
{
    return Query(QStringLiteral("SELECT q.\"id\", q.\"zeile\", q.\"name\", q.\"tag\", q.\"menge\" * 1.003 AS "
                                "\"menge\", q.\"nr\", q.\"ja\", CASE WHEN q.\"ja\" THEN ? ELSE q.\"name\" END AS \"text\", "
                                "q.\"menge\" / 3 AS \"wert\" FROM {quelle} q WHERE q.\"id\" > ? ORDER BY q.\"id\" DESC"),
                 {QStringLiteral("  ja und mehr als zehn"), 0});
}

class DbQueryAppend : public DbSessionTest {
protected:
    const char *dictionary() const override { return kQuelle; }
    QList<SeedRows> seeds() const override { return quellRows(); }

    Cursor &working(Session &s, const QString &alias, const QList<WorkingTag> &t = tags(),
                    Buffering buffering = Buffering::None)
    {
        auto c = s.createCursor(alias, QString::fromLatin1(kFelder), t, CursorOptions::buffered(buffering));
        if (!c) {
            ADD_FAILURE() << vz::test::text(c.error());
            throw std::runtime_error("no cursor");
        }
        return **c;
    }

    // Every stored column of a working cursor (record number, fields, key
    // texts) in record-number order.
    static QList<QList<QVariant>> stored(Session &s, const QString &alias)
    {
        auto r = s.query(Query(QStringLiteral("SELECT * FROM {%1} ORDER BY \"vz_recno\"").arg(alias)));
        EXPECT_TRUE(r.ok());
        return r ? r->rows : QList<QList<QVariant>>{};
    }

    // The rows of `c` as it reads them, in its order.
    static QList<QList<QVariant>> rowsOf(Cursor &c)
    {
        QList<QList<QVariant>> out;
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            out.append(c.values());
            EXPECT_TRUE(c.skip().ok());
        }
        return out;
    }
};

// The reference: the query's rows read into the program and appended one by
// one, against the same rows appended by the engine; a held row of each
// cursor goes first.
TEST_P(DbQueryAppend, RowsAndKeyTextsAreThoseTheCursorsOwnAppendStores)
{
    Session &s = session();
    Cursor &vonHand = working(s, QStringLiteral("curHand"));
    Cursor &imMotor = working(s, QStringLiteral("curMotor"), tags(), Buffering::Table);
    const RowValues vorab{{QStringLiteral("id"), 99}, {QStringLiteral("zeile"), 3}, {QStringLiteral("name"), QStringLiteral("vorab")}};
    VZ_ASSERT_OK(vonHand.append(vorab));
    VZ_ASSERT_OK(imMotor.append(vorab));

    auto gelesen = s.query(quellAbfrage());
    VZ_ASSERT_OK(gelesen);
    for (const QList<QVariant> &z : gelesen->rows) {
        RowValues v;
        for (int i = 0; i < gelesen->fields.size(); ++i)
            v.insert(gelesen->fields[i].name, z[i]);
        VZ_ASSERT_OK(vonHand.append(v));
    }

    auto angehaengt = s.appendFromQuery(QStringLiteral("curMotor"), quellAbfrage());
    VZ_ASSERT_OK(angehaengt);
    EXPECT_FALSE(angehaengt->refused) << angehaengt->reason.toStdString();
    EXPECT_EQ(angehaengt->rows, 5);
    EXPECT_FALSE(imMotor.hasChanges()); // the held row was saved first

    const auto hand = stored(s, QStringLiteral("curHand"));
    const auto motor = stored(s, QStringLiteral("curMotor"));
    ASSERT_EQ(hand.size(), 6);
    EXPECT_EQ(motor, hand);
    EXPECT_EQ(rowsOf(imMotor), rowsOf(vonHand));
    // the first row is the held one, then the query's order
    EXPECT_EQ(motor[0][0].toLongLong() < motor[1][0].toLongLong(), true);
    EXPECT_EQ(imMotor.first().ok() && imMotor.value(QStringLiteral("id")).toInt() == 99, true);
    VZ_ASSERT_OK(imMotor.skip());
    EXPECT_EQ(imMotor.value(QStringLiteral("id")).toInt(), 5);

    // the tags find the rows by their keys
    const struct {
        const char *tag;
        QString key;
        int id;
    } keys[] = {{"z_name", QStringLiteral("     7Anna"), 1},
                {"z_name", QStringLiteral("   -12müller-lüden"), 2},
                {"z_tag", QStringLiteral("MÜLL") + QString(8, u' ') + QStringLiteral("   0"), 2},
                {"z_tag", QStringLiteral("ÄRGE20230704   3"), 5}};
    for (const auto &[tag, key, id] : keys) {
        SCOPED_TRACE(tag);
        VZ_ASSERT_OK(imMotor.setOrder(QString::fromLatin1(tag)));
        auto hit = imMotor.seek(key);
        VZ_ASSERT_OK(hit);
        EXPECT_TRUE(*hit) << key.toStdString();
        EXPECT_EQ(imMotor.value(QStringLiteral("id")).toInt(), id);
    }
}

// The statements do not grow with the rows.
TEST_P(DbQueryAppend, ManyRowsTakeAsManyStatementsAsFew)
{
    Session &s = session();
    VZ_ASSERT_OK(s.execute(Query(QStringLiteral(
        "INSERT INTO {quelle} (\"id\", \"zeile\", \"name\") WITH RECURSIVE g(i) AS (SELECT 10 UNION ALL SELECT i + 1 "
        "FROM g WHERE i < 600) SELECT i, i, 'Name ' || CAST(i AS TEXT) FROM g"))));
    QList<quint64> statements;
    int n = 0;
    for (int bis : {12, 600}) {
        working(s, QStringLiteral("curViel%1").arg(++n));
        const quint64 before = s.connection().statementCount();
        auto r = s.appendFromQuery(QStringLiteral("curViel%1").arg(n),
                                   Query(QStringLiteral("SELECT \"id\", \"zeile\", \"name\" FROM {quelle} WHERE \"id\" "
                                                        "BETWEEN 10 AND ? ORDER BY \"id\""),
                                         {bis}));
        VZ_ASSERT_OK(r);
        EXPECT_EQ(r->rows, bis - 9);
        statements.append(s.connection().statementCount() - before);
    }
    EXPECT_EQ(statements[0], statements[1]);
}

// A key the engine cannot compute refuses the call before anything is done;
// a column that fits no field is an error, and nothing is appended.
TEST_P(DbQueryAppend, RefusalsAndErrorsLeaveTheCursorAsItWas)
{
    Session &s = session();
    int n = 0;
    for (const char *ausdruck : {"STR(menge,8,2)+name", "TRANSFORM(name,\"@!\")+STR(id,3)", "STR(wert,6)+name"}) {
        SCOPED_TRACE(ausdruck);
        const QString alias = QStringLiteral("curRef%1").arg(++n);
        Cursor &c = working(s, alias, {{QStringLiteral("z_x"), QString::fromLatin1(ausdruck)}});
        auto r = s.appendFromQuery(alias, quellAbfrage());
        VZ_ASSERT_OK(r);
        EXPECT_TRUE(r->refused);
        EXPECT_TRUE(r->reason.contains(QStringLiteral("z_x"))) << r->reason.toStdString();
        EXPECT_EQ(*c.count(), 0);
    }

    Cursor &c = working(s, QStringLiteral("curFehler"));
    const struct {
        const char *sql;
        const char *nennt;
    } fehler[] = {
        {"SELECT \"id\", \"name\" AS \"unbekannt\" FROM {quelle}", "unbekannt"},
        {"SELECT \"id\", \"zeile\" AS \"id\" FROM {quelle}", "id"},
        {"SELECT \"id\", CAST(NULL AS DATE) AS \"tag\" FROM {quelle}", "tag"},
        {"SELECT \"name\" AS \"zeile\" FROM {quelle}", "zeile"},
    };
    for (const auto &f : fehler) {
        SCOPED_TRACE(f.sql);
        auto r = s.appendFromQuery(QStringLiteral("curFehler"), Query(QString::fromLatin1(f.sql)));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, errc::DataType);
        EXPECT_TRUE(r.error().text.contains(QString::fromLatin1(f.nennt))) << r.error().text.toStdString();
        EXPECT_EQ(*c.count(), 0);
    }
    use(s, QStringLiteral("quelle"));
    auto r = s.appendFromQuery(QStringLiteral("quelle"), quellAbfrage());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, errc::DataType);
}

// The cursor reads the appended rows after it had read none, and none again
// when the level around the append rolls back.
TEST_P(DbQueryAppend, TheCursorReadsTheRowsAndLosesThemWithTheLevel)
{
    Session &s = session();
    Cursor &c = working(s, QStringLiteral("curEbene"));
    VZ_ASSERT_OK(c.first());
    EXPECT_TRUE(c.eof());
    {
        Transaction t(s);
        ASSERT_TRUE(t.ok());
        auto r = s.appendFromQuery(QStringLiteral("curEbene"), quellAbfrage());
        VZ_ASSERT_OK(r);
        VZ_ASSERT_OK(c.first());
        ASSERT_FALSE(c.eof());
        EXPECT_EQ(c.value(QStringLiteral("id")).toInt(), 5);
        EXPECT_EQ(rowsOf(c).size(), 5);
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_TRUE(rowsOf(c).isEmpty());
    auto r = s.appendFromQuery(QStringLiteral("curEbene"), quellAbfrage());
    VZ_ASSERT_OK(r);
    EXPECT_EQ(rowsOf(c).size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbQueryAppend, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
