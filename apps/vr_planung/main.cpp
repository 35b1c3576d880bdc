#include "klassen/shell/hauptfenster.h"
#include "platform/uiwidgets/widgetinteraction.h"

#include <QApplication>
#include <QLocale>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    hauptfenster w;
    w.setUeberschrift(QStringLiteral("KORVA Vazido"));
    vz::ui::WidgetInteraction ui;
    ui.setStatusBar(w.statusBar());
    vz::ui::setInteraction(&ui);
    w.showMaximized();
    const int rc = app.exec();
    vz::ui::setInteraction(nullptr);
    return rc;
}
