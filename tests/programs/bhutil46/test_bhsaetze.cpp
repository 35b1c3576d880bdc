// Rates of staff, activities and vehicles at a date - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhsaetze.h"

using namespace vz::db;
using vz::test::BhTest;

namespace {

// Seeds rate rows, calls the lookup functions for a key and a date, and compares the numbers or
// fixed-width texts they return. The fixture stores the `lobe` rows before a test runs, while the
// tests for activities, vehicles and daily hours store rows of their own first. Most lookups are
// asked on 30 June and on 1 July 2026, the two sides of a rate change, so one key gives the old or
// the new row. The fixture leaves `aart` selected, and two tests check that the lookups hand that
// selection back.
const QDate k0101(2026, 1, 1), k3006(2026, 6, 30), k0107(2026, 7, 1);

// The three amounts go by position into `ewert`, `ewert_ex` and `ewert2`. An empty `pers` makes a
// general row that belongs to no person. The type 1 rows leave `zkto` empty; the type 5 and 6 rows
// name an account for `bhlobe`.
RowValues lobe(int typ, const char *pers, const QDate &ab, double intern, double ext, double intern2,
               const char *zkto = "")
{
    return {{QStringLiteral("typ"), typ},          {QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
            {QStringLiteral("giltab"), ab},        {QStringLiteral("zkto_nr"), QString::fromLatin1(zkto)},
            {QStringLiteral("ewert"), intern},     {QStringLiteral("ewert_ex"), ext},
            {QStringLiteral("ewert2"), intern2}};
}

class BhSaetze : public BhTest {
protected:
    // Holds the five tables that SetUp opens and the tests write to.
    QStringList tabellen() const override
    {
        return {QStringLiteral("lobe"), QStringLiteral("aart"), QStringLiteral("fuma"), QStringLiteral("fumavesa"),
                QStringLiteral("auftfuma")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before a table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // P1 has a January and a July row, so the date decides between them. P4 has two rows of
        // one date, so their order decides. Z2 has a general row only, which makes it the fallback
        // case of `bhlobe`.
        speichern(QStringLiteral("lobe"),
                  {lobe(1, "", k0101, 30, 50, 35),         // the general rates
                   lobe(1, "P1", k0101, 40, 60, 45), lobe(1, "P1", k0107, 42, 62, 47),
                   lobe(1, "P2", QDate(2026, 9, 1), 99, 99, 99), // only after the date
                   lobe(1, "P3", k0101, 0, 0, 0),          // rate 0 valid
                   lobe(1, "P4", k0101, 10, 11, 12), lobe(1, "P4", k0101, 20, 21, 22), // one date twice
                   lobe(5, "P1", k0101, 10, 11, 12, "Z1"), lobe(5, "P1", k0107, 15, 16, 17, "Z1"),
                   lobe(6, "", k0101, 3, 4, 5, "Z2")});
        oeffnen(QStringLiteral("lobe"));
        oeffnen(QStringLiteral("aart"));
        oeffnen(QStringLiteral("fuma"));
        oeffnen(QStringLiteral("fumavesa"));
        oeffnen(QStringLiteral("auftfuma"));
        (void)form().select(QStringLiteral("aart")); // the caller's selected alias
    }
};

} // namespace

TEST_P(BhSaetze, PersonensaetzeGeltenAbIhremDatumMitStandardAlsRueckfall)
{
    // P1 on 30 June has rows from 1 January (40/60) and 1 July (42/62). The July row is still in
    // the future, so 40/60 is expected. On 1 July itself the new row counts, because a row is
    // valid from its own date on. On 31 December 2025 the general row has not started either, so
    // the fallback gives 0 as well.
    struct Fall {
        const char *pers;
        QDate datum;
        bool intern2;
        double intern, ext;
    } faelle[] = {
        {"P1", k3006, false, 40, 60}, {"P1", k0107, false, 42, 62}, // the newest row not after the date
        {"P1", k0107, true, 47, 62},                                // internal II: ewert2, external stays
        {"P2", k3006, false, 30, 50},                               // only a later row: the general rates
        {"P3", k3006, false, 0, 0},                                 // 0 valid at the date is used
        {"P4", k3006, false, 20, 21},                               // one date twice: the later row
        {"P9", k3006, false, 30, 50},                               // no rows of its own
        {"P1", QDate(2025, 12, 31), false, 0, 0},                   // nothing valid yet
    };
    for (const Fall &f : faelle) {
        const QString text = bhStdSatz(QString::fromLatin1(f.pers), f.datum, f.intern2);
        // Two fields of ten characters, internal before external. The width is asserted first, so
        // that a text of the wrong length stops the test before its numbers are read.
        ASSERT_EQ(text.size(), 20);
        const bhStdSaetze s = bhStdSaetze::lesen(text);
        EXPECT_DOUBLE_EQ(s.intern, f.intern) << f.pers << " " << f.datum.toString().toStdString();
        EXPECT_DOUBLE_EQ(s.extern_, f.ext) << f.pers;
    }
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("aart")) << "the caller's alias again";
    // The order in which the lookups leave `lobe` is pinned too; code that goes on using this
    // cursor finds it in `lobe_2`.
    EXPECT_EQ(form().cursor(QStringLiteral("lobe"))->order(), QStringLiteral("lobe_2"));
}

TEST_P(BhSaetze, FelderDerErgebnistexteSindZehnZeichenMitKomma)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // 1234.5 gives the seven characters 1234,50, filled on the left to ten.
    EXPECT_EQ((bhStdSaetze{1234.5, 0}.text()), QStringLiteral("   1234,50      0,00"));
    // The sign is part of the ten characters: five blanks and then -5,00.
    EXPECT_EQ(bhFeldBetrag(-5), QStringLiteral("     -5,00"));
    EXPECT_DOUBLE_EQ(bhFeldWert(QStringLiteral("   1234,50"), 1), 1234.5);
    // A blank field reads as 0, so a reader of the text cannot tell a missing amount from a zero
    // one.
    EXPECT_DOUBLE_EQ(bhFeldWert(QStringLiteral("          "), 1), 0);
    // Whole numbers are rounded and not cut off: 12.6 becomes 13, right-aligned in 8 characters.
    EXPECT_EQ(bhFeldGanz(12.6, 8), QStringLiteral("      13"));
    // With the third argument true a zero is written as blanks of the same width, so the columns
    // behind it keep their place.
    EXPECT_EQ(bhFeldGanz(0, 8, true), QString(8, u' '));
}

