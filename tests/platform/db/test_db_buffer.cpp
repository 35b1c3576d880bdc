// Buffered cursors: what a cursor sees of its own changes and what others
// see, change states and revert, forced saves per field, saves of several
// aliases that fail, and what an enclosing transaction level does to them -
// on both engines.

#include "tests/support/dbsession.h"

#include "platform/db/errors.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QDate>

#include <algorithm>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

const char *const kArtikel = R"(
table art
kind shared
field nr      C 6
field bez     C 20
field preis   N 10 2
field menge   N 8 0
field datum   D
tag art_1     nr unique
tag art_2     bez
tag art_3     TRANSFORM(preis,"#######.##")+nr
tag art_4     TRANSFORM(menge,"9999")+bez
end
table ta
kind shared
field nr      C 4
field txt     C 10
tag ta_1      nr unique
end
table tb
kind shared
field nr      C 4
field txt     C 10
tag tb_1      nr unique
end
table tc
kind shared
field nr      C 4
field txt     C 10
tag tc_1      nr unique
end
table td
kind shared
field txt     C 10
field nr      C 4
end
)";

RowValues art(const char *nr, const char *bez, double preis)
{
    return {{QStringLiteral("nr"), QString::fromLatin1(nr)},
            {QStringLiteral("bez"), QString::fromUtf8(bez)},
            {QStringLiteral("preis"), preis}};
}

QString nrOf(const Cursor &c)
{
    return c.value(QStringLiteral("nr")).toString().trimmed();
}

QStringList scan(Cursor &c)
{
    QStringList out;
    EXPECT_TRUE(c.first().ok());
    while (!c.eof()) {
        out.append(nrOf(c) + (c.isDeleted() ? QStringLiteral("*") : QString()));
        EXPECT_TRUE(c.skip().ok());
    }
    return out;
}

class DbBuffer : public DbSessionTest {
protected:
    const char *dictionary() const override { return kArtikel; }
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("art"), {art("A1", "Zange", 5), art("A2", "Hammer", 12.5), art("A3", "Säge", 30)}},
                {QStringLiteral("ta"), {{{QStringLiteral("nr"), QStringLiteral("S")}, {QStringLiteral("txt"), QStringLiteral("alt")}}}},
                {QStringLiteral("tb"), {{{QStringLiteral("nr"), QStringLiteral("X")}}}}};
    }

    Cursor &buffered(Session &s, const QString &table, const QString &tag = {})
    {
        return use(s, table, CursorOptions::ordered(tag, Buffering::Table));
    }

    QVariant stored(const QString &table, const QString &field, const QString &nr)
    {
        Session &s = session();
        auto r = s.query(Query(QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"nr\" = ?").arg(field, table), {nr}));
        EXPECT_TRUE(r.ok());
        if (!r.ok() || r->rows.isEmpty())
            return QVariant();
        const QVariant v = r->rows.front().front();
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }
};

TEST_P(DbBuffer, ACursorSeesItsOwnChangesOthersSeeStoredRows)
{
    Session &a = session();
    Session &b = session();
    Cursor &mine = buffered(a, QStringLiteral("art"), QStringLiteral("art_1"));
    Cursor &theirs = buffered(b, QStringLiteral("art"), QStringLiteral("art_1"));

    VZ_ASSERT_OK(mine.append(art("A0", "Axt", 7)));
    VZ_ASSERT_OK(mine.go(3));
    VZ_ASSERT_OK(mine.replace(QStringLiteral("nr"), QStringLiteral("A05")));
    VZ_ASSERT_OK(mine.go(2));
    VZ_ASSERT_OK(mine.remove());

    EXPECT_EQ(scan(mine), (QStringList{"A0", "A05", "A1"})) << "appended in tag order, changed key at its new place";
    EXPECT_EQ(*mine.count(), 3);
    EXPECT_EQ(*mine.count(Condition::gt(QStringLiteral("preis"), 6)), 2);
    auto hit = mine.seek(QStringLiteral("A05"));
    VZ_ASSERT_OK(hit);
    EXPECT_TRUE(*hit);
    EXPECT_EQ(mine.recno(), 3);
    hit = mine.seek(QStringLiteral("A3"));
    EXPECT_FALSE(*hit) << "the old key is gone";
    hit = mine.seek(QStringLiteral("A2"));
    EXPECT_FALSE(*hit) << "a deleted row is hidden";
    hit = mine.locate(Condition::eq(QStringLiteral("bez"), QStringLiteral("Axt")));
    EXPECT_TRUE(*hit);
    EXPECT_LT(mine.recno(), 0) << "an appended row has a negative number until it is saved";

    // in another order and backwards
    VZ_ASSERT_OK(mine.setOrder(QStringLiteral("art_2")));
    EXPECT_EQ(scan(mine), (QStringList{"A0", "A05", "A1"})) << "Axt, Säge, Zange";
    VZ_ASSERT_OK(mine.setOrder(QStringLiteral("art_3"), true));
    EXPECT_EQ(scan(mine), (QStringList{"A05", "A0", "A1"})) << "30.00, 7.00, 5.00";

    a.settings().apply(QStringLiteral("setdeleted"), QStringLiteral("off"));
    VZ_ASSERT_OK(mine.setOrder(QStringLiteral("art_1")));
    EXPECT_EQ(scan(mine), (QStringList{"A0", "A05", "A1", "A2*"}));
    EXPECT_EQ(*mine.count(), 4);

    // the other session and every query see the stored rows
    EXPECT_EQ(scan(theirs), (QStringList{"A1", "A2", "A3"}));
    EXPECT_EQ(*theirs.count(), 3);
    auto q = b.query(Query(QStringLiteral("SELECT count(*) FROM {art} WHERE \"nr\" IN ('A0', 'A05')")));
    EXPECT_EQ(q->rows.front().front().toInt(), 0);

    VZ_ASSERT_OK(mine.save());
    EXPECT_FALSE(mine.hasChanges());
    EXPECT_EQ(scan(theirs), (QStringList{"A0", "A05", "A1"})) << "rows deleted by a save are deleted in the table";
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3);
    EXPECT_EQ(storedCount(QStringLiteral("art"), QStringLiteral("\"nr\" = 'A2'")), 0);
}

TEST_P(DbBuffer, ChangeStatesAndRevert)
{
    Session &s = session();
    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_1"));
    // fields: nr bez preis menge datum; the deletion state comes first
    struct Step {
        const char *what;
        std::function<Status()> act;
        const char *states;
    };
    VZ_ASSERT_OK(c.go(1));
    EXPECT_EQ(c.fieldStates(), QStringLiteral("111111"));
    VZ_ASSERT_OK(c.replace(QStringLiteral("bez"), QStringLiteral("Zange")));
    EXPECT_EQ(c.fieldStates(), QStringLiteral("111111")) << "the value it already holds is no change";
    EXPECT_FALSE(c.hasChanges());
    const Step steps[] = {
        {"replace", [&] { return c.replace(QStringLiteral("bez"), QStringLiteral("Kneifzange")); }, "112111"},
        {"delete", [&] { return c.remove(); }, "212111"},
        {"recall", [&] { return c.recall(); }, "112111"},
        {"append", [&] { return c.append(); }, "333333"},
        {"replace appended", [&] { return c.replace(art("A9", "Neu", 1.5)); }, "344433"},
        {"delete appended", [&] { return c.remove(); }, "444433"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        VZ_ASSERT_OK(step.act());
        EXPECT_EQ(c.fieldStates(), QString::fromLatin1(step.states));
    }
    EXPECT_EQ(c.fieldState(QStringLiteral("PREIS")), FieldState::AppendedChanged);
    EXPECT_EQ(c.deletionState(), FieldState::AppendedChanged);
    EXPECT_EQ(c.changedRows(), (QList<qint64>{1, -1}));

    VZ_ASSERT_OK(c.go(1));
    EXPECT_EQ(c.oldValue(QStringLiteral("bez")).toString().trimmed(), QStringLiteral("Zange"));
    EXPECT_EQ(c.value(QStringLiteral("bez")).toString().trimmed(), QStringLiteral("Kneifzange"));
    c.revertRow(1);
    EXPECT_EQ(c.value(QStringLiteral("bez")).toString().trimmed(), QStringLiteral("Zange"));
    EXPECT_EQ(c.fieldStates(), QStringLiteral("111111"));
    EXPECT_EQ(c.changedRows(), (QList<qint64>{-1}));

    VZ_ASSERT_OK(c.go(2));
    VZ_ASSERT_OK(c.remove());
    VZ_ASSERT_OK(c.append(art("A7", "Feile", 2)));
    EXPECT_EQ(scan(c), (QStringList{"A1", "A3", "A7"}));
    VZ_ASSERT_OK(c.seek(QStringLiteral("A7")));
    c.revert();
    EXPECT_TRUE(c.eof()) << "the appended row it stood on is gone";
    EXPECT_FALSE(c.hasChanges());
    EXPECT_EQ(scan(c), (QStringList{"A1", "A2", "A3"})) << "appended rows gone, deleted rows back";
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3);

    // a wrong value is refused and changes nothing
    VZ_ASSERT_OK(c.go(1));
    const Status tooBig = c.replace(QStringLiteral("preis"), 123456789.0);
    ASSERT_FALSE(tooBig.ok());
    EXPECT_EQ(tooBig.error().number, errc::NumericOverflow);
    const Status wrongKind = c.replace(QStringLiteral("datum"), QStringLiteral("morgen"));
    EXPECT_EQ(wrongKind.error().number, errc::DataType);
    const Status noField = c.replace(QStringLiteral("farbe"), QStringLiteral("rot"));
    EXPECT_EQ(noField.error().number, errc::FieldNotFound);
    EXPECT_FALSE(c.hasChanges());
}

