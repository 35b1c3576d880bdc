// Conditions built as values: every case is checked twice, as the engine
// evaluates the statement and as the cursor evaluates its own buffered rows,
// and both must give the expected rows - on both engines.

#include "tests/support/dbsession.h"

#include "platform/db/valuetext.h"

#include <QDate>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

// The name field is ten characters wide, and the cases on padding and on operands longer than the
// field count on that width. The unique tag probe_1 on id is the order in which the tests open
// their cursor.
const char *const kProbe = R"(
table probe
kind shared
field id      I
field name    C 10
field zahl    N 8 2
field datum   D
field ja      L
field memo    M
tag probe_1   id unique
end
)";

// Builds the rows anew on each call, so the table seeded by the fixture and the cursor filled by
// hand in the first test start from the same data. The ids run from 1 to 6 in list order, and the
// expected lists name rows by these ids.
QList<RowValues> probeRows()
{
    auto row = [](int id, const QString &name, double zahl, QDate datum, bool ja, const QString &memo) {
        return RowValues{{QStringLiteral("id"), id},      {QStringLiteral("name"), name},
                         {QStringLiteral("zahl"), zahl},  {QStringLiteral("datum"), datum},
                         {QStringLiteral("ja"), ja},      {QStringLiteral("memo"), memo}};
    };
    // The values sit on the edges the cases probe: names that are prefixes of one another (Bo,
    // Bonn, Bonn Ost), one that differs only in case, an empty one, an umlaut, the LIKE wildcards
    // % and _ as plain memo text, negative and zero numbers, and two empty dates. Changing a value
    // or adding a row shifts the expected ids of many cases.
    return {row(1, QStringLiteral("Bonn"), 1.5, QDate(2024, 1, 1), true, QStringLiteral("Text mit 50% Rabatt")),
            row(2, QStringLiteral("Bonn Ost"), -2, QDate(), false, QStringLiteral("a_b")),
            row(3, QStringLiteral("bonn"), 0, QDate(2023, 5, 5), true, QString()),
            row(4, QStringLiteral("Köln"), 100.25, QDate(2024, 6, 30), false, QStringLiteral("Köln")),
            row(5, QString(), 7, QDate(2024, 1, 1), false, QStringLiteral("x")),
            row(6, QStringLiteral("Bo"), 7, QDate(), true, QStringLiteral("Bonn"))};
}

struct Case {
    const char *what;
    Condition condition;
    // Decides which paths a case takes: Exact runs through all of them, ShorterDecides skips count
    // and locate, RightDecides skips the query.
    TextRule rule;
    // Ids in ascending order. They are compared as a list, so each path has to deliver its rows
    // sorted by id.
    QList<int> expected;
};

class DbCondition : public DbSessionTest {
protected:
    const char *dictionary() const override { return kProbe; }
    QList<SeedRows> seeds() const override { return {{QStringLiteral("probe"), probeRows()}}; }
};

