/*
 * Checks how table dictionaries and the index key expressions inside them are read, without
 * opening a database. The expression tests parse an expression against a fixed field list and look
 * at its width, its key text, how it splits a seek value and whether it sorts like the columns
 * behind it. The dictionary tests hand pairs of file name and text to parseDictionary and look at
 * the tables, tags and row conditions, or at the error that comes back. Error texts are compared
 * in German, in whole or in part, so a reworded message has to be changed here too.
 */
#include "platform/db/dictionary.h"
#include "platform/db/errors.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vz::db;

namespace {

// The place in this list is the field's index in a row: the key text test writes row[2] for
// dispdat, row[3] for betrag and row[6] for name. New fields belong at the end, or those indexes
// point at other columns.
QList<FieldDef> sampleFields()
{
    // Width and decimals stay 0 where a type has none, and null is false unless given. opt is the
    // one nullable field, and the mapping cases use it to see that a nullable text gets no column
    // index.
    auto f = [](const char *name, FieldType t, int w = 0, int d = 0, bool null = false) {
        return FieldDef{QString::fromLatin1(name), t, w, d, null};
    };
    return {
        f("auft_nr", FieldType::Character, 20), f("disp_nr", FieldType::Numeric, 6),
        f("dispdat", FieldType::Date),          f("betrag", FieldType::Numeric, 12, 2),
        f("lfd", FieldType::Integer),           f("zeit", FieldType::DateTime),
        f("name", FieldType::Character, 30),    f("notiz", FieldType::Memo),
        f("opt", FieldType::Character, 10, 0, true), f("satz", FieldType::Double, 0, 2),
    };
}

const char *const kReadmeExample = R"(
table auftdisp
kind shared
# bez: width chosen 50, the entry length of the detail form
field auft_nr    C 20
field disp_nr    N 6 0
field dispdat    D
field text       M
field archiv     MB
field satz       B 2
field lfd        I
field erledigt   L
field zeitpunkt  T
field betrag     N 12 2 null
tag auftdisp_1   auft_nr+STR(disp_nr,6) unique
tag auftdisp_2   auft_nr+DTOS(dispdat)
end
)";

// The file name given here is what comes back as the table's source and at the head of error
// messages.
Result<Dictionary> parseOne(const QString &text, const QString &file = QStringLiteral("t.tbl"))
{
    return parseDictionary({{file, text}});
}

} // namespace

// An expression over sampleFields with the outcome expected of it; onColumns is compared with
// sortsLikeColumns().
struct MappingCase {
    const char *expression;
    bool unique;
    bool onColumns;
    int width; // -1: varies / not a text key
};

// Which tags become indexes over their columns and which need a key column.
TEST(DbKeyExpression, PartsThatSortLikeTheirColumnsMakeAColumnIndex)
{
    // Widths add up over the parts: 20 for auft_nr and 6 for STR(disp_nr,6) make 26, DTOS takes 8,
    // TTOC(zeit,1) takes 14 and the TRANSFORM picture takes its own 10 characters. LEFT can't
    // exceed its field, so left(name,40) stays at 30. STR maps to the column for the whole numbers
    // disp_nr and lfd, but not once decimals come in, neither from the call as in STR(disp_nr,6,2)
    // nor from the field as in STR(betrag,12,2).
    const MappingCase cases[] = {
        {"auft_nr+STR(disp_nr,6)", true, true, 26},
        {"auft_nr+DTOS(dispdat)", false, true, 28},
        // unique too: its index counts the empty date (NULL) as one key
        {"auft_nr+DTOS(dispdat)", true, true, 28},
        {"UPPER(name)", false, true, 30},
        {"LEFT(name,5)+auft_nr", false, true, 25},
        {"upper(left(name,40))", false, true, 30},
        {"STR(lfd,6)+auft_nr", false, true, 26},
        {"TTOC(zeit,1)", false, true, 14},
        {"dtos(dispdat) + AUFT_NR", false, true, 28},
        {"disp_nr", true, true, -1},
        {"STR(betrag,12,2)", false, false, 12},
        {"STR(disp_nr,6,2)", false, false, 6},
        {"STR(satz,8)", false, false, 8},
        {"auft_nr+STR(disp_nr,6)+TRANSFORM(betrag,\"#######.##\")", false, false, 36},
        {"opt", false, false, 10},
        {"DTOS(zeit)", false, false, 8},
    };
    const QList<FieldDef> fields = sampleFields();
    for (const MappingCase &c : cases) {
        auto e = KeyExpression::parse(QString::fromLatin1(c.expression), fields);
        ASSERT_TRUE(e) << c.expression << ": " << e.error().text.toStdString();
        EXPECT_EQ(e->sortsLikeColumns(), c.onColumns) << c.expression;
        EXPECT_EQ(e->width(), c.width) << c.expression;
        // A date-like part is expected only where the expression maps to columns: DTOS(zeit)
        // contains the function too, but has onColumns false and so must report none. The
        // upper-case copy is needed because one case writes dtos in small letters.
        const QByteArray ausdruck = QByteArray(c.expression).toUpper();
        EXPECT_EQ(e->hasDateLikePart(), c.onColumns && (ausdruck.contains("DTOS(") || ausdruck.contains("TTOC(")))
            << c.expression;
    }
}

