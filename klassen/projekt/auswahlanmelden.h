#pragma once

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

// Enters the members of the selection-form family in the table of forms
// (oeffneForm): each opens modally with the caller's arguments in its own
// order and hands the chosen keys back in ToAwKey.
namespace vz::kl {

// A member that is its description alone.
void auswahlAnmelden(const Auswahlbeschreibung &beschreibung);

// A member that is a class on the base (made anew for every call).
template <class Form>
void auswahlAnmelden(const QString &name)
{
    formAnmelden(name, [](const QVariantList &argumente) {
        Form form;
        auswahlLaufen(form, argumente);
    });
}

// An older member that answers the form's value (its rueckgabe() after
// Weiter, "" after Abbrechen, Escape or the close box; none when it did not
// open), opened with oeffneFormWert.
template <class Form>
void auswahlMitWertAnmelden(const QString &name)
{
    formMitWertAnmelden(name, [](const QVariantList &argumente) {
        Form form;
        form.aufrufen(argumente);
        if (!vz::ui::formRunner().runModal(form))
            return QVariant();
        return QVariant(form.lAbbruch ? QString() : form.rueckgabe());
    });
}

} // namespace vz::kl
