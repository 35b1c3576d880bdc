/*
 * Registers a form under its name; the stored function holds its own copy of the description,
 * outliving the caller's.
 */
#include "klassen/projekt/auswahlanmelden.h"

namespace vz::kl {

void auswahlAnmelden(const Auswahlbeschreibung &beschreibung)
{
    formAnmelden(beschreibung.name, [beschreibung](const QVariantList &argumente) {
        const std::unique_ptr<Auswahlform> form = auswahlErzeugen(beschreibung);
        auswahlLaufen(*form, argumente);
    });
}

} // namespace vz::kl
