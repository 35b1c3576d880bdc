#pragma once

#include "forms/stamm/stammpartner.h"

// Form stliefue, "Lieferanten": the suppliers (table lief) - the master list
// and the picker of the supplier lookup - and its detail stliefuebe,
// "Lieferanten bearbeiten", which the lookup's new button also opens by name.
// The shared partner list and detail (stammpartner.h) over this description:
// a delete is refused with one message that names every kind of reference.
namespace stamm {
const Beschreibung &lieferanten();
}

// Enters stliefue and stliefuebe in the table of forms.
void lieferantenAnmelden();
