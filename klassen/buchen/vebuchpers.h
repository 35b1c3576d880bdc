#pragma once

#include "klassen/buchen/vebuchmaske.h"
#include "programs/buchutil/satzregeln.h"

#include <QWidget>

#include <array>
#include <memory>

class butuebverloe;
class cmdbutton;
class geteingabefeld;
class getzeit;
class labfuehrungstext;
class olelistbox;

namespace vz::mt {
class Kontext;
}

// The person part of the booking masks (`oPersonen`): the staged persons in a
// list, one person at a time in the entry fields, the hours from the times and
// the person's day model, the rate and surcharge amounts, the person's day
// figures, and the take-over, discard and delete of an entry. It moves values
// between its controls, the booking rules and the draft.
namespace vz::kl {

class suchenfeld;

class vebuchpers : public QWidget, public Buchungslistenteil {
    Q_OBJECT
public:
    explicit vebuchpers(vebuchmaske &maske);
    ~vebuchpers() override;

    suchenfeld *getPers_Nr = nullptr;
    ::getzeit *getZeitVon = nullptr;
    ::getzeit *getZeitBis = nullptr;
    geteingabefeld *getPause = nullptr;
    geteingabefeld *getIst = nullptr;
    geteingabefeld *getStdSatz = nullptr;
    geteingabefeld *getGesamt = nullptr;
    std::array<suchenfeld *, 5> getZkto_ZS{};
    std::array<geteingabefeld *, 5> getZS{};
    geteingabefeld *getFehl = nullptr;
    suchenfeld *getZkto_Fehl = nullptr;
    geteingabefeld *saySoll = nullptr, *sayAnwesend = nullptr, *saySaldo = nullptr, *saySaldo2 = nullptr,
                   *saySaldoGesamt = nullptr, *saySaldo2Gesamt = nullptr;
    olelistbox *oleListbox = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    cmdbutton *butZuschlaege = nullptr, *butUrlaub = nullptr, *butTagesuebersicht = nullptr;
    // The plan variant (persons with their hours "Dauer" only): the button to
    // the staff teams; the times, rates, surcharges, day figures and the
    // three buttons above are hidden and disabled there.
    cmdbutton *Cmdsuchen1 = nullptr;
    QWidget *rahmenFehlzeit = nullptr;
    // The frames of the times and of the day figures.
    QWidget *Shape1 = nullptr, *Shape3 = nullptr;
    // The marks of the two half-day special days ("U", "/", "U").
    labfuehrungstext *labU1 = nullptr, *labU2 = nullptr, *labDazwischen = nullptr;

    // The staff booking forms' stamped attendance of the day ("anw. Ze") and
    // the amounts per unit of the five slots ("#,###.## €", or "DM" with
    // setting `EingabeWährung` "DM"); hidden until `personenbuchungAnzeigen`.
    geteingabefeld *sayGestempelt = nullptr;
    labfuehrungstext *labGestempelt = nullptr;
    std::array<geteingabefeld *, 5> sayZSBetrag{};

    // The amounts per hour of the five surcharge slots and the day model's
    // pause rules of the person in the entry.
    std::array<double, 5> betrag{};
    QString czpau_nr1, czpau_nr2;

    // What the staff booking forms change (each default the booking form's):
    // the take-over's notice of attendance above the target (they give it
    // after the save), a surcharge in hours above 24 warned and kept instead
    // of refused, the older staff form's rates (`stundensatzermitteln`'s
    // `nurIntern`; surcharge values of internal II as internal ones).
    bool sollzeitHinweis = true;
    bool zuschlagUeber24Warnen = false;
    bool nurInterneSaetze = false;
    // The older staff form: the frame of the missing time keeps the colour of
    // setting `veauftpeColorZeitkonten` (no red), a kilometre account's
    // quantity picture is "##### " (without "KM").
    bool fehlzeitRot = true;
    bool kmBild = true;
    labfuehrungstext *labAnwesend = nullptr;
    // Shows the slots' amounts and, with `gestempelt`, the stamped attendance.
    void personenbuchungAnzeigen(bool gestempelt);
    // The stamped attendance of the person's day (account of setting
    // `zkto_anwze`) in minutes, from the staged values.
    double gestempeltMinuten(const QString &persNr, const QDate &datum) const;
    // A new booking date: the person in the entry gets the day's values, pause
    // rules, figures and rate again (as when picked).
    void datumGewaehlt();

