// The rules of vehicle and material lines of a booking: billing kinds, rates
// and amounts; prices, material kinds, running numbers, VAT codes, storage
// places and stock checks - on both engines where the tables count.

#include "tests/programs/bhtest.h"
#include "tests/programs/buchregeltest.h"

#include "programs/buchutil/fahrzeugregeln.h"
#include "programs/buchutil/materialregeln.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::BhTest;

namespace {

// Falls one day after the sale date 15.03.2026 used below, after K1's rates start (1 January) and
// before K2's (1 June), so moving it changes the expected messages and rates.
const QDate kTag(2026, 3, 16);

// flat 50, hour 40, km 0.50, standby 10
bhFumaSatz satz()
{
    bhFumaSatz s;
    // Marks the set as found; the four amounts differ from each other, so a wrong total shows
    // which rate went into it.
    s.vorhanden = true;
    s.pauschal = 50;
    s.stunde = 40;
    s.kilometer = 0.5;
    s.bereitschaft = 10;
    return s;
}

// Runs both steps of the form on one record: applying the kind sets rates and active fields, and
// the amount step then works out the total. The standby 10 is added once in each row.
TEST(Verrechnungsart, BillingKindsAndAmounts)
{
    // The first three fields are typed in; the others are what must stand in the record after both
    // calls, including hours or km that the kind clears.
    struct Fall {
        int art;
        double std, km;
        double gesamt, stdsatz, kmsatz, stdDanach, kmDanach;
        bool stdAktiv, kmAktiv;
    };
    // Kind 2 gives 2.5 * 40 + 10 = 110 and clears the km; kind 4 adds 120 * 0.5 and gives 170;
    // kind 3 clears the hours and gives 60 + 10 = 70. In the last row 1.33 hours are 79.8 minutes,
    // rounded to 80, so the total is 53.33 + 10 = 63.33.
    const Fall faelle[] = {
        {2, 2.5, 120, 110, 40, 0, 2.5, 0, true, false},
        {4, 2.5, 120, 170, 40, 0.5, 2.5, 120, true, true},
        {3, 2.5, 120, 70, 0, 0.5, 0, 120, false, true},
        {1, 2.5, 120, 60, 0, 0, 2.5, 120, true, true}, // whatever hours and km are typed
        {0, 1, 10, 55, 40, 0.5, 1, 10, true, true},    // no default kind: both rates as for hours and km
        {2, 0, 0, 10, 40, 0, 0, 0, true, false},       // nothing typed: the standby rate
        {2, 1.33, 0, 63.33, 40, 0, 80 / 60.0, 0, true, false}, // 80 minutes exactly
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        Fahrzeugwerte w;
        w.verrArt = f.art;
        w.std = f.std;
        w.km = f.km;
        verrechnungsartAnwenden(w, satz());
        betragRechnen(w, satz());
        EXPECT_DOUBLE_EQ(w.gesamt, f.gesamt);
        EXPECT_DOUBLE_EQ(w.stdsatz, f.stdsatz);
        EXPECT_DOUBLE_EQ(w.kmsatz, f.kmsatz);
        EXPECT_DOUBLE_EQ(w.std, f.stdDanach);
        EXPECT_DOUBLE_EQ(w.km, f.kmDanach);
        EXPECT_EQ(w.stdAktiv, f.stdAktiv);
        EXPECT_EQ(w.kmAktiv, f.kmAktiv);
    }
    // a new kind leaves the total until the hours or km are left again
    Fahrzeugwerte w;
    w.verrArt = 1;
    verrechnungsartAnwenden(w, satz());
    w.verrArt = 2;
    w.std = 1;
    verrechnungsartAnwenden(w, satz());
    // Still the flat 50 plus standby 10 from kind 1, which set its total at once; kind 2 has
    // changed the rates but not the sum.
    EXPECT_DOUBLE_EQ(w.gesamt, 60);
    betragRechnen(w, satz());
    // Now 1 hour * 40 + 10.
    EXPECT_DOUBLE_EQ(w.gesamt, 50);

    // the flat kind booking one hour: whatever hours are typed, on choosing the kind and on leaving the field
    Fahrzeugwerte p;
    // With this switch the flat kind overwrites the hours with 1 in both calls, while the total
    // stays flat 50 + 10 and does not use the hour rate.
    p.pauschalEineStunde = true;
    p.verrArt = 1;
    p.std = 3;
    verrechnungsartAnwenden(p, satz());
    EXPECT_DOUBLE_EQ(p.std, 1);
    p.std = 2.5;
    betragRechnen(p, satz());
    EXPECT_DOUBLE_EQ(p.std, 1);
    EXPECT_DOUBLE_EQ(p.gesamt, 60);

    // the staff hours as the hours of kinds 2 and 4 (and a vehicle without kind); 1 books one hour, 3 none
    struct Vorgabe {
        int art;
        double std;
    };
    // Kind 3 ends at 0 because it has no hours, and kind 1 at 1 because the one-hour switch goes
    // before the staff hours.
    for (const Vorgabe &v : {Vorgabe{2, 2.5}, Vorgabe{4, 2.5}, Vorgabe{0, 2.5}, Vorgabe{3, 0}, Vorgabe{1, 1}}) {
        SCOPED_TRACE(v.art);
        Fahrzeugwerte s;
        s.pauschalEineStunde = true;
        s.stundenvorgabe = 2.5;
        s.verrArt = v.art;
        // A leftover from an earlier entry; it must be replaced for each kind in the list, so 7
        // never survives.
        s.std = 7;
        verrechnungsartAnwenden(s, satz());
        EXPECT_DOUBLE_EQ(s.std, v.std);
    }
}

TEST(Verkaufsmeldung, SoldBeforeTheBookingDate)
{
    // The four numbers are the default kinds for the different rate kinds and sets; the date at
    // the end is the sale date.
    Fahrzeugstamm f{QStringLiteral("F"), QStringLiteral("K1"), 2, 2, 2, 2, QDate(2026, 3, 15)};
    EXPECT_EQ(verkaufsmeldung(f, kTag), QStringLiteral("Dieses Fahrzeug ist seit dem 15.03.2026 verkauft"));
    // Sold on the booking day itself is still allowed: the message needs a sale date strictly
    // before the booking date. A null date on either side gives no message.
    EXPECT_EQ(verkaufsmeldung(f, QDate(2026, 3, 15)), QString());
    EXPECT_EQ(verkaufsmeldung(f, QDate()), QString());
    f.satzart = QStringLiteral("M");
    EXPECT_EQ(verkaufsmeldung(f, kTag), QStringLiteral("Diese Maschine15.03.2026 verkauft"));
    f.vkdat = QDate();
    EXPECT_EQ(verkaufsmeldung(f, kTag), QString());
}

// Stores rate rows for two vehicles on the engine under test. The vehicle master is handed to the
// rules as a Fahrzeugstamm, so the table fuma is opened without rows.
class FahrzeugWaehlen : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("fuma"), QStringLiteral("fumavesa")}; }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, so it has to be
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        const RowValues r = vz::test::fahrzeugsaetze("K1", QDate(2026, 1, 1));
        // K2 gets the same amounts but only from 1 June, which makes it a vehicle with a stored
        // row that is not yet in force on the test date.
        RowValues spaeter = r;
        spaeter.insert(QStringLiteral("fuma_nr"), QStringLiteral("K2"));
        spaeter.insert(QStringLiteral("giltab"), QDate(2026, 6, 1));
        speichern(QStringLiteral("fumavesa"), {r, spaeter});
        oeffnen(QStringLiteral("fuma"));
        oeffnen(QStringLiteral("fumavesa"));
    }
};

