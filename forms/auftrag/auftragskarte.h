#pragma once

#include "klassen/glforms/frmstammdatenkartei.h"
#include "platform/db/schema.h"
#include "programs/auftragutil/auftragspeichern.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class geteingabefeld;
class getcombobox;
class getdatum;
class getkontroll;
class getmemo;
class labfuehrungstext;
class QLabel;
class QPushButton;

namespace vz::kl {
class suchenfeld;
}

// What sets the order cards apart by kind: the kind letter of the pool and
// of the device line, the list filter on `anzeige`/`rgart`, the caption and
// header label, the types of the budget-post lookups.
struct Auftragskartenart {
    QString art;         // "E" single, "D" standing, "B" yard, "X" external
    QString titel;       // the caption
    QString kopf;        // the header label
    QString einnahmeTyp; // the income post's budget-post type
    QString ausgabeTyp;  // the expense posts' type
    bool extern_ = false;

    static Auftragskartenart nachArt(const QString &art);
};

// The order card of the forms `stdaauft` (single "E", standing "D", yard "B")
// and `stexauft` (external orders): one order header `auftkopf` at a time on
// the pages "Auftrag" and "Sonstiges", filtered to the card's kind. It is
// opened with a kind and the flags lAnfrage (the request take-over's stored
// order) and lPlanung (the planning form), and reads setting
// `StammdatenModus` when it first shows: "N" a new order, "B" the order of
// setting `Auft_nr`, "K"/"K1"/"K2" a copy of it, "L" its deletion and the card
// closes, anything else that order or the last of the list.
//
// Numbers. The card holds at most one number of the pool `auftkonr`: drawn
// when a new order or a copy starts (ToAwKey empty around each draw; in
// installations Molvaren and Wexlingen the picker `synakeMolvaren` by name), or reserved
// as typed by hand when a typed number leaves the field (a taken one is
// refused and the field goes back). It is given back on every way out
// unsaved: discard, "Nein" on closing, Esc and the close box; a failed save
// keeps it. A vehicle handed over in `FahrzeugGleichAuftragFelder` becomes
// the number as if typed (a refused one leaves the field empty).
//
// Saving: the card checks and writes through vz::auftrag (programs/
// auftragutil/auftragspeichern.h): one transaction, the order row and, for an
// order from a request, the request row with its feedback; inside it the
// number check is repeated (the unique key behind it). Only after the commit,
// as vz::auftrag::auftragNacharbeit plans it: ToAwKey/Auft_nr, the hook
// `bhAuftragSS`, the web row (`Webauftrag` "1"), the device lines (`Mobil`
// "1"), the link program, `stdauftzusf` (at Bfvw), `syaunare` when a
// recalculation is due, the queue word "E Auftkopf" and closing in request or
// planning mode. Each failure there is reported; the order stays.
//
// Deleting refuses an order with dispositions; otherwise the order goes as
// vz::auftrag::auftragLoeschen deletes it (programs/auftragutil/
// auftragloeschen.h), the way the discard of a stored order in request or
// planning mode goes too; a refusal or failure leaves all and the card stays.
// The queue word, hook 3, the link program's "DEL" and the web row
// (`Webauftrag` "1") follow the commit.
class auftragskarte : public frmstammdatenkartei {
    Q_OBJECT

public:
    auftragskarte(const QString &formName, const Auftragskartenart &art, bool anfrage, bool planung,
                  QWidget *parent = nullptr);
    ~auftragskarte() override;

    // The tests' seam: "speichern.geprueft" after the checks, "speichern.transaktion"
    // inside the save's transaction, "loeschen.vorher" before the deletion's
    // level, "loeschen.geloescht" inside it. False makes the step fail there.
    using Pruefpunkt = std::function<bool(const char *punkt)>;
    static void setPruefpunkt(Pruefpunkt punkt);

    const Auftragskartenart kartenart;
    bool lAnfrage = false;
    bool lPlanung = false;
    QString cAuft_Nr;
    bool nachberechnen = false;
    QString cOrgText;
    // The offer database is there (its tables with their layout): the offer
    // take-over and the offer link of a save.
    bool angebot = false;
    // External card: 1 all works are offered, 2 only those of the user's
    // works rights (`gluser.auftnurfirm`).
    int allefirm = 1;

