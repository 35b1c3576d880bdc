#pragma once

#include "klassen/glforms/frmstammdaten.h"

namespace vz::kl {
class suchenfeld;
}
class getcbojahr;
class getcombobox;
class getdatum;
class geteingabefeld;
class getgrid;

// Form stzkal, "Kalendarium": the card of the holiday calendar (`zkal`) over
// the year chosen in the year combo: the year's holidays in a grid (date,
// kind, name; a click shows the holiday), the holiday shown below it. A
// holiday has its date, its kind (a special day, `zson`, whose share makes it
// a full or a half holiday) and its name; it is stored for every region (the
// key's prefix of three blanks). One holiday per date: a date that holds one
// already is refused. The year combo lists the chosen year's holidays again.
class stzkal : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzkal(QWidget *parent = nullptr);
    ~stzkal() override;

    getcbojahr *getJahr = nullptr;
    getgrid *grdFeiertage = nullptr;
    getdatum *getDatum = nullptr;
    vz::kl::suchenfeld *getZson = nullptr;
    geteingabefeld *getBez = nullptr;

    // Shows the year's holidays (the year combo's value).
    void jahrZeigen();

    bool Init() override;
    bool Neu() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    void Refresh() override;

private:
    // The holiday of grid row `zeile` becomes the record shown.
    void zeileWaehlen(int zeile);
    bool m_fuellt = false;
    int m_jahr = 0; // the year shown
};
