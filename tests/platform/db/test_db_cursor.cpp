// Cursors of a data session: positions, seek in its modes, locate, count,
// order and filter, paging, working cursors and queries - on both engines.

#include "platform/db/rowtext.h"
#include "tests/support/dbsession.h"

#include <QDate>

#include <cmath>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

// The tags cover one kind of key each: a plain unique text, an uppercased text, a text joined to a
// number in fixed width, a date joined to a text, a bare number, a number formatted as text, and a
// descending one. The second table, leer, gets no rows from the seeds, so a test that opens it
// starts on an empty cursor.
const char *const kKunden = R"(
table kund
kind shared
field nr      C 6
field name    C 20
field ort     C 15
field umsatz  N 10 2
field anzahl  N 6 0
field datum   D
field aktiv   L
field notiz   M
tag kund_1    nr unique
tag kund_2    UPPER(name)
tag kund_3    ort+STR(anzahl,6)
tag kund_4    DTOS(datum)+nr
tag kund_5    anzahl
tag kund_6    TRANSFORM(umsatz,"#######.##")
tag kund_7    name descending
end
table leer
kind shared
field nr      C 6
tag leer_1    nr unique
end
)";

// The expected lists in the tests below depend on these five rows. Records 1 and 4 share anzahl 3
// and the same date, which gives ties in kund_4 and kund_5. Record 2 has no date, three rows lie
// in Bonn, and nr "2" sorts after "110" because nr is compared as text. A row added or changed
// here shifts most counts and orders.
QList<SeedRows> kundenRows()
{
    // The fields aktiv and notiz are left out on purpose of every row, so they hold the value an
    // unset field gets; one query below reads aktiv as false on that account.
    auto row = [](const char *nr, const QString &name, const QString &ort, double umsatz, int anzahl, QDate datum) {
        return RowValues{{QStringLiteral("nr"), QString::fromLatin1(nr)}, {QStringLiteral("name"), name},
                         {QStringLiteral("ort"), ort},   {QStringLiteral("umsatz"), umsatz},
                         {QStringLiteral("anzahl"), anzahl}, {QStringLiteral("datum"), datum}};
    };
    // record numbers 1..5 in this order
    return {{QStringLiteral("kund"),
             {row("100", QStringLiteral("Müller"), QStringLiteral("Bonn"), 10.5, 3, QDate(2024, 1, 5)),
              row("101", QStringLiteral("Meier"), QStringLiteral("Köln"), 200, 1, QDate()),
              row("102", QStringLiteral("Mayer"), QStringLiteral("Bonn"), 55.25, 12, QDate(2023, 12, 31)),
              row("110", QStringLiteral("Schmidt"), QStringLiteral("Aachen"), 0, 3, QDate(2024, 1, 5)),
              row("2", QStringLiteral("Zander"), QStringLiteral("Bonn"), 1000, 7, QDate(2024, 2, 1))}}};
}

// A key of kund_3: ort (15) + STR(anzahl,6), or a beginning of one.
QString ortKey(const char *ort, const char *anzahl = nullptr)
{
    // The town is padded to the 15 characters of its field, so the number's text starts at the
    // sixteenth. ortKey("Bonn", "    12") gives "Bonn", 11 blanks and "    12", 21 characters in
    // all, which is a full key. Without a number the town comes back unpadded, to serve as the
    // beginning of a key.
    const QString o = QString::fromUtf8(ort).leftJustified(15);
    return anzahl ? o + QString::fromLatin1(anzahl) : QString::fromUtf8(ort);
}

// The field is C 6 and reads padded, for example "2     ", so the blanks are cut before it is
// compared with the short texts of the tests.
QString nr(const Cursor &c)
{
    return c.value(QStringLiteral("nr")).toString().trimmed();
}

// The nr of every row a scan from the first row reaches.
QStringList scan(Cursor &c)
{
    // The checks are EXPECT and not ASSERT, since GoogleTest's fatal assertions return without a
    // value and so do not compile in a function that returns a list. The cursor is left at eof
    // afterwards, so a caller that needs a row must position it again.
    QStringList out;
    EXPECT_TRUE(c.first().ok());
    while (!c.eof()) {
        out.append(nr(c));
        EXPECT_TRUE(c.skip().ok());
    }
    return out;
}

// Each test of this fixture works on the two tables of kKunden, of which kund alone is filled.
class DbCursor : public DbSessionTest {
protected:
    const char *dictionary() const override { return kKunden; }
    QList<SeedRows> seeds() const override { return kundenRows(); }
};

// No order is set here, so the rows run by record number: 1 is nr "100" and 5 is nr "2".
TEST_P(DbCursor, PositionsBeforeTheFirstAndPastTheLastRow)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"));
    EXPECT_TRUE(c.onRow());
    EXPECT_EQ(c.recno(), 1);
    EXPECT_FALSE(c.bof());

    // One step back from the first row reaches a place before it, which has no record number and
    // is distinct from eof. The step forward after it must land on record 1 and not on record 2.
    VZ_ASSERT_OK(c.skip(-1));
    EXPECT_TRUE(c.bof());
    EXPECT_FALSE(c.eof());
    EXPECT_EQ(c.recno(), 0);
    VZ_ASSERT_OK(c.skip());
    EXPECT_EQ(c.recno(), 1);

    // In table order the last row is record 5, whose nr is "2".
    VZ_ASSERT_OK(c.last());
    EXPECT_EQ(nr(c), QStringLiteral("2"));
    VZ_ASSERT_OK(c.skip());
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recno(), 0);
    EXPECT_EQ(c.value(QStringLiteral("name")).toString(), QString(20, u' ')) << "past the last row fields read empty";
    // A date has no blank text to fall back on, so its empty value past the last row is an invalid
    // QDate.
    EXPECT_FALSE(c.value(QStringLiteral("datum")).toDate().isValid());
    // Skipping on from eof is no error and stays at eof.
    VZ_ASSERT_OK(c.skip());
    EXPECT_TRUE(c.eof());
    // From eof the first step back stands on the last row, nr "2", and the second on the one
    // before it, nr "110". So eof counts as one place after the last row, however often skip was
    // called there.
    VZ_ASSERT_OK(c.skip(-2));
    EXPECT_EQ(nr(c), QStringLiteral("110"));

    // go takes a record number and not a key: record 3 is nr "102".
    VZ_ASSERT_OK(c.go(3));
    EXPECT_EQ(nr(c), QStringLiteral("102"));
    const Status miss = c.go(99);
    ASSERT_FALSE(miss.ok());
    EXPECT_EQ(miss.error().number, errc::RecordOutOfRange);
    EXPECT_EQ(nr(c), QStringLiteral("102")) << "a refused go leaves the cursor where it was";

    // An empty cursor is at both ends at once, and asking for its last row succeeds without
    // leaving that state.
    Cursor &empty = use(s, QStringLiteral("leer"));
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    VZ_ASSERT_OK(empty.last());
    EXPECT_TRUE(empty.bof() && empty.eof());
}

// Each order is checked by the nr list of a whole scan, so a row that is missing, doubled or
// misplaced shows at once.
TEST_P(DbCursor, ScansInTagOrderBothWaysAndTableOrder)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"));
    EXPECT_EQ(scan(c), (QStringList{"100", "101", "102", "110", "2"}));
    // The umlaut sorts after the plain letters: in MAYER, MEIER, MÜLLER the second letters A, E
    // and Ü decide, so Ü must come after E on both engines.
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_2")));
    EXPECT_EQ(scan(c), (QStringList{"102", "101", "100", "110", "2"})) << "MAYER MEIER MÜLLER SCHMIDT ZANDER";
    // The tag is named in capitals here, so tag names are matched without regard to case. STR pads
    // the number to six places, which makes "     7" sort before "    12" and keeps the numbers in
    // numeric order inside a text key.
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("KUND_3")));
    EXPECT_EQ(scan(c), (QStringList{"110", "100", "2", "102", "101"})) << "Aachen, Bonn 3 7 12, Köln";
    // Records 1 and 4 have the same date, so the nr joined to it decides: "100" before "110". The
    // empty date turns into blanks, and blanks sort before digits.
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_4")));
    EXPECT_EQ(scan(c), (QStringList{"101", "102", "100", "110", "2"})) << "the empty date first";
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_4"), true));
    EXPECT_EQ(scan(c), (QStringList{"2", "110", "100", "102", "101"})) << "read backwards: the empty date last";
    // This tag is descending in itself, so the scan starts at Zander without a second argument to
    // setOrder.
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_7")));
    EXPECT_EQ(scan(c), (QStringList{"2", "110", "100", "101", "102"})) << "a descending tag";
    // The formatted numbers are right-aligned in ten places: 0.00, 10.50, 55.25, 200.00, 1000.00.
    // Their text order is therefore the numeric order.
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_6")));
    EXPECT_EQ(scan(c), (QStringList{"110", "100", "102", "101", "2"})) << "a maintained key column";

    // backwards from the end in a tag order
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_5")));
    VZ_ASSERT_OK(c.last());
    QStringList back;
    // Walking back by skip(-1) has to end at bof, as a forward scan ends at eof.
    while (!c.bof()) {
        back.append(nr(c));
        VZ_ASSERT_OK(c.skip(-1));
    }
    // For the equal keys 3 the backward walk meets record 4 before record 1. Ties are thus ordered
    // by record number and reversed as a whole with the key, so no row is met twice or left out.
    EXPECT_EQ(back, (QStringList{"102", "2", "110", "100", "101"})) << "12, 7, 3 (rows 4, 1), 1";

    // An unknown tag is refused and the order set before stays in force.
    const Status bad = c.setOrder(QStringLiteral("kund_9"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().number, errc::TagNotFound);
    EXPECT_EQ(c.order(), QStringLiteral("kund_5"));
}

// One seek and its expected outcome. The found flag and the row the cursor stands on are separate
// expectations, because a near miss reports not found and yet stands on a row.
struct SeekCase {
    const char *tag;
    QVariant value;
    SeekMode mode;
    // With true, a miss stands on the next row in reading order, or at eof if there is none; with
    // false, a miss goes to eof.
    bool nearOnMiss;
    bool found;
    const char *standsOn; // nr, or nullptr for eof
};

