#pragma once

// Fixed-price positions taken over from the order's offer or from its request,
// as values: the form reads the offer's head, items and lines (or the
// request's catalogue lines) and gets the list's rows from here. Every row
// keeps the source's stored total until it is saved or changed.

#include "platform/db/result.h"
#include "programs/buchutil/festpreise.h"

#include <QList>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

namespace vz::buch {

// One line of an offer item, of the kind of the table it was read from.
struct Angebotszeile {
    enum Art { Person = 1, Fahrzeug = 2, Material = 3, Fremdrechnung = 4 };
    Art art = Person;
    int key = 0;      // the line key (four characters in the offer's keys)
    QString pos, bez, text, ustcNr;
    double anzstd = 0, estdsatz = 0; // staff and vehicles by the hour
    double km = 0, ekmsatz = 0;      // vehicles by distance
    double menge = 0, eeinzelpreis = 0;
    int einheit = 0;
    double egesamt = 0;
};

// An offer item with its lines (of every kind, in the order they were read).
struct Angebotsposten {
    int nr = 0;
    QString pos;
    QString posi;     // references of the item's lines, one per line
    QString dispText;
    double ebgpers = 0, ebgfuma = 0, ebgarti = 0, ebgrech = 0;
    double menge = 0;
    int einheit = 0;
    QList<Angebotszeile> zeilen;
};

struct Angebot {
    int nr = 0;
    QString kopftext;
    bool opos = false; // an offer without references: each item's first line of each kind
    QString ustcNr;
    QList<Angebotsposten> posten; // in the order of their `pos`
};

// The rows an offer gives, numbered from 1, all of kind "AN":
// - with references (`opos` false, `kurz` false): per item, per reference
//   line of `posi` (first character the kind: "1" staff, "2" vehicle, "3",
//   "5", "6" material, "4" outside invoice; the last four the line key; lines
//   shorter than two characters skipped) the referenced line, when it exists;
// - condensed (`opos` false, `kurz` true): one row per item, its quantity and
//   unit (1 for 0), its description the item text on one line, its total the
//   four amounts, its VAT code the head's;
// - without references (`opos` true): per item its first staff, vehicle,
//   material and outside-invoice line, in that order.
// An item whose quantity is not 1 gets the unit price that gives its total
// (total / quantity, four decimals), so that the saved value matches the
// offer.
QList<Festpreisposition> angebotspositionen(const Angebot &angebot, bool kurz);

// Reads offer `nr` from a session on the offer database: the head, its items
// in the order of their `pos` and each item's lines of the four kinds in the
// order of their place (`lfd_nr`); nothing when there is no such head.
vz::db::Result<std::optional<Angebot>> angebotLesen(vz::db::Session &angebote, int nr);

// A catalogue line of the request (`auftkarb`) not yet given to an order.
struct Anfragezeile {
    int lfdNr = 0;
    QString pos, karbNr, bez, text, ustcNr;
    double menge = 0, epreis = 0, gpreis = 0;
    int einheit = 0;
};

// The rows of the request's lines: kind "LV", the line's own running number.
QList<Festpreisposition> anfragepositionen(const QList<Anfragezeile> &zeilen);

} // namespace vz::buch
