#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

class cmdbutton;
class cmdhelp;
class getdatumkalender;
class geteingabefeld;
class getkontroll;
class labfuehrungstext;
class olelistbox;

// Form veartiinveue, "Inventuren": the inventories (vz::lager::inventurListe),
// the start of a normal ("Inventur") or closing ("Abschlußinventur")
// inventory of a store, all places or one, opening one in the count form
// `veartiinve` (by name), and the status change of a store's latest
// inventory (vz::lager::inventurStatusAendern). The start's checks are said
// before the count form opens; the count form starts the inventory in its own
// level (vz::lager::inventurStarten). With read-only rights the starts are
// disabled.
class veartiinveue : public frmbasisform {
    Q_OBJECT

public:
    enum Spalte { SDatum = 1, SLager, SLort, SUser, SStatus, SAbschluss, SDatumKey, SLagerKey, SNummer, SLortKey };

    explicit veartiinveue(QWidget *parent = nullptr);
    ~veartiinveue() override;

    olelistbox *oleListbox = nullptr;
    getdatumkalender *getDatum = nullptr;
    geteingabefeld *getLage = nullptr;
    geteingabefeld *getLort = nullptr;
    getkontroll *getchkAlle = nullptr;
    getkontroll *getchkDeaktiv = nullptr;
    labfuehrungstext *labAbschluss = nullptr;
    cmdbutton *butInventur = nullptr;
    cmdbutton *butAbschluss = nullptr;
    cmdbutton *butStart = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butStatus = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    // closing-inventory mode
    bool abschluss = false;
    // the only store, else empty
    QString lage_nr;

    bool Init() override;
    void firstShown() override;

    // "" reset, "I" normal inventory, "A" closing inventory.
    void aktion_init(const QString &modus);
    bool listboxfuellen();
    // The checks of a start ("N"); true: it may start.
    bool check_inventur();
    void starten();
    void bearbeiten();
    void statusaendern();

private:
    bool m_lesen = false;
};

void veartiinveueAnmelden();
