#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace vz::db {

class Session;

// Rows inserted straight into a table of the session's database inside the
// caller's open transaction level (refused without one), for a writer that
// keeps the rows it adds itself until it writes them, past any cursor's
// buffer (the preprocessing run's time values). `fields` names the fields
// every row gives; `values` holds the rows one after the other, fields.size()
// values each; the other fields take their empty values. Each value is
// converted as an append converts it (toStorage); a refused one refuses the
// call before anything is written. The rows go in the order given, up to 64
// in one statement as a cursor's save writes appended rows, under rising
// record numbers, the key columns of the table's tags computed from them.
// They are stored rows when the call returns: a cursor sees them with its
// next statement (a seek, a page), and when the caller's level rolls back
// they are gone.
Status insertAtOnce(Session &session, const QString &table, const QStringList &fields, const QList<QVariant> &values);

} // namespace vz::db
