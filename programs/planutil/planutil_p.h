#pragma once

// What the plan procedures share inside the library.

#include "platform/db/result.h"
#include "platform/db/session.h"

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
// One level over the user's action in the caller's session (nested in its
// level): `arbeit` changes the buffers, the aliases are written into the
// level, `nachher` runs after the outermost commit. On any refusal the level
// rolls back and the aliases revert, so a retry writes once.
vz::db::Status inEinemLevel(vz::db::Session &s, const QStringList &aliases,
                            const std::function<vz::db::Status()> &arbeit, std::function<void()> nachher = {});
// The web mirror is on: setting `mobil` "1", not at installation DmsD3.
bool spiegelAn();

} // namespace planintern
