#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vz::db {
class Session;
}

// The plan procedures of the order planning: the working cursors through which
// a form hands a plan over, the store of a plan, of its material lines, its
// activity list and its attachment archive, the changes the plan lists make
// to marked plans, the delete, and the mirror of plans in the web database.
//
// Every procedure works in the caller's data session on its open tables:
// `auftplan` (buffered, as the forms open it), and where named `auftplar`,
// `auftanla` and `auft`. A procedure that writes runs one transaction level,
// nested in the caller's level when one is open, over everything the user's
// action changes (all marked plans at once); a new plan's number is drawn
// inside it under the number lock of (`auftplan`, order), with the unique key
// `auftplan_1` behind it. When anything fails the level rolls back, the rows
// the procedure changed in the caller's buffers are reverted (the form keeps
// what was typed in its own cursors), nothing goes outside, and the refusal
// is answered for the caller to report (glSpeicherfehlerMelden,
// programs/glutil/glspeicherfehler.h). The procedures show no box of their own
// while a level is open.
//
// What follows the commit runs once after the outermost level committed, in
// this order: the result slot `ToAwKey` (a new plan's number), the outside
// export link (new plans only, setting `exportDbKvbBau`), the web mirror
// (setting `mobil` "1", not at installation DmsD3; `exportiert` is stored in a
// save of its own only after the web row was written), then the queue word
// "E Auftkopf Auftplan" in setting `mobil_ExportEinzeln`. A caller's rollback
// of an enclosing level drops all of it.
namespace vz::plan {

// A plan: its order number (as stored, trailing blanks do not count) and its
// plan number.
struct Plan {
    QString auft_nr;
    int plan_nr = 0;
};

// The key of tag `auftplan_1`: the order number padded to 20 characters and
// the plan number right-aligned in 6.
QString planSchluessel(const QString &auft_nr, int plan_nr);

// The key the outside export link is given: the trimmed order number followed
// by the plan number without blanks (order A-17, plan 3: "A-173").
QString linkSchluessel(const QString &auft_nr, int plan_nr);

// The queue word of the single-record export after a change of plans.
QString exportEinzelnWort();

// The entries of the mobile memo `info.mobmini` in line order (ini syntax:
// lines of 3 characters or fewer and lines beginning with ";" skipped, section
// lines skipped, the key before the first "=" trimmed, the value after it
// exactly; lines without "=" skipped).
QList<std::pair<QString, QString>> mobminiEintraege(const QString &memo);

} // namespace vz::plan

// ---- working cursors ----------------------------------------------------------

// Creates (or creates again, empty) the working cursors of a plan among the
// session's tables: `curTempPlan` with every field of `auftplan`,
// `curArtikel` (the material lines: `auft_nr`, `plan_nr`, `posnr`, `arti_nr`,
// `bez`, `menge`, `einheit`, `preis`, `vermerk`, `loeschen`; tag `curarti_1`
// on `posnr`) and `curTätigkeiten` with one blank row (memo `aartmemo`).
// Refused while a transaction level is open.
vz::db::Status plan_TempPlanCreate(vz::db::Session &sitzung);

// The row a change ("B") starts from: `curTempPlan` emptied and given one row
// with every field of the stored plan as the caller's `auftplan` holds it;
// the form then overwrites the fields it carries, so that a change keeps what
// the form does not show (budgets, check link, times, teams, ...). True when
// the plan was found; false (the cursor then empty) when it no longer exists.
vz::db::Result<bool> plan_TempPlanKopie(vz::db::Session &sitzung, const QString &auft_nr, int plan_nr);

// ---- stores -------------------------------------------------------------------

// Stores the current row of `curTempPlan`: `pnmodus` "N" a new plan, any
// other value a change of the plan with the row's order and plan number.
// The activity-list flag `tgrup` follows `tgrup_nr` and `aartmemo`; a plan
// with an end day and no start day gets the end day as start day (in
// `curTempPlan` too).
// - New: the number is drawn inside the level (plan_nrneu); the row takes
//   status 1 and the fields a new plan carries; everything else empty.
// - Change: sets the fields a change carries; order and plan number, creation
//   day, status, request, planner, print day, the flags `material`,
//   `anlagen`, `exportiert` and the closing fields stay. A plan that no longer
//   exists is not created again: nothing is written, the answer is 0.
// Answers the plan number stored; after the commit a new plan's number also
// stands in `ToAwKey` right-aligned in 6 characters (the caller reads and
// clears it). On a refusal `ToAwKey` stays as it was.
vz::db::Result<int> plan_speichern(vz::db::Session &sitzung, const QString &pnmodus);

// Stores new plans, one per row given (fields named as in `curTempPlan`,
// fields not named empty), each as plan_speichern "N" stores the row of
// `curTempPlan` (a row without order number refuses them all), all in one
// level: the numbers of each order are drawn once under its number lock and
// counted on, so they are consecutive in list order; the rows are appended to
// `auftplan` and saved together, so the statements do not grow with each
// plan. After the commit, in list order, `ToAwKey` and the export link of
// each plan (`ToAwKey` then holds the last one's number), the web mirror of
// all of them over one connection, then the queue word. A refusal stores none
// of them and sends nothing. Answers the plan numbers in list order
// (plan_speichern "N" is the case of one row).
vz::db::Result<QList<int>> plan_speichernNeu(vz::db::Session &sitzung, const QList<vz::db::RowValues> &zeilen);

