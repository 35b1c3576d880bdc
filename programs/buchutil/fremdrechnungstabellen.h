#pragma once

#include "platform/db/dataenvironment.h"

#include <QList>

namespace vz::buch {

// The set of open tables of the incoming-invoice list, in which the split
// booking form works as a hosted form: it opens no tables of its own, so the
// set holds what it and its lookup fields use. All buffered but the
// supplier's VAT codes.
class Fremdrechnungstabellen {
public:
    static QList<vz::db::CursorObject> cursorObjekte();
};

} // namespace vz::buch
