#pragma once

#include <QString>

#include <functional>

class olelistbox;
class olescheduler;

namespace vz::kl {

// What the overviews with a list page and a scheduler page (the staff and the
// vehicle overview) share for the actions of their shortcut menus.

// The row an action works on: with `plan` (its page is shown) the
// scheduler's current row, counted from 1, else the list's, counted from 0;
// -1 when there is none.
int uebersichtZeile(const olelistbox &liste, const olescheduler *plan);
// Makes `zeile` current again on the page it came from (none for -1) and
// gives that control the focus.
void uebersichtZeileSetzen(olelistbox &liste, olescheduler *plan, int zeile);

// True in the main program ("VR_START"), whose actions the planning program
// leaves out; the program code is glLaufendesProgramm() unless a test set
// its own (an empty function: the real one again).
bool imHauptprogramm();
void setProgrammcode(std::function<QString()> code);
// The running program's code in capitals ("VR_START", "VR_BUCHEN", ...), as
// imHauptprogramm asks it (the tests' code where one is set).
QString laufendesProgramm();

} // namespace vz::kl