// Later replaces of a row with pending changes: a field set back to the value
// read is no change any more, a change made before holds while another field
// is set to what it holds, a refused replace leaves the row as it was (also
// the fields it named before the refused one), and a new key moves the row.
TEST_P(DbBuffer, LaterReplacesOfAChangedRowKeepWhatStillDiffersFromTheRowRead)
{
    Session &s = session();
    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_2"));
    VZ_ASSERT_OK(c.go(1));
    struct Step {
        const char *what;
        RowValues values;
        const char *states; // deletion, nr bez preis menge datum
        const char *bez;
        double preis;
    };
    const Step steps[] = {
        {"a new name", {{QStringLiteral("bez"), QStringLiteral("Kneifzange")}}, "112111", "Kneifzange", 5},
        {"the price it holds", {{QStringLiteral("preis"), 5}}, "112111", "Kneifzange", 5},
        {"the name back, a new price",
         {{QStringLiteral("bez"), QStringLiteral("Zange")}, {QStringLiteral("preis"), 7}},
         "111211", "Zange", 7},
        {"the price back", {{QStringLiteral("preis"), 5}}, "111111", "Zange", 5},
        {"a new name again", {{QStringLiteral("bez"), QStringLiteral("Kneifzange")}}, "112111", "Kneifzange", 5},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        VZ_ASSERT_OK(c.replace(step.values));
        EXPECT_EQ(c.fieldStates(), QString::fromLatin1(step.states));
        EXPECT_EQ(c.hasChanges(), QByteArray(step.states) != "111111");
        EXPECT_EQ(c.value(QStringLiteral("bez")).toString().trimmed(), QString::fromLatin1(step.bez));
        EXPECT_EQ(c.value(QStringLiteral("preis")).toDouble(), step.preis);
    }
    const Status zuGross = c.replace({{QStringLiteral("bez"), QStringLiteral("Aale")}, {QStringLiteral("preis"), 123456789.0}});
    ASSERT_FALSE(zuGross.ok());
    EXPECT_EQ(zuGross.error().number, errc::NumericOverflow);
    EXPECT_EQ(c.fieldStates(), QStringLiteral("112111"));
    EXPECT_EQ(c.value(QStringLiteral("bez")).toString().trimmed(), QStringLiteral("Kneifzange"));
    EXPECT_EQ(c.value(QStringLiteral("preis")).toDouble(), 5);
    EXPECT_EQ(scan(c), (QStringList{"A2", "A1", "A3"})) << "Hammer, Kneifzange, Säge";
    VZ_ASSERT_OK(c.go(1));
    VZ_ASSERT_OK(c.replace(QStringLiteral("bez"), QStringLiteral("Aale")));
    EXPECT_EQ(scan(c), (QStringList{"A1", "A2", "A3"})) << "the new key moves the row";
    VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("art")}));
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A1")), QVariant(QStringLiteral("Aale")));
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("A1")).toDouble(), 5);
}

TEST_P(DbBuffer, ASaveWritesOnlyTheFieldsTheCursorChanged)
{
    Session &a = session();
    Session &b = session();
    Cursor &ca = buffered(a, QStringLiteral("art"), QStringLiteral("art_1"));
    Cursor &cb = buffered(b, QStringLiteral("art"), QStringLiteral("art_1"));
    VZ_ASSERT_OK(ca.seek(QStringLiteral("A1")));
    VZ_ASSERT_OK(cb.seek(QStringLiteral("A1")));

    // different fields of one row: both survive
    VZ_ASSERT_OK(ca.replace(QStringLiteral("bez"), QStringLiteral("Beißzange")));
    VZ_ASSERT_OK(cb.replace({{QStringLiteral("preis"), 9.99}, {QStringLiteral("menge"), 42}}));
    VZ_ASSERT_OK(cb.save());
    VZ_ASSERT_OK(ca.save());
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A1")).toString(),
              QStringLiteral("Beißzange"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("A1")).toDouble(), 9.99);
    EXPECT_DOUBLE_EQ(ca.value(QStringLiteral("preis")).toDouble(), 9.99) << "the saved row is read back whole";
    // the maintained key column follows the row as stored, not as one cursor read it
    Cursor &fresh = use(session(), QStringLiteral("art"), CursorOptions::ordered(QStringLiteral("art_3")));
    auto hit = fresh.seek(QStringLiteral("      9.99A1"));
    VZ_ASSERT_OK(hit);
    EXPECT_TRUE(*hit);
    VZ_ASSERT_OK(fresh.setOrder(QStringLiteral("art_4")));
    hit = fresh.seek(QStringLiteral("  42Beißzange"));
    VZ_ASSERT_OK(hit);
    EXPECT_TRUE(*hit) << "a key over a field this cursor changed and one another workstation changed";

    // the same field: the last save wins
    VZ_ASSERT_OK(ca.replace(QStringLiteral("bez"), QStringLiteral("erste")));
    VZ_ASSERT_OK(cb.replace(QStringLiteral("bez"), QStringLiteral("zweite")));
    VZ_ASSERT_OK(ca.save());
    VZ_ASSERT_OK(cb.save());
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A1")).toString(),
              QStringLiteral("zweite"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("A1")).toDouble(), 9.99);

    // a row another workstation deleted stays deleted
    VZ_ASSERT_OK(ca.seek(QStringLiteral("A2")));
    VZ_ASSERT_OK(cb.seek(QStringLiteral("A2")));
    VZ_ASSERT_OK(cb.remove());
    VZ_ASSERT_OK(cb.save());
    VZ_ASSERT_OK(ca.replace(QStringLiteral("menge"), 4));
    VZ_ASSERT_OK(ca.save());
    EXPECT_EQ(storedCount(QStringLiteral("art"), QStringLiteral("\"nr\" = 'A2'")), 0);
}

TEST_P(DbBuffer, AFailedSaveLeavesNothingWrittenAndEveryEditPending)
{
    Session &s = session();
    Cursor &a = buffered(s, QStringLiteral("ta"), QStringLiteral("ta_1"));
    Cursor &b = buffered(s, QStringLiteral("tb"), QStringLiteral("tb_1"));
    Cursor &c = buffered(s, QStringLiteral("tc"), QStringLiteral("tc_1"));
    VZ_ASSERT_OK(a.seek(QStringLiteral("S")));
    VZ_ASSERT_OK(a.replace(QStringLiteral("txt"), QStringLiteral("neu")));
    VZ_ASSERT_OK(a.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
    VZ_ASSERT_OK(b.append({{QStringLiteral("nr"), QStringLiteral("X")}})); // the key is taken
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("Z")}}));

    const Status failed = s.tableUpdate({QStringLiteral("ta"), QStringLiteral("tb"), QStringLiteral("tc")});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().number, 1884);
    EXPECT_EQ(failed.error().text, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_TRUE(interaction().shown().isEmpty()) << "the data layer shows nothing; its caller reports";

    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
    EXPECT_EQ(stored(QStringLiteral("ta"), QStringLiteral("txt"), QStringLiteral("S")).toString(), QStringLiteral("alt"));
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 0);

    EXPECT_EQ(a.changedRows(), (QList<qint64>{1, -1})) << "also the alias that had been written";
    EXPECT_EQ(a.recno(), -1);
    EXPECT_EQ(a.fieldStates(), QStringLiteral("343"));
    VZ_ASSERT_OK(a.go(1));
    EXPECT_EQ(a.fieldStates(), QStringLiteral("112"));
    EXPECT_EQ(a.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("neu"));
    EXPECT_TRUE(b.hasChanges());
    EXPECT_TRUE(c.hasChanges());

    // the user corrects the entry and saves again
    VZ_ASSERT_OK(b.replace(QStringLiteral("nr"), QStringLiteral("Y")));
    VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("ta"), QStringLiteral("tb"), QStringLiteral("tc")}));
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 1);
    EXPECT_FALSE(a.hasChanges() || b.hasChanges() || c.hasChanges());
    EXPECT_GT(c.recno(), 0);

    const Status notOpen = s.tableUpdate({QStringLiteral("ta"), QStringLiteral("pers")});
    EXPECT_EQ(notOpen.error().number, errc::AliasNotFound);
}

