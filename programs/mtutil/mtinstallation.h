#pragma once

#include "programs/umgebung/installation.h"

#include <QString>

// What the time accounting does differently at single installations
// (programs/umgebung/installation.h): one rule per installation, in one
// table. An installation without a rule gets the empty rule (no hook, no
// branch).
//
// The hooks named here are installation programs run through the hook runner
// (programs/glutil/glprogramm.h) from the folder of the class default of
// `fxppfad`, with the person number, a day, the alias of the time values and
// the alias of the staff table, then the extra argument when the rule names
// one, then the exchange of the person's time values of that day.

struct MtInstallationsregel {
    vz::Installation installation = vz::Installation::Keine;
    // run first in every preprocessing call, with the processed day
    QString vorVerarbeitung;
    // run before the clock evaluation of the day before, with that day
    QString vorZeiterfassung;
    QString vorZeiterfassungZusatz;
    // run last in every preprocessing call, with the day before
    QString nachVerarbeitung;
    QString nachVerarbeitungZusatz;
    // the clock evaluation of the preprocessing stores the pause ("PAUZE")
    bool pauseSpeichern = false;
    // attendance from own stamps with a pause per stamp pair (mtAnwZeBH)
    bool pauseJePaar = false;
    // the pause of a day without pause stamps in mtAnwZe99
    enum class PauseOhneStempel {
        Keine,
        Wochentage, // Monday to Thursday 45 ("VAZIDO" installations) or 30, Friday to Sunday 0
        Luecken,    // by the gross time when the gaps between the pairs add up to less than 45
    };
    PauseOhneStempel pauseOhneStempel = PauseOhneStempel::Keine;
};

// The rule of an installation.
const MtInstallationsregel &mtInstallation(vz::Installation installation);
// The rule of the running program's installation.
const MtInstallationsregel &mtInstallation();
