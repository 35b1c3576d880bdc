#pragma once

#include "klassen/glforms/frmbasisform.h"

class butweiterabbrechen;
class cmdbutton;
class getdatumkalenderwtag;
class labfuehrungstext;

// The date dialog `veauftplte`, "Termin Planung ändern": asks for the new
// period of the marked plans of the plan list and the short planning. It
// reads and writes no plan. "Weiter" checks the days (planTerminPruefen,
// programs/planutil/plandialoge.h: neither may lie before today, an empty one
// counts as before) and, when both pass, leaves the answer of
// planTerminAntwort in ToAwKey and closes; when one fails the message is
// shown, the focus goes to "Von" and the dialog stays open. "Abbrechen"
// leaves "" in ToAwKey; Escape and the close box leave ToAwKey alone.
// Program right `veauftplte`: "Weiter" needs the full right.
class veauftplte : public frmbasisform {
    Q_OBJECT
public:
    explicit veauftplte(QWidget *parent = nullptr);
    ~veauftplte() override;

    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    labfuehrungstext *labZeitraum = nullptr;
    getdatumkalenderwtag *getVon = nullptr;
    getdatumkalenderwtag *getBis = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;
};

// Enters veauftplte in the table of forms (no arguments).
void veauftplteAnmelden();