TEST_P(DbBuffer, ASaveIntoTheCallersLevelWritesOnlyTheRowsAndItsRollbackLeavesEveryEditPending)
{
    Session &s = session();
    Cursor &a = buffered(s, QStringLiteral("ta"), QStringLiteral("ta_1"));
    Cursor &b = buffered(s, QStringLiteral("tb"), QStringLiteral("tb_1"));
    Cursor &c = buffered(s, QStringLiteral("tc"), QStringLiteral("tc_1"));
    const QStringList aliase{QStringLiteral("ta"), QStringLiteral("tb"), QStringLiteral("tc")};
    VZ_ASSERT_OK(a.seek(QStringLiteral("S")));
    VZ_ASSERT_OK(a.replace(QStringLiteral("txt"), QStringLiteral("neu")));
    VZ_ASSERT_OK(a.append({{QStringLiteral("nr"), QStringLiteral("1")}}));
    VZ_ASSERT_OK(b.append({{QStringLiteral("nr"), QStringLiteral("X")}})); // the key is taken
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("Z")}}));
    {
        Transaction tag(s);
        VZ_ASSERT_OK(tag.status());
        const Status failed = s.tableUpdate(aliase, SaveLevel::Caller);
        EXPECT_EQ(failed.error().number, 1884);
        EXPECT_EQ(s.transactionLevel(), 1) << "the caller's level is open, and it rolls back";
        VZ_ASSERT_OK(tag.rollback());
    }
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
    EXPECT_EQ(stored(QStringLiteral("ta"), QStringLiteral("txt"), QStringLiteral("S")).toString(), QStringLiteral("alt"));
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 0);
    EXPECT_EQ(a.changedRows(), (QList<qint64>{1, -1})) << "also the alias that had been written";
    EXPECT_TRUE(b.hasChanges());
    EXPECT_TRUE(c.hasChanges());

    // corrected: the save runs the row statements and nothing else
    VZ_ASSERT_OK(b.replace(QStringLiteral("nr"), QStringLiteral("Y")));
    {
        Transaction tag(s);
        VZ_ASSERT_OK(tag.status());
        const quint64 vorher = s.connection().statementCount();
        VZ_ASSERT_OK(s.tableUpdate(aliase, SaveLevel::Caller));
        EXPECT_EQ(s.connection().statementCount() - vorher, 4u) << "an update and three inserts, no level";
        VZ_ASSERT_OK(tag.commit());
    }
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);
    EXPECT_EQ(stored(QStringLiteral("ta"), QStringLiteral("txt"), QStringLiteral("S")).toString(), QStringLiteral("neu"));
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 1);
    EXPECT_FALSE(a.hasChanges() || b.hasChanges() || c.hasChanges());

    // without an open level the call takes one of its own
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("W")}}));
    VZ_ASSERT_OK(s.tableUpdate(aliase, SaveLevel::Caller));
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 2);
}

TEST_P(DbBuffer, TheCallersTransactionSurvivesAFailedInnerSave)
{
    Session &s = session();
    Cursor &a = buffered(s, QStringLiteral("ta"));
    Cursor &b = buffered(s, QStringLiteral("tb"));
    Cursor &direct = use(s, QStringLiteral("tc"));
    Transaction outer(s);
    VZ_ASSERT_OK(outer.status());
    VZ_ASSERT_OK(direct.append({{QStringLiteral("nr"), QStringLiteral("K")}}));
    VZ_ASSERT_OK(a.append({{QStringLiteral("nr"), QStringLiteral("2")}}));
    VZ_ASSERT_OK(b.append({{QStringLiteral("nr"), QStringLiteral("X")}}));
    const Status failed = s.tableUpdate({QStringLiteral("ta"), QStringLiteral("tb")});
    EXPECT_EQ(failed.error().number, 1884);
    EXPECT_TRUE(outer.isOpen());
    EXPECT_EQ(s.transactionLevel(), 1);
    VZ_ASSERT_OK(outer.commit());
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 1) << "what the caller wrote stays";
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1) << "what the failed call wrote does not";
    EXPECT_TRUE(a.hasChanges());
}

TEST_P(DbBuffer, WrittenRowsArePendingAgainWhenTheEnclosingLevelRollsBack)
{
    Session &s = session();
    Cursor &a = buffered(s, QStringLiteral("ta"), QStringLiteral("ta_1"));
    VZ_ASSERT_OK(a.seek(QStringLiteral("S")));
    VZ_ASSERT_OK(a.replace(QStringLiteral("txt"), QStringLiteral("geändert")));
    VZ_ASSERT_OK(a.append({{QStringLiteral("nr"), QStringLiteral("3")}, {QStringLiteral("txt"), QStringLiteral("drei")}}));
    {
        Transaction outer(s);
        VZ_ASSERT_OK(outer.status());
        {
            Transaction inner(s);
            VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("ta")}));
            EXPECT_EQ(s.transactionLevel(), 2);
            VZ_ASSERT_OK(inner.commit());
        }
        EXPECT_FALSE(a.hasChanges());
        EXPECT_GT(a.recno(), 0);
        // the own connection sees what its open transaction wrote, others do not
        auto q = s.query(Query(QStringLiteral("SELECT count(*) FROM {ta}")));
        EXPECT_EQ(q->rows.front().front().toInt(), 2);
        EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
        VZ_ASSERT_OK(a.replace(QStringLiteral("txt"), QStringLiteral("danach"))); // an edit after the save
        VZ_ASSERT_OK(outer.rollback());
    }
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);
    EXPECT_EQ(a.changedRows(), (QList<qint64>{1, -1}));
    EXPECT_EQ(a.recno(), -1) << "the cursor stands on the row it stood on, pending again";
    EXPECT_EQ(a.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("danach"));
    EXPECT_EQ(scan(a), (QStringList{"3", "S"}));
    VZ_ASSERT_OK(a.go(1));
    EXPECT_EQ(a.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("geändert"));
    VZ_ASSERT_OK(a.save());
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);
}

TEST_P(DbBuffer, RowBufferingWritesTheRowWhenTheCursorLeavesIt)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("art"), CursorOptions::ordered(QStringLiteral("art_1"), Buffering::Row));
    VZ_ASSERT_OK(c.replace(QStringLiteral("bez"), QStringLiteral("Rohrzange")));
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A1")).toString(), QStringLiteral("Zange"));
    VZ_ASSERT_OK(c.skip());
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A1")).toString(),
              QStringLiteral("Rohrzange"));

    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), QStringLiteral("A3"))); // taken
    const Status failed = c.skip();
    EXPECT_EQ(failed.error().number, 1884);
    EXPECT_EQ(c.recno(), 2) << "the cursor stays on the row it could not write";
    EXPECT_TRUE(c.hasChanges());
    c.revertRow(2);
    VZ_ASSERT_OK(c.skip());
    EXPECT_EQ(nrOf(c), QStringLiteral("A3"));
}

