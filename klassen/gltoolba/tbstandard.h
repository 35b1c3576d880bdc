#pragma once

#include "klassen/gltoolba/tbbasis.h"

#include <functional>

// The standard toolbar of the programs, requested by the application object
// when it starts and released when it ends: the one button Cmdverlassen1
// (class cmdverlassen), which leaves the active form or, without one, the
// program. It shows itself when made, has no pad and no Refresh of its own.
class tbstandard : public tbbasis {
    Q_OBJECT

public:
    explicit tbstandard(QWidget *parent = nullptr);

    // The base's Init, then the toolbar shows at once (when it is docked in a
    // main window).
    bool Init() override;
};

// The standard toolbar of the main program: leave, research, key figures,
// tasks and the document archive. The forms these buttons open are reached
// through functions the program installs (setFormen); a button whose form is
// not installed does nothing.
class tbstandardvazido : public tbbasis {
    Q_OBJECT

public:
    explicit tbstandardvazido(QWidget *parent = nullptr);

    // The forms the buttons open.
    struct Formen {
        std::function<void()> torech;                       // research over orders and bookings
        std::function<void(const QString &art)> vekennzahl; // key figures, "K": of the current business year
        std::function<void()> vetodo;                       // task overview
        std::function<void()> stdmsvorgbe;                  // document-archive processes
    };
    static void setFormen(Formen formen);

    // The base's Init; at installation DmsD3 (programs/umgebung/installation.h)
    // CmdDMS is enabled and reads "DMS D3"; then the toolbar shows.
    bool Init() override;

    // CmdDMS: with setting `ARCHIVART` "2" it disables itself, opens the
    // archive process form and enables itself again once that has closed;
    // with any other value nothing happens.
    void dmsKlick();
};

// A plain test toolbar whose buttons report their number: 1 to 4 call Neu,
// Speichern, Verwerfen and Loeschen of the active form, other numbers
// nothing. No form names it.
class tbtest : public tbbasis {
    Q_OBJECT

public:
    explicit tbtest(QWidget *parent = nullptr);

    void ButtonClick(int nummer);
};
