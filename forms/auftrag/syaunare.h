#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class gettext20;
class labfuehrungstext;

// "Aufträge nachberechnen" (`syaunare`) in the table of forms: the cost
// totals of order headers taken again from their stored dispositions
// (vz::buchen::auftraegeNachberechnen), one transaction per order. Opened
// while `ToAwKey` holds "DIREKT" and an order number (the order card after a
// change of rate kind or tax) it recalculates that order at once and shows no
// window; otherwise the window asks for the range of order numbers ("von
// Auftrag", "bis Auftrag"; empty: open), and "\<Nachberechnen" runs it with
// the progress window and ends with the count of changed orders.
void syaunareAnmelden();

class syaunare : public frmbasisform {
    Q_OBJECT
public:
    explicit syaunare(QWidget *parent = nullptr);
    ~syaunare() override;

    // Takes the key of `ToAwKey`: "DIREKT" recalculates the order and answers
    // false (the form does not show).
    bool Init() override;
    // The range run; false when no order lies in the range.
    Q_INVOKABLE bool starten();

    labfuehrungstext *labVon = nullptr;
    labfuehrungstext *labBis = nullptr;
    gettext20 *getVon = nullptr;
    gettext20 *getBis = nullptr;
    cmdbutton *butStarten = nullptr;
};
