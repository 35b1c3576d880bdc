#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// The selection lists of the vehicle pool that pick a group, a vehicle team
// or a maintenance kind. Each takes the mode and the search text first.
// Entered in the table of forms by fuhrparkAuswahlAnmelden().

namespace vz::fuhrpark {

// tofmgpaw: the groups of the kind passed third ("F", "M", "I").
vz::kl::Auswahlbeschreibung fmgpAuswahl();
// totefmawneu: the vehicle teams; mode 2 finds the names that begin with the
// text; one row.
vz::kl::Auswahlbeschreibung tefmAuswahl();
// towartawneu: the maintenance kinds that are not staff appointments; the
// third parameter allows several rows.
vz::kl::Auswahlbeschreibung wartAuswahl();

} // namespace vz::fuhrpark

void fuhrparkAuswahlAnmelden();
