#pragma once

// Form staartue, "Tätigkeiten": the overview of the activities (table `aart`)
// with the filter panel suchenaartue and its detail staartuebe (number, name,
// unit, time account, rates, flags); see stammuebersicht.h for the rules it
// shares with the object overview. Deactivated activities show on request; a
// delete that stored rows refuse offers deactivating instead. The list prints
// through the layout of its catalogue entry (std_ueaart).
void staartueAnmelden();