TEST_P(DbCursor, SeekInItsModes)
{
    // Some cases traced: "10" as an exact key misses, for the key is "100   ". For "3" near, no nr
    // follows "2", so it ends at eof. For kund_6 the beginning "   10" fits "   1000.00" and not "
    // 10.50". In the descending kund_7 the row after a missed "N" is the next lower one, Müller;
    // "Mz" passes Müller, since ü sorts after z, and stops at Meier.
    const SeekCase cases[] = {
        {"kund_1", QStringLiteral("100"), SeekMode::Exact, false, true, "100"},
        {"kund_1", QStringLiteral("100   "), SeekMode::Exact, false, true, "100"},
        {"kund_1", QStringLiteral("10"), SeekMode::Exact, false, false, nullptr},
        {"kund_1", QStringLiteral("10"), SeekMode::Prefix, false, true, "100"},
        {"kund_1", QStringLiteral("11"), SeekMode::Prefix, false, true, "110"},
        {"kund_1", QStringLiteral("105"), SeekMode::Exact, true, false, "110"},
        {"kund_1", QStringLiteral("3"), SeekMode::Exact, true, false, nullptr},
        {"kund_1", QStringLiteral("105"), SeekMode::Exact, false, false, nullptr},
        {"kund_2", QStringLiteral("MÜLLER"), SeekMode::Exact, false, true, "100"},
        {"kund_2", QStringLiteral("Müller"), SeekMode::Exact, false, false, nullptr},
        {"kund_2", QStringLiteral("M"), SeekMode::Prefix, false, true, "102"},
        {"kund_3", ortKey("Bonn", "    12"), SeekMode::Exact, false, true, "102"},
        {"kund_3", QStringLiteral("Bonn"), SeekMode::Prefix, false, true, "100"},
        {"kund_3", QStringLiteral("Bonn"), SeekMode::Exact, false, false, nullptr},
        {"kund_3", ortKey("Bonn", "    1"), SeekMode::Prefix, false, true, "102"},
        {"kund_3", ortKey("Bonn", "     "), SeekMode::Prefix, false, true, "100"},
        {"kund_3", ortKey("Bonn", "    2"), SeekMode::Prefix, false, false, nullptr},
        {"kund_4", QStringLiteral("        101"), SeekMode::Exact, false, true, "101"},
        {"kund_4", QStringLiteral("20240105"), SeekMode::Prefix, false, true, "100"},
        {"kund_4", QStringLiteral("20240105110"), SeekMode::Exact, false, true, "110"},
        {"kund_4", QStringLiteral("2024"), SeekMode::Prefix, false, true, "100"},
        {"kund_5", 3, SeekMode::Exact, false, true, "100"},
        {"kund_5", 4.0, SeekMode::Exact, true, false, "2"},
        {"kund_5", 99, SeekMode::Exact, true, false, nullptr},
        {"kund_6", QStringLiteral("     55.25"), SeekMode::Exact, false, true, "102"},
        {"kund_6", QStringLiteral("   10"), SeekMode::Prefix, false, true, "2"},
        {"kund_7", QStringLiteral("Meier"), SeekMode::Exact, false, true, "101"},
        {"kund_7", QStringLiteral("M"), SeekMode::Prefix, false, true, "100"},
        {"kund_7", QStringLiteral("N"), SeekMode::Exact, true, false, "100"},
        {"kund_7", QStringLiteral("Mz"), SeekMode::Prefix, true, false, "101"},
    };
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"));
    for (const SeekCase &k : cases) {
        SCOPED_TRACE(std::string(k.tag) + " " + k.value.toString().toStdString());
        VZ_ASSERT_OK(c.setOrder(QString::fromLatin1(k.tag)));
        // Each case starts from record 5, so where it ends does not depend on the case before it.
        VZ_ASSERT_OK(c.go(5));
        // Mode and near are given outright here, so the session's setexact and setnear play no
        // part.
        auto found = c.seek(k.value, k.mode, k.nearOnMiss);
        VZ_ASSERT_OK(found);
        EXPECT_EQ(*found, k.found);
        // A case without an expected nr must end at eof, whether a near seek found nothing further
        // or a plain miss left the rows.
        if (k.standsOn) {
            EXPECT_TRUE(c.onRow());
            EXPECT_EQ(nr(c), QString::fromLatin1(k.standsOn));
        } else {
            EXPECT_TRUE(c.eof());
        }
    }
}

// Here seek is called with the value alone, so the match and the place after a miss come from the
// settings setexact and setnear, which are read at each call: changing them between two seeks on
// the open cursor changes the outcome.
TEST_P(DbCursor, SeekFollowsTheSessionSettingsAndRefusesWrongValues)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"), CursorOptions::ordered(QStringLiteral("kund_1")));
    auto r = c.seek(QStringLiteral("10"));
    VZ_ASSERT_OK(r);
    EXPECT_FALSE(*r) << "setexact on: a shorter value does not match";
    EXPECT_TRUE(c.eof());
    // With setexact off, "10" matches as the beginning of "100   ".
    s.settings().apply(QStringLiteral("setexact"), QStringLiteral("off"));
    r = c.seek(QStringLiteral("10"));
    VZ_ASSERT_OK(r);
    EXPECT_TRUE(*r);
    // Both the name and the value of a setting are accepted in capitals. With setnear on and exact
    // matching back, the missed "105" stands on the next key, "110".
    s.settings().apply(QStringLiteral("SETNEAR"), QStringLiteral("ON"));
    s.settings().apply(QStringLiteral("setexact"), QStringLiteral("on"));
    r = c.seek(QStringLiteral("105"));
    VZ_ASSERT_OK(r);
    EXPECT_FALSE(*r);
    EXPECT_EQ(nr(c), QStringLiteral("110"));

    struct Bad {
        const char *tag;
        QVariant value;
        int number;
    };
    // What is refused: a number for a text key, a text of seven characters for a key of six, a
    // date and a text for a numeric key, and any seek without an order. A text of digits such as
    // "3" is not converted for the numeric key.
    const Bad bad[] = {
        {"kund_1", 100, errc::DataType},
        {"kund_1", QStringLiteral("1000000"), errc::DataType},
        {"kund_5", QDate(2024, 1, 1), errc::DataType},
        {"kund_5", QStringLiteral("3"), errc::DataType},
        {"", QStringLiteral("100"), errc::NoOrder},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.tag);
        // An empty name clears the order, which the last case needs.
        VZ_ASSERT_OK(c.setOrder(QString::fromLatin1(b.tag)));
        // Record 3 is fixed as the place beforehand, so that the check after the refusal can tell
        // an unmoved cursor from one sent to eof.
        VZ_ASSERT_OK(c.go(3));
        auto refused = c.seek(b.value);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().number, b.number);
        EXPECT_FALSE(refused.error().text.isEmpty());
        EXPECT_EQ(c.recno(), 3) << "a refused seek leaves the cursor unchanged";
    }
}

// locate looks from the start of the cursor's order for the first row that meets a condition, and
// continueLocate goes on from the current row with the condition of the last locate.
TEST_P(DbCursor, LocateAndContinue)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"));
    // No order is set yet, so the hits come by record number: 100, 102, 2.
    auto r = c.locate(Condition::eq(QStringLiteral("ort"), QStringLiteral("Bonn")));
    VZ_ASSERT_OK(r);
    EXPECT_TRUE(*r);
    QStringList hits{nr(c)};
    // The loop ends at the first continueLocate that finds nothing, which leaves the cursor at
    // eof.
    for (;;) {
        auto more = c.continueLocate();
        VZ_ASSERT_OK(more);
        if (!*more)
            break;
        hits.append(nr(c));
    }
    EXPECT_EQ(hits, (QStringList{"100", "102", "2"}));
    EXPECT_TRUE(c.eof());

    // The condition fits three rows: 102 with 55.25 and 2 with 1000 through the first part, and
    // 110 through the second. Nr 100 is in Bonn but has just 10.5.
    const Condition either = (Condition::eq(QStringLiteral("ort"), QStringLiteral("Bonn"))
                              && Condition::gt(QStringLiteral("umsatz"), 50))
                             || Condition::eq(QStringLiteral("nr"), QStringLiteral("110"));
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("kund_2")));
    r = c.locate(either);
    VZ_ASSERT_OK(r);
    EXPECT_EQ(nr(c), QStringLiteral("102")) << "the first in the cursor's order";
    // By name the matching rows are Mayer (102), Schmidt (110) and Zander (2), so the second hit
    // is 110. By record number it would be 110 as well, which is why the order is checked on
    // further rows elsewhere.
    r = c.continueLocate();
    EXPECT_EQ(nr(c), QStringLiteral("110"));

    // texts outside queries follow setexact
    r = c.locate(Condition::eq(QStringLiteral("name"), QStringLiteral("M")));
    VZ_ASSERT_OK(r);
    EXPECT_FALSE(*r);
    EXPECT_TRUE(c.eof());
    // With setexact off the single letter matches as a beginning, and by kund_2 Mayer is the first
    // of the three names with M.
    s.settings().apply(QStringLiteral("setexact"), QStringLiteral("off"));
    r = c.locate(Condition::eq(QStringLiteral("name"), QStringLiteral("M")));
    VZ_ASSERT_OK(r);
    EXPECT_EQ(nr(c), QStringLiteral("102"));

    // a value from an entry is a value, never a piece of the statement
    r = c.locate(Condition::eq(QStringLiteral("name"), QStringLiteral("x' OR '1'='1")));
    VZ_ASSERT_OK(r);
    EXPECT_FALSE(*r);

    // A definite row is needed before the refused calls: a condition that names an unknown field,
    // compares a number with a text, or searches a text inside a date is rejected before the
    // cursor moves.
    VZ_ASSERT_OK(c.go(4));
    auto missing = c.locate(Condition::eq(QStringLiteral("strasse"), QStringLiteral("x")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, errc::FieldNotFound);
    // The message names the field, so a user can tell which part of a condition was wrong.
    EXPECT_TRUE(missing.error().text.contains(QStringLiteral("strasse")));
    auto wrongType = c.locate(Condition::eq(QStringLiteral("umsatz"), QStringLiteral("viel")));
    ASSERT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.error().number, errc::DataType);
    auto noText = c.locate(Condition::contains(QStringLiteral("datum"), QStringLiteral("2024")));
    ASSERT_FALSE(noText.ok());
    EXPECT_EQ(c.recno(), 4) << "refused conditions leave the cursor unchanged";
}

