// The material overview's rows and its stock recomputation on both engines:
// the colour rule, the names of suppliers and units read by key (a handful of
// statements however many rows), the second supplier line, deactivated rows
// and the row cap, the print record built from values (stock of 1,000 and
// more kept whole), and the recomputation of every article's stock from its
// stock rows in one level.

#include "tests/programs/bhtest.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/lagerutil/materialuebersicht.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;
using namespace Qt::StringLiterals;

namespace {

// Builds an article row from its number and the other fields a test cares about. Without a `bez`
// of its own the article gets one padded on both sides, " Artikel A1  " for A1, so a reader that
// does not trim fails the comparison with "Artikel A1".
RowValues artikel(const QString &nr, RowValues mehr = {})
{
    mehr.insert(QStringLiteral("arti_nr"), nr);
    if (!mehr.contains(QStringLiteral("bez")))
        mehr.insert(QStringLiteral("bez"), QStringLiteral(" Artikel ") + nr + QStringLiteral("  "));
    return mehr;
}

TEST(MaterialuebersichtZeile, TextColourOnlyForStockArticlesRedBeforeBlue)
{
    struct Fall {
        bool lager;
        double bestand, minbest, meldbest;
        Materialschrift erwartet;
    };
    // The stocks sit on both sides of each limit: with minimum 5 and reorder level 10, 5 and 6
    // separate red from blue, 10 and 11 blue from normal. Both comparisons are "at or below",
    // which is why a stock of 0 with levels of 0 is red.
    const Fall faelle[] = {
        {true, 5, 5, 10, Materialschrift::Rot},     // at the minimum: red, though also at the reorder level
        {true, 6, 5, 10, Materialschrift::Blau},    // above the minimum, at or below the reorder level
        {true, 10, 5, 10, Materialschrift::Blau},
        {true, 11, 5, 10, Materialschrift::Normal},
        {true, 0, 0, 0, Materialschrift::Rot},      // levels of 0 count
        {true, -2, 0, 0, Materialschrift::Rot},
        {true, 1, 0, 0, Materialschrift::Normal},
        {true, 1, 0, 3, Materialschrift::Blau},
        {false, -5, 0, 10, Materialschrift::Normal}, // a non-stock article never
        {false, 0, 5, 10, Materialschrift::Normal},
    };
    for (const Fall &f : faelle) {
        Materialzeile z;
        z.lager = f.lager;
        z.bestand = f.bestand;
        z.minbest = f.minbest;
        z.meldbest = f.meldbest;
        // EXPECT lets the loop go on to the remaining cases, and the streamed inputs tell which
        // one failed.
        EXPECT_EQ(z.schrift(), f.erwartet) << f.lager << " " << f.bestand << " " << f.minbest << " " << f.meldbest;
    }
}

TEST(MaterialuebersichtZeile, ColumnsAndPrintRecordFromValues)
{
    Materialzeile z;
    z.arti_nr = QStringLiteral("A1        ");
    z.bez = QStringLiteral("Zement");
    z.lager = true;
    // The numbers are chosen for rounding and width: 123456.789 must go up to 123456,79, the half
    // cent in 1234.565 up to 1.234,57, and 99.994 down to 99,99.
    z.bestand = 123456.789;
    z.evkpreis = 1234.565;
    z.eekpreis1 = 99.994;
    z.eekpreis2 = 12345.6;
    z.einheit = QStringLiteral("Sack");
    z.lieferant = QStringLiteral("Baustoffe Krämer Gmb");
    z.zweiterLieferant = QStringLiteral("Zweitlieferant ");
    z.mgzujahr = 1000;
    z.ebgzujahr = 1234567.5;
    z.eekdsjahr = 12.5;
    // Price cells are ten characters wide with a trailing blank and dots between thousands; the
    // stock cell is twelve wide and has no dots. The supplier cell holds both suppliers, split by
    // a carriage return, with `eekpreis2` behind the second name.
    EXPECT_EQ(z.spalten(), (QStringList{{}, u"A1        "_s, u"Zement"_s, {}, u"  123456,79 "_s, u"Sack"_s,
                                        u" 1.234,57 "_s, u"Baustoffe Krämer Gmb\rZweitlieferant  EK: 12.345,60 "_s,
                                        u"    99,99 "_s}));
    // The quantity 1000 shows without a dot, the amount 1234567.5 with dots. The fields not set
    // above must start at zero to come out as 0,00.
    EXPECT_EQ(z.statistik(), (QStringList{{}, u"A1        "_s, u"Zement"_s, u"    1000,00 "_s, u"       0,00 "_s,
                                          u" 1.234.567,50 "_s, u"         0,00 "_s, u"     12,50 "_s,
                                          u"      0,00 "_s}));
    EXPECT_EQ(z.tipp(), u"A1 Zement"_s);

    // the record keeps what the columns round or could not show
    const RowValues d = materialDruckzeile(z);
    // The cell keeps the padded number, the record gets it trimmed.
    EXPECT_EQ(d.value(u"arti_nr"_s).toString(), u"A1"_s);
    EXPECT_DOUBLE_EQ(d.value(u"bestand"_s).toDouble(), 123456.79);
    EXPECT_DOUBLE_EQ(d.value(u"vk_preis"_s).toDouble(), 1234.57);
    EXPECT_DOUBLE_EQ(d.value(u"ek_preis"_s).toDouble(), 99.99);
    // Against the cell's text only the blank at the end is gone. The two blanks before "EK:" stay,
    // one of them being the name's own trailing blank.
    EXPECT_EQ(d.value(u"lieferant"_s).toString(), u"Baustoffe Krämer Gmb\rZweitlieferant  EK: 12.345,60"_s);
    EXPECT_TRUE(d.value(u"lager"_s).toBool());

    // no second supplier: no second line
    z.zweiterLieferant = QStringLiteral("   ");
    // A name of blanks counts as none although `eekpreis2` is still 12345.6: the name decides on
    // the second line, not the price.
    EXPECT_EQ(z.lieferantenzelle(), u"Baustoffe Krämer Gmb"_s);
    EXPECT_EQ(materialDruckzeile(z).value(u"lieferant"_s).toString(), u"Baustoffe Krämer Gmb"_s);
}

class Materialuebersicht : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("arti"), QStringLiteral("artibest"), QStringLiteral("artieinh"), QStringLiteral("lief")};
    }
};

