#pragma once

#include "platform/report/value.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vz::report {

// Column types as the tables declare them: C character (width), N numeric
// (width, decimals), I integer, B double (decimals), D date, T date and time,
// L logical, M memo.
enum class ColumnType { Character, Numeric, Integer, Double, Date, DateTime, Logical, Memo };

struct Column {
    QString name;
    ColumnType type = ColumnType::Character;
    int width = 0;
    int decimals = 0;

    bool operator==(const Column &) const = default;
};

// The value type of a column's values in expressions.
ValueType valueType(ColumnType type);
// The decimals a column's numbers are shown with: N and B their decimals,
// I none; -1 for columns that hold no numbers.
int shownDecimals(const Column &column);
// The type letter of a column ("C", "N", ...).
QString typeLetter(ColumnType type);

// The rows a report runs over, read by row number: the report layer's view of
// a working cursor such as curDrucken. Rows are numbered from 0 in the order
// the report prints them; a value is what the column holds in a program
// (QString, double or integer, QDate, QDateTime, bool); a null or invalid
// value counts as the empty value of the column's type (the empty date is
// null). The source must not change while a report runs over it.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The name reports use before "." ("curDrucken.betrag").
    virtual QString alias() const = 0;
    virtual QList<Column> columns() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

// The index of the column named `name` (without regard to case), or -1.
int columnIndex(const RowSource &source, const QString &name);

// Rows held in memory: for tests, sample rows and small lists built by code.
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource(QString alias, QList<Column> columns);

    // Appends a row; missing values at the end count as empty, extra ones
    // are dropped.
    void addRow(QList<QVariant> values);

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