TEST_P(FahrzeugWaehlen, DefaultKindAndRatesPerRateKind)
{
    // The kinds 2, 3, 4, 1 are in the order rate 1 set 1, rate 1 set 2, rate 2 set 1, rate 2 set
    // 2; rate kind 4 takes the first two again.
    const Fahrzeugstamm k1{QStringLiteral("F"), QStringLiteral("K1"), 2, 3, 4, 1, {}};
    struct Fall {
        int wiesatz;
        bool satz2;
        int art;
        QList<double> werte; // flat, hour, km, standby
    };
    // The stored amounts name their origin: the tens tell the rate kind and set, the ones tell
    // flat, hour or km. 31, 32, 33 is thus rate kind 1 with set 2. Rate kinds 3 and 0 have no
    // amounts.
    const Fall faelle[] = {
        {1, false, 2, {11, 12, 13, 1}}, {1, true, 3, {31, 32, 33, 1}}, {2, false, 4, {21, 22, 23, 2}},
        {2, true, 1, {41, 42, 43, 2}},  {4, false, 2, {51, 52, 53, 3}}, {4, true, 3, {61, 62, 63, 1}},
        {3, false, 1, {0, 0, 0, 0}},    {0, true, 1, {0, 0, 0, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.wiesatz) + (f.satz2 ? " set 2" : ""));
        const auto v = fahrzeugvorgabe(f.wiesatz, f.satz2, k1, kTag);
        EXPECT_EQ(v.verrArt, f.art);
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        EXPECT_EQ((QList<double>{v.satz.pauschal, v.satz.stunde, v.satz.kilometer, v.satz.bereitschaft}), f.werte);
    }
    // no rate set in force on the date: every amount 0, whatever the kind
    const Fahrzeugstamm k2{QStringLiteral("F"), QStringLiteral("K2"), 4, 4, 4, 4, {}};
    Fahrzeugwerte w;
    // Hours and km are filled so that a rate taken from the June row by mistake would show in the
    // total.
    w.std = 3;
    w.km = 20;
    fahrzeugWaehlen(w, 1, false, k2, kTag);
    EXPECT_EQ(w.verrArt, 4);
    EXPECT_DOUBLE_EQ(w.gesamt, 0);
    // A set that was not found prints as forty blanks, not as zeros.
    EXPECT_EQ(fahrzeugvorgabe(1, false, k2, kTag).satz.text(), QString(40, u' '));
}

