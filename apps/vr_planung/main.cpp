// The planning program. It reads KORVA.INI from the working folder (the
// installation folder) and shows its main window; it ends at once when the
// ini file is missing.
#include "forms/shell/oberflaeche.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/uiwidgets/einstellungsquelle.h"
#include "platform/uiwidgets/widgetdesktop.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "platform/uiwidgets/widgetinteraction.h"
#include "platform/uiwidgets/widgettransienttext.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QLocale>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    hauptfenster w;
    vz::ui::WidgetInteraction ui;
    ui.setStatusBar(w.statusBar());
    vz::ui::setInteraction(&ui);
    vz::ui::WidgetDesktop desktop;
    vz::ui::setDesktop(&desktop);
    vz::ui::WidgetFormRunner forms;
    vz::ui::setFormRunner(&forms);
    vz::ui::WidgetTransientText transient;
    vz::ui::setTransientText(&transient);
    shellOberflaecheAnmelden();

    projektumgebung settings;
    setProjektUmgebung(&settings);
    vz::ui::setEinstellungsquelle([](const QString &name) { return ProjektUmgebung().text(name); });
    if (!settings.Init()) {
        // the notice has named the missing file
        ui.show({vz::ui::Icon::Error, vz::ui::Buttons::Ok, QStringLiteral("Fehler"),
                 settings.text(QStringLiteral("inidatei")) + QStringLiteral(" nicht vorhanden !"),
                 vz::ui::Answer::Ok, true});
        vz::ui::setTransientText(nullptr);
        vz::ui::setFormRunner(nullptr);
        vz::ui::setDesktop(nullptr);
        vz::ui::setInteraction(nullptr);
        return 1;
    }

    glErrorHandlingInstallieren();
    w.setUeberschrift(settings.text(QStringLiteral("screencaption")));
    w.showMaximized();
    const int rc = app.exec();
    setProjektUmgebung(nullptr);
    vz::ui::setTransientText(nullptr);
    vz::ui::setFormRunner(nullptr);
    vz::ui::setDesktop(nullptr);
    vz::ui::setInteraction(nullptr);
    return rc;
}
