#pragma once

#include "klassen/glgetlab/getcombobox.h"

#include <QString>
#include <QWidget>

// A chooser of a set of staff by organisation form. Getcombobox1 holds the
// forms (its value list is set by the form): "Einzeln", "Alle", "Team",
// "Betrieb" and "Lohngruppe" are recognised, trimmed and without regard to
// case. Getcombobox2 holds the value of that form (a person, a team, a works,
// a rate group; bound to column 2). The set is the cursor curTempKlPers of
// the control's session, with all fields of the staff table `pers`, ordered
// by name1 and name2; a code is taken by exact equality, never as a prefix or
// pattern.
class organisation : public QWidget {
    Q_OBJECT
public:
    explicit organisation(QWidget *parent = nullptr);

    getcombobox *Getcombobox1;
    getcombobox *Getcombobox2;

    // Fills Getcombobox2 for the form chosen in Getcombobox1, chooses its
    // first entry and builds the set; an unknown form leaves Getcombobox2
    // without list and the set as it was. Runs when a form is chosen.
    Q_INVOKABLE void orgauswahl();
    // Builds the set for the chosen form and value (Getcombobox2's Valid);
    // an unknown form leaves the set as it was. False when the database
    // refused (reported).
    bool mengeBauen();

private:
    QString form() const;
};
