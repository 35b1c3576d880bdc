#pragma once

#include "klassen/buchen/vebuchmaske.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glforms/frmstammdaten.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class labfuehrungstext;

namespace vz::buch {
class Buchungsentwurf;
class Dispositionsschreiber;
struct Entwurfswerte;
struct Schreiboptionen;
struct Schreibergebnis;
} // namespace vz::buch

namespace vz::mt {
class Kontext;
} // namespace vz::mt

// What a booking form built on the frame sets differently: its name (the
// program name of the rights check and the name in the table of forms), its
// caption, its toolbar, the main table whose rows the navigation walks and its
// order, the parts of its mask, extra cursors of its private set (alias and
// table), whether the writer keeps the plan rules and whether a save refused
// by the team-booking test still lets invoicing go on.
struct Buchungsformart {
    QString name = QStringLiteral("vebuch");
    QString titel = QStringLiteral("Buchen");
    QString toolbar = QStringLiteral("tbBuchen");
    QString hauptalias = QStringLiteral("auftdisp");
    // Empty: the main table's table order.
    QString hauptorder;
    // The mask's parts in their order ("oDatum", "oAuftrag", "oTaetigkeit",
    // "oPersonen", "oFahrzeuge", "oMaterial"); empty: the form makes its mask.
    QStringList teile;
    QList<std::pair<QString, QString>> zusatztabellen;
    // The choices of the header bar `suchenbuchen` (its first layout).
    QString suchauswahl = QStringLiteral("Alle,Auftrag,Person,Fahrzeug,Artikel,Alle Buchungen");
    // What its selection forms look for (suchenbuchen: disposition kind,
    // vehicle kind, rent).
    int suchart = 99;
    QString suchsatzart = QStringLiteral("A");
    bool suchmiete = false;
    bool plan = false;
    bool teamtest = false;
    // The question before a save that touches a planned job not yet done.
    QString planfrage = QStringLiteral("Solle der Status der Planung dieses Auftrags auf Erledigt gesetzt werden?");
    // The delete menu closed without a choice opens the rebooking form as
    // "Umbuchen/Stornieren" does (the single booking forms); false: it does
    // nothing (the booking form "Buchen").
    bool ohneWahlUmbuchen = false;
    // The mask's buttons (month overview, fixed prices, invoice, pass ticked
    // off); false: hidden and off.
    bool maskenknoepfe = true;
    // The activity part's quantity and unit and the order part's done box;
    // false: hidden and off.
    bool mengeUndErledigt = true;
    // The setting whose "1" offers the planned-job pick.
    QString planEinstellung = QStringLiteral("Planung");
    // A shown disposition of a tour says so ("Diese Disposition ist
    // Bestandteil einer Tourbuchung ! Tour: ..."); false: it does not.
    bool tourHinweis = true;
    // The header's budget posts, office and customer as lookups of the order
    // part, with these rules (`vebuchauftrag::postenAnlegen`); the save then
    // requires a cost centre under setting `Kost` "1" to "4". Without them a
    // booking takes the order's posts, office and customer.
    std::optional<vz::kl::vebuchauftrag::Postenregeln> kopfposten;
};

namespace vz::kl {

class buchungssuche;
class suchenbuchen;

// The frame of the booking forms that book on one disposition (staff,
// material, vehicles and machines, and the booking form "Buchen" itself): a
// record card over its main table with the disposition staged in a
// `Buchungsentwurf`, shown through a booking mask whose header parts hold the
// disposition header, the order kind label, the planned-job pick and the
// order information. The save is the one disposition writer
// (`Dispositionsschreiber`); a refusal is shown and leaves draft, mode and
// mask as they were; after the commit the draft takes the outcome, the budget
// check runs and the toolbar follows. Invoicing saves first (a team-booking
// refusal lets it go on); deleting opens the menu `loeumsto` and either
// deletes the disposition or opens the rebooking form `veauftumbu` by name;
// another booking form is opened by name after a save in new-booking mode
// only, and the mask is refilled from the tables afterwards. The frame owns
// the time engine's context its procedures and parts work in.
class vebucheinzel : public frmstammdaten {
    Q_OBJECT
    Q_PROPERTY(bool lFakturierenButton MEMBER lFakturierenButton)
    Q_PROPERTY(bool Team MEMBER Team)
public:
    explicit vebucheinzel(Buchungsformart art);
    ~vebucheinzel() override;

    const Buchungsformart &art() const { return m_art; }
    // The invoicing button and bar are always enabled.
    bool lFakturierenButton = true;
    // Set by a save the team-booking test refused; cleared by invoicing.
    bool Team = false;

    labfuehrungstext *labIntegriert = nullptr;
    // The header bar: a booking picked there is shown after the save question.
    suchenbuchen *suchenBuchen = nullptr;
    vebuchmaske *oBuchen = nullptr;
    // The form's own search area (made by the form), off in new-booking mode
    // with the header bar; F3 and Alt+F3 put the focus there.
    buchungssuche *suchbereich = nullptr;

    vz::buch::Buchungsentwurf &entwurf() const { return *m_entwurf; }
    vz::mt::Kontext &kontext() const { return *m_kontext; }
    Buchungsform &buchungsform() const;

    // ---- steps
    bool Init() override;
    // The list parts' fonts once the form is shown.
    bool unmodal() override;
    void Unload() override;

    // ---- verbs
    Q_INVOKABLE bool Neu() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Loeschen() override;
    Q_INVOKABLE bool geaendert() override;
    Q_INVOKABLE virtual bool Fakturieren();
    Q_INVOKABLE bool CursorFuellen() override;

