#pragma once

#include "platform/db/result.h"

#include <QString>

namespace vz::db {
class Session;
}

// The next free plan number of an order: the highest `plan_nr` of its stored
// plans (`auftplan`) plus 1, or 1 for an order without plans (the number of a
// deleted last plan is given again). Drawn inside the caller's open
// transaction level under the number lock of (`auftplan`, order), so two
// workstations never draw the same number; refused without an open level.
// `pcAuft_nr` is the order number as stored, padded to 20 characters; any
// other text names no order's plans and answers 1.
vz::db::Result<int> plan_nrneu(vz::db::Session &sitzung, const QString &pcAuft_nr);
