#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <memory>

class butweiterabbrechen;
class cmdbutton;
class getgrid;

namespace vz::db {
class Session;
}

// Form torechgr, "Ergebnis Recherche": the orders the research found in the
// upper list (`curRecherche`) and the dispositions of the order under the
// cursor in the lower list. It runs in the research form's session (its
// working cursors and open tables, no copy) and writes no table.
//
// With `lBereich` true the lower list shows the matched dispositions of the
// current order (`curDispRecherche` restricted to it); false, it shows every
// disposition of the order, `curDispRecherche` made anew by
// vz::auftrag::auftdispFuellen on every move of the upper list.
//
// "Weiter" (full rights only) leaves the order in setting `Auft_nr` and the
// disposition in `disp_nr` (0 without one); "Abbrechen" empties `Auft_nr`
// and leaves `disp_nr`; ESC changes neither. "Auftragskopf" opens the order's
// card on that order, "Disposition" the booking form on the disposition's
// key in `ToAwKey`; each form checks its own right.
class torechgr : public frmbasisform {
    Q_OBJECT

public:
    torechgr(std::shared_ptr<vz::db::Session> sitzung, bool lBereich, QWidget *parent = nullptr);
    ~torechgr() override;

    bool lBereich = false;

    getgrid *Grid1 = nullptr;
    getgrid *Grid2 = nullptr;
    butweiterabbrechen *Butweiterabbrechen = nullptr;
    cmdbutton *cmdAuftragskopf = nullptr;
    cmdbutton *cmdDisposition = nullptr;

    bool Init() override;

    // The lower list for the upper list's current row.
    void unterListeFuellen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();
    Q_INVOKABLE void Auftragskopf();
    Q_INVOKABLE void Disposition();

    // The order and disposition of the current rows ("" and 0 without).
    QString aktuellerAuftrag() const;
    int aktuelleDisposition() const;

private:
    void obereListeFuellen();
    QList<qint64> m_auftraege; // record numbers of curRecherche by row
    QList<qint64> m_dispositionen; // record numbers of curDispRecherche by row
};

// Opens the result form modally in `sitzung`.
void torechgrOeffnen(const std::shared_ptr<vz::db::Session> &sitzung, bool lBereich);

// Enters the form in the table of forms: the arguments are the identifier of
// the research form's data session (the current session) and lBereich.
void torechgrAnmelden();
