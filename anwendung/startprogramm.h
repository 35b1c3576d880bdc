#pragma once

#include "anwendung/application.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/uiwidgets/widgetdesktop.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "platform/uiwidgets/widgetinteraction.h"
#include "platform/uiwidgets/widgettransienttext.h"
#include "programs/glutil/gluebergabe.h"

#include <QStatusBar>
#include <QString>
#include <QTranslator>

#include <memory>
#include <optional>

// What the start programs of the system share: the screen services of a
// desktop program, and the run of an application object from its creation to
// the clearing up.

// Enters what the programs open by name, the same in every program: the forms
// of every subsystem in the table of forms (vz::kl::oeffneForm) and where the
// framework and the procedure libraries call them, the report launcher
// `glrepo`, the shell's main menus, the toolbar classes of the report
// program, what the global procedures show on the screen, and the settings
// for the widgets. A program that never reaches a form loses nothing by
// knowing it. programmformenAbmelden takes back what refers to the screen
// services (the end of a program, tests).
void programmformenAnmelden();
void programmformenAbmelden();

// The screen services installed for the life of the object: the boxes (with
// the main window's status bar), the guard against boxes inside a
// transaction, the desktop hand-over, the form runner, the transient text,
// Qt's own texts in German (the file dialog's "Speichern unter", the buttons'
// "Abbrechen"), and programmformenAnmelden.
class Bildschirmdienste {
public:
    explicit Bildschirmdienste(hauptfenster &fenster);
    ~Bildschirmdienste();
    Bildschirmdienste(const Bildschirmdienste &) = delete;
    Bildschirmdienste &operator=(const Bildschirmdienste &) = delete;

    vz::ui::WidgetInteraction &interaktion() { return m_ui; }

private:
    vz::ui::WidgetInteraction m_ui;
    vz::ui::WidgetDesktop m_desktop;
    vz::ui::WidgetFormRunner m_formen;
    vz::ui::WidgetTransientText m_text;
    QTranslator m_qtTexte;
};

// Shows that the ini file `datei` is missing (the window that shows notices
// is not up yet when Init fails).
void fehlendeIniMelden(Bildschirmdienste &dienste, const QString &datei);

// Removes the shutdown and the error handler and clears oApp.
void programmEndeAufraeumen();

// The run of an application object `Anwendung` (its Init(program part,
// tenant folder) and Do(handed-over login)): made, installed as oApp, Init
// with the tenant folder of `uebergabe` when there is one, the main window
// maximised, Do with the handed-over user id and password, the shutdown
// handler and the error handler removed, oApp cleared. Exit code 0 after a
// normal run, 1 when the start was refused or nobody logged in.
template <class Anwendung>
int programmLaufen(hauptfenster &fenster, Bildschirmdienste &dienste, const QString &programmteil,
                   const std::optional<StartUebergabe> &uebergabe)
{
    int rc = 1;
    {
        auto anwendung = std::make_unique<Anwendung>(&fenster);
        oApp = anwendung.get();
        const bool init = uebergabe ? anwendung->Init(programmteil, uebergabe->ordner) : anwendung->Init(programmteil);
        if (!init) {
            fehlendeIniMelden(dienste, anwendung->fehlendeIni());
        } else {
            fenster.showMaximized();
            std::optional<LoginUebergabe> anmeldung;
            if (uebergabe)
                anmeldung = LoginUebergabe{uebergabe->kennwort, uebergabe->passwort};
            rc = anwendung->Do(anmeldung) ? 0 : 1;
        }
        programmEndeAufraeumen();
    }
    return rc;
}
