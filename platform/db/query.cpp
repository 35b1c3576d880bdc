/*
 * Builds a statement as an ordered list of pieces, text with its values, conditions and tag rows,
 * which are recorded here and not yet turned into SQL.
 */
#include "platform/db/query.h"

namespace vz::db {

Query &Query::append(const QString &sql, const QVariantList &binds)
{
    Piece p;
    p.sql = sql;
    p.binds = binds;
    m_pieces.append(std::move(p));
    return *this;
}

Query &Query::bind(const QVariant &value)
{
    // Values belong to text pieces alone, so at the start, or after a condition or tag piece, an
    // empty text piece is opened to hold this one.
    if (m_pieces.isEmpty() || m_pieces.last().isCondition || !m_pieces.last().tag.isEmpty())
        append(QString());
    m_pieces.last().binds.append(value);
    return *this;
}

Query &Query::condition(const Condition &condition, const QString &table, const QString &qualifier)
{
    Piece p;
    p.isCondition = true;
    p.condition = condition;
    p.table = table;
    p.qualifier = qualifier;
    m_pieces.append(std::move(p));
    return *this;
}

Query &Query::tagRows(const QString &table, const QString &tag, const QString &qualifier)
{
    Piece p;
    p.table = table;
    p.qualifier = qualifier;
    p.tag = tag;
    m_pieces.append(std::move(p));
    return *this;
}

} // namespace vz::db