// Each message has to contain the name or phrase that tells the cause. auft_nr+disp_nr fails
// because only texts can be joined, while disp_nr alone is a valid numeric key in the mapping
// cases.
TEST(DbKeyExpression, FaultyExpressionsAreRefusedWithAReason)
{
    const struct {
        const char *expression;
        const char *says;
    } cases[] = {
        {"auft_nr+disp_nr", "nur Texte"},
        {"STR(name,5)", "STR()"},
        {"gibtsnicht", "gibtsnicht"},
        {"auft_nr+", "fehlerhaft"},
        {"UPPER(notiz)", "Memofeld"},
        {"SUBSTR(name,1,2)", "SUBSTR()"},
        {"TTOC(zeit)", "TTOC(t,1)"},
        {"DTOS(name)", "DTOS()"},
        {"LEFT(name)", "fehlerhaft"},
        {"TRANSFORM(betrag,\"99.9)", "fehlerhaft"},
        {"", "leer"},
    };
    for (const auto &c : cases) {
        auto e = KeyExpression::parse(QString::fromLatin1(c.expression), sampleFields());
        ASSERT_FALSE(e) << c.expression;
        EXPECT_TRUE(e.error().text.contains(QString::fromUtf8(c.says))) << e.error().text.toStdString();
    }
}

// The parts are joined at fixed widths: A1 is filled to 20 characters, 12.0 becomes four blanks
// and 12, the date becomes 20260316, and LEFT cuts the name to four characters before UPPER folds
// it. The ß stays as it is, since turning it into SS would make the key one character longer than
// its width.
TEST(DbKeyExpression, KeyTextIsPaddedExactlyAsXBaseDoes)
{
    const QList<FieldDef> fields = sampleFields();
    QList<QVariant> row(fields.size());
    row[0] = QStringLiteral("A1");
    row[1] = 12.0;
    row[2] = QDate(2026, 3, 16);
    row[6] = QStringLiteral("Größe");
    auto e = KeyExpression::parse(u"auft_nr+STR(disp_nr,6)+DTOS(dispdat)+UPPER(LEFT(name,4))", fields);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->keyText(row), QStringLiteral("A1                      1220260316GRÖß"));
    row[2] = QDate();
    // An empty date keeps its eight characters as blanks, starting at offset 26 (20 + 6), so the
    // parts behind it stay in place.
    EXPECT_EQ(e->keyText(row).mid(26, 8), QString(8, u' '));

    auto single = KeyExpression::parse(u"disp_nr", fields);
    ASSERT_TRUE(single);
    // A single numeric field is a number key and not a text: evaluate() returns the number itself,
    // and keyText() formats it to the field's six places.
    EXPECT_FALSE(single->isText());
    EXPECT_EQ(single->evaluate(row), QVariant(12.0));
    EXPECT_EQ(single->keyText(row), QStringLiteral("    12"));

    auto tr = KeyExpression::parse(u"auft_nr+TRANSFORM(betrag,\"#######.##\")", fields);
    ASSERT_TRUE(tr);
    // 1234.567 is rounded to the two decimals of the picture and set to the right of its ten
    // places, which leaves three blanks before 1234.57.
    row[3] = 1234.567;
    EXPECT_EQ(tr->keyText(row), QStringLiteral("A1                     1234.57"));
}

