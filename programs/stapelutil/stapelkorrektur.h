#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapelspeichern.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace vz::db {
class Session;
class Cursor;
} // namespace vz::db

// The working cursors of the correction form of a mobile batch: the work
// lines (`curStapel`), their staff (`curPers`), vehicles and machines
// (`curFuma`), material (`curArti`) and the batch's surcharge rows
// (`curMobZeit`). They live in the form's session, are created empty before
// any grid binds to them and are emptied and refilled whenever a batch is
// read. The grids show them; what is saved or booked is taken from them
// (`korrekturAusCursorn`) and handed to `speichern`.
namespace vz::stap {

inline constexpr QLatin1StringView kCurStapel{"curStapel"};
inline constexpr QLatin1StringView kCurPers{"curPers"};
inline constexpr QLatin1StringView kCurFuma{"curFuma"};
inline constexpr QLatin1StringView kCurArti{"curArti"};
inline constexpr QLatin1StringView kCurZeit{"curMobZeit"};

// The layouts as field lists ("NAME C (10),…"), for the grids and the tests.
QString stapelcursorFelder(QLatin1StringView alias);

// Creates the five working cursors empty (a cursor of the same alias is
// closed first): `curStapel` with tags curStap_1 (id) and curStap_2 (from
// time), standing in curStap_2; `curPers` in curPers_1 (line, then name);
// `curFuma` in curFuma_1 and `curArti` in curArti_1 (line, then row number).
vz::db::Status stapelcursorAnlegen(vz::db::Session &sitzung);

// Empties the five working cursors (their filters taken off); they stay open
// under the same objects, so the grids keep their binding.
vz::db::Status stapelcursorLeeren(vz::db::Session &sitzung);

// Whether a working cursor holds rows changed, added or removed since
// `stand` (the sum of the cursors' change serials when the batch was read,
// `stapelcursorStand`): the form asks "Wollen Sie die geänderten Daten
// speichern ?" before it closes, pages or moves on.
quint64 stapelcursorStand(vz::db::Session &sitzung);

// The corrected batch as the cursors hold it, for `speichern`: work lines in
// from-time order; staff, vehicles and material of every line (filters taken
// off for the read and put back), the empty rows of the first reading too
// (`speichern` decides what a booking leaves out); the surcharge rows in whole
// minutes; and each person's day
// figures once per person and day (actual and target hours, the accounts of
// missing time and overtime of the person's first row).
vz::db::Result<Stapelkorrektur> korrekturAusCursorn(vz::db::Session &sitzung, qint64 stapel);

} // namespace vz::stap
