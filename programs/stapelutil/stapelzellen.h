#pragma once

#include "platform/db/condition.h"
#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelregeln.h"

#include <QString>

namespace vz::db {
class Session;
}

// What a time or hours cell of the correction form's grids does when it is
// left, over the working cursors (stapelkorrektur.h) as they stand: the
// current work line of `curStapel` and the current row of `curFuma`. The
// grids call these and show the message; nothing here has a widget.
namespace vz::stap {

struct Zellergebnis {
    bool ok = true;  // false: refused, the cell keeps the focus and the row its old value
    QString meldung; // to show ("" none)
};

// A typed clock time: every blank becomes "0", unless the text is only the
// colon (an empty time).
QString uhrzeitEingabe(const QString &text);

// A work line's from (`bis` false) or to time left with `eingabe`. Refused
// with `checkuhrzeit`'s message when it is no clock time. Otherwise: staff
// rows of the line take the new time when they follow the line's times
// (mode "ZEITRAUM" or `personenFolgenZeilenzeiten`); the line takes it; with
// both times set the line's hours become the span (a to time before the from
// time counts on the next day), its pause, minutes and h,mm figure follow
// (`zeiledauerermitteln`), following staff rows take the other time and the
// hours, vehicles (mode `buchmodusfuhr`) and machines (`buchmodusmas`
// "AUFTRAGSZEIT") the line's times and hours (with
// `nurFahrzeugeMitMinutenFolgen` only rows with minutes).
vz::db::Result<Zellergebnis> zeilenzeitSetzen(vz::db::Session &sitzung, Generation generation,
                                              const Stapeleinstellungen &e, const Dauerquellen &quellen, bool bis,
                                              const QString &eingabe);

// A vehicle row's from or to time left: as for a line; in mode "ZEITRAUM" a
// new from time goes to every vehicle row of the line; with both times the
// row's hours and h,mm figure are the span, no pause, `anzmin` kept.
vz::db::Result<Zellergebnis> fahrzeugzeitSetzen(vz::db::Session &sitzung, Generation generation,
                                                const Stapeleinstellungen &e, bool bis, const QString &eingabe);

// A vehicle row's hours left: in the h,mm view the figure is read as hours
// and minutes (more than 16 hours or 59 minutes: the time engine's message
// and 0 hours), else as decimal hours; `anzmin` kept.
vz::db::Result<Zellergebnis> fahrzeugstundenSetzen(vz::db::Session &sitzung, const Stapeleinstellungen &e,
                                                   double wert);

// The rows of `curPers`, `curFuma` and `curArti` that belong to the current
// work line of `curStapel`: by `disp_ts` (older) or `id_disp` = the line's
// `id` (newer). Without a current line: no row.
vz::db::Condition zeilenbedingung(vz::db::Session &sitzung, Generation generation);

// The batch total: the sum of `dispanzstd` over every line.
vz::db::Result<double> stapelsumme(vz::db::Session &sitzung);

// The rows of `curPers`, `curFuma` and `curArti` that belong to the current
// work line of `curStapel`: by `disp_ts` (older) or `id_disp` = the line's
// `id` (newer). Without a current line: no row.
vz::db::Condition zeilenbedingung(vz::db::Session &sitzung, Generation generation);

// The batch total as `ist` (and as h,mm `istanz`) of every staff row of the
// current line; rows that hold it already are not touched.
vz::db::Status istzeitSetzen(vz::db::Session &sitzung, Generation generation, double summe);

} // namespace vz::stap
