#pragma once

#include <QKeyCombination>
#include <QKeySequence>

namespace vz::kl {

// The keyboard buffer. Forms and controls that move the focus or start a step
// "as if the user had pressed a key" (F10 saves through Ctrl+S, a card switches
// mode through Ctrl+N or Ctrl+L, a filled list sends Tab, the calendar button
// sends Enter) put the key here. Keys are taken one at a time, in the order put,
// each after the step that is running has returned to the event loop, and each
// as typed on the control that has the focus at that moment:
//   - a key that is the shortcut of an enabled action of the focused window or
//     one of its parents (the bars of the "Datenbank" menu, a form's own
//     actions) or of an enabled QShortcut there triggers that;
//   - any other key goes to the focused control (press, then release).
// Without a focused control the active form's focus widget takes the key; with
// neither the key is dropped.
void keyboard(QKeyCombination taste);
void keyboard(const QKeySequence &tasten);

// Throws away the keys not yet taken.
void tastenpufferLeeren();
bool tastenpufferLeer();

// Takes all keys now, including those the taken keys put in (tests, and steps
// that must see the keys' effect before they go on).
void tastenpufferAbarbeiten();

} // namespace vz::kl
