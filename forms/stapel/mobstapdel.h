#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class geteingabefeld;

// Form mobstapdel, "Stapel löschen": asks for a range of batch numbers and,
// confirmed, hands it back in setting `ToAwKey` (vz::stap::
// stapelBereichSchluessel: eight digits, ";", eight digits); empty means
// cancelled. It deletes nothing and runs in its caller's open tables. Leaving
// "Bis Stapelnummer" below "Von Stapelnummer" is refused and keeps the focus;
// a field that is no whole number of up to six digits is refused on OK.
class mobstapdel : public frmbasisform {
    Q_OBJECT

public:
    explicit mobstapdel(QWidget *parent = nullptr);
    ~mobstapdel() override;

    geteingabefeld *getvonnr = nullptr;
    geteingabefeld *getbisnr = nullptr;
    cmdbutton *butOk = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;
    // OK: the question, the range on yes; the dialog closes unless the input
    // was refused.
    Q_INVOKABLE void Ok();
    Q_INVOKABLE void Abbrechen();
};

// Enters mobstapdel in the table of forms.
void mobstapdelAnmelden();