// split() is the way back from key text to column values. It cuts at the widths 20, 6 and 8 and
// puts complete parts into values; text that ends inside a part goes to partialText with
// hasPartial set. A complete part that can't be read as its type makes the whole result invalid.
TEST(DbKeyExpression, SeekValuesSplitIntoThePartsByTheirWidths)
{
    auto e = KeyExpression::parse(u"auft_nr+STR(disp_nr,6)+DTOS(dispdat)", sampleFields());
    ASSERT_TRUE(e);
    // The first part must be filled to its 20 characters, or the number and date behind it would
    // be cut at the wrong places.
    const QString order = QStringLiteral("A1").leftJustified(20);

    auto full = e->split(order + QStringLiteral("    12") + QStringLiteral("20260316"));
    ASSERT_TRUE(full.valid);
    ASSERT_EQ(full.values.size(), 3);
    EXPECT_EQ(full.values[0], QVariant(order));
    EXPECT_EQ(full.values[1].toDouble(), 12.0);
    EXPECT_EQ(full.values[2], QVariant(QDate(2026, 3, 16)));
    EXPECT_FALSE(full.hasPartial);

    // Eight blanks are the text of an empty date, so the split is valid and its third value is a
    // date without a day.
    auto blankDate = e->split(order + QStringLiteral("    12") + QString(8, u' '));
    ASSERT_TRUE(blankDate.valid);
    EXPECT_FALSE(blankDate.values[2].toDate().isValid());

    // Two of the first part's 20 characters complete nothing, so the text is kept as a prefix and
    // no value is given.
    auto prefix = e->split(QStringLiteral("A1"));
    EXPECT_TRUE(prefix.valid);
    EXPECT_TRUE(prefix.values.isEmpty());
    EXPECT_TRUE(prefix.hasPartial);
    EXPECT_EQ(prefix.partialText, QStringLiteral("A1"));

    // The text ends exactly at the boundary after 26 characters, which gives two values and no
    // partial rest.
    auto twoParts = e->split(order + QStringLiteral("    12"));
    EXPECT_EQ(twoParts.values.size(), 2);
    EXPECT_FALSE(twoParts.hasPartial);

    // Both texts have the right length but hold no value: xx is no number, and 20261399 names
    // month 13.
    EXPECT_FALSE(e->split(order + QStringLiteral("    xx")).valid);
    EXPECT_FALSE(e->split(order + QStringLiteral("    12") + QStringLiteral("20261399")).valid);
}

// The table is looked up as AuftDisp although the file writes auftdisp, so the lookup must ignore
// case. Fields and tags are reached by position, which is the order of their lines in the text.
TEST(DbDictionary, TheFormatOfTheDictionaryFilesParses)
{
    auto d = parseOne(QString::fromUtf8(kReadmeExample), QStringLiteral("auftdisp.tbl"));
    ASSERT_TRUE(d) << d.error().text.toStdString();
    const TableDef *t = d->table(u"AuftDisp");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, TableKind::Shared);
    EXPECT_EQ(t->source, QStringLiteral("auftdisp.tbl"));
    ASSERT_EQ(t->fields.size(), 10);
    EXPECT_EQ(t->fields[1], (FieldDef{QStringLiteral("disp_nr"), FieldType::Numeric, 6, 0, false}));
    EXPECT_EQ(t->fields[4].type, FieldType::MemoBinary);
    // The B line gives a single number, which is the decimals; the width stays 0.
    EXPECT_EQ(t->fields[5], (FieldDef{QStringLiteral("satz"), FieldType::Double, 0, 2, false}));
    EXPECT_EQ(t->fields[9], (FieldDef{QStringLiteral("betrag"), FieldType::Numeric, 12, 2, true}));
    ASSERT_EQ(t->tags.size(), 2);
    EXPECT_TRUE(t->tags[0].unique);
    EXPECT_TRUE(t->tags[0].onColumns);
    EXPECT_EQ(t->tags[0].expression, QStringLiteral("auft_nr+STR(disp_nr,6)"));
    EXPECT_FALSE(t->tags[1].unique);
    EXPECT_TRUE(t->tags[1].onColumns);
}

