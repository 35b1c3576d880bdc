#pragma once

#include "platform/db/result.h"
#include "platform/db/session.h"

#include <QLatin1StringView>
#include <QList>

// The form of a batch reading's working cursors and their making, one way for
// every kind of batch.
namespace vz::stap {

struct Cursorform {
    QLatin1StringView alias;
    const char *felder; // the data layer's field list
    QList<vz::db::WorkingTag> tags;
    const char *ordnung; // the tag in force ("": none)
};

// Makes the working cursors anew in the session (one of the alias open already
// is closed first), each standing in its order.
vz::db::Status cursorformenAnlegen(vz::db::Session &sitzung, const QList<Cursorform> &formen);

} // namespace vz::stap
