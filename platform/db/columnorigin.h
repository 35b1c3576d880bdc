#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace vz::db {

// Where the result columns of a statement come from, told by the engine
// without running it (SQLite's column metadata; PostgreSQL's description of
// the statement prepared unnamed, with one catalogue statement mapping the
// tables to their object ids): per column its name, declared type and, for a
// column that is a stored column of one of `tables` (their SQL names, as
// Session::resolve() gives them), the index of that table and the column's
// name; -1 for an expression.
struct ColumnOrigin {
    QString name;
    QMetaType type;
    int table = -1;
    QString column;
};
Result<QList<ColumnOrigin>> columnOrigins(Connection &connection, const QString &sql, const QStringList &tables);

} // namespace vz::db
