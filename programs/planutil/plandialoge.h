#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// What the plan dialogs of the plan editing decide without widgets: the
// activity list of a plan as the memo `aartmemo` holds it, and the material
// lines of the dialog's list taken back into the working cursor `curArtikel`
// (plan_TempPlanCreate). Only the working cursors change here; the caller
// stores them afterwards (plan_TgrupSpeichern, plan_ArtiSpeichern).
namespace vz::plan {

// The activity numbers of the memo, in line order: one number of 10
// characters per line, each line ended by CR (a line feed after it, as a
// text box may leave it, is taken as part of the end); empty lines are left
// out. The numbers are as stored (padded to 10).
QStringList aartmemoNummern(const QString &memo);
// The memo of a list of activity numbers: each padded (or cut) to 10
// characters and followed by CR; an empty list gives "".
QString aartmemoText(const QStringList &nummern);

// One row of the material dialog's list as it goes back into the cursor.
struct Materialzeile {
    int posnr = 0;
    QString arti_nr; // blank for a free article
    QString bez;
    int einheit = 1;
    double menge = 0;
    double preis = 0;
    QString vermerk;
};

// The highest position number among all lines of `curArtikel`, lines marked
// `loeschen` included; 0 without lines.
vz::db::Result<int> artikelHoechstePosition(vz::db::Session &sitzung);

// Takes the dialog's rows back into `curArtikel`: every line whose position is
// among no row is marked `loeschen`; a row whose position has a line
// overwrites its article number, name, unit, quantity, price and note; any other row is appended with the order and plan number
// given and `loeschen` false. A refused write of the cursor is answered.
vz::db::Status artikelUebernehmen(vz::db::Session &sitzung, const QString &auft_nr, int plan_nr,
                                  const QList<Materialzeile> &zeilen);

} // namespace vz::plan
