#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// The selection lists of the vehicle pool that pick a group, a vehicle team
// or a maintenance kind. Each takes the mode and the search text first.
// Entered in the table of forms by fuhrparkAuswahlAnmelden().

namespace vz::fuhrpark {

// tofmgpaw: the groups of the kind passed third ("F", "M", "I").
vz::kl::Auswahlbeschreibung fmgpAuswahl();
// totefmawneu: the vehicle teams; mode 2 finds the names that begin with the
// text; one row.
vz::kl::Auswahlbeschreibung tefmAuswahl();
// towartawneu: the maintenance kinds that are not staff appointments; the
// third parameter allows several rows.
vz::kl::Auswahlbeschreibung wartAuswahl();

} // namespace vz::fuhrpark

namespace vz::fuhrpark {
// The rate text of a billing kind (1 flat "/Pausch", 2 hours "/Std", 3
// kilometres "/Km", 4 hours and kilometres, another: ""), from the flat, hour
// and kilometre rates; a zero rate's part is left out.
QString satzText(int verart, double pauschal, double stunde, double km);
} // namespace vz::fuhrpark

class getcbofirm;
class getkontroll;
class QPushButton;

// "Auswahl-Fuhrpark/Maschinen/Inventar": the vehicles, machines and
// inventory items of the kind asked for ("A" every kind but inventory, "F",
// "M", "I"), of the works choice "Betrieb" (preset from setting
// `AuswahlFahrzeugeVorgabe`), without those sold before today unless the box
// " verkaufte/abgegangene Fahrzeuge" is ticked, with today's internal and
// external rate texts. Parameters: multi-selection (true when not passed),
// mode, kind, search text ("*" when not passed). Result: kind and number, 21
// characters per chosen row. With kind "A" the kind buttons choose the kind;
// a change of kind or works refills and sorts by number.
class tofumaaw : public frmauswahl {
    Q_OBJECT
public:
    tofumaaw();

    getcbofirm *getcboFirm = nullptr;
    getkontroll *chkVerkauft = nullptr;
    QPushButton *cmdAlle = nullptr;
    QPushButton *cmdFahrzeuge = nullptr;
    QPushButton *cmdMaschinen = nullptr;
    QString Satzart = QStringLiteral("A");
    QString Firm_nr;

    bool Init() override;
    int ListboxFuellen() override;

protected:
    int startZeile(int n) const override;
    // A change of kind or works: the refill, sorted by number.
    virtual void wechseln();
    bool m_offen = false;
};

// "Auswahl Verrechnungssätze Fuhrpark/Maschinen": one row per rate set of
// each vehicle of the kind and works choice (sold vehicles included; a works
// list beginning with "*" sees every works): valid-from date, kind, the three
// names and the number; the search text "STANDARD" lists the kind's standard
// rate sets (blank number) instead. Result: kind, number (20) and the
// valid-from date as yyyymmdd (eight blanks without one), of one row only.
// Parameters as the vehicle list's.
class tofumavesaaw : public tofumaaw {
    Q_OBJECT
public:
    tofumavesaaw();

    bool Init() override;
    int ListboxFuellen() override;

protected:
    int startZeile(int n) const override;
    QString zeilenErgebnis(int zeile) const override;
    void wechseln() override;
};

void fuhrparkAuswahlAnmelden();
