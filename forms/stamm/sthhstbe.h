#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class getcombobox;
namespace vz::kl {
class suchenfeld;
}
class gettext100;
class labfuehrungstext;

// Form sthhstbe, "Haushaltsstelle": the detail of sthhst. Mode "N" starts a
// post of the kind the overview shows (the first kind when it shows all);
// kind ("Art") and number ("Nummer", upper case, 20 characters) are typed
// only for a new post. A new post needs a kind, a number and a name, and its
// kind and number must not be stored yet ("Diese Nummer ist bereits angelegt
// !", checked again inside the save). An office (`abam_nr`) or works
// (`firm_nr`) given must exist.
class sthhstbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit sthhstbe(QWidget *parent = nullptr);
    ~sthhstbe() override;

    labfuehrungstext *labArt = nullptr;
    getcombobox *cboTyp = nullptr;
    labfuehrungstext *labAbam = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;
    labfuehrungstext *labFirm = nullptr;
    vz::kl::suchenfeld *getFirm = nullptr;
    labfuehrungstext *labBem = nullptr;
    gettext100 *getBem = nullptr;

    // The kind a new post starts with ("" the first).
    QString vorgabeArt;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
};
