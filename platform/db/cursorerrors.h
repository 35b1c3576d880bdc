#pragma once

#include "platform/db/errors.h"

// The numbers glError shows for refusals of data sessions and cursors (the
// numbers the old platform gave the same refusals).
namespace vz::db::errc {
// The cursor stands past its last row (or before its first): no current row.
inline constexpr int EndOfFile = 4;
// A record number that the table does not hold.
inline constexpr int RecordOutOfRange = 5;
// A field the table does not have.
inline constexpr int FieldNotFound = 12;
// An alias that is not open in the session.
inline constexpr int AliasNotFound = 13;
// An alias that is already open in the session.
inline constexpr int AliasInUse = 24;
// A seek on a cursor without an order (tag).
inline constexpr int NoOrder = 26;
// A cursor opened read-only is not changed.
inline constexpr int ReadOnly = 111;
// A tag the table does not have.
inline constexpr int TagNotFound = 1683;
} // namespace vz::db::errc
