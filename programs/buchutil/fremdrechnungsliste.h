#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The figures of the incoming-invoice list: what a row shows of one invoice
// position or of a split invoice summed, the sums under the list, and whether
// a row may be cancelled. Values only; the list reads the rows and opens the
// booking forms.
namespace vz::buch {

// The stored figures of one `auftrech` position the list needs.
struct Rechnungsposten {
    double ergbetrag = 0;  // net
    double ustproz = 0;
    double skontoproz = 0;
    double ebrgbetrag = 0; // total as booked
};

// Gross, VAT and discount of a list row (the hidden number columns).
struct Listenbetrag {
    double brutto = 0;
    double mwst = 0;
    double skonto = 0;
};

// A single position: gross is the stored total, VAT round(net × rate / 100),
// the discount round(gross × discount rate / 100).
Listenbetrag einzelbetrag(const Rechnungsposten &p);

// A split invoice summed over all its stored positions: gross the sum of the
// totals, VAT the sum of each position's rounded VAT, the discount taken on
// each position's net plus VAT.
Listenbetrag splitbetrag(const QList<Rechnungsposten> &positionen);

// The five sums under the list ("Netto", "MWST", "Brutto", "abzgl. Skonto",
// "GESAMT"): per row net = gross − VAT, total = gross − discount. Cancelled
// positions and cancel copies count like all others.
struct Listensummen {
    double netto = 0;
    double mwst = 0;
    double brutto = 0;
    double skonto = 0;
    double gesamt = 0;
};
Listensummen listensummen(const QList<Listenbetrag> &zeilen);

// Whether a selected position may be cancelled, checked in this order: the
// disposition invoiced onward, then the position already cancelled or itself
// a cancel copy (its invoice number ends in "*"). An empty `meldung` with
// `stornieren` set opens the booking form to cancel.
struct Stornopruefung {
    bool stornieren = false;
    QString meldung;
};
Stornopruefung stornoPruefen(const QDate &stornodat, const QString &rgnr, bool dispositionWeiterberechnet);

} // namespace vz::buch