// count leaves out of account where the cursor stands, and a filter narrows count, scan and seek
// alike.
TEST_P(DbCursor, CountAndFilter)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("kund"), CursorOptions::ordered(QStringLiteral("kund_1")));
    EXPECT_EQ(*c.count(), 5);
    EXPECT_EQ(*c.count(Condition::eq(QStringLiteral("ort"), QStringLiteral("Bonn"))), 3);
    // Comparing with an invalid QDate finds the row whose date is empty, here nr 101; it does not
    // act as a missing condition.
    EXPECT_EQ(*c.count(Condition::eq(QStringLiteral("datum"), QDate())), 1) << "the empty date";
    // The two rows are 102 with 2023-12-31 and 101 with no date.
    EXPECT_EQ(*c.count(Condition::lt(QStringLiteral("datum"), QDate(2024, 1, 1))), 2) << "the empty date is lowest";

    // The rows left are Köln (101) and Aachen (110).
    VZ_ASSERT_OK(c.setFilter(Condition::ne(QStringLiteral("ort"), QStringLiteral("Bonn"))));
    EXPECT_EQ(*c.count(), 2);
    EXPECT_EQ(scan(c), (QStringList{"101", "110"}));
    // Nr 100 exists in the table but lies in Bonn, so the filter hides it from the seek too.
    auto r = c.seek(QStringLiteral("100"));
    VZ_ASSERT_OK(r);
    EXPECT_FALSE(*r) << "a filtered row is not found";
    // A filter on an unknown field is refused when it is set and not at the next read.
    const Status bad = c.setFilter(Condition::eq(QStringLiteral("gibtsnicht"), 1));
    EXPECT_FALSE(bad.ok());
}

TEST_P(DbCursor, PagesCarryOnOverManyRows)
{
    // A working cursor is created from a field list in text form and a list of tags, each a name
    // with its key expression; here the tag nr has the field nr as its key.
    Session &s = session();
    auto w = s.createCursor(QStringLiteral("curViele"), QStringLiteral("NR  N (6,0),TEXT  C (10)"),
                            {{QStringLiteral("nr"), QStringLiteral("nr")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    // The rows go in from 300 down to 1, so nr 300 is record 1. Record order and key order run
    // against each other, and the scan below can count up only if it follows the tag.
    for (int i = 300; i >= 1; --i)
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), i}, {QStringLiteral("text"), QString::number(i % 7)}}));
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("nr")));
    VZ_ASSERT_OK(c.first());
    int expected = 1;
    // The scan runs over more rows than one page holds. Each nr must be exactly one above the
    // last, so a row repeated or dropped where two pages meet fails at that row.
    while (!c.eof()) {
        ASSERT_EQ(c.value(QStringLiteral("nr")).toInt(), expected);
        ++expected;
        VZ_ASSERT_OK(c.skip());
    }
    // The counter is raised after each row, so 300 rows leave it at 301.
    EXPECT_EQ(expected, 301);
    VZ_ASSERT_OK(c.last());
    // The same walk from the end: after nr 1 the counter falls to 0 and skip(-1) reaches bof.
    for (expected = 300; !c.bof(); --expected) {
        ASSERT_EQ(c.value(QStringLiteral("nr")).toInt(), expected);
        VZ_ASSERT_OK(c.skip(-1));
    }
    EXPECT_EQ(expected, 0);
    VZ_ASSERT_OK(c.first());
    // Long steps must count rows across pages: 1 + 150 is 151, and 151 - 100 is 51.
    VZ_ASSERT_OK(c.skip(150));
    EXPECT_EQ(c.value(QStringLiteral("nr")).toInt(), 151);
    VZ_ASSERT_OK(c.skip(-100));
    EXPECT_EQ(c.value(QStringLiteral("nr")).toInt(), 51);
    // The text is i % 7, and the remainder 3 occurs at 3, 10, and so on up to 297: (297 - 3) / 7 +
    // 1 = 43 rows.
    EXPECT_EQ(*c.count(Condition::eq(QStringLiteral("text"), QStringLiteral("3"))), 43);
}

// A buffered scan that changes every row it passes reads on in pages: a
// replace that leaves the key keeps the rows read ahead. A replace that moves
// the key puts the row at its new place.
TEST_P(DbCursor, AScanReplacingEveryRowReadsPagesNotRows)
{
    // The rows are appended in key order here, so nr and record number agree; the moves by go
    // further down rely on that.
    Session &s = session();
    auto w = s.createCursor(QStringLiteral("curViele"), QStringLiteral("NR  N (6,0),TEXT  C (10)"),
                            {{QStringLiteral("nr"), QStringLiteral("nr")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    for (int i = 1; i <= 300; ++i)
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), i}, {QStringLiteral("text"), QStringLiteral("alt")}}));
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("nr")));
    // Buffering starts after the appends, so the 300 rows are stored already. From here on a
    // replace changes the buffer alone and sends no statement, which leaves the page reads as what
    // the counter sees.
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    Connection &conn = s.connection();
    // The count is taken before first, so the page read by it is included.
    const quint64 before = conn.statementCount();
    VZ_ASSERT_OK(c.first());
    int expected = 1;
    while (!c.eof()) {
        ASSERT_EQ(c.value(QStringLiteral("nr")).toInt(), expected);
        VZ_ASSERT_OK(c.replace(QStringLiteral("text"), QStringLiteral("neu %1").arg(expected)));
        ++expected;
        VZ_ASSERT_OK(c.skip());
    }
    EXPECT_EQ(expected, 301);
    // Pages of 64 rows take five reads for 300 rows, as four of them give 256. Growing pages take
    // four, as 64 + 96 + 128 = 288. If a replace threw away the rows read ahead, the count would
    // go towards one statement for each row.
    EXPECT_LE(conn.statementCount() - before, 6u) << "pages of 64 rows (SQLite) or of 64, 96, 128 and 192 rows";
    // Every row was replaced once, and all of them are still pending.
    EXPECT_EQ(c.changedRows().size(), 300);
    // A cursor's own count includes its pending changes, though nothing has been saved yet.
    EXPECT_EQ(*c.count(Condition::beginsWith(QStringLiteral("text"), QStringLiteral("neu"))), 300);

    // the key moves: the row is read at its new place, the rows after its old
    // place are not skipped
    VZ_ASSERT_OK(c.go(10));
    // Nr 10 becomes 1000, the highest key. The cursor stays on that row at its new place, so the
    // next skip is already past the end.
    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), 1000));
    VZ_ASSERT_OK(c.skip());
    EXPECT_TRUE(c.eof());
    // Record 9 still has nr 9. The step after it must pass the gap left by the moved row and reach
    // 11.
    VZ_ASSERT_OK(c.go(9));
    VZ_ASSERT_OK(c.skip());
    EXPECT_EQ(c.value(QStringLiteral("nr")).toInt(), 11);
    VZ_ASSERT_OK(c.last());
    EXPECT_EQ(c.value(QStringLiteral("nr")).toInt(), 1000);
    VZ_ASSERT_OK(c.save());
    // Saving moves the changes from the buffer to the table, and the count stays the same: no row
    // is lost or counted in both places.
    EXPECT_EQ(*c.count(Condition::beginsWith(QStringLiteral("text"), QStringLiteral("neu"))), 300);
}

// Seeks among many pending rows, mixed with stored ones, in ascending and
// descending order, exact, as a beginning and near.
TEST_P(DbCursor, SeeksFindPendingRowsAmongManyInEitherOrder)
{
    // The stored and the pending rows alternate in key order, so a seek has to weigh the table
    // against the buffer for almost every key.
    Session &s = session();
    auto w = s.createCursor(QStringLiteral("curMix"), QStringLiteral("NR  C (6),TEXT  C (10)"),
                            {{QStringLiteral("nr"), QStringLiteral("nr")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    // The numbers are filled with zeros to five digits, so that their order as text is their
    // numeric order: 00004 comes before 00010.
    auto key = [](int i) { return QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')); };
    for (int i = 0; i < 400; i += 4) // stored: 00000, 00004, ...
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), key(i)}, {QStringLiteral("text"), QStringLiteral("stored")}}));
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    for (int i = 2; i < 400; i += 4) // pending: 00002, 00006, ...
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), key(i)}, {QStringLiteral("text"), QStringLiteral("pending")}}));
    // Record 1 is the first row appended, 00000. With table buffering its removal is pending, so
    // the table still holds the row while the cursor must not show it.
    VZ_ASSERT_OK(c.go(1));
    VZ_ASSERT_OK(c.remove()); // 00000 pending as deleted
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        VZ_ASSERT_OK(c.setOrder(QStringLiteral("nr"), descending));
        // Both sources are covered, and the ends too: 2 and 398 are the lowest and highest keys
        // still visible, both pending, while 4 and 396 are stored.
        for (int i : {2, 6, 198, 394, 398, 4, 396}) {
            auto found = c.seek(key(i), SeekMode::Exact, false);
            VZ_ASSERT_OK(found);
            EXPECT_TRUE(*found) << i;
            EXPECT_EQ(nr(c), key(i));
            // The stored keys are multiples of 4 and the pending ones leave 2, so the remainder
            // tells which text the row must hold.
            EXPECT_EQ(c.value(QStringLiteral("text")).toString().trimmed(),
                      i % 4 ? QStringLiteral("pending") : QStringLiteral("stored"));
        }
        // a miss stands on the next row in the reading order
        auto found = c.seek(key(199), SeekMode::Exact, true);
        VZ_ASSERT_OK(found);
        EXPECT_FALSE(*found);
        // Between 198 and 200 the missed 199 stands on the stored 200 going up and on the pending
        // 198 going down.
        EXPECT_EQ(nr(c), descending ? key(198) : key(200));
        // The keys 00390 to 00398 share this beginning. Going up the first is the pending 00390,
        // going down the pending 00398, with stored rows such as 00392 between them.
        found = c.seek(QStringLiteral("0039"), SeekMode::Prefix, false);
        VZ_ASSERT_OK(found);
        EXPECT_TRUE(*found);
        EXPECT_EQ(nr(c), descending ? key(398) : key(390));
        // the deleted row is hidden
        found = c.seek(key(0), SeekMode::Exact, true);
        VZ_ASSERT_OK(found);
        EXPECT_FALSE(*found);
        // Below 00000 there is nothing, so the descending search runs out. Going up, the next
        // visible key after the hidden row is 00002.
        if (descending)
            EXPECT_TRUE(c.eof());
        else
            EXPECT_EQ(nr(c), key(2));
    }
}

