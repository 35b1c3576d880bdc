// The figures of a stock document as values: totals, shares, the value each
// line brings into stock, and the purchase-price slots per supplier.

#include "programs/lagerutil/belegwerte.h"

#include <gtest/gtest.h>

using namespace vz::lager;

namespace {

// Compares the document arithmetic with tables of worked cases, without a database. The values
// build on each other: positionsAnteile yields the shares, mitAnteilen puts them into the lines,
// belegSummen yields the totals, verteilbetrag takes from these the amount E to be spread, and
// positionsWerte spreads E by the shares. Price slots and stock receipts are tested separately as
// plain input and result. Lines built by the helper here have quantity 1, no discount, and
// positions counted from 1.
QList<Positionswert> zeilen(const QList<double> &preise)
{
    QList<Positionswert> z;
    int pos = 0;
    for (const double p : preise)
        z.append(Positionswert{++pos, 1, p, 0, 0});
    return z;
}

// Takes the lines by value, so the caller's list keeps its old shares. The shares come back in
// list order, one for each line, which is what a.at(i) relies on.
QList<Positionswert> mitAnteilen(QList<Positionswert> z)
{
    const QList<double> a = positionsAnteile(z);
    for (qsizetype i = 0; i < z.size(); ++i)
        z[i].anteil = a.at(i);
    return z;
}

double summe(const QList<double> &werte)
{
    double s = 0;
    for (const double w : werte)
        s += w;
    return s;
}

TEST(Belegwerte, SummenDerZeilenUndDesKopfes)
{
    struct Fall {
        const char *name;
        QList<Positionswert> zeilen;
        Kopfwerte kopf;
        Belegsummen erwartet;
    };
    // Header values are freight, insurance, VAT and cash discount in percent. Third case: 100 +
    // 5.50 + 1.25 = 106.75, 7 % of it is 7.4725, so 7.47, total 114.22; 3 % of that is 3.43,
    // leaving 110.79. In the fourth, 3 × 0.335 = 1.005 must become 1.01 although the double
    // nearest to 1.005 lies just below the half. Without lines the header's 2 is still taxed,
    // giving 2.38.
    const QList<Fall> faelle{
        {"ohne Steuer", zeilen({10, 20, 30}), {6, 0, 0, 0}, {60, 66, 66, 0, 0, 66}},
        {"Steuer und Skonto", zeilen({10, 20, 30}), {0, 0, 19, 2}, {60, 60, 71.4, 11.4, 1.43, 69.97}},
        {"Fracht und Versicherung in Netto", zeilen({100}), {5.5, 1.25, 7, 3}, {100, 106.75, 114.22, 7.47, 3.43, 110.79}},
        {"halber Cent aufgerundet", {{1, 3, 0.335, 0, 0}}, {}, {1.01, 1.01, 1.01, 0, 0, 1.01}},
        {"Menge 0 zählt als 1", {{1, 0, 12.5, 0, 0}, {2, 2, 1, 50, 0}}, {}, {13.5, 13.5, 13.5, 0, 0, 13.5}},
        {"keine Zeilen", {}, {2, 0, 19, 0}, {0, 2, 2.38, 0.38, 0, 2.38}},
    };
    for (const Fall &f : faelle) {
        const Belegsummen s = belegSummen(f.zeilen, f.kopf);
        EXPECT_DOUBLE_EQ(s.positionen, f.erwartet.positionen) << f.name;
        EXPECT_DOUBLE_EQ(s.netto, f.erwartet.netto) << f.name;
        EXPECT_DOUBLE_EQ(s.gesamt, f.erwartet.gesamt) << f.name;
        EXPECT_DOUBLE_EQ(s.mwstbetrag, f.erwartet.mwstbetrag) << f.name;
        EXPECT_DOUBLE_EQ(s.skontobetrag, f.erwartet.skontobetrag) << f.name;
        EXPECT_DOUBLE_EQ(s.abzglSkonto, f.erwartet.abzglSkonto) << f.name;
    }
}

TEST(Belegwerte, AnteileUndRest)
{
    struct Fall {
        const char *name;
        QList<Positionswert> zeilen;
        QList<double> anteile;
    };
    // The list order stays while the positions become 3, 2, 1, so the highest position sits in the
    // first row and the rounding remainder has to land there.
    QList<Positionswert> umgekehrt = zeilen({10, 10, 10});
    umgekehrt[0].posnr = 3;
    umgekehrt[2].posnr = 1;
    // With a sum of 0 no share can be computed by division; the 40 and 60 set beforehand must come
    // back.
    QList<Positionswert> nullsumme = zeilen({0, 0});
    nullsumme[0].anteil = 40;
    nullsumme[1].anteil = 60;
    // Rounded shares must add up to 100, and the highest position takes the difference: six times
    // 16.67 is 100.02, so the last becomes 16.65. In the credit case the sum is 20, so 30 is 150 %
    // and -10 is -50 %.
    const QList<Fall> faelle{
        {"glatt", zeilen({10, 20, 30}), {16.67, 33.33, 50}},
        {"unter 100: die letzte Position", zeilen({10, 10, 10}), {33.33, 33.33, 33.34}},
        {"über 100: die letzte Position", zeilen({1, 1, 1, 1, 1, 1}), {16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
        {"höchste Position, nicht letzte Zeile", umgekehrt, {33.34, 33.33, 33.33}},
        {"Summe 0 Cent: Anteile bleiben", nullsumme, {40, 60}},
        {"Gutschrift mit Minuszeile", zeilen({30, -10}), {150, -50}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(positionsAnteile(f.zeilen), f.anteile) << f.name;
}

TEST(Belegwerte, VerteilungAufDieZeilen)
{
    struct Fall {
        const char *name;
        QList<Positionswert> zeilen;
        Kopfwerte kopf;
        bool nettoLager;
        double verteil;
        QList<double> werte;
    };
    QList<Positionswert> mengeNull = zeilen({10, 30});
    mengeNull[0].menge = 0;
    QList<Positionswert> rabatt = zeilen({10, 30});
    rabatt[1].menge = 2;
    rabatt[1].rabattproz = 10;
    // Gross stock spreads VAT less cash discount: 11.40 - 1.43 = 9.97. Net stock leaves the VAT
    // out and takes the discount without its tax part, 2 % of 60, so E is -1.20. With VAT 0 both
    // ways give 3 - 1.26 = 1.74. In the second case three parts of 3.33 leave one cent, which goes
    // to the first of the equally large lines.
    const QList<Fall> faelle{
        {"Fracht nach Anteil", zeilen({10, 20, 30}), {6, 0, 0, 0}, false, 6, {11, 22, 33}},
        {"Rest an die erste größte Zeile", zeilen({10, 10, 10}), {10, 0, 0, 0}, false, 10, {13.34, 13.33, 13.33}},
        {"Brutto: Steuer abzüglich Skonto", zeilen({10, 20, 30}), {0, 0, 19, 2}, false, 9.97, {11.66, 23.32, 34.99}},
        {"Netto: Skonto ohne Steuer", zeilen({10, 20, 30}), {0, 0, 19, 2}, true, -1.2, {9.8, 19.6, 29.4}},
        {"Netto, Steuer 0: Skonto ganz", zeilen({10, 20, 30}), {1, 2, 0, 2}, true, 1.74, {10.29, 20.58, 30.87}},
        {"Brutto, Steuer 0", zeilen({10, 20, 30}), {1, 2, 0, 2}, false, 1.74, {10.29, 20.58, 30.87}},
        {"Menge 0 als 1", mengeNull, {4, 0, 0, 0}, false, 4, {11, 33}},
        {"Rabatt", rabatt, {7, 0, 0, 0}, false, 7, {11.09, 59.91}},
    };
    for (const Fall &f : faelle) {
        // The shares must be in the lines before positionsWerte is called, because it spreads E by
        // them.
        const QList<Positionswert> z = mitAnteilen(f.zeilen);
        const Belegsummen s = belegSummen(z, f.kopf);
        const double e = verteilbetrag(f.nettoLager, s, f.kopf);
        EXPECT_DOUBLE_EQ(e, f.verteil) << f.name;
        const QList<double> w = positionsWerte(z, e, false);
        EXPECT_EQ(w, f.werte) << f.name;
        // The tolerance is below one cent, so a rounding remainder that got lost would fail here.
        EXPECT_NEAR(summe(w), s.positionen + e, 0.001) << f.name << ": E wholly distributed";
        // This holds for gross stock only; with net stock the VAT is missing from the values:
        // 58.80 against 69.97 in the fourth case.
        if (!f.nettoLager) {
            EXPECT_NEAR(summe(w), s.abzglSkonto, 0.001) << f.name << ": stock value = total less cash discount";
        }
    }
}

TEST(Belegwerte, VerteilungSonderfaelle)
{
    // A VAT amount typed over the computed one is what E distributes.
    const Kopfwerte kopf{0, 0, 19, 0};
    Belegsummen s = belegSummen(zeilen({100}), kopf);
    // The computed VAT would be 19. The expected 20 shows that verteilbetrag uses the amount in
    // the totals and does not compute it again from the header's percentage.
    s.mwstbetrag = 20;
    EXPECT_DOUBLE_EQ(verteilbetrag(false, s, kopf), 20);

    // No line above 0: the remainder stays unassigned.
    const QList<Positionswert> leer = mitAnteilen(zeilen({0, 0}));
    EXPECT_EQ(positionsWerte(leer, 0.05, false), QList<double>({0, 0}));

    // Equal largest values: the first by position, not by list order.
    QList<Positionswert> z = mitAnteilen(zeilen({10, 10, 10}));
    // The positions change only after the shares are set. Each line gets 3.33 of the 10, and the
    // missing cent goes to the row now holding position 1, the last in the list.
    z[0].posnr = 3;
    z[2].posnr = 1;
    EXPECT_EQ(positionsWerte(z, 10, false), QList<double>({13.33, 13.33, 13.34}));

    // Installation 152: quantity × price, no discount, no E, quantity 0 stays 0.
    QList<Positionswert> rein{{1, 2, 10.005, 50, 50}, {2, 0, 7, 0, 50}};
    EXPECT_EQ(positionsWerte(rein, 99, true), QList<double>({20.01, 0}));
}

TEST(Belegwerte, Preisfaecher)
{
    struct Fall {
        const char *name;
        Preisfaecher vorher;
        QString lief;
        double preis;
        Preisfaecher nachher;
    };
    // The slots are two supplier keys followed by their two prices. A price of 0 does not replace
    // a supplier's own stored price. A supplier who takes an empty slot also replaces the price
    // left in it, as the 2 becomes 4 beside key "0". With both slots held by others nothing
    // changes. Keys are compared without blanks, but the stored "  7" keeps its form.
    const QList<Fall> faelle{
        {"erster Lieferant", {"", "", 0, 0}, "7", 5, {"7", "", 5, 0}},
        {"erster \"0\" gilt als leer", {"0", "", 3, 0}, "7", 5, {"7", "", 5, 0}},
        {"erster ohne Preis 0", {"", "", 0, 0}, "7", 0, {"7", "", 0, 0}},
        {"eigener erster", {"7", "8", 3, 2}, "7", 4, {"7", "8", 4, 2}},
        {"eigener erster, Preis 0 bleibt", {"7", "", 3, 0}, "7", 0, {"7", "", 3, 0}},
        {"zweiter wird belegt", {"5", "", 3, 0}, "7", 4, {"5", "7", 3, 4}},
        {"zweiter \"0\" gilt als leer", {"5", "0", 3, 2}, "7", 4, {"5", "7", 3, 4}},
        {"eigener zweiter", {"5", "7", 3, 2}, "7", 4, {"5", "7", 3, 4}},
        {"dritter ändert nichts", {"5", "6", 3, 2}, "7", 4, {"5", "6", 3, 2}},
        {"Blanks im Schlüssel", {"  7", "", 3, 0}, "7 ", 4, {"  7", "", 4, 0}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(preisfaecherNachfuehren(f.vorher, f.lief, f.preis), f.nachher) << f.name;
}

TEST(Belegwerte, ZugaengeEinerZeile)
{
    // Four line states: without an order, with order AU-1 but nothing booked, with the order and
    // number 7 as booked, and a line of value 3 with quantity 0. Article comes before storage
    // place here, while Zugang has them the other way round.
    const Zeilenstand frei{"A1", "L1", "", 0, 5, 2, 10};
    const Zeilenstand auftrag{"A1", "L1", "AU-1", 0, 5, 2, 10};
    const Zeilenstand gebucht{"A1", "L1", "AU-1", 7, 5, 2, 10};
    const Zeilenstand wertNull{"A1", "L1", "", 0, 0, 3, 3};
    auto mit = [](Zeilenstand z, double menge, double eendpreis) {
        z.menge = menge;
        z.eendpreis = eendpreis;
        return z;
    };
    const Zugang zu{"L1", "A1", 5, 2, 10};
    // A reversal negates quantity and value but keeps the price 2.
    const Zugang zurueck{"L1", "A1", -5, 2, -10};
    struct Fall {
        const char *name;
        std::optional<Zeilenstand> gespeichert;
        Zeilenstand neu;
        bool geaendert;
        bool neuerBeleg;
        QList<Zugang> zugaenge;
    };
    // A changed line that was already received gives two receipts, the old one reversed and then
    // the new one: -5 and -10, then 6 and 12. An open order line was not received, so there is
    // nothing to reverse, even when the order is removed from it. With geaendert false a stored
    // line gives nothing, although its figures differ. A quantity of 0 still moves value; only
    // quantity and value both 0 give no receipt.
    const QList<Fall> faelle{
        {"neuer Beleg ohne Auftrag", std::nullopt, frei, true, true, {zu}},
        {"neuer Beleg mit Auftrag: die Auftragsbuchung", std::nullopt, auftrag, true, true, {}},
        {"neuer Beleg, Zeile mit Disposition übernommen", std::nullopt, gebucht, true, true, {}},
        {"gespeichert, unverändert", frei, mit(frei, 6, 12), false, false, {}},
        {"gespeichert, geändert", frei, mit(frei, 6, 12), true, false, {zurueck, Zugang{"L1", "A1", 6, 2, 12}}},
        {"später hinzugefügt", std::nullopt, frei, true, false, {zu}},
        {"später hinzugefügt mit Auftrag", std::nullopt, auftrag, true, false, {}},
        {"Wertzeile geändert", wertNull, mit(wertNull, 0, 4), true, false,
         {Zugang{"L1", "A1", 0, 3, -3}, Zugang{"L1", "A1", 0, 3, 4}}},
        {"Wertzeile später hinzugefügt", std::nullopt, wertNull, true, false, {Zugang{"L1", "A1", 0, 3, 3}}},
        {"auf Auftrag gebucht, Preis geändert", gebucht, mit(gebucht, 5, 11), true, false,
         {zurueck, Zugang{"L1", "A1", 5, 2, 11}}},
        {"Auftrag offen, nie zugegangen", auftrag, mit(auftrag, 6, 12), true, false, {}},
        {"Auftrag entfernt: nur der neue Zugang", auftrag, mit(frei, 6, 12), true, false,
         {Zugang{"L1", "A1", 6, 2, 12}}},
        {"Menge und Wert 0", std::nullopt, mit(frei, 0, 0), true, false, {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(zeilenZugaenge(f.gespeichert, f.neu, f.geaendert, f.neuerBeleg), f.zugaenge) << f.name;
}

} // namespace
