#pragma once

#include "klassen/projekt/startmaskebasis.h"

class cbobuchungsjahr;

// The start mask of the booking program: the frame of the planning start
// mask with the heading "Leistungserfassung", the year list and two entries:
// "Leistungserfassung" (the quick entry form veauftff) and "Beenden" (leaving
// the program after the question). The year list is enabled for every user;
// a switch neither logs in again nor checks the data's version, and opens the
// preprocessing form only for a past year whose `vvdat` lies before its
// business-year end.
class startmaskebuchen : public startmaskebasis {
    Q_OBJECT

public:
    explicit startmaskebuchen(QWidget *parent = nullptr);

    void Resize() override;

    cbobuchungsjahr *cboBuchungsJahr = nullptr;
};

// The year list of the planning and the booking start mask, with their rules
// of the switch, placed at the top right of `maske`.
cbobuchungsjahr *planungsJahresliste(QWidget *maske);
void jahreslisteAnordnen(cbobuchungsjahr *liste, const QWidget *maske);
