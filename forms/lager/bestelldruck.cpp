/*
 * Prints a purchase order through the preview without showing a window of its own. Init turns a
 * setting into a selection, fills curDrucken from it, shows the layout and closes the cursor
 * again. It returns false on every path, so success is told by gedruckt() alone.
 */
#include "forms/lager/bestelldruck.h"

#include "forms/berichte/berichtsformen.h"
#include "klassen/glforms/frmhilfen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/bestelldruck.h"
#include "programs/umgebung/umgebung.h"

awbestell::awbestell(const QString &layout, QWidget *parent)
    : frmbasisform(QStringLiteral("awbestell"), parent), m_layout(layout.trimmed())
{
    setObjectName(QStringLiteral("awbestell"));
    DataEnvironment().cursors() << vz::kl::tabellenObjekt("bestkopf", "bestkopf", "bestkopf_1", true);
    InitialSelectedAlias = QStringLiteral("bestkopf");
}

bool awbestell::Init()
{
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    // The setting is emptied as soon as it is read, so the next call does not print this order
    // again.
    const QString seek = env.text(QStringLiteral("toRepoSeek"));
    env.set(QStringLiteral("toRepoSeek"), QString());
    // without a selection, the order the list's print panel hands over (its caller empties it)
    const auto auswahl =
        vz::lager::bestelldruckAuswahl(seek.trimmed().isEmpty() ? env.text(QStringLiteral("toAwKey")) : seek);
    const auto s = datensitzung();
    if (!s || !auswahl)
        return false;
    auto drucken = vz::lager::bestelldruckFuellen(*s, *auswahl);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    // Two outcomes are kept apart: an error was reported above, while an empty result means the
    // order does not exist.
    if (!*drucken) {
        glMeldung(QStringLiteral("Der Bestellschein %1 ist nicht vorhanden!").arg(auswahl->best_nr));
        return false;
    }
    const QString datei = listenDatei(m_layout);
    if (!datei.isEmpty())
        m_gedruckt = listeZeigen(datei, **drucken);
    // Closed even when no layout file was found, so the cursor does not stay in the session.
    s->close(QStringLiteral("curDrucken"));
    // the form itself is never shown
    return false;
}

void bestelldruckAnmelden()
{
    glBerichtsformRegistrieren(QStringLiteral("awbestell"), [](const Berichtsformaufruf &aufruf) {
        // The layout comes from the catalogue entry if there is one, else from the name in the
        // call; if both give nothing, the standard layout is used.
        const QString layout = vz::report::Layout::nameOf(aufruf.bericht ? aufruf.bericht->report : aufruf.berichte);
        return std::unique_ptr<frmbasisform>(
            std::make_unique<awbestell>(layout.isEmpty() ? QStringLiteral("std_bestellschein") : layout));
    });
}
