#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class getdatumkalender;
class getkontroll;

namespace vz::kl {
class suchenfeld;
}

// Form veartiinko, "Inventur": the start dialog of an inventory, opened from
// the inventory overview's shortcut menu ("Inventur neu"). Date (preset to
// the end of the business year; a date before its first day is refused),
// store (preset to the first store by key), storage place or "Alle", and
// "Abschluss-Inventur" (all places). "Weiter" runs the start's checks, asks
// before a closing inventory, then opens the count form `veartiinve` by name
// with number 0 (the count form starts the inventory in its own level) and
// closes when the count form is closed. Its right is the overview's
// (`veartiinveue`): with read-only rights "Weiter" is disabled.
class veartiinko : public frmbasisform {
    Q_OBJECT

public:
    explicit veartiinko(QWidget *parent = nullptr);
    ~veartiinko() override;

    getdatumkalender *getDatum = nullptr;
    vz::kl::suchenfeld *getLage = nullptr;
    vz::kl::suchenfeld *getLort = nullptr;
    getkontroll *getchkAlle = nullptr;
    getkontroll *getchkAbschluss = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;

    // "Weiter".
    void weiter();
    // "Abschluss-Inventur" ticked or cleared.
    void abschlussGewaehlt(bool an);
};

// Enters the start dialog in the table of forms.
void veartiinkoAnmelden();