// Stores `curArtikel` as the material lines of the plan (`auftplar`, key
// order + plan + line number): an unmarked row updates its line or adds it, a
// row marked `loeschen` deletes its line; the plan's `material` flag then
// tells whether an unmarked row exists. An empty `curArtikel` changes nothing.
vz::db::Status plan_ArtiSpeichern(vz::db::Session &sitzung, const QString &auft_nr, int plan_nr);

// Stores the activity list of `curTätigkeiten` into the plan: its `aartmemo`,
// and `tgrup` true when the memo is not empty; `tgrup_nr` stays. Without a
// row nothing happens.
vz::db::Status plan_TgrupSpeichern(vz::db::Session &sitzung, const QString &auft_nr, int plan_nr);

// Stores the archive of the caller's cursor `curAnlagen` (`bez`, `anlagen`)
// as the plan's attachment row in `auftanla` and sets the plan's `anlagen`
// flag; an empty archive deletes the row and clears the flag.
vz::db::Status plan_AnlagenSpeichern(vz::db::Session &sitzung, const QString &auft_nr, int plan_nr);

// ---- changes of marked plans (one level over all of them) -----------------------

// Every plan found gets the status (closing day and user untouched). With
// `anfrageErledigen` and status 9 each plan with a request reports it done
// (bhmeldextern with status 7, today as finish day and the dated text
// "---------- dd.mm.yyyy - hh:mm:ss --- <user>" CR "Erledigt durch Planung
// <plan number>" CR and the request's previous feedback text); `auft` is
// written in the same level.
vz::db::Status plan_StatusSetzen(vz::db::Session &sitzung, const QList<vz::plan::Plan> &plaene, int status,
                                 bool anfrageErledigen);

// Every plan found whose status is not 9 gets the start and end day.
vz::db::Status plan_TermineSetzen(vz::db::Session &sitzung, const QList<vz::plan::Plan> &plaene, const QDate &von,
                                  const QDate &bis);

// Every plan found whose status is not 9 gets the responsible person and the
// deputy (an empty one clears the field).
vz::db::Status plan_PersonenSetzen(vz::db::Session &sitzung, const QList<vz::plan::Plan> &plaene,
                                   const QString &anpers_nr, const QString &anpers_nr2);

// Every plan found gets `druckdat` (the day it was printed).
vz::db::Status plan_DruckdatSetzen(vz::db::Session &sitzung, const QList<vz::plan::Plan> &plaene,
                                   const QDate &druckdat);

// Deletes the plans with their attachment rows (`auftanla`) and material
// lines (`auftplar`). After the commit, with the web mirror on, each plan's
// row leaves the web database (plan_deleteWEB, one connection for all).
vz::db::Status plan_Loeschen(vz::db::Session &sitzung, const QList<vz::plan::Plan> &plaene);

// ---- closing by bookings ----------------------------------------------------------

// Closes the plan `planNr` of the order, or without it every plan of the
// order (closed ones too): `planstatus` 9, `datplanerl` today, `user_nrerl`
// the logged-in user (setting `user_nr`). Written at once, inside the
// caller's transaction level where one is open (its rollback takes it back);
// no question, no message. An order without plans, or a plan number that does
// not exist, changes nothing.
vz::db::Status plan_StatErledigt(vz::db::Session &sitzung, const QString &pcauft_nr,
                                 std::optional<int> pnplan_nr = std::nullopt);

// ---- the web mirror (table `mob_plan` of the web database, setting `odbcweb`) ----

// Mirrors the stored plan into `mob_plan`: "N" inserts its row, any other
// mode updates the row of that order and plan number. The device is the
// `unit_nr` of the first `mob_unit` row of the plan's responsible person (""
// when none). Every value is bound. `verbindung` is an open handle of
// glSQLConnect that a caller with several plans passes (-1: the call opens
// and closes its own). After a row was written, `exportiert` is stored in the
// plan in a save of its own (an update that matched no row writes nothing and
// leaves the flag). False when no connection could be made (glSQLConnect's
// message), else true; a refused statement is in the log book and named in a
// German message. A plan that is not found: nothing, true.
bool plan_speichernWEB(vz::db::Session &sitzung, const QString &pnmodus, const QString &pcauft_nr, int pnplan_nr,
                       int verbindung = -1);

// Removes the plan's row from `mob_plan` (values bound); `verbindung` as
// above. False when no connection could be made, else true; a refused
// statement is in the log book and named in a German message.
bool plan_deleteWEB(const QString &pcauft_nr, int pnplan_nr, int verbindung = -1);

// Applies the mobile memo `info.mobmini` of the installation record (first
// row) to the settings object, each entry in line order (names ignore case,
// values as text, a later line wins). `keinpasswort` is never taken from it:
// such a line is written to the log book and skipped.
void plan_mobminiLesen(vz::db::Session &sitzung);
