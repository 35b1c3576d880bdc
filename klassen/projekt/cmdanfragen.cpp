/*
 * Keeps the request selection in one replaceable function, so the button needs no knowledge of the
 * form behind it.
 */
#include "klassen/projekt/cmdanfragen.h"

namespace vz::kl {

namespace {

AnfrageAuswahl &installiert()
{
    static AnfrageAuswahl auswahl;
    return auswahl;
}

} // namespace

void setAnfrageAuswahl(AnfrageAuswahl auswahl)
{
    installiert() = std::move(auswahl);
}

} // namespace vz::kl

cmdanfragen::cmdanfragen(QWidget *parent) : cmdbutton(parent)
{
    setCaption(QStringLiteral("Anfragen \\<übernehmen"));
    setKlassenClick([this](bool) { Anfragen(2); });
}

void cmdanfragen::Anfragen(int status)
{
    const vz::kl::AnfrageAuswahl &auswahl = vz::kl::installiert();
    // With nothing installed cReturn is emptied, so no earlier number remains.
    cReturn = auswahl ? auswahl(eigeneForm(), status) : QString();
}