TEST_P(DbBuffer, AnUnbufferedCursorWritesAtOnce)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("art"), CursorOptions::ordered(QStringLiteral("art_1")));
    VZ_ASSERT_OK(c.replace(QStringLiteral("preis"), 6.5));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("A1")).toDouble(), 6.5);
    EXPECT_FALSE(c.hasChanges());
    VZ_ASSERT_OK(c.append(art("A4", "Meißel", 3)));
    EXPECT_GT(c.recno(), 3);
    EXPECT_EQ(storedCount(QStringLiteral("art")), 4);
    const Status duplicate = c.append(art("A4", "noch einer", 3));
    EXPECT_EQ(duplicate.error().number, 1884);
    EXPECT_EQ(nrOf(c), QStringLiteral("A4"));

    {
        Transaction t(s);
        VZ_ASSERT_OK(c.seek(QStringLiteral("A1")));
        VZ_ASSERT_OK(c.replace(QStringLiteral("preis"), 99));
        VZ_ASSERT_OK(c.seek(QStringLiteral("A2")));
        VZ_ASSERT_OK(c.remove());
        EXPECT_TRUE(c.isDeleted());
        VZ_ASSERT_OK(c.seek(QStringLiteral("A1")));
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("preis")).toDouble(), 6.5) << "the row read again after the rollback";
    EXPECT_EQ(scan(c), (QStringList{"A1", "A2", "A3", "A4"}));

    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    VZ_ASSERT_OK(c.first());
    VZ_ASSERT_OK(c.replace(QStringLiteral("menge"), 1));
    const Status pending = c.setBuffering(Buffering::None);
    EXPECT_FALSE(pending.ok()) << "a cursor with pending changes keeps its buffering";

    CursorOptions readOnly;
    readOnly.readOnly = true;
    Cursor &r = use(s, QStringLiteral("ta"), readOnly);
    EXPECT_EQ(r.replace(QStringLiteral("txt"), QStringLiteral("x")).error().number, errc::ReadOnly);
    EXPECT_EQ(r.append().error().number, errc::ReadOnly);
    VZ_EXPECT_OK(r.save());
}

TEST_P(DbBuffer, ManyAppendedRowsAreSavedUnderTheirNumbersWithTheirValuesAndKeys)
{
    // more rows than one statement takes, not a power of two, with texts of
    // every kind (a lone surrogate as QString::toUtf8 writes it) and the key
    // columns of two tags over expressions
    const QString texts[] = {QStringLiteral("Säge"), QString::fromUtf8("a\xF0\x9F\x98\x80" "b"),
                             QString(QChar(0xD800)) + u'x', QString(),
                             QStringLiteral("Straßenbahnwagen mit Anhänger")};
    const int n = 150;
    auto nrAt = [](int i) { return QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0')); };
    auto appendAll = [&](Cursor &c) {
        for (int i = 1; i <= n; ++i)
            VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), nrAt(i)},
                                   {QStringLiteral("bez"), texts[i % 5]},
                                   {QStringLiteral("preis"), i / 4.0},
                                   {QStringLiteral("menge"), i}}));
    };
    Session &s = session();

    // a duplicate key among them: nothing is written, every row stays pending
    Cursor &d = use(s, QStringLiteral("art"), CursorOptions::buffered(Buffering::Table), QStringLiteral("doppelt"));
    appendAll(d);
    VZ_ASSERT_OK(d.go(-100));
    VZ_ASSERT_OK(d.replace(QStringLiteral("nr"), QStringLiteral("A2")));
    EXPECT_EQ(d.save().error().number, 1884);
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3);
    EXPECT_EQ(d.changedRows().size(), n);
    d.revert();

    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_3"));
    appendAll(c);
    {
        // written, then pending again when the enclosing level rolls back
        Transaction t(s);
        VZ_ASSERT_OK(c.save());
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3);
    ASSERT_EQ(c.changedRows().size(), n);
    EXPECT_EQ(c.changedRows().front(), -1);
    EXPECT_EQ(c.recno(), -n);
    VZ_ASSERT_OK(c.save());
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3 + n);

    // in the order appended, each under its own number
    auto rows = s.query(Query(QStringLiteral("SELECT vz_recno, nr, bez, preis, menge FROM {art} WHERE nr LIKE 'N%' "
                                             "ORDER BY vz_recno")));
    VZ_ASSERT_OK(rows);
    ASSERT_EQ(rows->rows.size(), n);
    for (int i = 1; i <= n; ++i) {
        const QList<QVariant> &r = rows->rows[i - 1];
        EXPECT_EQ(r[1].toString().trimmed(), nrAt(i));
        EXPECT_EQ(r[2].toString().trimmed(), storedText(QString::fromUtf8(texts[i % 5].toUtf8()), 20)) << i;
        EXPECT_DOUBLE_EQ(r[3].toDouble(), i / 4.0);
        EXPECT_EQ(r[4].toInt(), i);
        if (i > 1) {
            EXPECT_EQ(r[0].toLongLong(), rows->rows[i - 2][0].toLongLong() + 1);
        }
    }
    EXPECT_EQ(c.recno(), rows->rows.back().front().toLongLong()) << "on the last row appended, under its number";
    EXPECT_EQ(nrOf(c), nrAt(n));

    // the key columns as every row's values give them
    auto found = c.seek(xTransform(77 / 4.0, u"#######.##") + nrAt(77));
    VZ_ASSERT_OK(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(nrOf(c), nrAt(77));
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("art_4")));
    found = c.seek(xTransform(131, u"9999") + padText(texts[131 % 5], 20));
    VZ_ASSERT_OK(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(nrOf(c), nrAt(131));
}

// A save of as many new rows as PostgreSQL copies at once (SQLite: its
// many-row INSERTs): one failing row - a key that is taken, near the end -
// fails the whole save with the duplicate's message; the enclosing level
// keeps what it wrote and commits it, nothing of the save is stored and every
// row stays pending; corrected, the save stores them all, in the order
// appended under rising numbers, their key columns with them, with two
// statements on PostgreSQL (the numbers drawn, the COPY).
TEST_P(DbBuffer, ASaveOfManyNewRowsIsWholeOrNothingInsideTheCallersLevel)
{
    const int n = rowsCopiedFrom() + 44;
    auto nrAt = [](int i) { return QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0')); };
    Session &s = session();
    Cursor &direct = use(s, QStringLiteral("tc"));
    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_3"));
    for (int i = 1; i <= n; ++i)
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), i == n - 3 ? QStringLiteral("A2") : nrAt(i)},
                               {QStringLiteral("bez"), i % 7 == 0 ? QStringLiteral("Säge\\Blatt") : QStringLiteral("Zange")},
                               {QStringLiteral("preis"), i / 4.0},
                               {QStringLiteral("menge"), i},
                               {QStringLiteral("datum"), QDate(2026, 1, 1).addDays(i % 40)}}));
    {
        Transaction outer(s);
        VZ_ASSERT_OK(outer.status());
        VZ_ASSERT_OK(direct.append({{QStringLiteral("nr"), QStringLiteral("K")}}));
        const Status failed = c.save();
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error().number, errc::DuplicateKey);
        EXPECT_EQ(failed.error().text, QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"));
        EXPECT_TRUE(outer.isOpen());
        VZ_ASSERT_OK(outer.commit());
    }
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 1) << "what the caller's level wrote stays";
    EXPECT_EQ(storedCount(QStringLiteral("art")), 3) << "nothing of the failed save";
    EXPECT_EQ(c.changedRows().size(), n);

    VZ_ASSERT_OK(c.go(-(n - 3)));
    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), nrAt(n - 3)));
    {
        Transaction outer(s);
        const quint64 before = s.connection().statementCount();
        VZ_ASSERT_OK(c.save(SaveLevel::Caller));
        if (engine() == Engine::Postgres) {
            EXPECT_EQ(s.connection().statementCount() - before, 2u);
        }
        VZ_ASSERT_OK(outer.commit());
    }
    EXPECT_FALSE(c.hasChanges());
    auto rows = s.query(Query(QStringLiteral("SELECT vz_recno, nr, bez, preis, datum FROM {art} WHERE nr LIKE 'M%' "
                                             "ORDER BY vz_recno")));
    VZ_ASSERT_OK(rows);
    ASSERT_EQ(rows->rows.size(), n);
    for (int i = 1; i <= n; ++i) {
        const QList<QVariant> &r = rows->rows[i - 1];
        ASSERT_EQ(r[1].toString().trimmed(), nrAt(i));
        EXPECT_EQ(r[2].toString().trimmed(), i % 7 == 0 ? QStringLiteral("Säge\\Blatt") : QStringLiteral("Zange"));
        EXPECT_DOUBLE_EQ(r[3].toDouble(), i / 4.0);
        EXPECT_EQ(r[4].toDate(), QDate(2026, 1, 1).addDays(i % 40));
        if (i > 1) {
            EXPECT_GT(r[0].toLongLong(), rows->rows[i - 2][0].toLongLong());
        }
    }
    EXPECT_EQ(c.recno(), rows->rows[n - 4].front().toLongLong()) << "on the row it stood on, under its number";
    EXPECT_EQ(nrOf(c), nrAt(n - 3));
    auto found = c.seek(xTransform(77 / 4.0, u"#######.##") + nrAt(77));
    VZ_ASSERT_OK(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(nrOf(c), nrAt(77));

    // a row appended later by a single INSERT gets a number past them
    Cursor &one = use(s, QStringLiteral("art"), CursorOptions{}, QStringLiteral("einzeln"));
    VZ_ASSERT_OK(one.append(art("Z1", "Feile", 1)));
    EXPECT_GT(one.recno(), rows->rows.back().front().toLongLong());
}

