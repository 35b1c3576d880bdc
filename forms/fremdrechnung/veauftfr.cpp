/*
 * Books an outside supplier's invoice on an order. The inherited booking frame supplies the draft
 * `m_entwurf` with its disposition and order rows; this class adds the invoice fields, their sums,
 * a budget display and a search row. Init builds the widgets and derives `was` and `m_modus` from
 * the call, and both later steer enabling, saving, deleting and closing. A booking is shown in a
 * fixed order: disposition, invoice row, budget, enabled fields. For saving, the entry is checked
 * and packed as options for the writer; results return to the caller through the environment.
 * While `m_fuellen` is set, filled fields do not count as edits.
 */
#include "forms/fremdrechnung/veauftfr.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/rowtext.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using vz::buch::Staging;

namespace {

projektumgebung &env() { return ProjektUmgebung(); }

// The description that sets up the shared booking frame for this form. The part masks named in
// `teile` appear later as `oBuchen->oDatum`, `oAuftrag` and `oTaetigkeit`; Init insists on the
// order part alone, so code using the other two tests them for null.
Buchungsformart fremdrechnungsart()
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftfr");
    a.titel = QStringLiteral("Fremdrechnungen buchen");
    a.toolbar = QStringLiteral("tbBuchenOhne");
    a.hauptalias = QStringLiteral("auftdisp");
    a.hauptorder = QStringLiteral("auftdisp_3");
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit")};
    a.zusatztabellen = {{QStringLiteral("budgauftkopf"), QStringLiteral("auftkopf")}};
    a.ohneWahlUmbuchen = true;
    a.maskenknoepfe = false;
    a.mengeUndErledigt = false;
    a.suchauswahl = QStringLiteral("Auftrag,Alle Buchungen");
    a.suchart = 5;
    vz::kl::vebuchauftrag::Postenregeln posten;
    posten.ausgabepostenMaterial = true;
    a.kopfposten = posten;
    return a;
}

// Rounds to two decimals, halves away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
double zwei(double wert) { return std::round(wert * 100.0) / 100.0; }

} // namespace

// The arguments are only stored here. Init evaluates them once the tables and widgets exist, and
// schreiboptionen still reads one of them at saving, so the list must stay unchanged while the
// form lives.
veauftfr::veauftfr(const QVariantList &argumente) : vebucheinzel(fremdrechnungsart()), m_argumente(argumente)
{
    kopfzeileAnlegen();
    resize(1100, 720);
}

veauftfr::~veauftfr() = default;

// ------------------------------------------------------------ the mask

