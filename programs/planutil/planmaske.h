#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QString>

namespace vz::db {
class Session;
}

// The store of one plan as a plan form has it in its mask (the plan form and
// the short planning): a new plan starts `curTempPlan` from one empty row, a
// change from the stored plan (plan_TempPlanKopie), so that what the form does
// not carry stays; the form's values are written over it, a new plan also
// takes today as its creation day and the signed-in user as its planner, and
// plan_speichern stores it ("N" or "B") in its own level.
//
// Answers the number stored, or 0 when the plan to change is no longer stored
// (nothing written; the form says so with planNichtMehrVorhanden). A refusal
// is answered for glSpeicherfehlerMelden; `curTempPlan` may then hold the
// row begun, the stored tables are as before.
vz::db::Result<int> plan_MaskeSpeichern(vz::db::Session &sitzung, bool neu, const QString &auft_nr, int plan_nr,
                                        const vz::db::RowValues &werte);

// "Die Planung <n> des Auftrags <order> ist nicht mehr vorhanden."
QString planNichtMehrVorhanden(const QString &auft_nr, int plan_nr);