TEST_P(BhSaetze, ZuschlagszeilenDerPersonVorDenAllgemeinen)
{
    // `bhlobe` returns each row valid at the date and not just the newest: two for Z1 on 1 July,
    // one on 30 June.
    auto zeilen = bhlobe(QStringLiteral("P1"), QStringLiteral("Z1"), k0107);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_DOUBLE_EQ(zeilen[0].ewert, 15) << "newest first";
    // Columns count from 1 in the order of the helper `lobe` above: 1 is `typ`, 3 `giltab`, 7
    // `ewert2`. Number 8 lies behind the last one and gives an invalid QVariant.
    EXPECT_EQ(zeilen[0].spalte(1).toInt(), 5);
    EXPECT_EQ(zeilen[0].spalte(3).toDate(), k0107);
    EXPECT_DOUBLE_EQ(zeilen[0].spalte(7).toDouble(), 17);
    EXPECT_FALSE(zeilen[0].spalte(8).isValid());
    EXPECT_EQ(bhlobe(QStringLiteral("P1"), QStringLiteral("Z1"), k3006).size(), 1);

    // P1 has no row of its own for Z2, so the general type 6 row answers. Z3 has neither kind and
    // gives an empty list.
    zeilen = bhlobe(QStringLiteral("P1"), QStringLiteral("Z2"), k0107);
    ASSERT_EQ(zeilen.size(), 1) << "the general rows of the account";
    EXPECT_DOUBLE_EQ(zeilen[0].ewert_ex, 4);
    EXPECT_TRUE(bhlobe(QStringLiteral("P1"), QStringLiteral("Z3"), k0107).isEmpty());
    EXPECT_TRUE(bhlobe(QStringLiteral("P1"), QStringLiteral("Z1"), QDate(2025, 1, 1)).isEmpty());
}