// Removing many rows at once: an unbuffered working cursor deletes them in one
// transaction with one statement, keeps its place and shows the rest; a
// buffered one marks them deleted until its save.
TEST_P(DbCursor, RemovingManyRowsAtOnceLeavesTheOthers)
{
    Session &s = session();
    auto key = [](int i) { return QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')); };
    // Both passes do the same work; the buffered one adds setBuffering before and save after the
    // removal.
    for (const bool gepuffert : {false, true}) {
        SCOPED_TRACE(gepuffert ? "buffered" : "unbuffered");
        // Both cursors belong to the same session and stay open, so each pass needs a name of its
        // own.
        auto w = s.createCursor(gepuffert ? QStringLiteral("curWegP") : QStringLiteral("curWeg"),
                                QStringLiteral("NR  C (6)"), {{QStringLiteral("nr"), QStringLiteral("nr")}});
        VZ_ASSERT_OK(w);
        Cursor &c = **w;
        for (int i = 0; i < 1200; ++i)
            VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), key(i)}}));
        if (gepuffert)
            VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
        // removeRecords takes record numbers, so they are collected in a scan before anything is
        // removed.
        QList<qint64> weg;
        // The loop stops at a failed move as well as at eof; the size check after it then shows a
        // scan cut short.
        for (Status st = c.first(); st && !c.eof(); st = c.skip())
            if (nr(c).toInt() % 3 != 1)
                weg.append(c.recno());
        // Of 1200 numbers, 0 to 1199, a third leaves the remainder 1 and stays, which makes 800 to
        // remove.
        ASSERT_EQ(weg.size(), 800);
        // The first record to go is that of 00000, and 00001 was appended right after it. The
        // cursor therefore stands on a row that survives, with removed rows on both sides.
        VZ_ASSERT_OK(c.go(weg.first() + 1)); // nr 00001 stays
        VZ_ASSERT_OK(c.removeRecords(weg));
        EXPECT_EQ(nr(c), key(1)) << "the cursor keeps its place";
        // Until the save the buffered rows are just marked, so it comes before the scan that
        // follows, which then reads the stored state.
        if (gepuffert)
            VZ_ASSERT_OK(c.save());
        QStringList rest;
        for (Status st = c.first(); st && !c.eof(); st = c.skip())
            rest.append(nr(c));
        ASSERT_EQ(rest.size(), 400);
        EXPECT_EQ(rest.first(), key(1));
        // The last number below 1200 with the remainder 1 is 1198.
        EXPECT_EQ(rest.last(), key(1198));
        for (const QString &n : rest)
            EXPECT_EQ(n.toInt() % 3, 1) << n.toStdString();
    }
}

// Removing every row: an unbuffered working cursor empties its table with one
// statement whatever its filter, and a rolled back level gives the rows back;
// a buffered one (or one with pending changes) removes each of its rows,
// appended ones included, until its save.
TEST_P(DbCursor, RemovingAllRowsEmptiesTheCursorWhateverItsFilter)
{
    // removeAll is tried with a filter that shows one row of 300, so a removal that kept to the
    // visible rows would leave 299 behind.
    Session &s = session();
    Connection &conn = s.connection();
    for (const bool gepuffert : {false, true}) {
        SCOPED_TRACE(gepuffert ? "buffered" : "unbuffered");
        auto w = s.createCursor(gepuffert ? QStringLiteral("curAlleP") : QStringLiteral("curAlle"),
                                QStringLiteral("NR  C (6)"), {{QStringLiteral("nr"), QStringLiteral("nr")}});
        VZ_ASSERT_OK(w);
        Cursor &c = **w;
        for (int i = 0; i < 300; ++i)
            VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QString::number(i)}}));
        // The extra row exists in the buffer alone when removeAll runs, so removing the stored
        // rows would not be enough.
        if (gepuffert) {
            VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
            VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("neu")}}));
        }
        const Condition nurEins = Condition::eq(QStringLiteral("nr"), QStringLiteral("1"));
        VZ_ASSERT_OK(c.setFilter(nurEins));
        VZ_ASSERT_OK(c.first());
        // The rollback part concerns the unbuffered cursor, whose removal reaches the table at
        // once.
        if (!gepuffert) {
            // inside a level that rolls back, nothing is lost
            Transaction t(s);
            // The counter is read after the transaction has begun, so the statement that opens it
            // is not part of the three allowed.
            const quint64 vorher = conn.statementCount();
            VZ_ASSERT_OK(c.removeAll());
            EXPECT_LE(conn.statementCount() - vorher, 3u) << "one statement, inside the level's savepoint";
            VZ_ASSERT_OK(t.rollback());
            // The filter is lifted to see all the rows: with it in force the count would be 1 and
            // say nothing about the other 299.
            VZ_ASSERT_OK(c.setFilter({}));
            auto n = c.count({});
            VZ_ASSERT_OK(n);
            EXPECT_EQ(*n, 300);
            // The filter is set again, since the removal that follows must also ignore it.
            VZ_ASSERT_OK(c.setFilter(nurEins));
        }
        VZ_ASSERT_OK(c.removeAll());
        EXPECT_FALSE(c.filter().isTrue()) << "the filter stays";
        if (gepuffert)
            VZ_ASSERT_OK(c.save());
        // Without lifting the filter, eof would prove just that nr "1" is gone.
        VZ_ASSERT_OK(c.setFilter({}));
        VZ_ASSERT_OK(c.first());
        EXPECT_TRUE(c.eof());
        // the emptied cursor takes new rows
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("wieder")}}));
        if (gepuffert)
            VZ_ASSERT_OK(c.save());
        VZ_ASSERT_OK(c.first());
        EXPECT_EQ(nr(c), QStringLiteral("wieder"));
    }
}

