#pragma once

#include "klassen/glforms/frmbasisform.h"

class butweiterabbrechen;
class cmdbutton;
class getdatumkalender;
class gettext20;
class labfuehrungstext;

// Form veartilirerg, "Rechnung Lieferscheinen zuordnen": asks for the number
// and date of one supplier invoice for the delivery notes marked in the
// stock-document overview. It changes no table: "Zuordnen" leaves the answer
// in `ToAwKey` (vz::lager::rechnungsantwort), which the overview reads and
// enters; "Abbrechen", Escape and the close box leave `ToAwKey` as it is.
//
// It is modal, takes no arguments and works in the opener's session; it has
// no program right of its own, so every logged-in user may open it (the
// overview decides who may enter an invoice).
//
// "Zuordnen" starts disabled. Leaving the number disables it; an empty
// number empties the date, a number with a date enables it. Leaving the date
// disables it; a date with a number enables it and gives it the focus.
class veartilirerg : public frmbasisform {
    Q_OBJECT

public:
    explicit veartilirerg(QWidget *parent = nullptr);
    ~veartilirerg() override;

    labfuehrungstext *labRgNr = nullptr;
    gettext20 *getRgNr = nullptr;
    labfuehrungstext *labRgDatum = nullptr;
    getdatumkalender *getrgdatum = nullptr;
    butweiterabbrechen *Butweiterabbrechen = nullptr;
    // "Zuordnen" and "Abbrechen" of the group.
    cmdbutton *butZuordnen = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;

    // The number or the date was left.
    void nummerVerlassen();
    void datumVerlassen();
    // "Zuordnen": the answer into `ToAwKey`, then the dialog closes.
    Q_INVOKABLE void Zuordnen();

private:
    bool nummerGefuellt() const;
    bool datumGefuellt() const;
};

// Enters the dialog in the table of forms.
void veartilirergAnmelden();
