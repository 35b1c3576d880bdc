#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// Form toakveaw, "Ausgabe: Arbeitskleidung / Material  <name>": what was
// issued to one person through orders. Opened with the person number (10
// characters, compared whole) and the name to show. Every disposition that
// names the person adds, when its material total is not zero, one row per
// material line (date, the quantity rounded to a whole number, a blank and
// the unit's text, the line's description) and, when its outside-invoice total
// is not zero, one row per outside invoice (date, no quantity, the
// disposition's text on one line, at most 100 characters). The list opens by
// date, oldest first; a sort by the date column sorts by the hidden key
// yyyymmdd. A person without such rows gets "Es sind keine Ausgaben für
// Arbeitskleidung / Material für diesen Mitarbeiter gebucht!" and no form.
// The form only shows: "Abbrechen" and a double click close it, ToAwKey stays
// empty.
class toakveaw : public frmauswahl {
    Q_OBJECT

public:
    enum Zelle { ZDatum = 1, ZMenge, ZText, ZSortierung };

    toakveaw(const QString &persNr, const QString &name, QWidget *parent = nullptr);

    int ListboxFuellen() override;
    void Weiter() override;

    // The quantity cell of a material line: the quantity rounded to a whole
    // number, a blank and the unit's text (trimmed; empty without one).
    static QString mengenText(double menge, const QString &einheit);

private:
    QString m_persNr;
};

// Enters toakveaw in the table of forms (arguments: person number, name).
void toakveawAnmelden();
