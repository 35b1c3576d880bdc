#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QDate>

// The selection forms over stored bookings. Entered in the table of forms by
// buchungAuswahlAnmelden().

// "Auswahl Buchungen": the dispositions, by kind of cost (third argument: 0
// open ones, 1 vehicles, 2 machines, 3 material, 4 fixed-price orders, 5
// outside invoices, 6 staff, other values all), from a date on (fourth
// argument; with three arguments or fewer in mode 5 the search text; an
// empty one in mode 5: the first day of the month, that day only) or only on
// that day (sixth argument false), rent bookings only in rent mode (fifth).
// Mode 1 matches the order number, mode 2 text, activity and place of work
// (in material mode also the article number and name of a line). Columns:
// order, disposition number, date, text, place of work, activity, date as
// yyyymmdd and the key; shown also for one row; at most 32,000 rows (more: a
// message). The result is the order number (20) and the disposition number
// right-aligned in six: 26 characters.
class toauftdispaw : public frmauswahl {
    Q_OBJECT
public:
    toauftdispaw();
    int DispArt = 1;
    QDate dDatum;
    bool Miete = false;
    bool lAbDatum = false;
    bool Init() override;
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// Enters every member of this module in the table of forms.
void buchungAuswahlAnmelden();
