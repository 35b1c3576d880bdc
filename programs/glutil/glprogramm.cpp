#include "programs/glutil/glprogramm.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QFileInfo>
#include <QProcess>

QString glProgrammDatei(const QString &cProgramm)
{
    const QString name = cProgramm.trimmed();
    if (name.isEmpty()) {
        glFehler(QStringLiteral("Es ist kein Programm angegeben."));
        return {};
    }
    const QString pfad = glLokalerPfad(name);
    if (pfad.isEmpty())
        return {}; // its drive is not mapped: reported
    if (!QFileInfo(pfad).isFile()) {
        glFehler(QStringLiteral("Das Programm '%1' ist nicht vorhanden.").arg(pfad));
        return {};
    }
    return pfad;
}

bool glProgrammStarten(const QString &cProgramm, const QStringList &argumente)
{
    const QString pfad = glProgrammDatei(cProgramm);
    if (pfad.isEmpty())
        return false;
    if (!QProcess::startDetached(pfad, argumente, glPRGPfad())) {
        glFehler(QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(pfad));
        return false;
    }
    return true;
}