TEST_P(DbCondition, TheEngineAndTheCursorAgree)
{
    const QString name = QStringLiteral("name");
    // Rows 1 and 5 hold exactly this date, so lt, ge and ne are tested on the boundary itself.
    const QDate newYear(2024, 1, 1);
    // RightDecides compares only as many characters as the right operand has: "Bonn" finds rows 1
    // and 2, "Bonn" with two blanks only row 1, because "Bonn Ost" has an O in sixth place, and an
    // empty operand finds every row. With ShorterDecides the 13 characters of "Bonn Ost  XYZ" are
    // cut to the field's ten, which equal the padded row 2; with RightDecides the field is too
    // short to match. An empty date sorts before every real one, so rows 2 and 6 also satisfy lt.
    // Searching for an empty text with contains finds nothing.
    const QList<Case> cases = {
        {"eq exact", Condition::eq(name, QStringLiteral("Bonn")), TextRule::Exact, {1}},
        {"eq right decides", Condition::eq(name, QStringLiteral("Bonn")), TextRule::RightDecides, {1, 2}},
        {"eq shorter decides", Condition::eq(name, QStringLiteral("Bonn")), TextRule::ShorterDecides, {1, 2}},
        {"trailing blank exact", Condition::eq(name, QStringLiteral("Bonn ")), TextRule::Exact, {1}},
        {"trailing blank right", Condition::eq(name, QStringLiteral("Bonn ")), TextRule::RightDecides, {1, 2}},
        {"blank inside right", Condition::eq(name, QStringLiteral("Bonn  ")), TextRule::RightDecides, {1}},
        {"empty exact", Condition::eq(name, QString()), TextRule::Exact, {5}},
        {"empty right", Condition::eq(name, QString()), TextRule::RightDecides, {1, 2, 3, 4, 5, 6}},
        {"short exact", Condition::eq(name, QStringLiteral("Bo")), TextRule::Exact, {6}},
        {"short right", Condition::eq(name, QStringLiteral("Bo")), TextRule::RightDecides, {1, 2, 6}},
        {"longer than the field", Condition::eq(name, QStringLiteral("Bonn Ost  XYZ")), TextRule::ShorterDecides, {2}},
        {"longer, right decides", Condition::eq(name, QStringLiteral("Bonn Ost  XYZ")), TextRule::RightDecides, {}},
        {"ne exact", Condition::ne(name, QStringLiteral("Bonn")), TextRule::Exact, {2, 3, 4, 5, 6}},
        {"ne right", Condition::ne(name, QStringLiteral("Bonn")), TextRule::RightDecides, {3, 4, 5, 6}},
        {"ignoring case", Condition::compare(name, CompareOp::Eq, QStringLiteral("bonn"), true), TextRule::Exact, {1, 3}},
        {"umlaut ignoring case", Condition::compare(name, CompareOp::Eq, QStringLiteral("KÖLN"), true), TextRule::Exact, {4}},
        {"lt", Condition::lt(name, QStringLiteral("Bo")), TextRule::Exact, {5}},
        {"ge", Condition::ge(name, QStringLiteral("Bonn")), TextRule::Exact, {1, 2, 3, 4}},
        {"begins with", Condition::beginsWith(name, QStringLiteral("Bonn ")), TextRule::Exact, {1, 2}},
        {"contains %", Condition::contains(QStringLiteral("memo"), QStringLiteral("50%")), TextRule::Exact, {1}},
        {"contains _", Condition::contains(QStringLiteral("memo"), QStringLiteral("_")), TextRule::Exact, {2}},
        {"contains nothing", Condition::contains(QStringLiteral("memo"), QString()), TextRule::Exact, {}},
        {"contains in a text", Condition::contains(name, QStringLiteral("onn")), TextRule::Exact, {1, 2, 3}},
        {"memo exact", Condition::eq(QStringLiteral("memo"), QStringLiteral("Bonn")), TextRule::Exact, {6}},
        {"memo right", Condition::eq(QStringLiteral("memo"), QStringLiteral("Te")), TextRule::RightDecides, {1}},
        {"number eq", Condition::eq(QStringLiteral("zahl"), 7), TextRule::Exact, {5, 6}},
        {"number gt", Condition::gt(QStringLiteral("zahl"), 0), TextRule::Exact, {1, 4, 5, 6}},
        {"number le", Condition::le(QStringLiteral("zahl"), 0.0), TextRule::Exact, {2, 3}},
        {"number between", Condition::between(QStringLiteral("zahl"), -2, 1.5), TextRule::Exact, {1, 2, 3}},
        {"integer ne", Condition::ne(QStringLiteral("id"), 3), TextRule::Exact, {1, 2, 4, 5, 6}},
        {"empty date", Condition::eq(QStringLiteral("datum"), QDate()), TextRule::Exact, {2, 6}},
        {"not the empty date", Condition::gt(QStringLiteral("datum"), QDate()), TextRule::Exact, {1, 3, 4, 5}},
        {"date lt", Condition::lt(QStringLiteral("datum"), newYear), TextRule::Exact, {2, 3, 6}},
        {"date ge", Condition::ge(QStringLiteral("datum"), newYear), TextRule::Exact, {1, 4, 5}},
        {"date ne", Condition::ne(QStringLiteral("datum"), newYear), TextRule::Exact, {2, 3, 4, 6}},
        {"date le empty", Condition::le(QStringLiteral("datum"), QDate()), TextRule::Exact, {2, 6}},
        {"logical", Condition::eq(QStringLiteral("ja"), true), TextRule::Exact, {1, 3, 6}},
        {"and / or", (Condition::eq(QStringLiteral("ja"), true) && Condition::gt(QStringLiteral("zahl"), 0))
                          || Condition::eq(name, QStringLiteral("Köln")),
         TextRule::Exact, {1, 4, 6}},
        {"not", !Condition::eq(QStringLiteral("ja"), true), TextRule::Exact, {2, 4, 5}},
        {"not of everything", !Condition(), TextRule::Exact, {}},
        {"everything", Condition(), TextRule::Exact, {1, 2, 3, 4, 5, 6}},
    };

    Session &s = session();
    Cursor &stored = use(s, QStringLiteral("probe"), CursorOptions::ordered(QStringLiteral("probe_1")));
    // A copy of all rows taken up front, since locate moves the stored cursor later on. The values
    // lie in field order, so index 0 is the id.
    QList<QList<QVariant>> rows;
    VZ_ASSERT_OK(stored.first());
    while (!stored.eof()) {
        rows.append(stored.values());
        VZ_ASSERT_OK(stored.skip());
    }
    // Stops here if the seed is incomplete; otherwise nearly every case below would fail for a
    // reason unrelated to its condition.
    ASSERT_EQ(rows.size(), 6);
    // the same rows as a cursor's own, not yet saved
    auto twin = s.createCursor(QStringLiteral("curZwilling"), stored.table().fields, {},
                               CursorOptions::buffered(Buffering::Table));
    VZ_ASSERT_OK(twin);
    for (const RowValues &r : probeRows())
        VZ_ASSERT_OK((*twin)->append(r));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Binding ties the condition to the table's fields once; the result is then tested against
        // each copied row.
        auto bound = c.condition.bind(stored.table());
        VZ_ASSERT_OK(bound);
        // Here the rule is handed to matches directly, while the paths below take it from the
        // session settings.
        QList<int> inMemory;
        for (const QList<QVariant> &r : rows)
            if (bound->matches(r, c.rule))
                inMemory.append(r[0].toInt());
        EXPECT_EQ(inMemory, c.expected) << "in memory";

        // the engine, through the statement the rule belongs to
        QList<int> byEngine;
        // In a statement the ansi setting chooses between the two rules: on means Exact, off means
        // ShorterDecides. RightDecides has no setting here and is left to the cursor calls.
        if (c.rule == TextRule::ShorterDecides || c.rule == TextRule::Exact) {
            s.settings().ansi = c.rule == TextRule::Exact;
            Query q(QStringLiteral("SELECT \"id\" FROM {probe} WHERE "));
            q.condition(c.condition, QStringLiteral("probe"));
            // Without the ORDER BY the engine may return the rows in any order, and the comparison
            // with the expected list would depend on chance.
            q.append(QStringLiteral(" ORDER BY \"id\""));
            auto r = s.query(q);
            VZ_ASSERT_OK(r);
            for (const auto &row : r->rows)
                byEngine.append(row[0].toInt());
            EXPECT_EQ(byEngine, c.expected) << "in a query";
        }
        // For the cursor's own calls the exact setting makes the choice: on means Exact, off means
        // RightDecides.
        if (c.rule != TextRule::ShorterDecides) {
            s.settings().exact = c.rule == TextRule::Exact;
            auto n = stored.count(c.condition);
            VZ_ASSERT_OK(n);
            EXPECT_EQ(*n, c.expected.size()) << "counted by the engine";
            auto own = (*twin)->count(c.condition);
            VZ_ASSERT_OK(own);
            EXPECT_EQ(*own, c.expected.size()) << "counted among the cursor's own rows";
            QList<int> located;
            // locate stops at the first match and continueLocate goes on from there until it
            // reports false. For "ne right" this collects 3, 4, 5, 6; for "not of everything" the
            // first call already reports false and the list stays empty.
            auto hit = stored.locate(c.condition);
            VZ_ASSERT_OK(hit);
            while (*hit) {
                located.append(stored.value(QStringLiteral("id")).toInt());
                hit = stored.continueLocate();
                VZ_ASSERT_OK(hit);
            }
            EXPECT_EQ(located, c.expected) << "located";
        }
        // Puts both settings back to fixed values, so that a case which sets only one of them
        // doesn't inherit the other from the case before.
        s.settings().exact = true;
        s.settings().ansi = false;
    }
}

