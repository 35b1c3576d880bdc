#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/gluebersicht/kurzmenue.h"

#include <QString>

class cmdbutton;
class cmdhelp;
class getdatumkalender;
class getkontroll;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// Form veartiinveue, "Inventuren": the inventories (vz::lager::inventurListe),
// the start of a normal ("Inventur") or closing ("Abschlußinventur")
// inventory of a store, all places or one, opening one in the count form
// `veartiinve` (by name), and the status change of a store's latest
// inventory (vz::lager::inventurStatusAendern). The start's checks are said
// before the count form opens; the count form starts the inventory in its own
// level (vz::lager::inventurStarten). A right click on the list opens the
// shortcut menu (`aktion`), whose "Inventur neu" opens the start dialog
// `veartiinko` by name. With read-only rights the starts are disabled.
class veartiinveue : public frmbasisform {
    Q_OBJECT

public:
    enum Spalte { SDatum = 1, SLager, SLort, SUser, SStatus, SAbschluss, SDatumKey, SLagerKey, SNummer, SLortKey };

    explicit veartiinveue(QWidget *parent = nullptr);
    ~veartiinveue() override;

    olelistbox *oleListbox = nullptr;
    getdatumkalender *getDatum = nullptr;
    vz::kl::suchenfeld *getLage = nullptr;
    vz::kl::suchenfeld *getLort = nullptr;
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
    // "Inventur neu": the start dialog, then the list read again.
    void neu();

    // The shortcut menu's choices (`nWas`).
    enum Aktion { ABearbeiten = 2, ANeu = 4, AStatus = 10, AVerlassen = 99 };
    // The bars of the shortcut menu (read-only: "Inventur neu" and "Status
    // ändern" off).
    QList<vz::kl::KurzmenueBalken> menuebalken() const;
    // Carries out a choice of the shortcut menu (0: shows the menu first);
    // editing and the status change need a selected row, which is selected
    // again afterwards.
    void aktion(int nummer = 0);

private:
    bool m_lesen = false;
};

void veartiinveueAnmelden();
