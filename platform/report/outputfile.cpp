#include "platform/report/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>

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

} // namespace vz::report
