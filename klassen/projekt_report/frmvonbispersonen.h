#pragma once

#include "klassen/glbericht/frmvonbisnurorder.h"

#include <QVariant>

class getcombobox;
class labfuehrungstext;
class labrahmentext;

// The report form of person lists: the user chooses an organisation form
// (`getorgform`: "Einzeln", "Betrieb", "Lohngruppe", "Team"), a range from
// and to by number (`getVonNummer`, `getBisNummer`) or by name
// (`getVonNameBez`, `getBisNameBez`, valued by the number) and the order
// (`getOrderBy`), and the form keeps the working cursor `curPersKopf` (every
// field of `pers`, writable) filled with the persons of that range, for the
// Verarbeitung of a derived print form. Both ends of a range count; numbers
// and names compare as text.
//   Einzeln     the persons by number (order 1), or by their name text
//               (name1, ", ", name2, each trimmed) between the two names,
//               ordered by name1, name2 (order 2)
//   Betrieb     the persons whose works `ogr3` is in the range, by works, then
//               by number (1) or name1 (2)
//   Lohngruppe  the same by the wage group `ogr4`
//   Team        one row per team membership (`tepe`) in the range whose person
//               exists, with `ogr2` the membership's team, by team, then by
//               number (1) or name1 (2)
// In the planning program only the persons of the user's works (setting
// `user_firm_nr`, "*": all) remain. A new from value takes the to value
// along, so the range holds that one entity until the to value is changed.
class frmvonbispersonen : public frmvonbisnurorder {
    Q_OBJECT
public:
    explicit frmvonbispersonen(const QString &formName = QStringLiteral("frmvonbispersonen"),
                               QWidget *parent = nullptr);

    getcombobox *getorgform = nullptr;
    getcombobox *getVonNummer = nullptr;
    getcombobox *getBisNummer = nullptr;
    getcombobox *getVonNameBez = nullptr;
    getcombobox *getBisNameBez = nullptr;
    labrahmentext *labName = nullptr;   // " Name/Bezeichnung "
    labrahmentext *labNummer = nullptr; // " Nummer "

    // Whether the persons are kept to the user's works; true in the planning
    // program (program VR_PLANUNG).
    bool nurEigeneBetriebe;

    bool Init() override;
    // The lists of the chosen organisation form, the whole range chosen by
    // number, order 1, then kopffuellen.
    void fuellen();
    // curPersKopf anew from the choices; false when it could not be made.
    bool kopffuellen();

private:
    void bereichsereignisse();
    QString orgform() const;
    QVariant m_vorher;
};
