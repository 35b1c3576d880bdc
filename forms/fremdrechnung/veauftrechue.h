#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/buchutil/fremdrechnungsliste.h"

#include <QHash>
#include <QList>
#include <QString>

class cmdbutton;
class cmddrucken;
class cmdexcel;
class cmdhelp;
class getbetrag;
class getkontroll;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class filterpanel;
} // namespace vz::kl

// Form veauftrechue, "Rechnungseingang": the suppliers' invoices booked on
// orders, one row per invoice position or one summed row per split invoice,
// with the sums of the rows shown. Its program right is `veauftrech`.
//
// It owns the table set in which the split booking form `veauftrechsp` works
// (vz::buch::Fremdrechnungstabellen); the booking forms `veauftfr` and
// `veauftrechsp` and the import `veimporech` are opened by name. The list
// writes nothing itself: each booking form answers in `ToAwKey` and the list
// adds ("N"), refreshes or removes ("B") rows after it.
//
// The panel getOrgForm (suchenauftrechue) fills curAuftRech and calls
// listboxfuellen("A"). The rows are vz::buch::Rechnungszeile values, read in
// one statement each for positions, suppliers, dispositions and split sums;
// the sums, the print and the spreadsheet take those values, never the text.
class veauftrechue : public frmbasisform {
    Q_OBJECT

public:
    // The list's columns (1-based); 22 to 24 are hidden: the row's value and
    // the sort keys of the invoice date and supplier headers.
    enum Spalte {
        SSplitt = 1,
        SRgnr,
        SRgdat,
        SFaellig,
        SLiefNr,
        SLieferant,
        SBrutto,
        SFakturiert,
        SIntegriert,
        SStorno,
        SUhst,
        SAuftrag,
        SText,
        SDispdat,
        SDispNr,
        SRgdatKey,
        SFaelligKey,
        SDispdatKey,
        SBruttoZahl,
        SMwstZahl,
        SSkontoZahl,
        SZeile,
        SSortRgdat,
        SSortLieferant,
        SAnzahl = SSortLieferant
    };
    enum Aktion { ANeu = 1, ABearbeiten = 2, AStornieren = 3, AImport = 4 };
    enum Buchungsart { BEinzel = 1, BSplitt = 2, BMehrfach = 3 };

    explicit veauftrechue(QWidget *parent = nullptr);
    ~veauftrechue() override;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *getOrgForm = nullptr;
    getkontroll *getctrlSplittAlsEine = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butStornieren = nullptr;
    cmdbutton *butImport = nullptr;
    cmddrucken *butDrucken = nullptr;
    cmdexcel *butExcel = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;
    labfuehrungstext *labFakturiert = nullptr;
    labfuehrungstext *labIntegriert = nullptr;
    getbetrag *sayNetto = nullptr;
    getbetrag *sayMwst = nullptr;
    getbetrag *sayBrutto = nullptr;
    getbetrag *saySkonto = nullptr;
    getbetrag *sayGesamt = nullptr;

    // The last new booking was a split booking.
    bool SplittBuchung = false;
    // The five sums under the list.
    vz::buch::Listensummen summen;

    bool Init() override;
    void firstShown() override;

    // "A" fills the whole list from curAuftRech, "B" refreshes or removes
    // row `zeile` after a booking form, "N" adds the rows of a new booking;
    // each ends with the sums.
    Q_INVOKABLE bool listboxfuellen(const QString &was = QStringLiteral("A"), int zeile = -1);
    // Action `nummer` (1 new, 2 edit, 3 cancel, 4 import); 0 shows the
    // shortcut menu first.
    Q_INVOKABLE void aktion(int nummer = 0);
    bool bearbeiten();
    void neu();
    void stornieren();
    void import();
    void berechnesummen();
    bool drucken();
    bool uebersichtdrucken(const QString &wohin);

    // The row's value behind list row `zeile` (none past the rows).
    const vz::buch::Rechnungszeile *zeileAn(int zeile) const;
    // The bars of the shortcut menu and of the new-booking menu.
    static QList<std::pair<QString, int>> menuebalken();
    static QList<std::pair<QString, int>> neubalken();

private:
    void zeileAnhaengen(const vz::buch::Rechnungszeile &z);
    void zeileSetzen(int zeile, const vz::buch::Rechnungszeile &z);
    bool druckcursorBauen(bool tabelle);
    void stornoKnopfSetzen();

    QHash<int, vz::buch::Rechnungszeile> m_zeilen;
    int m_naechste = 0;
    bool m_importDefinitionen = false;
};

// Enters the incoming-invoice list in the table of forms.
void veauftrechueAnmelden();
