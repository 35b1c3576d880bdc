#pragma once

#include <QByteArray>
#include <QString>

namespace vz {

// Appends `record` at the end of the file at `path` as one write, under an
// exclusive lock on the file, so that appends of several processes (and
// workstations on a shared folder) never overwrite, split or mix each other.
// The file is created when missing, never truncated, and closed again at once.
// Answers false when the file can be neither opened nor created, or the write
// did not complete.
bool appendRecord(const QString &path, const QByteArray &record);

} // namespace vz
