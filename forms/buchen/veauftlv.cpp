/*
 * Books fixed-price positions on an order's disposition, with the positions edited in memory and
 * written by a save. Init builds the widgets and then opens a given disposition, a new booking on
 * a given order, or the newest fixed-price booking; cursorfuellen reloads the display from the
 * record the main table stands on. The list m_positionen is the shared state: it is filled from
 * the database, an offer or an inquiry, zeileOeffnen copies one row into the entry fields, and
 * uebernehmen writes it back or appends it, depending on m_zeile. On saving, vorSpeichern checks
 * the mask, kopfErgaenzen stages the whole list as article rows, and schreiboptionen tells the
 * writer which rows and totals to replace.
 */
#include "forms/buchen/veauftlv.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/textbausteine.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/rowtext.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/aufmass.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/festpreisuebernahme.h"
#include "programs/buchutil/materialregeln.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using vz::buch::Festpreisposition;
using vz::buch::Staging;
using vz::db::Query;

namespace {

const QString kAendern = QStringLiteral("ändern");

Buchungsformart festpreisart()
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftlv");
    a.titel = QStringLiteral("Festpreise buchen ");
    a.hauptalias = QStringLiteral("auftdisp");
    a.hauptorder = QStringLiteral("auftdisp_3");
    // Init gives up when one of these three parts is missing, and the later methods use them
    // without asking again, so a part dropped here would break the form.
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit")};
    a.zusatztabellen = {{QStringLiteral("auftkarb"), QStringLiteral("auftkarb")}};
    a.suchauswahl = QStringLiteral("Auftrag");
    // the header's posts; a yard order's post kinds stay while the form is open
    vz::kl::vebuchauftrag::Postenregeln posten;
    posten.postenartenBleiben = true;
    a.kopfposten = posten;
    return a;
}

// A number in a list cell: through its mask with the German separators, blanks as "_".
QString zelle(double wert, const QString &maske)
{
    return vz::kl::zahlText(wert, vz::kl::zahlenbild(maske), vz::kl::Zahlzeichen{}).replace(u' ', u'_');
}

// Creates a lookup field from its class name given as text and puts it into the row. The caller
// gets the base type back, so settings of the concrete lookup go through setEigenschaft by name.
vz::kl::suchenfeld *lookup(const char *klasse, const char *name, QWidget *parent, QHBoxLayout *h)
{
    vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), parent);
    f->setObjectName(QString::fromLatin1(name));
    h->addWidget(f);
    return f;
}

// The layout is installed on the widget by its constructor, so the widget owns it and the caller
// has nothing to free. The margins are zero so that stacked rows line up with each other.
QHBoxLayout *reihe(QWidget *w)
{
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

} // namespace

// Sets up the outer layout and the header row; the widgets that need the database come in Init.
// The outer layout has to be a QVBoxLayout, because Init casts layout() to that type and appends
// the mask, the list and the entry rows to it in display order.
veauftlv::veauftlv(const QVariantList &argumente) : vebucheinzel(festpreisart()), m_argumente(argumente)
{
    auto *v = new QVBoxLayout(this);
    auto *kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("kopf"));
    auto *h = reihe(kopf);
    labIntegriert->setParent(kopf);
    h->addWidget(labIntegriert, 1);
    // The label may be null, so the header row has to work without it.
    if (labAendernNeu)
        h->addWidget(labAendernNeu);
    v->addWidget(kopf);
    resize(1100, 760);
}

veauftlv::~veauftlv() = default;

// artikelendis(true) in Init leaves the focus on the kind box. For a form opened on an existing
// disposition (Was 1) it is moved into the catalogue lookup here, so that the next position can be
// entered at once. getFestpreis is tested because Init can return before creating it.
void veauftlv::firstShown()
{
    vebucheinzel::firstShown();
    if (Was == 1 && getFestpreis && getFestpreis->textfeld()->isEnabled())
        getFestpreis->textfeld()->setFocus(Qt::OtherFocusReason);
}

// The offer tables are released before the base class takes down its own state. After this
// m_angebote is null while the flag angebot may still be true, which is why lesenangebot tests
// both.
void veauftlv::Unload()
{
    m_angebote.reset();
    vebucheinzel::Unload();
}