    // ---- header
    vz::kl::suchenfeld *suchenAuftrag = nullptr;
    geteingabefeld *txtAuft_nr = nullptr;
    getdatum *txtDatum = nullptr;
    getcombobox *txtcboUser_nr = nullptr;
    getcombobox *getcboWiesatz = nullptr;
    getcombobox *Getcbokopfstatus1 = nullptr;
    QLabel *labAuftrag = nullptr;
    vz::kl::suchenfeld *getEHhst = nullptr;
    getcombobox *getcboRgart = nullptr;
    getcombobox *txtcboFirm_nr = nullptr;
    geteingabefeld *getspnBuchJahr = nullptr;
    getkontroll *getctrlNoWeb = nullptr;

    // ---- page "Auftrag"
    getmemo *edtAuft_text = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr; // the office; the customer on the external card
    vz::kl::suchenfeld *getKund = nullptr;
    QLabel *getAnschrift = nullptr;
    QLabel *cntTel3 = nullptr;
    vz::kl::suchenfeld *getUhhst = nullptr; // the product post on the external card
    vz::kl::suchenfeld *getUhst_NrMat = nullptr;
    QLabel *txtKstbudget = nullptr;
    QLabel *getRest = nullptr;
    QLabel *txtKstBudgetMat = nullptr;
    QLabel *getRestMat = nullptr;
    getkontroll *getctrlMWST = nullptr;
    getcombobox *txtUstc_nr = nullptr;
    geteingabefeld *getLimit = nullptr;
    geteingabefeld *txtAkz = nullptr;
    geteingabefeld *txtAnsprech = nullptr;
    getcombobox *getcboAktivEigen = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    vz::kl::suchenfeld *getKost = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    getmemo *getEinsatzort = nullptr;
    QPushButton *Cmdneu2 = nullptr;
    geteingabefeld *GetFrei1 = nullptr;
    geteingabefeld *Getfrei2 = nullptr;
    QPushButton *Cmdtaetigkeiten = nullptr;
    QPushButton *Cmdbutton1 = nullptr;
    QPushButton *butKennzahlenAendern = nullptr;
    QPushButton *CmdBudget = nullptr;
    QPushButton *Cmdanfragen2 = nullptr;
    QPushButton *butAngeboteUebernehmen = nullptr;
    QPushButton *CmdZusatzfelder = nullptr;
    QPushButton *butAartGrup = nullptr;
    QPushButton *Cmdhelp1 = nullptr;

    // ---- page "Sonstiges"
    vz::kl::suchenfeld *Suchenfuma1 = nullptr;
    vz::kl::suchenfeld *getHSako_Nr = nullptr;
    vz::kl::suchenfeld *getSSako_Nr = nullptr;
    QLabel *sayAnfrage_Nr = nullptr;
    QLabel *sayAnfrageDatum = nullptr;
    QLabel *sayAnfrageText = nullptr;
    getkontroll *chkEilauftrag = nullptr;
    geteingabefeld *txtEilbem = nullptr;
    QLabel *sayAngeKopf_Nr = nullptr;
    QLabel *sayAngekopfDatum = nullptr;
    QLabel *sayAngeKopfText = nullptr;
    getdatum *txtFertigdat = nullptr;
    vz::kl::suchenfeld *Suchenlief1 = nullptr;

    bool Init() override;
    bool unmodal() override;
    bool Neu() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void Unload() override;
    void Activate() override;

