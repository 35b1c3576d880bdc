#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class gettext10;
class gettext20;
class labfuehrungstext;

// Form stkostbe: the detail of stkost. The number ("Nummer", upper case, 20
// characters) is typed only for a new cost centre and must not be stored yet
// ("Diese Nummer ist bereits angelegt !", checked again inside the save); a
// name is required. The expense budget post (`uhst_nr`, a post of kind "U")
// and the office (`abam_nr`), where given, must exist.
class stkostbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stkostbe(QWidget *parent = nullptr);
    ~stkostbe() override;

    labfuehrungstext *labUhst = nullptr;
    gettext20 *getUhst = nullptr;
    labfuehrungstext *labAbam = nullptr;
    gettext10 *getAbam = nullptr;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
};
