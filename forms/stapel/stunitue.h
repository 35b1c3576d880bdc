#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/stapelutil/geraeteregister.h"

class cmdbutton;
class geteingabefeld;
class getcombobox;
class getkontroll;
class gettext10;
class labaendernneu;
class olelistbox;
namespace vz::kl {
class suchenfeld;
}

// The register of mobile devices (`stunitue`, "Geräteverwaltung Mobile
// Datenerfassung"): the device list, the detail of the selected device and its
// export kinds. The checks and writes are vz::stap's (geraeteregister.h); the
// web export table's actions geraeteexport.h. A user with read-only right
// sees everything; the writing commands and the marks are disabled.
class stunitue : public frmbasisform {
    Q_OBJECT
public:
    explicit stunitue(QWidget *parent = nullptr);
    ~stunitue() override;

    bool Init() override;

    // ---- the form's methods
    void listboxfuellen();
    void maskefuellen();
    void unitneu();
    bool testen();
    bool unitspeichern();
    void unitloeschen();
    void maskeloeschen();
    // The export to the marked devices.
    void unitexport();

    // ---- the buttons
    void bearbeiten();
    void kopieren();
    void alleMarkieren();
    void tabelleLeeren();
    void mastPda();

    vz::stap::Geraetemodus modus = vz::stap::Geraetemodus::Bearbeiten;

    olelistbox *oleListbox = nullptr;
    olelistbox *OlelistboxExport = nullptr;
    gettext10 *getUnit_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    getcombobox *cboTyp = nullptr;
    vz::kl::suchenfeld *suchenPers = nullptr;
    vz::kl::suchenfeld *suchenTeamP = nullptr;
    vz::kl::suchenfeld *suchenTeamF = nullptr;
    getkontroll *chkDeaktiv = nullptr;
    getkontroll *chkJahrdel = nullptr;
    labaendernneu *labAendernNeu = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butKopieren = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butLoeschen = nullptr;
    cmdbutton *butExport = nullptr;
    cmdbutton *butAlle = nullptr;
    cmdbutton *butLeeren = nullptr;
    cmdbutton *butMast = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    // The marks of the export list on screen.
    QList<bool> exportmarken() const;
    QList<bool> sortmarken() const;

private:
    bool vollzugriff() const { return nStatus == 2; }
    void modusSetzen(vz::stap::Geraetemodus m);
    void knoepfeSchalten();
    void markeGeklickt(int zeile, int spalte, int wert);
    vz::stap::Geraet ausMaske() const;
    void teamUebernehmen();
    // Empties the detail but the number.
    void detailLeeren();
    QString gezeigteNummer;
};

// Enters the register into the table of forms (opened without arguments).
void stunitueAnmelden();
