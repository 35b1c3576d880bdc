#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/glforms/frmstammdaten.h"
#include "programs/anfrageutil/anfrageansicht.h"

class butweiterabbrechen;
class cmdbutton;
class getcbobetrieb;
class getcombobox;
class getdatum;
class getdatumkalender;
class geteingabefeld;
class getkontroll;
class getmemo;

namespace vz::kl {
class suchenfeld;
}

// Form beauan, the request view ("Anfrage von " and the requester's name):
// one request of `auft` in full, opened with its number as text, and the
// figures of vz::anfr::anfrageKosten and vz::anfr::anfrageBudget (the
// calendar year of today) with the money picture of setting `pictwährung`;
// "Rest" red below 0. It only shows: every control is disabled or read-only,
// nothing is written, closing asks nothing. A number not in `auft` shows an
// empty form with zero figures. "Zusatzinfo" opens beauanzi on the same
// request; "Zurück" closes.
class beauan : public frmstammdaten {
    Q_OBJECT
public:
    explicit beauan(qint64 anfrageNr, QWidget *parent = nullptr);
    ~beauan() override;

    geteingabefeld *txtAnfrage = nullptr;
    geteingabefeld *txtAkz = nullptr;
    getdatumkalender *txtDatum = nullptr;
    getdatumkalender *txtWunschdat = nullptr;
    getdatum *txtFertigdat = nullptr;
    getcombobox *cboStatus = nullptr;
    geteingabefeld *txtRueckmeldung = nullptr;
    getdatum *txtZurueckdat = nullptr;
    getmemo *edtRuecktext = nullptr;
    geteingabefeld *txtAuft_nr = nullptr;
    vz::kl::suchenfeld *getAuftrag = nullptr;
    getcbobetrieb *cboFirm = nullptr;
    getkontroll *chkEilauftrag = nullptr;
    getkontroll *chkDauer = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;
    vz::kl::suchenfeld *getKund = nullptr;
    vz::kl::suchenfeld *getUhst = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    getmemo *edtText = nullptr;
    getmemo *edtEinsatzort = nullptr;
    // "Kosten Auftrag" and "Budget"
    geteingabefeld *txtPersonal = nullptr;
    geteingabefeld *txtFuhrpark = nullptr;
    geteingabefeld *txtMaterial = nullptr;
    geteingabefeld *txtFremd = nullptr;
    geteingabefeld *txtZuschlaege = nullptr;
    geteingabefeld *txtFestpreis = nullptr;
    geteingabefeld *txtAnsatz = nullptr;
    geteingabefeld *txtRest = nullptr;
    cmdbutton *butZusatzinfo = nullptr;
    cmdbutton *butZurueck = nullptr;

    const vz::anfr::Anfragekosten &kosten() const { return m_kosten; }
    const vz::anfr::Anfragebudget &budget() const { return m_budget; }

    bool Init() override;
    void Refresh() override;
    bool geaendertspeichern(bool plAusWhenValid = false) override;
    Q_INVOKABLE void Zusatzinfo();
    Q_INVOKABLE void Zurueck();

private:
    void zahlenZeigen();

    qint64 m_nr = 0;
    vz::anfr::Anfragekosten m_kosten;
    vz::anfr::Anfragebudget m_budget;
};

// Form beauanzi, "Zusatzinformationen": the five extra fields `zusatz1` to
// `zusatz5` of the request current in the view's `auft`, read-only, in the
// view's own tables (its record stays where it is). "Weiter" (disabled with
// read-only rights to the program entry beauanzi) and "Abbrechen" close it.
class beauanzi : public frmbasisform {
    Q_OBJECT
public:
    explicit beauanzi(frmbasisform &ansicht);
    ~beauanzi() override;

    geteingabefeld *txtZusatz[5] = {};
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    bool Init() override;
};

// Enters beauan in the table of forms (arguments: calling form, request
// number as text).
void beauanAnmelden();
