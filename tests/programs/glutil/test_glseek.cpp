// Seek and locate without disturbing the caller (selection and orders put
// back, the searched table left on the record or at its end), refused searches
// that change nothing, requery of views, the field lists of glFelder and the
// small field and list-cell helpers - the data cases on both engines.

#include "tests/programs/gldatentest.h"

#include "platform/db/view.h"
#include "platform/ui/menumarks.h"
#include "programs/glutil/glseek.h"
#include "tests/support/tempdir.h"

#include <cmath>

using namespace vz::db;
using vz::test::GlDatenTest;

namespace {

// The key of disp_1 is text made of two parts: auft_nr padded to 20 characters and disp_nr
// right-aligned in six. A search value for it must be built the same way. leist has a tag but is
// opened without order, while zwei and fel have no tags and no rows because only their structure
// is tested.
const char *const kTabellen = R"(
table pers
kind shared
field pers_nr C 6
field name    C 20
field satz    N 8 2
tag pers_1    pers_nr unique
tag pers_2    name
end
table disp
kind shared
field auft_nr C 20
field disp_nr N 6 0
field text    C 30
tag disp_1    auft_nr+STR(disp_nr,6) unique
tag disp_2    text
end
table leist
kind shared
field kat_nr  C 10
field bez     C 40
tag leist_1   kat_nr
end
table zwei
kind shared
field name    C 20
field nr      N 6 0
end
table fel
kind shared
field name    C 20
field nr      N 6 0
field betrag  B 2
field notiz   M
field datum   D
field ok      L
field anzahl  I
field zeit    T
field anhang  MB
end
)";

// The number is written with its leading zeros because pers_nr is a text key of six characters and
// is compared as text.
RowValues pers(const char *nr, const char *name, double satz)
{
    return {{QStringLiteral("pers_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("satz"), satz}};
}
// disp_nr goes in as a number; the tag expression turns it into text, so 2 becomes five blanks and
// the digit in the key.
RowValues disp(const char *auft, int nr, const char *text)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
            {QStringLiteral("disp_nr"), nr},
            {QStringLiteral("text"), QString::fromUtf8(text)}};
}
RowValues leist(const char *nr, const char *bez)
{
    return {{QStringLiteral("kat_nr"), QString::fromLatin1(nr)}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}

// Runs its cases once for each engine given at the instantiation below. The pointers p, d and l
// are null until form() has opened the tables, so a test calls form() before it uses them. They
// point at cursors obtained from the session and are not deleted here.
class GlSeek : public GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    // The rows are chosen so that order matters. In pers, Meierhofer is record 1 and Meier record
    // 2, but by name Meier comes first. In leist, Dach stands under K1 and K3, so a scan has a
    // second match once the first is deleted, and K4 holds a quote and a semicolon.
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("pers"),
                 {pers("000001", "Meierhofer", 20), pers("000002", "Meier", 25), pers("000003", "Zander", 30)}},
                {QStringLiteral("disp"), {disp("A-1", 1, "Dach"), disp("A-1", 2, "Wand"), disp("B-7", 1, "Boden")}},
                {QStringLiteral("leist"),
                 {leist("K1", "Dach"), leist("K2", "Wand"), leist("K3", "Dach"), leist("K4", "O'Neil; DROP")}}};
    }

    // The form's tables: pers ordered by name, disp by text and selected,
    // leist without order.
    Session &form()
    {
        // disp is selected explicitly after the three tables are open, and put on record 2. Later
        // checks of alias, order and record number compare against this state, so changing it here
        // changes what many of the tests expect.
        Session &s = current();
        p = &use(s, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_2"), Buffering::Table));
        d = &use(s, QStringLiteral("disp"), CursorOptions::ordered(QStringLiteral("disp_2")));
        l = &use(s, QStringLiteral("leist"), CursorOptions::buffered(Buffering::Table));
        VZ_EXPECT_OK(s.select(QStringLiteral("disp")));
        VZ_EXPECT_OK(d->go(2));
        return s;
    }
    // Character fields come back padded to their width, so the blanks are cut off before
    // comparing. At the end of a table the tests expect an empty string from it.
    static QString field(const Cursor &c, const char *name) { return c.value(QLatin1String(name)).toString().trimmed(); }

    Cursor *p = nullptr;
    Cursor *d = nullptr;
    Cursor *l = nullptr;
};

