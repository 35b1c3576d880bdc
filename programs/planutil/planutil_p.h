#pragma once

// What the plan procedures share inside the library.

#include "platform/db/result.h"

#include <QList>
#include <QString>

namespace vz::db {
class Cursor;
}

namespace planintern {

// A refusal with a German text of its own (shown by its message alone).
vz::db::Error verweigert(const QString &text);
// Seeks the plan exactly in the caller's `auftplan`, in order `auftplan_1`.
vz::db::Result<bool> planSuchen(vz::db::Cursor &plan, const QString &auft_nr, int plan_nr);
// The web mirror is on: setting `mobil` "1", not at installation DmsD3.
bool spiegelAn();

} // namespace planintern