    // ---- the frame's methods
    // New-booking mode: empty staging cursors, the mask cleared.
    virtual void neu();
    // The save; true when the disposition was saved (or nothing is to be
    // saved without full access).
    bool speichern();
    // Shows the booking under the main table's pointer.
    virtual void cursorfuellen() = 0;
    // Loads the disposition of a key (order 20, number 6) into the draft and
    // shows it.
    void dispositionLaden(const QString &schluessel);
    // The shown disposition's key (order 20, number 6), empty without one.
    QString dispositionsschluessel() const;
    // Opens another booking form by name: in new-booking mode the booking is
    // saved first (a refused save stops); a shown booking with changes asks
    // "Wollen Sie die aktuelle Buchung erst speichern?" ("Ja" saves, a refusal
    // stops; "Nein" drops the changes); afterwards the mask is refilled from
    // the tables. The form gets `vorne`, then the booking's order number and
    // disposition number (after that save). False when it was not opened.
    bool buchungsformOeffnen(const QString &name, const QVariantList &vorne = {});
    // The step before another form opens on the booking: a new booking is
    // saved (a refused save stops); a shown one with changes asks "Wollen Sie
    // die aktuelle Buchung erst speichern?" ("Ja" saves, a refusal stops;
    // "Nein" drops the changes). False: stop.
    bool vorAndererForm();
    // A booking picked in the header bar (order 20, number 6): with unsaved
    // changes "Wollen Sie die aktuelle Buchung erst speichern?" first ("Ja"
    // saves, a refusal keeps the entry; "Nein" drops it), then it is shown.
    void buchungWaehlen(const QString &schluessel);
    bool F3SucheEin() override;
    // The header bar (and the search area) enabled (outside new-booking mode) or not.
    virtual void kopfenable();
    virtual void kopfdisable();
    // The mask's button "Durchgang abhaken".
    virtual void durchgangabhaken() {}

protected:
    // Called by the save before the mask's checks: false refuses quietly
    // (the hook shows its own message).
    virtual bool vorSpeichern() { return true; }
    // After the mask staged the header, before the draft is read for the
    // writer: the form's own fields of the staged rows (false refuses, the
    // message shown).
    virtual bool kopfErgaenzen() { return true; }
    // The writer's options of this form (user and today stay empty); the
    // frame's: the booking form's rules (the plan variant's with `plan`).
    virtual void schreiboptionen(vz::buch::Schreiboptionen &optionen) const;
    // A form whose take-overs stage persons' days: true makes the save open
    // its level before the writer's and call tageImLevelStagen in it (the
    // days staged again under the persons' locks), the writer nested inside.
    virtual bool mitTageslevel() const { return false; }
    virtual bool tageImLevelStagen() { return true; }
    // After a commit: put the main table on the saved booking; the frame's:
    // a main table of dispositions on the saved one, in key order.
    virtual void gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr);
    // After a successful save, when everything else is done.
    virtual void nachSpeichern() {}
    // A form opened for one booking closes after its save: at once, or, while
    // invoicing or a print follows that save (`m_schliessenAufschieben`), once
    // they are done (`m_schliessenFaellig`).
    void schliessenNachSpeichern();
    bool m_schliessenAufschieben = false;
    bool m_schliessenFaellig = false;
    // After the disposition was deleted: the main table in its order again,
    // on the row before the deleted one (`davor`, 0: the first row).
    void nachLoeschen(const QString &order, qint64 davor);
    // Shows the disposition of a key picked in the header bar.
    virtual void dispositionZeigen(const QString &schluessel) { dispositionLaden(schluessel); }
    // After a rebooking came back with the new key (order 20, number 6); the
    // frame's: a main table of dispositions on that key, which is shown.
    virtual void nachUmbuchen(const QString &neuerSchluessel);
    // A main table of dispositions in its key order `auftdisp_1` on a key
    // (order 20, number 6); false when there is no such disposition.
    bool hauptTabelleAuf(const QString &schluessel);
    // A booking picked by a search of a form over dispositions (order 20,
    // number 6): the main table on it in its key order, which stays the
    // view's, and shown; a disposition the view does not hold (its filter)
    // leaves the pointer, its order and the shown booking as they were
    // (false).
    bool hauptdispositionWaehlen(const QString &schluessel);
    // The key of the disposition under a main table of dispositions' pointer.
    QString haupttabellenschluessel() const;
    // Shows the staged disposition in the mask and the status label.
    void geladenAnzeigen();
    // Makes the mask from the form's parts (Buchungsformart::teile).
    vebuchmaske *teilmaskeErzeugen();
    // The form's layout with its first row: the status label and the mode
    // label.
    void kopfzeileAnlegen();
    // A new booking on an order, the order taken over as if typed.
    void neuAufAuftrag(const QString &auftNr);
    // A main table of dispositions on the newest one (booking date, order,
    // number) that the condition `wo` (SQL over {auftdisp}, with `werte`)
    // selects, found by one statement, back in `order`; false when there is
    // none.
    bool neuesteDisposition(const QString &wo, const QVariantList &werte, const QString &order);
    // Browsing opens there (the main table back in its order) and shows it;
    // without one, navigation, saving, discarding and deleting are off ("Neu"
    // and invoicing stay).
    void aufNeuesterOeffnen(const QString &wo, const QVariantList &werte);
    // Shows the disposition under a main table of dispositions' pointer; a
    // missing order, object or activity is said ("Der Auftrag konnte nicht
    // gelesen werden !", ...), the booking shown with what was found.
    void hauptdispositionZeigen();

    std::unique_ptr<vz::buch::Buchungsentwurf> m_entwurf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> m_schreiber;
    std::unique_ptr<vz::mt::Kontext> m_kontext;

private:
    class Anschluss;
    void abbauen();

    Buchungsformart m_art;
    std::unique_ptr<Anschluss> m_anschluss;
};

} // namespace vz::kl