void veauftfr::rechnungsbereichAnlegen()
{
    // The children are placed by fixed coordinates, so no inner layout asks for room. The lowest
    // row starts at 184 and is 18 high, ending at 202, which the minimum of 210 covers; a further
    // row below needs a larger value.
    rechnung = new QWidget(this);
    rechnung->setObjectName(QStringLiteral("rechnung"));
    rechnung->setMinimumHeight(210);
    // Places a caption and its field as a pair. For x = 10 the field starts at 110, for x = 470 at
    // 610; the caption sits 2 lower to line up with the text. The label is returned because
    // freigeben restyles the one of the account.
    const auto beschriftung = [this](const char *text, QWidget *feld, int x, int y, int breite) {
        // the amounts' column has the longer captions
        const int versatz = x > 400 ? 140 : 100;
        auto *l = new labfuehrungstext(QString::fromUtf8(text), rechnung);
        l->setGeometry(x, y + 2, versatz - 5, 18);
        feld->setGeometry(x + versatz, y, breite, 22);
        return l;
    };
    // Creates an amount field that starts at 0, so the sums can be computed before anything is
    // typed. With `anzeige` the field is disabled and shows results only.
    const auto betragsfeld = [this](const char *name, const char *maske, bool anzeige) {
        auto *f = new getbetrag(rechnung);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaske(QString::fromUtf8(maske));
        f->setWert(0.0);
        if (anzeige)
            f->setEnabled(false);
        return f;
    };

    getLieferant = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), rechnung);
    getLieferant->setObjectName(QStringLiteral("getLieferant"));
    getLieferant->setEigenschaft(QStringLiteral("MitNeu"), true);
    beschriftung("Lieferant", getLieferant, 10, 6, 330);
    vz::kl::nachWahl(getLieferant, [this](const QString &) { lieferantGefunden(); });
    sayLief = new labfuehrungstext(QString(), rechnung);
    sayLief->setObjectName(QStringLiteral("sayLief"));
    sayLief->setGeometry(110, 32, 330, 36);

    getRGNr = new geteingabefeld(rechnung);
    getRGNr->setObjectName(QStringLiteral("getRGNr"));
    getRGNr->setMaxLaenge(100);
    beschriftung("Rech.-Nr.", getRGNr, 10, 72, 230);
    getrgDatum = new getdatumkalenderwtag(rechnung);
    getrgDatum->setObjectName(QStringLiteral("getrgDatum"));
    getrgDatum->setTagkurz(true);
    beschriftung("Rech.-Datum", getrgDatum, 10, 100, 150);
    getfaelligDatum = new getdatumkalenderwtag(rechnung);
    getfaelligDatum->setObjectName(QStringLiteral("getfaelligDatum"));
    getfaelligDatum->setTagkurz(true);
    beschriftung("Fällig am", getfaelligDatum, 10, 128, 150);
    // The due date follows the invoice date only while it is empty: with no due date, an invoice
    // date of 5 March gives 5 March in both fields, while a due date already entered stays.
    connect(getrgDatum->getDatum, &geteingabefeld::bestaetigt, this, [this] {
        if (!getfaelligDatum->getDatum->datum().isValid())
            getfaelligDatum->getDatum->setDatum(getrgDatum->getDatum->datum());
        eingabeGeaendert();
    });
    connect(getfaelligDatum->getDatum, &geteingabefeld::bestaetigt, this, [this] { eingabeGeaendert(); });
    connect(getRGNr, &geteingabefeld::bestaetigt, this, [this] { eingabeGeaendert(); });

    // The field is created inside the call so that the caption and the field are placed together.
    // Both pointers are kept: freigeben enables the field and highlights the caption.
    labKonto = beschriftung("Konto", getsSako_Nr = new geteingabefeld(rechnung), 10, 156, 120);
    getsSako_Nr->setObjectName(QStringLiteral("getsSako_Nr"));
    getsSako_Nr->setMaxLaenge(10);
    getsSako_Nr->setEnabled(false);
    connect(getsSako_Nr, &geteingabefeld::bestaetigt, this, [this] { eingabeGeaendert(); });

    auto *budget = new labfuehrungstext(QStringLiteral("Budget"), rechnung);
    budget->setGeometry(10, 184, 60, 18);
    txtKstbudget = new QLabel(rechnung);
    txtKstbudget->setObjectName(QStringLiteral("txtKstbudget"));
    txtKstbudget->setGeometry(70, 184, 110, 18);
    auto *rest = new labfuehrungstext(QStringLiteral("Rest"), rechnung);
    rest->setGeometry(190, 184, 40, 18);
    getRest = new QLabel(rechnung);
    getRest->setObjectName(QStringLiteral("getRest"));
    getRest->setGeometry(230, 184, 110, 18);

    getBetrag = betragsfeld("getBetrag", "###,###.## €", false);
    beschriftung("Betrag Netto", getBetrag, 470, 6, 120);
    connect(getBetrag, &geteingabefeld::bestaetigt, this, [this] {
        rechnenbetraege();
        eingabeGeaendert();
    });
    getcboUstc_Nr = new getcboustc_nr(rechnung);
    getcboUstc_Nr->setObjectName(QStringLiteral("getcboUstc_Nr"));
    beschriftung("MWST-Proz", getcboUstc_Nr, 470, 34, 220);
    connect(getcboUstc_Nr, &getcombobox::bestaetigt, this, [this] {
        ustcGewaehlt();
        eingabeGeaendert();
    });
    sayMwstBg = betragsfeld("sayMwstBg", "###,###.##", true);
    sayMwstBg->setGeometry(840, 34, 100, 22);
    sayBruttoBg = betragsfeld("sayBruttoBg", "###,###.## €", true);
    beschriftung("Betrag Brutto", sayBruttoBg, 470, 62, 120);
    getSkontoProz = betragsfeld("getSkontoProz", "###.## %", false);
    beschriftung("Skonto", getSkontoProz, 470, 90, 80);
    connect(getSkontoProz, &geteingabefeld::interaktivGeaendert, this, [this] {
        rechnenbetraege();
        eingabeGeaendert();
    });
    saySkontoBg = betragsfeld("saySkontoBg", "###,###.##", true);
    saySkontoBg->setGeometry(700, 90, 100, 22);
    getAufProz = betragsfeld("getAufProz", "###.## %", false);
    beschriftung("Aufschlag", getAufProz, 470, 118, 80);
    connect(getAufProz, &geteingabefeld::bestaetigt, this, [this] {
        rechnenbetraege();
        eingabeGeaendert();
    });
    // Unlike the other computed amounts this one can be typed into. The typed amount is turned
    // back into a percentage, because the percentage is what gets saved.
    sayAufschlagBG = betragsfeld("sayAufschlagBG", "###,###.##", false);
    sayAufschlagBG->setGeometry(700, 118, 100, 22);
    connect(sayAufschlagBG, &geteingabefeld::bestaetigt, this, [this] {
        aufschlagBetragGetippt();
        eingabeGeaendert();
    });
    sayGesamtBruttoBG = betragsfeld("sayGesamtBruttoBG", "###,###.## €", true);
    beschriftung("Gesamt abzgl. Skonto", sayGesamtBruttoBG, 470, 146, 120);

    Cmdhelp1 = new cmdhelp(rechnung);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("03_LE_Fremdrechnung.pdf"));
    Cmdhelp1->setGeometry(1050, 6, 32, 32);

    static_cast<QVBoxLayout *>(layout())->addWidget(rechnung);
}

void veauftfr::suchbereichAnlegen()
{
    using Feld = vz::kl::buchungssuche::Feld;
    using Aufruf = vz::kl::buchungssuche::Aufruf;
    // the outside-invoice bookings (kind 5) of the date; by order from the date on, rent excluded; by invoice
    const auto aufruf = [](Feld feld, int modus, const QString &text, const QDate &datum) {
        if (feld == Feld::Datum)
            return Aufruf{QStringLiteral("toauftdispaw"), {5, datum, 5}};
        if (feld == Feld::Auftrag)
            return Aufruf{QStringLiteral("toauftdispaw"), {modus, text, 5, datum, false, true}};
        // The remaining search field goes to the list of invoices, which takes mode, text and date
        // but no booking kind.
        return Aufruf{QStringLiteral("toauftrechaw"), {modus, text, datum}};
    };
    suchbereich = new vz::kl::buchungssuche(
        QStringLiteral("getSuchenAuftRech"), QStringLiteral("suchenauftrech"), QString(), QString(), 26, aufruf, this);
    // a search does not ask about the entry in hand: the chosen booking is shown
    suchbereich->gewaehlt = [this](const QString &schluessel) {
        // When the booking cannot be chosen, the invoice fields are left alone. Otherwise the
        // invoice is read first, then the budget and the enabling, since those two depend on the
        // order row that came with the booking.
        if (!hauptdispositionWaehlen(schluessel))
            return false;
        rechnungLesen();
        budgetermittlung();
        freigeben();
        return true;
    };
    static_cast<QVBoxLayout *>(layout())->addWidget(suchbereich);
}

