#pragma once

#include "platform/db/result.h"

class QSqlError;

namespace vz::db {

enum class Engine { Sqlite, Postgres };

// The numbers glError shows for failures of the data layer.
namespace errc {
// A row with the same key of a unique tag is already stored.
inline constexpr int DuplicateKey = 1884;
// A lock (table or row) was not obtained within the lock wait.
inline constexpr int Locked = 109;
// A number does not fit the width of its field.
inline constexpr int NumericOverflow = 39;
// A value of the wrong kind for its field (text for a number, ...).
inline constexpr int DataType = 9;
// The file in the data folder is not a database.
inline constexpr int NotADatabase = 15;
// The database cannot be used: configuration, location, encoding, missing tables.
inline constexpr int Setup = 1705;
// A dictionary file is faulty.
inline constexpr int Dictionary = 1706;
// Any other failure of the engine; the text is the engine's own.
inline constexpr int Engine = 1526;
// A check that runs inside a save (work bound to a pending change) refused
// it; the text is the check's own message to the user.
inline constexpr int CheckRefused = 1539;
} // namespace errc

// The text of error 1884.
QString duplicateKeyText();
// The text of a lock that was not obtained.
QString lockedText();

// Maps a failure reported by Qt SQL to the error glError shows. `context`
// (optional) is put in front of the engine's text for "any other" failures.
Error mapSqlError(Engine engine, const QSqlError &error, const QString &context = {});

// An error of the data layer itself (no engine code).
Error makeError(int number, const QString &text);

// A rollback after a failure that failed as well: the caller reports the
// first failure, this one goes to the log (the abandon() of connections and
// levels).
void logFailedRollback(const Error &error);

} // namespace vz::db
