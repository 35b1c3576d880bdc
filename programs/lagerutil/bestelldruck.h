#pragma once

#include "platform/db/result.h"

#include <QString>

#include <optional>

namespace vz::db {
class Cursor;
class Session;
}

// The print record of a purchase order, for the purchase order itself and
// for a price request to one supplier. The list stbestue and its print
// panel hand the order over as a selection key (setting `toRepoSeek`, or
// `ToAwKey` from the panel); the report form `awbestell` (forms/lager) reads
// it and prints the layout of the catalogue entry (setting
// `bestellscheinformular`, "QLAGER    120").
namespace vz::lager {

struct Bestelldruckauswahl {
    qint64 best_nr = 0;
    // a price request: the supplier it goes to; empty: the purchase order to
    // its own supplier
    QString anfrageAn;
};

// The selection key: "BEST", the order number right-aligned in 6, then for a
// price request the supplier's number (10 characters).
QString bestelldruckSchluessel(const Bestelldruckauswahl &auswahl);
// The key read back; nothing when it names no order.
std::optional<Bestelldruckauswahl> bestelldruckAuswahl(const QString &schluessel);

// Fills the working cursor `curDrucken` of `sitzung` (made anew): one row per
// line in position order (one row with empty line fields for an order without
// lines), each carrying the heading `ueberschrift` ("Bestellschein" or
// "Preisanfrage"), `anfrage` ("J" for a price request), the header's fields
// and the addressee (the supplier's number, names, street, postal code, town
// and first contact: the order's own supplier, or the request's). Answers the
// cursor; nullptr when the order is not stored.
vz::db::Result<vz::db::Cursor *> bestelldruckFuellen(vz::db::Session &sitzung, const Bestelldruckauswahl &auswahl);

} // namespace vz::lager
