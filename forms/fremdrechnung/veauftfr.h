#pragma once

#include "klassen/buchen/vebucheinzel.h"
#include "platform/db/schema.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsmaske.h"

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
    // date, net amount, VAT rate, booking date, text.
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

    // The save through the one disposition writer: the shown or new
    // disposition with the invoice's total, in one level.
    bool speichernUeberSchreiber();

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
    void rechnungLeeren();
    // The supplier in the field: its address box; its VAT code and discount,
    // none when there is no such supplier (the box emptied).
    std::optional<vz::db::RowValues> adresseZeigen();
    void uebergabeEintragen();
    void eingabeGeaendert();

    QVariantList m_argumente;
    QString m_modus;
    bool m_fuellen = false;
};

// Enters the outside-invoice booking form in the table of forms ("veauftfr").
void veauftfrAnmelden();