TEST_P(BhSaetze, TaetigkeitssatzNachSatzart)
{
    speichern(QStringLiteral("aart"), {{{QStringLiteral("aart_nr"), QStringLiteral("A1")},
                                        {QStringLiteral("eperssatz2"), 41.5},
                                        {QStringLiteral("eperssatz2ex"), 61.5},
                                        {QStringLiteral("eperssatz4"), 45.25}}});
    const struct {
        // The kind picks the field: 1 reads `eperssatz2`, 2 `eperssatz2ex` and 4 `eperssatz4`.
        // Kinds 3 and 7 give 0 with this row.
        int art;
        double satz;
    } faelle[] = {{1, 41.5}, {2, 61.5}, {4, 45.25}, {3, 0}, {7, 0}};
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(bhAartPersSatz(QStringLiteral("A1"), f.art), f.satz) << f.art;
    // Without a kind the answer is that of kind 1; an unknown activity gives 0 and no error.
    EXPECT_DOUBLE_EQ(bhAartPersSatz(QStringLiteral("A1")), 41.5);
    EXPECT_DOUBLE_EQ(bhAartPersSatz(QStringLiteral("A9"), 1), 0);
}

TEST_P(BhSaetze, FahrzeugsaetzeUndIhreSpalten)
{
    RowValues jan{{QStringLiteral("satzart"), QStringLiteral("F")},
                  {QStringLiteral("fuma_nr"), QStringLiteral("K1")},
                  {QStringLiteral("giltab"), k0101}};
    // The position in this array is the element number: `element(n)` must read `spalten[n - 1]`.
    // The first sixteen come in groups of four, so the groups start behind 0, 4, 8 and 12.
    // Changing the order would shift the elements that `bhfmstdsatz` and `bhFumaStdSatz` pick.
    static const char *const spalten[27] = {
        "epausch1_in", "estd1_in", "ekm1_in", "ebstd1_in", "epausch1_ex", "estd1_ex", "ekm1_ex",
        "ebstd1_ex",   "epausch2_in", "estd2_in", "ekm2_in", "ebstd2_in", "epausch2_ex", "estd2_ex",
        "ekm2_ex",     "ebstd2_ex", "ebereit_in", "ebereit_ex", "epausch3_in", "estd3_in", "ekm3_in",
        "ebstd3_in",   "epausch4_in", "estd4_in", "ekm4_in", "ebstd4_in", "ebereit3_in"};
    for (int i = 0; i < 27; ++i)
        jan.insert(QString::fromLatin1(spalten[i]), i + 1); // column n holds n
    RowValues jul = jan;
    jul.insert(QStringLiteral("giltab"), k0107);
    // The July row repeats the key and replaces the amounts by 101 to 127. A value above 100
    // therefore shows at once that the July row was read.
    for (int i = 0; i < 27; ++i)
        jul.insert(QString::fromLatin1(spalten[i]), 100 + i + 1);
    speichern(QStringLiteral("fumavesa"), {jan, jul});
    speichern(QStringLiteral("fuma"), {{{QStringLiteral("satzart"), QStringLiteral("F")},
                                        {QStringLiteral("fuma_nr"), QStringLiteral("K1")},
                                        {QStringLiteral("verart1_in"), 2},
                                        {QStringLiteral("verart2_in"), 0},
                                        {QStringLiteral("verart1_ex"), 3},
                                        {QStringLiteral("verart2_ex"), 4}}});

    const bhFumaSaetze s = bhFumavesalesen(QStringLiteral("F"), QStringLiteral("K1"), k3006);
    for (int n = 1; n <= 27; ++n)
        EXPECT_DOUBLE_EQ(s.element(n), n) << n;
    EXPECT_DOUBLE_EQ(bhFumavesalesen(QStringLiteral("F"), QStringLiteral("K1"), k0107).element(27), 127);
    EXPECT_DOUBLE_EQ(bhFumavesalesen(QStringLiteral("F"), QStringLiteral("K1"), QDate(2025, 1, 1)).element(2), 0)
        << "all rows start after the date";
    // The record type is part of the key: K1 exists as F only, so M finds nothing and gives 0.
    EXPECT_DOUBLE_EQ(bhFumavesalesen(QStringLiteral("M"), QStringLiteral("K1"), k3006).element(2), 0);

    // the billing kind of the set picks the element: group start + kind
    EXPECT_DOUBLE_EQ(bhfmstdsatz(QStringLiteral("K1"), QStringLiteral("F"), 1, k3006), 2);  // 0 + 2
    // Kind 0 yields no rate at all. Adding it to the group start would have hit element 8, the
    // last of the group before.
    EXPECT_DOUBLE_EQ(bhfmstdsatz(QStringLiteral("K1"), QStringLiteral("F"), 2, k3006), 0);  // verart2_in 0
    EXPECT_DOUBLE_EQ(bhfmstdsatz(QStringLiteral("K1"), QStringLiteral("F"), 3, k3006), 7);  // 4 + 3
    EXPECT_DOUBLE_EQ(bhfmstdsatz(QStringLiteral("K1"), QStringLiteral("F"), 4, k3006), 16); // 12 + 4
    EXPECT_DOUBLE_EQ(bhfmstdsatz(QStringLiteral("K9"), QStringLiteral("F"), 1, k3006), 0);

    // `satz2` moves the three amounts to the second set, from 1, 2, 3 to 9, 10, 11 for internal
    // and from 5, 6, 7 to 13, 14, 15 for external. For internal II it moves them from 19, 20, 21
    // to 23, 24, 25.
    struct Fall {
        bool intern, satz2, intern2;
        double p, h, k, b;
    } faelle[] = {
        {true, false, false, 1, 2, 3, 17},   {true, true, false, 9, 10, 11, 17},
        {true, false, true, 1, 2, 3, 17},    // internal wins over internal II
        {false, false, true, 19, 20, 21, 27}, {false, true, true, 23, 24, 25, 17}, // set 4: ebereit_in
        {false, false, false, 5, 6, 7, 18},  {false, true, false, 13, 14, 15, 18},
    };
    for (const Fall &f : faelle) {
        const QString text = bhFumaStdSatz(QStringLiteral("F"), QStringLiteral("K1"), k3006, f.intern, f.satz2, f.intern2);
        // Four fields of ten characters: flat amount, hour, kilometre and standby.
        ASSERT_EQ(text.size(), 40);
        const bhFumaSatz v = bhFumaSatz::lesen(text);
        EXPECT_EQ(QList<double>({v.pauschal, v.stunde, v.kilometer, v.bereitschaft}), QList<double>({f.p, f.h, f.k, f.b}))
            << f.intern << f.satz2 << f.intern2;
    }
    // With no valid row the text is blank and not filled with zeros, unlike `element`, which gives
    // 0 in that case.
    EXPECT_EQ(bhFumaStdSatz(QStringLiteral("F"), QStringLiteral("K1"), QDate(2025, 1, 1), true, false),
              QString(40, u' '));
    EXPECT_EQ(bhFumaStdSatz(QStringLiteral("F"), QStringLiteral("K1"), k0107, true, false).left(10),
              QStringLiteral("    101,00"));
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("aart"));
}