TEST_P(GlSeek, SeekInAnotherTableRestoresTheSelectedTableAndTheOrders)
{
    // pers is ordered by name while the search goes over pers_1, so both the order of the searched
    // table and the selection have something to be put back to.
    Session &s = form();

    EXPECT_TRUE(glSeek(QStringLiteral("000002"), QStringLiteral("pers"), QStringLiteral("pers_1")));
    EXPECT_EQ(field(*p, "name"), QStringLiteral("Meier")) << "the searched table stands on the record found";
    EXPECT_EQ(p->order(), QStringLiteral("pers_2")) << "and has its order back";
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("disp"));
    EXPECT_EQ(d->order(), QStringLiteral("disp_2"));
    EXPECT_EQ(d->recno(), 2);

    // The value has the full six characters and simply matches no record. The search therefore
    // runs and fails, which moves pers to its end, unlike a refused search, which leaves the
    // record where it was.
    EXPECT_FALSE(glSeek(QStringLiteral("000009"), QStringLiteral("pers"), QStringLiteral("pers_1")));
    EXPECT_TRUE(p->eof()) << "not found: at its end";
    EXPECT_EQ(p->order(), QStringLiteral("pers_2"));
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("disp"));

    // the selected table itself, under its own order
    EXPECT_TRUE(glSeek(QStringLiteral("Boden")));
    // With neither alias nor tag the call takes the selected table disp and its current order
    // disp_2, so the value is compared with the field text.
    EXPECT_EQ(field(*d, "auft_nr"), QStringLiteral("B-7"));

    // a composite key: order number of 20 characters, disposition number in six
    const QString key = QStringLiteral("A-1").leftJustified(20) + QStringLiteral("     2");
    // The key has 26 characters, 20 for the padded A-1 and six for the number. Without the padding
    // the digit would stand in the wrong column and the row would not be found.
    EXPECT_TRUE(glSeek(key, QStringLiteral("disp"), QStringLiteral("disp_1")));
    EXPECT_EQ(field(*d, "text"), QStringLiteral("Wand"));
    EXPECT_EQ(d->order(), QStringLiteral("disp_2"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlSeek, ATagGivenToATableWithoutOrderStaysItsOrder)
{
    Session &s = form();
    // There is no earlier order to go back to, so leist_1 remains set. A later search in leist can
    // then do without a tag, which the locate test below relies on too.
    EXPECT_TRUE(glSeek(QStringLiteral("K2"), QStringLiteral("leist"), QStringLiteral("leist_1")));
    EXPECT_EQ(field(*l, "bez"), QStringLiteral("Wand"));
    EXPECT_EQ(l->order(), QStringLiteral("leist_1"));
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("disp"));
}

TEST_P(GlSeek, WithoutASelectedTableTheSearchedTableStaysSelected)
{
    Session &s = form();
    // With nothing selected there is no alias to return to, so the selection made for the search
    // remains.
    s.selectNone();
    EXPECT_TRUE(glSeek(QStringLiteral("Zander"), QStringLiteral("pers")));
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("pers"));
    EXPECT_EQ(field(*p, "pers_nr"), QStringLiteral("000003"));
}

