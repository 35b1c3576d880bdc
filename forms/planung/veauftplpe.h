#pragma once

#include "klassen/glforms/frmbasisform.h"

class butweiterabbrechen;
class cmdbutton;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// The staff dialog `veauftplpe`, "Mitarbeiter in Planung ändern": asks for
// the new responsible person and deputy of the marked plans of the plan list.
// It opens the staff table `pers` read-only for its two lookups, which start
// empty, and reads or writes no plan. "Weiter" leaves the answer of
// planPersonenAntwort (programs/planutil/plandialoge.h: each key padded to
// 10, ten "-" for an empty lookup, joined by "-") in ToAwKey and closes;
// "Abbrechen" leaves ""; Escape and the close box leave ToAwKey alone.
// Program right `veauftplte` (the date dialog's): "Weiter" needs the full
// right.
class veauftplpe : public frmbasisform {
    Q_OBJECT
public:
    explicit veauftplpe(QWidget *parent = nullptr);
    ~veauftplpe() override;

    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    labfuehrungstext *labZuordnung = nullptr;
    labfuehrungstext *labVerantwortlich = nullptr;
    labfuehrungstext *labVertreter = nullptr;
    labfuehrungstext *labHinweis = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    vz::kl::suchenfeld *getPers2 = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;
};

// Enters veauftplpe in the table of forms (no arguments).
void veauftplpeAnmelden();
