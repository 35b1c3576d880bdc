#pragma once

#include "programs/stapelutil/stapelzeilen.h"

#include <QString>

// The selection forms behind the key cells of the batch correction grids,
// opened by name through the table of forms with the mode and the typed
// value; the chosen key comes back from `ToAwKey` (emptied before and after).
// The default `Stammauswahl` of every batch grid; tests answer instead.
namespace vz::stapel {

// Order `toauftawneu`, tour `totourawneu`, activity `toaartaw`, cost centre
// `tokostawneu`, object `toobjeaw`, street `tostraawneu`, district `toortsaw`,
// person `topersawneu`, vehicle `tofumaaw` (all kinds), article `toartiaw`,
// an order's directory position `toleveaw` (every position of kind "V" of the
// order passed as `wert`, whatever the mode). The unit has no selection
// form: "".
QString schluesselAuswaehlen(vz::stap::Stammschluessel schluessel, vz::stap::Nachschlagmodus modus,
                             const QString &wert);

} // namespace vz::stapel
