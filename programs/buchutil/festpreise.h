#pragma once

// The positions of a fixed-price booking as typed rows: a catalogue position
// ("LV"), another service typed in ("SP") or a position taken from an offer
// ("AN"), stored as material lines of kind 4 (own) or 5 (from an offer). The
// list's cells and the text lines below a row are formatted from the row and
// never read back, so each row keeps its own long text and formulas whatever
// is added, changed or removed.

#include "platform/db/cursor.h"

#include <QList>
#include <QString>

#include <optional>

namespace vz::buch {

struct Festpreisposition {
    QString art;          // "LV", "SP" or "AN"
    int lfdNr = 0;        // running number shown (two digits)
    QString pos;          // position text, up to 10 characters
    QString karbNr;       // catalogue number ("LV")
    QString bez;          // description
    double menge = 0;
    int einheit = 0;      // unit number (`artieinh`)
    double epreis = 0;    // unit price, four decimals
    QString ustcNr;       // VAT code; "0" and nine blanks means none
    int angekopfNr = 0;   // offer, item and line key of a position from an offer
    int angedispNr = 0;
    int poskey = 0;
    QString text;         // long text
    QString aufmass;      // measurement formulas, one per line
    // The total a row taken from an offer or a request carries until it is
    // saved or changed in the entry (the source's stored total).
    std::optional<double> uebernommeneSumme;

    // The taken-over total while there is one, else quantity × unit price
    // rounded to cents.
    double gesamt() const;
    // The offer reference of the list's last column: offer and item number
    // right-aligned in six characters each, the line key in four digits with
    // leading zeros; blank for a row not taken from an offer.
    QString angebotsbezug() const;
};

// The VAT code that means none.
QString ohneUmsatzsteuer();

// A stored line's kind: "LV" with a catalogue number, else "AN" with an
// offer, else "SP" (so a hand-typed "AN" comes back as "SP", an "SP" given a
// catalogue number as "LV").
QString festpreisart(const QString &artiNr, int angekopfNr);

// The stored fixed-price line (`auftarti` of kind 4 or 5) as a position.
Festpreisposition festpreisAusZeile(const vz::db::RowValues &zeile);

// The stored kind of a position: 5 for one taken from an offer, else 4.
int festpreisArtiart(const Festpreisposition &p);

// The sum of the positions' totals.
double festpreissumme(const QList<Festpreisposition> &positionen);

// The entry's check before it is taken into the list: "Sie müssen einen
// Festpreis auswählen!" for "LV" without catalogue number (before the
// quantity), "Sie müssen die Menge eintragen!" for quantity 0, else "".
QString festpreisPruefen(const QString &art, const QString &karbNr, double menge);

// The input masks of quantity and unit price: seven whole places and two
// decimals ("9,999,999.99"), at installations with three quantity decimals
// five and three ("99,999.999"); unit prices "999,999.9999".
QString festpreisMengenmaske(bool dreiNachkommastellen);
QString festpreisPreismaske();

// Removes the row at `index` (its own texts go with it) and renumbers
// nothing: the running numbers stay as they were shown. Answers the row to
// highlight afterwards (the one now at that place, else the last; -1 when
// the list is empty).
int festpreisEntfernen(QList<Festpreisposition> &positionen, int index);

} // namespace vz::buch
