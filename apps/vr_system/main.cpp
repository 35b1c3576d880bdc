// The start program of the system program (program code VR_SYSTEM), which
// keeps the master data of the installation, the users and their rights and
// the system programs. It installs the screen services, creates the
// application object projektapplikationsystem and hands control to its Do,
// which reads the settings (KORVA.INI of the working folder, or Korva.ini of
// the chosen tenant's folder), opens and updates the database, shows the
// system start mask and the standard toolbar, logs the user in and runs the
// program until it is left. Started by the main program's entry
// "Einstellungen", it receives the user id and the tenant folder as its two
// arguments and the password on its standard input.
//
// Exit code: 0 after a normal run, 1 when the start was refused (ini file
// missing, database not usable or too old) or nobody logged in.
#include "forms/shell/oberflaeche.h"
#include "anwendung/projektapplikationsystem.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/db/connection.h"
#include "platform/uiwidgets/einstellungsquelle.h"
#include "platform/uiwidgets/widgetdesktop.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "platform/uiwidgets/widgetinteraction.h"
#include "platform/uiwidgets/widgettransienttext.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gluebergabe.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QLocale>
#include <QStatusBar>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // what the program was handed by the one that started it (read first:
    // the channel is closed at once)
    const std::optional<StartUebergabe> uebergabe = glUebergabeLesen(app.arguments().mid(1));

    hauptfenster w;
    vz::ui::WidgetInteraction ui;
    ui.setStatusBar(w.statusBar());
    vz::ui::setInteraction(&ui);
    vz::db::installTransactionBoxGuard();
    vz::ui::WidgetDesktop desktop;
    vz::ui::setDesktop(&desktop);
    vz::ui::WidgetFormRunner forms;
    vz::ui::setFormRunner(&forms);
    vz::ui::WidgetTransientText transient;
    vz::ui::setTransientText(&transient);
    shellOberflaecheAnmelden();
    vz::ui::setEinstellungsquelle([](const QString &name) { return ProjektUmgebung().text(name); });

    cExe = QStringLiteral("VR_SYSTEM");
    nMaskeSleep = 0.2;
    int rc = 1;
    {
        auto anwendung = std::make_unique<projektapplikationsystem>(&w);
        oApp = anwendung.get();
        const bool init = uebergabe ? anwendung->Init(QStringLiteral("SYS"), uebergabe->ordner)
                                    : anwendung->Init(QStringLiteral("SYS"));
        if (!init) {
            // the notice named the file; the window that shows notices is not up yet
            ui.show({vz::ui::Icon::Error, vz::ui::Buttons::Ok, QStringLiteral("Fehler"),
                     anwendung->fehlendeIni() + QStringLiteral(" nicht vorhanden !"), vz::ui::Answer::Ok, true});
        } else {
            w.showMaximized();
            std::optional<LoginUebergabe> anmeldung;
            if (uebergabe)
                anmeldung = LoginUebergabe{uebergabe->kennwort, uebergabe->passwort};
            rc = anwendung->Do(anmeldung) && !anwendung->beendetDurchJahreswechsel() ? 0 : 1;
        }
        glSetProgrammEnde({});
        glErrorHandlingEntfernen();
        oApp = nullptr;
    }
    vz::ui::setTransientText(nullptr);
    vz::ui::setFormRunner(nullptr);
    vz::ui::setDesktop(nullptr);
    vz::ui::setInteraction(nullptr);
    return rc;
}
