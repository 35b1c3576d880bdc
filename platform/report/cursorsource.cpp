#include "platform/report/cursorsource.h"

#include "platform/db/cursor.h"

namespace vz::report {

using db::Cursor;
using db::FieldDef;
using db::FieldType;
using db::Status;

namespace {

ColumnType columnType(FieldType type)
{
    switch (type) {
    case FieldType::Character: return ColumnType::Character;
    case FieldType::Numeric: return ColumnType::Numeric;
    case FieldType::Integer: return ColumnType::Integer;
    case FieldType::Double: return ColumnType::Double;
    case FieldType::Logical: return ColumnType::Logical;
    case FieldType::Date: return ColumnType::Date;
    case FieldType::DateTime: return ColumnType::DateTime;
    case FieldType::Memo:
    case FieldType::MemoBinary: return ColumnType::Memo;
    }
    return ColumnType::Character;
}

// A value as the report layer takes it: wide numbers held as their decimal
// text become doubles, binary memos their text.
QVariant reportValue(const FieldDef &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Numeric:
    case FieldType::Double: return value.toDouble();
    case FieldType::Integer: return value.toLongLong();
    case FieldType::MemoBinary: return QString::fromUtf8(value.toByteArray());
    default: return value;
    }
}

// Where a cursor stands, to put it back there.
struct Place {
    enum class Kind { Row, Bof, Eof } kind = Kind::Bof;
    qint64 recno = 0;
};

Place placeOf(const Cursor &cursor)
{
    if (cursor.onRow())
        return {Place::Kind::Row, cursor.recno()};
    return {cursor.eof() && !cursor.bof() ? Place::Kind::Eof : Place::Kind::Bof, 0};
}

void putBack(Cursor &cursor, const Place &place)
{
    switch (place.kind) {
    case Place::Kind::Row:
        (void)cursor.go(place.recno);
        break;
    case Place::Kind::Bof:
        if (cursor.first().ok() && cursor.onRow())
            (void)cursor.skip(-1);
        break;
    case Place::Kind::Eof:
        if (cursor.last().ok() && cursor.onRow())
            (void)cursor.skip(1);
        break;
    }
}

} // namespace

db::Result<CursorRowSource> CursorRowSource::read(Cursor &cursor)
{
    CursorRowSource source;
    source.m_alias = cursor.alias();
    const QList<FieldDef> &fields = cursor.table().fields;
    for (const FieldDef &f : fields)
        source.m_columns.append({f.name, columnType(f.type), f.width, f.decimals});

    const Place place = placeOf(cursor);
    Status moved = cursor.first();
    while (moved.ok() && cursor.onRow()) {
        const QList<QVariant> values = cursor.values();
        QList<QVariant> row;
        row.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            row.append(reportValue(fields[i], i < values.size() ? values[i] : QVariant()));
        source.m_rows.append(std::move(row));
        moved = cursor.skip(1);
    }
    putBack(cursor, place);
    if (!moved.ok())
        return moved.error();
    return source;
}

QVariant CursorRowSource::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

} // namespace vz::report
