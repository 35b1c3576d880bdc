#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QDate>
#include <QString>

class getcbofirm;
class getkontroll;
class QPushButton;

namespace vz::db {
class Query;
class Session;
} // namespace vz::db

namespace vz::kl {
class suchenfeld;
}

// The selection forms of work orders: the order list and the one-step pick of
// an order with one of its dispositions or planned jobs. Entered in the table
// of forms by auftragAuswahlAnmelden().

namespace vz::auftrag {

// What the order list reads, as its form sets it.
struct Auftragsfilter {
    int modus = 1;
    vz::kl::Suchmuster muster;
    QString art;        // the order-kind code; empty: every kind
    QString rgart;      // the invoice-kind code; empty: no invoice-kind filter
    bool erledigte = false;       // closed orders (status 3) too
    bool nichtFakturiert = false; // only orders with a disposition without invoice number
    bool postleitzahl120 = false; // the layout whose object name stands in column 2
};

// The statement of the order list: the order headers that pass the filters
// in SQL (status, invoice kind, not invoiced, order kind, pattern), by number
// (modes 1, 3) or by the short text (2, 4), with the names of street,
// district, object and cost centre; every value bound. Columns: auft_nr,
// auft_text, einsatzort, datum, firm_nr, street, district, object, kost_nr,
// cost centre.
vz::db::Result<vz::db::Query> auftragAbfrage(const vz::db::Session &sitzung, const Auftragsfilter &filter);

} // namespace vz::auftrag

// "Auswahl Aufträge": the order headers by number or text (call: mode, text,
// order-kind code, invoice-kind code, closed orders). On screen the works
// choice "Betrieb", the order group "Auftragsgruppe" with "Filter aufheben",
// and, with an invoice kind, the box " nicht fakturierte Aufträge "; each
// change refills the list. Without an order-kind code several rows may be
// chosen. Columns: order (20), text with place of work, works, street,
// district, object, cost centre, date and its yyyymmdd twin (by which the
// date sorts); installations with postal code 120 show the object name
// second. With an invoice kind and no disposition without invoice number
// nothing opens ("Es sind keine weiteren Buchungen für diese Abrechnungsart
// vorhanden!") and ToAwKey stays as it was.
class toauftawneu : public frmauswahl {
    Q_OBJECT
public:
    toauftawneu();
    QString art;
    QString rgart;
    bool ErledigteAnzeigen = false;
    QString firm_nr; // the works choice, "STANDARD" padded to 10 at first

    getcbofirm *getcboFirm = nullptr;
    vz::kl::suchenfeld *getGrup = nullptr;
    QPushButton *butFilterAufheben = nullptr;
    getkontroll *chkNichtFakt = nullptr;

    bool Init() override;
    int ListboxFuellen() override;
    // Empties the group choice and refills the list.
    Q_INVOKABLE void FilterAufheben();

protected:
    int startZeile(int n) const override;

private:
    void neu();
    // The member order numbers of the order group (kind "A"), one per line
    // of its memo, trimmed; none for a group that is not found.
    QStringList gruppenMitglieder(const QString &grup_nr) const;
    bool m_offen = false;
};

class olelistbox;

// The twin pick of an open order with one of its dispositions or planned
// jobs (todaufaw: standing orders, toeaufaw: single and external ones). The
// call: the reference date (none: today; dispositions dated on it are listed
// whatever their status) and the new-disposition flag (with both:
// "Übernehmen Disposition" is disabled). The order search "Auftrag suchen"
// makes the order it finds current. The form's value: the order number (20)
// and the disposition number right-aligned in six (a planned job's plan
// number negated) after "Übernehmen Disposition" (or a double click on a
// disposition), six blanks after "Neue Disposition" (or a double click on an
// order); "" after Abbrechen. Without a current order both buttons are
// disabled, without a current disposition "Übernehmen Disposition" is.
class Dispositionsauswahl : public frmauswahl {
    Q_OBJECT
public:
    QDate datum;
    bool neueDisposition = false;

    vz::kl::suchenfeld *getAuft_Nr = nullptr;
    olelistbox *lstAuftrag = nullptr;
    olelistbox *lstDisposition = nullptr;
    QPushButton *butNeu = nullptr;

    olelistbox *auswahlListe() const override { return lstAuftrag; }
    bool Init() override;
    // The open orders of the form's kind, by number; answers the rows added.
    int ListboxFuellen() override;
    // The dispositions and planned jobs of the current order.
    int DispositionenFuellen();
    Q_INVOKABLE void Weiter() override;
    Q_INVOKABLE void NeueDisposition();

protected:
    Dispositionsauswahl(const QString &name, const QString &titel, bool dauerauftraege);

private:
    void auftragGewechselt();
    void gesucht();
    void knoepfeSetzen();
    void uebernehmen(const QString &disposition);
    bool m_dauer;
    bool m_nachSuche = false;
    int m_gesucht = -1;
};

class todaufaw : public Dispositionsauswahl {
    Q_OBJECT
public:
    todaufaw();
};

class toeaufaw : public Dispositionsauswahl {
    Q_OBJECT
public:
    toeaufaw();
};

// Enters every member of this module in the table of forms.
void auftragAuswahlAnmelden();
