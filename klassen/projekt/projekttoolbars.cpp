/*
 * Enters three toolbar classes by name, each with a function that creates the bar and one that
 * yields the actions of a pad. The two booking bars share the database pad, while tbrecherche
 * takes the extras pad.
 */
#include "klassen/projekt/projekttoolbars.h"

#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/projekt/tbbuchen.h"
#include "klassen/projekt/tbbuchenohne.h"
#include "klassen/projekt/tbrecherche.h"

namespace vz::kl {

void projektToolbarsAnmelden()
{
    auto datenbank = [] { return datenbankPad().aktionen(); };
    toolbarKlasseAnmelden(QStringLiteral("tbbuchen"), [] { return new tbbuchen; }, datenbank);
    toolbarKlasseAnmelden(QStringLiteral("tbbuchenohne"), [] { return new tbbuchenohne; }, datenbank);
    toolbarKlasseAnmelden(QStringLiteral("tbrecherche"), [] { return new tbrecherche; },
                          [] { return extrasPad().aktionen(); });
}

} // namespace vz::kl
