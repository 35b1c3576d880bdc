#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// What the plan dialogs of the plan editing decide without widgets: the
// activity list of a plan as the memo `aartmemo` holds it, and the material
// lines of the dialog's list taken back into the working cursor `curArtikel`
// (plan_TempPlanCreate). Only the working cursors change here; the caller
// stores them afterwards (plan_TgrupSpeichern, plan_ArtiSpeichern).
//
// The answers of the date and staff dialogs (`veauftplte`, `veauftplpe`) in
// the result slot `ToAwKey`, the date dialog's check, and the one reading of
// those answers that every caller uses.
namespace vz::plan {

// ---- the date and staff dialogs' answers --------------------------------------

// The period of the date dialog. The start may lie after the end: it is
// handed back as typed.
struct PlanTermin {
    QDate von;
    QDate bis;
};

// The persons of the staff dialog; an empty number clears that person.
struct PlanPersonen {
    QString anpers_nr;
    QString anpers_nr2;
};

// What "Weiter" of the date dialog leaves: 21 characters, the start day
// dd.mm.yyyy, "-", the end day dd.mm.yyyy.
QString planTerminAntwort(const QDate &von, const QDate &bis);

// What "Weiter" of the staff dialog leaves: 21 characters, the responsible
// person's number padded to 10 (ten "-" when empty), "-", the deputy's the
// same way. A number longer than 10 is cut.
QString planPersonenAntwort(const QString &anpers_nr, const QString &anpers_nr2);

// The check of "Weiter" in the date dialog: empty when the period is taken
// (today counts, a start after the end is not tested); otherwise the message
// to show. An empty day counts as before today. The lines are "Das
// Von-Datum liegt in der Vergangenheit" and, after a line break, "Das
// Bis-Datum liegt in der Vergangenheit" (so the message begins with an empty
// line when only the end is in the past), then an empty line and "Ändern
// der Termine kann nicht durchgeführt werden!".
QString planTerminPruefen(const QDate &von, const QDate &bis, const QDate &heute);

// The date dialog's answer as the callers read it: nothing for a cancelled
// dialog (empty or blank); the two days; or a refusal with a German message
// (1539, shown by its text alone) for an answer shorter than 21 characters,
// without "-" at character 11, with more than blanks after character 21, or
// with a day that is no date.
vz::db::Result<std::optional<PlanTermin>> planTerminLesen(const QString &antwort);

// The staff dialog's answer as the callers read it: nothing for a cancelled
// dialog; characters 1 to 10 and 12 to 21 without trailing blanks, ten "-"
// (or blanks) read as empty; a refusal as above for an answer shorter than
// 21 characters, without "-" at character 11 or with more than blanks after
// character 21.
vz::db::Result<std::optional<PlanPersonen>> planPersonenLesen(const QString &antwort);

// ---- the activity list and the material lines ---------------------------------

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
