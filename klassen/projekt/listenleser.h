#pragma once

#include "platform/db/query.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vz::db {
class Session;
}

namespace vz::kl {

// Where the project's controls read their lists and keep their cursors.
//
// Forms create their controls before their own set of tables opens. A
// control reads its list at once from the session it finds (the own form's,
// else the current one) and, when that was not yet the own form's, once more
// when it is first shown: by then the form has opened its tables.

// The session of the own form when it has one open (eigene true), else the
// current session (eigene false: also when the control stands on no form of
// the framework at all).
struct Lesesitzung {
    std::shared_ptr<vz::db::Session> sitzung;
    bool eigene = false;
};
Lesesitzung lesesitzung(QWidget *control);

// The session in which a control keeps cursors of its own: the own form's;
// for a control on no form of the framework the current session; nothing
// while the own form has not opened its tables (the cursors then wait).
std::shared_ptr<vz::db::Session> cursorsitzung(QWidget *control);

// Runs `lesen` now and, when it could not read from the own form's session,
// once more at the control's first show if the form's session exists then.
void listeLesenUndNachlesen(QWidget *control, std::function<void()> lesen);

// The rows of a query of the program (values bound, never pasted) in
// `sitzung`; a refusal of the database is reported (glDatenfehler) and gives
// no rows. No session: no rows, nothing reported.
std::optional<QList<QList<QVariant>>> zeilenLesen(const std::shared_ptr<vz::db::Session> &sitzung,
                                                  const vz::db::Query &abfrage);

} // namespace vz::kl
