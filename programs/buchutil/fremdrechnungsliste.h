#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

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

// One row of the list as values: a single position, or a split invoice
// summed over all its stored positions (`summiert`). The list shows
// `spalten()`; sums, sorting, print and spreadsheet take the values.
struct Rechnungszeile {
    bool splitt = false;   // the position has a split key
    bool summiert = false; // one row for the whole split invoice
    QString rgnr;
    QDate rgdat;
    QDate faelligdat;
    QString liefNr;
    QString liefName;      // name1, name2, name3 trimmed, joined by one blank
    Listenbetrag betrag;
    bool disposition = false; // the position's disposition is stored
    bool fakturiert = false;  // the disposition was invoiced onward
    bool integriert = false; // taken by an interface batch
    QDate stornodat;
    QString uhstNr;        // "*" on a summed row
    QString auftNr;        // "*" on a summed row
    QString text;          // the booking text on one line, at most 100 characters; "*" on a summed row
    QDate dispdat;
    int dispNr = 0;        // 0 on a summed row
    // the position's own figures (0 on a summed row)
    double ergbetrag = 0;
    double ebrgbetrag = 0;
    double ustproz = 0;
    QString splitschluessel; // the 38 characters; empty for a single booking

    // Order number (20) and disposition number (6): the row's position;
    // empty for a summed row.
    QString schluessel() const;
    // The list's 21 columns: marks (1, 8, 9) as "1" or "", the dates as
    // dd.mm.yyyy (16 to 18 as yyyymmdd), the gross by its picture, 19 to 21 as
    // 15-character numbers.
    QStringList spalten() const;
};
inline constexpr int kRechnungsspalten = 21;

// The rows of the positions of working cursor `cursor` (all fields of
// `auftrech`), in its order. With `splitAlsEine` each split invoice is one
// summed row where it is met first, summed over every stored position of its
// key, also those the cursor does not hold. Suppliers, dispositions and split
// positions are read in one statement each.
vz::db::Result<QList<Rechnungszeile>> rechnungszeilen(vz::db::Session &sitzung, const QString &cursor,
                                                       bool splitAlsEine);

// The stored position of a disposition as a single row (none when it is not
// stored).
vz::db::Result<QList<Rechnungszeile>> rechnungsposition(vz::db::Session &sitzung, const QString &auftNr, int dispNr);

// The stored positions of a split invoice, single rows in position order.
vz::db::Result<QList<Rechnungszeile>> splitpositionen(vz::db::Session &sitzung, const QString &splitschluessel);

} // namespace vz::buch
