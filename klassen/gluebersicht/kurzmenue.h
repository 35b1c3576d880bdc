#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace vz::kl {

// A bar of a shortcut menu: its caption as stored ("\<Neu": N is the access
// key) and the choice number it gives.
struct KurzmenueBalken {
    QString caption;
    int wahl = 0;
};

// Shows a shortcut menu at the mouse position over `eltern` and waits until
// it is closed. Answers the choice number of the bar chosen, 0 when the menu
// is closed without a choice. A bar is chosen with the mouse, with Enter on
// the marked bar, or with its access key.
int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken);

} // namespace vz::kl
