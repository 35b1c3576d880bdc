#pragma once

#include "platform/db/cursor.h"

namespace vz::db {

// Cursor::text of the current row of `c`; "" without a cursor or without a
// current row (not the padded empty value that Cursor::text gives there): for
// a form's table that may be closed or standing at its end.
inline QString textOnRow(const Cursor *c, QAnyStringView field)
{
    return c && c->onRow() ? c->text(field) : QString();
}

} // namespace vz::db