TEST_P(DbCondition, ATextValueHoldingANullCharacterIsRefusedBeforeTheEngine)
{
    // A text of length one, not an empty one, so checks for emptiness don't catch it.
    const QString nul(QChar(0));
    const QString name = QStringLiteral("name");
    const QString memo = QStringLiteral("memo");
    // The character stands alone, at the start and at the end of a value, and in the last entry
    // inside a negated branch of an "or" whose other branch is valid. One bad value anywhere must
    // refuse the whole condition.
    const Condition cases[] = {
        Condition::contains(memo, nul + QStringLiteral("x")), // past the empty-value guard, LIKE '%'
        Condition::contains(name, nul),
        Condition::eq(name, QStringLiteral("Bonn") + nul),
        Condition::beginsWith(name, nul),
        Condition::compare(name, CompareOp::Ge, nul + QStringLiteral("a"), true),
        Condition::eq(QStringLiteral("id"), 1) || !Condition::eq(memo, nul),
    };
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("probe"), CursorOptions::ordered(QStringLiteral("probe_1")));
    for (const Condition &cond : cases) {
        auto bound = cond.bind(c.table());
        ASSERT_FALSE(bound.ok());
        EXPECT_EQ(bound.error().number, errc::DataType);
        EXPECT_TRUE(bound.error().text.contains(QStringLiteral("Nullzeichen"))) << bound.error().text.toStdString();

        // An UPDATE shows the damage a wrongly translated condition could do: if it matched every
        // row, all names would be overwritten. The new name fills the first placeholder, ahead of
        // whatever the condition adds.
        Query change(QStringLiteral("UPDATE {probe} SET \"name\" = ? WHERE "), {QStringLiteral("geändert")});
        change.condition(cond, QStringLiteral("probe"));
        auto changed = s.execute(change);
        ASSERT_FALSE(changed.ok()) << "rows changed: " << *changed;
        EXPECT_EQ(changed.error().number, errc::DataType) << vz::test::text(changed.error());

        Query read(QStringLiteral("SELECT \"id\" FROM {probe} WHERE "));
        read.condition(cond, QStringLiteral("probe"));
        auto rows = s.query(read);
        ASSERT_FALSE(rows.ok());
        EXPECT_EQ(rows.error().number, errc::DataType) << vz::test::text(rows.error());

        auto counted = c.count(cond);
        ASSERT_FALSE(counted.ok());
        EXPECT_EQ(counted.error().number, errc::DataType);
    }
    // Checks the table itself after all the attempts, so a change that was made despite a reported
    // error would still show up.
    EXPECT_EQ(storedCount(QStringLiteral("probe"), QStringLiteral("\"name\" = 'geändert'")), 0);
}

