#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::office {

// Zip archives: packing files into an archive, replacing and deleting members,
// listing them and unpacking them into a folder. An archive is a file or the
// bytes of a binary memo field (see ZipArchive).
//
// Protection. Members are written protected with a password when one is given,
// by the method of ZipProtection (traditional PKWARE encryption unless told
// otherwise: the method that the zip programs of older installations and of
// the devices read and write). Reading accepts unprotected members, members
// under traditional encryption and members under WinZip AES, AE-1 and AE-2
// (whose CRC field is 0: its HMAC authenticates it); the password is handed
// to the library as Windows-1252 bytes, the way Windows programs encrypt. An
// empty password writes unprotected members, and a protected member then
// cannot be read.
//
// Member names. Names are "/" separated; a "\" in a stored name (Windows
// programs) counts as "/". A name in ASCII is written as it is, with DOS as
// the system of origin; any other name in UTF-8 with the language-encoding
// flag and Unix as the system of origin, so that Debian's unzip, 7-Zip and
// the Windows archive folder restore it (a replaced member takes that form).
// Reading decodes flagged names as UTF-8, other names as UTF-8 when they are
// valid UTF-8, otherwise as code page 437 (what older zip programs wrote).
//
// Unpacking guard. An archive is unpacked only inside its target folder: when
// any member name is absolute ("/x", "C:\x", "C:x", "\\server\x") or holds a
// ".." component, the archive is refused and nothing of it is written. The
// members are first written whole into a hidden work folder inside the target
// folder and then renamed into place, so a damaged archive or a wrong password
// leaves the target folder as it was.
//
// Every failure answers a German message that names the archive (never the
// password); nothing fails silently.

enum class ZipEncryption {
    Traditional, // traditional PKWARE encryption ("ZipCrypto")
    Aes256,      // WinZip AES with a 256-bit key
};

// The password of an archive and the method with which new members are
// written. An empty password: members are written unprotected.
struct ZipProtection {
    QString password;
    ZipEncryption method = ZipEncryption::Traditional;
};

// The outcome of an operation: an empty error text on success, otherwise the
// German message. `count` tells how many members were written, deleted or
// unpacked.
struct ZipResult {
    QString error;
    int count = 0;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

struct ZipMember {
    QString name;       // "/" separated; a folder ends in "/"
    qint64 size = 0;    // unpacked size in bytes
    QDateTime modified; // local time as stored
    bool encrypted = false;
    bool folder = false;
};

// How files are named and chosen when they are packed.
enum class ZipNames {
    Bare,           // the file name only, without any folder
    RelativeFolders // the path below the folder of the file argument
};

struct ZipAddOptions {
    ZipProtection protection;
    ZipNames names = ZipNames::Bare;
    // A pattern also matches the files of every sub-folder (their folders
    // become members too). Only with ZipNames::RelativeFolders.
    bool subFolders = false;
    // Replace only the members that the archive already holds, and only by a
    // file that is newer than the member; add no member.
    bool freshenOnly = false;
};

struct ZipExtractOptions {
    ZipProtection protection; // the method is not used for reading
    // The members to unpack, compared with the member names ignoring case;
    // empty unpacks all of them.
    QStringList only;
};

// An archive: a file, or the bytes of an archive held in memory.
class ZipArchive {
public:
    // The archive file at `path` (a path of this machine). Packing creates it
    // when it does not exist; the file is replaced only as a whole, when the
    // changed archive has been written completely (the old one stays on any
    // failure). An existing file that is no zip archive is never overwritten.
    explicit ZipArchive(const QString &path);
    // The archive held in `*bytes`; packing and deleting change `*bytes` (only
    // on success). An empty array is an archive without members. `bytes` must
    // outlive the object. `shownName` names it in messages.
    explicit ZipArchive(QByteArray *bytes, const QString &shownName = {});

    // Packs the files that `fileArgument` names: a file, a folder (all its
    // files) or a pattern with "*" and "?" in its last component, matched
    // ignoring case ("*.*" also matches names without an extension). A folder
    // or pattern takes ordinary files only, no hidden ones ("."), and no
    // folders reached through a link. The archive itself is never packed. A
    // member of the same name is replaced. It is a failure when no file is
    // found (the archive stays unchanged).
    ZipResult addFiles(const QString &fileArgument, const ZipAddOptions &options) const;

    // Adds or replaces the member `name` with `content`, stamped with the
    // system's clock (vz::Clock).
    ZipResult addData(const QString &name, const QByteArray &content, const ZipProtection &protection) const;

    // Deletes the members whose names match `pattern` ("*" and "?", ignoring
    // case, "*" also across "/"). No matching member is no failure (count 0).
    // Deleting the last member removes the archive file (the bytes become
    // empty).
    ZipResult remove(const QString &pattern) const;

    // The members in archive order.
    ZipResult list(QList<ZipMember> *members) const;

    // True when the archive holds a member of that name (ignoring case; "\"
    // counts as "/"). False also when the archive cannot be read.
    bool contains(const QString &name) const;

    // Unpacks the members into `targetFolder` (created when missing), each
    // under its name below the folder; files already there are replaced. See
    // the unpacking guard above.
    ZipResult extract(const QString &targetFolder, const ZipExtractOptions &options) const;

    QString shownName() const;

private:
    QString m_path;
    QByteArray *m_bytes = nullptr;
    QString m_shown;
};

// The member name checked by the unpacking guard: "/" separated, "." and empty
// components dropped. Empty when the name is absolute or holds "..".
// `*unsafe` (when given) tells these apart from a name that holds nothing.
QString zipSafeMemberName(const QString &name, bool *unsafe = nullptr);

} // namespace vz::office
