#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcbosuch;
class getcbotebatyp;
class geteingabefeld;
class getmemo;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form stteba, "Textbausteine": the card of the text modules (table `teba`)
// that booking and order texts take over. It shows one module with its number
// ("Nummer", a text key of 10 characters typed in upper case, open only while
// a new module is entered), its name, its group (lookup `suchentebagrup`; a
// group that is given must exist), its kind (`getcbotebatyp`) and its long
// text. The navigation combo lists every module by name and number.
//
// A new module needs a number that no module has ("Diese Nummer ist bereits
// angelegt !", checked again inside the save's transaction) and a name
// ("Bitte Füllen Sie das Feld Bezeichnung aus!").
class stteba : public frmstammdaten {
    Q_OBJECT

public:
    explicit stteba(QWidget *parent = nullptr);
    ~stteba() override;

    geteingabefeld *getNummer = nullptr;
    geteingabefeld *getBez = nullptr;
    vz::kl::suchenfeld *getTebagrup = nullptr;
    getcbotebatyp *getTyp = nullptr;
    getmemo *getLangtext = nullptr;
    getcbosuch *suchliste() const;

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool CursorLoeschen() override;
    void Refresh() override;
    void getcboSuchValid() override;

private:
    void sucheFuellen();
    bool gruppeSchreiben();
};
