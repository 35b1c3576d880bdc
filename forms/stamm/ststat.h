#pragma once

#include "klassen/gluebersicht/frmstammdatenlisteneu.h"

class gettext10;
class labfuehrungstext;

// Form ststat, "Rückmeldestati": the editor of the feedback statuses that a
// yard user gives a request of the web request module when answering it
// (table `stat`). The list shows every status as code and text, ordered by
// code; beside it the current status's code ("Nummer", upper case, up to 10
// characters, open only while a new status is entered), text ("Bezeichnung",
// up to 100 characters) and short text ("Kürzel", up to 10 characters), all
// bound to the table, so a status is edited in place.
//
// A new status needs a code ("Sie müssen in alle Schlüsselfelder einen Wert
// eingeben !") that no status has yet ("Diese Nummer ist bereits angelegt !";
// one that another workstation stored after that check is refused inside the
// save's transaction with "Diese Nummer ist bereits vergeben an:" and its
// text).
// With setting `Webauftrag` "1" every saved status and every deletion is
// mirrored to the table `stat` of the web database after the local commit. No
// check of the requests that use a code precedes its deletion. Opened without
// arguments; it hands nothing back.
class ststat : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    explicit ststat(QWidget *parent = nullptr);
    ~ststat() override;

    labfuehrungstext *labKuerzel = nullptr;
    gettext10 *getBezk = nullptr;
};
