#pragma once

#include <QWidget>

namespace vz::kl {

// The form a control stands on: the window that contains it (the control
// itself when it has no parent). Captioned buttons and command groups call
// their verbs there (vz::kl::rufeVerb, klassen/glbasis/aktiveform.h); the
// toolbar buttons call theirs on the active form.
QWidget *eigeneForm(const QWidget *control);

} // namespace vz::kl
