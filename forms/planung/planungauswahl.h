#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// The selection lists of planned jobs: the open plans of one order and the
// plans by their planning-request number. Entered in the table of forms by
// planungAuswahlAnmelden().

// "Auswahl Planungen": the plans of the order passed (second argument, padded
// to 20) numbered from 1 and not closed (status up to 7), by plan number:
// order, plan number, request number, status picture (1 geplant, 2
// zurückgestellt), the dates from - to, the planned hours, place of work,
// activity and two hidden sort keys; the plan text under each row and the
// colour of its priority. Shows itself also for one plan; none closes it
// unseen without a message. The result is the order number (20) and the plan
// number right-aligned in six: the plan's 26-character key.
class toauftplanaw : public frmauswahl {
    Q_OBJECT
public:
    toauftplanaw();
    int ListboxFuellen() override;

protected:
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Planungsanfragen": every plan by its request number. Mode 1 matches
// the number right-aligned in six characters, the other modes the plan text
// (in mode 2 anywhere). By number in modes 1 and 3, by the plan text in 2 and
// 4 (equal texts keep their order). The result is the six-character request
// number.
class toplanaw : public frmauswahl {
    Q_OBJECT
public:
    toplanaw();
    int ListboxFuellen() override;
};

// "Auftrag - Tätigkeiten Auftrag": the activities of the order's list (the
// only argument, the order number; its first 20 characters count), in list
// order, deactivated ones too (vz::plan::auftragTaetigkeitenLesen). It
// empties ToAwKey and always shows, also for one row or none; one row is
// marked at a time. "Weiter", Enter or a double click leave the marked row's
// activity number (10 characters), "" when none is marked; "Abbrechen" "".
// Program right `veplanaart`; read-only leaves "Weiter" without effect.
class toaartauftaw : public frmauswahlneu {
    Q_OBJECT
public:
    toaartauftaw();
    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;
};

// Enters every member of this module in the table of forms.
void planungAuswahlAnmelden();
