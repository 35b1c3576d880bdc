#pragma once

#include "platform/db/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The deletion of a stored work order, the one way both paths of the order
// cards take (the delete, and the discard of an order the request take-over
// or the planning form stored): one transaction level in the caller's
// session, all of it or nothing, refused while a disposition of the order
// exists (also one another workstation committed meanwhile). It deletes
// - single and external orders: every plan of the order with its planned
//   articles and every attachment row of the order; standing and yard orders
//   keep their plans and lose their own attachments (plan 0) only;
// - the order's entries of the service directory (`karb` of kind "V");
// - the order row;
// and gives the number back to the pool (a taken number is free again, one
// typed by hand leaves it). What follows a deletion outside the database
// (hooks, link program, web and device rows) is the caller's, after it.
namespace vz::auftrag {

struct Loeschergebnis {
    bool geloescht = false;              // committed
    bool belegt = false;                 // a disposition of the order exists: nothing deleted
    std::optional<vz::db::Error> fehler; // a statement, the check or the commit refused: nothing deleted
};

// `art` the kind letter of the card: "E" single, "D" standing, "B" yard, "X"
// external. `imLevel` runs inside the level after the rows and the number
// (a test seam; an error rolls it all back).
Loeschergebnis auftragLoeschen(vz::db::Session &sitzung, const QString &auftNr, const QString &art,
                               const std::function<vz::db::Status()> &imLevel = {});

} // namespace vz::auftrag
