#pragma once

#include "platform/db/database.h"
#include "platform/db/result.h"

#include <QString>

// Whole-file work on an SQLite database: its integrity check, a consistent
// copy into another file, and the log written into the file before the file
// is moved. Each answers a German message naming the file on failure.
namespace vz::db {

// SQLite's integrity check of the database: an empty text when it passes,
// otherwise the first problem SQLite names.
Result<QString> sqliteIntegrityProblem(Database &db);

// Copies the database into the new file `target` through SQLite's backup
// interface: one consistent snapshot, while others may go on writing. An
// existing `target` is refused; a failed copy leaves no file.
Status sqliteBackupTo(Database &db, const QString &target);

// Writes the write-ahead log into the database file and empties it
// (checkpoint TRUNCATE); refused while another connection still reads.
Status sqliteCheckpoint(Database &db);

} // namespace vz::db
