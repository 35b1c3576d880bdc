#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QString>

namespace vz::db {
class Session;
}

// The figures of the request view: the costs booked on the order a request
// became and the budget situation of its expense post. Nothing is stored.
namespace vz::anfr {

// The sums over the dispositions of order `auftNr` (compared whole): staff
// `eperskostbg`; vehicles `efuhrkostbg` with machines `emaskostbg`; material
// `ematkostbg` with fixed prices `efeskostbg`; outside invoices `efrekostbg`;
// surcharges `ezuskostbg`; fixed prices `efeskostbg` once more on their own.
// All 0 for an empty order number or an order without dispositions.
struct Anfragekosten {
    double personal = 0;
    double fuhrpark = 0;
    double material = 0;
    double fremd = 0;
    double zuschlaege = 0;
    double festpreis = 0;
};
vz::db::Result<Anfragekosten> anfrageKosten(vz::db::Session &s, const QString &auftNr);

// The budget of the calendar year of `heute` for the request's expense post
// `uhstNr` (bhBudg) and its rest after what the business year used
// (bhSumbudget, and bhSumbudgetMat on the order's material post when the
// order's expense post is its material post). The revenue post: 20 blanks
// with setting `budgetohneehst` "1"; otherwise that of the order in
// `auftkopf` (20 blanks when it is not found), and without an order number
// no figures at all. Works on the caller's `budgauftkopf`, `budg`,
// `auftplan` and `auftdisp` as bhSumbudget does.
struct Anfragebudget {
    double ansatz = 0;
    double rest = 0;
};
vz::db::Result<Anfragebudget> anfrageBudget(vz::db::Session &s, const QString &abamNr, const QString &uhstNr,
                                            const QString &auftNr, const QDate &heute);

} // namespace vz::anfr
