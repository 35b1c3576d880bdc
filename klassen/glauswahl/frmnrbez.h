#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getnummer;
class gettext30;
class labfuehrungstext;

// The card of a table with a short key and a description: the record card
// with the key field GetAliasAlias_Nr ("Kürzel") and the description
// getAliasBez ("Bezeichnung"). A derived form names its table in place of
// "Alias" and binds the two fields; all behaviour is the card's.
class frmnrbez : public frmstammdaten {
    Q_OBJECT
public:
    explicit frmnrbez(const QString &formName, QWidget *parent = nullptr);

    gettext30 *getAliasBez = nullptr;
    labfuehrungstext *Labfuehrungstext2 = nullptr; // "Kürzel"
    labfuehrungstext *Labfuehrungstext3 = nullptr; // "Bezeichnung"
    getnummer *GetAliasAlias_Nr = nullptr;
};
