#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcombobox;
namespace vz::kl {
class suchenfeld;
}
class getkontroll;
class getnummer;
class gettext50;
namespace projekt {
class getzeit;
} // namespace projekt

// Form stzras, "Zeitraster": the card of the time grids (`zras`) with their
// ten intervals as the rows of a grid: start, end (24:00 with a blank or "F"
// flag is the open end), the account that receives the minutes and the mark
// "fest" (the interval counts whole). An interval that names an account needs
// both times, its end after its start; the account must exist. A grid that a
// day model, a special day or an on-call day names is not deleted.
class stzras : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzras(QWidget *parent = nullptr);
    ~stzras() override;

    getnummer *getZras_nr = nullptr;
    gettext50 *getBez = nullptr;
    projekt::getzeit *getVon[10] = {};
    projekt::getzeit *getBis[10] = {};
    vz::kl::suchenfeld *getZkto[10] = {};
    getkontroll *chkFest[10] = {};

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