TEST_P(Materialuebersicht, RowsWithNamesReadByKeyDeactivatedAndCap)
{
    // L1's joined name, "Baustoffe Krämer und Söhne GmbH", is longer than the 20 characters kept.
    // LEER has a row with a blank name, a different case from FEHLT below, which has no row at
    // all.
    speichern(u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u" Baustoffe "_s}, {u"name2"_s, u"Krämer und Söhne"_s},
                           {u"name3"_s, u"GmbH"_s}},
                          {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}},
                          {{u"lief_nr"_s, u"LEER"_s}, {u"name1"_s, u"   "_s}}});
    speichern(u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u" Stück "_s}}, {{u"artieinh_nr"_s, 2}, {u"bez"_s, u"kg"_s}}});
    // A1 has two suppliers and a price for the second, A2 a second supplier without a row, A3 is
    // deactivated, and A4 has a unit number that `artieinh` lacks and no supplier.
    speichern(u"arti"_s,
              {artikel(u"A1"_s, {{u"einheit"_s, 1}, {u"lief_nr1"_s, u"L1"_s}, {u"lief_nr2"_s, u"L2"_s}, {u"eekpreis2"_s, 3.5}}),
               artikel(u"A2"_s, {{u"einheit"_s, 2}, {u"lief_nr1"_s, u"L2"_s}, {u"lief_nr2"_s, u"FEHLT"_s}}),
               artikel(u"A3"_s, {{u"deaktiv"_s, true}, {u"lief_nr1"_s, u"FEHLT"_s}, {u"lief_nr2"_s, u"LEER"_s}}),
               artikel(u"A4"_s, {{u"einheit"_s, 9}})});
    // more suppliers than one statement takes
    QList<RowValues> viele;
    QList<RowValues> vieleLief;
    for (int i = 0; i < 900; ++i) {
        // Leading zeros make text order and number order agree, so B0899 is the last article and
        // its row has index 902. Each article has a supplier of its own, so the names cannot be
        // served from a few repeated keys.
        const QString l = QStringLiteral("V%1").arg(i, 4, 10, QChar(u'0'));
        vieleLief.append({{u"lief_nr"_s, l}, {u"name1"_s, u"Lieferant "_s + l}});
        viele.append(artikel(QStringLiteral("B%1").arg(i, 4, 10, QChar(u'0')), {{u"lief_nr1"_s, l}, {u"einheit"_s, i % 3}}));
    }
    speichern(u"lief"_s, vieleLief);
    speichern(u"arti"_s, viele);

    Cursor &c = oeffnen(u"arti"_s, u"arti_1"_s);
    // Taken after the cursor is opened, so the difference covers just what `materialzeilenLesen`
    // sends.
    const quint64 vorher = form().connection().statementCount();
    auto alle = materialzeilenLesen(form(), c, false, 32000);
    ASSERT_TRUE(alle.ok()) << text(alle.error());
    EXPECT_FALSE(alle->abgeschnitten);
    // A1, A2 and A4 plus the 900 articles of the B series.
    ASSERT_EQ(alle->zeilen.size(), 903);
    // the names: three keyed statements for 902 suppliers, one for the units
    const quint64 namen = form().connection().statementCount() - vorher;
    EXPECT_LE(namen, 40u) << "cursor pages and a few keyed look-ups, never one per row";
    const Materialzeile &a1 = alle->zeilen.at(0);
    EXPECT_EQ(a1.arti_nr.trimmed(), u"A1"_s);
    EXPECT_EQ(a1.bez, u"Artikel A1"_s);
    EXPECT_EQ(a1.einheit, u"Stück"_s);
    EXPECT_EQ(a1.lieferant, u"Baustoffe Krämer und"_s) << "names joined by one blank, cut to 20";
    EXPECT_EQ(a1.lieferantenzelle(), u"Baustoffe Krämer und\rSchrauben   EK:      3,50 "_s);
    const Materialzeile &a2 = alle->zeilen.at(1);
    // Two empty parts, each joined on with a blank, leave two blanks at the end.
    EXPECT_EQ(a2.lieferant, u"Schrauben  "_s) << "empty name parts keep their blanks before the cut";
    EXPECT_EQ(a2.lieferantenzelle(), a2.lieferant) << "a second supplier not found shows no second line";
    EXPECT_EQ(alle->zeilen.at(2).arti_nr.trimmed(), u"A4"_s) << "deactivated A3 skipped";
    EXPECT_TRUE(alle->zeilen.at(2).einheit.isEmpty()) << "unknown unit";
    EXPECT_EQ(alle->zeilen.at(902).lieferant, u"Lieferant V0899  "_s);
    EXPECT_TRUE(c.onRow());
    EXPECT_EQ(c.trimmedText("arti_nr"), u"A1"_s) << "the cursor is left on its first row";

    // deactivated ones too: a blank second supplier shows no second line
    auto mit = materialzeilenLesen(form(), c, true, 32000);
    ASSERT_TRUE(mit.ok());
    // The same cursor is read again from its first row, now with A3 listed: 903 + 1.
    ASSERT_EQ(mit->zeilen.size(), 904);
    EXPECT_TRUE(mit->zeilen.at(2).deaktiv);
    // A first supplier without a row leaves the name empty and does not fail the read.
    EXPECT_TRUE(mit->zeilen.at(2).lieferant.isEmpty());
    EXPECT_TRUE(mit->zeilen.at(2).zweiteZeile().isEmpty());

    // the cap: cut only when a further row would be listed
    struct Fall {
        bool deaktivierte;
        int hoechstens;
        qsizetype zeilen;
        bool abgeschnitten;
    };
    // C1 is stored after the cursor was opened; the case {true, 905, 905} holds only if the read
    // still sees it.
    speichern(u"arti"_s, {artikel(u"C1"_s, {{u"deaktiv"_s, true}})}); // after every listed row
    // Without deactivated rows a cap of 903 is met exactly and C1 behind it does not count, so
    // nothing is cut. With them C1 is the 905th row, and a cap of 904 cuts it off.
    const Fall faelle[] = {{false, 903, 903, false}, {false, 902, 902, true}, {true, 904, 904, true},
                           {true, 905, 905, false}, {false, 3, 3, true}};
    for (const Fall &f : faelle) {
        auto r = materialzeilenLesen(form(), c, f.deaktivierte, f.hoechstens);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->zeilen.size(), f.zeilen) << f.deaktivierte << " " << f.hoechstens;
        EXPECT_EQ(r->abgeschnitten, f.abgeschnitten) << f.deaktivierte << " " << f.hoechstens;
    }
}

