#include "platform/report/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz::report {

namespace {

// The process's umask. Read from the process status where the system gives
// it there, as setting it to read it back is not safe while other threads
// create files.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

OutputFile::OutputFile(QString target) : m_target(std::move(target)) {}

OutputFile::~OutputFile() = default; // QTemporaryFile removes an uncommitted file

QString OutputFile::writeError() const
{
    return QStringLiteral("Die Datei '%1' kann nicht geschrieben werden.").arg(m_target);
}

bool OutputFile::open(QString *error)
{
    const QFileInfo info(m_target);
    if (m_target.trimmed().isEmpty()) {
        *error = QStringLiteral("Es ist keine Ausgabe-Datei angegeben.");
        return false;
    }
    if (info.isDir()) {
        *error = QStringLiteral("'%1' ist ein Ordner; die Datei kann nicht geschrieben werden.").arg(m_target);
        return false;
    }
    if (!info.absoluteDir().exists()) {
        *error = QStringLiteral("Der Ordner '%1' für die Datei '%2' ist nicht vorhanden.")
                     .arg(info.absolutePath(), m_target);
        return false;
    }
    if (info.exists() && !info.isWritable()) {
        *error = QStringLiteral("Die Datei '%1' ist schreibgeschützt.").arg(m_target);
        return false;
    }
    m_temp = std::make_unique<QTemporaryFile>(info.absoluteDir().filePath(
        QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    if (!m_temp->open()) {
        m_temp.reset();
        *error = writeError();
        return false;
    }
    return true;
}

QIODevice *OutputFile::device() const
{
    return m_temp.get();
}

QString OutputFile::temporaryPath() const
{
    return m_temp ? m_temp->fileName() : QString();
}

void OutputFile::closeDevice()
{
    if (m_temp)
        m_temp->close();
}

bool OutputFile::commit(QString *error)
{
    if (!m_temp) {
        *error = writeError();
        return false;
    }
    const QString temp = m_temp->fileName();
    if (m_temp->isOpen()) {
        const bool flushed = m_temp->flush();
        if (!flushed || m_temp->error() != QFileDevice::NoError) {
            *error = writeError();
            return false;
        }
        m_temp->close();
    }
    // A new file gets the permissions the user's umask gives new files (a
    // user who keeps his files to himself keeps these too); a replaced file
    // keeps its own.
    const QFileInfo old(m_target);
    if (old.exists())
        QFile::setPermissions(temp, old.permissions());
    else
        ::chmod(QFile::encodeName(temp).constData(), 0666 & ~currentUmask());
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        *error = writeError();
        return false;
    }
    m_temp->setAutoRemove(false);
    return true;
}

namespace {

// Marks a private folder as in use: its process holds a lock on this file
// for as long as it lives (the system gives the lock up when the process
// ends, however it ends).
const char *const kInUse = ".in-use";

QString privatePrefix()
{
    return QStringLiteral("vazido-%1-").arg(::getuid());
}

QMutex &privateFoldersMutex()
{
    static QMutex mutex;
    return mutex;
}

// The folders this process made, by their base; their marks stay open and
// locked until the process ends.
QHash<QString, QString> &privateFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString baseKey(const QString &base)
{
    return QDir::cleanPath(QDir(base).absolutePath());
}

QByteArray inUseMark(const QString &folder)
{
    return QFile::encodeName(QDir(folder).filePath(QLatin1String(kInUse)));
}

} // namespace

QString privateOutputFolder(const QString &base, QString *error)
{
    const QMutexLocker lock(&privateFoldersMutex());
    const QString key = baseKey(base);
    const QString known = privateFolders().value(key);
    if (!known.isEmpty() && QFileInfo(known).isDir())
        return known + u'/';
    auto refused = [&] {
        *error = QStringLiteral("Im Ordner '%1' kann kein Ordner für die Ausgaben angelegt werden.")
                     .arg(QDir::toNativeSeparators(base));
        return QString();
    };
    if (!QFileInfo(key).isDir())
        return refused();
    // Created with mode 0700 under a name of random characters, or not at
    // all (a name that is taken is never used).
    QTemporaryDir made(QDir(key).filePath(privatePrefix() + QStringLiteral("XXXXXX")));
    if (!made.isValid())
        return refused();
    made.setAutoRemove(false);
    const QString path = made.path();
    // Not handed on to the programs this one starts (the viewer).
    const int mark = ::open(inUseMark(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mark < 0 || ::flock(mark, LOCK_EX | LOCK_NB) != 0) {
        if (mark >= 0)
            ::close(mark);
        QDir(path).removeRecursively();
        return refused();
    }
    privateFolders().insert(key, path);
    return path + u'/';
}

void clearPrivateOutputFolders(const QString &base)
{
    const QMutexLocker lock(&privateFoldersMutex());
    const QString key = baseKey(base);
    const QString own = privateFolders().value(key);
    const QDir dir(key);
    const QString prefix = privatePrefix();
    const QStringList names =
        dir.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        if (name.size() != prefix.size() + 6 || path == own)
            continue;
        // A folder of this user itself: no link, no other account's folder.
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const int mark = ::open(inUseMark(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (mark >= 0) {
            // In use while the process that made it runs.
            const bool free = ::flock(mark, LOCK_EX | LOCK_NB) == 0;
            if (free)
                QDir(path).removeRecursively();
            ::close(mark);
        } else if (!QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // Without its mark (lost, or never made by a process that ended
            // at once): files in it are left over. An empty one may be one
            // that another process is just making.
            QDir(path).removeRecursively();
        }
    }
}

} // namespace vz::report
