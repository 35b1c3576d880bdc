#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// The selection lists of the time masters: time accounts (with the account
// types passed), sum accounts, day models, special-day kinds, time models,
// on-call day kinds and on-call models. Each takes the mode and the search
// text first; mode 2 matches anywhere in the name. Entered in the table of
// forms by zeitAuswahlAnmelden().

namespace vz::zeit {

vz::kl::Auswahlbeschreibung zktoAuswahl();     // tozktoaw: further parameters pnTyp, pnTyp2 (0: no filter)
vz::kl::Auswahlbeschreibung zktosummAuswahl(); // tozktosummaw
vz::kl::Auswahlbeschreibung ztagAuswahl();     // toztagaw
vz::kl::Auswahlbeschreibung zsonAuswahl();     // tozsonaw: further parameter plMultiSelect
vz::kl::Auswahlbeschreibung zmodAuswahl();     // tozmodaw
vz::kl::Auswahlbeschreibung rtagAuswahl();     // tortagaw
vz::kl::Auswahlbeschreibung rmodAuswahl();     // tormodaw

// The hours of an on-call day as the list shows them: "###.##  " in the
// installation's number format.
QString stundenText(double stunden);

} // namespace vz::zeit

void zeitAuswahlAnmelden();