TEST_P(Materialuebersicht, PrintRecordHoldsStockOfAThousandAndMore)
{
    // The cursor is built from `materialDruckfelder`, so the loop checks that its `bestand` field
    // is wide enough for what `materialDruckzeile` delivers.
    auto c = form().createCursor(u"curDrucken"_s, materialDruckfelder());
    ASSERT_TRUE(c.ok()) << text(c.error());
    Materialzeile z;
    z.arti_nr = u"A1"_s;
    // From just below 1,000 up to ten digits, with a negative value for the room its sign takes.
    for (double bestand : {999.99, 1000.0, 123456.78, -1500.25, 99999999.99}) {
        z.bestand = bestand;
        ASSERT_TRUE((*c)->append(materialDruckzeile(z)).ok()) << bestand;
        EXPECT_DOUBLE_EQ((*c)->number("bestand"), bestand);
    }
}

TEST_P(Materialuebersicht, RecomputedStockIsTheSumOfTheStockRows)
{
    // None of these stocks equals the sum of its stock rows, so an article left out by the
    // recomputation would show.
    speichern(u"arti"_s, {artikel(u"A1"_s, {{u"bestand"_s, 99.0}, {u"lager"_s, true}, {u"minbest"_s, 4.0}}),
                           artikel(u"A2"_s, {{u"bestand"_s, 5.0}, {u"deaktiv"_s, true}}),
                           artikel(u"A3"_s, {{u"bestand"_s, 7.0}}), artikel(u"A10"_s, {{u"bestand"_s, 1.0}})});
    // A1 lies in three places: 1000.1 + 0.2 - 0.1 = 1000.2. A1X belongs to no article; its 50
    // would turn up in A1 if numbers were matched by prefix.
    speichern(u"artibest"_s, {{{u"lort_nr"_s, u"P1"_s}, {u"arti_nr"_s, u"A1"_s}, {u"bestand"_s, 1000.1}},
                               {{u"lort_nr"_s, u"P2"_s}, {u"arti_nr"_s, u"A1"_s}, {u"bestand"_s, 0.2}},
                               {{u"lort_nr"_s, u"P3"_s}, {u"arti_nr"_s, u"A1"_s}, {u"bestand"_s, -0.1}},
                               {{u"lort_nr"_s, u"P1"_s}, {u"arti_nr"_s, u"A2"_s}, {u"bestand"_s, 2.5}},
                               {{u"lort_nr"_s, u"P1"_s}, {u"arti_nr"_s, u"A1X"_s}, {u"bestand"_s, 50.0}}});
    const auto n = bestaendeNeuErmitteln(form());
    ASSERT_TRUE(n.ok()) << text(n.error());
    EXPECT_EQ(*n, 4);
    // The values come in the order the articles were stored: A2's 2.5 is second, whereas by number
    // A10 would follow A1.
    const QList<QVariant> bestaende = gespeichert(u"arti"_s, u"bestand"_s);
    ASSERT_EQ(bestaende.size(), 4);
    EXPECT_DOUBLE_EQ(bestaende.at(0).toDouble(), 1000.2) << "over every storage place";
    EXPECT_DOUBLE_EQ(bestaende.at(1).toDouble(), 2.5) << "deactivated articles too";
    EXPECT_DOUBLE_EQ(bestaende.at(2).toDouble(), 0.0) << "no stock rows: 0";
    EXPECT_DOUBLE_EQ(bestaende.at(3).toDouble(), 0.0) << "A10 is no prefix match of A1";
    EXPECT_DOUBLE_EQ(gespeichert(u"arti"_s, u"minbest"_s).at(0).toDouble(), 4.0) << "only bestand is written";
    EXPECT_EQ(gespeichert(u"arti"_s, u"bez"_s).at(0).toString().trimmed(), u"Artikel A1"_s);
    // A level still open here would take in later writes on the connection.
    EXPECT_EQ(form().connection().level(), 0);
}

// Each TEST_P above runs once per engine; the MaterialuebersichtZeile tests need no database and
// run once.
INSTANTIATE_TEST_SUITE_P(Engines, Materialuebersicht, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