// The statement counter of the connection is the measure: each step takes the difference around a
// single operation, so reads needed in between would show up as a higher number.
TEST_P(DbCursor, OpeningReadsOnePageAndASeekIsOneStatement)
{
    Session &s = session();
    Connection &conn = s.connection();
    quint64 before = conn.statementCount();
    Cursor &c = use(s, QStringLiteral("kund"), CursorOptions::ordered(QStringLiteral("kund_3")));
    // The one statement is the read of the first page.
    EXPECT_EQ(conn.statementCount() - before, 1u);

    before = conn.statementCount();
    auto found = c.seek(ortKey("Bonn", "     7"));
    VZ_ASSERT_OK(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(conn.statementCount() - before, 1u);

    before = conn.statementCount();
    // The town alone is shorter than the key and begins none of the keys, so the seek misses
    // without asking again.
    found = c.seek(QStringLiteral("Berlin"));
    EXPECT_EQ(conn.statementCount() - before, 1u) << "a miss as well";

    before = conn.statementCount();
    EXPECT_EQ(*c.count(), 5);
    EXPECT_EQ(conn.statementCount() - before, 1u);

    // opened on a key: the seek of that row in place of the first page, then read on in order
    for (const auto &[wert, steht] : {std::pair{QStringLiteral("Bonn"), "100"}, std::pair{ortKey("Bonn", "    1"), "102"},
                                      std::pair{QStringLiteral("Berlin"), static_cast<const char *>(nullptr)}}) {
        // Three starts are tried: a beginning shared by three rows, one that fits a single row,
        // and one that fits none.
        SCOPED_TRACE(wert.toStdString());
        CursorOptions o = CursorOptions::ordered(QStringLiteral("kund_3"));
        // The position is matched as the beginning of a key, even though setexact is on in these
        // sessions: "Bonn" opens on nr 100, and "Bonn" with "    1" opens on nr 102, whose number
        // is 12.
        o.position = wert;
        before = conn.statementCount();
        auto k = s.use(QStringLiteral("kund"), QStringLiteral("kundAmSchluessel"), o);
        VZ_ASSERT_OK(k);
        EXPECT_EQ(conn.statementCount() - before, 1u);
        if (steht) {
            ASSERT_TRUE((*k)->onRow());
            EXPECT_EQ(nr(**k), QString::fromLatin1(steht));
            // The row is remembered, and after a move to the first row an ordinary prefix seek has
            // to reach the same one.
            const QString erster = nr(**k);
            VZ_ASSERT_OK((*k)->first());
            VZ_ASSERT_OK((*k)->seek(wert, SeekMode::Prefix, false));
            EXPECT_EQ(nr(**k), erster) << "as a seek stands";
        } else {
            // A key that is not there opens the cursor at eof, but the cursor remains usable:
            // first reads the table from its beginning.
            EXPECT_TRUE((*k)->eof());
            VZ_ASSERT_OK((*k)->first());
            EXPECT_TRUE((*k)->onRow()) << "the table read from its first row";
        }
        // The alias is used again in the next pass, so it must be free by then.
        s.close(QStringLiteral("kundAmSchluessel"));
    }
}

// The plan mode a statement ran with, read by the statement itself.
QString planModeOf(Connection &conn, Connection::Plan plan)
{
    // The setting is read by the very statement that runs with the plan asked for, so the answer
    // is the mode the server had in force during that run, not what the connection believes.
    auto q = conn.prepared(QStringLiteral("SELECT current_setting('plan_cache_mode')"));
    EXPECT_TRUE(q.ok());
    if (!q)
        return QString();
    EXPECT_TRUE(conn.exec(**q, plan).ok());
    // A result without a row gives an empty text, which equals none of the expected modes.
    const QString mode = (*q)->next() ? (*q)->value(0).toString() : QString();
    (*q)->finish();
    return mode;
}

// The generic and custom plans the server made so far for the prepared
// statements whose text holds `part`, added up.
std::pair<qint64, qint64> plansOf(Connection &conn, const QString &part)
{
    // The view pg_prepared_statements lists the statements of the current connection. The text
    // searched for is bound as a parameter, so this query's own text does not contain it and is
    // not counted; strpos also takes it literally, without wildcards.
    auto q = conn.prepared(QStringLiteral("SELECT coalesce(sum(generic_plans), 0), coalesce(sum(custom_plans), 0) "
                                          "FROM pg_prepared_statements WHERE strpos(statement, ?) > 0"));
    EXPECT_TRUE(q.ok());
    if (!q)
        return {};
    (*q)->bindValue(0, part);
    EXPECT_TRUE(conn.exec(**q).ok());
    std::pair<qint64, qint64> out;
    if ((*q)->next())
        out = {(*q)->value(0).toLongLong(), (*q)->value(1).toLongLong()};
    (*q)->finish();
    return out;
}

// A cursor's pages and seeks in its order alone keep one generic plan on
// PostgreSQL; a filter (`LIKE ?`) read after them is planned for its pattern,
// and any other statement runs in the server's own mode again.
TEST_P(DbCursor, PagesAndSeeksKeepAGenericPlanAndFiltersAreNotTouched)
{
    // The cursor in kund_3 reads pages and seeks without a filter; the second one, f, has an order
    // of its own and a filter. Their statements can thus be told apart by their text.
    Session &s = session();
    Connection &conn = s.connection();
    Cursor &c = use(s, QStringLiteral("kund"), CursorOptions::ordered(QStringLiteral("kund_3")));
    auto found = c.seek(ortKey("Bonn", "     7"));
    VZ_ASSERT_OK(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(scan(c), (QStringList{"110", "100", "2", "102", "101"}));

    // The table is open under its own name already, so this cursor needs another alias.
    Cursor &f = use(s, QStringLiteral("kund"), CursorOptions::ordered(QStringLiteral("kund_1")), QStringLiteral("f"));
    VZ_ASSERT_OK(f.setFilter(Condition::contains(QStringLiteral("name"), QStringLiteral("e"))));
    // Four names contain an e: Müller, Meier, Mayer and Zander. Schmidt (110) drops out.
    EXPECT_EQ(scan(f), (QStringList{"100", "101", "102", "2"}));
    // The scans are checked on both engines; the plan figures come from a PostgreSQL view, so
    // SQLite ends here.
    if (GetParam() != Engine::Postgres)
        return;
    const auto [filterGeneric, filterCustom] = plansOf(conn, QStringLiteral(" LIKE "));
    EXPECT_EQ(filterGeneric, 0) << "the filter is planned for its pattern";
    EXPECT_GT(filterCustom, 0);
    // The key of kund_3 begins with ort, so this piece of text picks out the statements of the
    // first cursor. Those of f are ordered by nr and are not counted.
    const auto [pageGeneric, pageCustom] = plansOf(conn, QStringLiteral("ORDER BY \"ort\""));
    EXPECT_GT(pageGeneric, 0);
    EXPECT_EQ(pageCustom, 0) << "pages and seeks in the order alone keep the generic plan";
    EXPECT_EQ(planModeOf(conn, Connection::Plan::Auto), QStringLiteral("auto"));

    // one setting per change of the mode, none while it holds
    const quint64 before = conn.planModeChanges();
    // The mode is auto from the line before the counter was read. The first call switches to
    // generic, the second finds it set, the third switches back and the fourth finds that set:
    // four runs, two changes.
    EXPECT_EQ(planModeOf(conn, Connection::Plan::Generic), QStringLiteral("force_generic_plan"));
    EXPECT_EQ(planModeOf(conn, Connection::Plan::Generic), QStringLiteral("force_generic_plan"));
    EXPECT_EQ(planModeOf(conn, Connection::Plan::Auto), QStringLiteral("auto"));
    EXPECT_EQ(planModeOf(conn, Connection::Plan::Auto), QStringLiteral("auto"));
    EXPECT_EQ(conn.planModeChanges() - before, 2u);
}

// A kept statement run again holds the values bound for that run, whether
// they repeat the last run's at their places or change in kind, bytes, sign
// or nullness: SQLite keeps a parameter's value from one run to the next, and
// a value bound again unchanged is not handed to it again.
TEST_P(DbCursor, AKeptStatementRunAgainGivesTheValuesBoundForThatRun)
{
    // The rest reads back SQLite's storage class through typeof, which PostgreSQL does not have.
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "SQLite only: PostgreSQL is sent every parameter with each run";
    Connection &conn = session().connection();
    // In Qt 6 a variant made from a type alone is null, while one that holds a null QString is
    // not. The list needs both, to pass from null to empty text and back.
    const QVariant nullText{QMetaType::fromType<QString>()};
    // What matters is which values follow one another. Equal neighbours try the repeat, and the
    // others differ in one respect: "ab" and "ab " in a blank, 5 and 5.0 in kind, -0.0 and 0.0 in
    // sign, a text and a byte array in type with the same bytes. Values put in between would take
    // that away.
    const QList<QVariant> runs = {
        QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("ac"), QStringLiteral("ab "), QString(),
        QStringLiteral(""),   nullText,            nullText,            QVariant(),           QStringLiteral(""),
        5,                    5,                   qlonglong(5),        5.0,                  5.0,
        -0.0,                 0.0,                 0,                   QStringLiteral("5"),  true,
        1,                    QStringLiteral("ä"), QStringLiteral("ä"), QStringLiteral("ö"),  QByteArray("ab"),
        QByteArray("ab"),     QStringLiteral("ab"), QByteArray("ac"),   QVariant(),           QStringLiteral("ab"),
        // texts of the length of the bytes held before: a number's, another
        // text's differing at its end, after a text with a character beyond ASCII
        QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("abä"), QStringLiteral("abd"), 123456789,
        QStringLiteral("123456789"), 2.5, QStringLiteral("abcdefghi"), QStringLiteral("äb"), QStringLiteral("ab"),
        QStringLiteral("äbc"), QStringLiteral("äbd"), QStringLiteral("abcd")};
    Statement *kept = nullptr;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QVariant &v = runs[i];
        SCOPED_TRACE(testing::Message() << "run " << i << ": " << v.typeName() << " " << v.toString().toStdString());
        // The same text is prepared in each run, so the connection hands out the statement it
        // kept; without that the test would bind to a fresh one and show nothing. The value is
        // bound twice, once for its kind and once for itself.
        auto q = conn.prepared(QStringLiteral("SELECT typeof(?), ?"));
        VZ_ASSERT_OK(q);
        if (kept) {
            EXPECT_EQ(*q, kept) << "the statement is the one kept";
        }
        kept = *q;
        (*q)->bindValue(0, v);
        (*q)->bindValue(1, v);
        VZ_ASSERT_OK(conn.exec(**q));
        ASSERT_TRUE((*q)->next());
        const QString kind = (*q)->value(0).toString();
        const QVariant got = (*q)->value(1);
        (*q)->finish();
        // Null comes first, because a typed null also reports QString as its type and would
        // otherwise be compared as a text.
        if (!v.isValid() || v.isNull()) {
            EXPECT_EQ(kind, QStringLiteral("null"));
            EXPECT_TRUE(!got.isValid() || got.isNull());
        } else if (v.typeId() == QMetaType::QString) {
            EXPECT_EQ(kind, QStringLiteral("text"));
            EXPECT_EQ(got.toString(), v.toString());
        } else if (v.typeId() == QMetaType::Double) {
            EXPECT_EQ(kind, QStringLiteral("real"));
            EXPECT_EQ(got.toDouble(), v.toDouble());
            // -0.0 and 0.0 compare equal, so the sign is compared on its own to notice a value
            // left over from the run before.
            EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(v.toDouble()));
        } else if (v.typeId() == QMetaType::QByteArray) {
            EXPECT_EQ(kind, QStringLiteral("blob"));
            EXPECT_EQ(got.toByteArray(), v.toByteArray());
        } else {
            // What remains are the whole numbers and true, which SQLite holds as the integer 1.
            EXPECT_EQ(kind, QStringLiteral("integer"));
            EXPECT_EQ(got.toLongLong(), v.toLongLong());
        }
    }
}

// A level that rolls back undoes the plan mode set in it: the connection then
// knows the mode of the level's start, for a transaction and a savepoint, with
// either mode set before and the other one inside.
TEST_P(DbCursor, APlanModeSetInALevelThatRollsBackIsKnownUndone)
{
    // PostgreSQL takes back a SET when the transaction or savepoint around it is rolled back. The
    // connection remembers the mode so as not to set it again, so its memory has to go back as
    // well.
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "PostgreSQL only: SQLite has no plan mode";
    Connection &conn = session().connection();
    using Plan = Connection::Plan;
    // One level is a transaction, and the second one inside it is a savepoint.
    for (const int levels : {1, 2})
        for (const Plan before : {Plan::Auto, Plan::Generic}) {
            SCOPED_TRACE(testing::Message() << levels << " levels, generic before: " << (before == Plan::Generic));
            // The inner mode differs from the outer one in each combination, so the rollback has
            // something to undo.
            const Plan inside = before == Plan::Generic ? Plan::Auto : Plan::Generic;
            (void)planModeOf(conn, before);
            VZ_ASSERT_OK(conn.begin(1000));
            if (levels == 2)
                VZ_ASSERT_OK(conn.begin(1000));
            (void)planModeOf(conn, inside);
            // This ends the innermost level: the savepoint with two levels, the transaction with
            // one.
            VZ_ASSERT_OK(conn.rollback());
            // The inner mode is asked for again on purpose. A connection that still took it to be
            // set would send nothing, and the server would answer with the mode of the level's
            // start.
            EXPECT_EQ(planModeOf(conn, inside), inside == Plan::Generic ? QStringLiteral("force_generic_plan")
                                                                         : QStringLiteral("auto"));
            (void)planModeOf(conn, before);
            if (levels == 2)
                VZ_ASSERT_OK(conn.rollback());
            // a level that ends keeps its setting for the enclosing one
            VZ_ASSERT_OK(conn.begin(1000));
            (void)planModeOf(conn, inside);
            // After a commit the setting outlives the level. Asking for the first mode now needs a
            // new setting, and a connection that had put its memory back here would leave it out.
            VZ_ASSERT_OK(conn.commit());
            EXPECT_EQ(planModeOf(conn, before), before == Plan::Generic ? QStringLiteral("force_generic_plan")
                                                                         : QStringLiteral("auto"));
        }
}

