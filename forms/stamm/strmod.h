#pragma once

#include "forms/stamm/stzmod.h"

// Form strmod, "Rufbereitschaftsmodelle": the cycle card of stzmod over the
// on-call models (`rmod`, `rmodtage`); each day is an on-call day kind
// (`rtag`), "KEINE RB" (no on-call duty that day) or empty. No stored row
// refuses the deletion of an on-call model.
Zyklusart rufbereitschaftsmodellArt();