// The tag line stands before the fields it names, so its expression can be resolved only when the
// fields are known. A # inside the quoted picture belongs to the expression, while the one behind
// the flags begins a comment.
TEST(DbDictionary, TagsMayStandAnywhereAndPicturesMayHoldHashes)
{
    auto d = parseOne(QStringLiteral("table t\n"
                                     "tag t_1 TRANSFORM(betrag,\"#######.##\")+nr descending unique  # key\n"
                                     "kind free\n"
                                     "field nr C 10\n"
                                     "field betrag N 10 2\n"
                                     "end\n"));
    ASSERT_TRUE(d) << d.error().text.toStdString();
    const TagDef &tag = d->table(u"t")->tags.front();
    EXPECT_EQ(tag.expression, QStringLiteral("TRANSFORM(betrag,\"#######.##\")+nr"));
    EXPECT_TRUE(tag.unique);
    EXPECT_TRUE(tag.descending);
    EXPECT_FALSE(tag.onColumns);
    EXPECT_EQ(d->table(u"t")->kind, TableKind::Free);
}

// A tag's condition ("for") after its expression, the flags before or after
// it, a picture that holds " for " left to the expression; its SQL (values
// written into the text, the same on both engines) and what it holds of a row.
TEST(DbDictionary, ATagCarriesTheRowsItHoldsAfterFor)
{
    auto d = parseOne(QStringLiteral("table t\nkind shared\n"
                                     "field a C 10\nfield n N 8 2\nfield i I\nfield l L\nfield d D\nfield o C 5 null\n"
                                     "field m M\n"
                                     "tag t_1 a+DTOS(d) FOR !EMPTY(a)\n"
                                     "tag t_2 a unique for not empty(N) .AND. EMPTY(d) descending\n"
                                     "tag t_3 TRANSFORM(n,\" for \")+a\n"
                                     "tag t_4 a for .NOT.EMPTY(l) .and. !empty(i) .and. !EMPTY(o) .and. EMPTY(m)\n"
                                     "end\n"));
    ASSERT_TRUE(d) << d.error().text.toStdString();
    const TableDef &t = *d->table(u"t");
    EXPECT_EQ(t.tags[0].expression, QStringLiteral("a+DTOS(d)"));
    EXPECT_EQ(t.tags[0].condition, QStringLiteral("!EMPTY(a)"));
    EXPECT_EQ(t.tags[0].rows.sql(), QStringLiteral("\"a\" <> ''"));
    EXPECT_EQ(t.tags[0].rows.sql(QStringLiteral("zw")), QStringLiteral("zw.\"a\" <> ''"));
    EXPECT_EQ(t.tags[1].expression, QStringLiteral("a"));
    EXPECT_TRUE(t.tags[1].unique);
    EXPECT_TRUE(t.tags[1].descending);
    // What EMPTY means depends on the field's type: 0 for numbers, NULL for a date, FALSE for a
    // logical field and '' for text. A nullable text goes through COALESCE, because a comparison
    // with NULL would be neither true nor false. The condition writes N, and the SQL carries the
    // declared name n.
    EXPECT_EQ(t.tags[1].rows.sql(), QStringLiteral("\"n\" <> 0 AND \"d\" IS NULL"));
    EXPECT_EQ(t.tags[2].expression, QStringLiteral("TRANSFORM(n,\" for \")+a"));
    EXPECT_TRUE(t.tags[2].condition.isEmpty());
    EXPECT_TRUE(t.tags[2].rows.isTrue());
    EXPECT_EQ(t.tags[3].rows.sql(),
              QStringLiteral("\"l\" <> FALSE AND \"i\" <> 0 AND COALESCE(\"o\", '') <> '' AND \"m\" = ''"));

    // tag is an index into t.tags, so the tag lines above must keep their order; the row's values
    // must follow the order of the field lines.
    struct RowCase {
        int tag;
        QList<QVariant> row; // a, n, i, l, d, o, m
        bool holds;
    };
    const QString blank(10, u' ');
    const QDate day(2026, 3, 16);
    // A text of blanks counts as empty, one with leading blanks before a character does not. For
    // tag 1 either a filled date or a 0 is enough to drop the row. For tag 3 the first row meets
    // all four terms, and each later one breaks a single term: NULL in o, a filled memo, 0 in i,
    // false in l.
    const RowCase rows[] = {
        {0, {QStringLiteral("A1") + QString(8, u' '), 0.0, 0, false, QDate(), QVariant(), QString()}, true},
        {0, {blank, 0.0, 0, false, day, QVariant(), QString()}, false},
        {0, {QStringLiteral("  x") + QString(7, u' '), 0.0, 0, false, QDate(), QVariant(), QString()}, true},
        {1, {blank, 0.01, 0, false, QDate(), QVariant(), QString()}, true},
        {1, {blank, -2.0, 0, false, day, QVariant(), QString()}, false},
        {1, {blank, 0.0, 0, false, QDate(), QVariant(), QString()}, false},
        {3, {blank, 0.0, 1, true, QDate(), QStringLiteral("x    "), QString()}, true},
        {3, {blank, 0.0, 1, true, QDate(), QVariant(QMetaType(QMetaType::QString)), QString()}, false},
        {3, {blank, 0.0, 1, true, QDate(), QStringLiteral("x    "), QStringLiteral("Notiz")}, false},
        {3, {blank, 0.0, 0, true, QDate(), QStringLiteral("x    "), QString()}, false},
        {3, {blank, 0.0, 1, false, QDate(), QStringLiteral("x    "), QString()}, false},
    };
    for (const RowCase &c : rows)
        EXPECT_EQ(t.tags[c.tag].rows.matches(c.row), c.holds)
            << c.tag << " " << c.row.value(0).toString().toStdString() << " " << c.row.value(1).toDouble();
}

