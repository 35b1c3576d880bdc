#pragma once

#include <QList>
#include <QString>

#include <optional>

// The figures of a delivery note or purchase order as values: the totals
// both cards show, the shares of the lines in the net total, the value each
// line brings into stock (its net plus its part of freight, insurance, VAT and
// cash discount), and the purchase-price slots an article keeps per supplier.
// Every amount is rounded to two decimals half away from zero (vz::runden).
namespace vz::lager {

// What the totals and the distribution read of one line.
struct Positionswert {
    int posnr = 0;
    double menge = 0;      // 0 counts as 1
    double epreis = 0;     // unit price before discount
    double rabattproz = 0; // discount in percent
    double anteil = 0;     // share in the net total, in percent
};

// The typed figures of the header.
struct Kopfwerte {
    double fracht = 0;
    double versicherung = 0;
    double mwstproz = 0;
    double skontoproz = 0;
};

struct Belegsummen {
    double positionen = 0; // the sum of the lines' nets
    double netto = 0;      // positionen + freight + insurance
    double gesamt = 0;
    double mwstbetrag = 0;
    double skontobetrag = 0;
    double abzglSkonto = 0; // "Gesamt abzgl. Skonto"
};

// A line's net: ROUND(q × price − q × price × discount / 100, 2), q the
// quantity or 1 for quantity 0.
double positionsNetto(const Positionswert &p);

// The totals of both cards (the lines' own VAT rates do not enter them).
Belegsummen belegSummen(const QList<Positionswert> &positionen, const Kopfwerte &kopf);

// The shares of the lines in the net total, in the order given. When the
// total rounds to 0 cents the shares come back as they were; otherwise each is
// ROUND(net × 100 / total, 2) and, when they add up to neither 0 nor 100, the
// line with the highest position takes the difference to 100.
QList<double> positionsAnteile(const QList<Positionswert> &positionen);

// The amount to distribute over the lines (E). `nettoLager` is setting
// `LagerNettopreis` = "1" (stock valued net of VAT); the VAT amount is the one
// shown, also where the user typed over the computed one.
double verteilbetrag(bool nettoLager, const Belegsummen &summen, const Kopfwerte &kopf);

// Each line's value `eendpreis`, in the order given: its net plus
// ROUND(E × share / 100, 2); the remainder of E goes to the line with the
// largest value above 0 (the first by position among equal ones) and is not
// assigned when no line is above 0. `reinNetto` (installation 152) values a
// line at ROUND(quantity × price, 2), without discount and without E.
QList<double> positionsWerte(const QList<Positionswert> &positionen, double verteil, bool reinNetto);

// The purchase-price slots of an article (`arti.lief_nr1`, `lief_nr2`,
// `eekpreis1`, `eekpreis2`).
struct Preisfaecher {
    QString lief_nr1;
    QString lief_nr2;
    double eekpreis1 = 0;
    double eekpreis2 = 0;
    bool operator==(const Preisfaecher &) const = default;
};
// The slots after a receipt from supplier `lief_nr` at unit price `epreis`: a
// slot reading "0" counts as empty; an empty first slot takes the supplier,
// else the supplier's own slot or an empty second one takes the price (a
// price of 0 is never written); a third supplier changes nothing.
Preisfaecher preisfaecherNachfuehren(Preisfaecher f, const QString &lief_nr, double epreis);

// ---- the receipts of a delivery-note line

// A line as the receipt rule reads it: stored in `liefbewe`, or as saved now.
struct Zeilenstand {
    QString arti_nr;
    QString lort_nr;
    QString auft_nr;
    qint64 disp_nr = 0;
    double menge = 0;
    double epreis = 0;
    double eendpreis = 0;
};
// One receipt (movement kind 1) of the stock mover; negated figures take one
// back.
struct Zugang {
    QString lort_nr;
    QString arti_nr;
    double menge = 0;
    double epreis = 0;
    double eendpreis = 0;
    bool operator==(const Zugang &) const = default;
};
// Whether a line's state is in stock: a line without order, or one booked on
// its order (disposition) with a unit price other than 0. A line of a new
// document with an order is received by its order booking, not here.
bool zeileImBestand(const Zeilenstand &z, bool neuerBeleg);
// The receipts saving a line makes: nothing for a line of a saved document
// not marked changed; otherwise the stored state taken back where it was in
// stock (`gespeichert`: the row as re-read in the save, empty for a line not
// stored yet), then the new state received where it is in stock. A value-only
// line (quantity 0) moves its value; a state of quantity and value 0 moves
// nothing.
QList<Zugang> zeilenZugaenge(const std::optional<Zeilenstand> &gespeichert, const Zeilenstand &neu, bool geaendert,
                             bool neuerBeleg);

} // namespace vz::lager