    // Goes to the order of that number in the card's list; false when it is
    // not there (the card stays).
    bool auftragZeigen(const QString &nummer);
    // The pool number the card holds for an unsaved order ("" none).
    QString gehalteneNummer() const { return m_poolNummer; }
    // Whether the shown order is new and not saved yet.
    bool neuerAuftrag() const { return m_neu; }
    // The number field was left: a typed number is reserved or refused.
    void nummerVerlassen();
    // The budget display of both expense posts.
    void budgetZeigen();
    // The device line of the shown order (ten and three fields, each with ";").
    QString geraetezeile() const;
    // The place notes from district and street.
    void einsatzortGenerieren();
    // Buttons that open neighbouring forms by name.
    void kennzahlen();
    void planung();
    void anlagen();
    void taetigkeiten();
    void leistungsverzeichnis();
    void zusatzfelder();
    void drucken();
    void hilfe();
    // "Angebote übernehmen": an offer of the offer database into the order.
    // Its addressee `auge_nr` goes into the office lookup (on the external
    // card the customer lookup) as if typed; an empty addressee leaves the
    // orderer as it is.
    void angeboteUebernehmen();
    // External card: the customer's contact and tax into the order (the tax
    // code by setting `MWST` too when `mitCode`).
    void kundeUebernehmen(const QString &kund, bool mitCode);
    // External card, the customer lookup's new button: the customer form in
    // mode "N"; the customer it leaves becomes the order's (contact and tax
    // box, not the tax code).
    void kundeNeu();

protected:
    // The shown order as the save unit reads it, and the installation's
    // settings it applies (programs/auftragutil/auftragspeichern.h).
    vz::auftrag::Auftragsentwurf entwurf() const;
    vz::auftrag::Auftragsregeln regeln() const;
    // The control a refusal of the checks points at.
    QWidget *feldDerPruefung(vz::auftrag::Auftragsfeld feld) const;
    // The defaults of a new order of the kind (not a copy).
    virtual void neuVorbelegen(vz::db::RowValues &werte);

    bool pruefpunkt(const char *punkt) const;
    bool schreiben(const vz::db::RowValues &werte);
    bool fehlerBei(QWidget *fokus, const QString &text, bool meldung = false);
    // The tax of an office or customer: liable ticks the box (and with
    // `mitCode` sets the code of setting `MWST` when it exists, else code 1
    // when that exists); not liable unticks it.
    void steuerUebernehmen(vz::db::RowValues &w, bool mwst, bool mitCode);
    // Restricts the cost-centre lookup to a budget post (`uhst_nr`) or an
    // office (`abam_nr`), the key at the width the lookup compares.
    void kostenstelleFiltern(const QString &eigenschaft, const QString &schluessel);

private:
    void aufbauen();
    void listenFuellen();
    void artAnwenden();
    void lookupsSchreiben();
    QString nummer() const;
    // A new number for a new order or a copy (ToAwKey empty around it), held
    // by the card; "" when none came.
    QString nummerZiehen(bool kopie);
    // Gives the held number back to the pool.
    void nummerZurueckgeben();
    // Request mode: an empty creator becomes the logged-in user, an empty works
    // the first of the list; on the external card the customer's tax applies.
    void anfrageVorbelegen();
    void fahrzeugUebernehmen();
    void nachDemSpeichern(bool neu, const QString &nr);
    std::optional<bool> dispositionenVorhanden(vz::db::Session &s, const QString &nr) const;
    bool schliessenNachAktion();
    void angeboteOeffnen();
    // Page "Sonstiges": the offer's number, date and head text.
    void angebotZeigen(qint64 angekopf);
    // After the commit: the offer points at the order (status 2), in a
    // transaction of the offer database; a failure is reported.
    void angebotVerknuepfen(const QString &nr);
    std::unique_ptr<vz::db::DataEnvironment> m_angebote;
    bool m_angebotVerknuepft = false; // the last save linked its offer
    // the works list: name, number, income post of the kind
    QList<QList<QVariant>> m_firmen;

    bool m_neu = false;
    bool m_erstesMal = true;
    QString m_poolNummer;
    QString m_vorigeNummer;
    QList<std::pair<vz::kl::suchenfeld *, QString>> m_lookups;
};

// Form stexauft: the external order card (kind "X").
class stexauft : public auftragskarte {
    Q_OBJECT

public:
    stexauft(bool anfrage = false, bool planung = false, QWidget *parent = nullptr);

protected:
    void neuVorbelegen(vz::db::RowValues &werte) override;
};

// Enters `stdaauft`, `stexauft` and the new-order menu `auftrag` in the table
// of forms.
void auftragskarteAnmelden();

// The new-order menu: "\<Einzelauftrag", "\<Dauerauftrag", "E\<xterner Auftrag",
// "\<Vazidoauftrag"; each bar sets StammdatenModus "N" and opens its card.
// Answers the bar chosen (0 none).
int auftragMenue(QWidget *eltern);
