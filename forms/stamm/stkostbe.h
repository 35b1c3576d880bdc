#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form stkostbe: the detail of stkost. The number ("Nummer", upper case, 20
// characters) is typed only for a new cost centre and must not be stored yet
// ("Diese Nummer ist bereits angelegt !", checked again inside the save); a
// name is required. The expense budget post (`uhst_nr`, a post of kind "U",
// by suchenhhst) and the office (`abam_nr`, by suchenabam), where given, must
// exist.
class stkostbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stkostbe(QWidget *parent = nullptr);
    ~stkostbe() override;

    labfuehrungstext *labUhst = nullptr;
    vz::kl::suchenfeld *getUhst = nullptr;
    labfuehrungstext *labAbam = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
};
