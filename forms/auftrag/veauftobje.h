#pragma once

#include "klassen/glforms/frmstammdaten.h"

class cmdbutton;
class getspinner;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// Form veauftobje, "Auftrag Objekt Verzeichnis": the objects of one order,
// each a row of the service catalogue `karb` of kind "V" with the order, the
// object, a two-digit position and the key order-position. The order lookup
// chooses the order and lists its rows by position; the object lookup proposes
// the highest position + 1. "Hinzufügen" checks (order, object, position up to
// 99, the object once per order, the position once per order) and adds the row;
// "Entfernen" removes the selected one. Both are stored at once, the check and
// the insert in one transaction level under the number lock on (`karb`,
// order), so two workstations adding to one order never both pass; a store
// that fails is taken back out of the buffer, so nothing stays pending for a
// later save. "Drucken" starts the report of setting `DruckLV` for the order
// (setting `lv` "A", the default) or the object. Leaving closes only the form.
class veauftobje : public frmstammdaten {
    Q_OBJECT
public:
    explicit veauftobje(QWidget *parent = nullptr);
    ~veauftobje() override;

    vz::kl::suchenfeld *getAuft = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    getspinner *getPos = nullptr;
    cmdbutton *butHinzufuegen = nullptr;
    cmdbutton *butEntfernen = nullptr;
    olelistbox *oleListbox = nullptr;

    // The chosen order (20 characters; empty: none).
    QString auftrag() const { return m_auft; }

    bool Init() override;
    void Activate() override;
    bool testen() override;
    // "Hinzufügen" and "Entfernen": true when stored.
    Q_INVOKABLE bool speichern();
    Q_INVOKABLE bool loeschen();
    Q_INVOKABLE bool verwerfen();
    Q_INVOKABLE bool drucken();
    bool Speichern() override { return speichern(); }
    bool Verwerfen() override { return verwerfen(); }
    bool Loeschen() override { return loeschen(); }
    Q_INVOKABLE bool Drucken() { return drucken(); }

    // What follows a lookup of the order, and one of the object.
    void auftragGewaehlt();
    void objektGewaehlt();
    void listboxfuellen();
    void maskeendis();

private:
    QString m_auft;
    int m_maxPos = 0;
};