// A value given again to a field takes what it converted to before (the last
// few are kept per field): a cycle of more texts than are kept, texts that
// differ only in trailing blanks or are cut or in a character in between,
// numbers of either kind and sign,
// given and empty dates - every row holds, and stores, what its values give
// alone.
TEST_P(DbBuffer, ValuesGivenAgainHoldAndStoreWhatEachGivesAlone)
{
    const QList<QVariant> bez = {QStringLiteral("ab"), QStringLiteral("ab  "), QStringLiteral("Säge"), QString(),
                                 QStringLiteral(""),   QString(25, u'x'),     QStringLiteral("b"),    QStringLiteral("c"),
                                 QStringLiteral("d"),  QStringLiteral("e"),   QStringLiteral("f"),    QStringLiteral("g"),
                                 QStringLiteral("ab"), QStringLiteral("Kabel"), QStringLiteral("Kübel")};
    const QList<QVariant> preis = {1, 1.0, 2.5, -0.0, 0.0, 2.5, qlonglong(3), 1.005};
    const QList<QVariant> datum = {QDate(2026, 3, 16), QDate(), QDate(2026, 3, 17), QDate(2026, 3, 16)};
    // the keys never come again: after a while their field is converted
    // without the values kept, and tried with them again now and then
    const int n = 400;
    auto nrAt = [](int i) { return QStringLiteral("B%1").arg(i, 3, 10, QChar(u'0')); };
    auto given = [&](int i) {
        return RowValues{{QStringLiteral("nr"), nrAt(i)},
                         {QStringLiteral("bez"), bez[i % bez.size()]},
                         {QStringLiteral("preis"), preis[i % preis.size()]},
                         {QStringLiteral("menge"), i % 3 == 0 ? QVariant(2.0) : QVariant(i % 5)},
                         {QStringLiteral("datum"), datum[i % datum.size()]}};
    };
    auto expectHolds = [&](const Cursor &c, int i) {
        const RowValues g = given(i);
        for (auto it = g.constBegin(); it != g.constEnd(); ++it) {
            auto alone = normalized(*c.table().field(it.key()), it.value());
            VZ_ASSERT_OK(alone);
            EXPECT_EQ(c.value(it.key()), *alone) << "row " << i << ", " << it.key().toStdString();
        }
    };
    Session &s = session();
    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_1"));
    for (int i = 1; i <= n; ++i) {
        VZ_ASSERT_OK(c.append(given(i)));
        expectHolds(c, i);
    }
    VZ_ASSERT_OK(c.save());
    Cursor &r = use(s, QStringLiteral("art"), CursorOptions::ordered(QStringLiteral("art_1")), QStringLiteral("lesen"));
    for (int i = 1; i <= n; ++i) {
        auto found = r.seek(nrAt(i));
        VZ_ASSERT_OK(found);
        ASSERT_TRUE(*found) << i;
        expectHolds(r, i);
    }
}

TEST_P(DbBuffer, FieldValuesNamedInTheCallCountLikeAFieldMap)
{
    Session &s = session();
    Cursor &c = buffered(s, QStringLiteral("ta"), QStringLiteral("ta_1"));
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("9")}, {QStringLiteral("txt"), QStringLiteral("erst")},
                           {QStringLiteral("txt"), QStringLiteral("zuletzt")}}));
    EXPECT_EQ(c.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("zuletzt")) << "the last value counts";
    EXPECT_EQ(c.append({{QStringLiteral("gibtsnicht"), 1}}).error().number, errc::FieldNotFound);
    EXPECT_EQ(c.changedRows().size(), 1) << "a refused append appends nothing";
    VZ_ASSERT_OK(c.save());

    // unbuffered: a field named twice is written once
    Cursor &u = use(s, QStringLiteral("tb"), CursorOptions::ordered(QStringLiteral("tb_1")));
    VZ_ASSERT_OK(u.replace({{QStringLiteral("txt"), QStringLiteral("a")}, {QStringLiteral("txt"), QStringLiteral("b")}}));
    EXPECT_EQ(stored(QStringLiteral("tb"), QStringLiteral("txt"), QStringLiteral("X")).toString(), QStringLiteral("b"));

    // a read-only cursor refuses before it looks at the fields
    CursorOptions readOnly;
    readOnly.readOnly = true;
    Cursor &r = use(s, QStringLiteral("ta"), readOnly, QStringLiteral("nurLesen"));
    EXPECT_EQ(r.replace({{QStringLiteral("gibtsnicht"), 1}}).error().number, errc::ReadOnly);
    EXPECT_EQ(r.append({{QStringLiteral("gibtsnicht"), 1}}).error().number, errc::ReadOnly);
}

// A cursor takes the fields of a list of names from the call before when the
// names are the same: each call below names other fields than the one before
// in the same places (reordered, in other case, named twice, a name the
// program changed in place, an unknown one) and gets the fields it names.
TEST_P(DbBuffer, EachCallGetsTheFieldsItNamesWhateverTheCallBeforeNamed)
{
    Session &s = session();
    Cursor &c = buffered(s, QStringLiteral("art"), QStringLiteral("art_1"));
    auto row = [&] {
        return QStringList{nrOf(c), c.value(QStringLiteral("bez")).toString().trimmed(),
                           QString::number(c.value(QStringLiteral("preis")).toDouble()),
                           QString::number(c.value(QStringLiteral("menge")).toDouble())};
    };
    const QString nr = QStringLiteral("nr"), bez = QStringLiteral("bez"), preis = QStringLiteral("preis");
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B1")}, {bez, QStringLiteral("a")}, {preis, 1}}));
    EXPECT_EQ(row(), (QStringList{"B1", "a", "1", "0"}));
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B2")}, {bez, QStringLiteral("b")}, {preis, 2}}));
    EXPECT_EQ(row(), (QStringList{"B2", "b", "2", "0"}));
    VZ_ASSERT_OK(c.append({{bez, QStringLiteral("c")}, {nr, QStringLiteral("B3")}, {preis, 3}}));
    EXPECT_EQ(row(), (QStringList{"B3", "c", "3", "0"})) << "reordered";
    VZ_ASSERT_OK(c.append({{QStringLiteral("NR"), QStringLiteral("B4")}, {QStringLiteral("Bez"), QStringLiteral("d")}, {preis, 4}}));
    EXPECT_EQ(row(), (QStringList{"B4", "d", "4", "0"})) << "other case";
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B5")}, {bez, QStringLiteral("x")}, {bez, QStringLiteral("e")}}));
    EXPECT_EQ(row(), (QStringList{"B5", "e", "0", "0"})) << "named twice: the last counts";
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B6")}, {bez, QStringLiteral("f")}, {nr, QStringLiteral("B7")}}));
    EXPECT_EQ(row(), (QStringList{"B7", "f", "0", "0"}));
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B8")}, {bez, QStringLiteral("x")}, {bez, QStringLiteral("g")}}));
    EXPECT_EQ(row(), (QStringList{"B8", "g", "0", "0"}));

    // a name of the program's own, its characters changed in place between calls
    QString own = QString::fromLatin1("preis");
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("B9")}, {bez, QStringLiteral("h")}, {own, 9}}));
    EXPECT_EQ(row(), (QStringList{"B9", "h", "9", "0"}));
    std::copy_n(u"menge", 5, own.data());
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("C1")}, {bez, QStringLiteral("i")}, {own, 7}}));
    EXPECT_EQ(row(), (QStringList{"C1", "i", "0", "7"}));

    EXPECT_EQ(c.append({{nr, QStringLiteral("C2")}, {bez, QStringLiteral("j")}, {QStringLiteral("gibtsnicht"), 1}}).error().number,
              errc::FieldNotFound);
    EXPECT_EQ(c.append({{nr, QStringLiteral("C2")}, {bez, QStringLiteral("j")}, {QStringLiteral("gibtsnicht"), 1}}).error().number,
              errc::FieldNotFound)
        << "refused again";
    VZ_ASSERT_OK(c.append({{nr, QStringLiteral("C3")}, {bez, QStringLiteral("k")}, {own, 5}}));
    EXPECT_EQ(row(), (QStringList{"C3", "k", "0", "5"}));
    EXPECT_EQ(c.changedRows().size(), 10);

    // the same names in a table that holds them in other places
    Cursor &ta = buffered(s, QStringLiteral("ta"));
    Cursor &td = buffered(s, QStringLiteral("td"));
    for (const char *key : {"1", "2"}) {
        VZ_ASSERT_OK(ta.append({{nr, QString::fromLatin1(key)}, {QStringLiteral("txt"), QStringLiteral("in ta")}}));
        VZ_ASSERT_OK(td.append({{nr, QString::fromLatin1(key)}, {QStringLiteral("txt"), QStringLiteral("in td")}}));
        EXPECT_EQ(nrOf(ta), QString::fromLatin1(key));
        EXPECT_EQ(nrOf(td), QString::fromLatin1(key));
        EXPECT_EQ(td.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("in td"));
    }

    VZ_ASSERT_OK(c.save());
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("B7")).toString(), QStringLiteral("f"));
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("menge"), QStringLiteral("C1")).toDouble(), 7);
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("C1")).toDouble(), 0);
    EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("B4")).toDouble(), 4);
}

