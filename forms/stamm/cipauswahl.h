#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// "CIP Stammdaten": the addresses the outside address system finds for the
// search text (trimmed; no pattern), through the address component of
// glCipAbfrage (programs/glutil/glregistry.h). It works in its caller's
// session: the answer stays there in the working cursors curCIPAdrs (the XML
// in the memo adrs, one row) and curAdressenCIP (one row per address:
// vorname, zuname, strasse, plz, ort), made anew by every call. Columns first
// name, surname, street, postal code, town, sorted by first name; in modes
// above 2 the row whose first name is the search text is current. Result:
// the first name of the chosen row. No address: "Es wurden keine Stammdaten
// gefunden !". Without a component, on a refused login or a failing
// component: the component layer's German message, no list and "" in
// ToAwKey; the login word is never logged or shown.
class tocipaw : public frmauswahl {
    Q_OBJECT
public:
    tocipaw();
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override { return {}; }
    QString nichtGefunden() const override;

private:
    bool m_fehler = false; // the address system failed (its message was shown)
};