void veauftfr::eingabeGeaendert()
{
    // Fields set by the program also run through the change handlers. Without this test, merely
    // showing a booking would mark it as changed and switch on the save and discard buttons.
    if (m_fuellen || !m_entwurf)
        return;
    m_entwurf->geaendert = true;
    lGeaendert = true;
    lSpeichernButton = true;
    lVerwerfenButton = true;
}

// ------------------------------------------------------------ opening

bool veauftfr::Init()
{
    was = 0;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    // The part mask gets the stretch factor, so spare height goes to it. The invoice area and the
    // search row are added afterwards without one and therefore stand below it in that order.
    static_cast<QVBoxLayout *>(layout())->addWidget(oBuchen, 1);
    // The order part is a precondition for the rest of the class: eingabe, feld and
    // budgetermittlung use it without testing. Opening stops here, before anything is connected to
    // it.
    if (!oBuchen->oAuftrag) {
        glMeldung(QStringLiteral("Der Auftragsteil ist nicht vorhanden."));
        return false;
    }
    rechnungsbereichAnlegen();
    suchbereichAnlegen();
    // The list of tax codes must be read before a booking is shown, because rechnungsfelderLesen
    // selects in it by index or by code.
    getcboUstc_Nr->listeLesen();
    oBuchen->oAuftrag->arbeitErledigtHinweis = true;
    oBuchen->oAuftrag->planInDieBuchung = true;
    // A newly taken order brings other budget keys and possibly another order type, so both the
    // budget display and the enabled fields have to be worked out again.
    connect(oBuchen->oAuftrag, &vz::kl::vebuchauftrag::auftragUebernommen, this, [this] {
        budgetermittlung();
        freigeben();
    });
    if (oBuchen->oAuftrag->getUHhst)
        vz::kl::nachWahl(oBuchen->oAuftrag->getUHhst, [this](const QString &) { budgetermittlung(); });
    // the order-kinds menu opens a new order's card; the new order is not taken into the booking
    if (oBuchen->oAuftrag->Cmdneu1)
        oBuchen->oAuftrag->Cmdneu1->setClick([](bool) {
            vz::kl::oeffneForm(QStringLiteral("auftrag"));
            env().set(QStringLiteral("ToAwKey"), QString());
        });
    // the booking date on leaving its field: a date after today is taken with a notice (the period's check is
    // the date part's)
    if (vz::kl::vebuchdatum *d = oBuchen->oDatum) {
        d->zukunftErlaubt = true;
        getdatum *feld = d->getDispDat->getDatum;
        // The check already installed is copied into the lambda and runs first, so it can still
        // refuse the date. The copy is needed because the member is being replaced: calling the
        // member from inside would call this lambda again.
        feld->zusatzValid = [feld, pruefen = feld->zusatzValid] {
            if (pruefen && !pruefen())
                return false;
            const vz::buch::Datumsentscheid e = vz::buch::buchungsdatumVerlassen(
                feld->datum(), env().date(QStringLiteral("BuchungsPeriode")), vz::Clock::today());
            if (e.angenommen && !e.meldung.isEmpty())
                glMeldung(e.meldung);
            return e.angenommen;
        };
    }
    // read-only rights: invoicing too does nothing
    lFakturierenButton = nStatus == 2;

    // Here the key is a marker and not a booking. It is remembered in `lMehrfach` for aufruf and
    // then cleared, so that nobody takes the word for a result key.
    if (env().text("toawkey") == u"MEHRFACH") {
        lMehrfach = true;
        env().set(QStringLiteral("ToAwKey"), QString());
    }
    m_modus = env().text("StammdatenModus").trimmed().toUpper();
    // Kept apart from `m_modus`, which zurueckgeben can replace after a save; the rules for what
    // follows a save need to know how the form was opened.
    m_neuBeiOeffnung = m_modus == u"N";
    const int n = int(m_argumente.size());
    bool gefunden = false, eigenerPosten = false;
    if (n >= 2) {
        cAuft_Nr = m_argumente.value(0).toString();
        nDisp_Nr = m_argumente.value(1).toInt();
    }
    if (n == 2) {
        // A stored booking is looked up only for a call with exactly two arguments, order and
        // disposition number. Longer calls hand over an invoice instead, as uebergabeEintragen
        // reads it.
        gefunden = hauptTabelleAuf(vz::buch::dispositionsschluessel(cAuft_Nr, nDisp_Nr));
        if (gefunden) {
            const auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT \"uhst_nr\", \"uhst_nrmat\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                {cAuft_Nr.trimmed()}));
            // True when the order's two item numbers differ after trimming: "4711" and "4711 "
            // count as equal, "4711" and "4712" do not. It stays false when the order cannot be
            // read.
            if (r && !r->rows.isEmpty())
                eigenerPosten = r->rows.front().value(0).toString().trimmed()
                                != r->rows.front().value(1).toString().trimmed();
        }
    }
    // The code below uses the result so: 0 opens on the newest booking, 1 and 4 show the booking
    // found, 2 and 3 start a new booking on the given order, and 3 also fills in the handed-over
    // invoice. The modes "N" and "B" take precedence for the first display.
    was = vz::buch::fremdrechnungOeffnungsart(n, gefunden, eigenerPosten, m_modus);
    if (was == 3)
        uebergabeEintragen();

    if (m_modus == u"N") {
        neu();
    } else if (m_modus == u"B") {
        // Positioned here for calls with more than two arguments too, for which no lookup has been
        // made above.
        if (n >= 2)
            hauptTabelleAuf(vz::buch::dispositionsschluessel(cAuft_Nr, nDisp_Nr));
        cursorfuellen();
    } else if (was == 0) {
        aufNeuesterOeffnen(QStringLiteral("\"auftstatus\" = 5 AND \"efrekostbg\" <> 0"), {});
    } else if (was == 1 || was == 4) {
        cursorfuellen();
    }
    // A step of its own, not part of the chain above, so it can also follow neu(). Mode "L" is
    // left out because unmodal goes straight to deleting and must not find a new booking in the
    // draft.
    if (m_modus != u"L" && (was == 2 || was == 3)) {
        neuAufAuftrag(cAuft_Nr);
        if (was == 3) {
            // Set for the whole block: lieferantGefunden ends in eingabeGeaendert, and the
            // handed-over values are not to count as the user's edits.
            m_fuellen = true;
            getLieferant->setSchluessel(cLief_Nr);
            getLieferant->Refresh();
            lieferantGefunden();
            getRGNr->setWert(cRgNr);
            getrgDatum->getDatum->setDatum(dRgDat);
            // The hand-over carries no due date, so the invoice date serves for both.
            getfaelligDatum->getDatum->setDatum(dRgDat);
            getBetrag->setWert(nERgBetrag);
            // Must follow lieferantGefunden, which sets the rate from the supplier's tax code. A
            // handed-over 7 thus stays 7 even if the code gives 19; rechnenbetraege below then
            // computes with it.
            ustProz = nUstProz;
            if (oBuchen->oDatum)
                oBuchen->oDatum->getDispDat->getDatum->setDatum(dLsDatum);
            if (!cDisp_Text.isEmpty() && oBuchen->oAuftrag->getAuft_text)
                oBuchen->oAuftrag->getAuft_text->setWert(cDisp_Text);
            rechnenbetraege();
            m_fuellen = false;
        }
    }
    freigeben();
    return true;
}

