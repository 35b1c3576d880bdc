#pragma once

#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/stapelaktionen.h"

namespace vz::stapel {

// Shows why an action of the batch overview was refused (the data layer's
// refusal or the action's own text) and answers whether it went through.
inline bool aktionGelungen(const vz::stap::Stapelaktion &r)
{
    if (r.ok)
        return true;
    if (r.fehler)
        glDatenfehler(*r.fehler);
    else
        glMeldung(r.meldung);
    return false;
}

} // namespace vz::stapel
