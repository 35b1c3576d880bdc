#include "klassen/glgetlab/fokus_p.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vz::kl {

namespace {
QPointer<QWidget> &zurueckholend()
{
    static QPointer<QWidget> w;
    return w;
}
} // namespace

bool pruefenderFokusgrund(Qt::FocusReason grund)
{
    switch (grund) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

bool darfBeimVerlassenPruefen(QWidget *control)
{
    if (zurueckholend() && zurueckholend() != control)
        return false;
    return control->isVisible() && control->window()->isActiveWindow();
}

void fokusZurueckholen(QWidget *control)
{
    zurueckholend() = control;
    QTimer::singleShot(0, control, [control] {
        if (control->isVisible() && control->isEnabled())
            control->setFocus(Qt::OtherFocusReason);
        if (zurueckholend() == control)
            zurueckholend() = nullptr;
    });
}

} // namespace vz::kl
