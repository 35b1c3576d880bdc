/*
 * Picks the row for the menu actions and names the running program, falling back to
 * glLaufendesProgramm() while no function has been set through setProgrammcode.
 */
#include "klassen/projekt/uebersichtzeile.h"

#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/glutil/gllogin.h"

namespace vz::kl {
namespace {

// Hands out the function by reference so that setProgrammcode can replace it; an empty one tests
// as false in laufendesProgramm.
std::function<QString()> &programmcode()
{
    static std::function<QString()> code;
    return code;
}

} // namespace

int uebersichtZeile(const olelistbox &liste, const olescheduler *plan)
{
    if (plan) {
        const int z = plan->ListIndex();
        // The scheduler counts from 1, so 0 means no row here, while 0 from the list is its first
        // row.
        return z < 1 ? -1 : z;
    }
    return liste.ListIndex();
}

void uebersichtZeileSetzen(olelistbox &liste, olescheduler *plan, int zeile)
{
    if (zeile < 0)
        return;
    if (plan) {
        plan->setListIndex(zeile);
        plan->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (zeile < liste.ListCount())
        liste.setListIndex(zeile);
    liste.setFocus(Qt::OtherFocusReason);
}

QString laufendesProgramm()
{
    return (programmcode() ? programmcode()() : glLaufendesProgramm()).trimmed().toUpper();
}

bool imHauptprogramm()
{
    return laufendesProgramm() == QLatin1String("VR_START");
}

void setProgrammcode(std::function<QString()> code)
{
    programmcode() = std::move(code);
}

} // namespace vz::kl
