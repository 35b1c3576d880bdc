#pragma once

#include "platform/db/condition.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vz::db {

// An SQL statement of a data session, written by the program (never from
// outside input): names of tables and working cursors in braces ({auftdisp},
// {curBuchen}, resolved by the session: an open alias first, then a table of
// the database; "{{" is a literal brace), values as ? markers bound in order,
// and conditions built as values, rendered for the table they name with the
// session's setansi rule (off: one text equals another when it begins with
// it, an explicit prefix test). Columns are written quoted ("auft_nr").
class Query {
public:
    Query() = default;
    explicit Query(const QString &sql, const QVariantList &binds = {}) { append(sql, binds); }

    // More text with its values.
    Query &append(const QString &sql, const QVariantList &binds = {});
    // A value for the next ? of the text appended last.
    Query &bind(const QVariant &value);
    // A condition on the columns of `table` (an alias or table name), its
    // columns qualified with `qualifier` when given (a correlation name or
    // {name}).
    Query &condition(const Condition &condition, const QString &table, const QString &qualifier = {});
    // The rows a tag of `table` holds (its condition, as its partial index has
    // it, so that the engine can read the statement through that index; TRUE
    // for a tag without one), qualified as above.
    Query &tagRows(const QString &table, const QString &tag, const QString &qualifier = {});

    struct Piece {
        QString sql;
        QVariantList binds;
        bool isCondition = false;
        Condition condition;
        QString table;
        QString qualifier;
        QString tag; // not empty: the rows of this tag of `table` (isCondition false)
    };
    const QList<Piece> &pieces() const { return m_pieces; }

private:
    QList<Piece> m_pieces;
};

} // namespace vz::db