// Each call of session() gives a session of its own, as the separate cursors below show, while the
// connection is shared by the sessions of one thread.
TEST_P(DbCursor, SessionsShareTheThreadsConnectionAndAliasesIgnoreCase)
{
    Session &a = session();
    Session &b = session();
    EXPECT_EQ(&a.connection(), &b.connection());
    Cursor &k = use(a, QStringLiteral("kund"), {}, QStringLiteral("mtKund"));
    EXPECT_EQ(a.cursor(QStringLiteral("MTKUND")), &k);
    // Opening a cursor selects it, and the alias keeps the spelling it was opened with although it
    // is found in any case.
    EXPECT_EQ(a.selectedAlias(), QStringLiteral("mtKund"));
    EXPECT_EQ(b.cursor(QStringLiteral("mtkund")), nullptr) << "a session's cursors are its own";
    // The alias differs from the open one in case alone and is refused as in use.
    auto again = a.use(QStringLiteral("kund"), QStringLiteral("MTKUND"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().number, errc::AliasInUse);
    auto missing = a.use(QStringLiteral("gibtsnicht"));
    EXPECT_FALSE(missing.ok());
    // cursor gives a null pointer for an alias that is not open, while cursorOrError and select
    // report an error.
    auto notOpen = a.cursorOrError(QStringLiteral("pers"));
    ASSERT_FALSE(notOpen.ok());
    EXPECT_EQ(notOpen.error().number, errc::AliasNotFound);
    EXPECT_FALSE(a.select(QStringLiteral("pers")).ok());

    // The data folder follows the current session, and without a current session it is empty.
    setCurrentSession(sessionPtr(b));
    EXPECT_EQ(currentSession().get(), &b);
    EXPECT_EQ(currentDataFolder(), folder().folder());
    setCurrentSession(nullptr);
    EXPECT_TRUE(currentDataFolder().isEmpty());

    // a scope makes its session current and the one before again; a null one leaves it
    setCurrentSession(sessionPtr(a));
    {
        CurrentSessionScope scope(b);
        EXPECT_EQ(currentSession().get(), &b);
        {
            // The scope of a null session changes nothing when it begins, and the check after its
            // block shows that it puts nothing back when it ends.
            CurrentSessionScope none(std::shared_ptr<Session>{});
            EXPECT_EQ(currentSession().get(), &b) << "a null session leaves the current one";
        }
        EXPECT_EQ(currentSession().get(), &b);
    }
    EXPECT_EQ(currentSession().get(), &a);
    // No session stays current past this test, so that a later one does not start with it.
    setCurrentSession(nullptr);
}

TEST_P(DbCursor, WorkingCursorsFromFieldListsAndQueries)
{
    Session &s = session();
    Cursor &k = use(s, QStringLiteral("kund"));
    // One field of each further kind is included, among them an integer and a memo without a
    // width.
    const QString felder = QStringLiteral("NR  C (6),BETRAG  N (10,2),TAG  D,JA  L,MENGE  I,TEXT  M");
    auto w = s.createCursor(QStringLiteral("curTätigkeiten"), felder, {{QStringLiteral("t1"), QStringLiteral("nr")}});
    VZ_ASSERT_OK(w);
    Cursor &c = **w;
    EXPECT_TRUE(c.isWorkingCursor());
    EXPECT_TRUE(c.eof() && c.bof());
    // The double nearest to 1.005 lies slightly below it, so rounding its binary value to two
    // places would give 1.00. The check below expects 1.01, the result of rounding the decimal
    // number.
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("102")}, {QStringLiteral("betrag"), 1.005}}));
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("2")}, {QStringLiteral("betrag"), 7}}));
    // After an append the cursor stands on the new row.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("betrag")).toDouble(), 7.0);
    VZ_ASSERT_OK(c.setOrder(QStringLiteral("t1")));
    auto f = c.seek(QStringLiteral("102"));
    VZ_ASSERT_OK(f);
    EXPECT_TRUE(*f);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("betrag")).toDouble(), 1.01) << "rounded half away from zero";

    // joined with a table; typed after the result's columns
    Query q(QStringLiteral("SELECT k.\"nr\", k.\"name\", w.\"betrag\", k.\"umsatz\" * 2 AS doppelt, k.\"datum\" "
                           "FROM {kund} k JOIN {curTätigkeiten} w ON w.\"nr\" = k.\"nr\" WHERE "));
    // The names in braces stand for tables or open working cursors. The condition is checked
    // against the fields of kund and written with the alias k, as the statement itself names the
    // table by that alias.
    q.condition(Condition::ne(QStringLiteral("ort"), QStringLiteral("Köln")), QStringLiteral("kund"),
                QStringLiteral("k"));
    q.append(QStringLiteral(" ORDER BY k.\"nr\""));
    auto made = s.createCursorFromQuery(QStringLiteral("curJoin"), q);
    VZ_ASSERT_OK(made);
    Cursor &j = **made;
    const TableDef &t = j.table();
    ASSERT_EQ(t.fields.size(), 5);
    EXPECT_EQ(t.fields[0].type, FieldType::Character);
    // A computed column such as doppelt has no field to copy from, so its name is taken from the
    // statement; the nr column gets the six places of the field.
    EXPECT_EQ(t.fields[0].width, 6) << "a column named like a field of a named table takes its definition";
    EXPECT_EQ(t.fields[1].width, 20);
    EXPECT_EQ(t.fields[2].type, FieldType::Numeric);
    EXPECT_EQ(t.fields[3].name, QStringLiteral("doppelt"));
    EXPECT_EQ(t.fields[4].type, FieldType::Date);
    // The working cursor holds 102 and 2, both in Bonn, so the condition on the town removes
    // neither.
    EXPECT_EQ(*j.count(), 2);
    VZ_ASSERT_OK(j.first());
    // The order is that of texts, which puts "102" before "2".
    EXPECT_EQ(nr(j), QStringLiteral("102"));
    EXPECT_EQ(j.value(QStringLiteral("name")).toString(), QStringLiteral("Mayer").leftJustified(20));
    // The umsatz of nr 102 is 55.25, and twice that is 110.5.
    EXPECT_DOUBLE_EQ(j.value(QStringLiteral("doppelt")).toDouble(), 110.5);
    EXPECT_EQ(j.value(QStringLiteral("datum")).toDate(), QDate(2023, 12, 31));

    // a query sees stored rows only, never a cursor's buffered changes
    VZ_ASSERT_OK(k.setBuffering(Buffering::Table));
    // The new row waits in the buffer of k, so the count below still finds the five stored rows.
    VZ_ASSERT_OK(k.append({{QStringLiteral("nr"), QStringLiteral("999")}}));
    auto n = s.query(Query(QStringLiteral("SELECT count(*) AS n FROM {kund}")));
    VZ_ASSERT_OK(n);
    EXPECT_EQ(n->rows.front().front().toInt(), 5);

    // A name in braces that is neither a table nor an open cursor is reported with that name in
    // the message.
    auto unknown = s.createCursorFromQuery(QStringLiteral("curX"), Query(QStringLiteral("SELECT 1 FROM {curFehlt}")));
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().number, errc::AliasNotFound);
    EXPECT_TRUE(unknown.error().text.contains(QStringLiteral("curFehlt")));
    auto badList = s.createCursor(QStringLiteral("curY"), QStringLiteral("NR  C (6),NR  N (3,0)"));
    EXPECT_FALSE(badList.ok()) << "a field twice";
    auto badType = s.createCursor(QStringLiteral("curZ"), QStringLiteral("NR  Q (6)"));
    EXPECT_FALSE(badType.ok());

    // working cursors are named per session: another session has its own
    Session &other = session();
    // The same name in another session starts empty, although the first session's cursor holds two
    // rows.
    auto same = other.createCursor(QStringLiteral("curTätigkeiten"), felder);
    VZ_ASSERT_OK(same);
    EXPECT_EQ(*(*same)->count(), 0);
    // Closing ignores case as well, and it ends the cursor of this session alone: the other
    // session's one can still be counted.
    s.close(QStringLiteral("curtätigkeiten"));
    EXPECT_EQ(s.cursor(QStringLiteral("curTätigkeiten")), nullptr);
    EXPECT_EQ(*(*same)->count(), 0);
}

// A question mark inside a quoted text or name is no placeholder; the values
// bound come back typed as the columns are.
TEST_P(DbCursor, QueriesBindOnlyTheMarksOutsideQuotes)
{
    // Three question marks stand inside quotes, in a text, a column name and a comparison, and one
    // value is given. Counting any of the quoted ones as a placeholder would shift the value or
    // leave a mark unbound.
    Session &s = session();
    auto r = s.query(Query(QStringLiteral("SELECT \"nr\", 'wer?' AS \"frage?\", \"umsatz\", \"anzahl\", \"datum\", "
                                          "\"aktiv\" FROM {kund} WHERE \"name\" <> 'wo?' AND \"nr\" = ?"),
                           {QStringLiteral("102")}));
    VZ_ASSERT_OK(r);
    ASSERT_EQ(r->rows.size(), 1);
    const QList<QVariant> &row = r->rows.front();
    EXPECT_EQ(row[0].toString().trimmed(), QStringLiteral("102"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("wer?"));
    EXPECT_EQ(row[2].toDouble(), 55.25);
    EXPECT_EQ(row[3].toInt(), 12);
    EXPECT_EQ(row[4].toDate(), QDate(2023, 12, 31));
    // The seeds give aktiv no value, and it reads as false.
    EXPECT_EQ(row[5].toBool(), false);
}

TEST_P(DbCursor, QueriesCompareTextsAsSetansiSays)
{
    Session &s = session();
    // A failed query gives -1, which no expected count equals, and prints the error's text first.
    auto countWhere = [&](const Condition &c) {
        Query q(QStringLiteral("SELECT count(*) FROM {kund} WHERE "));
        q.condition(c, QStringLiteral("kund"));
        auto r = s.query(q);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : vz::test::text(r.error()));
        return r.ok() ? r->rows.front().front().toInt() : -1;
    };
    // setansi off: the longer text and its beginning compare equal
    EXPECT_EQ(countWhere(Condition::eq(QStringLiteral("name"), QStringLiteral("M"))), 3);
    EXPECT_EQ(countWhere(Condition::eq(QStringLiteral("name"), QStringLiteral("Meier").leftJustified(20) + QStringLiteral("ZZZ"))), 1)
        << "a value longer than the field compares as far as the field is wide";
    s.settings().apply(QStringLiteral("setansi"), QStringLiteral("on"));
    EXPECT_EQ(countWhere(Condition::eq(QStringLiteral("name"), QStringLiteral("M"))), 0);
    // Blanks at the end do not count in the comparison even with setansi on, since the field
    // itself is padded.
    EXPECT_EQ(countWhere(Condition::eq(QStringLiteral("name"), QStringLiteral("Meier   "))), 1);

    // a changing statement never takes an empty value for "every row"
    s.settings().apply(QStringLiteral("setansi"), QStringLiteral("off"));
    // With setansi off an empty text is the beginning of every text, so this condition would fit
    // all five rows. execute refuses it, and the count taken afterwards shows that nothing was
    // deleted.
    Query del(QStringLiteral("DELETE FROM {kund} WHERE "));
    del.condition(Condition::eq(QStringLiteral("ort"), QString()), QStringLiteral("kund"));
    auto refused = s.execute(del);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(storedCount(QStringLiteral("kund")), 5);
    // The value for the SET part is given with the text and the condition adds its own after it,
    // so the values stand in the order of their marks.
    Query upd(QStringLiteral("UPDATE {kund} SET \"anzahl\" = \"anzahl\" + ? WHERE "), {1});
    upd.condition(Condition::eq(QStringLiteral("ort"), QStringLiteral("Bonn")), QStringLiteral("kund"));
    auto changed = s.execute(upd);
    VZ_ASSERT_OK(changed);
    // execute returns the number of rows changed: the three in Bonn.
    EXPECT_EQ(*changed, 3);
}

// Every test of the fixture runs once for each engine, and the expectations are the same unless
// the test asks for the engine.
INSTANTIATE_TEST_SUITE_P(Engines, DbCursor, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// Values at the edges of their fields, as a cursor's pages and seeks read them
// (PostgreSQL sends them in their binary form) and as a query reads them (as
// texts): numbers of up to 15 digits as the double nearest to what is stored,
// wider ones as their exact decimal text, whatever their sign, decimals or
// base-10000 groups; NULL and blank values; dates before and after 2000.
const char *const kRaender = R"(
table rand
kind shared
field nr      C 3
field n15     N 15 0
field n15d    N 15 2
field n16d    N 16 2
field lang    N 20 4
field klein   N 5 2
field opt     N 8 2 null
field ganz    I
field faktor  B 3
field ja      L
field text    C 5
field datum   D
field zeit    T
field bytes   MB
field optext  C 4 null
tag rand_1    nr unique
end
)";

// One value for one field: what is written, and what must be read back in value and in type.
struct Rand {
    const char *field;
    QVariant written;
    QVariant read;
    bool beyondAReal = false; // more digits than SQLite's REAL column holds
};