TEST_P(GlSeek, ExactComparisonDecidesWhetherAPrefixFinds)
{
    Session &s = form();
    // Each row sets both session settings itself, so the cases do not depend on their order. A row
    // can expect no hit and still name a record, which is the setnear case: Mu sorts after
    // Meierhofer and before Zander, so the result is false and pers stands on 000003.
    const struct {
        bool exact;
        bool nearSeek;
        const char *value;
        bool found;
        const char *standsOn; // pers_nr, "" for the end
    } cases[] = {
        {true, false, "Meier", true, "000002"},
        {true, false, "Meier     ", true, "000002"}, // trailing blanks do not count
        {true, false, "Meierh", false, ""},          // a prefix finds nothing while exact is on
        {true, false, "Mei", false, ""},
        {false, false, "Meierh", true, "000001"},
        {false, false, "Mei", true, "000002"}, // the first key in order that begins with it
        {true, true, "Mu", false, "000003"},   // setnear: on the next record in order
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.exact ? " exact" : " not exact") + (c.nearSeek ? " near" : ""));
        s.settings().exact = c.exact;
        s.settings().nearSeek = c.nearSeek;
        EXPECT_EQ(glSeek(QString::fromLatin1(c.value), QStringLiteral("pers")), c.found);
        EXPECT_EQ(field(*p, "pers_nr"), QString::fromLatin1(c.standsOn));
        // An empty standsOn means that the end is expected. The two checks together tell a cursor
        // at its end from one on a record with another number.
        EXPECT_EQ(p->eof(), *c.standsOn == '\0');
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlSeek, RefusedSearchesAreReportedAndChangeNothing)
{
    Session &s = form();
    // pers and leist are moved off their first records, so that a refused search which rewinds a
    // table would be noticed.
    VZ_ASSERT_OK(p->go(2));
    VZ_ASSERT_OK(l->go(3));
    // The search is kept as a callable because it must run inside the loop, after the boxes were
    // cleared. A null message means that one box must appear but its wording is not compared.
    const struct {
        const char *what;
        std::function<bool()> search;
        const char *message;
    } cases[] = {
        {"a number for a text key", [] { return glSeek(42, QStringLiteral("pers"), QStringLiteral("pers_1")); },
         "   9 Der Suchwert „42“ passt nicht zum Schlüssel „pers_nr“ von „pers“ (Text)."},
        {"a value longer than the key",
         [] { return glSeek(QStringLiteral("0000011"), QStringLiteral("pers"), QStringLiteral("pers_1")); },
         "   9 Der Suchwert „0000011“ ist länger als der Schlüssel „pers_nr“ von „pers“ (6 Zeichen)."},
        {"an alias that is not open", [] { return glSeek(QStringLiteral("x"), QStringLiteral("auft")); },
         "  13 Der Alias „auft“ ist nicht geöffnet."},
        {"a tag the table does not have",
         [] { return glSeek(QStringLiteral("x"), QStringLiteral("pers"), QStringLiteral("pers_9")); },
         "1683 Den Tag „pers_9“ gibt es für „pers“ nicht."},
        {"a table without order", [] { return glSeek(QStringLiteral("K1"), QStringLiteral("leist")); },
         "  26 Für „leist“ ist keine Sortierfolge (Tag) gesetzt; ohne sie ist keine Suche möglich."},
        {"a condition on a field the table lacks",
         [] { return glLocate(Condition::eq(QStringLiteral("plz"), QStringLiteral("1")), QStringLiteral("pers")); },
         nullptr},
        {"a value the field cannot be compared with",
         [] {
             // A tag is passed along with the unusable value, so the order check in the loop shows
             // that a refusal does not leave pers_1 set.
             return glLocate(Condition::eq(QStringLiteral("satz"), QStringLiteral("viel")), QStringLiteral("pers"),
                             QStringLiteral("pers_1"));
         },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded boxes would otherwise add up from case to case, and the count of one below
        // would fail from the second case on.
        interaction().clear();
        EXPECT_FALSE(c.search());
        // This must stop the test when it fails, because the next checks read the first element of
        // the list.
        ASSERT_EQ(boxes().size(), 1);
        if (c.message) {
            EXPECT_EQ(boxes().front(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(interaction().shown().front().box.title, QStringLiteral("Fehler"));
        // The whole state is compared after each case and not once at the end, so the trace names
        // the search that moved something.
        EXPECT_EQ(p->recno(), 2);
        EXPECT_EQ(p->order(), QStringLiteral("pers_2"));
        EXPECT_EQ(l->recno(), 3);
        EXPECT_EQ(l->order(), QString());
        EXPECT_EQ(s.selectedAlias(), QStringLiteral("disp"));
        EXPECT_EQ(d->recno(), 2);
    }
}

TEST_P(GlSeek, LocateScansInOrderFromTheFirstRecordAndSkipsDeletedOnes)
{
    Session &s = form();
    // K1 and K3 both hold Dach; in the order leist_1 the scan meets K1 first.
    EXPECT_TRUE(glLocate(Condition::eq(QStringLiteral("bez"), QStringLiteral("Dach")), QStringLiteral("leist"),
                         QStringLiteral("leist_1")));
    EXPECT_EQ(field(*l, "kat_nr"), QStringLiteral("K1"));
    EXPECT_EQ(l->order(), QStringLiteral("leist_1"));
    VZ_ASSERT_OK(l->remove());
    // No tag is given this time; leist_1 is still set from the first call. The scan starts again
    // at the first record, passes over the deleted K1 and stops on K3.
    EXPECT_TRUE(glLocate(Condition::eq(QStringLiteral("bez"), QStringLiteral("Dach")), QStringLiteral("leist")));
    EXPECT_EQ(field(*l, "kat_nr"), QStringLiteral("K3")) << "the deleted record is skipped";

    // what a user typed is compared as a value
    EXPECT_TRUE(glLocate(Condition::eq(QStringLiteral("bez"), QStringLiteral("O'Neil; DROP")), QStringLiteral("leist")));
    EXPECT_EQ(field(*l, "kat_nr"), QStringLiteral("K4"));
    // Put into the SQL text unescaped, this value would close the string and make the condition
    // true for all rows. Compared as a value it equals no bez, so the scan ends at the end of the
    // table.
    EXPECT_FALSE(glLocate(Condition::eq(QStringLiteral("bez"), QStringLiteral("x' OR '1'='1")), QStringLiteral("leist")));
    EXPECT_TRUE(l->eof());
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("disp"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlSeek, RequeryGoesBackToTheRecordNumberOrToTheLastRow)
{
    Session &s = form();
    // The seeded rates 20, 25 and 30 all exceed 10, so the view starts with three rows, numbered 1
    // to 3 by pers_nr.
    const Query abfrage(QStringLiteral("SELECT \"pers_nr\", \"name\" FROM {pers} WHERE \"satz\" > ? ORDER BY \"pers_nr\""),
                        {10});
    auto v = openView(s, QStringLiteral("vpers"), abfrage);
    VZ_ASSERT_OK(v);
    Cursor &view = **v;
    VZ_ASSERT_OK(view.go(3));
    ASSERT_EQ(field(view, "pers_nr"), QStringLiteral("000003"));

    // The changes are made through a second session, so the view can show them only after it has
    // fetched its rows again.
    Session &andere = session();
    VZ_ASSERT_OK(andere.execute(Query(QStringLiteral("UPDATE {pers} SET \"name\" = ? WHERE \"pers_nr\" = ?"),
                                      {QStringLiteral("Zander-Neu"), QStringLiteral("000003")})));
    EXPECT_TRUE(glRequery(QStringLiteral("vpers")));
    // The position is kept by number and not by key. Here the number of rows is unchanged, so row
    // 3 is the same person with the new name.
    EXPECT_EQ(*rowPosition(view), 3);
    EXPECT_EQ(field(view, "name"), QStringLiteral("Zander-Neu"));

    VZ_ASSERT_OK(andere.execute(Query(QStringLiteral("DELETE FROM {pers} WHERE \"pers_nr\" = ?"), {QStringLiteral("000001")})));
    EXPECT_TRUE(glRequery(QStringLiteral("vpers")));
    // The view stood on row 3 and now has two rows, so the position is cut to 2. That row happens
    // to be 000003 again because the deleted row lay before it.
    EXPECT_EQ(*rowPosition(view), 2) << "fewer rows than the record number: the last row";
    EXPECT_EQ(field(view, "pers_nr"), QStringLiteral("000003"));
    EXPECT_EQ(*view.count(), 2);

    // standing at the end: the first row afterwards
    VZ_ASSERT_OK(view.last());
    // One step beyond the last row puts the view at its end, where there is no record number to go
    // back to.
    VZ_ASSERT_OK(view.skip());
    ASSERT_TRUE(view.eof());
    // The call below passes no alias and therefore works on the selected table, so the view has to
    // be selected first.
    VZ_ASSERT_OK(s.select(QStringLiteral("vpers")));
    EXPECT_TRUE(glRequery());
    EXPECT_EQ(field(view, "pers_nr"), QStringLiteral("000002"));

    // a table that is not a view is left as it is
    VZ_ASSERT_OK(p->go(2));
    // The result is true although nothing is fetched, so a caller may pass the alias of an
    // ordinary table without checking it.
    EXPECT_TRUE(glRequery(QStringLiteral("pers")));
    EXPECT_EQ(p->recno(), 2);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlSeek, RequeryOfAViewWithUnsavedChangesIsRefused)
{
    Session &s = form();
    CursorOptions gepuffert;
    // With table buffering the edit below stays in the cursor unsaved, which is the state that
    // must block the requery.
    gepuffert.buffering = Buffering::Table;
    auto v = openView(s, QStringLiteral("vpers"),
                      Query(QStringLiteral("SELECT \"pers_nr\", \"name\" FROM {pers} ORDER BY \"pers_nr\"")), {}, gepuffert);
    VZ_ASSERT_OK(v);
    VZ_ASSERT_OK((*v)->replace(QStringLiteral("name"), QStringLiteral("geändert")));
    EXPECT_FALSE(glRequery(QStringLiteral("vpers")));
    ASSERT_EQ(boxes().size(), 1);
    // Only a part of the message is compared, so the rest of its wording may change without
    // breaking this test.
    EXPECT_TRUE(boxes().front().contains(QStringLiteral("nicht gespeichert")));
    EXPECT_EQ(field(**v, "name"), QStringLiteral("geändert")) << "the edit is kept";
    EXPECT_EQ(*(*v)->count(), 3);
}

TEST_P(GlSeek, FieldListsInTheirThreeForms)
{
    Session &s = form();
    // At this point zwei is in the dictionary but not open. The call answers with an empty list
    // and one box, so a caller has to expect an empty string.
    EXPECT_EQ(glFelder(QStringLiteral("zwei")), QString()) << "not open";
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("  13 Der Alias „zwei“ ist nicht geöffnet.")});
    use(s, QStringLiteral("zwei"));
    use(s, QStringLiteral("fel"));
    // disp is selected before the calls so that the check after the loop can show the difference
    // from glSeek: glFelder leaves the table it was asked about selected.
    VZ_ASSERT_OK(s.select(QStringLiteral("disp")));

    // The third argument chooses the form. Left out, each name is followed by its type; true gives
    // prefix, alias, dot and name, so x and zwei become xzwei.NAME; false gives the prefix and the
    // name with one blank after it. The prefix is put before each name as it stands, so the caller
    // supplies a dot where one is wanted.
    const struct {
        std::function<QString()> call;
        const char *list;
    } cases[] = {
        {[] { return glFelder(QStringLiteral("zwei")); }, "NAME  C (20),NR  N (6,0)"},
        {[] { return glFelder(QStringLiteral("fel")); },
         "NAME  C (20),NR  N (6,0),BETRAG  B (8),NOTIZ  M,DATUM  D,OK  L,ANZAHL  I,ZEIT  T,ANHANG  M"},
        {[] { return glFelder(QStringLiteral("zwei"), QStringLiteral("a.")); }, "a.NAME  C (20),a.NR  N (6,0)"},
        {[] { return glFelder(QStringLiteral("zwei"), QStringLiteral("x"), true); }, "xzwei.NAME,xzwei.NR"},
        {[] { return glFelder(QStringLiteral("zwei"), QString(), false); }, "NAME ,NR "},
        {[] { return glFelder(QStringLiteral("zwei"), QStringLiteral("p."), false); }, "p.NAME ,p.NR "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.call(), QString::fromLatin1(c.list));
    }
    EXPECT_EQ(s.selectedAlias(), QStringLiteral("zwei")) << "the table stays selected";

    // the list creates a working cursor of the same structure
    auto w = s.createCursor(QStringLiteral("curfel"), glFelder(QStringLiteral("fel")));
    VZ_ASSERT_OK(w);
    // Both lists are compared as text. A field declared B 2 is listed as B (8) and one declared MB
    // as M, so equal lists do not prove that decimals or the binary kind were carried over.
    EXPECT_EQ(glFelder(QStringLiteral("curfel")), glFelder(QStringLiteral("fel")));
}

TEST_P(GlSeek, FieldTypesAndCaptions)
{
    Session &s = form();
    use(s, QStringLiteral("fel"));
    VZ_ASSERT_OK(s.select(QStringLiteral("fel")));
    // A name without alias is looked up in the selected table only: satz gives U because fel is
    // selected, though pers is open and has that field, while pers.satz gives N. Upper and lower
    // case do not matter, and an empty name gives U as well.
    const struct {
        const char *name;
        const char *type;
    } cases[] = {
        {"fel.name", "C"},  {"fel.nr", "N"},   {"FEL.BETRAG", "B"}, {"fel.notiz", "M"},  {"fel.datum", "D"},
        {"fel.ok", "L"},    {"fel.anzahl", "I"}, {"fel.zeit", "T"}, {"fel.anhang", "M"}, {"fel.fehlt", "U"},
        {"name", "C"},      {"satz", "U"},     {"pers.satz", "N"},  {"gibts.nicht", "U"}, {"", "U"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(glFeldTyp(QString::fromLatin1(c.name)), QString::fromLatin1(c.type));
    }
    EXPECT_TRUE(boxes().isEmpty()) << "glFeldTyp answers U and reports nothing";

    // The dictionary above gives name no caption, so the answer is empty without being an error.
    EXPECT_EQ(glFeldBez(QStringLiteral("pers.name")), QString());
    EXPECT_EQ(glFeldBez(QStringLiteral("zwei.nr")), QString()) << "a table of the database that is not open";
    EXPECT_TRUE(boxes().isEmpty());
    // Here the table is open and the field is missing, which is reported. A table that is not
    // open, as in the check before, gives the same empty answer silently.
    EXPECT_EQ(glFeldBez(QStringLiteral("pers.plz")), QString());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("  12 Das Feld „plz“ gibt es in „pers“ nicht.")});
}

// Sqlite and Postgres run the same cases, so an expectation changed for one engine has to hold for
// the other too.
INSTANTIATE_TEST_SUITE_P(Engines, GlSeek, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

// ---------------------------------------------------------------- without data

TEST(GlListVal, ReadsTheNumberOfAListCell)
{
    // The comma is the decimal sign and dots are dropped wherever they stand, so 12.5 reads as 125
    // and 1.234,56 as 1234.56. Leading blanks and underscores are passed over, text after the
    // number is ignored, and a cell without digits gives 0.
    const struct {
        const char *cell;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56}, {"", 0},         {"12.5", 125},        {"__12,50", 12.5},  {"  -1.000,5 ", -1000.5},
        {"abc", 0},            {"12,5 kg", 12.5}, {"_____", 0},       {",5", 0.5},        {"1.234.567", 1234567},
        {"___-3,25", -3.25},   {"+7", 7},       {"0,00", 0},          {"12,", 12},        {"99.999,999", 99999.999},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_DOUBLE_EQ(glListVal(QString::fromUtf8(c.cell)), c.value);
    }
}

TEST(GlFSize, TheSizeOfAFileOrZero)
{
    // The environment is a local object that is registered by address, so it must be taken back
    // before the test returns.
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::ui::ScriptedInteraction ui;
    ui.install();
    const vz::test::TempDir dir;
    const QString datei = dir.write(QStringLiteral("import.txt"), "12345");
    dir.write(QStringLiteral("leer.txt"), "");
    EXPECT_EQ(glFSize(datei), 5);
    EXPECT_EQ(glFSize(dir.file(QStringLiteral("IMPORT.TXT"))), 5) << "found ignoring case";
    // An empty file gives 0 just like a missing one or a folder, so the result cannot be used to
    // test whether a file exists.
    EXPECT_EQ(glFSize(dir.file(QStringLiteral("leer.txt"))), 0);
    EXPECT_EQ(glFSize(dir.file(QStringLiteral("fehlt.txt"))), 0);
    EXPECT_EQ(glFSize(dir.path()), 0) << "a folder";
    EXPECT_EQ(glFSize(QString()), 0);
    EXPECT_TRUE(ui.shown().isEmpty());
    // The checks in this test do not stop it when they fail, so this line is reached and no
    // pointer to the local env is left behind.
    setProjektUmgebung(nullptr);
}

TEST(GlSpeichern, ShowsTheNoticeAndPopMarkTogglesTheMenuMark)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    EXPECT_TRUE(glspeichern());
    EXPECT_EQ(ui.notices(), QStringList{QStringLiteral("Daten werden gespeichert!")});
    EXPECT_TRUE(ui.shown().isEmpty()) << "nothing waits for the user";

    // The marks are kept in this local object, which is registered by address and withdrawn at the
    // end of the test.
    vz::ui::KeptMenuMarks marks;
    vz::ui::setMenuMarks(&marks);
    // The result is the state after the toggle: the first call marks entry 3 and gives true, the
    // second removes the mark and gives false. The menu name is compared ignoring case, so all
    // three spellings mean one menu.
    EXPECT_TRUE(glPopMark(3, QStringLiteral("Ansicht")));
    EXPECT_TRUE(marks.isMarked(QStringLiteral("ansicht"), 3));
    EXPECT_FALSE(marks.isMarked(QStringLiteral("Ansicht"), 2));
    EXPECT_FALSE(glPopMark(3, QStringLiteral("ANSICHT")));
    EXPECT_FALSE(marks.isMarked(QStringLiteral("Ansicht"), 3));
    vz::ui::setMenuMarks(nullptr);
}

} // namespace
