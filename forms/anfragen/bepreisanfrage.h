#pragma once

#include "klassen/glforms/frmstammdaten.h"

class butweiterabbrechen;
class getbetrag;
class getcombobox;
class geteingabefeld;
class getkontroll;
class getmemo;

namespace vz::kl {
class suchenfeld;
}

// Form bepreisanfrage, "Rückmeldung Preisanfrage": the reply to a price
// request, opened with the request number as text. It shows the number, the
// supplier and the feedback status "Preisanfrage"; the clerk types the price
// ("Betrag", "###,###.##", starting with the stored price) and a new entry
// ("Text", starting empty) beside the reply history, which is shown read-only.
// "Weiter" saves through vz::anfr::preisantwortSpeichern (one level, the web
// row and, with "E-Mail senden", the mail to the reply address after the
// commit) and closes once the save committed; a refused save keeps the form
// open with what was typed, and a request no longer there changes nothing.
// "Abbrechen", Escape and the close box store nothing and ask nothing.
class bepreisanfrage : public frmstammdaten {
    Q_OBJECT
public:
    explicit bepreisanfrage(qint64 anfrageNr, QWidget *parent = nullptr);
    ~bepreisanfrage() override;

    geteingabefeld *txtAnfrage = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    getcombobox *cboStatus = nullptr;
    getbetrag *getBetrag = nullptr;
    getmemo *edtText = nullptr;
    getmemo *edtHistorie = nullptr;
    getkontroll *chkMail = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    bool Init() override;
    bool geaendertspeichern(bool plAusWhenValid = false) override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

private:
    qint64 m_nr = 0;
};

// Enters bepreisanfrage in the table of forms (arguments: calling form,
// request number as text).
void bepreisanfrageAnmelden();