// line counts from 1 within text, and says is a piece of the message that names the problem.
struct FaultCase {
    const char *text;
    int line;
    const char *says;
};

// A faulty file names file, line and problem, and no dictionary is made.
TEST(DbDictionary, FaultyFilesAreRefusedNamingFileAndLine)
{
    // The line named is the one where the fault becomes known: a missing end points back to the
    // table line, while a missing kind or an empty field list shows at the end line. Names that
    // differ only in case collide, such as a and A or t_1 and T_1. The name limit counts bytes and
    // not characters, and each ä takes two of them in UTF-8.
    const FaultCase cases[] = {
        {"table t\nkind shared\nfield a C 10\nfield A N 5 0\nend\n", 4, "zweimal"},
        {"table t\nkind shared\nfield a X 10\nend\n", 3, "Unbekannter Feldtyp „X“"},
        {"table t\nkind shared\nfield a C 0\nend\n", 3, "Breite 0"},
        {"table t\nkind shared\nfield a C zehn\nend\n", 3, "„zehn“"},
        {"table t\nkind shared\nfield a N 5\nend\n", 3, "Breite und Dezimalstellen"},
        {"table t\nkind shared\nfield a N 5 5\nend\n", 3, "Dezimalstellen passen nicht"},
        {"table t\nkind shared\nfield a N 21 0\nend\n", 3, "Breite 21"},
        {"table t\nkind shared\nfield a D 8\nend\n", 3, "keine Breite"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a+b\nend\n", 4, "„b“"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a\ntag T_1 a\nend\n", 5, "zweimal"},
        {"table t\nkind shared\nfield a C 10\n", 1, "nicht mit end"},
        {"field a C 10\n", 1, "außerhalb"},
        {"table t\nkind shared\nfield vz_recno C 10\nend\n", 3, "vz_"},
        {"table t\nkind shared\nfield a-b C 10\nend\n", 3, "taugt nicht"},
        {"table t\nkind shared\nfield ääääääääääääääääääääääääääääääää C 1\nend\n", 3, "länger als 63 Byte"},
        {"table t\nfield a C 10\nend\n", 3, "kind"},
        {"table t\nkind local\nend\n", 2, "local"},
        {"table t\nkind shared\nend\n", 3, "keine Felder"},
        {"table t\nkind shared\nfield a C 10\nindex x a\nend\n", 4, "Unbekannte Angabe"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a for\nend\n", 4, "keine Bedingung"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a for !EMPTY(b)\nend\n", 4, "Das Feld „b“"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a for a = 'x'\nend\n", 4, "nicht lesbar"},
        {"table t\nkind shared\nfield a C 10\ntag t_1 a for !EMPTY(a) .or. EMPTY(a)\nend\n", 4, "nicht lesbar"},
        {"table t\nkind shared\nfield a C 10\nfield b MB\ntag t_1 a for !EMPTY(b)\nend\n", 5, "Bytefeld"},
    };
    for (const FaultCase &c : cases) {
        auto d = parseOne(QString::fromUtf8(c.text), QStringLiteral("fehler.tbl"));
        ASSERT_FALSE(d) << c.text;
        const QString text = d.error().text;
        EXPECT_EQ(d.error().number, errc::Dictionary);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Tabellenverzeichnis fehler.tbl, Zeile %1: ").arg(c.line)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
}

// The second text starts with an empty line, so the two table lines are numbered 2 and 1. A
// message that swapped the places would not match.
TEST(DbDictionary, ATableDeclaredTwiceNamesBothPlaces)
{
    const QString t = QStringLiteral("table t\nkind shared\nfield a C 1\nend\n");
    auto d = parseDictionary({{QStringLiteral("eins.tbl"), t}, {QStringLiteral("zwei.tbl"), QStringLiteral("\n") + t}});
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().text, QStringLiteral("Tabellenverzeichnis zwei.tbl, Zeile 2: Die Tabelle „t“ ist bereits in "
                                             "eins.tbl, Zeile 1 angegeben."));
}

// An index is named after its table and tag joined by an underscore, so different pairs can lead
// to the same name.
TEST(DbDictionary, IndexNamesMayNotCollide)
{
    // index "a_b_c" of table a_b, tag c, and of table a, tag b_c
    auto d = parseDictionary({{QStringLiteral("a.tbl"), QStringLiteral("table a\nkind shared\nfield x C 1\ntag b_c x\nend\n")},
                              {QStringLiteral("a_b.tbl"), QStringLiteral("table a_b\nkind shared\nfield x C 1\ntag c x\nend\n")}});
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().text, QStringLiteral("Tabellenverzeichnis a_b.tbl, Zeile 4: Der Indexname „a_b_c“ des Tags „c“ "
                                             "trägt schon der Tag „b_c“ der Tabelle „a“."));
    // Here the index name meets a table name: tag neu of kopf gives kopf_neu. Both engines keep
    // tables and indexes in one set of names, so this can't be created either. The table stands in
    // the second file, so the check has to look across files.
    auto t = parseDictionary({{QStringLiteral("k.tbl"), QStringLiteral("table kopf\nkind shared\nfield x C 1\ntag neu x\nend\n")},
                              {QStringLiteral("kn.tbl"), QStringLiteral("table kopf_neu\nkind shared\nfield x C 1\nend\n")}});
    ASSERT_FALSE(t);
    EXPECT_TRUE(t.error().text.contains(QStringLiteral("die Tabelle „kopf_neu“"))) << t.error().text.toStdString();
}