// Takes the invoice from the third argument on. A missing argument reads as an empty text, 0 or an
// invalid date, so shorter calls are allowed: with eight arguments the text is empty and
// `nLiefkopf_Nr` is 0, which schreiboptionen takes as no delivery-note line.
void veauftfr::uebergabeEintragen()
{
    cLief_Nr = m_argumente.value(2).toString();
    cRgNr = m_argumente.value(3).toString();
    dRgDat = m_argumente.value(4).toDate();
    nERgBetrag = m_argumente.value(5).toDouble();
    nUstProz = m_argumente.value(6).toDouble();
    cDisp_Text = m_argumente.value(8).toString();
    nLiefkopf_Nr = m_argumente.value(9).toLongLong();
    nPosnr = m_argumente.value(10).toInt();
    // the hand-over's date check on the booking date the mask holds now (today)
    const QDate heute = vz::Clock::today();
    // Evaluated on the spot; a failed query or an empty table gives an invalid date.
    const QDate inventur = [this] {
        const auto r = datensitzung()->query(vz::db::Query(QStringLiteral("SELECT \"abinvedat\" FROM {info}")));
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toDate() : QDate();
    }();
    const QString fehler =
        vz::buch::uebergabedatumPruefen(heute, env().date(QStringLiteral("BuchungsPeriode")), heute, inventur);
    if (!fehler.isEmpty()) {
        glMeldung(fehler);
        // Init puts this empty date into the booking date field in place of the delivery date.
        dLsDatum = QDate();
    } else {
        dLsDatum = m_argumente.value(7).toDate();
    }
}

bool veauftfr::unmodal()
{
    if (!vebucheinzel::unmodal())
        return false;
    if (m_modus == u"L") {
        // Deleting passes `was` on through aufruf; with 0 it is handled like a form opened without
        // a hand-over.
        was = 0;
        Loeschen();
        return true;
    }
    // Only a stored booking puts the focus on the supplier; for a new one the focus set by the
    // base class stays.
    if (was == 1 || was == 4)
        getLieferant->setFocus();
    return true;
}

// ------------------------------------------------------------ showing

void veauftfr::cursorfuellen()
{
    // The disposition has to be shown first: rechnungLesen takes its key from it, and
    // budgetermittlung and freigeben read the order row of the draft.
    hauptdispositionZeigen();
    rechnungLesen();
    budgetermittlung();
    freigeben();
}

void veauftfr::dispositionZeigen(const QString &schluessel)
{
    if (hauptdispositionWaehlen(schluessel)) {
        rechnungLesen();
        budgetermittlung();
        freigeben();
    }
}

// Empties the invoice but leaves tax code, discount and markup percentages as they are. It ends
// with `m_fuellen` off, whatever it was before, so a caller that goes on filling must set it
// again.
void veauftfr::rechnungLeeren()
{
    m_fuellen = true;
    getLieferant->schluesselLeeren();
    getLieferant->setText(QString());
    sayLief->setCaption(QString());
    getRGNr->setWert(QString());
    getrgDatum->getDatum->setDatum(QDate());
    getfaelligDatum->getDatum->setDatum(QDate());
    getBetrag->setWert(0.0);
    getsSako_Nr->setWert(QString());
    rechnenbetraege();
    m_fuellen = false;
}

void veauftfr::rechnungLesen()
{
    // The batch number is cleared first, so that the one of the previous booking cannot carry over
    // when the new one has none. The account comes last because rechnungLeeren, which may run in
    // between, empties that field.
    m_stapNr.clear();
    rechnungsfelderLesen();
    // the disposition's ledger account
    getsSako_Nr->setWert(vz::db::textOnRow(m_entwurf->cursor(Staging::Disp), "hsako_nr").trimmed());
}

