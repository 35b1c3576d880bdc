#pragma once

#include <Qt>

class QWidget;

// How the input controls check themselves when the focus leaves them.
namespace vz::kl {

// Whether a focus change for this reason asks the control to check its entry
// (not when another window or a popup takes the focus).
bool pruefenderFokusgrund(Qt::FocusReason grund);

// Whether `control`, which the focus has just left, checks its entry now: it
// is shown, its window is active, and no other control is taking the focus
// back after a refusal (so two refusing controls never pull the focus to and
// fro).
bool darfBeimVerlassenPruefen(QWidget *control);

// After a refusal: gives `control` the focus again once the step that moved
// it has returned to the event loop.
void fokusZurueckholen(QWidget *control);

} // namespace vz::kl
