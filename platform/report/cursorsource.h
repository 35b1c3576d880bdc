#pragma once

#include "platform/db/result.h"
#include "platform/report/rowsource.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vz::db {
class Cursor;
}

namespace vz::report {

// A cursor of a data session (a working cursor such as curDrucken, or an
// open table) as the rows a report runs over: the cursor's alias, its fields
// as the columns (name, type, width and decimals as declared; binary memos
// become memo columns of their text), and the rows it sees in its order and
// filter, from the first, whatever its current row. The rows are read once,
// when the source is made, and the cursor is put back where it stood;
// changes made to the cursor afterwards are not seen by the source. Values
// are what the cursor reads: texts padded to their width, numbers as double
// or integer, dates (the empty date null), logicals.
class CursorRowSource : public RowSource {
public:
    // Reads the rows of `cursor`. A row-buffered cursor writes its current
    // row first (as any move does); when that or a read fails, the cursor is
    // put back and the error returned.
    static db::Result<CursorRowSource> read(db::Cursor &cursor);

    QString alias() const override { return m_alias; }
    QList<Column> columns() const override { return m_columns; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    QString m_alias;
    QList<Column> m_columns;
    QList<QList<QVariant>> m_rows;
};

} // namespace vz::report
