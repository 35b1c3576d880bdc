#pragma once

#include "klassen/gluebersicht/frmstammdatenlisteneu.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/planutil/auftragsanlage.h"

#include <QStringList>

class butweiterabbrechen;
class cmdbutton;
class getcbobetrieb;
class getcborgart;
class getcbouser;
class getcbowiesatz;
class getcombobox;
class getdatum;
class getdatumkalender;
class getdatumkalenderwtag;
class geteingabefeld;
class getkontroll;
class getmemo;
class labfuehrungstext;
class QFrame;

namespace vz::kl {
class suchenfeld;
}

// "Auftragsplanung", the compact order entry of the planning (the form
// `stauftplan`): the header `auftkopf` of one new order of the kind it is
// opened with ("E" single, "D" standing, "X" external, "B" yard), built on the
// master-data list form, of which only the window, the keys and the record
// toolbar (every record button off) are used. All input controls are
// unbound; "Weiter" (F10) reads them, checks and writes through
// programs/planutil/auftragsanlage.h.
//
// Numbers. When it opens, the form draws a number of its kind from the order
// number pool (ToAwKey empty around the draw) and holds it. A number typed
// into `getAuft_Nr` is claimed in the pool before the number held so far
// goes back (a taken one is refused with the pool's message and the field
// returns to the held number). "Abbrechen" and Esc give every number the form
// holds back and leave ToAwKey empty; a save makes the number the order's.
// When the program closes the form itself, nothing goes back.
//
// Saving writes the header in one transaction; ToAwKey takes the number only
// after the commit and the form closes. A refused or failed write is reported
// (glSpeicherfehlerMelden) and the form stays open with its entries and the
// number held.
//
// When it opens, after the defaults by kind, the form applies its screen
// settings: the first row of table `mast` named "STAUFTPLAN" (kinds E, D,
// B) or "STAUFTPLANEX" (X), whatever its variant and `aktiv`; the mandatory
// flag is read and not applied, a default value only goes to `getKost` and
// `getHhst` (their keys). The form has no program name: no right of its own.
class stauftplan : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    explicit stauftplan(const QString &art, QWidget *parent = nullptr);
    ~stauftplan() override;

    // ---- the controls, by the names the screen settings address
    geteingabefeld *getAuft_Nr = nullptr;
    getdatumkalender *getAuftDat = nullptr;
    getcbouser *txtcboUser_nr = nullptr;
    getcbobetrieb *txtcboFirm_nr = nullptr;
    getcbowiesatz *getcboWieSatz = nullptr;
    getcborgart *getcboRgart = nullptr;
    vz::kl::suchenfeld *getHhst = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;
    vz::kl::suchenfeld *getUhhst = nullptr;
    vz::kl::suchenfeld *getKost = nullptr;
    vz::kl::suchenfeld *getKund = nullptr;
    getmemo *getKundAdrs = nullptr;
    geteingabefeld *getAnsprech = nullptr;
    geteingabefeld *getAkz = nullptr;
    getkontroll *getctrlMwst = nullptr;
    vz::kl::suchenfeld *getObjekt = nullptr;
    vz::kl::suchenfeld *getStrasse = nullptr;
    vz::kl::suchenfeld *getOrt = nullptr;
    getmemo *getEinsatzort = nullptr;
    cmdbutton *butEinsatzort = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    vz::kl::suchenfeld *getGrup = nullptr;
    getdatumkalenderwtag *getVonPlanDat = nullptr;
    getdatumkalenderwtag *getBisPlanDat = nullptr;
    getdatumkalenderwtag *getVonPlanDat1 = nullptr;
    getkontroll *chkEilauftrag = nullptr;
    getmemo *getAuftText = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    butweiterabbrechen *Butweiterabbrechen1 = nullptr;
    labfuehrungstext *labhhst = nullptr;
    labfuehrungstext *labAbam = nullptr;
    labfuehrungstext *labUhhst = nullptr;
    labfuehrungstext *labKost = nullptr;
    labfuehrungstext *labKund = nullptr;

    // The kind and what it decides.
    const vz::plan::Anlageart &art() const { return m_art; }
    // The numbers the form holds in the pool (the one shown among them).
    const QStringList &gehalteneNummern() const { return m_gehalten; }

    bool Init() override;
    // Esc and the runner's escape cancel.
    Q_INVOKABLE bool Verlassen() override;
    void escape() override;

    // "Weiter": the checks, then the write; true once the order is stored
    // (the form then closes).
    bool weiter();
    // "Abbrechen": the held numbers back, ToAwKey empty, the form closes.
    void abbrechen();

private:
    void aufbauen();
    void vorgabenSetzen();
    void maskeEinstellen();
    void nummerVerlassen();
    void nummernZurueckgeben();
    void amtGewaehlt(const QString &abam);
    void postenGewaehlt(const QString &post);
    void kundeGewaehlt(const QString &kund);
    void kundeNeu();
    void objektGewaehlt(const QString &obje);
    void strasseGewaehlt(const QString &stra);
    void einsatzortBilden();
    void textbausteinAnhaengen(getmemo *feld);
    bool vonDatumPruefen(getdatumkalenderwtag *feld);
    bool bisDatumPruefen();
    vz::plan::Anlageeingaben eingaben() const;
    QWidget *feldZu(vz::plan::Anlagefeld feld) const;

    vz::plan::Anlageregeln m_regeln;
    vz::plan::Anlageart m_art;
    bool m_artBekannt = false;
    QString m_vorigeNummer;
    QStringList m_gehalten;
};

// The new-order menu `auftragplan` of the planning, at the mouse over
// `eltern`: "\<Einzelauftrag", "\<Dauerauftrag" (always disabled),
// "E\<xterner Auftrag", "\<Vazidoauftrag" (always disabled). A bar sets
// `StammdatenModus` "N" and opens, modally, the order entry `stauftplan` with
// its kind, or with setting `auftragindiv` "0" the order card in planning
// mode (`stdaauft` with "E", not from a request, from planning; `stexauft`
// not from a request, from planning). The caller reads ToAwKey afterwards.
QList<vz::kl::KurzmenueBalken> auftragplanBalken();
void auftragplan(QWidget *eltern);

// Enters `stauftplan` (argument: the order kind) and the menu `auftragplan`
// (over the active form) in the table of forms.
void stauftplanAnmelden();