    // ---- Buchungslistenteil
    void MaskeLoeschen() override { maskeloeschen(); }
    void ListboxFuellen() override { listboxfuellen(); }
    void LetzteBuchungChecken() override;
    void stundensatzermitteln() override;
    // The list's fonts ("MS Sans Serif" 8.25, plain), when the form is first shown.
    void ListboxKorrigieren() override;
    QWidget *schluesselfeld() override;

    void listboxfuellen();
    // Opens the selected list row with its staged values.
    void maskefuellen();
    void maskeloeschen();
    // Picking a person in the lookup (after its own pick).
    void personGewaehlt();
    void zeitenrechnen(bool plPause = false);
    // false when refused.
    bool uebernehmen();
    bool loeschen();
    void verwerfen();
    // The buttons to the day surcharges, the special-day calendar and the
    // day overview.
    void zuschlaegeOeffnen();
    void sondertageOeffnen();
    void tagesuebersichtOeffnen();
    void zuschlagsbetraegeermitteln();
    void tageszeitkonten();
    // The marks of the person's two half-day special days on the date.
    void sondertageZeigen();
    // Stages the person in the entry (mode 1 changed, 2 new, 3 after a
    // delete); false when the checks refuse.
    bool speichern(vz::buch::Personmodus modus);
    // The persons' days staged by take-overs since the booking was loaded,
    // staged again from their entries inside the save's level (the caller's
    // open level): each person locked, its day read again, so that what other
    // workstations stored meanwhile counts in overtime, missing time, sums and
    // balances. False (with the message) when that fails.
    bool tageImLevelStagen();
    // Forgets the entries (a booking loaded, cleared or saved).
    void eingabenVergessen() { m_eingaben.clear(); }

    // Field checks on leaving: false keeps the focus.
    bool pausePruefen();
    // (the plan variant's `istPruefen`: the hours above 24 refused, else whole minutes)
    bool istPruefen();
    bool zuschlagPruefen(int slot);

    bool neuModus() const { return m_neuModus; }
    bool personNrLeer() const { return personNr().trimmed().isEmpty(); }
    void NeuModus();
    void AendernModus();

    // The entry's surcharge slots (account, quantity, amount).
    vz::buch::Zuschlagsslots zuschlaege() const;
    void setZuschlaege(const vz::buch::Zuschlagsslots &werte);

private:
    QString personNr() const;
    double zahl(const geteingabefeld *f) const;
    void setZahl(geteingabefeld *f, double wert);
    int wiesatz() const;
    int auftstatus() const;
    QString buchung() const; // the booking key of the mask's order and disposition
    void pausenregelnLesen();
    // The plan variant's staging: the staff row with hours only (no times,
    // rate or surcharge) and its attendance value.
    bool planSpeichern(vz::buch::Personmodus modus);
    // The person's staff row: new (2), or the staged row changed (1).
    bool staffzeileStagen(vz::buch::Personmodus modus, const vz::db::RowValues &zeile);
    // A pending entry taken over and the form saved; false when refused.
    bool vorherSpeichern();
    // The account's unit kind (zkto.format1) and its quantity picture.
    int kontoformat(const QString &zkto);
    void slotBild(int slot);
    void betraegeZeigen();

    // The form's time-engine context.
    vz::mt::Kontext &kontext() const;

    vebuchmaske &m_maske;
    bool m_neuModus = true;
    // the last take-over of each person: its entry and mode
    QList<std::pair<vz::buch::Personeneingabe, vz::buch::Personmodus>> m_eingaben;
};

// Enters the class "vebuchpers" for the masks' person part.
void vebuchpersAnmelden();

} // namespace vz::kl