// Builds the form in a fixed order: base class, check for fixed-price orders, offer tables,
// booking mask, entry widgets, and the record last, because showing a record writes into nearly
// all of these widgets. False means the form cannot be used; having no booking to show is not a
// failure and returns true.
bool veauftlv::Init()
{
    Was = 0;
    if (!vebucheinzel::Init())
        return false;
    const auto sitzung = datensitzung();
    {
        // The value 3 in wiesatz is the one auftragGewaehlt demands of a chosen order. Without a
        // single such order every choice would be refused there, so the form stops here with a
        // message.
        const auto r = sitzung->query(Query(QStringLiteral("SELECT COUNT(*) FROM {auftkopf} WHERE \"wiesatz\" = 3")));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (r->rows.isEmpty() || r->rows.front().value(0).toLongLong() == 0) {
            glMeldung(QStringLiteral("Es sind keine Festpreis-Aufträge angelegt!"));
            return false;
        }
    }
    plan_nr = anfrage_nr = 0;
    nurPos = false;
    // the offer module is there when the offer database is
    m_angebote = angebotOeffnen({QStringLiteral("angekopf"), QStringLiteral("angedisp"), QStringLiteral("angepers"),
                                 QStringLiteral("angefuma"), QStringLiteral("angearti"), QStringLiteral("angerech")});
    // A null pointer means the offer tables could not be opened. The form then works on without
    // offers, since lesenangebot returns at once when this flag is false.
    angebot = m_angebote != nullptr;
    using vz::Installation;
    const Installation installation = vz::installation();
    imPreis = vz::buch::festpreisPreismaske();
    imMenge = vz::buch::festpreisMengenmaske(installation == Installation::Umro);
    nurPos = installation == Installation::AngebotVolltext;
    cUstc_Nr = vz::buch::ohneUmsatzsteuer();
    // the header bar of the other booking forms is not part of this form
    delete suchenBuchen;
    // The pointer is cleared together with the deletion; otherwise it would dangle for any later
    // code that tests it before use.
    suchenBuchen = nullptr;

    oBuchen = teilmaskeErzeugen();
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addWidget(oBuchen);
    if (!oBuchen->oAuftrag || !oBuchen->oDatum || !oBuchen->oTaetigkeit)
        return false;
    // the booking mask's own buttons (month overview, fixed prices, invoice, pass) are not this form's
    for (QWidget *w : std::initializer_list<QWidget *>{oBuchen->butUebersicht, oBuchen->butFestpreise,
                                                       oBuchen->butRechnung, oBuchen->Cmdbutton3})
        if (w) {
            w->setVisible(false);
            w->setEnabled(false);
        }
    vz::kl::suchenfeld *auftrag = oBuchen->oAuftrag->getAuft_Nr;
    auftrag->setEigenschaft(QStringLiteral("art"), QStringLiteral("F"));
    // The handler stands in for the lookup's own click. auftragGewaehlt therefore has to run
    // klassenKlicken itself before it can check the order chosen.
    auftrag->eigenesKlicken = [this](int modus) { return auftragGewaehlt(modus); };

    // the take-over labels
    auto *zusatz = new QWidget(this);
    zusatz->setObjectName(QStringLiteral("zusatz"));
    auto *hz = reihe(zusatz);
    labAngebot = new labfuehrungstext(QStringLiteral("Angebot:"), zusatz);
    labAngebot->setObjectName(QStringLiteral("labAngebot"));
    hz->addWidget(labAngebot);
    labAnfrage = new labfuehrungstext(QStringLiteral("Anfrage:"), zusatz);
    labAnfrage->setObjectName(QStringLiteral("labAnfrage"));
    hz->addWidget(labAnfrage);
    v->addWidget(zusatz);

    // The mask must already be in the layout: the search area is inserted at the mask's index and
    // so ends up above it. If the mask were not found, the index would be -1 and Qt would append
    // the area at the end.
    suchbereichAnlegen(v);

    // the booking text's blocks, the plan pick
    butKopftext = new cmdbutton(zusatz);
    butKopftext->setObjectName(QStringLiteral("butKopftext"));
    butKopftext->setCaption(QStringLiteral("Textbausteine"));
    butKopftext->setToolTip(QStringLiteral("Textbausteine"));
    butKopftext->setClick([this](bool) { textbausteine(); });
    // Index 0 puts the button in front of the two labels, although it is created after them.
    hz->insertWidget(0, butKopftext);
    oBuchen->oAuftrag->getAuft_text->rechtsklick = [this] { textbausteine(); };
    oBuchen->oAuftrag->butSuchenDisp->setClick([this](bool) { planWaehlen(); });
    oBuchen->oAuftrag->butSuchenDisp->setRightClick([this] { planWaehlen(); });

    // the positions
    lbArtikel = new olelistbox(this);
    lbArtikel->setObjectName(QStringLiteral("lbArtikel"));
    lbArtikel->setColumnCount(12);
    const QStringList titel{QStringLiteral("Art"),   QStringLiteral("Nr"),      QStringLiteral("Pos"),
                            QStringLiteral("LV-Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                            QStringLiteral("Einheit"), QStringLiteral("Einzelpreis"), QStringLiteral("Gesamt"),
                            QStringLiteral("MwSt"), QString(), QStringLiteral("Angebot")};
    for (int i = 0; i < titel.size(); ++i)
        lbArtikel->setColumnText(i + 1, titel.at(i));
    // The last three columns have width 0: VAT code, unit code and offer reference travel with the
    // row without being seen. Titles, widths and the cells built in listeZeigen must keep the same
    // order of twelve.
    lbArtikel->setColumnWidths(QStringLiteral("30,25,60,80,260,80,60,90,80,0,0,0"));
    // The list index is used directly as the index into m_positionen. This holds because
    // listeZeigen adds one list row per position in the same order; sorting or filtering the list
    // would open the wrong position.
    connect(lbArtikel, &olelistbox::DblClick, this, [this] { zeileOeffnen(lbArtikel->ListIndex()); });
    connect(lbArtikel, &olelistbox::Click, this, [this] { zeileOeffnen(lbArtikel->ListIndex()); });
    v->addWidget(lbArtikel, 1);

    auto *eingabe = new QWidget(this);
    eingabe->setObjectName(QStringLiteral("eingabe"));
    auto *he = reihe(eingabe);
    getcboArt = new QComboBox(eingabe);
    getcboArt->setObjectName(QStringLiteral("getcboArt"));
    getcboArt->addItems({QStringLiteral("LV"), QStringLiteral("SP"), QStringLiteral("AN")});
    getcboArt->setToolTip(QStringLiteral("LV- Leistungsverz./Frestpreis, SO- Sonstige Leistungen, AN-Leistugen aus Angebot"));
    // The activated signal comes with a choice by the user and not with setCurrentText.
    // zeileOeffnen can therefore set the kind of a row without artikelendis(true) running and
    // turning the change into a new entry.
    connect(getcboArt, &QComboBox::activated, this, [this] { artikelendis(true); });
    he->addWidget(getcboArt);
    getLfd_Nr = new gettext10(eingabe);
    getLfd_Nr->setObjectName(QStringLiteral("getLfd_Nr"));
    getLfd_Nr->setEnabled(false);
    getLfd_Nr->setFixedWidth(36);
    he->addWidget(getLfd_Nr);
    getPos = new gettext10(eingabe);
    getPos->setObjectName(QStringLiteral("getPos"));
    getPos->setFixedWidth(100);
    he->addWidget(getPos);
    getFestpreis = lookup("suchenkarb", "getFestpreis", eingabe, he);
    // The catalogue values are copied into the entry once the lookup has succeeded. A cancelled or
    // failed lookup leaves unit, price and text as they were, and its result is passed on to the
    // caller.
    getFestpreis->eigenesKlicken = [this](int modus) {
        const bool ok = getFestpreis->klassenKlicken(modus);
        if (ok)
            festpreisGewaehlt();
        return ok;
    };
    getFestpreis->setMinimumWidth(320);
    he->setStretchFactor(getFestpreis, 1);
    getBez = new gettext100(eingabe);
    getBez->setObjectName(QStringLiteral("getBez"));
    // Confirming the description overwrites the long text with it, so a longer text has to be
    // entered after the description.
    connect(getBez, &geteingabefeld::bestaetigt, this, [this] { getLangtext->setPlainText(getBez->wert().toString()); });
    he->addWidget(getBez, 1);
    v->addWidget(eingabe);

    auto *zahlen = new QWidget(this);
    zahlen->setObjectName(QStringLiteral("zahlen"));
    auto *hn = reihe(zahlen);
    // Adds a caption and an amount field to the number row, starting at 0. An empty mask keeps the
    // field's own default. The lambda captures the local row and layout by reference and may
    // therefore be called only while Init is running.
    const auto zahlfeld = [&](const char *name, const char *caption, const QString &maske) {
        hn->addWidget(new labfuehrungstext(QString::fromUtf8(caption), zahlen));
        auto *f = new getbetrag(zahlen);
        f->setObjectName(QString::fromLatin1(name));
        if (!maske.isEmpty())
            f->setMaske(maske);
        f->setWert(0.0);
        hn->addWidget(f);
        return f;
    };
    getMenge = zahlfeld("getMenge", "Menge", imMenge);
    // Leaving the field is not refused: the handler brings total and measurement formula into line
    // with the quantity and returns true.
    getMenge->zusatzValid = [this] {
        mengeVerlassen();
        return true;
    };
    // entering the quantity: the disposition's own quantity when it is in the unit chosen
    getMenge->zusatzWhen = [this] {
        const vz::db::Cursor *d = m_entwurf ? m_entwurf->cursor(Staging::Disp) : nullptr;
        // The proposal applies while the quantity is still 0, so a number already typed is not
        // overwritten. A unit of 0 on both sides counts as the same unit. The total is set in the
        // same step, so it matches the proposed quantity.
        if (d && d->onRow() && getMenge->wert().toDouble() == 0 && d->value(QStringLiteral("menge")).toDouble() != 0
            && d->value(QStringLiteral("einheit")).toInt() == getcboEinheit->wert().toInt()) {
            getMenge->setWert(d->value(QStringLiteral("menge")).toDouble());
            getGesamt->setWert(gesamtDerEingabe());
        }
        return true;
    };
    connect(getMenge, &geteingabefeld::interaktivGeaendert, this,
            [this] { getGesamt->setWert(gesamtDerEingabe()); });
    hn->addWidget(new labfuehrungstext(QStringLiteral("Einheit"), zahlen));
    getcboEinheit = new getcboeinheit(zahlen);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    // The unit list must be read before positions are shown, because einheitText turns the stored
    // unit code into its text by searching this list.
    getcboEinheit->listeLesen();
    hn->addWidget(getcboEinheit);
    getPreis = zahlfeld("getPreis", "Einzelpreis", imPreis);
    getPreis->zusatzValid = [this] {
        preisVerlassen();
        return true;
    };
    getGesamt = zahlfeld("getGesamt", "Gesamt", QStringLiteral("###,###.##"));
    getGesamt->setEnabled(false);
    butUebVerLoe = new butuebverloe(zahlen);
    butUebVerLoe->setObjectName(QStringLiteral("butUebVerLoe"));
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { verwerfenPosition(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) { loeschenPosition(); });
    hn->addWidget(butUebVerLoe);
    getSumme = zahlfeld("getSumme", "Summe", QStringLiteral("###,###.##"));
    getSumme->setEnabled(false);
    v->addWidget(zahlen);
    // the position buttons follow the quantity in tab order
    if (installation == Installation::Bfvw) {
        // Each call places the second widget right behind the first, so the chain has to be built
        // from front to back; in another sequence a later call would tear a link already made.
        setTabOrder(getMenge, butUebVerLoe->cmdUebernehmen);
        setTabOrder(butUebVerLoe->cmdUebernehmen, butUebVerLoe->cmdVerwerfen);
        setTabOrder(butUebVerLoe->cmdVerwerfen, butUebVerLoe->cmdLoeschen);
    }

    auto *texte = new QWidget(this);
    texte->setObjectName(QStringLiteral("texte"));
    auto *ht = reihe(texte);
    ht->addWidget(new labfuehrungstext(QStringLiteral("Langtext"), texte));
    getLangtext = new getmemo(texte);
    getLangtext->setObjectName(QStringLiteral("getLangtext"));
    ht->addWidget(getLangtext, 2);
    ht->addWidget(new labfuehrungstext(QStringLiteral("Eingabe Aufmass"), texte));
    getAufmass = new getmemo(texte);
    getAufmass->setObjectName(QStringLiteral("getAufmass"));
    getAufmass->setToolTip(QStringLiteral("Eingabe Formel für Mengenberechnung"));
    ht->addWidget(getAufmass, 1);
    butDruckenAufmass = new cmdbutton(texte);
    butDruckenAufmass->setObjectName(QStringLiteral("butDruckenAufmass"));
    butDruckenAufmass->setCaption(QStringLiteral("\\<Drucken Aufmass"));
    butDruckenAufmass->setToolTip(QStringLiteral("Speichern und Drucken Aufmassblatt"));
    butDruckenAufmass->setClick([this](bool) { druckenAufmass(); });
    ht->addWidget(butDruckenAufmass);
    butHilfe = new cmdbutton(texte);
    butHilfe->setObjectName(QStringLiteral("butHilfe"));
    butHilfe->setCaption(QStringLiteral("Hilfe"));
    butHilfe->setClick([](bool) { vz::kl::hilfeDokumentOeffnen(QStringLiteral("03_LE_Festpreise.pdf")); });
    ht->addWidget(butHilfe);
    v->addWidget(texte);

    vz::db::Cursor *disp = hauptTabelle();
    if (!disp)
        return false;
    // The entry is put into its new state before any record is shown. With m_positionen still
    // empty the running number starts at "01".
    artikelinit();
    artikelendis(true);
    // Order and disposition number count together: with a single argument the form opens on the
    // newest fixed-price booking, as it does without arguments.
    if (m_argumente.size() >= 2) {
        const QString auftNr = m_argumente.value(0).toString();
        const QString schluessel = vz::buch::dispositionsschluessel(auftNr, m_argumente.value(1).toInt());
        Was = hauptTabelleAuf(schluessel) ? 1 : 2;
        if (Was == 2) {
            // neu() goes first because it empties the mask and would wipe an order set before it.
            // The number is then brought to the 20 characters of the key, so "4711" gets 16 blanks
            // behind it and a longer text is cut, and the click runs the choice of the order.
            neu();
            auftrag->setText(auftNr.leftJustified(20, u' ', true));
            auftrag->klicken(1);
            return true;
        }
        oBuchen->oAuftrag->postenSperren();
        cursorfuellen();
        // The offer comes after cursorfuellen, because lesenangebot needs the staged order row and
        // does nothing when the disposition already has positions.
        if (angebot)
            lesenangebot();
        return true;
    }
    if (!letzteFestpreisbuchung()) {
        // Without a booking to show there is nothing to move through, save, discard or delete, yet
        // the form stays open so that a new booking can be started. auftragGewaehlt switches
        // saving and discarding on again once an order is accepted.
        lNavButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
        Refresh();
        return true;
    }
    cursorfuellen();
    Refresh();
    return true;
}

// Puts the main table on the newest fixed-price booking. False covers a failed query, no booking
// found and a key that cannot be reached, and Init treats the three alike. On equal dates the
// higher order number wins, then the higher disposition number; NULLS LAST keeps undated rows from
// coming first in the descending order.
bool veauftlv::letzteFestpreisbuchung()
{
    const auto sitzung = datensitzung();
    // the newest disposition in date order with status 5 and a fixed-price total, in one statement
    const auto r = sitzung->query(Query(QStringLiteral(
        "SELECT \"auft_nr\", \"disp_nr\" FROM {auftdisp} WHERE \"auftstatus\" = 5 AND \"efeskostbg\" <> 0 "
        "ORDER BY \"dispdat\" DESC NULLS LAST, \"auft_nr\" DESC, \"disp_nr\" DESC LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return false;
    const auto &z = r->rows.front();
    vz::db::Cursor *disp = hauptTabelle();
    const QString schluessel = vz::buch::dispositionsschluessel(z.value(0).toString(), z.value(1).toInt());
    if (!hauptTabelleAuf(schluessel))
        return false;
    // the date order stays the navigation's until a disposition is sought by its key
    if (const vz::db::Status st = disp->setOrder(QStringLiteral("auftdisp_3")); !st)
        glDatenfehler(st.error());
    return true;
}

// ------------------------------------------------------------ showing a booking

void veauftlv::cursorfuellen()
{
    // The base display has to run first, since everything below reads the staged disposition and
    // order. The method replaces the whole state of the form, including positions not yet saved,
    // so callers ask the save question beforehand where changes must not be lost.
    hauptdispositionZeigen();
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    const vz::db::Cursor *a = m_entwurf->cursor(Staging::Auft);
    // A row without an order number counts as no disposition. Plan and inquiry then become 0
    // instead of keeping the numbers of the record shown before.
    const bool da = d && d->onRow() && !vz::db::textOnRow(d, "auft_nr").trimmed().isEmpty();
    plan_nr = da ? d->value(QStringLiteral("plan_nr")).toInt() : 0;
    anfrage_nr = da ? d->value(QStringLiteral("anfrage_nr")).toInt() : 0;
    labAngebot->setCaption(QStringLiteral("Angebot:"));
    labAnfrage->setCaption(QStringLiteral("Anfrage:"));
    katalogfilter(vz::db::textOnRow(d, "auft_nr"));
    // the done box: an order in status 3 ticks it and locks it
    if (glLaufendesProgramm() != u"VR_BUCHEN" && a && a->onRow()) {
        getkontroll *erledigt = oBuchen->oAuftrag->getctrlErledigt;
        // The status is read as a double and rounded, so the comparison is made on whole numbers.
        // With status 3 the box is ticked and locked; with status 5 it is cleared, and it can be
        // ticked if the user holds right 10.
        const bool zu = qRound(a->value(QStringLiteral("status")).toDouble()) == 3;
        erledigt->setChecked(zu);
        erledigt->setEnabled(!zu && glFunktionenRechte(10));
    }
    // The positions must be loaded before artikelinit, because the next running number is taken
    // from the length of the list.
    positionenLesen();
    Karb_NrLoeschen.clear();
    m_zeile = -1;
    artikelinit();
    artikelendis(true);
}

// Decides which catalogue the lookup offers. If the order has rows of its own with lv 'L', the
// lookup is narrowed to these and to the order; otherwise it shows the rows with 'F' and the order
// filter is emptied. A failed count is treated like no rows of its own.
void veauftlv::katalogfilter(const QString &auftNr)
{
    const auto sitzung = datensitzung();
    bool eigene = false;
    if (!auftNr.trimmed().isEmpty()) {
        const auto r = sitzung->query(Query(
            QStringLiteral("SELECT COUNT(*) FROM {karb} WHERE \"lv\" = 'L' AND \"auft_nr\" = ?"), {auftNr.trimmed()}));
        eigene = r && !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
    }
    m_katalog = eigene ? QStringLiteral("L") : QStringLiteral("F");
    getFestpreis->setEigenschaft(QStringLiteral("lv"), m_katalog);
    getFestpreis->setEigenschaft(QStringLiteral("auft_nr"), eigene ? auftNr.trimmed() : QString());
}

// Loads the saved fixed-price rows, kinds 4 and 5, directly from the database and not from the
// staged rows. Rows with the same running number keep a stable order through vz_recno. The list is
// redrawn in every case, so an empty disposition also empties the display.
void veauftlv::positionenLesen()
{
    m_positionen.clear();
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    if (d && d->onRow() && !vz::db::textOnRow(d, "auft_nr").trimmed().isEmpty()) {
        const auto r = datensitzung()->query(Query(
            QStringLiteral("SELECT * FROM {auftarti} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? AND \"artiart\" IN (4, 5) "
                           "ORDER BY \"lfd_nr\", \"vz_recno\""),
            {vz::db::textOnRow(d, "auft_nr").trimmed(), d->value(QStringLiteral("disp_nr"))}));
        if (!r) {
            glDatenfehler(r.error());
        } else {
            for (const auto &z : r->rows) {
                vz::db::RowValues werte;
                // The column names are lower-cased because festpreisAusZeile receives the row as a
                // map and looks the values up by name.
                for (int i = 0; i < r->fields.size(); ++i)
                    werte.insert(r->fields.at(i).name.toLower(), z.value(i));
                m_positionen.append(vz::buch::festpreisAusZeile(werte));
            }
        }
    }
    listeZeigen();
}

// Searches the unit list, whose rows count from 1, with the text in column 1 and the code in
// column 2. Both sides are compared as text, the list side trimmed. An unknown code gives an empty
// cell and no error.
QString veauftlv::einheitText(int einheit) const
{
    for (int i = 1; i <= getcboEinheit->zeilenzahl(); ++i)
        if (getcboEinheit->liste(i, 2).trimmed() == QString::number(einheit))
            return getcboEinheit->liste(i, 1).trimmed();
    return QString();
}

// Rebuilds the list from m_positionen and then the sum, so it has to be called after every change
// to the positions. Nothing is read back from the list later except the row index. The running
// number is padded to two digits, 7 becoming "07", while 100 stays as it is.
void veauftlv::listeZeigen()
{
    const int vorher = lbArtikel->ListIndex();
    lbArtikel->ClearList();
    for (const Festpreisposition &p : std::as_const(m_positionen)) {
        const QStringList zellen{p.art,
                                 QString::number(p.lfdNr).rightJustified(2, u'0'),
                                 p.pos.left(10),
                                 p.karbNr.leftJustified(10, u' ', true),
                                 p.bez,
                                 zelle(p.menge, imMenge),
                                 einheitText(p.einheit),
                                 zelle(p.epreis, imPreis),
                                 zelle(p.gesamt(), QStringLiteral("###,###.##")),
                                 p.ustcNr.leftJustified(10, u' ', true),
                                 QString::number(p.einheit),
                                 p.angebotsbezug()};
        const int zeile = lbArtikel->AddItem(zellen.join(olelistbox::breakchar()));
        // The measurement is calculated anew from the stored formula at each redraw and shown as
        // sub-lines of the row. The row height must be set after the sub-text, because it is
        // calculated from it.
        const QStringList unter = vz::buch::aufmassAnzeige(vz::buch::aufmassBerechnen(p.aufmass));
        if (!unter.isEmpty()) {
            lbArtikel->setListSubText(zeile, unter.join(u'\n'));
            lbArtikel->setListSubHeight(zeile, lbArtikel->CalcSubTextHeight(zeile));
        }
    }
    // The selection is restored if the row still exists. With three rows and index 2 selected,
    // removing one leaves two rows; 2 is then out of range and nothing is selected.
    if (vorher >= 0 && vorher < lbArtikel->ListCount())
        lbArtikel->setListIndex(vorher);
    summeZeigen();
}

void veauftlv::summeZeigen() { getSumme->setWert(vz::buch::festpreissumme(m_positionen)); }

// ------------------------------------------------------------ new booking, discard

void veauftlv::neu()
{
    // The date has to be read before the base class clears the mask, because the new booking takes
    // it over. Before any booking has been shown there may be no draft, and the invalid date then
    // means that no date is proposed.
    const QDate datum = m_entwurf ? m_entwurf->maske.dDispDat : QDate();
    // the mask's clearing looks up the number left in the order field: no choice of an order yet
    m_imAuftrag = true;
    // With the flag set, auftragGewaehlt returns at once, so clearing the mask brings up no
    // messages and no questions about offers or plans.
    vebucheinzel::neu();
    m_imAuftrag = false;
    // the date of the booking shown before (the writer checks it again)
    if (datum.isValid() && oBuchen && oBuchen->oDatum) {
        // The date goes into the field and into the draft, so that both agree without the user
        // having to leave the field.
        oBuchen->oDatum->getDispDat->getDatum->setDatum(datum);
        m_entwurf->maske.dDispDat = datum;
    }
    if (oBuchen && oBuchen->oDatum)
        oBuchen->oDatum->setGesperrt(false);
    plan_nr = anfrage_nr = 0;
    Karb_NrLoeschen.clear();
    m_positionen.clear();
    m_zeile = -1;
    // The display is touched once the list has been built; the values above are reset in any case.
    if (lbArtikel) {
        listeZeigen();
        labAngebot->setCaption(QStringLiteral("Angebot:"));
        labAnfrage->setCaption(QStringLiteral("Anfrage:"));
        artikelinit();
        artikelendis(true);
    }
}

// Position changes live in m_positionen until a save, so it is the reload in cursorfuellen that
// drops them. It runs even if the base class reports a failure, and that result is passed on.
bool veauftlv::Verwerfen()
{
    Karb_NrLoeschen.clear();
    const bool ok = vebucheinzel::Verwerfen();
    cursorfuellen();
    return ok;
}

// ------------------------------------------------------------ the order

bool veauftlv::auftragGewaehlt(int modus)
{
    // Runs the lookup, reads the order's header row, checks it and then lets the order part take
    // it over. False means the choice was cancelled or refused. Checks come before the takeover,
    // so a refused order does not bring its posts, office and customer into the mask.
    vz::kl::vebuchauftrag &teil = *oBuchen->oAuftrag;
    vz::kl::suchenfeld *feld = teil.getAuft_Nr;
    // the take-over below puts the number into the field again: that is no new choice
    if (m_imAuftrag)
        return true;
    m_imAuftrag = true;
    // The guard object clears the flag on every way out, the early returns included. If the flag
    // stayed set, all later choices of an order would be waved through without checks.
    struct Ende {
        bool &b;
        ~Ende() { b = false; }
    } ende{m_imAuftrag};
    const QString vorher = m_entwurf->maske.cAuft_Nr.trimmed();
    // a cancelled lookup changes nothing
    if (!feld->klassenKlicken(modus) || feld->text().trimmed().isEmpty())
        return false;
    // A refused number is replaced by 20 blanks, the width of the key, and the focus goes back so
    // that another order can be entered.
    const auto leeren = [feld] {
        feld->setText(QString(20, u' '));
        feld->textfeld()->setFocus();
    };
    const bool gefunden =
        feld->suchenIn(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), feld->text().leftJustified(20, u' '));
    const vz::db::Cursor *kopf = gefunden ? feld->cursor(QStringLiteral("auftkopf")) : nullptr;
    const int status = kopf ? qRound(kopf->value(QStringLiteral("status")).toDouble()) : 0;
    // An order in status 3 is refused for a new booking, while an existing booking on it can still
    // be shown and changed. Status 5 leads to a notice further down and the booking goes on.
    if (kopf && ModusNeu && status == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        leeren();
        return false;
    }
    // An order that was not found ends here as well, since it cannot be shown to be settled at
    // fixed prices.
    if (!kopf || qRound(kopf->value(QStringLiteral("wiesatz")).toDouble()) != 3) {
        glMeldung(QStringLiteral("Dieser Auftrag wird nicht nach Festpreis/LV  abgerechnet!"));
        leeren();
        return false;
    }
    if (ModusNeu && status == 5)
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!"));
    // The row is copied because auftragKlicken works on the same lookup field; the copy stays
    // readable whatever happens to the lookup's cursor.
    const vz::db::RowValues auftrag = kopf->row();
    if (!teil.auftragKlicken(modus))
        return false;
    // the part took the order's posts, office and customer over
    const auto wert = [&auftrag](const char *name) { return auftrag.value(QString::fromLatin1(name)); };
    anfrage_nr = wert("anfrage_nr").toInt();
    if (ModusNeu) {
        // The offer is asked about before the inquiry. Both require an empty position list, so
        // once the offer has supplied positions, lesenanfrage leaves them alone.
        if (angebot)
            lesenangebot();
        if (anfrage && anfrage_nr != 0)
            lesenanfrage();
        // The plan pick opens when the order has changed or no plan is set yet. Confirming the
        // same order again with a plan already chosen does not bring it up a second time.
        if (ProjektUmgebung().trimmedFlag("AufträgeDisponieren")
            && (vorher != wert("auft_nr").toString().trimmed() || plan_nr == 0))
            planWaehlen();
    }
    lSpeichernButton = true;
    lVerwerfenButton = true;
    Refresh();
    return true;
}

// Takes over the positions of the offer named in the order, after asking. It does nothing once
// positions exist, so it cannot replace rows that were booked or entered before.
void veauftlv::lesenangebot()
{
    const vz::db::Cursor *a = m_entwurf->cursor(Staging::Auft);
    const int nr = a && a->onRow() ? a->value(QStringLiteral("angekopf_nr")).toInt() : 0;
    if (!angebot || !m_angebote || nr == 0 || !m_positionen.isEmpty())
        return;
    const auto gelesen = vz::buch::angebotLesen(*m_angebote->session(), nr);
    if (!gelesen) {
        glDatenfehler(gelesen.error());
        return;
    }
    // The result has two layers: the outer one tells whether reading worked, the inner one whether
    // the offer exists. Both must be tested before the double dereference below.
    if (!*gelesen) {
        glMeldung(QStringLiteral("Angebot Nr.") + QString::number(nr) + QStringLiteral(" kann nicht gelesen werden!"), true);
        return;
    }
    const vz::buch::Angebot &angebotskopf = **gelesen;
    const QString umbruch = QStringLiteral("\r\r");
    if (!glFrageJN(QStringLiteral("Angebot Nr. ") + QString::number(nr) + QStringLiteral(" gehört zu diesem Auftrag.")
                   + umbruch + angebotskopf.kopftext.left(200).trimmed() + umbruch
                   + QStringLiteral("Wollen Sie die Angebotspositionen jetzt übernehmen?")))
        return;
    if (!angebotskopf.posten.isEmpty())
        labAngebot->setCaption(QStringLiteral("Angebot: ") + QString::number(nr));
    m_positionen = vz::buch::angebotspositionen(angebotskopf, nurPos);
    listeZeigen();
    artikelinit();
}

// Takes over the positions of the inquiry in anfrage_nr, after asking. As with the offer, existing
// positions block the takeover, and a refusal leaves the list unchanged.
void veauftlv::lesenanfrage()
{
    summeZeigen();
    const auto r = datensitzung()->query(
        Query(QStringLiteral("SELECT \"lfd_nr\", \"pos\", \"karb_nr\", \"bez\", \"menge\", \"einheit\", \"epreis\", "
                             "\"gpreis\", \"ustc_nr\", \"text\" FROM {auftkarb} WHERE \"anfrage_nr\" = ? "
                             "AND \"auft_nr\" = '' ORDER BY \"lfd_nr\", \"vz_recno\""),
              {anfrage_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty() || anfrage_nr == 0 || !m_positionen.isEmpty())
        return;
    if (!glFrageJN(QStringLiteral("Es existiert eine Anfrage zu diesem Auftrag.") + QChar(u'\r')
                   + QStringLiteral("Wollen Sie die Positionen jetzt übernehmen?")))
        return;
    QList<vz::buch::Anfragezeile> zeilen;
    for (const auto &z : r->rows) {
        vz::buch::Anfragezeile a;
        // The fields are read by their place in the SELECT list, so a column added or moved there
        // has to be followed here.
        a.lfdNr = z.value(0).toInt();
        a.pos = z.value(1).toString();
        a.karbNr = z.value(2).toString();
        a.bez = z.value(3).toString();
        a.menge = z.value(4).toDouble();
        a.einheit = z.value(5).toInt();
        a.epreis = z.value(6).toDouble();
        a.gpreis = z.value(7).toDouble();
        a.ustcNr = z.value(8).toString();
        a.text = z.value(9).toString();
        zeilen.append(a);
    }
    labAnfrage->setCaption(QStringLiteral("Anfrage: ") + QString::number(anfrage_nr));
    m_positionen = vz::buch::anfragepositionen(zeilen);
    listeZeigen();
    artikelinit();
}

// ------------------------------------------------------------ the position entry

QString veauftlv::art() const { return getcboArt->currentText(); }

// setCurrentText does not emit activated, so the fields have to be switched to the new kind
// explicitly. The entry counts as a new position afterwards.
void veauftlv::setArt(const QString &art)
{
    getcboArt->setCurrentText(art);
    artikelendis(true);
}

// Empties the entry fields and proposes the next running number: with two positions in the list it
// is "03". It leaves m_zeile alone, so to end a change artikelendis(true) must follow; otherwise
// the next takeover would overwrite the row opened before.
void veauftlv::artikelinit()
{
    getLfd_Nr->setWert(QString::number(m_positionen.size() + 1).rightJustified(2, u'0'));
    getPos->setWert(QString());
    getFestpreis->setSchluessel(QString());
    getFestpreis->Refresh();
    getBez->setWert(QString());
    getLangtext->setPlainText(QString());
    getAufmass->setPlainText(QString());
    getMenge->setWert(0.0);
    getMenge->setEnabled(true);
    getAufmass->setEnabled(true);
    getcboEinheit->setWert(0);
    getPreis->setWert(0.0);
    getGesamt->setWert(0.0);
    // The VAT code has no field of its own in the entry. Without this reset the code of the
    // previous position would silently carry over to the next one.
    cUstc_Nr = vz::buch::ohneUmsatzsteuer();
}

// Sets the fields up for the kind chosen and for a new or an opened row. With LV the catalogue
// determines unit, position and description, so these are locked; the other kinds allow typing
// them. A new entry sets m_zeile to -1, which makes uebernehmen append.
void veauftlv::artikelendis(bool neu)
{
    const bool lv = art() == u"LV";
    getAufmass->setEnabled(true);
    getMenge->setEnabled(true);
    getcboEinheit->setEnabled(!lv);
    getPos->setEnabled(!lv);
    getBez->setVisible(!lv);
    getBez->setEnabled(!lv);
    if (lv)
        setTabOrder(getFestpreis, getBez);
    else
        setTabOrder(getBez, getFestpreis);
    // The kind can be chosen for a new position and is fixed while an existing one is being
    // changed.
    getcboArt->setEnabled(neu);
    if (neu) {
        m_zeile = -1;
        butUebVerLoe->neumodus();
        getcboArt->setFocus();
    } else {
        butUebVerLoe->aendernmodus();
        if (lv)
            getFestpreis->setFocus();
        else
            getPos->setFocus();
    }
    // read rights only: the position buttons stay off
    butUebVerLoe->setEnabled(nStatus == 2);
}

double veauftlv::gesamtDerEingabe() const
{
    return vz::buch::gesamtpreis(getMenge->wert().toDouble(), getPreis->wert().toDouble());
}

// Copies unit, price and text of the catalogue row into the entry and recalculates the total. If
// the row cannot be read, the entry stays as it is. The measurement formula is emptied because it
// belonged to the previous choice.
void veauftlv::festpreisGewaehlt()
{
    const QString nr = getFestpreis->schluesselText().trimmed();
    if (nr.isEmpty())
        return;
    const auto r = datensitzung()->query(
        Query(QStringLiteral("SELECT \"einheit\", \"epreis\", \"text\", \"bez\", \"ustc_nr\" FROM {karb} "
                             "WHERE \"karb_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
              {nr}));
    if (!r || r->rows.isEmpty())
        return;
    const auto &k = r->rows.front();
    getcboEinheit->setWert(k.value(0).toInt());
    getPreis->setWert(k.value(1).toDouble());
    getLangtext->setPlainText(k.value(2).toString().trimmed());
    getAufmass->setPlainText(QString());
    getAufmass->setEnabled(true);
    getMenge->setEnabled(true);
    // the position's VAT code when the order's rules give one
    const vz::db::Cursor *a = m_entwurf->cursor(Staging::Auft);
    if (a && a->onRow() && a->value(QStringLiteral("mwst")).toBool()
        && ProjektUmgebung().text("MWSTTABELLE").trimmed() != u"3") {
        // The result of this check decides whether VAT applies at all; the code stored is the one
        // from the catalogue row. If the check yields the code for no VAT, cUstc_Nr keeps its
        // earlier value.
        const QString code = bhUSTCheck(QString(), vz::db::textOnRow(a, "kund_nr"), vz::db::textOnRow(a, "abam_nr"),
                                        bhAuftragsArtErmitteln(vz::buch::Buchungsentwurf::alias(Staging::Auft)),
                                        QStringLiteral("FES"));
        if (code != vz::buch::ohneUmsatzsteuer())
            cUstc_Nr = k.value(4).toString();
    }
    // For LV the position number is the catalogue number, and the catalogue's short description
    // replaces the long text set above, so this block has to come after it.
    if (art() == u"LV") {
        getPos->setWert(nr);
        getLangtext->setPlainText(k.value(3).toString().trimmed());
    }
    getGesamt->setWert(gesamtDerEingabe());
}

// Keeps quantity and measurement formula in step. A quantity of 12.5 with an empty formula writes
// "12,5" there, with the German comma, and locks the formula; an existing formula keeps its text.
// A quantity of 0 unlocks both fields again.
void veauftlv::mengeVerlassen()
{
    getGesamt->setWert(gesamtDerEingabe());
    const double menge = getMenge->wert().toDouble();
    if (menge != 0) {
        if (getAufmass->toPlainText().trimmed().isEmpty())
            getAufmass->setPlainText(QString::number(menge, 'g', 12).replace(u'.', u','));
        getAufmass->setEnabled(false);
    } else {
        getAufmass->setEnabled(true);
        getMenge->setEnabled(true);
    }
}

void veauftlv::preisVerlassen() { getGesamt->setWert(gesamtDerEingabe()); }

bool veauftlv::aufmassVerlassen()
{
    const QString formel = getAufmass->toPlainText();
    const vz::buch::Aufmass a = vz::buch::aufmassBerechnen(formel);
    if (!a.ok) {
        for (const QString &f : a.fehler())
            bhError(1, f);
        getAufmass->setFocus();
        return false;
    }
    if (a.leer()) {
        getMenge->setEnabled(true);
        getMenge->setWert(0.0);
        getGesamt->setWert(0.0);
        return true;
    }
    getMenge->setWert(a.menge);
    if (getPreis->wert().toDouble() != 0)
        getGesamt->setWert(gesamtDerEingabe());
    getMenge->setEnabled(false);
    return true;
}

// Checks the entry and writes it into the list: over the opened row if m_zeile is valid, otherwise
// at the end. The database is not written here. False means the check refused the entry, and its
// fields stay filled for correction.
bool veauftlv::uebernehmen()
{
    lGeaendert = true;
    m_entwurf->geaendert = true;
    const QString karbNr = getFestpreis->schluesselText().trimmed();
    const QString meldung = vz::buch::festpreisPruefen(art(), karbNr, getMenge->wert().toDouble());
    if (!meldung.isEmpty()) {
        glMeldung(meldung);
        return false;
    }
    // An opened row is the starting point, so that values without an entry field, such as the
    // offer's position key and disposition number, survive the change. A new position starts from
    // defaults.
    Festpreisposition p = m_zeile >= 0 && m_zeile < m_positionen.size() ? m_positionen.at(m_zeile) : Festpreisposition{};
    p.art = art();
    p.lfdNr = getLfd_Nr->wert().toString().trimmed().toInt();
    p.pos = getPos->wert().toString().trimmed().left(10);
    p.karbNr = karbNr;
    if (art() == u"LV") {
        const auto r = datensitzung()->query(
            Query(QStringLiteral("SELECT \"bez\" FROM {karb} WHERE \"karb_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                  {karbNr}));
        // For LV the description comes from the catalogue, since its field is hidden. If the
        // catalogue row cannot be read, the description stays empty and the position is still
        // taken over.
        p.bez = r && !r->rows.isEmpty() ? r->rows.front().value(0).toString().trimmed() : QString();
    } else {
        p.bez = getBez->wert().toString().trimmed();
    }
    p.ustcNr = cUstc_Nr;
    p.text = getLangtext->toPlainText();
    p.aufmass = getAufmass->toPlainText();
    p.menge = getMenge->wert().toDouble();
    p.einheit = getcboEinheit->wert().toInt();
    p.epreis = getPreis->wert().toDouble();
    // a row changed in the entry is valued by its quantity and price from now on
    p.uebernommeneSumme.reset();
    // m_zeile must still hold the opened row here. artikelendis(true) sets it to -1, so it may run
    // only after this.
    if (m_zeile >= 0 && m_zeile < m_positionen.size())
        m_positionen[m_zeile] = p;
    else
        m_positionen.append(p);
    listeZeigen();
    artikelinit();
    artikelendis(true);
    lSpeichernButton = true;
    lVerwerfenButton = true;
    Refresh();
    return true;
}

// Gives up the entry alone: an opened row stays in the list with the values last taken over.
void veauftlv::verwerfenPosition()
{
    lGeaendert = true;
    m_entwurf->geaendert = true;
    artikelinit();
    artikelendis(true);
}

// Removes the opened row from the list in memory; the stored rows are replaced at the next save.
void veauftlv::loeschenPosition()
{
    if (m_zeile < 0 || m_zeile >= m_positionen.size()) {
        glMeldung(QStringLiteral("Sie haben keinen Festpreis ausgewählt !"));
        return;
    }
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    const QString durchgang = vz::db::textOnRow(d, "karb_nr").trimmed();
    // If the deleted position is the catalogue number noted in the disposition, it is remembered,
    // and schreiboptionen hands it to the writer as karbZurueck. This has to happen before
    // artikelinit empties the lookup it is compared with.
    if (!durchgang.isEmpty() && durchgang == getFestpreis->schluesselText().trimmed())
        Karb_NrLoeschen = durchgang;
    // The return value is the row to highlight after the removal; a negative value means there is
    // none.
    const int hervor = vz::buch::festpreisEntfernen(m_positionen, m_zeile);
    lGeaendert = true;
    m_entwurf->geaendert = true;
    listeZeigen();
    if (hervor >= 0)
        lbArtikel->setListIndex(hervor);
    artikelinit();
    artikelendis(true);
    lSpeichernButton = true;
    lVerwerfenButton = true;
    Refresh();
}

// Copies a position into the entry fields for changing. An index outside the list, as when nothing
// is selected, is ignored. The list itself is not changed until uebernehmen.
void veauftlv::zeileOeffnen(int zeile)
{
    if (zeile < 0 || zeile >= m_positionen.size())
        return;
    const Festpreisposition &p = m_positionen.at(zeile);
    m_zeile = zeile;
    // The kind has to be set first, because artikelendis(false) at the end reads it back through
    // art() to decide which fields are locked and where the focus goes.
    getcboArt->setCurrentText(p.art);
    getLfd_Nr->setWert(QString::number(p.lfdNr).rightJustified(2, u'0'));
    getPos->setWert(p.pos);
    if (p.art == u"LV") {
        getFestpreis->setSchluessel(p.karbNr);
        getFestpreis->Refresh();
        getBez->setWert(QString());
    } else {
        getFestpreis->setSchluessel(QString());
        getFestpreis->Refresh();
        getBez->setWert(p.bez);
    }
    getMenge->setWert(p.menge);
    getcboEinheit->setWert(p.einheit);
    getPreis->setWert(p.epreis);
    // The row's own total is shown, not quantity times price from the entry: a row taken over can
    // carry the total of its source until it is changed.
    getGesamt->setWert(p.gesamt());
    cUstc_Nr = p.ustcNr;
    getLangtext->setPlainText(p.text);
    getAufmass->setPlainText(p.aufmass);
    artikelendis(false);
    m_zeile = zeile;
    getAufmass->setEnabled(true);
}

// ------------------------------------------------------------ saving

bool veauftlv::vorSpeichern()
{
    // The first failing check ends the save, with the focus put on the missing field where there
    // is one. An entry still standing in the position fields is asked about last; if the user
    // declines, the save continues without it.
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    // For an existing booking, status 5 may still be saved and 6 or higher may not. A new booking
    // skips the test, as its disposition has not been invoiced yet.
    if (!ModusNeu && d && d->onRow() && qRound(d->value(QStringLiteral("auftstatus")).toDouble()) > 5) {
        glMeldung(QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"));
        return false;
    }
    vz::kl::vebuchdatum &datum = *oBuchen->oDatum;
    if (!datum.datum().isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Buchungsdatum erfassen !"));
        datum.getDispDat->getDatum->setFocus();
        return false;
    }
    const QString kost = ProjektUmgebung().text("Kost").trimmed();
    // A cost centre is required with the settings 1 to 4; with other values, or without the
    // setting, it may stay blank.
    if ((kost == u"1" || kost == u"2" || kost == u"3" || kost == u"4")
        && oBuchen->oAuftrag->getKost_Nr->schluesselText().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Kostenstelle erfassen !"));
        oBuchen->oAuftrag->getKost_Nr->textfeld()->setFocus();
        return false;
    }
    if (oBuchen->oTaetigkeit->taetigkeit().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Tätigkeit erfassen !"));
        oBuchen->oTaetigkeit->getAart_Nr->textfeld()->setFocus();
        return false;
    }
    // an entry left in the position fields
    if (!getFestpreis->schluesselText().trimmed().isEmpty() || !getBez->wert().toString().trimmed().isEmpty())
        if (glFrageJN(QStringLiteral("Wollen Sie die letzte Festpreisbuchung übernehmen?")))
            uebernehmen();
    return true;
}

bool veauftlv::kopfErgaenzen()
{
    vz::buch::Buchungsentwurf &e = *m_entwurf;
    // the positions staged anew: what an earlier refused save staged goes first
    vz::db::Cursor *arti = e.cursor(Staging::Arti);
    // The record numbers are collected first and the rows deleted afterwards, so the cursor is not
    // moved by deletions while it walks through them. Staged article rows with a kind below 4 are
    // not touched.
    QList<qint64> alt;
    for (vz::db::Status st = arti->first(); st && arti->onRow(); st = arti->skip())
        if (qRound(arti->value(QStringLiteral("artiart")).toDouble()) >= 4)
            alt.append(arti->recno());
    for (qint64 satz : std::as_const(alt))
        if (const vz::db::Status st = e.loeschen(Staging::Arti, satz); !st) {
            glDatenfehler(st.error());
            return false;
        }
    const vz::db::Cursor *a = e.cursor(Staging::Auft);
    const int angebotsNr = a && a->onRow() ? a->value(QStringLiteral("angekopf_nr")).toInt() : 0;
    const QDate tag = oBuchen->oDatum->datum();
    for (const Festpreisposition &p : std::as_const(m_positionen)) {
        const int artiart = vz::buch::festpreisArtiart(p);
        // Kind 5 carries no catalogue number and keeps the offer's position key; the other rows
        // store their catalogue number and use the running number as key. A blank VAT code is
        // stored as the code for no VAT.
        vz::db::RowValues w{{QStringLiteral("artiart"), artiart},
                            {QStringLiteral("arti_nr"), artiart == 5 ? QString() : p.karbNr},
                            {QStringLiteral("liefermenge"), p.menge},
                            {QStringLiteral("eeinzelpreis"), p.epreis},
                            {QStringLiteral("bez"), p.bez},
                            {QStringLiteral("einheit"), p.einheit},
                            {QStringLiteral("ustc_nr"), p.ustcNr.trimmed().isEmpty() ? vz::buch::ohneUmsatzsteuer() : p.ustcNr},
                            {QStringLiteral("pos"), p.pos},
                            {QStringLiteral("text"), p.text},
                            {QStringLiteral("aufmass"), p.aufmass},
                            {QStringLiteral("lieferdat"), tag},
                            {QStringLiteral("poskey"), artiart == 5 ? p.poskey : p.lfdNr}};
        // These two numbers point back to the offer and its disposition. The offer number comes
        // from the order, the disposition number from the position itself.
        if (artiart == 5) {
            w.insert(QStringLiteral("angekopf_nr"), angebotsNr);
            w.insert(QStringLiteral("angedisp_nr"), p.angedispNr);
        }
        if (const auto r = e.hinzufuegen(Staging::Arti, w); !r) {
            glDatenfehler(r.error());
            return false;
        }
    }
    vz::db::Cursor *d = e.cursor(Staging::Disp);
    const vz::db::RowValues kopf{{QStringLiteral("plan_nr"), plan_nr},
                                 {QStringLiteral("anfrage_nr"), anfrage_nr}};
    // The draft's mask does not supply plan and inquiry, which this form holds as members, so they
    // are written into the staged disposition here.
    if (const vz::db::Status st = e.aendern(Staging::Disp, d->recno(), kopf); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void veauftlv::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    using Optionen = vz::buch::Schreiboptionen;
    // The base class fills in its options first, so that the settings below override them.
    vebucheinzel::schreiboptionen(optionen);
    // only the fixed-price total, as the list sums it (taken-over rows with their source's totals)
    optionen.summen = vz::buch::summe::Fes;
    optionen.festpreissumme = vz::buch::festpreissumme(m_positionen);
    optionen.kostenzeile = Optionen::Kostenzeile::Differenz;
    // These are the kinds positionenLesen loads. The stored rows replaced are thus those the list
    // stands for; with another set, rows would be doubled or others lost.
    optionen.ersetzteArten = {4, 5};
    optionen.karbZurueck = Karb_NrLoeschen;
    optionen.abschlussdatum = Optionen::Abschlussdatum::Heute;
    optionen.abschlussMitPlaenen = true;
}

// Puts the main table on the saved disposition and notes order, number and date. druckenAufmass
// needs these after the save, when the draft may already show something else.
void veauftlv::gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr)
{
    hauptTabelleAuf(vz::buch::dispositionsschluessel(werte.auft.text("auft_nr"), dispNr));
    m_gespeichert = {werte.auft.text("auft_nr"), dispNr, werte.disp.datum("dispdat")};
}

void veauftlv::nachSpeichern()
{
    // The remembered catalogue number is used up by the save; left in place, it would be handed to
    // the writer again with the next one.
    Karb_NrLoeschen.clear();
    if (Was != 0) {
        // opened on one disposition or for one new booking: done
        schliessenNachSpeichern();
        return;
    }
    // A form opened for browsing stays open and reads the booking back, so the list shows the rows
    // as they were stored.
    cursorfuellen();
}

void veauftlv::dispositionZeigen(const QString &schluessel)
{
    // The first 26 characters form the disposition's key; anything a selection appends behind them
    // is cut off. If the disposition is not found, the booking shown stays.
    if (hauptTabelleAuf(schluessel.left(26)))
        cursorfuellen();
}

void veauftlv::nachUmbuchen(const QString &neuerSchluessel)
{
    // Unlike in dispositionZeigen the display is reloaded even if the new key is not found, since
    // the old display no longer fits after the rebooking.
    hauptTabelleAuf(neuerSchluessel.left(26));
    cursorfuellen();
}

// ------------------------------------------------------------ plan pick, searches, text blocks

void veauftlv::planWaehlen()
{
    // Fills the booking from a planned job of the order. Cancelling the selection or picking a
    // plan that no longer exists changes nothing.
    vz::kl::vebuchauftrag &teil = *oBuchen->oAuftrag;
    vz::kl::oeffneForm(QStringLiteral("toauftplanaw"), {1, teil.getAuft_Nr->text()});
    const QString schluessel = vz::kl::auswahlErgebnis(); // ToAwKey emptied
    if (schluessel.trimmed().isEmpty())
        return;
    const auto sitzung = datensitzung();
    // The selection returns a joined key: 20 characters of order number, then 6 of plan number.
    // "4711" with 16 blanks followed by a right-aligned 12 thus gives order "4711" and plan 12.
    const auto plan = sitzung->query(Query(
        QStringLiteral("SELECT \"auft_nr\", \"obje_nr\", \"stra_nr\", \"orts_nr\", \"kost_nr\", \"text\", \"aart_nr\", "
                       "\"fuma_nr\", \"satzart\", \"plan_nr\", \"anfrage_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? "
                       "AND \"plan_nr\" = ?"),
        {vz::db::trimRight(schluessel.left(20)), schluessel.mid(20, 6).trimmed().toInt()}));
    if (!plan) {
        glDatenfehler(plan.error());
        return;
    }
    if (plan->rows.isEmpty())
        return;
    const auto &p = plan->rows.front();
    plan_nr = p.value(9).toInt();
    // An inquiry number of 0 in the plan does not override the one taken from the order.
    if (p.value(10).toInt() != 0)
        anfrage_nr = p.value(10).toInt();
    if (teil.getAuft_Nr->text().trimmed() != p.value(0).toString().trimmed())
        teil.getAuft_Nr->setText(p.value(0).toString());
    teil.getObje_Nr->setSchluessel(p.value(1));
    teil.getStra_Nr->setSchluessel(p.value(2));
    teil.getOrts_Nr->setSchluessel(p.value(3));
    teil.getKost_Nr->setSchluessel(p.value(4));
    // The keys are all set before the lookups are refreshed, so each field then shows the text for
    // its new key.
    for (vz::kl::suchenfeld *f : {teil.getObje_Nr, teil.getStra_Nr, teil.getOrts_Nr, teil.getKost_Nr})
        f->Refresh();
    teil.getAuft_text->setWert(p.value(5).toString());
    oBuchen->oTaetigkeit->uebernehmen(p.value(6).toString(), p.value(8).toString(), p.value(7).toString());
    // the order again: its budget posts, customer and office
    const auto kopf = sitzung->query(
        Query(QStringLiteral("SELECT \"ehst_nr\", \"uhst_nr\", \"kund_nr\", \"abam_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
              {vz::db::trimRight(p.value(0).toString())}));
    if (kopf && !kopf->rows.isEmpty()) {
        const auto &k = kopf->rows.front();
        // The office goes in before the customer, the reverse of the SELECT list, hence index 3
        // before 2.
        teil.postenZeigen(k.value(0), k.value(1), k.value(3), k.value(2));
    }
    teil.postenFreigeben();
}

void veauftlv::suchbereichAnlegen(QVBoxLayout *v)
{
    using Feld = vz::kl::buchungssuche::Feld;
    // dispositions of fixed-price orders by order, fixed-price lines by catalogue number, both from the date on;
    // the fixed-price lines of the date
    const auto aufruf = [](Feld feld, int modus, const QString &text, const QDate &datum) {
        using Aufruf = vz::kl::buchungssuche::Aufruf;
        if (feld == Feld::Datum)
            return Aufruf{QStringLiteral("toauftartiaw"), {5, QStringLiteral("*"), datum, false, true}};
        if (feld == Feld::Auftrag)
            return Aufruf{QStringLiteral("toauftdispaw"), {modus, text, 4, datum, false, true}};
        return Aufruf{QStringLiteral("toauftartiaw"), {modus, text, datum, false, true, true}};
    };
    vz::kl::buchungssuche::Optionen optionen;
    optionen.auftragKnopfTip = QStringLiteral("Auswahl aller Disposition von Festpreisaufträgen");
    optionen.buchungKnopfTip = QStringLiteral("Auswahl nur Festpreisbuchungen");
    optionen.auftragLeerAlle = true;
    suchbereich = new vz::kl::buchungssuche(
        QStringLiteral("getSuchenAuftArti"), QStringLiteral("suchenauftarti"),
        QStringLiteral("Auswahl aller Disposition von Festpreisaufträgen"), QStringLiteral("Auswahl Festpreisbuchungen "),
        26, aufruf, this, optionen);
    // unsaved position changes are not dropped without the question
    suchbereich->gewaehlt = [this](const QString &schluessel) {
        // Without changes the choice goes through unasked. False from either test keeps the
        // booking shown, together with its unsaved positions.
        if (geaendert() && !oBuchen->speicherFrage())
            return false;
        if (!hauptTabelleAuf(schluessel))
            return false;
        cursorfuellen();
        return true;
    };
    v->insertWidget(v->indexOf(oBuchen), suchbereich);
}

void veauftlv::textbausteine()
{
    getmemo *text = oBuchen->oAuftrag->getAuft_text;
    // Without a result the booking text is left as it is.
    if (const auto mit = vz::kl::textbausteineAnhaengen(*datensitzung(), text->toPlainText(), QStringLiteral("STD_LELV")))
        text->setPlainText(*mit);
}

// ------------------------------------------------------------ printing

void veauftlv::druckenAufmass()
{
    // Prints the measurement sheet of the booking. A new or changed booking is saved first, and a
    // failed save stops the printing; an unchanged one is printed from the disposition shown.
    const QString bericht = vz::istInstallation(vz::Installation::Umro) ? QStringLiteral("UMRO_ARTILV")
                                                                         : QStringLiteral("STD_ARTILV");
    // Emptied first, so that the values read after the save can only come from that save and not
    // from an earlier one.
    m_gespeichert = {};
    const bool ungespeichert = ModusNeu || geaendert();
    QString auftrag;
    int nr = 0;
    QDate tag;
    if (ungespeichert) {
        // A form opened on a given disposition or order closes after its save, which would take it
        // away before the report. The flag puts the closing off, and m_schliessenFaellig tells at
        // the end whether it is still to be done.
        m_schliessenAufschieben = true;
        m_schliessenFaellig = false;
        const bool ok = speichern();
        m_schliessenAufschieben = false;
        if (!ok)
            return;
        auftrag = m_gespeichert.auftrag;
        nr = m_gespeichert.dispNr;
        tag = m_gespeichert.tag;
    } else {
        const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
        if (!d || !d->onRow() || vz::db::textOnRow(d, "auft_nr").trimmed().isEmpty())
            return;
        auftrag = vz::db::textOnRow(d, "auft_nr");
        nr = d->value(QStringLiteral("disp_nr")).toInt();
        tag = d->value(QStringLiteral("dispdat")).toDate();
    }
    if (auftrag.trimmed().isEmpty())
        return;
    // The report form finds its booking through this setting: the disposition's key followed by
    // the booking date as eight digits. It must be set before the form is opened, as only the
    // report name is passed as an argument.
    ProjektUmgebung().set(QStringLiteral("Auft_Nr"), vz::buch::dispositionsschluessel(auftrag, nr)
                                                         + tag.toString(QStringLiteral("yyyyMMdd")));
    vz::kl::oeffneForm(QStringLiteral("awartilv"), {bericht});
    if (m_schliessenFaellig) {
        m_schliessenFaellig = false;
        Verlassen();
    }
}

// ------------------------------------------------------------ the table of forms

void veauftlvAnmelden()
{
    // The form is created anew at each opening and lives on the stack for the modal run, so no
    // state passes from one opening to the next.
    vz::kl::formAnmelden(QStringLiteral("veauftlv"), [](const QVariantList &argumente) {
        veauftlv form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
