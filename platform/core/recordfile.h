#pragma once

#include <QByteArray>
#include <QString>

namespace vz {

// Appends `record` at the end of the file at `path` as one write, under an
// exclusive lock on the file, so that appends of several processes (and
// workstations on a shared folder) never overwrite, split or mix each other.
// The file is created when missing, never emptied, and closed again at once.
// A record is written whole or not at all: when the write does not complete
// (a full disk), the file is cut back to the length it had before, so no part
// of a record stays. Answers false when the file can be neither opened nor
// created, or the record was not written.
[[nodiscard]] bool appendRecord(const QString &path, const QByteArray &record);

} // namespace vz
