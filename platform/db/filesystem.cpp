/*
 * Finds out which type of filesystem holds a folder and tells whether a type name stands for a
 * network filesystem. filesystemType() asks the kernel through statfs and looks the magic number
 * up in a table; for FUSE, whose one number covers many filesystems, it reads the type from the
 * mount list instead. isNetworkFilesystem() takes names of both kinds, plain ones and those
 * beginning with "fuse.".
 */
#include "platform/db/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace vz::db {

namespace {

struct Magic {
    unsigned long value;
    const char *name;
};

// statfs magic numbers of the filesystems the probe names.
constexpr Magic kMagics[] = {
    {0xEF53UL, "ext4"},        {0x58465342UL, "xfs"},     {0x9123683EUL, "btrfs"},
    {0x01021994UL, "tmpfs"},   {0x794C7630UL, "overlay"}, {0x2FC12FC1UL, "zfs"},
    {0x6969UL, "nfs"},         {0x517BUL, "smbfs"},       {0xFF534D42UL, "cifs"},
    {0xFE534D42UL, "smb2"},    {0x01021997UL, "9p"},      {0x5346414FUL, "afs"},
    {0x6B414653UL, "afs"},     {0x73757245UL, "coda"},    {0x564CUL, "ncpfs"},
    {0x00C36400UL, "ceph"},    {0x0BD00BD0UL, "lustre"},  {0x47504653UL, "gpfs"},
    {0x01161970UL, "gfs2"},    {0x7461636FUL, "ocfs2"},   {0x19830326UL, "beegfs"},
    {0xAAD7AAEAUL, "panfs"},
};
// Kept out of the table because a match leads to mountType() rather than to a fixed name.
constexpr unsigned long kFuseMagic = 0x65735546UL;

// The type of the mount that holds `path` according to /proc/self/mountinfo
// (for FUSE, where the magic number does not tell which filesystem it is).
QString mountType(const QString &path)
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("fuse");
    // The answer when no mount matches. Without a subtype after a dot, isNetworkFilesystem() does
    // not count it as a network filesystem.
    QString best = QStringLiteral("fuse");
    qsizetype bestLength = -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // A varying number of optional fields precedes the lone "-", so the type is found relative
        // to it: in "36 35 0:40 / /mnt rw - fuse.sshfs ..." field 4 is the mount point and the
        // field after the dash the type.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        // mount points escape blanks and the like as octal "\040"
        QString point = QString::fromUtf8(fields[4]);
        point.replace(QLatin1String("\\040"), QLatin1String(" "));
        // The slash is added before comparing so that a mount at /mnt/a does not claim /mnt/ab.
        const bool inside = path == point || point == QLatin1String("/")
                            || path.startsWith(point.endsWith(u'/') ? point : point + u'/');
        // The deepest mount wins: for /mnt/a/x the entry "/mnt/a" (6 characters) replaces "/" (1),
        // in whichever order they are listed.
        if (inside && point.size() > bestLength) {
            bestLength = point.size();
            best = QString::fromUtf8(fields[dash + 1]);
        }
    }
    return best;
}

} // namespace

QString filesystemType(const QString &folder)
{
    // Resolves symbolic links, so the path can be compared with mount points. It is empty for a
    // folder that does not exist, and the caller then gets an empty type, as after a failed
    // statfs.
    const QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        return QString();
    struct statfs st {};
    if (::statfs(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    // Cut to 32 bits because f_type may be signed: a number with its top bit set, such as
    // 0xFF534D42, could otherwise arrive sign-extended and miss its table entry.
    const unsigned long magic = static_cast<unsigned long>(st.f_type) & 0xFFFFFFFFUL;
    if (magic == kFuseMagic)
        return mountType(path);
    for (const Magic &m : kMagics)
        if (m.value == magic)
            return QString::fromLatin1(m.name);
    // An unlisted number is returned as hexadecimal text, for example "0x1234", which
    // isNetworkFilesystem() answers with false.
    return QStringLiteral("0x%1").arg(magic, 0, 16);
}

bool isNetworkFilesystem(const QString &type)
{
    static const QStringList kernel = {
        QStringLiteral("nfs"),    QStringLiteral("nfs4"),   QStringLiteral("smbfs"),  QStringLiteral("smb"),
        QStringLiteral("smb2"),   QStringLiteral("smb3"),   QStringLiteral("cifs"),   QStringLiteral("9p"),
        QStringLiteral("afs"),    QStringLiteral("coda"),   QStringLiteral("ncpfs"),  QStringLiteral("ncp"),
        QStringLiteral("ceph"),   QStringLiteral("lustre"), QStringLiteral("gpfs"),   QStringLiteral("gfs2"),
        QStringLiteral("ocfs2"),  QStringLiteral("beegfs"), QStringLiteral("panfs"),  QStringLiteral("glusterfs"),
        QStringLiteral("davfs"),
    };
    // Names as they stand after the "fuse." prefix, compared whole.
    static const QStringList fuse = {
        QStringLiteral("sshfs"),     QStringLiteral("glusterfs"), QStringLiteral("s3fs"),
        QStringLiteral("rclone"),    QStringLiteral("gcsfuse"),   QStringLiteral("davfs"),
        QStringLiteral("ceph-fuse"), QStringLiteral("cephfs"),    QStringLiteral("smbnetfs"),
        QStringLiteral("curlftpfs"), QStringLiteral("httpfs"),    QStringLiteral("juicefs"),
        QStringLiteral("goofys"),    QStringLiteral("mfs"),       QStringLiteral("moosefs"),
        QStringLiteral("lizardfs"),  QStringLiteral("cifs"),      QStringLiteral("nfs"),
    };
    const QString t = type.toLower();
    if (kernel.contains(t))
        return true;
    // "fuse.sshfs" is looked up as "sshfs". A plain "fuse" or "fuseblk" lacks the dot and falls
    // through to false.
    if (t.startsWith(QLatin1String("fuse.")))
        return fuse.contains(t.mid(5));
    return false;
}

} // namespace vz::db
