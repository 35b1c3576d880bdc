#pragma once

#include <QString>

#include <functional>

namespace vz::db {

// The type of the filesystem that holds `folder`, as the system names it
// ("ext4", "xfs", "nfs", "cifs", "smb2", "9p", "fuse.sshfs", ...); a type the
// probe has no name for is its magic number ("0x1234abcd"); "" when `folder`
// cannot be examined.
QString filesystemType(const QString &folder);

// True for filesystems that reach another machine (NFS, SMB/CIFS, 9p, AFS,
// Ceph, cluster filesystems, network FUSE filesystems such as sshfs).
bool isNetworkFilesystem(const QString &type);

// Answers the filesystem type of a folder; tests put in one that simulates a
// network drive.
using FilesystemProbe = std::function<QString(const QString &folder)>;

} // namespace vz::db
