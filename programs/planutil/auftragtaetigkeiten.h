#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// The activity list of an order: the `grup` row of kind "T" whose group
// number is the order number, its members the activity numbers of `beweg`
// (a key memo, programs/glutil/gltext.h, keys of 10 characters). Read by the
// order cards' editor `beauftaart` and the quick entry's pick
// `toaartauftaw`; written by the editor.
namespace vz::plan {

struct AuftragTaetigkeit {
    QString nr;  // aart_nr at its full width of 10
    QString bez; // aart.bez without trailing blanks
};

// The activities of the order's list (`auftNr`, only its first 20
// characters count) in list order, each line once as written (duplicates
// stay): lines that name no activity are left out, deactivated activities
// stay. No list: none. Reads committed rows by statement.
vz::db::Result<QList<AuftragTaetigkeit>> auftragTaetigkeitenLesen(vz::db::Session &sitzung, const QString &auftNr);

// The activity of `nr` (compared without trailing blanks), none when `aart`
// does not hold it.
vz::db::Result<std::optional<AuftragTaetigkeit>> taetigkeitLesen(vz::db::Session &sitzung, const QString &nr);

// Stores the list `nummern` in list order as the order's list in the
// session's buffered `grup` (alias "grup", open there): the row "T" + order
// gets the memo in `beweg`, or is appended with `bez` "Auftrag" (also for an
// empty list). `grup` alone is saved in one level (nested in the caller's);
// a refusal rolls it back, reverts the buffer of `grup` and is answered.
vz::db::Status auftragTaetigkeitenSpeichern(vz::db::Session &sitzung, const QString &auftNr,
                                            const QStringList &nummern);

} // namespace vz::plan
