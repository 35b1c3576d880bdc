#pragma once

#include "platform/db/result.h"

#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// The plan procedures of the order planning that the booking forms call.

// Closes the plan `planNr` of the order, or without it every plan of the
// order (closed ones too): `planstatus` 9, `datplanerl` today, `user_nrerl`
// the logged-in user (setting `user_nr`). Written at once, inside the
// caller's transaction level where one is open (its rollback takes it back);
// no question, no message. An order without plans, or a plan number that does
// not exist, changes nothing.
vz::db::Status plan_StatErledigt(vz::db::Session &sitzung, const QString &pcauft_nr,
                                 std::optional<int> pnplan_nr = std::nullopt);
