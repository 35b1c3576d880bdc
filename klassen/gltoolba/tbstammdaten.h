#pragma once

#include "klassen/gltoolba/tbbasis.h"

// The toolbars of the master-data forms. Each defines the "Datenbank" pad in
// its layout; a Refresh first defines the pad again when another toolbar has
// defined it since (or it was removed), so that the bars always carry the
// prompts and verbs of the toolbar in front, then mirrors the active form's
// flags onto buttons and bars. All of them answer the pad's entries as their
// aktionen().

// "Standard": navigation, new, save, discard, delete, copy, print; the
// standard layout of the pad. Named by the master-data card forms.
class tbstammdaten : public tbbasis {
    Q_OBJECT

public:
    explicit tbstammdaten(QWidget *parent = nullptr);

    // Flags lNavButton (buttons and bars 1 to 4), lNeuButton (6),
    // lSpeichernButton (7), lVerwerfenButton (8), lLoeschenButton (9),
    // lKopierenButton (10), lDruckenButton (11).
    void Refresh() override;
    // The standard layout (glAddMenuStammdaten), then Refresh.
    void AddMenu() override;
    // Disables bars 1 to 4, 6 to 9 and 11; the pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};

// The same toolbar under a name of its own (the standing-order and
// external-order cards get an instance beside that of the other cards).
class tbstammdaten1 : public tbstammdaten {
    Q_OBJECT

public:
    explicit tbstammdaten1(QWidget *parent = nullptr);
};

// "Standard" with save, discard, delete and print only; the standard layout,
// in which bars 1 to 4, 6 and 10 are always disabled.
class tbstammdatenohneblaetternohneneu : public tbbasis {
    Q_OBJECT

public:
    explicit tbstammdatenohneblaetternohneneu(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};

// Save and discard only (no caption); the standard layout in save-and-discard
// mode, bars 1 to 4, 6 and 9 to 11 always disabled.
class tbspeichernrueckgaengig : public tbbasis {
    Q_OBJECT

public:
    explicit tbspeichernrueckgaengig(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Disables bars 7 and 8; the pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};

// "Standard" with new, save, discard and delete; the nine-bar layout, bars 1
// to 4 always disabled.
class tbstammdatenohneblaettern : public tbbasis {
    Q_OBJECT

public:
    explicit tbstammdatenohneblaettern(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Disables bars 1 to 4 and 6 to 9; the pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};

// "Standard" with navigation, new, save, discard, delete and a copy button
// that follows no flag (enabled when made, disabled by the first Deactivate
// for good); the nine-bar layout.
class tbstammdatenkopieren : public tbbasis {
    Q_OBJECT

public:
    explicit tbstammdatenkopieren(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Removes the pad and its popup.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};
