#pragma once

#include "platform/db/dataenvironment.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::lager {

// The set of open tables of the stock-document overview, in which the
// delivery-note card and the invoice assignment dialog work as hosted forms:
// they open no tables of their own. The overview designs its data environment
// from cursorObjekte() and creates the card's line cursor once the tables are
// open; a form that hosts the card (the purchase-order list) does the same.
class Lieferbelegtabellen {
public:
    // The card's line cursor.
    static const QString kZeilencursor; // "curLiBe"

    // The tables with their aliases and orders: buffered where the card
    // writes, read-only where it only looks up (tax codes, storage places).
    static QList<vz::db::CursorObject> cursorObjekte();
    // Creates the empty line cursor in the session of the open tables (again
    // empty when it exists already); its tag curLiBe_1 orders by position.
    static vz::db::Result<vz::db::Cursor *> zeilencursorAnlegen(vz::db::Session &sitzung);
};

} // namespace vz::lager
