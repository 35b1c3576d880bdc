/*
 * Ties one button and one pad bar to the same flag of the form; showing the toolbar runs Refresh,
 * which also defines the pad if needed.
 */
#include "klassen/projekt/tbrecherche.h"

#include "klassen/glbasis/aktiveform.h"

using vz::kl::extrasPad;

tbrecherche::tbrecherche(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbrecherche"));
    setWindowTitle(QStringLiteral("Recherche"));
    setMovable(false);
    // The active form is looked up at the click, not when the toolbar is built.
    textKnopfAnlegen(QStringLiteral("cmdRecherche"), QStringLiteral("Recherche"), QString(),
                     [] { vz::kl::rufeVerb(vz::kl::aktiveForm(), "Recherche"); });
}

void tbrecherche::Refresh()
{
    // Redefines the pad just when it carries another layout, while AddMenu does so
    // unconditionally.
    if (extrasPad().layout() != QLatin1String(vz::kl::kLayoutExtras))
        vz::kl::extrasPadDefinieren();
    spiegeln("lRechButton", {knopf(QStringLiteral("cmdRecherche"))}, &extrasPad(), {1});
}

void tbrecherche::AddMenu()
{
    vz::kl::extrasPadDefinieren();
}

void tbrecherche::DestroyMenu()
{
    extrasPad().entfernen();
}

QList<QAction *> tbrecherche::aktionen() const
{
    return extrasPad().aktionen();
}

void tbrecherche::showEvent(QShowEvent *event)
{
    tbbasis::showEvent(event);
    Refresh();
}
