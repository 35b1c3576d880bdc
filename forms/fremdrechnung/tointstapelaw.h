#pragma once

#include "klassen/glauswahl/frmauswahl.h"
#include "programs/buchutil/buchungsstapel.h"

#include <QList>

// Form tointstapelaw, "Auswahl Buchungsstapel": the booking batches of one
// kind (the only argument: "R", "M", "P", "X" or "K"; vz::buch::
// buchungsstapelLesen) for the choice of a batch or of a new one. Another kind
// shows "Diese Buchungsart - <kind> - ist nicht hinterlegt!" and the form
// does not open.
//
// The list holds the row "NEU" / "< Neuen Buchungstapel anlegen >" first, then
// one row per batch (number, name) in the order of the numbers; it shows also
// when there is no batch. "Weiter", a double click or Enter give the chosen
// row's result (vz::buch::buchungsstapelErgebnis; of several selected rows the
// last one, "" when none is selected) in `ToAwKey`; "Abbrechen", Escape and the
// close box give "". No program right of its own: entered by name.
class tointstapelaw : public frmauswahl {
    Q_OBJECT
public:
    tointstapelaw();
    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;

    // The batch kind of the call.
    QString art() const;
    // The list's rows as read (the new batch's row first).
    const QList<vz::buch::Buchungsstapel> &zeilen() const { return m_zeilen; }

protected:
    QString zeilenErgebnis(int zeile) const override;

private:
    QList<vz::buch::Buchungsstapel> m_zeilen;
};

// Enters the form in the table of forms.
void tointstapelawAnmelden();
