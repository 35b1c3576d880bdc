#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/planutil/planliste.h"

#include <QDate>
#include <QStringList>

class cmdbutton;
class cmdhelp;
class getcboeinheit;
class getcombobox;
class getdatumkalender;
class getkontroll;
class getoption;
class getzeit;
class olelistbox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vz::kl {
class filterpanel;
class gettxtrecherche;
class suchenfeld;
} // namespace vz::kl

// The plan form `veplan` ("Planung Aufträge", modal): a filter bar and the
// list of plans (`curPlan`, filled by the panel `suchenveplan` or, for one
// order, by a statement), and below it the mask of one plan. What decides
// and writes is programs/planutil: the list's tests, columns and key
// (planliste.h), the actions on the marked rows, the store, the dialogs'
// stores and the delete (planutil.h), each one level per user action; a
// refusal is reported once and leaves the mask as typed.
//
// Arguments: the order number (order mode: only that order's plans) and the
// plan kind (2 with an empty order: person mode, the bar on "Verantwortlicher
// Mitarbeiter").
class veplan : public frmbasisform {
    Q_OBJECT
public:
    explicit veplan(const QString &pcAuft_Nr = {}, int pnPlanArt = 0, QWidget *parent = nullptr);
    ~veplan() override;

    bool Init() override;

    // ---- the list
    // Fills `curPlan` (order mode: the order's plans; otherwise the bar),
    // then the list.
    void cursorFuellen();
    // The list from `curPlan` (the panel's host method); false when no row
    // is shown.
    Q_INVOKABLE bool listboxfuellen();
    // A period entry chosen: both date fields set, the list refilled.
    void zeitraumGewaehlt();
    // The option "nur Eigene" / "Alle" changed.
    void eigeneAlleGeaendert();
    // The keys (column 20) of the marked rows.
    QStringList markierteSchluessel() const;

    // ---- the actions on the marked rows
    void statusAendern();
    void termineAendern();
    void personenAendern();
    void loeschen();
    // The overview (false) or the job sheet (true).
    void drucken(bool arbeitszettel);
    void jahresuebersicht();
    void infoAuftrag();
    void anfragen();

    // ---- the mask
    // The selected row into the mask (mode "B"); false when the user keeps a
    // new plan.
    bool maskefuellen();
    // A new plan (mode "N"); false when the user keeps the one in the mask.
    bool planungneu();
    void maskeloeschen();
    void kopieren();
    // The mask from the order (auftkopf row of `auft_nr`).
    void ausauftragfuellen(const QString &auft_nr);
    // The lookups' hits.
    void auftragGewaehlt();
    void aartGewaehlt();
    void teamGewaehlt();
    void gruppeGewaehlt();
    void objektGewaehlt();
    void strasseGewaehlt();
    void einsatzortGenerieren();
    // Leaving the days and times.
    bool vonDatumVerlassen();
    bool bisDatumVerlassen();
    void zeitenrechnen();
    // The check before a store (message and focus on the first failure).
    bool testen();
    // The store: true once stored.
    bool planungspeichern();
    // The save button and F10.
    void speichern();
    void taetigkeiten();
    void material();
    void anlagen();
    void neuerAuftrag();

    // ---- state
    QString cModus;
    QString cauftrags_nr;
    QString cplanungs_nr;
    bool lAuftrag = false;
    int nPlanArt = 0;
    bool AnfrageErledigen = false;
    QString cOrderByListbox = QStringLiteral("auftplan.vonplandat");

    // ---- the list page
    vz::kl::filterpanel *suchenVeplan = nullptr;
    QLabel *labFilter = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    getcombobox *getcboZeitraum = nullptr;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    getkontroll *getctrlGeplant = nullptr;
    getkontroll *getctrlzurueck = nullptr;
    getkontroll *getctrlErledigt = nullptr;
    getkontroll *getctrlTerminueberschreitung = nullptr;
    getoption *getoptNurEigeneAlle = nullptr; // 1 "nur Eigene", 2 "Alle"
    olelistbox *Olelistbox = nullptr;
    cmdbutton *Cmdbutton7 = nullptr;  // status
    cmdbutton *Cmdbutton8 = nullptr;  // dates
    cmdbutton *Cmdbutton9 = nullptr;  // persons
    cmdbutton *Cmdbutton5 = nullptr;  // delete
    cmdbutton *Cmdbutton2 = nullptr;  // overview print
    cmdbutton *Cmdbutton6 = nullptr;  // job sheet
    cmdbutton *butJahresUebersicht = nullptr;
    cmdbutton *butInfoAuftrag = nullptr;
    cmdbutton *Cmdbutton11 = nullptr; // close
    cmdhelp *Cmdhelp = nullptr;
    cmdbutton *butAnfragen = nullptr;

    // ---- the mask
    vz::kl::suchenfeld *getAuft_Nr = nullptr;
    vz::kl::suchenfeld *getAart_Nr = nullptr;
    QLineEdit *Getmenge = nullptr;
    getcboeinheit *Getcboeinheit = nullptr;
    QPlainTextEdit *getAuft_Text = nullptr;
    getdatumkalender *getVonPlanDat = nullptr;
    getdatumkalender *getBisPlanDat = nullptr;
    getzeit *getVonPlanZeit = nullptr;
    getzeit *getBisPlanZeit = nullptr;
    QLineEdit *getPlanAnzStd = nullptr;
    getcombobox *GetcboPrioritaet = nullptr;
    vz::kl::suchenfeld *getTeamp_Nr = nullptr;
    vz::kl::suchenfeld *getTeamFM_Nr = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    vz::kl::suchenfeld *getpers2 = nullptr;
    vz::kl::suchenfeld *getTGrup_Nr = nullptr;
    vz::kl::suchenfeld *getFirm = nullptr;
    vz::kl::suchenfeld *getObje_Nr = nullptr;
    vz::kl::suchenfeld *getStra_Nr = nullptr;
    vz::kl::suchenfeld *getOrts_Nr = nullptr;
    vz::kl::suchenfeld *getKost_Nr = nullptr;
    QPlainTextEdit *getEort = nullptr;
    cmdbutton *butEinsatzort = nullptr;
    QCheckBox *getFolgejahr = nullptr;
    QLabel *labPlanNr = nullptr;
    QLabel *labModus = nullptr;
    cmdbutton *Cmdbutton3 = nullptr;  // new
    cmdbutton *Cmdbutton1 = nullptr;  // edit
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *Cmdbutton10 = nullptr; // copy
    cmdbutton *Cmdbutton13 = nullptr; // activities
    cmdbutton *Cmdbutton12 = nullptr; // material
    cmdbutton *Cmdbutton4 = nullptr;  // attachments
    cmdbutton *butNeuerAuftrag = nullptr;

private:
    vz::plan::PlanListenFilter filter() const;
    void planKnoepfe(bool geladen);
    void maskeEinstellen();
    QString aartmemo() const;
    bool aartmemoSetzen(const QString &memo);
    // Asks before the activity list is replaced by the group's members.
    void gruppeUebernehmen(const QString &tgrup_nr);
    bool aendernNachDialog(const vz::db::Result<bool> &r);
    void zeileWaehlen(const QString &schluessel);

    bool m_neuAmEnde = false;
    QStringList m_tipps;
};

// Enters the plan form in the table of forms as "veplan" (order number,
// plan kind).
void veplanAnmelden();
