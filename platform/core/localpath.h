#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vz {

// Path texts of settings and files (the ini file, settings memos, import
// files) are written the Windows way: "..\dat\", "X:\vazido\dat",
// "\\server\share\dat", or with "/". This module turns them into paths of
// this machine:
//   - "\" and "/" both separate;
//   - a relative path resolves against a base folder (the installation folder,
//     which is the program's working folder);
//   - a drive letter or a UNC prefix maps through a DriveMap; a path on a drive
//     or share that the map does not know is refused, never guessed;
//   - the path is looked up ignoring case (see findExisting), so that
//     "..\DAT\" finds the folder "dat"; what does not exist keeps the case
//     given, so a new file is created with the name as written.

// How drive letters and UNC prefixes map to folders of this machine, read
// from a text of entries "prefix=folder" separated by ";":
//     X:=/srv/vazido;\\server\share=/mnt/share
// A prefix is a drive letter with its colon ("X:"), optionally followed by
// folders ("X:\vazido"), or a UNC prefix of a server, optionally followed by
// the share and folders ("\\server", "\\server\share"); "/" separates there
// as well. Drive letters, server, share and folder names of a prefix ignore
// case. When several prefixes fit a path, the longest wins; a later entry of
// the same prefix replaces an earlier one. The folder is a path of this
// machine (a relative one resolves against the base folder like any path).
class DriveMap {
public:
    DriveMap() = default;
    explicit DriveMap(const QString &entries);

    bool isEmpty() const { return m_entries.isEmpty(); }
    // The entries that could not be read (no "=", no drive or UNC prefix, no
    // folder, or a folder that is itself on a drive letter or share), as
    // written, trimmed.
    const QStringList &faultyEntries() const { return m_faulty; }

    struct Entry {
        QStringList prefix; // "x:" or "//server", then folder names; lower case
        QString folder;     // "/" separated, as written
    };
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
    QStringList m_faulty;
};

// The outcome of toLocalPath.
struct LocalPath {
    // The path on this machine: absolute, "/" separated, cleaned of "." and
    // "..", without a trailing "/" (except the root "/"). Empty when the path
    // could not be mapped.
    QString path;
    // The drive ("X:") or UNC prefix ("\\server\share") of a path that no
    // entry of the map covers; empty when the path was mapped.
    QString unmapped;

    bool ok() const { return unmapped.isEmpty(); }
};

// Turns `text` (trimmed of blanks first) into a path of this machine. `base`
// is the absolute folder a relative path resolves against; an empty text
// names `base` itself. The result is looked up with findExisting.
LocalPath toLocalPath(const QString &text, const DriveMap &drives, const QString &base);

// The existing file or folder for an absolute, "/"-separated path, looked up
// component by component: a component that exists exactly as written is
// taken; otherwise an entry of that folder whose name differs only in case
// (the first in name order, when several do). From the first component that
// does not exist in any case, the rest stays as given, so a file created
// under the answer gets the name as written.
QString findExisting(const QString &path);

} // namespace vz
