#pragma once

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>

namespace vz::db {

class Session;

// Views: working cursors filled by a query that the cursor keeps, so that the
// query can be run again (REQUERY). A view holds its rows in the order the
// query gave them and has no tags; its record numbers are those of a working
// cursor (new ones after each requery), so procedures that go back to "the
// same record" after a requery use the row's position (rowPosition,
// goToPosition).

// Opens a view under `alias`: a working cursor made from `query`
// (Session::createCursorFromQuery), which remembers the query.
Result<Cursor *> openView(Session &session, const QString &alias, const Query &query,
                          const QList<FieldDef> &fields = {}, const CursorOptions &options = {});

// Whether `cursor` is a view opened by openView.
bool isView(const Cursor &cursor);

// Runs the view's query again and puts its result in place of the cursor's
// rows, inside one transaction level: when the query fails, the rows stay as
// they were. A view that holds unsaved changes is refused (they would be lost),
// and so is a cursor that is not a view. The cursor then stands before its
// first row; the answer is the number of rows.
Result<qint64> requery(Cursor &cursor);

// The position (1, 2, ...) of the current row among the rows the cursor shows
// in table order; 0 before the first and past the last row.
Result<qint64> rowPosition(Cursor &cursor);
// Goes to the row at `position` in table order (the last row when there are
// fewer); past the last row when the cursor shows none.
Status goToPosition(Cursor &cursor, qint64 position);

} // namespace vz::db