TEST_P(FahrzeugWaehlen, ASoldVehicleWarnsAndTakesItsOwnRates)
{
    // the previous choice's rates are not kept: the sold vehicle's own are looked up
    const Fahrzeugstamm verkauft{QStringLiteral("F"), QStringLiteral("K1"), 2, 2, 2, 2, QDate(2026, 3, 1)};
    Fahrzeugwerte w;
    w.std = 2;
    // Stands for the hour rate of the vehicle chosen before; it must be overwritten by 12.
    w.stdsatz = 99;
    const bhFumaSatz s = fahrzeugWaehlen(w, 1, false, verkauft, kTag);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Dieses Fahrzeug ist seit dem 01.03.2026 verkauft")});
    EXPECT_DOUBLE_EQ(s.stunde, 12);
    EXPECT_DOUBLE_EQ(w.stdsatz, 12);
    // Kind 2 with K1's rates: two hours at 12 plus standby 1, so 25. The warning does not stop the
    // choice.
    EXPECT_DOUBLE_EQ(w.gesamt, 2 * 12 + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FahrzeugWaehlen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// ---------------------------------------------------------------- material

TEST(Materialregeln, PricesKindsNumbersAndVat)
{
    // The first article has only the first price, the second has all three, so fallbacks can be
    // told from real prices.
    const Artikelpreise p{10, 0, 0};
    const Artikelpreise q{10, 12, 8};
    // Rate kind 2 falls back to the first price when its own is 0 (10 instead of 0). Rate kind 4
    // has no such fallback and stays 0; kinds 3 and 0 take the first price.
    const std::tuple<int, Artikelpreise, double> preise[] = {
        {1, q, 10}, {2, q, 12}, {2, p, 10}, {4, q, 8}, {4, p, 0}, {3, q, 10}, {0, q, 10}};
    for (const auto &[wiesatz, a, erwartet] : preise)
        EXPECT_DOUBLE_EQ(einzelpreis(wiesatz, a), erwartet) << wiesatz;

    // The flag decides first, whatever the text says; only without it does a field of ten blanks,
    // which counts as empty, separate 2 from 3.
    EXPECT_EQ(materialart(true, QStringLiteral("L1")), 1);
    EXPECT_EQ(materialart(false, QString(10, u' ')), 2);
    EXPECT_EQ(materialart(false, QStringLiteral("L1")), 3);

    EXPECT_EQ(naechsteLfdNr({}), 1);
    // The highest number plus one, so the gap at 2 is not filled and the order of the rows does
    // not matter.
    EXPECT_EQ(naechsteLfdNr({1, 3}), 4); // rows 1 and 3 staged (a deleted one included)
    EXPECT_EQ(naechsteLfdNr({3, 1}), 4);

    // an order without VAT: "0" and nine blanks, whatever the combo's first entry is
    EXPECT_EQ(mwstCode(false, QStringLiteral("1")), QStringLiteral("0         "));
    EXPECT_EQ(mwstCode(true, QStringLiteral("2")), QStringLiteral("2         "));
    // 3 * 1.005 is 3.015, but 1.005 as a double lies slightly below its decimal value; the half
    // cent must still be rounded up.
    EXPECT_DOUBLE_EQ(gesamtpreis(3, 1.005), 3.02);
}

class Materialbestand : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("arti"), QStringLiteral("artibest")}; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto best = [](const char *lort, const char *arti, double bestand) {
            return RowValues{{QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
                             {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
                             {QStringLiteral("bestand"), bestand}};
        };
        // M5 lies at two places with 3 + 2 = 5 pieces; M7 has no row at all.
        speichern(QStringLiteral("artibest"), {best("L3", "M5", 3), best("L9", "M5", 2)});
        oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
        oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_1"));
    }
};

TEST_P(Materialbestand, StoragePlaceAndStockChecks)
{
    // A place where the article has stock goes before the default L1; without a stock row the
    // default is taken, and an article not held in stock gets ten blanks.
    EXPECT_EQ(lagerortVorschlag(QStringLiteral("M5"), true, QStringLiteral("L1")), QStringLiteral("L3        "));
    EXPECT_EQ(lagerortVorschlag(QStringLiteral("M7"), true, QStringLiteral("L1")), QStringLiteral("L1        "));
    EXPECT_EQ(lagerortVorschlag(QStringLiteral("M5"), false, QStringLiteral("L1")), QString(10, u' '));

    // an article choice: unit, VAT code, price and storage place from the master
    const Artikelstamm m5{QStringLiteral("M5"), 3, QStringLiteral("7"), {10, 12, 8}, true};
    // The order's own code "19" gives way to the article's "7", and rate kind 2 picks the second
    // price.
    const Artikelwahl w = artikelGewaehlt(2, QStringLiteral("19"), m5, QStringLiteral("L1"));
    EXPECT_EQ(w.einheit, 3);
    EXPECT_EQ(w.ustc_nr, QStringLiteral("7         "));
    EXPECT_DOUBLE_EQ(w.einzelpreis, 12);
    EXPECT_EQ(w.lort_nr, QStringLiteral("L3        "));
    EXPECT_TRUE(w.lortAktiv);
    EXPECT_EQ(artikelGewaehlt(1, ohneMwst(), m5, QStringLiteral("L1")).ustc_nr, ohneMwst()); // an order without VAT
    // No third price under rate kind 4 gives 0, and not being held in stock leaves the place blank
    // and its field inactive.
    const Artikelwahl frei = artikelGewaehlt(4, QStringLiteral("19"), {QStringLiteral("M8"), 1, {}, {10, 12, 0}, false}, {});
    EXPECT_DOUBLE_EQ(frei.einzelpreis, 0);
    EXPECT_EQ(frei.lort_nr, QString(10, u' '));
    EXPECT_FALSE(frei.lortAktiv);

    struct Fall {
        const char *minus;
        const char *arti;
        bool lager;
        double menge, minbest;
        bool angenommen;
        QStringList meldungen;
    };
    // The remaining stock is counted over both storage places, 3 + 2.
    const QString rest = QStringLiteral("Der Restbestand beträgt nur noch       5,00");
    const QString mindest = QStringLiteral("Der Mindestbestand wird unterschritten !");
    // A quantity of 6 exceeds the stock of 5, and the setting decides between warning and refusal.
    // With 4 taken, 1 is left: at a minimum of 1 that brings the message but is accepted, at a
    // minimum of 0 it passes silently.
    const Fall faelle[] = {
        {"1", "M5", true, 6, 0, true, {rest}},  // beyond the stock: a warning
        {"0", "M5", true, 6, 0, false, {rest}}, // refused
        {"0", "M5", true, 4, 1, true, {mindest}},
        {"1", "M5", true, 4, 0, true, {}},
        {"0", "M5", false, 9, 0, true, {}}, // not held in stock
        {"0", "", true, 9, 0, true, {}},    // a free article
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.minus) + " " + f.arti + " " + std::to_string(f.menge));
        // Drops the boxes of the case before, since the whole list of messages is compared.
        interaction().clear();
        env.set(QStringLiteral("ArtikelMinusBestand"), QString::fromLatin1(f.minus));
        EXPECT_EQ(mengePruefen(QString::fromLatin1(f.arti), f.lager, f.menge, f.minbest), f.angenommen);
        EXPECT_EQ(boxes(), f.meldungen);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Materialbestand, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
