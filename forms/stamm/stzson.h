#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcombobox;
class getnummer;
class geteingabefeld;

namespace vz::kl {
class suchenfeld;
}

// Form stzson, "Sondertage": the card of the kinds of special days (`zson`):
// holidays, leave, absences. A kind has its code, name, calendar sign, colour,
// the account it credits, its share of a day (1 to 100 percent), its
// vacation kind (0 to 3), its grid, the weekdays and holidays it may be set on
// ("nur an Tagen mit Sollzeit" instead of the weekdays), the absence reason of
// the outside time clock and the absence-card mark. The account and the grid
// must exist. A kind that the holiday calendar or a day plan names is not
// deleted.
class stzson : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzson(QWidget *parent = nullptr);
    ~stzson() override;

    getnummer *getZson_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    geteingabefeld *getZbez = nullptr;
    geteingabefeld *getProz = nullptr;
    getcombobox *getRedurl = nullptr;
    vz::kl::suchenfeld *getZkto = nullptr;
    getcombobox *getZras = nullptr;
    geteingabefeld *getRef_ze = nullptr;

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