TEST_P(BhSaetze, VerrechnungsartenUndStundenDesTages)
{
    const char *texte[] = {"", "Pauschal", "Stunden", "Kilometer", "Std+Km", ""};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(bhFumaVerrArtBez(i), QString::fromLatin1(texte[i]));

    const auto pos = [](const char *nr, const QDate &d, double std, int disp) {
        return RowValues{{QStringLiteral("satzart"), QStringLiteral("F")}, {QStringLiteral("fuma_nr"), QString::fromLatin1(nr)},
                         {QStringLiteral("dispdat"), d}, {QStringLiteral("anzstd"), std},
                         {QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("disp_nr"), disp}};
    };
    // K1 has 2.5 and 4 hours on 30 June, together 6.5. The 8 hours of the next day and the hour of
    // K2 must stay out of the sum.
    speichern(QStringLiteral("auftfuma"), {pos("K1", k3006, 2.5, 1), pos("K1", k3006, 4, 2), pos("K1", k0107, 8, 3),
                                           pos("K2", k3006, 1, 4)});
    EXPECT_DOUBLE_EQ(bhFumaTagWert(QStringLiteral("F"), QStringLiteral("K1"), k3006), 6.5);
    EXPECT_DOUBLE_EQ(bhFumaTagWert(QStringLiteral("F"), QStringLiteral("K1"), QDate(2026, 6, 29)), 0);
    EXPECT_DOUBLE_EQ(bhFumaTagWert(QStringLiteral("M"), QStringLiteral("K1"), k3006), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BhSaetze, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
