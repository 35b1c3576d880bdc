#pragma once

// Enters the master-data forms of this folder in the table of forms that the
// start masks open by name (vz::kl::oeffneForm, klassen/projekt/startdienste.h):
// "startieinh" (the unit card) and "storts" (the district overview). Each runs
// modally through the form runner; neither takes arguments nor hands a result
// back. With them the selection forms of the master tables
// (stammAuswahlAnmelden). The programs call it once at start.
void stammformenAnmelden();
