#include "tests/support/tempdir.h"

#include <QFile>

#include <stdexcept>

namespace vz::test {

TempDir::TempDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
}

QString TempDir::write(const QString &name, const QByteArray &bytes) const
{
    const QString p = file(name);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return p;
}

} // namespace vz::test
