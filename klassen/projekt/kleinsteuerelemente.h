#pragma once

#include "klassen/glgetlab/getcombobox.h"

#include <QWidget>

class getkontroll;
class olelistbox;
class QLabel;
class QSpinBox;

// Small controls of the project library that forms place.

// The tenant choice: the tenants of the tenant list MANDANT.KV of the working
// folder by name (bound to the folder, only the name visible). Choosing one
// switches the program's data folder to it through the one data-folder switch
// (vz::kl::datenordnerWechseln): a folder that does not exist is refused with
// "Das gewählte Datenverzeichnis ist nicht vorhanden" and nothing changes; an
// empty value returns to the installation's own data folder; data that do not
// fit the program end it; a tenant whose time processing lags behind its
// business-year end gets the preprocessing form.
class getcbomandant : public getcombobox {
    Q_OBJECT
public:
    explicit getcbomandant(QWidget *parent = nullptr);
    // Reads the tenant list (Init): without the file the list stays empty;
    // one that cannot be read gives "Die Mandantendatei konnte nicht geöffnet
    // werden!".
    void listeLesen();
    // The switch to the chosen tenant; false when the program ends.
    bool Valid() override;
};

// Three check boxes for single, standing and external orders, all ticked at
// start; the form reads them.
class geteinzeldauerextern : public QWidget {
    Q_OBJECT
public:
    explicit geteinzeldauerextern(QWidget *parent = nullptr);
    getkontroll *getctrlEinzel = nullptr;
    getkontroll *getctrlDauer = nullptr;
    getkontroll *getctrlExtern = nullptr;
};

// A list whose shortcut menu presses the form's buttons: the bars carry the
// captions of the buttons butNeu, butKopieren, butBearbeiten, butLoeschen,
// butFreigabe, butErledigt, butDrucken and butSeitenvorschau the form has (in
// that order, choices 1 to 8), and a choice presses its button. A row's tool
// tip is its 4th and 6th column; sorting by the 4th column sorts by the 14th.
class oleschaden : public QWidget {
    Q_OBJECT
public:
    explicit oleschaden(QWidget *parent = nullptr);
    olelistbox *oleListbox = nullptr;
    // The shortcut menu at the mouse; answers the choice (0: none).
    int kurzmenueZeigen();
    // Presses the button of choice `nWas` (1 to 8; others do nothing).
    void knopfDruecken(int nWas);

protected:
    void resizeEvent(QResizeEvent *e) override;
};

// The list font size of the form: a magnifier and a spinner from 8 to 15
// that starts at the form's listboxfontsize (10 without one); a change sets
// the form's listboxfontsize and lets the form's unmodal apply it to all its
// lists at once. The size is not stored.
class lbsizer : public QWidget {
    Q_OBJECT
public:
    explicit lbsizer(QWidget *parent = nullptr);
    QLabel *bild = nullptr;
    QSpinBox *spnFontSize = nullptr;
};
