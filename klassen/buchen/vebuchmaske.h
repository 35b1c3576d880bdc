#pragma once

#include "platform/db/schema.h"

#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class cmdbutton;

namespace vz::buch {
class Buchungsentwurf;
struct Maskenwerte;
} // namespace vz::buch

namespace vz::mt {
class Kontext;
} // namespace vz::mt

// The booking masks: the base mask `vebuchmaske` with the protocol every part
// follows, the three compound masks the layout chooses from, and the mask's
// buttons. The mask's shared values are the draft's (`Buchungsentwurf::maske`):
// the header parts set them, the list parts read them.
namespace vz::kl {

class vebuchmaske;

// What the mask and its parts use of the booking form.
class Buchungsform {
public:
    virtual ~Buchungsform() = default;
    virtual vz::buch::Buchungsentwurf &entwurf() = 0;
    // `lNeuButton`: the New command is enabled (no new booking is being entered).
    virtual bool lNeuButton() const = 0;
    // The form's save; false when it was refused.
    virtual bool speichern() = 0;
    // Reloads the disposition shown (or the one a called form left in ToAwKey).
    virtual void CursorFuellen() = 0;
    // Loads the disposition of a key (order 20, number 6).
    virtual void CursorFuellen(const QString &dispositionsschluessel) = 0;
    // Starts a new booking.
    virtual void neu() = 0;
    // Enables the Save and Discard commands.
    virtual void speichernVerwerfenFreigeben() = 0;
    // The button "Durchgang abhaken" of the mask.
    virtual void durchgangabhaken() {}
    // The time engine's context the form owns; the parts read and compute
    // through it (the form makes it with its draft and drops it after them).
    virtual vz::mt::Kontext &kontext() = 0;
};

// A header part (order, date, activity).
class Buchungskopfteil {
public:
    virtual ~Buchungskopfteil() = default;
    virtual void MaskeFuellen() = 0;
    virtual void MaskeLoeschen() = 0;
    // Its controls' values for the staged order and disposition rows.
    virtual void speichern(vz::db::RowValues &auft, vz::db::RowValues &disp) = 0;
};

// A list part (persons, vehicles, material).
class Buchungslistenteil {
public:
    virtual ~Buchungslistenteil() = default;
    virtual void MaskeLoeschen() = 0;
    virtual void ListboxFuellen() = 0;
    // Takes over an entry left in the entry fields.
    virtual void LetzteBuchungChecken() = 0;
    virtual void ListboxKorrigieren() {}
    // The hour rate again (persons only).
    virtual void stundensatzermitteln() {}
    // The key field F5 (persons), F6 (vehicles) or F7 (material) focuses.
    virtual QWidget *schluesselfeld() { return nullptr; }
};

// The list parts are made by class name ("vebuchpers", "vebuchfuma",
// "vebucharti"); a class nobody entered is left out of the mask.
using Listenteilerzeuger = std::function<QWidget *(vebuchmaske &maske)>;
void listenteilAnmelden(const QString &klasse, Listenteilerzeuger erzeuger);

class suchenfeld;
class vebuchauftrag;
class vebuchdatum;
class vebuchtaetigkeit;

class vebuchmaske : public QWidget {
    Q_OBJECT
public:
    vebuchmaske(Buchungsform &form, QWidget *parent = nullptr);
    ~vebuchmaske() override;

    Buchungsform &form() const { return m_form; }
    vz::buch::Buchungsentwurf &entwurf() const { return m_form.entwurf(); }
    // The shared values (`cAuft_Nr`, `nDisp_Nr`, `dDispDat`, `cAart_Nr`,
    // `cZsonZras_Nr`, `cUstc_Nr`).
    vz::buch::Maskenwerte &werte() const;
    bool ModusNeu() const;
    // The plan variant (the draft's switch, handed to every part): planning
    // fields beside the booking, persons and vehicles with hours only,
    // material as quantities; no buttons and no cost centre.
    bool plan() const;

    // The parts; the list parts are nullptr when the mask has none.
    vebuchauftrag *oAuftrag = nullptr;
    vebuchdatum *oDatum = nullptr;
    vebuchtaetigkeit *oTaetigkeit = nullptr;
    QWidget *oPersonen = nullptr;
    QWidget *oFahrzeuge = nullptr;
    QWidget *oMaterial = nullptr;

    cmdbutton *butUebersicht = nullptr;
    cmdbutton *butFestpreise = nullptr;
    cmdbutton *butRechnung = nullptr;
    cmdbutton *Cmdbutton3 = nullptr;

    // Header parts shown or prepared, then each list part cleared and listed.
    void Fuellen();
    // The header checks; the first failing one shows its message, focuses its
    // field and answers false.
    bool testen();
    // Entries left in the list parts' entry fields are taken over.
    void LetzteBuchungChecken();
    // The header staged; false when the checks fail.
    bool Speichern();
    void ListboxKorrigieren();

    // Asked before another form opens: with unsaved changes "Wollen Sie die
    // aktuelle Buchung erst speichern?"; yes saves (false when that was
    // refused), no goes on and drops the changed flag.
    bool speicherFrage();

    // The list parts in the order persons, vehicles, material.
    QList<Buchungslistenteil *> listenteile() const;

    // The window actions F5 (person field), F6 (vehicle field) and F7
    // (article field), present for the list parts the mask has.
    QList<QAction *> fokustasten() const { return m_fokustasten; }

    // An interactive edit of a header part's field marks the booking changed.
    void aenderungenZaehlen(QWidget &teil);

protected:
    // Adds the parts of a compound mask in the order of its member list.
    void teileAnlegen(const QStringList &teile);

private:
    void buttonsAnlegen();
    void festpreise();
    void uebersicht();
    void rechnung();

    Buchungsform &m_form;
    QList<QAction *> m_fokustasten;
};

// 1 "Personen+Fahrzeuge+Material"
class vebuchmaskepefmar : public vebuchmaske {
    Q_OBJECT
public:
    explicit vebuchmaskepefmar(Buchungsform &form, QWidget *parent = nullptr);
};
// 2 "Personen+Fahrzeuge"
class vebuchmaskepefm : public vebuchmaske {
    Q_OBJECT
public:
    explicit vebuchmaskepefm(Buchungsform &form, QWidget *parent = nullptr);
};
// 3 "Personen + Material"
class vebuchmaskepear : public vebuchmaske {
    Q_OBJECT
public:
    explicit vebuchmaskepear(Buchungsform &form, QWidget *parent = nullptr);
};
// The plan variant's one mask: the parts of the first layout in their plan
// form and a further person (not staged).
class vebuchmaskepefmarplan : public vebuchmaske {
    Q_OBJECT
public:
    explicit vebuchmaskepefmarplan(Buchungsform &form, QWidget *parent = nullptr);
    suchenfeld *Suchenpers1 = nullptr; // "V.-Mitarbeiter"
};

// The compound mask of a layout (1 to 3; others give the first); a plan
// draft always gets the plan mask.
vebuchmaske *buchungsmaskeErzeugen(int layout, Buchungsform &form, QWidget *parent);

} // namespace vz::kl
