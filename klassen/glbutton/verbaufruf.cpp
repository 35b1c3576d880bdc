/*
 * Finds a control's window; a null control yields null.
 */
#include "klassen/glbutton/verbaufruf.h"

namespace vz::kl {

QWidget *eigeneForm(const QWidget *control)
{
    return control ? control->window() : nullptr;
}

} // namespace vz::kl
