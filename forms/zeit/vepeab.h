#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/mtutil/mtmonat.h"

#include <QDate>
#include <QList>
#include <QVariantList>

class QTabWidget;
class QWidget;
class olelistbox;
class getdatumkalenderwtag;
class getkontroll;
class cmdbutton;
class labfuehrungstext;
class saytext;
class druckenregr;

namespace vz::kl {
class filterpanel;
}

// The month overview "Monatsübersicht" (`vepeab`): page "Gesamtübersicht"
// lists the persons of the person filter with target time, attendance,
// balance, overtime and absence over a period of at most 31 days, page
// "Einzelperson" the days of the selected person; both print through the
// report layouts `std_uepersmoges` and `std_uepersmoeinz` of the lists
// folder, filled from the computed figures. A double click on a day (or the
// shortcut menu "Tagesübersicht", "Zuschläge Tag") opens the day forms
// `vepersta` and `beperszkto` by name and computes that day and the person's
// row again afterwards; the person list's shortcut menu "Monatsübersicht
// Person" opens `bemopers` on the period's first day. The figures come from
// mtmonat.h; the form writes nothing.
//
// Arguments (the table of forms): plJahresabschluss, pdBisdatum, pcOrgForm,
// pcKey and, only when passed, plJAABZE. With plJahresabschluss the form
// makes the period close at pdBisdatum (mtperiodenabschluss.h) or, with
// plJAABZE, the year-end of the working-time accounts, in its
// initialisation, which answers false: the form is not shown (unless the
// period values could not be saved: it then opens on the period with an
// empty list). Both need the full program right of `vepeab`.
class vepeab : public frmbasisform {
    Q_OBJECT

public:
    explicit vepeab(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~vepeab() override;

    bool Init() override;
    void Activate() override;

    // ---- form state
    QDate vondatum;
    QDate bisdatum;
    QString cpers_nr;
    int nselected = 0; // 1-based row of mxPers; 0 none
    bool lJahresabschluss = false;
    bool fehlzeitinfo = false;
    // The running program ("VR_PLANUNG", "VR_BUCHEN": a user linked to a
    // person sees only the person passed with "Einzeln").
    QString programm;
    // The rows last built (they are handed to the period close and bemopers).
    QList<MtMonatPerson> mxPers;
    QList<MtMonatTag> mxEinzel;

    // ---- methods
    Q_INVOKABLE bool listboxfuellen();
    bool perslesen();
    Q_INVOKABLE void perstage();
    void persaendern(const QString &pcWas);
    void aktion(int pnWas);
    Q_INVOKABLE bool uebersichtdrucken(const QString &pcModus);
    void steuerung(bool plDudarfst);
    // The label of the open period ("offene Periode: März 2026" or "").
    QString periodenText() const;

    // ---- members
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    vz::kl::filterpanel *Suchenorgform1 = nullptr;
    getdatumkalenderwtag *getVon = nullptr;
    getdatumkalenderwtag *getBis = nullptr;
    labfuehrungstext *labPeriode = nullptr;
    getkontroll *chkAbweichend = nullptr;
    cmdbutton *butAktualisieren = nullptr;
    cmdbutton *butDruckenGesamt = nullptr;
    olelistbox *lstPersonen = nullptr;
    druckenregr *Druckenregr1 = nullptr;
    saytext *txtName = nullptr;
    olelistbox *lstTage = nullptr;
    saytext *txtSoll = nullptr;
    saytext *txtIst = nullptr;
    saytext *txtSaldo = nullptr;
    saytext *txtMehr = nullptr;
    saytext *txtFehl = nullptr;
    cmdbutton *butDruckenEinzel = nullptr;

private:
    bool jahresabschluss(bool jaabze);
    void personZeigen(int zeile);
    void tageFuellen();
    void zeitraumLesen();
    bool druckcursorBauen(bool gesamt);

    QVariantList m_argumente;
    QString m_tagePers; // person and period page 2 was built for
    QDate m_tageVon, m_tageBis;
    QList<int> m_personZeilen; // list row -> index in mxPers
    QList<int> m_tagZeilen;    // list row -> index in mxEinzel
};

// Enters `vepeab` in the table of forms.
void vepeabAnmelden();
