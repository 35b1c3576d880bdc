#pragma once

#include "platform/db/dataenvironment.h"
#include "platform/db/result.h"
#include "programs/lagerutil/bestellung.h"

#include <QList>
#include <QString>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::lager {

// The set of open tables of the purchase-order list, in which the
// purchase-order card and the price-request dialog work as hosted forms, and
// the card's line cursor `curBestBe`. The list also starts delivery notes
// from a purchase order, so the set holds the delivery-note card's tables
// (Lieferbelegtabellen) as well, with its line cursor.
class Bestelltabellen {
public:
    // The card's line cursor.
    static const QString kZeilencursor; // "curBestBe"

    // The delivery-note set and the text modules of the card's header and
    // footer texts; `bestkopf` first, the alias the list selects.
    static QList<vz::db::CursorObject> cursorObjekte();
    // Creates the empty line cursor in the session of the open tables (again
    // empty when it exists already); each column has the type of the field of
    // `bestbewe` (or of the storage place's and unit's names) it mirrors, its
    // tag curBestBe_1 orders by position.
    static vz::db::Result<vz::db::Cursor *> zeilencursorAnlegen(vz::db::Session &sitzung);

    // Creates the line cursor again and fills it with the stored lines of
    // order `best_nr` in position order: an article line takes the article's
    // current unit (its stored unit when the article is gone), a free line
    // its stored unit; the unit's text and the storage place's name are read
    // along (a few keyed statements, not one per line).
    static vz::db::Result<vz::db::Cursor *> zeilenLaden(vz::db::Session &sitzung, qint64 best_nr);
    // A row of the line cursor as the card saves it (`arti_bez` is `bez`,
    // `epreis` is `preis`; the names shown are not stored).
    static Bestellzeile gespeicherteZeile(const vz::db::RowValues &zeile);
    // What the totals read of a row of the line cursor.
    static Positionswert posten(const vz::db::RowValues &zeile);
};

} // namespace vz::lager
