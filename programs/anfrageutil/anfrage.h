#pragma once

#include <QString>

// The request record (`auft`): its statuses and their short texts, shared by
// every request form and step.
namespace vz::anfr {

namespace status {
constexpr int Angelegt = 1; // created, not released; never listed
constexpr int Frei1 = 2; // released at the first level; never listed
constexpr int Freigegeben = 3; // released for take-over
constexpr int Exportiert = 4; // exported to the yard
constexpr int Uebernommen = 5; // taken over (claimed)
constexpr int InArbeit = 6; // work in progress
constexpr int Erledigt = 7; // order done
constexpr int Abgelehnt = 8; // rejected
constexpr int ArbeitErledigt = 9; // work done
constexpr int Storniert = 10; // cancelled
} // namespace status

// "angel.", "frei1.", "freig.", "expor.", "übern.", "in Arb.", "erl.",
// "abgel.", "Arb.erl.", "storn."; empty for any other code.
QString statusKurztext(int status);

// Only requests in status 3 or 4 are taken over; only those up to 5 cancelled.
inline bool uebernehmbar(int status)
{
    return status == status::Freigegeben || status == status::Exportiert;
}
inline bool stornierbar(int status)
{
    return status >= 0 && status <= status::Uebernommen;
}

// The feedback status the work-done action sets, padded to its key's width.
inline const QString kStatArbeitErledigt = QStringLiteral("STD_02    ");
// The feedback status of a price reply.
inline const QString kStatPreis = QStringLiteral("PREIS");

} // namespace vz::anfr