void veauftfr::rechnungsfelderLesen()
{
    const QString schluessel = dispositionsschluessel();
    if (schluessel.isEmpty()) {
        rechnungLeeren();
        return;
    }
    const auto key = vz::buch::dispositionsschluesselLesen(schluessel);
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"lief_nr\", \"rgnr\", \"rgdat\", \"faelligdat\", \"ergbetrag\", \"skontoproz\", "
                       "\"aufproz\", \"ustc_nr\", \"stap_nr\" FROM {auftrech} WHERE \"auft_nr\" = ? AND "
                       "\"disp_nr\" = ?"),
        {key.auftNr.trimmed(), key.dispNr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // A booking without an invoice row gets an empty invoice with the first tax code entry and
    // rate 0, while the discount and markup percentages from before are carried over.
    if (r->rows.isEmpty()) {
        const double skonto = getSkontoProz->wert().toDouble(), auf = getAufProz->wert().toDouble();
        rechnungLeeren();
        // Raised again because rechnungLeeren has just switched it off, and the fields set next
        // must not count as edits.
        m_fuellen = true;
        getcboUstc_Nr->setListIndex(0);
        ustProz = 0;
        getSkontoProz->setWert(skonto);
        getAufProz->setWert(auf);
        rechnenbetraege();
        m_fuellen = false;
        return;
    }
    const auto &z = r->rows.front();
    m_fuellen = true;
    getLieferant->setSchluessel(z.value(0).toString().trimmed());
    getLieferant->Refresh();
    // Only the address is refreshed. lieferantGefunden would replace the tax code and the discount
    // with the supplier's present ones, but a stored invoice shows its own.
    adresseZeigen();
    getRGNr->setWert(z.value(1).toString().trimmed());
    getrgDatum->getDatum->setDatum(z.value(2).toDate());
    getfaelligDatum->getDatum->setDatum(z.value(3).toDate());
    getBetrag->setWert(z.value(4).toDouble());
    getSkontoProz->setWert(z.value(5).toDouble());
    getAufProz->setWert(z.value(6).toDouble());
    // Comes after the invoice date has been set, since the rate looked up next depends on both the
    // code and the date.
    getcboUstc_Nr->setWert(z.value(7).toString().trimmed());
    // the rate of the code at the invoice date, the total computed anew
    ustcGewaehlt();
    // An empty number and "0" both mean that the booking is in no batch. With "123" the number is
    // kept for the checks before saving and deleting, and the caption says "integriert".
    if (!z.value(8).toString().trimmed().isEmpty() && z.value(8).toString().trimmed() != u"0") {
        m_stapNr = z.value(8).toString().trimmed();
        labIntegriert->setCaption(QStringLiteral("integriert"));
    }
    m_fuellen = false;
}

void veauftfr::neu()
{
    vebucheinzel::neu();
    // Until the invoice area is built, only the base class's part applies; the steps below need
    // the widgets.
    if (!rechnung)
        return;
    rechnungLeeren();
    budgetermittlung();
    freigeben();
}

// ------------------------------------------------------------ entry

vz::buch::Rechnungsbetrag veauftfr::betrag() const
{
    // The display and the check before saving both take their sums from here, so the total checked
    // is the total shown.
    return vz::buch::rechnungsbetrag(getBetrag->wert().toDouble(), ustProz, getSkontoProz->wert().toDouble(),
                                     getAufProz->wert().toDouble());
}

// Writes the result fields only and leaves net amount and percentages alone, so a handler of an
// input field can call it without disturbing that field.
void veauftfr::rechnenbetraege()
{
    const vz::buch::Rechnungsbetrag b = betrag();
    sayMwstBg->setWert(b.mwst);
    sayBruttoBg->setWert(b.brutto);
    saySkontoBg->setWert(b.skonto);
    sayAufschlagBG->setWert(b.aufschlag);
    sayGesamtBruttoBG->setWert(b.gesamt);
}

void veauftfr::ustcGewaehlt()
{
    // The rate depends on the date as well as on the code, so one code can give different rates
    // for invoices of different dates.
    ustProz = bhUstProzent(getcboUstc_Nr->wert().toString(), getrgDatum->getDatum->datum());
    rechnenbetraege();
}

void veauftfr::aufschlagBetragGetippt()
{
    const vz::buch::Rechnungsbetrag b = betrag();
    // The percentage is rounded to two decimals and the amount is then computed from it again. If
    // the typed amount corresponds to 10.309 percent, 10.31 is kept and the field shows the amount
    // for 10.31, which can differ slightly from the one typed.
    getAufProz->setWert(
        zwei(vz::buch::aufschlagProzentAusBetrag(sayAufschlagBG->wert().toDouble(), b.brutto, b.skonto)));
    rechnenbetraege();
}

// Shows the supplier's address and returns the tax code and discount for lieferantGefunden to take
// over. An empty number skips the query and ends like an unknown supplier: no address and no
// values.
std::optional<vz::db::RowValues> veauftfr::adresseZeigen()
{
    const QString nr = getLieferant->schluesselText().trimmed();
    const auto r = nr.isEmpty() ? vz::db::Result<vz::db::QueryResult>(vz::db::QueryResult{})
                                : datensitzung()->query(vz::db::Query(
                                      QStringLiteral("SELECT \"strasse\", \"plz\", \"ort\", \"ustc_nr\", \"skonto\" "
                                                     "FROM {lief} WHERE \"lief_nr\" = ?"),
                                      {nr}));
    if (!r || r->rows.isEmpty()) {
        sayLief->setCaption(QString());
        return std::nullopt;
    }
    const auto &z = r->rows.front();
    // The postcode is read as a number, which loses leading zeros; padding to five digits restores
    // them, so 1067 is shown as "01067".
    sayLief->setCaption(z.value(0).toString().trimmed() + u'\n'
                        + QString::number(z.value(1).toLongLong()).rightJustified(5, u'0') + u' '
                        + z.value(2).toString().trimmed());
    return vz::db::RowValues{{QStringLiteral("ustc_nr"), z.value(3)}, {QStringLiteral("skonto"), z.value(4)}};
}

