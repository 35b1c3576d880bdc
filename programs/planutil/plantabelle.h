#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QString>

namespace vz::db {
class Session;
}

// The table of an order's plans ("Planungen", the year calendar's "Tabelle"):
// the working cursor `curPlanTemp` it edits, its two orders, and its save,
// which deletes the marked plans and moves the others whose day changed.
// Everything runs in the caller's session on its `auftplan` (buffered) and
// `aart`; the save needs `auftplar`, `auftanla` and `curTempPlan`
// (plan_TempPlanCreate) there as well.
namespace vz::plan {

// The working cursor of the table.
inline constexpr const char *kPlanTabelle = "curPlanTemp";

// Creates `curPlanTemp` anew with the plans of the order (and of the activity
// when one is given) in one statement: `auft_nr`, `plan_nr`, `bisplandat`,
// `aart_nr`, `text` (the first 250 characters of the plan's text), `checkdel`
// false and `aart_bez` (the activity's name, empty when it is not in `aart`:
// a left join), in the order activity number, end day (an empty day first),
// plan number. An order without plans gives an empty cursor.
vz::db::Status planTabelleFuellen(vz::db::Session &sitzung, const QString &auft_nr, const QString &aart_nr = {});

// The two orders of the table: by end day, or by activity number and end day
// (the plan number after them, an empty day first).
enum class PlanTabellenOrdnung { Datum, Taetigkeit };

// Builds `curPlanTemp` again from its own rows in the order given: typed
// days and texts stay, every delete mark is cleared.
vz::db::Status planTabelleSortieren(vz::db::Session &sitzung, PlanTabellenOrdnung ordnung);

// The start day of a plan moved from end day `altBis` to `neuBis`: shifted by
// the same number of days, so the plan keeps its length. Without an old end
// day there is nothing to shift by: the start stays unless it would lie after
// the new end, when the plan starts on its new end. An empty start stays
// empty (the store then takes the end day).
QDate planVerschobenerStart(const QDate &von, const QDate &altBis, const QDate &neuBis);

// "Speichern" of the table, one level in the caller's session: the rows
// marked `checkdel` go through plan_Loeschen (material lines and attachments
// with them, the web rows after the commit); every other row whose end day
// differs from the stored plan's is moved whole through plan_speichern "B"
// from plan_TempPlanKopie (start day by planVerschobenerStart), so what the
// table does not show stays. The text is not written; a row without a day
// (a plan stored without one) moves nothing. On a refusal the level rolls
// back, the caller's `auftplan`, `auftplar` and `auftanla` revert, nothing
// goes outside, `curPlanTemp` keeps what was typed, and the refusal is
// answered (the form reports it with glSpeicherfehlerMelden).
vz::db::Status planTabelleSpeichern(vz::db::Session &sitzung);

} // namespace vz::plan
