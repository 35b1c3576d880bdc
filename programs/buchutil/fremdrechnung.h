#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The figures and keys of a supplier's invoice booked on orders: the amount
// rule every invoice position follows, the head totals of a split invoice and
// the split key its positions share. Both booking forms and the invoice list
// take their figures from here.
namespace vz::buch {

// The amounts of one invoice position, each derived amount rounded to two
// decimals with halves away from zero. The net amount enters as given: the
// split form keeps up to four decimals, so `gesamt` may carry them too.
struct Rechnungsbetrag {
    double netto = 0;
    double mwst = 0;      // round(net × VAT rate / 100)
    double brutto = 0;    // net + VAT
    double skonto = 0;    // round(gross × discount rate / 100); 0 without the discount
    double aufschlag = 0; // round((gross − discount) × surcharge rate / 100)
    double gesamt = 0;    // gross − discount + surcharge (`ebrgbetrag`, `efrekostbg`)
};

// The amount rule. `mitSkonto` false is a split position that does not take
// the invoice's discount: its discount is 0 and its `skontoproz` is stored 0.
// A rate of 0 leaves its step without effect; a credit (negative net) gives
// negative amounts by the same rule.
Rechnungsbetrag rechnungsbetrag(double netto, double ustProz, double skontoProz, double aufProz,
                                bool mitSkonto = true);

// One staged position of a split invoice as the head totals see it.
struct Splitposten {
    double netto = 0;
    bool mitSkonto = true;
};

// The head of a split invoice ("Netto", "Gesamt", "Mwst", "Skonto", the
// surcharge and "Gesamt abzgl. Skonto"). The head rounds each position's net
// to two decimals before summing and applies VAT to the sum, so it may differ
// from the sum of the positions' own totals.
struct Splitsummen {
    double netto = 0;
    double gesamt = 0;
    double mwst = 0;
    double skonto = 0;
    double aufschlag = 0;
    double total = 0;
};
Splitsummen splitsummen(const QList<Splitposten> &posten, double ustProz, double skontoProz, double aufProz);

// The split key of one split invoice, 38 characters: the supplier number in
// 10, the invoice number cut or padded to 20, the invoice date as yyyymmdd
// (8 blanks without a date).
inline constexpr int splitschluesselBreite = 38;
QString splitschluessel(const QString &liefNr, const QString &rgNr, const QDate &rgDat);

// A position's `splittkey`, 41 characters: the split key and the position
// number in three digits. Position 0 ("000") is where a search for the
// invoice's positions starts; a position above 999 has no key (empty).
inline constexpr int splitpositionMax = 999;
QString splitpositionsschluessel(const QString &splitschluessel, int posNr);

// The split key a position's `splittkey` belongs to (its first 38
// characters, blank-padded) and its position number (0 when none).
QString splitschluesselVon(const QString &splittkey);
int splitpositionVon(const QString &splittkey);

} // namespace vz::buch
