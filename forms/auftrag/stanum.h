#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class getcombobox;
class getspinner;
class olelistbox;
class QLineEdit;

// `stanum`, "Auftragsnummernpool", the system program's form that fills and
// shows the order-number pool `auftkonr`: the list counts, per kind, year and
// catalogue, the free, taken and typed numbers; "Hinzufügen" adds the numbers
// prefix + running number (as many digits as given, with leading zeros) from
// "von" to "bis" as free numbers of the kind, year and catalogue. The range is
// added in one transaction under the pool's number lock, and a number the
// pool holds already (in any kind, year or catalogue, free or taken) is never
// added again; a number typed on a card at the same moment meets the unique
// key, which refuses the whole range (nothing is added).
class stanum : public frmbasisform {
    Q_OBJECT
public:
    explicit stanum(QWidget *parent = nullptr);
    ~stanum() override;

    bool Init() override;
    // "Hinzufügen": true when the range was stored.
    Q_INVOKABLE bool hinzufuegen();
    void listeFuellen();

    getcombobox *getcboTyp = nullptr;
    getspinner *getJahr = nullptr;
    QLineEdit *txtKatalog = nullptr;
    QLineEdit *txtPraefix = nullptr;
    getspinner *getVon = nullptr;
    getspinner *getBis = nullptr;
    getspinner *getStellen = nullptr;
    cmdbutton *butHinzufuegen = nullptr;
    olelistbox *oleListbox = nullptr;
};
