#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vz::test {

// A temporary folder for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes `bytes` to `name` inside the folder and answers the full path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

} // namespace vz::test