TEST_P(DbCondition, TextsSortInCharacterCodeOrder)
{
    Session &s = session();
    auto w = s.createCursor(QStringLiteral("curTexte"), QStringLiteral("T  C (6)"), {{QStringLiteral("t"), QStringLiteral("t")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    const QStringList texts = {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Ä"), QStringLiteral("a b"),
                               QStringLiteral("ab"), QStringLiteral(" a"), QStringLiteral("€"), QStringLiteral("😀"),
                               QStringLiteral("\uFB01")};
    for (const QString &t : texts)
        VZ_ASSERT_OK(c.append({{QStringLiteral("t"), t}}));
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("t")));
    // Uses EXPECT because GoogleTest's ASSERT macros can't be used in a function that returns a
    // value. trimRight takes off the padding of the six-character field but keeps the leading
    // blank of " a", which matters for the order.
    auto scanned = [&](Cursor &cur) {
        QStringList out;
        EXPECT_TRUE(cur.first().ok());
        while (!cur.eof()) {
            out.append(trimRight(cur.value(QStringLiteral("t")).toString()));
            EXPECT_TRUE(cur.skip().ok());
        }
        return out;
    };
    // Order by code point: blank (U+0020), B, a, b, Ä (U+00C4), € (U+20AC), U+FB01, 😀 (U+1F600). A
    // linguistic collation would put B beside b and Ä beside a. The last two catch a comparison by
    // UTF-16 units, as QString's own operators do: the emoji begins with the surrogate D83D, which
    // is less than FB01, and would come first.
    const QStringList expected = {QStringLiteral(" a"), QStringLiteral("B"), QStringLiteral("a b"), QStringLiteral("ab"),
                                  QStringLiteral("b"), QStringLiteral("Ä"), QStringLiteral("€"), QStringLiteral("\uFB01"),
                                  QStringLiteral("😀")};
    EXPECT_EQ(scanned(c), expected) << "stored rows, ordered by the engine";
    // the same texts among a cursor's own rows sort the same way
    auto own = s.createCursor(QStringLiteral("curEigene"), QStringLiteral("T  C (6)"), {{QStringLiteral("t"), QStringLiteral("t")}},
                              CursorOptions::buffered(Buffering::Table, QStringLiteral("t")));
    VZ_ASSERT_OK(own);
    // Here the order is given when the cursor is created, before any row exists, whereas the first
    // cursor gets it after its rows are in.
    for (const QString &t : texts)
        VZ_ASSERT_OK((*own)->append({{QStringLiteral("t"), t}}));
    EXPECT_EQ(scanned(**own), expected) << "buffered rows, ordered in memory";
}

// Runs every test of the fixture once per engine, with engineName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, DbCondition, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
