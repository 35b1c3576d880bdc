#pragma once

// Enters the master-data forms of this folder in the table of forms that the
// start masks open by name (vz::kl::oeffneForm, klassen/projekt/startdienste.h):
// "startieinh" (the unit card), "storts" (the district overview), "ststat"
// (the feedback statuses) and "stkarbue" (the service catalogue of the kind in
// ToAwKey; as a picker with the arguments plAuswahl, pnModus, pcSuchen). Each
// runs modally through the form runner; only the picker hands a result back. With them the selection forms of the master tables
// (stammAuswahlAnmelden). The programs call it once at start.
void stammformenAnmelden();
