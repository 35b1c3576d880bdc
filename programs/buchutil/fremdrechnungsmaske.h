#pragma once

#include <QDate>
#include <QString>

// What the single outside-invoice booking form decides without a widget: the
// mode it opens in from its arguments, which header fields its mask enables,
// the surcharge rate behind a typed surcharge amount, the VAT code a supplier
// brings and the checks of its booking date.
namespace vz::buch {

// The opening mode (`was`): 0 browsing or no arguments (always in edit mode
// "B"), 1 an invoice on a named disposition, 2 a new booking on a named order
// without that disposition, 3 a new booking with a delivery-note line's
// values, 4 an invoice on a named disposition whose order keeps a material
// expense post of its own (`uhst_nr` differs from `uhst_nrmat`).
int fremdrechnungOeffnungsart(int anzahlArgumente, bool dispositionGefunden, bool eigenerMaterialposten,
                              const QString &stammdatenModus);

// The installation branches of the mask are the booking's rule table
// (`fremdrechnungsregeln`, fremdrechnungspeichern.h), keyed by `info.plz`.

// The header fields the mask enables.
struct Fremdrechnungsfreigabe {
    bool einnahmeposten = true; // income budget post
    bool ausgabeposten = true;  // expense budget post
    bool kunde = true;
    bool amt = true; // office
    bool kostenstelle = false;
    bool konto = false; // ledger account
    bool kontoHervorgehoben = false;
};

struct Fremdrechnungslage {
    bool keineZusatzfelder = false; // setting KeineZusatzFelderImAuftrag "1"
    QString kost;                   // setting Kost
    qint64 plz = 0;                 // info.plz
    int was = 0;
    QString modus;                // the form's mode: "N", "B" or empty
    bool neubuchung = false;      // the new-booking state
    bool externerAuftrag = false; // the order header's `typ`
};

// The rules in their order, a later one overriding an earlier one: the
// additional fields (setting, else internal/external order), the named
// disposition's expense post, the cost centre by `Kost`, the ledger account
// off, the form's mode, the installation's account branch.
Fremdrechnungsfreigabe fremdrechnungFreigabe(const Fremdrechnungslage &lage);

// The surcharge rate behind a typed surcharge amount: amount × 100 / (gross −
// discount); 0 when gross − discount is 0 (no rate can give the amount).
double aufschlagProzentAusBetrag(double betrag, double brutto, double skonto);

// The VAT code a found supplier brings by setting MWSTTABELLE: below "1" the
// supplier's own code, "1" the code of the tax check (`pruefCode`), above "1"
// the code in the mask stays.
QString ustcNachLieferant(const QString &mwsttabelle, const QString &lieferantCode, const QString &pruefCode,
                          const QString &bisher);

// The booking date on leaving its field. Empty: the focus stays, no message.
// Before the start of the booking period: refused with its message, the date
// put on the start. After today: taken with a notice.
struct Datumsentscheid {
    bool angenommen = false;
    QDate datum;
    QString meldung;
};
Datumsentscheid buchungsdatumVerlassen(const QDate &datum, const QDate &periodenbeginn, const QDate &heute);

// The check of a delivery-note hand-over's booking date: the closed period,
// the future and the closing inventory (on or before `abinvedat`); the first
// that fails gives its message, empty when the date passes.
QString uebergabedatumPruefen(const QDate &datum, const QDate &periodenbeginn, const QDate &heute,
                              const QDate &abinvedat);

} // namespace vz::buch
