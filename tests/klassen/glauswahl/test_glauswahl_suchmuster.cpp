// The search pattern of the selection dialogs: how it is built from a call,
// and that it keeps the same rows in memory and in SQL on both engines, also
// for texts that hold LIKE's own characters, quotes and statement syntax.
#include "klassen/glauswahl/suchmuster.h"

#include "tests/support/dbsession.h"

#include "platform/db/driver.h"
#include "platform/db/valuetext.h"

using namespace vz::db;
using vz::kl::Suchmuster;
using vz::kl::Vergleichsfeld;
using vz::test::DbSessionTest;

namespace {

// The rows with mode 2 show what sternVorn changes: "sand" gives "*SAND*" with it and "SAND*"
// without. The mode 1 rows set it too and still get no leading star, so "ab12" becomes "AB12*".
TEST(Suchmuster, PatternFromModeAndSearchText)
{
    struct Fall {
        int modus;
        const char *suchtext;
        bool sternVorn;
        const char *such;
    };
    const Fall faelle[] = {
        {1, "  ab12 ", true, "AB12*"},   // trimmed, upper case, "*" appended
        {1, "ab*", true, "AB*"},         // not appended twice
        {1, "*12", true, "*12*"},        // a typed "*" stays a wildcard
        {2, "sand", true, "*SAND*"},     // mode 2: anywhere in the text
        {2, "*sand", true, "*SAND*"},    // not put in front twice
        {2, "sand", false, "SAND*"},     // forms that match at the start
        {1, "müller", true, "MÜLLER*"},  // umlauts fold
        {1, "", true, ""},               // no text: every row
        {2, "   ", true, ""},
        {3, "4711", true, ""},           // modes 3 and 4 list every row
        {4, "4711", true, ""},
        {1, "*", true, "*"},
    };
    for (const Fall &f : faelle) {
        // The literals hold umlauts, so they are read as UTF-8 here and in the expected value
        // below.
        const Suchmuster m = Suchmuster::ausSuchtext(f.modus, QString::fromUtf8(f.suchtext), f.sternVorn);
        EXPECT_EQ(m.text(), QString::fromUtf8(f.such)) << f.modus << " " << f.suchtext;
        // Empty means no pattern text at all. A lone "*" also keeps every row, yet it does not
        // count as empty.
        EXPECT_EQ(m.leer(), QString::fromUtf8(f.such).isEmpty());
    }
}

TEST(Suchmuster, WildcardsMatchTheWholeText)
{
    struct Fall {
        const char *muster;
        const char *text;
        bool passt;
    };
    // "*" may stand for nothing, "?" needs exactly one character, and letters match in either
    // case. "A*B*C" turns down "aXcYb" because no c follows the b.
    const Fall faelle[] = {
        {"AB*", "abc", true},      {"AB*", "xab", false},  {"*AB*", "xaby", true}, {"A?C", "abc", true},
        {"A?C", "ac", false},      {"A?C", "abbc", false}, {"*", "", true},        {"?", "", false},
        {"A*B*C", "aXbYc", true},  {"A*B*C", "aXcYb", false}, {"**", "x", true},   {"Ä*", "äpfel", true},
        {"%", "%", true},          {"%", "x", false},      {"_", "x", false},      {"\\", "\\", true},
        {"?", "😀", true}, // one character, even outside the basic plane
    };
    // The constructor takes the pattern as written: no star is added at the end, which is why
    // "A?C" does not keep "abbc".
    for (const Fall &f : faelle)
        EXPECT_EQ(Suchmuster(QString::fromUtf8(f.muster)).passt(QString::fromUtf8(f.text)), f.passt)
            << f.muster << " / " << f.text;
    EXPECT_TRUE(Suchmuster().passt(u"irgendwas"));
}

TEST(Suchmuster, LikePatternEscapesItsOwnCharacters)
{
    // Without the C++ escapes, *50%_\?* becomes %50\%\_\\_%. The two wildcards turn into % and _,
    // and LIKE's own characters get a backslash in front. The typed backslash has to be doubled as
    // well: left single before the "?", it would escape the _ that follows and turn the wildcard
    // into a plain underscore.
    EXPECT_EQ(Suchmuster(QStringLiteral("*50%_\\?*")).likeMuster(), QStringLiteral("%50\\%\\_\\\\_%"));
}

// The tag ausw_1 gives the scan in memory its key order. The number fields plz and zahl serve the
// cases with leading zeros, and plz also the refusal of a number used as text.
const char *const kAusw = R"(
table ausw
kind shared
field ausw_nr  C 10
field bez      C 30
field bez2     C 30
field plz      N 5 0
field zahl     B 2
tag ausw_1     ausw_nr
tag ausw_2     bez
end
)";

