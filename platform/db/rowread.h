#pragma once

// Readers of one column of a row Session::queryRows() hands (the statement as
// the engine holds its row): nothing converted but what is asked for.

#include "platform/db/connection.h"
#include "platform/db/fields.h"

#include <QDate>
#include <QString>

namespace vz::db {

// The column's text as the engine holds it (a null as the empty text), cut to
// `width` characters when given.
QString rowText(const Statement &row, int column, int width = -1);
// The column's date (null or empty: the invalid date).
QDate rowDate(Engine engine, const Statement &row, int column);

} // namespace vz::db
