#pragma once

#include "forms/stamm/stammpartner.h"

// Form stabamue: the offices and departments (table abam), captioned by
// setting `labAbam` - the master list and the picker of the office lookup -
// and its detail stabamuebe. The shared partner list and detail
// (stammpartner.h) over this description: a new office may be given to every
// user; the users' office lists are written in the office's own save, and a
// list that holds every office ("*") or the number already stays as it is.
namespace stamm {
const Beschreibung &aemter();
}

// Enters stabamue in the table of forms.
void aemterAnmelden();