// Runs one pattern over the same rows in two ways. Both helpers return the trimmed keys in key
// order, so either result can be held against the same expected list.
class Suchmustersuche : public DbSessionTest {
protected:
    const char *dictionary() const override { return kAusw; }
    QList<SeedRows> seeds() const override
    {
        // Every row gets 2.5 in zahl, so the rounding case keeps all rows or none: half away from
        // zero gives "03", half to even would give "02".
        auto zeile = [](const char *nr, const char *bez, const char *bez2, int plz) {
            return RowValues{{QStringLiteral("ausw_nr"), QString::fromUtf8(nr)},
                             {QStringLiteral("bez"), QString::fromUtf8(bez)},
                             {QStringLiteral("bez2"), QString::fromUtf8(bez2)},
                             {QStringLiteral("plz"), plz},
                             {QStringLiteral("zahl"), 2.5}};
        };
        // The rows carry what the cases look for: %, _, a backslash, a quote and a semicolon,
        // "Müller" in two spellings, a key that starts with %, and a plz of 0. A new row can
        // change the expected keys of several cases, the list of all keys and the row count at the
        // end.
        return {{QStringLiteral("ausw"),
                 {zeile("100", "Sandweg", "", 1234), zeile("101", "Müller & Co", "Nord", 53111),
                  zeile("200", "50% Rabatt", "", 0), zeile("201", "A_B", "", 7), zeile("300", "C\\D", "", 12),
                  zeile("301", "O'Brien", "x;y", 99999), zeile("X10", "müller", "", 1),
                  zeile("%1", "Prozent", "", 5)}}};
    }

    // The keys the pattern keeps, scanning the cursor in key order.
    QStringList imSpeicher(Session &s, const Suchmuster &m, const QList<Vergleichsfeld> &felder)
    {
        // The order matters because the key lists are compared element by element.
        Cursor &c = use(s, QStringLiteral("ausw"), CursorOptions::ordered(QStringLiteral("ausw_1")));
        QStringList keys;
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            // The pattern reads its fields from the row the cursor stands on, so the test comes
            // before the skip.
            if (m.passt(c, felder))
                keys << trimRight(c.value(QStringLiteral("ausw_nr")).toString());
            EXPECT_TRUE(c.skip().ok());
        }
        // Closed before returning, since each case opens the table again under the same name.
        s.close(QStringLiteral("ausw"));
        return keys;
    }

    // The keys an SQL query with the pattern's condition gives.
    QStringList inSql(Session &s, const Suchmuster &m, const QList<Vergleichsfeld> &felder)
    {
        QVariantList binds;
        // The condition and the binds it fills belong together and go into the same query.
        auto bedingung = m.sqlBedingung(s.database().driver(), *s.tableDef(QStringLiteral("ausw")), felder, binds);
        EXPECT_TRUE(bedingung.ok()) << (bedingung ? "" : bedingung.error().text.toStdString());
        // A refused condition has already been reported above. Leaving here keeps the error result
        // from being dereferenced below.
        if (!bedingung)
            return {};
        Query q(QStringLiteral("SELECT \"ausw_nr\" FROM {ausw} WHERE ") + *bedingung, binds);
        // SQL promises no row order without this, and the lists are compared in order.
        q.append(QStringLiteral(" ORDER BY \"ausw_nr\""));
        auto r = s.query(q);
        EXPECT_TRUE(r.ok()) << (r ? "" : vz::test::text(r.error()));
        QStringList keys;
        if (r)
            for (const auto &row : r->rows)
                keys << trimRight(row.value(0).toString());
        return keys;
    }
};

