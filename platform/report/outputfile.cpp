#include "platform/report/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace vz::report {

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
    // A new file is readable by the other workstations' users as any file
    // written here; a replaced file keeps its permissions.
    const QFileInfo old(m_target);
    QFile::setPermissions(temp, old.exists() ? old.permissions()
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::ReadOther);
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        *error = writeError();
        return false;
    }
    m_temp->setAutoRemove(false);
    return true;
}

} // namespace vz::report
