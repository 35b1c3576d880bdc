#pragma once

// The tables a booking of tours and batches reads its rates, day models and
// names from. Internal to programs/buchutil.

#include "platform/db/result.h"

namespace vz::db {
class Session;
}

namespace vz::buch::intern {

// Opens in the caller's session, before any transaction level, those of `pers`,
// `mtpers`, `lobe`, `aart`, `fuma`, `fumavesa` and `zson` that are not open
// yet and that the database has.
vz::db::Status lesetabellenOeffnen(vz::db::Session &s);

} // namespace vz::buch::intern
