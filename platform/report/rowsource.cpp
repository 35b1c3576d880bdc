#include "platform/report/rowsource.h"

namespace vz::report {

ValueType valueType(ColumnType type)
{
    switch (type) {
    case ColumnType::Character: case ColumnType::Memo: return ValueType::Text;
    case ColumnType::Numeric: case ColumnType::Integer: case ColumnType::Double: return ValueType::Number;
    case ColumnType::Date: return ValueType::Date;
    case ColumnType::DateTime: return ValueType::DateTime;
    case ColumnType::Logical: return ValueType::Logical;
    }
    return ValueType::Text;
}

int shownDecimals(const Column &column)
{
    switch (column.type) {
    case ColumnType::Numeric: case ColumnType::Double: return qMax(column.decimals, 0);
    case ColumnType::Integer: return 0;
    default: return -1;
    }
}

QString typeLetter(ColumnType type)
{
    switch (type) {
    case ColumnType::Character: return QStringLiteral("C");
    case ColumnType::Numeric: return QStringLiteral("N");
    case ColumnType::Integer: return QStringLiteral("I");
    case ColumnType::Double: return QStringLiteral("B");
    case ColumnType::Date: return QStringLiteral("D");
    case ColumnType::DateTime: return QStringLiteral("T");
    case ColumnType::Logical: return QStringLiteral("L");
    case ColumnType::Memo: return QStringLiteral("M");
    }
    return {};
}

int columnIndex(const RowSource &source, const QString &name)
{
    const QList<Column> columns = source.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

MemoryRowSource::MemoryRowSource(QString alias, QList<Column> columns)
    : m_alias(std::move(alias)), m_columns(std::move(columns))
{
}

void MemoryRowSource::addRow(QList<QVariant> values)
{
    values.resize(m_columns.size());
    m_rows.append(std::move(values));
}

QVariant MemoryRowSource::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[row][column];
}

} // namespace vz::report
