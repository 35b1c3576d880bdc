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

// The bars of the shortcut menu `Stammdaten` of the master-data lists:
// "\<Neu" 1 (new entry), "B\<earbeiten" 2 (edit the current entry),
// "\<Löschen" 3 (delete it).
QList<KurzmenueBalken> stammdatenBalken();
// The bars of its English variant `StammdatenE`, with the same choice numbers:
// "\<New" 1, "\<Edit" 2, "\<Delete" 3.
QList<KurzmenueBalken> stammdatenBalkenE();

// The shortcut menu `Stammdaten` at the mouse position over `eltern`, or with
// setting `Sprache` "E" its English variant `StammdatenE`: the choice number
// (nWas) of the bar chosen, 0 when it was closed without a choice (Escape, a
// click elsewhere).
int Stammdaten(QWidget *eltern);
int StammdatenE(QWidget *eltern);

} // namespace vz::kl
