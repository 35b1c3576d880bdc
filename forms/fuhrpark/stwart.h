#pragma once

#include "klassen/gluebersicht/frmstammdatenlisteneu.h"

#include <QColor>

#include <functional>
#include <optional>

class cmdsuchen;
class getkontroll;
class getspinner;
class gettext20;
class QLabel;

// Form stwart, "Wartungsarten" (maintenance kinds of vehicles and machines)
// or, opened for staff, "Terminart" (kinds of staff appointments): one family
// of table `wart` at a time, number, name, colour "r,g,b" and the repeat
// interval in months (0 to 48). A saved kind belongs to the open family. A new
// number is refused ("Diese Nummer ist bereits angelegt !") when a kind of
// either family bears it, since every reader finds a kind by its number
// alone. The colour is chosen in the colour dialog (a dialog closed without a
// choice keeps the colour, an empty one becomes "0,0,0"); the swatch shows it,
// grey 212,208,200 for an empty colour or a text that is no colour.
class stwart : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    explicit stwart(bool plPerswart = false, QWidget *parent = nullptr);
    ~stwart() override;

    bool lPerswart = false;

    gettext20 *getColor = nullptr;
    QLabel *labFarbe = nullptr;
    cmdsuchen *butFarbe = nullptr;
    getspinner *getWdh = nullptr;
    getkontroll *getPerswart = nullptr;

    bool Init() override;
    bool Speichern() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool Neu() override;

    // The colour choice of the search button.
    void farbeWaehlen();
    // The swatch redrawn from the colour field.
    void farbeZeigen();

    // The colour dialog: the colour shown first, the parent; none when it was
    // closed without a choice. Default: the system's colour dialog (tests
    // install their own).
    using Farbwahl = std::function<std::optional<QColor>(const QColor &anfang, QWidget *eltern)>;
    static void setFarbwahl(Farbwahl wahl);
};