// A case's place in this list is also its nr in the seeded table, which the tests use to find it.
// The field nr has three characters and one test puts a letter before the place, so the places may
// not go beyond 99. The list is built once and shared.
const QList<Rand> &raender()
{
    static const QList<Rand> cases = [] {
        // Every byte value occurs once, the zero byte included, so a reading that treats bytes as
        // text would cut or change it.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // The width decides the type read: N 15 comes back as a double and N 16 as text with all
        // its decimals, so 0 reads as "0.00". Texts are padded or cut to five characters: " a\tb
        // " has six and loses one blank. Tab, line break, backslash and "\." are in the list
        // because PostgreSQL's COPY text format gives them a meaning.
        return QList<Rand>{
            {"n15", 999999999999999.0, 999999999999999.0},
            {"n15", -99999999999999.0, -99999999999999.0},
            {"n15", 100000000, 100000000.0},
            {"n15", 10000, 10000.0},
            {"n15", 0, 0.0},
            {"n15", -1, -1.0},
            {"n15d", 999999999999.99, 999999999999.99},
            {"n15d", -99999999999.99, -99999999999.99},
            {"n15d", 0.01, 0.01},
            {"n15d", -0.5, -0.5},
            {"n15d", 1234.5, 1234.5},
            {"n16d", QStringLiteral("9999999999999.99"), QStringLiteral("9999999999999.99")},
            {"n16d", QStringLiteral("-999999999999.01"), QStringLiteral("-999999999999.01")},
            {"n16d", 0, QStringLiteral("0.00")},
            {"lang", QStringLiteral("12345678901234.5678"), QStringLiteral("12345678901234.5678"), true},
            {"lang", QStringLiteral("-12345678901234.0001"), QStringLiteral("-12345678901234.0001"), true},
            {"lang", QStringLiteral("0.0001"), QStringLiteral("0.0001")},
            {"lang", QStringLiteral("-10000.0001"), QStringLiteral("-10000.0001")},
            {"lang", QStringLiteral("99999999999999"), QStringLiteral("99999999999999.0000")},
            {"klein", -0.05, -0.05},
            {"klein", 99.99, 99.99},
            {"opt", QVariant(), QVariant(QMetaType::fromType<double>())},
            {"opt", -0.01, -0.01},
            {"ganz", 2147483647, 2147483647},
            {"ganz", -2147483647, -2147483647},
            {"faktor", 0.1 + 0.2, 0.1 + 0.2},
            {"faktor", -1e300, -1e300},
            {"ja", true, true},
            {"ja", false, false},
            {"text", QString(), QStringLiteral("     ")},
            {"text", QStringLiteral("äöü"), QStringLiteral("äöü  ")},
            {"text", QStringLiteral(" a\tb  "), QStringLiteral(" a\tb ")},
            {"text", QStringLiteral("\\.\r\n"), QStringLiteral("\\.\r\n ")},
            {"text", QStringLiteral("a\\nb"), QStringLiteral("a\\nb ")},
            {"optext", QVariant(), QVariant(QMetaType::fromType<QString>())},
            {"optext", QStringLiteral("x"), QStringLiteral("x   ")},
            {"datum", QDate(1900, 1, 1), QDate(1900, 1, 1)},
            {"datum", QDate(1999, 12, 31), QDate(1999, 12, 31)},
            {"datum", QDate(2000, 1, 1), QDate(2000, 1, 1)},
            {"datum", QDate(2026, 3, 16), QDate(2026, 3, 16)},
            {"datum", QDate(), QDate()},
            {"zeit", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
            {"zeit", QDateTime(), QDateTime()},
            {"bytes", all, all},
            {"bytes", QByteArray(), QByteArray()},
        };
    }();
    return cases;
}

// The seeded table has one row for each edge value.
class DbCursorValues : public DbSessionTest {
protected:
    const char *dictionary() const override { return kRaender; }
    QList<SeedRows> seeds() const override
    {
        SeedRows seed{QStringLiteral("rand"), {}};
        // Each row sets its nr and a single field; the rest take the value of an unset field.
        for (qsizetype i = 0; i < raender().size(); ++i)
            seed.rows.append(RowValues{{QStringLiteral("nr"), QString::number(i)},
                                       {QString::fromLatin1(raender()[i].field), raender()[i].written}});
        return {seed};
    }
};

TEST_P(DbCursorValues, EdgesOfTheFieldsReadAsTheyAreStoredByPagesSeeksAndQueries)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("rand"), CursorOptions::ordered(QStringLiteral("rand_1")));
    // Sorting by record number puts row i of the result at case i, so the two can be compared by
    // index.
    auto all = s.query(Query(QStringLiteral("SELECT * FROM {rand} ORDER BY \"vz_recno\"")));
    VZ_ASSERT_OK(all);
    ASSERT_EQ(all->rows.size(), raender().size());
    for (qsizetype i = 0; i < raender().size(); ++i) {
        const Rand &k = raender()[i];
        const QString field = QString::fromLatin1(k.field);
        SCOPED_TRACE(std::string(k.field) + " " + k.written.toString().toStdString());
        // SQLite's column cannot hold all the digits of these values, so they are checked on
        // PostgreSQL alone.
        if (k.beyondAReal && engine() == Engine::Sqlite)
            continue;
        auto found = c.seek(QString::number(i));
        VZ_ASSERT_OK(found);
        ASSERT_TRUE(*found);
        // The same expectation is applied to the field read through the cursor and to the column
        // of the query result.
        for (const auto &[how, got] : {std::pair{"seek", c.value(field)},
                                       std::pair{"query", all->rows[i][all->column(field)]}}) {
            // Type and null state are compared as well, since two variants of different numeric
            // types can compare equal.
            EXPECT_EQ(got.typeId(), k.read.typeId()) << how;
            EXPECT_EQ(got.isNull(), k.read.isNull()) << how;
            EXPECT_EQ(got, k.read) << how << ": " << got.toString().toStdString();
        }
    }
    // a scan's pages read the same
    VZ_ASSERT_OK(c.setOrder(QString()));
    VZ_ASSERT_OK(c.first());
    for (const Rand &k : raender()) {
        ASSERT_FALSE(c.eof());
        if (!k.beyondAReal || engine() == Engine::Postgres) {
            EXPECT_EQ(c.value(QString::fromLatin1(k.field)), k.read) << k.field << " " << k.written.toString().toStdString();
        }
        // The step is taken for the cases not compared too, or every later row would be held
        // against the wrong case.
        VZ_ASSERT_OK(c.skip());
    }
    EXPECT_TRUE(c.eof());
}

// Rows appended one after another that repeat a value, or give one that only
// looks the same (null and empty, 0 and -0, a number and its text, 3 and 3.0,
// 1 and true, the same text in other case), each hold and store what that
// value converts to alone, or are refused as it is alone.
TEST_P(DbCursorValues, AppendedRowsThatRepeatOrResembleAValueHoldWhatItConvertsTo)
{
    // The order of the entries is the point: each value follows one for the same field that equals
    // or resembles it, as 0.0, -0.0, -0.0 do for klein. Sorting the list or removing doubles would
    // leave the test without its subject.
    const QList<QPair<const char *, QVariant>> given = {
        {"text", QStringLiteral("ab")},     {"text", QStringLiteral("ab")},    {"text", QStringLiteral("AB")},
        {"text", QStringLiteral("abcdefg")}, {"optext", QString()},             {"optext", QStringLiteral("")},
        {"optext", QString()},              {"opt", QVariant()},               {"opt", 0},
        {"opt", QVariant()},                {"opt", 1.005},                    {"opt", 1.005},
        {"opt", QStringLiteral("1,005")},   {"klein", 0.0},                    {"klein", -0.0},
        {"klein", -0.0},                    {"n15", 7},                        {"n15", 7.4},
        {"n15", 7},                         {"ganz", 3},                       {"ganz", 3.0},
        {"datum", QDate(2026, 1, 2)},       {"datum", QDate(2026, 1, 2)},      {"datum", QDate()},
        {"ganz", 1},                        {"ganz", true},                    {"n15", 1},
        {"n15", true},                      {"text", QStringLiteral("1")},     {"text", 1},
    };
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("rand"), CursorOptions::ordered(QStringLiteral("rand_1")));
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    // The expected value comes from the driver's own conversion of that one value, made apart from
    // any row appended before.
    const Driver &d = s.database().driver();
    const TableDef &t = c.table();
    QList<QVariant> expected;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString field = QString::fromLatin1(given[i].first);
        SCOPED_TRACE(field.toStdString() + " " + given[i].second.toString().toStdString() + " #" + std::to_string(i));
        QVariant held;
        const auto alone = d.toStorage(*t.field(field), given[i].second, held);
        const Status appended = c.append({{QStringLiteral("nr"), QStringLiteral("a%1").arg(i)}, {field, given[i].second}});
        // The driver refuses some values by themselves. The append must then fail with the same
        // error number, and a row with the nr alone takes its place, so that there is still one
        // row for each entry.
        if (!alone) { // refused alone: refused after the others too
            ASSERT_FALSE(appended.ok());
            EXPECT_EQ(appended.error().number, alone.error().number);
            VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("a%1").arg(i)}}));
            held = c.value(field);
        } else {
            VZ_ASSERT_OK(appended);
        }
        // This list runs parallel to the given one, and the check after the save reads it by the
        // same index.
        expected.append(held);
        EXPECT_EQ(c.value(field), held);
        EXPECT_EQ(c.value(field).isNull(), held.isNull());
    }
    // Up to here the values were read from the buffer. After the save they are found again by key
    // and must be the same, null state included.
    VZ_ASSERT_OK(c.save());
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString field = QString::fromLatin1(given[i].first);
        auto found = c.seek(QStringLiteral("a%1").arg(i));
        VZ_ASSERT_OK(found);
        ASSERT_TRUE(*found);
        EXPECT_EQ(c.value(field), expected[i]) << field.toStdString() << " #" << i;
        EXPECT_EQ(c.value(field).isNull(), expected[i].isNull()) << field.toStdString() << " #" << i;
    }
}

