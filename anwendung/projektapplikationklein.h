#pragma once

#include "anwendung/projektapplikation.h"

#include <QPointer>

class startmaskebasis;

// The shell of the small programs of the system (the booking program, the
// mail service program, the request client): the same database, settings
// object, tenant choice and login as the planning program, a start mask with
// a few entries, a main menu, the standard toolbar tbStandard, and one form
// that opens at once after the login.
//
// Init(pcProgramm, pcPfad): the program part (first argument, else "HAUPT");
// the tenant folder is pcPfad when given, else the tenant form's choice when a
// tenant list MANDANT.KV exists (unset without one, or when the list names no
// tenant); the settings from "Korva.ini" of the tenant folder, else from the
// default ini file; the caption `cmainwindcaption`.
//
// Do(uebergabe) / Starten(uebergabe): opens the database of the first folder
// of `setpath` and applies the data settings; from the installation record the
// caption (`cmainwindcaption` + " - " + name1 + " " + name2, without the dash
// when the installation has no name), `vvdat`, `euro`,
// `buchungsperiode` (and `plz` where the program says so), the installation
// memo, `aktujahr` and `vorjahr`; the start mask with the installation's name;
// the version (the program file's, else `info.version`) and the help file
// (the program's name + ".chm"); the toolbar tbStandard; then the login.
// With a user logged in: the user on the start mask, the main menu, the
// program's first form. None of these programs updates the schema, checks the
// data's version, rewrites the paths of a first install or runs the
// reorganisation or the preprocessing at start.
class projektapplikationklein : public projektapplikationbasis {
    Q_OBJECT

public:
    using projektapplikationbasis::projektapplikationbasis;
    ~projektapplikationklein() override;

    bool Init(const QString &pcProgramm = QString()) override;
    bool Init(const QString &pcProgramm, const std::optional<QString> &pcPfad);
    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    // The start without the event loop: true when a user is logged in.
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);

    // Runs the main menu `cmainmenu` on the main window (not with cExe
    // "UPDATE").
    void DoMenu() override;
    // Places the start mask on the main window as its central widget (once).
    void StartMaskeAnzeigen() override;
    // After the base's end of the run: the menu bar as it was before.
    void Destroy() override;

    // The start mask; nullptr before StartMaskeAnzeigen.
    startmaskebasis *StartMaske() const;

protected:
    // What differs between the small programs.
    struct Merkmale {
        // The program file's name ("vr_buchen"): the help file is this name
        // with ".chm".
        QString programm;
        // Init installs the global error handler whatever setting
        // `errorhandling` holds.
        bool fehlerbehandlungImmer = false;
        // `plz` from the installation record.
        bool plz = false;
        // nMaskeSleep from setting `maskesleep`.
        bool maskenPause = false;
    };
    virtual Merkmale merkmale() const = 0;
    // A new start mask of the program on `parent`.
    virtual startmaskebasis *startmaskeErzeugen(QWidget *parent) = 0;
    // The form that opens once the user is logged in.
    virtual void ersteFormOeffnen() = 0;

private:
    QPointer<startmaskebasis> m_startmaske;
};
