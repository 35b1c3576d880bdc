/*
 * Fills two print toolbars and keeps their buttons in step with the active form's flags. Both work
 * on the one "Drucken" pad, in a five-bar or a two-bar layout, so each Refresh first makes sure
 * that its own layout stands. The larger toolbar mirrors its flags onto the pad's bars, the
 * smaller one onto the main window's file popup.
 */
#include "klassen/gltoolba/tblistenauswertungen.h"

#include "klassen/glbasis/aktiveform.h"

using vz::kl::druckenPad;

namespace {

void padSicherstellen(bool fuenfBars)
{
    const char *layout = fuenfBars ? vz::kl::kLayoutDruckenFuenf : vz::kl::kLayoutDruckenZwei;
    // Defining the pad enables every bar of the layout, so it is left alone when the layout
    // already fits. If the pad stands in "zwei" and five bars are wanted, the names differ and it
    // is defined anew; a removed pad reports an empty layout and is defined again too.
    if (druckenPad().layout() != QLatin1String(layout))
        vz::kl::druckenPadDefinieren(fuenfBars);
}

} // namespace

// ---- tblistenauswertungenexcel ---------------------------------------------------

tblistenauswertungenexcel::tblistenauswertungenexcel(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tblistenauswertungenexcel"));
    setWindowTitle(QStringLiteral("Drucken"));
    knopfAnlegen<cmddrucken>(QStringLiteral("CmdDrucken"));
    knopfAnlegen<cmdvorschau>(QStringLiteral("CmdVorschau"));
    knopfAnlegen<cmdexcel>(QStringLiteral("Cmdexcel"));
    knopfAnlegen<cmdexport>(QStringLiteral("cmdExport"))->setToolTip(QStringLiteral("Export nach PDF etc."));
    knopfAnlegen<cmdpdf>(QStringLiteral("Cmdpdf"));
    trenner();
    trenner();
}

void tblistenauswertungenexcel::Refresh()
{
    padSicherstellen(true);
    vz::kl::MenuPad *pad = &druckenPad();
    // The layout check has to come first: in the two-bar layout, bars 3 to 5 do not exist and
    // setBarAktiv would do nothing for them.
    spiegeln("lDruckenButton", {knopf(QStringLiteral("CmdDrucken"))}, pad, {1});
    spiegeln("lVorschauButton", {knopf(QStringLiteral("CmdVorschau"))}, pad, {2});
    spiegeln("lExcelButton", {knopf(QStringLiteral("Cmdexcel"))}, pad, {3});
    spiegeln("lExportButton", {knopf(QStringLiteral("cmdExport"))}, pad, {4});
    spiegeln("lPdfButton", {knopf(QStringLiteral("Cmdpdf"))}, pad, {5});
}

void tblistenauswertungenexcel::AddMenu()
{
    vz::kl::druckenPadDefinieren(true);
}

void tblistenauswertungenexcel::DestroyMenu()
{
    barsAus(druckenPad(), {1, 2, 3, 4, 5});
}

QList<QAction *> tblistenauswertungenexcel::aktionen() const
{
    return druckenPad().aktionen();
}

// ---- tblistenauswertungen --------------------------------------------------------

tblistenauswertungen::tblistenauswertungen(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tblistenauswertungen"));
    setWindowTitle(QStringLiteral("Drucken"));
    knopfAnlegen<cmddrucken>(QStringLiteral("CmdDrucken"));
    trenner();
    knopfAnlegen<cmdvorschau>(QStringLiteral("CmdVorschau"));
    trenner();
}

void tblistenauswertungen::Refresh()
{
    padSicherstellen(false);
    // spiegeln can only drive bars of a MenuPad, so the flags are read here and passed to the file
    // popup by hand.
    const bool drucken = vz::kl::formFlag(vz::kl::aktiveForm(), "lDruckenButton");
    const bool vorschau = vz::kl::formFlag(vz::kl::aktiveForm(), "lVorschauButton");
    setKnopfAktiv(knopf(QStringLiteral("CmdDrucken")), drucken);
    setKnopfAktiv(knopf(QStringLiteral("CmdVorschau")), vorschau);
    if (QAction *bar = vz::kl::dateiMenueBar(1))
        bar->setEnabled(drucken);
    if (QAction *bar = vz::kl::dateiMenueBar(2))
        bar->setEnabled(vorschau);
}

void tblistenauswertungen::AddMenu()
{
    vz::kl::druckenPadDefinieren(false);
}

void tblistenauswertungen::DestroyMenu()
{
    for (int n : {1, 2})
        if (QAction *bar = vz::kl::dateiMenueBar(n))
            bar->setEnabled(false);
    barsAus(druckenPad(), {1, 2});
}

QList<QAction *> tblistenauswertungen::aktionen() const
{
    return druckenPad().aktionen();
}
