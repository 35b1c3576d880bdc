#pragma once

#include "platform/db/cursor.h"

#include <QList>

namespace vz::db {

// Removes every row of a cursor as removeRecords does (a working cursor is
// emptied, a buffered one has every row marked deleted); a refused read or
// removal is answered and leaves the rows as they were.
inline Status emptyCursor(Cursor &c)
{
    QList<qint64> alle;
    for (Status s = c.first(); c.onRow(); s = c.skip()) {
        if (!s)
            return s;
        alle.append(c.recno());
    }
    return c.removeRecords(alle);
}

} // namespace vz::db