void veauftfr::lieferantGefunden()
{
    const auto lief = adresseZeigen();
    // For an unknown supplier the tax code and discount stay as they are, and the entry is not
    // marked as changed.
    if (!lief)
        return;
    const QString tabelle = env().text("MWSTTABELLE");
    QString pruef;
    // The check against the order's customer and kind is made only for table "1"; otherwise
    // `pruef` goes on empty. Without an order row the order kind is passed as an empty text.
    if (tabelle.trimmed() == u"1") {
        const vz::db::Cursor *kopf = m_entwurf->cursor(Staging::Auft);
        pruef = bhUSTCheck(QString(), vz::db::textOnRow(kopf, "kund_nr"), vz::db::textOnRow(kopf, "abam_nr"),
                           kopf ? bhAuftragsArtErmitteln(*kopf) : QString(), QStringLiteral("MAT"));
    }
    const QString code = vz::buch::ustcNachLieferant(tabelle, lief->value(QStringLiteral("ustc_nr")).toString().trimmed(), pruef,
                                                     getcboUstc_Nr->wert().toString());
    getcboUstc_Nr->setWert(code);
    getSkontoProz->setWert(lief->value(QStringLiteral("skonto")).toDouble());
    // Called after both code and discount are set, so one pass brings the rate and all sums up to
    // date.
    ustcGewaehlt();
    eingabeGeaendert();
}