// A prefix seek keeps the row after the one it found for the scan that
// follows: read on from it, the stored rows and the cursor's own rows come in
// order with their values, whichever of them the seek stood on first.
TEST_P(DbBuffer, AScanAfterAPrefixSeekReadsStoredAndOwnRowsInOrderWithTheirValues)
{
    Cursor &c = buffered(session(), QStringLiteral("art"), QStringLiteral("art_1"));
    VZ_ASSERT_OK(c.append(art("A15", "Feile", 3)));
    VZ_ASSERT_OK(c.append(art("A25", "Meißel", 4)));
    auto von = [&](const char *wert, bool absteigend) {
        EXPECT_TRUE(c.setOrder(QStringLiteral("art_1"), absteigend).ok());
        auto r = c.seek(QString::fromLatin1(wert), SeekMode::Prefix, true);
        EXPECT_TRUE(r.ok());
        QStringList out;
        while (c.onRow()) {
            out.append(nrOf(c) + u' ' + c.value(QStringLiteral("bez")).toString().trimmed());
            EXPECT_TRUE(c.skip().ok());
        }
        return out.join(QStringLiteral(", "));
    };
    const struct {
        const char *wert;
        bool absteigend;
        const char *zeilen;
    } faelle[] = {
        {"A1", false, "A1 Zange, A15 Feile, A2 Hammer, A25 Meißel, A3 Säge"},
        {"A12", false, "A15 Feile, A2 Hammer, A25 Meißel, A3 Säge"}, // an own row first, then the stored
        {"A2", false, "A2 Hammer, A25 Meißel, A3 Säge"},
        {"A26", false, "A3 Säge"},
        {"A4", false, ""},
        {"A2", true, "A25 Meißel, A2 Hammer, A15 Feile, A1 Zange"}, // the last row of the prefix first
        {"A16", true, "A15 Feile, A1 Zange"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(von(f.wert, f.absteigend), QString::fromUtf8(f.zeilen)) << f.wert << (f.absteigend ? " absteigend" : "");

    // a changed and a deleted stored row
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("art_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A3")));
    VZ_ASSERT_OK(c.replace(QStringLiteral("bez"), QStringLiteral("Fuchsschwanz")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A2")));
    VZ_ASSERT_OK(c.remove());
    EXPECT_EQ(von("A15", false), QStringLiteral("A15 Feile, A25 Meißel, A3 Fuchsschwanz"));
    EXPECT_EQ(von("A2", false), QStringLiteral("A25 Meißel, A3 Fuchsschwanz"));
}

// A held cursor writes its new rows with the fewest statements of 1, 2, 4, ...
// rows (here a table too wide for 64 rows a statement on SQLite), reads the
// stored rows it removes with one statement and deletes them with one.
TEST_P(DbBuffer, HeldRowsAreWrittenAndRemovedWithFewStatements)
{
    Session &s = session();
    Connection &conn = s.connection();
    QStringList felder;
    for (int i = 1; i <= 20; ++i)
        felder.append(QStringLiteral("F%1  C (4)").arg(i));
    auto w = s.createCursor(QStringLiteral("curBreit"), felder.join(u','));
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    auto gespeichert = [&] {
        Transaction t(s);
        EXPECT_TRUE(t.ok());
        const quint64 vorher = conn.statementCount();
        EXPECT_TRUE(c.save(SaveLevel::Caller).ok());
        const quint64 n = conn.statementCount() - vorher;
        EXPECT_TRUE(t.commit().ok());
        return n;
    };
    int nr = 0;
    const struct {
        int zeilen;
        quint64 anweisungen;
    } faelle[] = {{1, 1}, {2, 1}, {3, 2}, {4, 1}, {7, 3}, {40, 2}};
    for (const auto &f : faelle) {
        for (int i = 0; i < f.zeilen; ++i)
            VZ_ASSERT_OK(c.append({{QStringLiteral("f1"), QString::number(++nr)}}));
        EXPECT_EQ(gespeichert(), f.anweisungen) << f.zeilen << " rows";
    }
    QList<qint64> weg;
    QStringList werte;
    for (Status st = c.first(); st && !c.eof(); st = c.skip()) {
        weg.append(c.recno());
        werte.append(c.value(QStringLiteral("f1")).toString().trimmed());
    }
    ASSERT_EQ(weg.size(), nr);
    EXPECT_EQ(werte.first(), QStringLiteral("1"));
    EXPECT_EQ(werte.last(), QString::number(nr));

    // a row that is not there: the rows before it are removed, the cursor on the last of them
    EXPECT_EQ(c.removeRecords({weg[0], weg[1], weg.last() + 1000}).error().number, errc::RecordOutOfRange);
    EXPECT_EQ(c.recno(), weg[1]);
    EXPECT_TRUE(c.isDeleted());
    EXPECT_EQ(c.changedRows(), (QList<qint64>{weg[0], weg[1]}));
    c.revert();

    // a held row (the appended one, never written) and the stored ones: one read, then one delete
    VZ_ASSERT_OK(c.append({{QStringLiteral("f1"), QStringLiteral("neu")}}));
    QList<qint64> alle{c.recno()};
    alle.append(weg);
    quint64 vorher = conn.statementCount();
    VZ_ASSERT_OK(c.removeRecords(alle));
    EXPECT_EQ(conn.statementCount() - vorher, 1u);
    EXPECT_EQ(c.recno(), weg.last()) << "on the last row removed";
    EXPECT_TRUE(c.isDeleted());
    EXPECT_EQ(c.changedRows().size(), nr + 1);
    EXPECT_EQ(gespeichert(), 1u);
    EXPECT_FALSE(c.hasChanges());
    VZ_ASSERT_OK(c.first());
    EXPECT_TRUE(c.eof());
}

// A held cursor's scan that removes each row it reads reads no more than the
// same scan without removals (each page once), meets every row once, its own
// rows (a changed stored row, an appended one) included, and its save deletes
// them with one statement.
TEST_P(DbBuffer, AHeldScanRemovingEachRowItReadsReadsEachPageOnce)
{
    Session &s = session();
    Connection &conn = s.connection();
    auto w = s.createCursor(QStringLiteral("curViele"), QStringLiteral("NR N (5)"));
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    for (int i = 1; i <= 150; ++i)
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), i}}));
    VZ_ASSERT_OK(c.save());
    const auto scan = [&](bool entfernen, QList<int> &gelesen) {
        gelesen.clear();
        const quint64 vorher = conn.statementCount();
        Status st = c.first();
        for (; st && c.onRow(); st = c.skip()) {
            gelesen.append(c.value(QStringLiteral("nr")).toInt());
            if (entfernen) {
                EXPECT_TRUE(c.remove().ok());
            }
        }
        EXPECT_TRUE(st.ok());
        return conn.statementCount() - vorher;
    };
    QList<int> ohne, mit;
    // a stored row changed and a row appended: held rows, met in their place
    ASSERT_TRUE(c.first().ok() && c.skip(9).ok());
    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), 1010));
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), 151}}));
    const quint64 lesen = scan(false, ohne);
    ASSERT_EQ(ohne.size(), 151);
    EXPECT_EQ(ohne.at(9), 1010);
    EXPECT_EQ(ohne.last(), 151);
    EXPECT_EQ(scan(true, mit), lesen);
    EXPECT_EQ(mit, ohne);
    EXPECT_EQ(c.changedRows().size(), 151);
    QList<int> danach;
    EXPECT_EQ(scan(false, danach), 1u) << "one read finds nothing";
    EXPECT_TRUE(danach.isEmpty());
    Transaction t(s);
    const quint64 vorher = conn.statementCount();
    VZ_ASSERT_OK(c.save(SaveLevel::Caller));
    EXPECT_EQ(conn.statementCount() - vorher, 1u) << "one delete";
    VZ_ASSERT_OK(t.commit());
    EXPECT_FALSE(c.hasChanges());
    VZ_ASSERT_OK(c.first());
    EXPECT_TRUE(c.eof());
}