TEST_P(Suchmustersuche, MemoryAndSqlKeepTheSameRows)
{
    const QList<Vergleichsfeld> nr{Vergleichsfeld::text(QStringLiteral("ausw_nr"))};
    const QList<Vergleichsfeld> bez{Vergleichsfeld::getrimmt(QStringLiteral("bez"))};
    // Several fields are joined into one text before matching. "Müller & Co" and "Nord" become
    // "Müller & CoNord", so "conord" finds row 101 and "co nord" does not.
    const QList<Vergleichsfeld> beide{Vergleichsfeld::getrimmt(QStringLiteral("bez")),
                                      Vergleichsfeld::getrimmt(QStringLiteral("bez2"))};
    // The plz 1234 is written as "01234", which makes the joined text of row 100 "Sandweg01234".
    const QList<Vergleichsfeld> mitPlz{Vergleichsfeld::getrimmt(QStringLiteral("bez")),
                                       Vergleichsfeld::mitVornullen(QStringLiteral("plz"), 5)};
    const QList<Vergleichsfeld> zahl{Vergleichsfeld::mitVornullen(QStringLiteral("zahl"), 2)};
    struct Fall {
        const char *was;
        Suchmuster muster;
        QList<Vergleichsfeld> felder;
        // Keys in ascending order, as both helpers deliver them.
        QStringList erwartet;
    };
    auto such = [](int modus, const char *text, bool sternVorn = true) {
        return Suchmuster::ausSuchtext(modus, QString::fromUtf8(text), sternVorn);
    };
    const QStringList alle{"%1", "100", "101", "200", "201", "300", "301", "X10"};
    // Mode 1 turns "10" into "10*", which leaves out X10, while "*10" becomes "*10*" and keeps it.
    // "1?" finds nothing, because the keys that start with 1 have three characters.
    const QList<Fall> faelle{
        {"prefix on the key", such(1, "10"), nr, {"100", "101"}},
        {"a typed * finds the digits anywhere", such(1, "*10"), nr, {"100", "101", "X10"}},
        {"lower case finds upper case", such(1, "x"), nr, {"X10"}},
        {"? is one character", Suchmuster(QStringLiteral("10?")), nr, {"100", "101"}},
        {"the whole key must match", Suchmuster(QStringLiteral("1?")), nr, {}},
        {"umlauts fold", such(2, "MÜLLER"), bez, {"101", "X10"}},
        {"a typed % is a percent sign", such(2, "%"), bez, {"200"}},
        {"a typed % in a key", such(1, "%"), nr, {"%1"}},
        {"a typed _ is an underscore", such(2, "_"), bez, {"201"}},
        {"a typed backslash is a backslash", such(2, "\\"), bez, {"300"}},
        {"backslash before a wildcard", such(2, "c\\"), bez, {"300"}},
        {"a quote", such(2, "o'b"), bez, {"301"}},
        {"a semicolon", such(2, "x;y"), beide, {"301"}},
        {"statement syntax", such(2, "'; DROP TABLE ausw; --"), bez, {}},
        {"quote and comment", such(1, "' OR '1'='1"), nr, {}},
        {"? between letters", such(2, "a?b"), bez, {"201"}},
        {"joined fields without separators", such(2, "conord"), beide, {"101"}},
        {"a blank does not bridge two fields", such(2, "co nord"), beide, {}},
        {"number with leading zeros", such(2, "sandweg01234"), mitPlz, {"100"}},
        {"zero written with five digits", such(2, "rabatt00000"), mitPlz, {"200"}},
        {"a double rounds half away from zero", Suchmuster(QStringLiteral("03")), zahl, alle},
        {"start of the text only", such(2, "weg", false), bez, {}},
        {"anywhere in the text", such(2, "weg"), bez, {"100"}},
        {"* lists every row", such(1, "*"), nr, alle},
        {"no pattern lists every row", Suchmuster(), bez, alle},
        {"mode 3 lists every row", such(3, "100"), nr, alle},
    };
    Session &s = session();
    // Each way is checked against the expected keys and not against the other, so a mistake shared
    // by both still shows.
    for (const Fall &f : faelle) {
        EXPECT_EQ(imSpeicher(s, f.muster, f.felder), f.erwartet) << f.was << " (in memory)";
        EXPECT_EQ(inSql(s, f.muster, f.felder), f.erwartet) << f.was << " (SQL)";
    }
    EXPECT_EQ(storedCount(QStringLiteral("ausw")), 8); // the statement syntax did nothing
}

// Four calls must be refused: an unknown field, leading zeros on a character field, a number field
// taken as text, and an empty field list.
TEST_P(Suchmustersuche, FieldsTheTableLacksAreRefused)
{
    Session &s = session();
    QVariantList binds;
    const TableDef &t = *s.tableDef(QStringLiteral("ausw"));
    const Driver &d = s.database().driver();
    const Suchmuster m(QStringLiteral("A*"));
    EXPECT_FALSE(m.sqlBedingung(d, t, {Vergleichsfeld::text(QStringLiteral("fehlt"))}, binds).ok());
    EXPECT_FALSE(m.sqlBedingung(d, t, {Vergleichsfeld::mitVornullen(QStringLiteral("bez"), 5)}, binds).ok());
    EXPECT_FALSE(m.sqlBedingung(d, t, {Vergleichsfeld::text(QStringLiteral("plz"))}, binds).ok());
    EXPECT_FALSE(m.sqlBedingung(d, t, {}, binds).ok());
    // All four calls share this list, so a value left behind by any one of them would show here.
    EXPECT_TRUE(binds.isEmpty());
}

// Runs the TEST_P cases once per engine; the plain TEST cases above need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Suchmustersuche, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
