#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getnummer;
class gettext50;

// Form stzkar, "Stempelregeln": the card of the grace and rounding rules of
// clock stamps (`zkar`) that day models name. A rule set has its code and name
// and ten groups of five keys, one column per key: the rounding step and the
// grace in minutes, the minutes added to the stamped time (may be negative),
// the earliest and the latest time with their flags, the day-change direction
// and the day-change time with its flag ("F" or "V"). Steps and graces are not
// negative. A rule set that a day model names is not deleted.
class stzkar : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzkar(QWidget *parent = nullptr);
    ~stzkar() override;

    getnummer *getZkar_nr = nullptr;
    gettext50 *getBez = nullptr;

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
};
