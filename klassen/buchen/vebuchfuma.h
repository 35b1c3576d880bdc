#pragma once

#include "klassen/buchen/vebuchmaske.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/buchutil/fahrzeugregeln.h"

#include <QWidget>

class butuebverloe;
class cmdbutton;
class getbetrag;
class getcombobox;
class labfuehrungstext;
class olelistbox;

// The vehicle and machine part of the booking masks (`oFahrzeuge`): the
// staged vehicle lines of the disposition in a list, entry fields for one
// line, and the staging of new, changed and deleted lines through the draft.
// The rules (sale warning, default billing kind, rate string, billing-kind
// rule, amount) are fahrzeugregeln.h's. An opened line shows its staged
// values; the vehicle's defaults and rates are read only when the clerk picks
// a vehicle or a billing kind.
namespace vz::kl {

class suchenfeld;

class vebuchfuma : public QWidget, public Buchungslistenteil {
    Q_OBJECT
public:
    explicit vebuchfuma(vebuchmaske &maske);

    olelistbox *oleListbox = nullptr;
    suchenfeld *getFuma_Nr = nullptr;
    getcombobox *getcboVerrArt = nullptr;
    getbetrag *getStd = nullptr;
    getbetrag *getKm = nullptr;
    getbetrag *getStdSatz = nullptr;
    getbetrag *getKmSatz = nullptr;
    getbetrag *getGesamt = nullptr;
    labfuehrungstext *labWartung = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    // The plan variant (vehicles with their hours "Dauer" only): the button
    // to the vehicle teams; billing kind, km and rates are hidden there.
    cmdbutton *Cmdsuchen1 = nullptr;

    labfuehrungstext *labFuma = nullptr;

    // A form that books one kind ("F" vehicles, "M" machines): the lookup
    // searches that kind only, the list shows only its lines (the others stay
    // staged as they are) and the entry's label reads `label`.
    void setSatzart(const QString &art, const QString &label);
    // Asked before an entry left in the fields is taken over by the save
    // (empty: taken over without asking); "Nein" leaves it out.
    QString letzteBuchungFrage;
    // The condition program `VEAUFTFM_VorSpeichern` runs before each line is
    // staged; a form that runs it before its save switches this off.
    bool hookJeZeile = true;
    // The flat billing kind books one hour (fahrzeugregeln.h).
    bool pauschalEineStunde = false;
    // A vehicle sold or scrapped before the booking date (today without
    // one) is refused and the lookup emptied (`abgangsmeldung`); off: the
    // sale warns and the vehicle is taken.
    bool abgangAblehnen = false;
    // An opened line may take another vehicle: the take-over then stages
    // the line anew for that vehicle (its group and standby rate) and the
    // opened one as deleted. Off: the vehicle of an opened line is locked.
    bool fahrzeugWechseln = false;
    // The hours of an empty entry.
    double vorgabeStunden = 0;
    // Billing kinds 2 and 4 take `vorgabeStunden` whenever the kind is
    // applied (a vehicle or a kind chosen); off: the hours stay as typed.
    bool vorgabeJeVerrechnungsart = false;

    // `FumaSatz`: the rate string in force for the entry.
    bhFumaSatz FumaSatz;

    // Buchungslistenteil
    void MaskeLoeschen() override;
    void ListboxFuellen() override;
    void LetzteBuchungChecken() override;
    void ListboxKorrigieren() override;
    QWidget *schluesselfeld() override;

    // Opens the selected list entry with its staged values.
    void MaskeFuellen();
    // Stages the entry: 1 as a change of the opened line, 2 as a new line.
    bool speichern(int pnModus);
    // The take-over button.
    bool uebernehmen();
    // The discard button.
    void verwerfen();
    // Deletes the opened line; false when no entry is selected.
    bool loeschen();
    // The vehicle chosen (after the lookup): rates of the vehicle.
    bool fahrzeugGewaehlt();
    // The clerk chose a billing kind: the vehicle's rates and the rule.
    void verrArtGewaehlt();
    // Leaving the hours or km field: the amount.
    void betragNeu();
    // The default billing kind and rate string of the vehicle in the field.
    void stdsatzermitteln();

    bool neumodus() const { return m_neu; }

private:
    void neuModus();
    // The vehicle lookup enabled (new entry) or not (an opened line).
    void fahrzeugFreigeben(bool frei);
    void aendernModus();
    vz::buch::Fahrzeugwerte eingabe() const;
    void zeigen(const vz::buch::Fahrzeugwerte &w);
    vz::buch::Fahrzeugstamm stamm(QString *fmgpNr = nullptr) const;
    QString satzart() const;
    bool schonGebucht(const QString &satzart, const QString &fumaNr) const;
    bool hookErlaubt() const;
    // The plan variant's staging: hours and VAT code, no rates.
    bool planSpeichern(int pnModus);

    vebuchmaske &m_maske;
    QString m_satzart; // the one kind listed, empty: all
    bool m_neu = true;
    qint64 m_satz = 0;     // the staged record opened in the fields
    QString m_offenNr;     // the vehicle number of the opened line
    bool m_satzGelesen = false; // FumaSatz holds the vehicle's rates (not only the line's standby rate)
};

} // namespace vz::kl

namespace vz::kl {
// Enters the class "vebuchfuma" for the masks (listenteilAnmelden).
void vebuchfumaAnmelden();
} // namespace vz::kl
