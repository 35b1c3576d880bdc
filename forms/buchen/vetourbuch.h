#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/buchutil/tourbuchung.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class butweiterabbrechen;
class cmdbutton;
class cmdhelp;
class getdatum;
class getgrid;
class getnumerisch6;
class QLabel;

namespace projekt {
class getzeit;
}
namespace vz::kl {
class suchenfeld;
}
namespace vz::mt {
class Kontext;
}

// "Touren buchen" (`vetourbuch`, form object `Tourenbuchen`): books a whole
// tour for a team in one step. The clerk picks the tour and a date, assigns
// persons and vehicles (singly or as teams), lets the form lay the lines out
// over the working day around two breaks, adjusts durations in the grid and
// books: every line a disposition of its order with a staff line per person
// and a vehicle line per vehicle (vz::buch::tourBuchen, one transaction). The
// mode comes from ToAwKey when it opens: "AUTOBUCH;" + yyyymmdd books the
// automatic tours of every working day up to today without showing the form
// (Init answers false), "MOB_TOUR" + batch number books the tours of a scanner
// batch one after the other from a duration alone (each row's "B" in its
// booking's transaction; a row whose tour cannot be read takes the tour picked
// in the lookup; "Abbrechen" is refused while rows are unbooked), anything
// else is interactive.
class vetourbuch : public frmbasisform {
    Q_OBJECT
public:
    explicit vetourbuch(QWidget *parent = nullptr);
    ~vetourbuch() override;

    bool Init() override;
    void Unload() override;

    // The enabling rule (`maskeendis`): with a date, a span and a person the
    // grid and both tour buttons, the durations and the layout.
    void maskeendis();
    void zeitenrechnen();
    void tourrechnen();
    // "Tour neu eingeben": the tour's lines read afresh.
    void tourEingeben();
    // Leaving the date: an empty date is today; a closed period or a future
    // date is refused with its message; the persons' day figures.
    void datumVerlassen();
    // "Tour buchen"; false when nothing was booked.
    bool buchen();
    // "Abbrechen"; false when the batch still has unbooked rows.
    bool abbrechen();
    void personenHinzufuegen();
    void personEntfernen();
    void fahrzeugeHinzufuegen();
    void fahrzeugEntfernen();
    void tagesuebersicht();
    // The tour picked in the lookup.
    void tourGewaehlt();

    bool autobuch() const { return m_autobuch; }
    int stapel() const { return m_stapel; }
    bool nurdauer() const { return m_nurdauer; }
    bool tourRechnenOk() const { return m_tourRechnenOk; }
    vz::buch::Tourcursor &tour() { return *m_tour; }
    int summe() const { return m_summe; }

    vz::kl::suchenfeld *getTour = nullptr;
    QLabel *LabTourArt = nullptr;
    QLabel *LabStapel = nullptr;
    getdatum *getDatum = nullptr;
    std::array<projekt::getzeit *, 6> Getzeit{}; // Von, Bis, Pause 1 von/bis, Pause 2 von/bis
    getnumerisch6 *getTourDauer = nullptr;
    QLabel *getTourDauerStd = nullptr;
    QLabel *GetTourDauerMitPauseMin = nullptr;
    QLabel *GetTourDauerMitPauseStd = nullptr;
    QLabel *getSumme = nullptr;
    getgrid *gridTour = nullptr;
    getgrid *gridPersonen = nullptr;
    getgrid *gridFahrzeuge = nullptr;
    cmdbutton *butPersonenHinzufuegen = nullptr;
    cmdbutton *butPersonEntfernen = nullptr;
    cmdbutton *butTagesuebersicht = nullptr;
    cmdbutton *butFzgHinzufuegen = nullptr;
    cmdbutton *butFzgEntfernen = nullptr;
    cmdbutton *butTourRechnen = nullptr;
    cmdbutton *butTourEingeben = nullptr;
    butweiterabbrechen *Butweiterabbrechen1 = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

protected:
    bool QueryUnload() override;

private:
    bool automatischBuchen(const QString &schluessel);
    // The next unbooked row of the batch (`mob_tour_lesen`); false when none is left.
    bool mob_tour_lesen();
    void stapeltourUebernehmen(const vz::buch::Tourkopf &kopf);
    void tourkopflesen(const vz::buch::Tourkopf &kopf);
    void zeilenLesen();
    void zeitwertefuellen();
    void maskeLeeren();
    vz::buch::Tourzeiten zeiten() const;
    int arbeitsminuten() const;
    void gridsFuellen();
    void dauerGeaendert(int zeile, int spalte);
    QString tourNr() const;

    std::unique_ptr<vz::buch::Tourcursor> m_tour;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
    vz::buch::Tourkopf m_kopf;
    bool m_autobuch = false;
    bool m_nurdauer = false;
    int m_stapel = 0;
    std::optional<vz::buch::Stapeltour> m_stapelzeile;
    bool m_stapelOhneTour = false;
    bool m_tourRechnenOk = false;
    int m_summe = 0;
    QString m_zsonZras;
    bool m_gridFuellen = false;
};

void vetourbuchAnmelden();
