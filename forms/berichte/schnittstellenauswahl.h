#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// The selection lists of interface definitions (table imex) and of the import
// interfaces of the controls module (table ktdb).

// toimexaw, "Auswahl Schnittstellen": called with the mode (1 to 4), the
// search text or key and a kind filter ("" all kinds, compared without regard
// to case). Mode 1 matches the number (upper case, at its width of 10), mode 2
// the description (upper case, trimmed), "*" and "?" as wildcards; modes 3 and
// 4 list every definition with the passed key's row current. Rows are sorted
// on the key (number at 10 + kind, 11 characters), which is the result; several
// rows may be chosen, their keys joined.
class toimexaw : public frmauswahl {
    Q_OBJECT
public:
    toimexaw();
    int ListboxFuellen() override;

protected:
    bool schluesselOrdnung() const override { return true; }
};

// The description of toktdbaw, "Auswahl Datenbank": every row of ktdb in
// number order; the result is the chosen number without trailing blanks.
vz::kl::Auswahlbeschreibung ktdbAuswahl();

class toktdbaw : public frmauswahl {
    Q_OBJECT
public:
    toktdbaw();

protected:
    QString zeilenErgebnis(int zeile) const override;
};

// Enters both in the table of forms.
void schnittstellenAuswahlAnmelden();
