#include "programs/glutil/glpfad.h"

#include "programs/umgebung/umgebung.h"

#include <QDir>

QString glDBCPfad()
{
    QString first = ProjektUmgebung().text(QStringLiteral("setpath"));
    const qsizetype semi = first.indexOf(QLatin1Char(';'));
    if (semi >= 0)
        first.truncate(semi);
    first = first.trimmed();
    first.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString folder = first.isEmpty() ? QDir::currentPath() : QDir::current().absoluteFilePath(first);
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}
