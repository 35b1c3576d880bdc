#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcombobox;
class getnummer;
class geteingabefeld;

// Form strtag, "Rufbereitschaftstage": the card of the kinds of on-call days
// (`rtag`): code, name, calendar sign, colour, hours and the on-call grids of
// ordinary days and of holidays, which must exist. "KEINE RB" is no code: the
// on-call models use it for a day without on-call duty. A kind that an on-call
// model or a day plan names is not deleted.
class strtag : public frmstammdaten {
    Q_OBJECT

public:
    explicit strtag(QWidget *parent = nullptr);
    ~strtag() override;

    getnummer *getRtag_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    geteingabefeld *getZbez = nullptr;
    geteingabefeld *getAnzstd = nullptr;
    getcombobox *getZras = nullptr;
    getcombobox *getFezras = nullptr;

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;

private:
    void listenFuellen();
};
