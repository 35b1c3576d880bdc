#pragma once

#include <QObject>
#include <QVariantList>
#include <QWidget>

namespace vz::kl {

// The form a control stands on: the window that contains it (the control
// itself when it has no parent). Captioned buttons and command groups call
// their verbs there; the toolbar buttons call theirs on the active form.
QWidget *eigeneForm(const QWidget *control);

// Calls a verb of `form` by name, as the buttons do: the name is matched
// exactly first, else without regard to case ("verlassen" finds Verlassen);
// the verb may declare more parameters than `argumente` holds, the missing
// ones are passed as their empty values (false, 0, ""), so that "Drucken
// without argument" reaches Drucken(bool) with false. Of several verbs of the
// name, the one with the fewest parameters that takes all arguments is used.
// A verb answering bool gives its answer, any other verb counts as true; a
// missing form or verb answers false and nothing happens.
bool rufeButtonVerb(QObject *form, const char *verb, const QVariantList &argumente = {});

// Whether `form` has a verb of that name (matched as above) that takes
// `argumente` arguments.
bool hatButtonVerb(const QObject *form, const char *verb, int argumente = 0);

} // namespace vz::kl
