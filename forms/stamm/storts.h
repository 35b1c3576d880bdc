#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

// Form storts, "Ortsteile": the overview of the districts of the town (table
// `ortsteil`), to which streets, objects and orders belong by number. It lists
// every district by number with its name ("Nummer", "Bezeichnung") and offers
// Neu, Bearbeiten and Löschen by its buttons and by the shortcut menu of a
// right click; a double click or Enter on a row edits it. New and changed
// districts are typed into the detail dialog stortsbe, which works in this
// overview's tables; with setting `Webauftrag` "1" every saved change and
// deletion is mirrored to the table `ortsteil` of the web database.
//
// A district that a street, an object, an order, a disposition, a plan, a
// tour line or a request names (their `orts_nr`) is not deleted: "Ortsteil
// bereits zugeordnet bei" with every place found and "Der Löschvorgang wird
// abgebrochen!" (forms/stamm/loeschpruefung.h), so that nothing is left
// naming a district that is gone.
//
// Opened as a picker (setParameter(true)) a double click, Enter or "Auswahl"
// hands the numbers of the selected districts back in ToAwKey.
class storts : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit storts(QWidget *parent = nullptr);
    ~storts() override;

    olelistboxstammdaten9 *oleListbox = nullptr;

    // Fills the list: every district by number.
    bool Init() override;
    bool LoeschenTesten() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
};