// A scan of a held cursor meets each row once in its place however many stored
// rows the cursor holds and wherever they lie (ahead of a page, in runs longer
// than a page keeps out, with a key moved elsewhere, deleted), forward and
// backward; and a scan that replaces each row it reads keeps no list of the
// rows it left behind out of its pages, so a page costs the same however many
// are pending.
TEST_P(DbBuffer, AScanMeetsHeldRowsInTheirPlaceAndKeepsOutOfItsPagesOnlyThoseAhead)
{
    Session &s = session();
    auto w = s.createCursor(QStringLiteral("curLang"), QStringLiteral("nr N (5),txt C (10)"),
                            {{QStringLiteral("lang_1"), QStringLiteral("STR(nr,5)")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("lang_1")));
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    for (int i = 1; i <= 700; ++i)
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), i}, {QStringLiteral("txt"), QStringLiteral("alt")}}));
    VZ_ASSERT_OK(c.save());

    QList<int> expected;
    for (int i = 1; i <= 700; ++i)
        if (i != 50 && i != 640)
            expected.append(i);
    expected.append(1000);
    const auto scanned = [&](bool backward) {
        QStringList out;
        Status st = backward ? c.last() : c.first();
        for (; st && c.onRow(); st = c.skip(backward ? -1 : 1))
            out.append(QStringLiteral("%1 %2").arg(c.value(QStringLiteral("nr")).toInt())
                           .arg(c.value(QStringLiteral("txt")).toString().trimmed()));
        EXPECT_TRUE(st.ok());
        return out;
    };
    const auto wanted = [&](bool backward) {
        QStringList out;
        for (int nr : expected)
            out.append(QStringLiteral("%1 %2").arg(nr).arg(nr > 100 && nr <= 600 ? QStringLiteral("neu")
                                                                                 : QStringLiteral("alt")));
        if (backward)
            std::reverse(out.begin(), out.end());
        return out;
    };

    // a replace scan over 500 rows: its pages carry no list of what it holds
    std::vector<RecordedStatement> seen;
    setStatementRecorder([&](const RecordedStatement &st) { seen.push_back(st); });
    VZ_ASSERT_OK(c.first());
    VZ_ASSERT_OK(c.skip(100));
    for (int i = 101; i <= 600; ++i) {
        ASSERT_EQ(c.value(QStringLiteral("nr")).toInt(), i);
        VZ_ASSERT_OK(c.replace(QStringLiteral("txt"), QStringLiteral("neu")));
        VZ_ASSERT_OK(c.skip());
    }
    setStatementRecorder({});
    EXPECT_GE(seen.size(), 3u) << "pages read while it held rows";
    for (const RecordedStatement &st : seen)
        EXPECT_FALSE(st.sql.contains(QStringLiteral("NOT IN"))) << st.sql.toStdString();

    // a key moved to the end, a row deleted: 502 held rows, most of them
    // beyond what a page keeps out
    VZ_ASSERT_OK(c.first());
    VZ_ASSERT_OK(c.skip(49));
    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), 1000));
    auto hit = c.seek(QStringLiteral("  640"), SeekMode::Exact, false);
    ASSERT_TRUE(hit.ok() && *hit);
    VZ_ASSERT_OK(c.remove());
    EXPECT_EQ(c.changedRows().size(), 502);
    EXPECT_EQ(scanned(false), wanted(false));
    EXPECT_EQ(scanned(true), wanted(true));
    EXPECT_EQ(*c.count(), expected.size());
    // on from a seek into the held run
    hit = c.seek(QStringLiteral("  300"), SeekMode::Exact, false);
    ASSERT_TRUE(hit.ok() && *hit);
    QList<int> after;
    for (Status st = c.skip(); st && c.onRow() && after.size() < 5; st = c.skip())
        after.append(c.value(QStringLiteral("nr")).toInt());
    EXPECT_EQ(after, (QList<int>{301, 302, 303, 304, 305}));
    hit = c.seek(QStringLiteral("   50"), SeekMode::Exact, false);
    ASSERT_TRUE(hit.ok());
    EXPECT_FALSE(*hit) << "its key moved";
}

