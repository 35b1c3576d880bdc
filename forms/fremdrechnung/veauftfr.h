#pragma once

#include "klassen/buchen/vebucheinzel.h"
#include "platform/db/schema.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsmaske.h"
#include "programs/buchutil/fremdrechnungspeichern.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

class QLabel;
class QWidget;
class cmdhelp;
class getbetrag;
class getcboustc_nr;
class getdatumkalenderwtag;
class geteingabefeld;
class labfuehrungstext;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// The outside-invoice booking form "Fremdrechnungen buchen": one supplier's
// invoice on one order. Its current record is a disposition; the navigation
// walks the dispositions by booking date, order and number (`auftdisp_3`).
// The mask is the booking masks' date, order and activity parts with the
// invoice area below: supplier and its address, invoice number, invoice and
// due date, net amount, VAT code, discount rate, surcharge rate or amount, and
// the amounts of the invoice rule (vz::buch::rechnungsbetrag), with the
// budget and its rest (red when negative) of the expense post.
//
// Opening (vz::buch::fremdrechnungOeffnungsart): without arguments on the
// newest disposition of status 5 with an outside-invoice total, in mode "N"
// with an empty entry, in mode "B" on the caller's disposition; with order
// and disposition the invoice goes on that disposition (`was` 1, 4), or a
// new booking starts on the order when it has none (`was` 2); with a
// delivery-note line's nine values a new booking starts with them (`was` 3).
// `ToAwKey` "MEHRFACH" keeps the form open for further bookings after each
// save. Opened on one disposition or for one line it closes after its save;
// `ToAwKey` then holds the saved disposition's key (order 20, number 6).
//
// Closing with pending changes asks the base's save question ("Ja" saves,
// a refused save keeps the form open; "Nein" drops; "Abbrechen" stays).
class veauftfr : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int was MEMBER was)
    Q_PROPERTY(bool lMehrfach MEMBER lMehrfach)
public:
    // Order, disposition; or order, 0, supplier, invoice number, invoice
    // date, net amount, VAT rate, booking date, text, and the delivery
    // note's document and position whose line the booking takes.
    explicit veauftfr(const QVariantList &argumente = {});
    ~veauftfr() override;

    int was = 0;
    bool lMehrfach = false;
    // The values handed over at opening.
    QString cAuft_Nr;
    int nDisp_Nr = 0;
    QString cLief_Nr, cRgNr, cDisp_Text;
    QDate dRgDat, dLsDatum;
    double nERgBetrag = 0, nUstProz = 0;
    qint64 nLiefkopf_Nr = 0;
    int nPosnr = 0;

    // ---- the invoice area
    QWidget *rechnung = nullptr;
    vz::kl::suchenfeld *getLieferant = nullptr;
    labfuehrungstext *sayLief = nullptr;
    geteingabefeld *getRGNr = nullptr;
    getdatumkalenderwtag *getrgDatum = nullptr;
    getdatumkalenderwtag *getfaelligDatum = nullptr;
    getbetrag *getBetrag = nullptr;
    getcboustc_nr *getcboUstc_Nr = nullptr;
    getbetrag *sayMwstBg = nullptr;
    getbetrag *sayBruttoBg = nullptr;
    getbetrag *getSkontoProz = nullptr;
    getbetrag *saySkontoBg = nullptr;
    getbetrag *getAufProz = nullptr;
    getbetrag *sayAufschlagBG = nullptr;
    getbetrag *sayGesamtBruttoBG = nullptr;
    QLabel *txtKstbudget = nullptr;
    QLabel *getRest = nullptr;
    labfuehrungstext *labKonto = nullptr;
    // The help document "03_LE_Fremdrechnung.pdf" of the docs folder.
    cmdhelp *Cmdhelp1 = nullptr;
    geteingabefeld *getsSako_Nr = nullptr;
    // The VAT rate of the code at the invoice date (never typed).
    double ustProz = 0;

    bool Init() override;
    bool unmodal() override;
    void cursorfuellen() override;
    void neu() override;
    Q_INVOKABLE bool Speichern() override;
    // The delete step: the menu "Disposition <Löschen" / "Disposition
    // <Umbuchen/Stornieren" for a disposition neither invoiced nor
    // integrated (vz::buch::fremdrechnungLoeschmenue); deleting is
    // bhDispositionLoeschenRech; the second entry, a dismissed menu and a
    // disposition without menu open `veauftumbu`. What the caller gets:
    // vz::buch::fremdrechnungNachDemLoeschen.
    Q_INVOKABLE bool Loeschen() override;
    // The frame's invoicing (save first, then bhBuchungFakturieren); nothing
    // with read-only rights.
    Q_INVOKABLE bool Fakturieren() override;

    // The amounts from net amount, VAT rate, discount and surcharge rate.
    vz::buch::Rechnungsbetrag betrag() const;
    void rechnenbetraege();
    // The VAT code chosen: its rate at the invoice date, then the amounts.
    void ustcGewaehlt();
    // A typed surcharge amount: the rate that gives it, then the amounts.
    void aufschlagBetragGetippt();
    // A found supplier: address, VAT code by MWSTTABELLE, discount rate.
    void lieferantGefunden();
    // Budget and rest of the expense post in the mask.
    void budgetermittlung();
    // The enabling rules of the header's fields and the ledger account.
    void freigeben();
    vz::buch::Fremdrechnungsfreigabe freigabe() const;

    // The save: the checks of vz::buch::fremdrechnungPruefen in their order
    // (message and focus of the first that fails), then the one disposition
    // writer with the invoice (Schreiboptionen::fremdrechnung) and, for a
    // delivery-note line, the line (Schreiboptionen::lieferscheinzeile), all
    // in one level; a refusal keeps mask and entry. Afterwards the caller's
    // results of vz::buch::fremdrechnungGespeichert.
    bool speichernUeberSchreiber();
    // The entry as the checks see it.
    vz::buch::Fremdrechnungseingabe eingabe() const;
    // How the form was opened, for the results after a save or delete.
    vz::buch::Fremdrechnungsaufruf aufruf() const;

protected:
    bool vorSpeichern() override;
    bool kopfErgaenzen() override;
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void nachSpeichern() override;
    void dispositionZeigen(const QString &schluessel) override;

private:
    void rechnungsbereichAnlegen();
    // The search area: the outside-invoice bookings of the search date
    // (`toauftdispaw` mode 5, kind 5), by order from that date on
    // (`toauftdispaw`, rent excluded) and by invoice (`toauftrechaw`).
    void suchbereichAnlegen();
    // The invoice row of the shown disposition into the invoice area; none:
    // the invoice fields emptied (discount and surcharge rate stay).
    void rechnungLesen();
    void rechnungsfelderLesen();
    void rechnungLeeren();
    // The supplier in the field: its address box; its VAT code and discount,
    // none when there is no such supplier (the box emptied).
    std::optional<vz::db::RowValues> adresseZeigen();
    void uebergabeEintragen();
    void eingabeGeaendert();
    QWidget *feld(vz::buch::Fremdrechnungsfeld f) const;
    // Results for the caller (`ToAwKey`, `Disp_Nr`, closing).
    void zurueckgeben(const vz::buch::Fremdrechnungsrueckgabe &r);

    QVariantList m_argumente;
    QString m_modus;
    bool m_fuellen = false;
    bool m_neuBeiOeffnung = false;
    // the batch number of the shown invoice row (integrated when set)
    QString m_stapNr;
};

// Enters the outside-invoice booking form in the table of forms ("veauftfr").
void veauftfrAnmelden();
