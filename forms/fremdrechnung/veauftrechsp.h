#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/splitbuchung.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QTableWidgetItem;
class buthinzufuegenloeschen;
class cmdbutton;
class cmdhelp;
class getbetrag;
class getcboustc_nr;
class getdatumkalenderwtag;
class geteingabefeld;
class getgrid;
class getkontroll;
class labfuehrungstext;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// Form veauftrechsp, "Fremdrechnungen splitten": one supplier's invoice over
// several orders. The head (booking date, supplier, invoice number, invoice
// and due date, VAT code, discount and surcharge rate) is typed once, then
// the positions, each with its order, activity, budget post, object with
// street, district and cost centre, vehicle or person, text and net amount,
// staged in the list `gridSplitt` ("Hinzufügen", "Ändern" after a double
// click; text and amount also in place). The totals are
// vz::buch::splitsummen, the checks vz::buch::splitpositionPruefen and
// vz::buch::splitspeichernPruefen, the save vz::buch::splitbuchungSpeichern
// in the list's data session: one level, every position a new disposition
// with its invoice row, or nothing. The form writes no table itself.
//
// It works in the open tables of the incoming-invoice list that opens it
// (vz::buch::Fremdrechnungstabellen) and opens none of its own. Its program
// right is the list's, `veauftrech`. After a save `ToAwKey` holds the
// 38-character split key and the form closes; leaving without a save leaves
// `ToAwKey` as it was. Leaving with staged positions asks the card's save
// question ("Ja" saves, a refused save keeps the form; "Nein" drops;
// "Abbrechen" stays). Read-only rights: no save, discard, add or change. The
// print button stays off: a split invoice has no print of its own.
class veauftrechsp : public frmstammdaten {
    Q_OBJECT

public:
    // The list's columns.
    enum Spalte { SPos, SAuftrag, SUhst, SKost, SText, SBetrag, SAnzahl };

    explicit veauftrechsp(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veauftrechsp() override;

    // ---- head
    getdatumkalenderwtag *getDispDat = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    geteingabefeld *getRgNr = nullptr;
    getdatumkalenderwtag *getRgDatum = nullptr;
    getdatumkalenderwtag *getFaelligDatum = nullptr;
    getcboustc_nr *getcboUstc_nr = nullptr;
    getbetrag *getSkontoProz = nullptr;
    getbetrag *getAufProz = nullptr;
    // ---- position
    vz::kl::suchenfeld *getAuft_Nr = nullptr;
    cmdbutton *Cmdneu1 = nullptr;
    vz::kl::suchenfeld *getAart_Nr = nullptr;
    vz::kl::suchenfeld *getUhhst = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    labfuehrungstext *labFuma = nullptr;
    vz::kl::suchenfeld *getFuma = nullptr;
    vz::kl::suchenfeld *getPers_Nr = nullptr;
    labfuehrungstext *labKonto = nullptr;
    vz::kl::suchenfeld *getsSako_Nr = nullptr;
    geteingabefeld *getDisp_Text = nullptr;
    getbetrag *getEBetrag = nullptr;
    getkontroll *getctrlSkontoAbzug = nullptr;
    buthinzufuegenloeschen *butHinzufuegenLoeschen = nullptr;
    getgrid *gridSplitt = nullptr;
    // ---- totals
    getbetrag *getGesamtPos = nullptr;
    getbetrag *getGesamtBg = nullptr;
    getbetrag *getMwstBg = nullptr;
    getbetrag *getSkontoBg = nullptr;
    getbetrag *sayAufschlagBG = nullptr;
    getbetrag *getTotalBg = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    // The VAT rate of the head (the supplier's code, or the chosen code's
    // rate at the invoice date).
    double UstProz = 0;
    // The input mask of the amounts ("###,###.#### €"; two decimals at the
    // installation that books whole cents).
    QString format_ebg;

    bool Init() override;
    bool QueryUnload() override;
    Q_INVOKABLE bool Speichern() override;
    // The discard button and "Rückgängig": leaving, with the save question
    // when positions are staged.
    Q_INVOKABLE bool Verwerfen() override;
    bool geaendert() override;

    // The staged positions (`curSplitt`) in list order.
    const QList<vz::buch::Splitposition> &positionen() const { return m_positionen; }
    const vz::buch::Splitsummen &summen() const { return m_summen; }
    // The head as the save takes it.
    vz::buch::Splitkopf kopf() const;
    // The position in the mask.
    vz::buch::Splitposition maskenposition() const;
    // Whether a position is opened for change ("Ändern").
    bool imAendern() const { return m_aendern; }

    // "Hinzufügen" / "Ändern"; false when a check refused.
    bool hinzufuegen();
    // A double click on a row: the row into the mask, "Ändern".
    void positionOeffnen(int zeile);
    void maskeloeschen();
    void summegesamt();
    // The supplier taken: discount rate and VAT code (its rate, else the
    // first code and 0).
    void lieferantGewaehlt();
    // The VAT code chosen in its list: its rate at the invoice date.
    void ustcGewaehlt();
    // The order confirmed: refused when done, else its values into the mask.
    void auftragGewaehlt();
    // The activity's vehicle rule for the vehicle and person fields;
    // `leeren` empties the field that goes.
    void fahrzeugregel(const QString &aartNr, bool leeren);
    // The new-order menu; a saved order's number into the order field.
    void neuerAuftrag();

private:
    void gridZeigen();
    void zelleGeaendert(QTableWidgetItem *item);
    void fokusAuf(vz::buch::Splitfeld feld);
    bool buchungsdatumPruefen();
    void schliessen();
    QString betragText(double wert) const;

    QList<vz::buch::Splitposition> m_positionen;
    vz::buch::Splitsummen m_summen;
    bool m_aendern = false;
    bool m_imFuellen = false;
    bool m_imSchliessen = false;
    bool m_gespeichert = false;
};

// Enters the split form in the table of forms ("veauftrechsp").
void veauftrechspAnmelden();