// Appended rows among stored ones (before, between, after them), appended in
// key order, against it and mixed, read in the tag's order both ways and in
// table order: every reader of the buffer - the scans both ways, exact and
// near seeks, go, counts with and without a condition, a filter - sees each
// appended row in its place after replaces that move its key or keep it, a
// removal, a revert of one row, the saves of one row and of all, and a
// rollback of the level that enclosed a save.
TEST_P(DbBuffer, AppendedRowsAreSeenInTheirPlaceByEveryReaderThroughEachChange)
{
    struct Arrangement {
        const char *what;
        QStringList appended; // in the order appended
        const char *tag;      // empty: table order
        bool descending;
        bool thenReplace; // appended with the key alone, the rest replaced after
    };
    const QStringList inOrder{"A0", "A15", "A25", "A4"};
    const QStringList against{"A4", "A25", "A15", "A0"};
    const QStringList mixed{"A25", "A0", "A4", "A15"};
    const Arrangement arrangements[] = {
        {"in key order", inOrder, "art_1", false, false},
        {"in key order, read backwards", inOrder, "art_1", true, false},
        {"against key order", against, "art_1", false, true},
        {"against key order, read backwards", against, "art_1", true, false},
        {"mixed", mixed, "art_1", false, false},
        {"mixed, read backwards", mixed, "art_1", true, true},
        {"table order", mixed, "", false, false},
        {"table order backwards", inOrder, "", true, true},
        {"by price", mixed, "art_3", false, true},
    };
    struct Model {
        QString nr;
        double preis = 0;
        qint64 recno = 0;
        int appended = 0; // 1, 2, ... in the order appended; 0: stored
    };
    for (const Arrangement &arr : arrangements) {
        SCOPED_TRACE(arr.what);
        Session &s = session();
        const QString tag = QString::fromLatin1(arr.tag);
        Cursor &c = use(s, QStringLiteral("art"), CursorOptions::ordered(tag, Buffering::Table));
        if (arr.descending)
            VZ_ASSERT_OK(c.setOrder(tag, true));
        std::vector<Model> rows{{"A1", 5, 1, 0}, {"A2", 12.5, 2, 0}, {"A3", 30, 3, 0}};
        const auto priceOf = [](const QString &nr) { return nr.mid(1).toDouble() * (nr.size() > 2 ? 1 : 10) + 1; };
        int appendedCount = 0;
        for (const QString &nr : arr.appended) {
            const double preis = priceOf(nr);
            if (arr.thenReplace) {
                VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), nr}}));
                VZ_ASSERT_OK(c.replace({{QStringLiteral("bez"), QStringLiteral("neu ") + nr},
                                        {QStringLiteral("preis"), preis}}));
            } else {
                VZ_ASSERT_OK(c.append(art(nr.toLatin1().constData(), "neu", preis)));
            }
            ASSERT_LT(c.recno(), 0);
            rows.push_back({nr, preis, c.recno(), ++appendedCount});
        }
        // the rows in reading order, as the model has them
        const auto ordered = [&](const std::function<bool(const Model &)> &keep) {
            std::vector<Model> out;
            for (const Model &m : rows)
                if (keep(m))
                    out.push_back(m);
            std::stable_sort(out.begin(), out.end(), [&](const Model &a, const Model &b) {
                if (tag == QLatin1String("art_1"))
                    return a.nr < b.nr;
                if (tag == QLatin1String("art_3"))
                    return a.preis != b.preis ? a.preis < b.preis : a.nr < b.nr;
                // table order: stored rows by number, then the appended ones as appended
                if ((a.appended == 0) != (b.appended == 0))
                    return a.appended == 0;
                return a.appended == 0 ? a.recno < b.recno : a.appended < b.appended;
            });
            if (arr.descending)
                std::reverse(out.begin(), out.end());
            return out;
        };
        const auto all = [](const Model &) { return true; };
        const auto names = [](const std::vector<Model> &ms) {
            QStringList out;
            for (const Model &m : ms)
                out.append(m.nr);
            return out;
        };
        const auto check = [&](const char *when) {
            SCOPED_TRACE(when);
            const std::vector<Model> expected = ordered(all);
            QStringList forward, backward;
            QList<qint64> recnos;
            VZ_ASSERT_OK(c.first());
            while (!c.eof()) {
                forward.append(nrOf(c));
                recnos.append(c.recno());
                const auto m = std::find_if(rows.begin(), rows.end(), [&](const Model &r) { return r.nr == nrOf(c); });
                if (m != rows.end()) {
                    EXPECT_EQ(c.value(QStringLiteral("preis")).toDouble(), m->preis) << m->nr.toStdString();
                }
                VZ_ASSERT_OK(c.skip());
            }
            VZ_ASSERT_OK(c.last());
            while (!c.bof()) {
                backward.prepend(nrOf(c));
                VZ_ASSERT_OK(c.skip(-1));
            }
            EXPECT_EQ(forward, names(expected));
            EXPECT_EQ(backward, names(expected));
            QList<qint64> wantedRecnos;
            for (const Model &m : expected)
                wantedRecnos.append(m.recno);
            EXPECT_EQ(recnos, wantedRecnos);
            EXPECT_EQ(*c.count(), qint64(expected.size()));
            EXPECT_EQ(*c.count(Condition::gt(QStringLiteral("preis"), 13)),
                      qint64(ordered([](const Model &m) { return m.preis > 13; }).size()));
            for (const Model &m : expected) {
                VZ_ASSERT_OK(c.go(m.recno));
                EXPECT_EQ(nrOf(c), m.nr);
                if (tag != QLatin1String("art_1"))
                    continue;
                auto hit = c.seek(m.nr);
                VZ_ASSERT_OK(hit);
                EXPECT_TRUE(*hit) << m.nr.toStdString();
                EXPECT_EQ(c.recno(), m.recno) << m.nr.toStdString();
                // on from it: the next row in order
                VZ_ASSERT_OK(c.skip());
                const auto at = std::find_if(expected.begin(), expected.end(),
                                             [&](const Model &e) { return e.nr == m.nr; });
                if (at + 1 == expected.end())
                    EXPECT_TRUE(c.eof());
                else
                    EXPECT_EQ(nrOf(c), (at + 1)->nr);
            }
            if (tag == QLatin1String("art_1")) {
                // near seeks between every two keys: on the next row in reading order
                for (const char *probe : {"A05", "A11", "A2", "A29", "A31", "A9", "0"}) {
                    const QString p = QString::fromLatin1(probe);
                    auto hit = c.seek(p, SeekMode::Exact, true);
                    VZ_ASSERT_OK(hit);
                    const auto next = std::find_if(expected.begin(), expected.end(), [&](const Model &e) {
                        return arr.descending ? e.nr <= p : e.nr >= p;
                    });
                    EXPECT_EQ(*hit, next != expected.end() && next->nr == p) << probe;
                    if (next == expected.end())
                        EXPECT_TRUE(c.eof()) << probe;
                    else
                        EXPECT_EQ(nrOf(c), next->nr) << probe;
                }
            }
            // a filter sees the appended rows it holds
            VZ_ASSERT_OK(c.setFilter(Condition::gt(QStringLiteral("preis"), 13)));
            QStringList filtered;
            VZ_ASSERT_OK(c.first());
            while (!c.eof()) {
                filtered.append(nrOf(c));
                VZ_ASSERT_OK(c.skip());
            }
            EXPECT_EQ(filtered, names(ordered([](const Model &m) { return m.preis > 13; })));
            VZ_ASSERT_OK(c.setFilter(Condition()));
        };
        const auto modelOf = [&](const QString &nr) -> Model & {
            return *std::find_if(rows.begin(), rows.end(), [&](const Model &m) { return m.nr == nr; });
        };
        const auto goTo = [&](const QString &nr) { VZ_ASSERT_OK(c.go(modelOf(nr).recno)); };
        check("appended");

        // a replace that moves an appended row's key, one that keeps it
        goTo(QStringLiteral("A15"));
        VZ_ASSERT_OK(c.replace({{QStringLiteral("nr"), QStringLiteral("A35")}, {QStringLiteral("preis"), 36.0}}));
        modelOf(QStringLiteral("A15")) = {QStringLiteral("A35"), 36, modelOf(QStringLiteral("A15")).recno,
                                          modelOf(QStringLiteral("A15")).appended};
        goTo(QStringLiteral("A25"));
        VZ_ASSERT_OK(c.replace(QStringLiteral("bez"), QStringLiteral("anders")));
        // a stored row changed beside them
        goTo(QStringLiteral("A2"));
        VZ_ASSERT_OK(c.replace(QStringLiteral("preis"), 14.0));
        modelOf(QStringLiteral("A2")).preis = 14;
        check("replaced");

        // an appended row removed, another reverted
        goTo(QStringLiteral("A0"));
        VZ_ASSERT_OK(c.remove());
        const qint64 removedRecno = modelOf(QStringLiteral("A0")).recno;
        std::erase_if(rows, [](const Model &m) { return m.nr == QLatin1String("A0"); });
        c.revertRow(modelOf(QStringLiteral("A4")).recno);
        std::erase_if(rows, [](const Model &m) { return m.nr == QLatin1String("A4"); });
        check("removed and reverted");
        QList<qint64> pending{2};
        std::vector<Model> byAppend;
        for (const Model &m : rows)
            if (m.appended)
                byAppend.push_back(m);
        // the removed appended row stays pending as removed
        Model removed{QStringLiteral("A0"), 0, removedRecno, 0};
        for (const QString &nr : arr.appended)
            if (nr == QLatin1String("A0"))
                byAppend.push_back(removed);
        std::sort(byAppend.begin(), byAppend.end(), [](const Model &a, const Model &b) { return a.recno > b.recno; });
        for (const Model &m : byAppend)
            pending.append(m.recno);
        EXPECT_EQ(c.changedRows(), pending);

        // a save rolled back with the level around it: pending again under their numbers
        goTo(QStringLiteral("A25"));
        {
            Transaction outer(s);
            VZ_ASSERT_OK(outer.status());
            VZ_ASSERT_OK(c.save());
            EXPECT_FALSE(c.hasChanges());
            EXPECT_GT(c.recno(), 0);
            VZ_ASSERT_OK(outer.rollback());
        }
        EXPECT_EQ(c.changedRows(), pending);
        EXPECT_EQ(c.recno(), modelOf(QStringLiteral("A25")).recno);
        check("rolled back");
        // a row appended beside those pending again
        VZ_ASSERT_OK(c.append(art("A05", "neu", 2)));
        rows.push_back({QStringLiteral("A05"), 2, c.recno(), ++appendedCount});
        pending.append(c.recno());
        EXPECT_EQ(c.changedRows(), pending);
        check("appended after the rollback");

        // one row saved alone, then the rest
        goTo(QStringLiteral("A25"));
        const qint64 before = c.recno();
        VZ_ASSERT_OK(c.saveRow());
        ASSERT_GT(c.recno(), 0);
        modelOf(QStringLiteral("A25")).recno = c.recno();
        modelOf(QStringLiteral("A25")).appended = 0;
        pending.removeAll(before);
        EXPECT_EQ(c.changedRows(), pending);
        check("one row saved");
        VZ_ASSERT_OK(c.save());
        EXPECT_FALSE(c.hasChanges());
        EXPECT_EQ(storedCount(QStringLiteral("art")), qlonglong(rows.size()));
        // the saved rows read back from the table under their stored numbers
        for (Model &m : rows) {
            if (!m.appended)
                continue;
            auto hit = c.locate(Condition::eq(QStringLiteral("nr"), m.nr));
            VZ_ASSERT_OK(hit);
            ASSERT_TRUE(*hit) << m.nr.toStdString();
            EXPECT_GT(c.recno(), 0);
            m.recno = c.recno();
            m.appended = 0;
        }
        check("saved");
        EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("preis"), QStringLiteral("A35")).toDouble(), 36.0);
        EXPECT_EQ(stored(QStringLiteral("art"), QStringLiteral("bez"), QStringLiteral("A25")).toString(),
                  QStringLiteral("anders"));
        EXPECT_FALSE(stored(QStringLiteral("art"), QStringLiteral("nr"), QStringLiteral("A0")).isValid());
        // the table as seeded for the next arrangement
        VZ_ASSERT_OK(s.execute(Query(QStringLiteral("DELETE FROM {art} WHERE \"nr\" NOT IN ('A1', 'A2', 'A3')"))));
        VZ_ASSERT_OK(s.execute(Query(QStringLiteral("UPDATE {art} SET \"preis\" = 12.5 WHERE \"nr\" = 'A2'"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DbBuffer, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
