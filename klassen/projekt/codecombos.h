#pragma once

#include "klassen/glgetlab/getcombobox.h"

#include <QWidget>

// The code combos of the project library: combos of the yard's fixed codes
// and of small master tables. The first column names the entry, the bound
// (hidden) column holds the code. The lists of tables are read with bound
// values from the control's session (vz::kl::lesesitzung) when the combo is
// created, and again at its first show when the own form has opened its
// tables by then; listeLesen reads them again at any time.

// The order-header status: the list of setting `kopfstati` (text and code
// pairs, "angelegt,1,disponiert,2,..."), bound to the code. Del does not
// empty it. No colour init.
class getcbokopfstatus : public getcombobox {
    Q_OBJECT
public:
    explicit getcbokopfstatus(QWidget *parent = nullptr);
    void KeyPress(QKeyEvent *) override {}
};

// The disposition status: the list of setting `dispstati` (text and code
// pairs), bound to the code as text, only the text visible, outside the tab
// order. Del empties it (no status filter).
class getcbodispstatus : public getcombobox {
    Q_OBJECT
public:
    explicit getcbodispstatus(QWidget *parent = nullptr);
};

// The order kind as a code text: "Dauerauftrag" 1, "Einzelauftrag" 2,
// "Externauftrag" 3, and the same kinds carried out by an outside firm 21,
// 22, 23.
class getcboauftart : public getcombobox {
    Q_OBJECT
public:
    explicit getcboauftart(QWidget *parent = nullptr);
};

// The invoice kind of the order header (auftkopf.rgart): "Sammelrechnung" S,
// "Einzelrechnung" E, "Vazido (ohne Berechnung)" B.
class getcborgart : public getcombobox {
    Q_OBJECT
public:
    explicit getcborgart(QWidget *parent = nullptr);
};

// The kind of a text module as a number (0 when created): "Daueraufträge" 1,
// "Einzelaufträge" 2, "Extern-Aufträge" 3, "Dispositionstexte" 4.
class getcbotebatyp : public getcombobox {
    Q_OBJECT
public:
    explicit getcbotebatyp(QWidget *parent = nullptr);
};

// The VAT codes of table `ustc`: name, percentage and code, ordered by the
// code, without the codes whose name is empty or begins with "FREI"; bound to
// the code.
class getcboustc_nr : public getcombobox {
    Q_OBJECT
public:
    explicit getcboustc_nr(QWidget *parent = nullptr);
    void listeLesen();
};

// The units of measure of table `artieinh`: every unit in the order of its
// number, showing its name `bez`, bound to the number `artieinh_nr` (a hidden
// second column), so that the value is the unit number; 0 when no unit is
// chosen. The booking forms and the master-data details place it.
class getcboeinheit : public getcombobox {
    Q_OBJECT
public:
    explicit getcboeinheit(QWidget *parent = nullptr);
    void listeLesen();
};

// The order-kind filter: "Alle" A, "Interne Alle" I, "Interne Dauer" D,
// "Interne Einzel" E, "Externe" X, "Vazido intern" B; no preset value. The
// order and plan filter panels place it as their value control getWasDenn
// (with AutoListboxFuellen, so that a choice moves the focus on) and read the
// code when they fill their cursor (bhAuftragsart).
class getcboauftragsart : public getcombobox {
    Q_OBJECT
public:
    explicit getcboauftragsart(QWidget *parent = nullptr);
};

// The rate kind of an order (auftkopf.wiesatz): "Intern" 1, "Extern" 2,
// "Festpreis" 3, "Intern II" 4; bound to the code as a number.
class getcbowiesatz : public getcombobox {
    Q_OBJECT
public:
    explicit getcbowiesatz(QWidget *parent = nullptr);
};

// The rate groups of table `logp` by name, bound to the group number.
class getcbovspe : public getcombobox {
    Q_OBJECT
public:
    explicit getcbovspe(QWidget *parent = nullptr);
    void listeLesen();
};

// The users of table `gluser` by `name1`: `name1` and `name2`, each trimmed,
// joined by a blank, bound to `user_nr` (a hidden second column).
class getcbouser : public getcombobox {
    Q_OBJECT
public:
    explicit getcbouser(QWidget *parent = nullptr);
    void listeLesen();
};

// The works of table `firm` by number: the name shown, bound to `firm_nr` (a
// hidden second column); a hidden third column holds the works' income post,
// `ehhst_nr` (or `xhhst_nr` for the external orders). Del does not empty it.
class getcbobetrieb : public getcombobox {
    Q_OBJECT
public:
    explicit getcbobetrieb(QWidget *parent = nullptr, bool extern_ = false);
    void listeLesen();
    void KeyPress(QKeyEvent *) override {}
    // The income post of the chosen works; "" when none is chosen.
    QString einnahmeposten() const;

private:
    bool m_extern = false;
};

// How a vehicle or machine is charged: "Pauschal" 1, "Stundensatz" 2,
// "Kilometer" 3, "Std + KM" 4; a container holding the combo Getcombobox1.
class getcbopauschal : public QWidget {
    Q_OBJECT
public:
    explicit getcbopauschal(QWidget *parent = nullptr);
    getcombobox *Getcombobox1;
};

// The budget kind: " " 1 (none), "Vermögenshaushalt" 2, "Verwaltungshaushalt"
// 3; a container holding the combo Getcombobox1.
class getcboverm : public QWidget {
    Q_OBJECT
public:
    explicit getcboverm(QWidget *parent = nullptr);
    getcombobox *Getcombobox1;
};
