#pragma once

#include "programs/anfrageutil/uebernahme.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The take-over button of the request desk: the mask checks, then each
// selected request in list order through the order cards in request mode
// (`stdaauft` "E"/"D", `stexauft`, opened by name) or straight into planning
// or cancellation; what decides and writes is vz::anfr
// (programs/anfrageutil/uebernahme.h).
namespace vz::anfragen {

struct Uebernahmelauf {
    // A mask check blocked (its message was shown): nothing was done; the
    // cursor goes to `fokus` ("von" the from-date, "person" the person).
    bool blockiert = false;
    QString fokus;
    // Another workstation had changed a request: its message was shown and
    // the rows after it were not handled; the list is to be rebuilt.
    bool abgebrochen = false;
    // Per handled row, in list order: the request and how it ended.
    QList<std::pair<qint64, vz::anfr::Uebernahmeschritt>> schritte;
    // The requests that became single orders (the desk queues their
    // take-over mail lines when it sends mail).
    QList<qint64> einzelauftraege;
    // The German lines of the rows that failed (shown once, together).
    QStringList fehler;
};

// Takes `zeilen` over with the desk's mask values in the desk's session
// `sitzung` (see vz::anfr for the tables it uses). Reminders of the checks
// are shown at once, blocking ones once together. Per row: a cancellation,
// a planned job on the row's order (then the status line "Die Anfrage wurde
// in die Planung übernommen" and the order card of the plan printed by
// setting `AuftragskarteDispo`), or a new order: number and claim, the card
// on the stored header (setting `Auft_nr`, mode "B"), then the completeness
// check with report and planned job, or the release. A row's failure is
// named and the next row goes on; a request changed meanwhile ends the run.
// Afterwards setting `mobil_ExportEinzeln` holds "E Auftkopf". The desk
// rebuilds its list after every run.
Uebernahmelauf anfragenUebernehmen(vz::db::Session &sitzung, const QList<vz::anfr::Uebernahmezeile> &zeilen,
                                   const vz::anfr::Uebernahmemaske &maske);

} // namespace vz::anfragen
