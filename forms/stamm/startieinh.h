#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcbosuch;
class getnumerisch3;
class gettext50;
class labfuehrungstext;

// Form startieinh, "Einheiten": the card of the units of measure (table
// `artieinh`) that articles, activities and plans name by number. It shows one
// unit at a time with its number ("Nummer", a key field of three digits,
// open only while a new unit is entered) and its name ("Bezeichnung"), and
// offers the record verbs of the card through the record toolbar
// `tbStammdaten`, its "Datenbank" menu and F10.
//
// The navigation combo ("Suchen") lists every unit by number, showing its name
// and the number beside it; choosing one shows it. It always stands on the unit shown and is filled
// again after a save or a deletion.
//
// Beyond the card's rules:
//   - a new unit must have a number that no unit has yet ("Diese Nummer ist
//     bereits angelegt !"); the table does not refuse a second row of the
//     same number by itself, and bheinheit would only ever find the first;
//   - a unit that stored rows name (articles, activities, catalogue entries
//     and their service-list unit, the object cadastre, material bookings,
//     dispositions, plans and their material, purchase-order lines) is not
//     deleted: "Einheit bereits zugeordnet bei" with every place found and
//     "Der Löschvorgang wird abgebrochen!" (forms/stamm/loeschpruefung.h),
//     so that nothing is left naming a unit that is gone.
class startieinh : public frmstammdaten {
    Q_OBJECT

public:
    explicit startieinh(QWidget *parent = nullptr);
    ~startieinh() override;

    labfuehrungstext *labNummer = nullptr;
    getnumerisch3 *getNummer = nullptr;
    labfuehrungstext *labBezeichnung = nullptr;
    gettext50 *getBez = nullptr;
    // The navigation combo (also getcboSuch of the card).
    getcbosuch *suchliste() const;

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    // Shows the fields and puts the navigation combo on the unit shown.
    void Refresh() override;
    // A unit chosen in the navigation combo becomes the current record.
    void getcboSuchValid() override;

private:
    // The navigation combo's rows: every unit by number.
    void sucheFuellen();
    // Whether another row of the table holds the number (the current new row
    // aside); false after a message when the table cannot be read.
    bool nummerVergeben(const QVariant &nummer, bool *gelesen);
};
