#pragma once

#include "klassen/gltoolba/tbbasis.h"

#include <functional>

// The toolbar of the booking forms: navigation, new, save, discard, delete,
// invoice (class cmdfaktura) and "Tour", with the "Datenbank" pad in its
// booking layout (bars 1 to 9, 11 "Fakturierung" Ctrl+F, 13 "Tour"). Every
// Refresh defines the pad anew in that layout, then mirrors lNavButton
// (buttons and bars 1 to 4), lNeuButton (6), lSpeichernButton (7),
// lVerwerfenButton (8), lLoeschenButton (9) and lFakturierenButton (11);
// "Tour" (button and bar 13) is enabled on every form.
class tbbuchen : public tbbasis {
    Q_OBJECT

public:
    explicit tbbuchen(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Disables bars 1 to 4, 6 to 9, 11 and 13; the pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;

    // Opens the tour booking form vetourbuch without arguments (the "Tour"
    // button and bar 13).
    void buchentour();

    // Opens vetourbuch by name (the table of forms).
    static void tourbuchungOeffnen();

protected:
    // For tbbuchenohne: the toolbar without members; it places its own.
    struct OhneKnoepfe {};
    tbbuchen(QWidget *parent, OhneKnoepfe);
    cmdbutton *tourKnopfAnlegen();
};