// Every edge value appended through a table-buffered cursor is stored as the
// same value written at once stores it (the columns compared as the engine
// holds them: SQLite's type and literal, PostgreSQL's text), whichever way the
// row came to its save: appended with the value, appended empty and given the
// value by a replace, or saved into a level that rolled back and saved again -
// and whichever way PostgreSQL's save writes them, by INSERTs or by COPY.
TEST_P(DbCursorValues, AppendedRowsAreStoredAsTheValuesWrittenAtOnce)
{
    // The threshold is set by a free function and outlasts the cursor, so a destructor puts the
    // default back, even when a failed assertion leaves the test early.
    struct CopiedFromReset {
        ~CopiedFromReset() { setRowsCopiedFrom(0); }
    } reset;
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("rand"), CursorOptions::ordered(QStringLiteral("rand_1"), Buffering::Table));
    // With the threshold 1 a single row is enough for the copying path. The letter before the nr
    // keeps the rows of the two paths apart from each other and from the seeded ones, since nr is
    // unique.
    const struct {
        const char *path;
        int copiedFrom; // 0: the default, far above these saves
        QChar prefix;
    } paths[] = {{"INSERT", 0, u'b'}, {"COPY", 1, u'c'}};
    for (const auto &path : paths) {
        SCOPED_TRACE(path.path);
        setRowsCopiedFrom(path.copiedFrom);
        auto nrOf = [&](qsizetype i) { return QStringLiteral("%1%2").arg(path.prefix).arg(i); };
        // The place in the list decides the way a row takes: remainder 1 is appended empty and
        // then replaced, the others are appended with their value, and those with remainder 0 also
        // go through the save that is rolled back.
        auto appendCase = [&](qsizetype i) {
            const Rand &k = raender()[i];
            const QString field = QString::fromLatin1(k.field);
            if (i % 3 == 1) {
                VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), nrOf(i)}}));
                VZ_ASSERT_OK(c.replace(field, k.written));
            } else {
                VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), nrOf(i)}, {field, k.written}}));
            }
        };
        {
            Transaction t(s);
            // Saved inside the transaction and rolled back, these rows must be pending in the
            // cursor again afterwards.
            for (qsizetype i = 0; i < raender().size(); i += 3)
                appendCase(i);
            VZ_ASSERT_OK(c.save());
            VZ_ASSERT_OK(t.rollback());
        }
        // The rows with remainder 0 are not appended a second time, as they are still waiting in
        // the buffer and their nr is unique. The save after this loop writes all three groups
        // together.
        for (qsizetype i = 0; i < raender().size(); ++i)
            if (i % 3 != 0)
                appendCase(i);
        VZ_ASSERT_OK(c.save());
    }

    QStringList columns;
    for (const FieldDef &f : c.table().fields) {
        const QString q = u'"' + f.name + u'"';
        // Comparing the values as read could hide a difference in storage, so the engine describes
        // them itself: on SQLite the storage class with the literal, on PostgreSQL the text, with
        // a mark that keeps null apart from an empty text.
        columns.append(engine() == Engine::Sqlite ? QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(q)
                                                  : QStringLiteral("COALESCE(CAST(%1 AS TEXT), '<null>')").arg(q));
    }
    auto all = s.query(Query(QStringLiteral("SELECT \"nr\", %1 FROM {rand}").arg(columns.join(u", "))));
    VZ_ASSERT_OK(all);
    QHash<QString, QList<QVariant>> byNr;
    for (const QList<QVariant> &r : all->rows)
        byNr.insert(r.front().toString().trimmed(), r);
    // The table must hold the seeded rows and one set for each path, three times the list. A row
    // lost, or two with the same nr, would make the number smaller.
    ASSERT_EQ(byNr.size(), (1 + std::size(paths)) * raender().size());
    for (const auto &path : paths) {
        for (qsizetype i = 0; i < raender().size(); ++i) {
            SCOPED_TRACE(std::string(path.path) + " " + raender()[i].field + " "
                         + raender()[i].written.toString().toStdString() + " #" + std::to_string(i));
            const QList<QVariant> written = byNr.value(QString::number(i));
            const QList<QVariant> appended = byNr.value(QStringLiteral("%1%2").arg(path.prefix).arg(i));
            ASSERT_EQ(written.size(), columns.size() + 1);
            ASSERT_EQ(appended.size(), columns.size() + 1);
            // The result begins with the plain nr, and the described columns follow in field
            // order, so field f is at f + 1. Field 0, the nr itself, differs between the rows by
            // design.
            for (qsizetype f = 1; f < c.table().fields.size(); ++f) // past nr
                EXPECT_EQ(appended[f + 1].toString(), written[f + 1].toString()) << c.table().fields[f].name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DbCursorValues, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// The typed reads of a field: text as held and trimmed, number, date, logical,
// for padded, empty, null and numeric texts, numbers, memos, an unknown field
// and a cursor without a current row.
const char *const kWerte = R"(
table werte
kind shared
field nr      C 2
field name    C 8
field opt     C 6 null
field betrag  N 8 2
field optzahl N 8 2 null
field datum   D
field ja      L
field notiz   M
tag werte_1   nr unique
end
)";

// The three rows differ in what they leave unset: the first fills every field, the second has
// nulls and unset fields, and the third has a text with a decimal comma.
class DbCursorTypedReads : public DbSessionTest {
protected:
    const char *dictionary() const override { return kWerte; }
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("werte"),
                 {RowValues{{QStringLiteral("nr"), QStringLiteral("1")},
                            {QStringLiteral("name"), QStringLiteral("  12.5")},
                            {QStringLiteral("opt"), QStringLiteral("x")},
                            {QStringLiteral("betrag"), 10.5},
                            {QStringLiteral("optzahl"), 2},
                            {QStringLiteral("datum"), QDate(2024, 1, 5)},
                            {QStringLiteral("ja"), true},
                            {QStringLiteral("notiz"), QStringLiteral(" Zeile\r\n")}},
                  RowValues{{QStringLiteral("nr"), QStringLiteral("2")},
                            {QStringLiteral("opt"), QVariant()},
                            {QStringLiteral("optzahl"), QVariant()}},
                  RowValues{{QStringLiteral("nr"), QStringLiteral("3")},
                            {QStringLiteral("name"), QStringLiteral("12,5")},
                            {QStringLiteral("betrag"), -0.25}}}}};
    }
};

TEST_P(DbCursorTypedReads, TextsAndNumbersOfEveryKindOfValue)
{
    // One field of one row with what text, trimmedText and number must give for it. The number is
    // compared in every case, the texts only where they are given.
    struct Fall {
        const char *nr;
        const char *field;
        const char *text;    // nullptr: not asked
        const char *trimmed; // nullptr: not asked
        double number;
    };
    const Fall faelle[] = {
        {"1", "name", "  12.5  ", "12.5", 12.5},  // padded text holding a number
        {"3", "name", "12,5    ", "12,5", 0},     // a decimal comma is no number
        {"2", "name", "        ", "", 0},         // empty text
        {"1", "opt", "x     ", "x", 0},
        {"2", "opt", "", "", 0},                  // null text
        {"1", "betrag", "10.5", "10.5", 10.5},
        {"3", "betrag", "-0.25", "-0.25", -0.25},
        {"2", "betrag", "0", "0", 0},
        {"1", "optzahl", "2", "2", 2},
        {"2", "optzahl", nullptr, nullptr, 0},    // null number
        {"1", "notiz", " Zeile\r\n", "Zeile", 0}, // memo: white space of every kind trimmed
        {"2", "notiz", "", "", 0},
        {"1", "fehlt", "", "", 0},                // a field the table does not have
        {"1", "NAME", "  12.5  ", "12.5", 12.5},  // case ignored
    };
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("werte"), CursorOptions::ordered(QStringLiteral("werte_1")));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.nr) + " " + f.field);
        auto found = c.seek(QString::fromLatin1(f.nr));
        VZ_ASSERT_OK(found);
        ASSERT_TRUE(*found);
        if (f.text) {
            EXPECT_EQ(c.text(f.field), QString::fromUtf8(f.text));
        }
        if (f.trimmed) {
            EXPECT_EQ(c.trimmedText(f.field), QString::fromUtf8(f.trimmed));
        }
        // A text that is not a number as a whole gives 0: "12,5" is not read as 12 up to the
        // comma.
        EXPECT_EQ(c.number(f.field), f.number);
    }

    // every way of naming the field reads the same
    VZ_ASSERT_OK(c.seek(QStringLiteral("1")));
    // The calls above pass a plain character array; these take a UTF-16 literal, a QString and a
    // QLatin1String for the same name.
    EXPECT_EQ(c.trimmedText(u"name"), QStringLiteral("12.5"));
    EXPECT_EQ(c.trimmedText(QStringLiteral("name")), QStringLiteral("12.5"));
    EXPECT_EQ(c.trimmedText(QLatin1String("name")), QStringLiteral("12.5"));
}

TEST_P(DbCursorTypedReads, DatesAndLogicalsAndNoCurrentRow)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("werte"), CursorOptions::ordered(QStringLiteral("werte_1")));
    VZ_ASSERT_OK(c.seek(QStringLiteral("1")));
    EXPECT_EQ(c.date("datum"), QDate(2024, 1, 5));
    EXPECT_TRUE(c.flag("ja"));
    // For a field the table does not have, the typed reads give the empty value of their type and
    // report no error.
    EXPECT_FALSE(c.date("fehlt").isValid());
    EXPECT_FALSE(c.flag("fehlt"));
    VZ_ASSERT_OK(c.seek(QStringLiteral("2")));
    EXPECT_FALSE(c.date("datum").isValid()) << "the empty date";
    EXPECT_FALSE(c.flag("ja"));

    // a buffered change is what the reads see
    VZ_ASSERT_OK(c.setBuffering(Buffering::Table));
    // The new name has four characters, its leading blank included, and is filled up to eight as a
    // stored one would be.
    VZ_ASSERT_OK(c.replace({{QStringLiteral("name"), QStringLiteral(" neu")}, {QStringLiteral("betrag"), 7.25}}));
    EXPECT_EQ(c.text("name"), QStringLiteral(" neu    "));
    EXPECT_EQ(c.number("betrag"), 7.25);
    // This drops the pending change of the row, so nothing has been written when the cursor moves
    // on.
    c.revert();

    VZ_ASSERT_OK(c.last());
    VZ_ASSERT_OK(c.skip());
    ASSERT_TRUE(c.eof());
    EXPECT_EQ(c.text("name"), QString(8, u' ')) << "past the last row a text reads its empty value";
    EXPECT_EQ(c.trimmedText("name"), QString());
    EXPECT_EQ(c.number("betrag"), 0);
    EXPECT_FALSE(c.date("datum").isValid());
    EXPECT_FALSE(c.flag("ja"));

    // the text of a row that may be missing: "" rather than the padded empty value
    EXPECT_EQ(textOnRow(&c, "name"), QString());
    EXPECT_EQ(textOnRow(nullptr, "name"), QString());
    VZ_ASSERT_OK(c.seek(QStringLiteral("1")));
    EXPECT_EQ(textOnRow(&c, "name"), QStringLiteral("  12.5  "));
}

INSTANTIATE_TEST_SUITE_P(Engines, DbCursorTypedReads, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
