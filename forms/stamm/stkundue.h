#pragma once

#include "forms/stamm/stammpartner.h"

// Form stkundue, "Kunden": the customers (table kund) - the master list
// opened from the start masks and the picker of the customer lookup - and its
// detail stkunduebe, "Kunden bearbeiten", which the lookup's new button also
// opens by name. Both are the shared partner list and detail
// (stammpartner.h) over this description.
namespace stamm {
const Beschreibung &kunden();
}

// Enters stkundue and stkunduebe in the table of forms.
void kundenAnmelden();
