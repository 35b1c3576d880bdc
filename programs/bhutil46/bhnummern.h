#pragma once

#include "platform/db/result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}

// Order numbers from the pool, disposition numbers, material-line numbers and
// stock-document numbers of the domain rules library.
//
// The order number pool `auftkonr` holds one row per prepared number with its
// kind ("E", "D", "X", "B"), year, catalogue ("STANDARD" or a works number)
// and flag `belegt` (0 free, 1 taken from the pool, 2 typed by hand). A number
// is taken at once, in a transaction level of its own, by one statement that
// changes the row only while it is still free (PostgreSQL: rows another
// workstation is taking at the same moment are skipped, FOR UPDATE SKIP
// LOCKED); no number is ever handed out twice, and the unique tag
// `auftkonr_3` keeps every number in the pool once. Lock waits are bounded
// (the session's lock wait); a wait that runs out is reported with the German
// lock message.
//
// Disposition, material-line and stock-document numbers are "highest + 1":
// called inside the save's transaction level they take the lock on (table,
// key prefix) first (PostgreSQL: an advisory lock until the level ends;
// SQLite: the immediate transaction), so the number is the save's own; called
// outside a level they answer the number as it stands, which the save must
// take again (or have refused by the unique key) before it writes it.
//
// All of them work in the current data session (vz::db::currentSession()) and
// leave its selected alias, and the order, filter and record of the caller's
// cursors, as they were.

// The text a wanted order number that is already used gives back.
QString bhTextAuftragsnummerVorhanden(); // "Diese Auftragsnummer ist bereits vorhanden !"

// Draws an order number of kind `pcWie` ("E" when empty), or books the wanted
// number `pcNummer` (empty: none wanted).
//
// First the distinct years and catalogues of the free numbers of the kind are
// collected; when there is more than one of either, the catalogue choice
// (bhSetKatalogAuswahl) is shown, also when a number is wanted. When `ToAwKey`
// is then not empty, the draw keeps to the year in its characters 1 to 4 and
// the catalogue in characters 5 to 14. `ToAwKey` is not cleared here; the
// callers clear it.
//
// Without a wanted number: the first free number of the kind, lowest year
// first and within it the lowest number, is taken (`belegt` 1) and answered,
// padded to 20 characters; blanks as long as the trimmed setting
// `autovorlage` when none is free, or when the draw failed (after the
// message).
//
// With a wanted number (padded to 20): a free pool number is taken, a number
// not in the pool is added as typed by hand (the kind, `belegt` 2, this year,
// catalogue "STANDARD"); both answer the blanks. A number already taken or
// typed (in any year or catalogue of the pool) shows the message "Diese
// Auftragsnummer ist bereits vorhanden !" and answers that text; so does a
// failure of the data layer (after its own message), so that the caller never
// keeps a number the pool does not hold for it.
//
// While a transaction level is open (a caller that draws inside its save) no
// form and no box is shown: the choice is not asked (the whole kind is
// drawn from), and messages go to the log book.
QString bhNeueAuftragsnummer(const QString &pcWie = QStringLiteral("E"), const QString &pcNummer = QString());

// Gives an order number back: a taken number (`belegt` 1) is free again, a
// number typed by hand (`belegt` 2) leaves the pool, a free number or one not
// in the pool stays as it is. `pcWie` is not used. True, also when there was
// nothing to give back; false only when the data layer failed (after its
// message).
bool bhNeueAuftragsNummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer);
// The same in `sitzung` (inside the caller's level when one is open), the
// refusal answered instead of reported.
vz::db::Status bhAuftragsnummerZurueckgeben(vz::db::Session &sitzung, const QString &nummer);

// The choice of year and catalogue (the form `synake`): called with the years
// (4-digit texts, ascending) and the catalogues (ascending) that hold free
// numbers of the kind; leaves the chosen year (4 digits) and catalogue in
// `ToAwKey`, or "" when cancelled. The forms layer installs it; without one,
// nothing is asked and `ToAwKey` stays as it is.
using bhKatalogAuswahl = std::function<void(const QStringList &jahre, const QStringList &kataloge)>;
void bhSetKatalogAuswahl(bhKatalogAuswahl auswahl);

// The next disposition number of the order `pcAuft_nr` (20 characters): the
// highest disposition number of the order below setting `bisdisp_nr` plus 1,
// and at least setting `vondisp_nr` (settings read as numbers, defaults 1 and
// 999999). Numbers at or above `bisdisp_nr` are never looked at, so programs
// with disjoint bands number the same order side by side.
//
// The dispositions looked at are the stored ones and those of the caller's
// cursor `pcAlias` (default "auftdisp"): rows it has appended or changed and
// not saved yet count, its filter hides nothing, and a stored row it has
// marked deleted still counts until the save has deleted it (so the save never
// meets its own number twice). Without an open cursor of that name the stored
// dispositions of table `auftdisp` count.
//
// Refused with a German message when the band holds no further number (the
// next one would reach `bisdisp_nr`, or leave the six digits of the field) or
// when `vondisp_nr` is not below `bisdisp_nr`.
vz::db::Result<int> bhDisp_NrNeu(const QString &pcAuft_nr, const QString &pcAlias = QStringLiteral("auftdisp"));

// The highest `lfd_nr` of the stored material lines (`auftarti`) of exactly
// this order and disposition; 0 when there is none.
vz::db::Result<int> bhLetzteLfd_nr(const QString &pcAuft_nr, int pnDisp_nr);

// The next stock-document number between two bounds (both excluded): the
// highest stored `liefkopf_nr` strictly between them plus 1, or the lower
// bound + 2 when none lies between them. Refused with a German message when
// the next number would reach the upper bound (the band is used up: the upper
// bound itself is never seen, so it could be handed out twice) or leave the
// range of the field.
vz::db::Result<qint64> bhNeueLiefkopf_Nr(qint64 pnVon, qint64 pnBis);
