/*
 * Builds the year folder's path from two settings and creates what is missing on the way, the root
 * folder first and the year folder in it second; a step that fails ends the call with an empty
 * string.
 */
#include "programs/bhutil46/bhrgpdfablage.h"

#include "platform/core/localpath.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Creates `ordner` (with its parents) unless it is a folder already.
bool ordnerAnlegen(const QString &ordner)
{
    const QFileInfo info(ordner);
    if (info.isDir())
        return true;
    // A plain file of that name counts as a failure too; mkpath is tried only when nothing stands
    // there.
    if (info.exists() || !QDir().mkpath(ordner)) {
        glFehler(QStringLiteral("Der Ordner für die Rechnungs-PDFs '%1' kann nicht angelegt werden.")
                     .arg(QDir::toNativeSeparators(ordner)));
        return false;
    }
    return true;
}

} // namespace

QString bhMkDirRgPdfAblage()
{
    const QDate aktujahr = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    if (!aktujahr.isValid()) {
        glFehler(QStringLiteral("Der Ordner für die Rechnungs-PDFs kann nicht bestimmt werden: das Ende des "
                                "Geschäftsjahres (Einstellung aktujahr) ist nicht bekannt."));
        return {};
    }
    const QString wurzel = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("exportrgpfad")));
    if (wurzel.isEmpty())
        return {}; // its drive is not mapped: reported
    if (!ordnerAnlegen(wurzel))
        return {};
    // The name is joined without a separator, so wurzel has to end in "/" itself; a business year
    // ending in 2024 gives "RG-2024". The root was created first so that the search has a folder
    // to look in.
    const QString jahr = vz::findExisting(wurzel + QStringLiteral("RG-") + QString::number(aktujahr.year()));
    if (!ordnerAnlegen(jahr))
        return {};
    return jahr.endsWith(QLatin1Char('/')) ? jahr : jahr + QLatin1Char('/');
}
