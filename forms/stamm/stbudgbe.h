#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class getbetrag;
class gettext20;
class labfuehrungstext;

// Form stbudgbe, "Budget": the detail of stbudg. Year ("Jahr", four digits),
// revenue post and expense post form the key and are typed only for a new
// budget; the amount ("Betrag") can always be changed. The expense post must
// be a stored post of kind "U"; the revenue post a stored post of kind "E",
// or blank where setting `budgetohneehst` is "1". A key that is stored
// already is refused ("Diese Nummer ist bereits angelegt !", checked again
// inside the save).
class stbudgbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stbudgbe(QWidget *parent = nullptr);
    ~stbudgbe() override;

    labfuehrungstext *labJahr = nullptr;
    gettext20 *getJahr = nullptr;
    labfuehrungstext *labEhst = nullptr;
    gettext20 *getEhst = nullptr;
    labfuehrungstext *labUhst = nullptr;
    gettext20 *getUhst = nullptr;
    labfuehrungstext *labBetrag = nullptr;
    getbetrag *getBetrag = nullptr;

    // The year a new budget starts with (0: the current year).
    int vorgabeJahr = 0;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

private:
    // The typed year; 0 when it is none.
    int jahr() const;
};