void veauftfr::budgetermittlung()
{
    if (!txtKstbudget)
        return;
    const vz::db::Cursor *kopf = m_entwurf->cursor(Staging::Auft);
    const QString ehst = vz::db::textOnRow(kopf, "ehst_nr");
    const QString abam = vz::db::textOnRow(kopf, "abam_nr");
    // The item chosen in the mask goes before the one in the order row, so the budget follows a
    // choice that is not yet saved.
    const QString uhst =
        oBuchen->oAuftrag->getUHhst ? oBuchen->oAuftrag->getUHhst->schluesselText() : vz::db::textOnRow(kopf, "uhst_nr");
    // The current year is the fallback; a valid date in the info table replaces it, so a date in
    // 2023 gives the budget of 2023 even when today is in 2024.
    int jahr = vz::Clock::today().year();
    if (const auto r = datensitzung()->query(vz::db::Query(QStringLiteral("SELECT \"jaabdatum\" FROM {info}")));
        r && !r->rows.isEmpty() && r->rows.front().value(0).toDate().isValid())
        jahr = r->rows.front().value(0).toDate().year();
    double budget = 0, rest = 0;
    if (!uhst.trimmed().isEmpty()) {
        budget = bhBudg(jahr, ehst, uhst);
        // Without a budget the rest stays 0, so bookings on such an item do not show as overspent.
        // Otherwise both sums are taken off: 5000 less 3200 and 2100 leaves -300, shown in red.
        if (budget != 0) {
            const QString j = QString::number(jahr);
            rest = budget - bhSumbudget(j, abam, uhst, ehst) - bhSumbudgetMat(j, abam, uhst, ehst);
        }
    }
    txtKstbudget->setText(vz::kl::betragEuro(budget));
    getRest->setText(vz::kl::betragEuro(rest));
    // red also while the field is off
    getRest->setStyleSheet(rest < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// Gathers the facts and leaves the decision to fremdrechnungFreigabe; freigeben then applies it to
// the widgets.
vz::buch::Fremdrechnungsfreigabe veauftfr::freigabe() const
{
    vz::buch::Fremdrechnungslage lage;
    lage.keineZusatzfelder = env().text("KeineZusatzFelderImAuftrag").trimmed() == u"1";
    lage.kost = env().text("Kost");
    lage.plz = env().text("plz").trimmed().toLongLong();
    lage.was = was;
    // Only "N" and "B" matter for the enabling; the others, "L" included, count as no mode.
    lage.modus = m_modus == u"N" || m_modus == u"B" ? m_modus : QString();
    lage.neubuchung = ModusNeu;
    const vz::db::Cursor *kopf = m_entwurf ? m_entwurf->cursor(Staging::Auft) : nullptr;
    lage.externerAuftrag = kopf && kopf->onRow() && kopf->value(QStringLiteral("typ")).toBool();
    return vz::buch::fremdrechnungFreigabe(lage);
}

void veauftfr::freigeben()
{
    // Can be called before the mask is complete, in which case it does nothing.
    if (!oBuchen || !oBuchen->oAuftrag || !rechnung)
        return;
    const vz::buch::Fremdrechnungsfreigabe f = freigabe();
    vz::kl::vebuchauftrag &a = *oBuchen->oAuftrag;
    // Controls the order part does not have are passed over.
    const auto setzen = [](QWidget *w, bool an) {
        if (w)
            w->setEnabled(an);
    };
    setzen(a.getEHhst, f.einnahmeposten);
    setzen(a.getUHhst, f.ausgabeposten);
    setzen(a.getKund, f.kunde);
    setzen(a.getAbam, f.amt);
    setzen(a.getKost_Nr, f.kostenstelle);
    setzen(getsSako_Nr, f.konto);
    // The font and colour are set in both cases, because the same caption stays in use and would
    // otherwise keep the highlight of the booking shown before.
    QFont schrift = labKonto->font();
    schrift.setBold(f.kontoHervorgehoben);
    labKonto->setFont(schrift);
    labKonto->setForeColor(f.kontoHervorgehoben ? QColor(Qt::blue) : QColor(Qt::black));
}

// ------------------------------------------------------------ saving

bool veauftfr::Speichern() { return speichernUeberSchreiber(); }

bool veauftfr::speichernUeberSchreiber() { return speichern(); }

// Collects the entry for fremdrechnungPruefen. Values come from the mask; for item and activity
// the draft's disposition stands in when the mask lacks the field, while a missing cost centre or
// date field gives an empty value.
vz::buch::Fremdrechnungseingabe veauftfr::eingabe() const
{
    vz::buch::Fremdrechnungseingabe e;
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    const vz::db::Cursor *kopf = m_entwurf->cursor(Staging::Auft);
    e.aenderung = !ModusNeu;
    e.dispStatus = d && d->onRow() ? d->value(QStringLiteral("auftstatus")).toInt() : 0;
    e.stapNr = m_stapNr;
    e.hsakoNr = getsSako_Nr->wert().toString();
    e.liefNr = getLieferant->schluesselText();
    const vz::kl::vebuchauftrag *a = oBuchen->oAuftrag;
    e.kostNr = a->getKost_Nr ? a->getKost_Nr->schluesselText() : QString();
    e.uhstNr = a->getUHhst ? a->getUHhst->schluesselText() : vz::db::textOnRow(d, "uhst_nr");
    e.aartNr = oBuchen->oTaetigkeit ? oBuchen->oTaetigkeit->getAart_Nr->schluesselText() : vz::db::textOnRow(d, "aart_nr");
    e.rgNr = getRGNr->wert().toString();
    e.dispDat = oBuchen->oDatum ? oBuchen->oDatum->datum() : QDate();
    e.rgDat = getrgDatum->getDatum->datum();
    e.faelligDat = getfaelligDatum->getDatum->datum();
    e.gesamt = betrag().gesamt;
    // An order row that is missing counts as internal here; only a row with `typ` set makes the
    // order external.
    e.internerAuftrag = !(kopf && kopf->onRow() && kopf->value(QStringLiteral("typ")).toBool());
    e.kost = env().text("Kost");
    return e;
}

// Translates the field named by a failed check into the widget that can take the focus. Search
// fields yield their inner text field, and null means the focus stays where it is.
QWidget *veauftfr::feld(vz::buch::Fremdrechnungsfeld f) const
{
    using F = vz::buch::Fremdrechnungsfeld;
    const vz::kl::vebuchauftrag *a = oBuchen->oAuftrag;
    switch (f) {
    case F::Keines: return nullptr;
    case F::Konto: return getsSako_Nr;
    case F::Lieferant: return getLieferant->textfeld();
    case F::Buchungsdatum: return oBuchen->oDatum ? oBuchen->oDatum->getDispDat->getDatum : nullptr;
    case F::Netto: return getBetrag;
    case F::Kostenstelle: return a->getKost_Nr ? a->getKost_Nr->textfeld() : nullptr;
    case F::Taetigkeit: return oBuchen->oTaetigkeit ? oBuchen->oTaetigkeit->getAart_Nr->textfeld() : nullptr;
    case F::Rechnungsnummer: return getRGNr;
    case F::Rechnungsdatum: return getrgDatum->getDatum;
    case F::Faelligkeitsdatum: return getfaelligDatum->getDatum;
    case F::Ausgabehaushaltsstelle: return a->getUHhst ? a->getUHhst->textfeld() : nullptr;
    }
    return nullptr;
}

bool veauftfr::vorSpeichern()
{
    // the checks in their order; the first refusal says so and takes the focus to its field
    const vz::buch::Fremdrechnungspruefung p = vz::buch::fremdrechnungPruefen(eingabe());
    if (p.ok)
        return true;
    glMeldung(p.meldung);
    if (QWidget *w = feld(p.fokus))
        w->setFocus();
    return false;
}

// Puts the account into the draft's disposition row, from which it is saved. Without a row, or
// when the value is not accepted, false is returned.
bool veauftfr::kopfErgaenzen()
{
    vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    if (!d || !d->onRow())
        return false;
    // the ledger account of the mask (a stored disposition keeps its own when none is typed)
    if (const vz::db::Status st = d->replace(QStringLiteral("hsako_nr"), getsSako_Nr->wert().toString().trimmed()); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void veauftfr::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    vebucheinzel::schreiboptionen(optionen);
    // the invoice: disposition fields, total, invoice row, its ledger row, order status and request in the one level
    vz::buch::Schreiboptionen::Fremdrechnung r;
    r.lief_nr = getLieferant->schluesselText().trimmed();
    r.rgnr = getRGNr->wert().toString().trimmed();
    r.rgdat = getrgDatum->getDatum->datum();
    r.faelligdat = getfaelligDatum->getDatum->datum();
    r.netto = getBetrag->wert().toDouble();
    r.ustc_nr = getcboUstc_Nr->wert().toString().trimmed();
    // The rate is handed over beside the code and not looked up again, because after a hand-over
    // it can differ from the rate the code would give.
    r.ustproz = ustProz;
    r.skontoproz = getSkontoProz->wert().toDouble();
    r.aufproz = getAufProz->wert().toDouble();
    optionen.fremdrechnung = r;
    // a delivery-note line: booked in the same level, so it cannot be booked twice
    if (was == 3 && nLiefkopf_Nr != 0) {
        vz::buch::Schreiboptionen::Lieferscheinzeile zeile;
        zeile.beleg = nLiefkopf_Nr;
        zeile.position = nPosnr;
        // Taken from the argument and not from `dLsDatum`, which is empty after a refused date
        // check; the delivery-note line keeps its own date.
        zeile.datum = m_argumente.value(7).toDate();
        optionen.lieferscheinzeile = zeile;
    }
}

// The facts about the call that decide what happens after saving or deleting. In contrast to
// freigabe, mode "L" is passed on here.
vz::buch::Fremdrechnungsaufruf veauftfr::aufruf() const
{
    vz::buch::Fremdrechnungsaufruf a;
    a.modus = m_modus == u"N" || m_modus == u"B" || m_modus == u"L" ? m_modus : QString();
    a.was = was;
    a.mehrfach = lMehrfach;
    a.neuBeiOeffnung = m_neuBeiOeffnung;
    return a;
}

// A value that is not set leaves the environment as it is, while one that is set but empty clears
// the key. The mode is taken over only when the form stays open, and the enabling is renewed
// because it depends on it. Closing comes last, when the keys for the caller are in place.
void veauftfr::zurueckgeben(const vz::buch::Fremdrechnungsrueckgabe &r)
{
    if (r.toAwKey)
        env().set(QStringLiteral("ToAwKey"), *r.toAwKey);
    if (r.dispNr)
        env().set(QStringLiteral("Disp_Nr"), *r.dispNr);
    if (r.modus && !r.schliessen) {
        m_modus = *r.modus;
        freigeben();
    }
    if (r.schliessen)
        schliessenNachSpeichern();
}

void veauftfr::nachSpeichern()
{
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    // The order and disposition number are read from the draft's row after the save; without a row
    // the number is 0.
    zurueckgeben(vz::buch::fremdrechnungGespeichert(aufruf(), vz::db::textOnRow(d, "auft_nr"),
                                                    d && d->onRow() ? d->value(QStringLiteral("disp_nr")).toInt() : 0));
}

// ------------------------------------------------------------ deleting, invoicing

bool veauftfr::Loeschen()
{
    const vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    // Deleting needs full rights and a stored booking. A new one has nothing to delete.
    if (nStatus != 2 || ModusNeu || !disp || !disp->onRow())
        return false;
    const QString auftrag = disp->value(QStringLiteral("auft_nr")).toString();
    const int nr = disp->value(QStringLiteral("disp_nr")).toInt();
    if (auftrag.trimmed().isEmpty())
        return false;
    int nWas = 0;
    // `nWas` stays 0 when no menu is offered or when it is dismissed. Only 1 deletes; each other
    // value leads on to the rebooking form below.
    if (vz::buch::fremdrechnungLoeschmenue(disp->value(QStringLiteral("auftstatus")).toInt(), m_stapNr))
        loeumsto(this, nWas);
    if (nWas == 1) {
        // the row before the shown one, where the view stands afterwards (none at the top)
        vz::db::Cursor *c = hauptTabelle();
        const QString order = c ? c->order() : QString();
        qint64 davor = 0;
        if (c && c->onRow()) {
            // Looks one row back and returns: with rows 10, 11, 12 in the current order and 11
            // shown, `davor` becomes 10. At the top it stays 0. If the return fails, nothing is
            // deleted.
            const qint64 hier = c->recno();
            if (c->skip(-1) && c->onRow())
                davor = c->recno();
            if (const vz::db::Status st = c->go(hier); !st) {
                glDatenfehler(st.error());
                return false;
            }
        }
        if (!bhDispositionLoeschenRech(auftrag, nr))
            return false;
        const vz::buch::Fremdrechnungsrueckgabe r =
            vz::buch::fremdrechnungNachDemLoeschen(aufruf(), vz::buch::Loeschausgang::Geloescht);
        // The view needs a new row only if the form stays open. It is moved before zurueckgeben,
        // so that the enabling renewed there fits the booking then shown.
        if (!r.schliessen)
            nachLoeschen(order, davor);
        zurueckgeben(r);
        return true;
    }
    // "Umbuchen/Stornieren", a dismissed menu, and a disposition that offers no menu
    // only what the form hands back counts (in mode "B" the key holds the list's row); nothing: the key as it was
    const QString bisher = env().text(QStringLiteral("toawkey"));
    env().set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("veauftumbu"), {auftrag, nr, false});
    const QString neuerSchluessel = env().text(QStringLiteral("toawkey"));
    // An empty answer means nothing was rebooked, so the former key is put back. Otherwise the key
    // is cleared, and zurueckgeben decides what the caller receives.
    env().set(QStringLiteral("toawkey"), neuerSchluessel.trimmed().isEmpty() ? bisher : QString());
    if (neuerSchluessel.trimmed().isEmpty())
        return false;
    const vz::buch::Fremdrechnungsrueckgabe r =
        vz::buch::fremdrechnungNachDemLoeschen(aufruf(), vz::buch::Loeschausgang::Umgebucht);
    if (!r.schliessen) {
        // the moved booking or the cancel copy is shown
        if (hauptTabelleAuf(neuerSchluessel.left(26)))
            cursorfuellen();
        // Reset after the display, because the booking now shown is a stored one with nothing left
        // to save.
        lGeaendert = false;
        m_entwurf->geaendert = false;
    }
    zurueckgeben(r);
    return true;
}

// The same right as for the button in Init, tested again here for calls that do not come from the
// button.
bool veauftfr::Fakturieren() { return nStatus == 2 && vebucheinzel::Fakturieren(); }

// ------------------------------------------------------------ the table of forms

void veauftfrAnmelden()
{
    // Each opening builds a form of its own from its arguments. It lives on the stack until
    // runModal returns, so results for the caller have to be in the environment by then.
    vz::kl::formAnmelden(QStringLiteral("veauftfr"), [](const QVariantList &argumente) {
        veauftfr form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
