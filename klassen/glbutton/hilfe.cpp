/*
 * Finds a help document below the program's folder and hands it to the desktop, reporting either
 * failure to the user itself, so callers may ignore the result.
 */
#include "klassen/glbutton/hilfe.h"

#include "platform/core/localpath.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QFileInfo>
#include <QUrl>

namespace vz::kl {

bool hilfeDokumentOeffnen(const QString &datei, const QString &meldename)
{
    const QString name = datei.trimmed();
    // An empty name must not reach the search, since the path would then be the "docs" folder
    // itself.
    const QString pfad = name.isEmpty() ? QString() : vz::findExisting(glPRGPfad() + QStringLiteral("docs/") + name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        glMeldung(QStringLiteral("Das Dokument '") + (meldename.isEmpty() ? name : meldename)
                  + QStringLiteral("' ist nicht im 'Docs'-Verzeichnis hinterlegt."));
        return false;
    }
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(pfad));
    if (!u.ok) {
        glFehler(u.fehler);
        return false;
    }
    return true;
}

} // namespace vz::kl
