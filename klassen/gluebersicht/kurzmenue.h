#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vz::kl {

// A bar of a shortcut menu: its caption as stored ("\<Neu": N is the access
// key) and the choice number it gives.
struct KurzmenueBalken {
    QString caption;
    int wahl = 0;
    // Shown with a check mark (menus with a margin for check marks).
    bool haken = false;
    // Shown disabled: never chosen.
    bool aus = false;
};

// The caption of a separator bar ("\\-"): a line between the bars, never
// chosen.
const QString &kurzmenueTrenner();

// Shows a shortcut menu at the mouse position over `eltern` and waits until
// it is closed. Answers the choice number of the bar chosen, 0 when the menu
// is closed without a choice. A bar is chosen with the mouse, with Enter on
// the marked bar, or with its access key.
int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken);
// The same with a title and a margin for check marks (bars with `haken`).
int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken, const QString &titel);

// The bars of the shortcut menu `Stammdaten` of the master-data lists, which
// a right click on a list opens (frmstammdaten9::aktion): "\<Neu" 1 (new
// entry), "B\<earbeiten" 2 (edit the current entry), "\<Löschen" 3 (delete
// it); closed without a choice (Escape, a click elsewhere) it gives 0 and the
// list does nothing.
QList<KurzmenueBalken> stammdatenBalken();
// The bars of its English variant `StammdatenE` (setting `Sprache` "E"), with
// the same choice numbers:
// "\<New" 1, "\<Edit" 2, "\<Delete" 3.
QList<KurzmenueBalken> stammdatenBalkenE();

// The shortcut menu `loeumsto` of the booking forms, at the mouse over
// `eltern`: "Disposition \<Löschen" sets `nWas` to 1, "Disposition
// \<Umbuchen/Stornieren" to 2; closed without a choice `nWas` stays as it was.
QList<KurzmenueBalken> loeumstoBalken();
void loeumsto(QWidget *eltern, int &nWas);

// The menu `syreru` of the list of outgoing invoices: "Rechnungs\<details" 1,
// "Druck\<wiederholung" 2, "PDF \<Ausgabe" 7, separator, "\<Gutschrift
// erstellen" 3, separator, "\<Formular ändern" 4, separator, "Als
// \<bezahlt markieren" 5, "Als \<unbezahlt markieren" 6, separator,
// "Übersicht \<drucken" 15. A choice sets `nWas`; closed without one it
// stays as it was.
QList<KurzmenueBalken> syreruBalken();
void syreru(QWidget *eltern, int &nWas);

// The booking menu `veauftffbu` of the quick entry: "\<Personen" 1,
// "\<Touren" 10, "\<Fahrzeuge" 2, "\<Maschinen" 3, "M\<aterial" 4,
// "F\<estpreise" 5, "F\<remdrechnung" 6, "\<Zuschläge" 13, separator,
// "\<Sondertage" 7, "R\<ufbereitschaft" 11, separator, "\<Tagesübersicht" 8,
// "M\<onatsübersicht" 9, separator, "\<Druck Stempelkarte" 14. Answers the
// choice, 0 when closed without one.
QList<KurzmenueBalken> veauftffbuBalken();
int veauftffbu(QWidget *eltern);
// The team menus of the booking forms: `teampers` "\<Personen" 1, "\<Teams" 2;
// `teamfuma` "\<Fahrzeuge" 1, "\<Teams" 2; 0 when closed.
QList<KurzmenueBalken> teampersBalken();
int teampers(QWidget *eltern);
QList<KurzmenueBalken> teamfumaBalken();
int teamfuma(QWidget *eltern);
// The article menu `artiart` (no access keys): "Lagerartikel" 1, "Freie
// Artikel" 2; 0 when closed.
QList<KurzmenueBalken> artiartBalken();
int artiart(QWidget *eltern);
// The option menu `sc_opti`, titled "Optionen": "Sammelbuchung" (checked when
// setting `opt_sammelbuchung` is not "0") calls `Optionen(1)` of the active
// form, "Personeneingabe" (`opt_perseingabe`) `Optionen(2)`, separator,
// "Artikel buchen" `artibuch(1)`, "Festpreise buchen" `artibuch(3)`,
// separator, "Touren buchen" `Optionen(5)`. A verb the form lacks does
// nothing. Answers the bar's number (1 to 7), 0 when closed.
QList<KurzmenueBalken> scOptiBalken();
int sc_opti(QWidget *eltern);

} // namespace vz::kl
