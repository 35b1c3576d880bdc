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

// The caption of a separator bar ("\\-"): a line between the bars, never
// chosen.
const QString &kurzmenueTrenner();

// Shows a shortcut menu at the mouse position over `eltern` and waits until
// it is closed. Answers the choice number of the bar chosen, 0 when the menu
// is closed without a choice. A bar is chosen with the mouse, with Enter on
// the marked bar, or with its access key.
int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken);

// The bars of the shortcut menu `Stammdaten` of the master-data lists, which
// a right click on a list opens (frmstammdaten9::aktion): "\<Neu" 1 (new
// entry), "B\<earbeiten" 2 (edit the current entry), "\<Löschen" 3 (delete
// it); closed without a choice (Escape, a click elsewhere) it gives 0 and the
// list does nothing.
QList<KurzmenueBalken> stammdatenBalken();
// The bars of its English variant `StammdatenE` (setting `Sprache` "E"), with
// the same choice numbers:
// "\<New" 1, "\<Edit" 2, "\<Delete" 3.
QList<KurzmenueBalken> stammdatenBalkenE();

// The shortcut menu `loeumsto` of the booking forms, at the mouse over
// `eltern`: "Disposition \<Löschen" sets `nWas` to 1, "Disposition
// \<Umbuchen/Stornieren" to 2; closed without a choice `nWas` stays as it was.
QList<KurzmenueBalken> loeumstoBalken();
void loeumsto(QWidget *eltern, int &nWas);

} // namespace vz::kl
