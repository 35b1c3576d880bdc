#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcbosuch;
class geteingabefeld;
class getkontroll;
class labfuehrungstext;

// Form glstregr, "Report Gruppen": the card of the report groups (table
// `glregr`) with their number ("Nummer", up to 10 characters in capitals, a
// key field open only for a new group), name, position in the report-rights
// string (`byte`, 1 to 254), the mark "Gruppe anzeigen" and the list position
// `pos`, with the record verbs of the card (toolbar `tbStammdaten`, F10).
// Opened with StammdatenModus "N" (the catalogue editor's new-group button)
// it starts on a new group. A save is refused for a number another group has
// and for a rights position outside 1 to 254 or held by another group
// ("Diese Position im Rechtestring ist bereits vergeben!"), since two groups
// on one position would share one right (vz::berichte::gruppePruefen).
class glstregr : public frmstammdaten {
    Q_OBJECT

public:
    explicit glstregr(QWidget *parent = nullptr);
    ~glstregr() override;

    geteingabefeld *getRegr_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    geteingabefeld *getByte = nullptr;
    getkontroll *chkAnzeigen = nullptr;
    geteingabefeld *getPos = nullptr;
    getcbosuch *suchliste() const;

    bool Init() override;
    bool unmodal() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    void Refresh() override;
    void getcboSuchValid() override;

private:
    void sucheFuellen();
    bool m_neu = false; // opened with StammdatenModus "N"
};

// Opens the form modally (the form runner).
void glstregrOeffnen();
