#include "platform/db/cursor.h"

#include "platform/db/session.h"
#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <type_traits>

namespace vz::db {

namespace {

// Whether a field name given is the one kept from an earlier call: the same
// text. The kept name holds its characters when they are the program's own
// (not a literal), so other characters at the same place are never the same
// name; literals are compared.
bool sameName(const QString &kept, const QString &given)
{
    if (kept.size() != given.size())
        return false;
    if (kept.constData() == given.constData() && kept.data_ptr().isMutable())
        return true;
    return kept == given;
}

// The names of the last list of a thread's calls that named fields, each
// with the field it found in the table (-1: named again later in the list).
// The table is known by its owner: a table that is gone is never taken for
// another at the same place.
struct LastNames {
    std::weak_ptr<const TableDef> table;
    std::vector<std::pair<QString, int>> names;

    bool of(const std::shared_ptr<const TableDef> &t) const
    {
        return !table.owner_before(t) && !t.owner_before(table);
    }
};

LastNames &lastNames()
{
    thread_local LastNames last;
    return last;
}

// The page sizes of a scan that reads on, each about 1.4 times the one
// before: a scan reads at most that much more than it takes, and the few
// sizes keep the statements few. That is for a server, where a statement is
// a round trip; SQLite runs a statement in the process at about the cost of
// reading a row, so its pages stay at the first size and a scan reads at
// most a page less one row more than it takes.
constexpr int kPageSizes[] = {64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};

int nextPageSize(int size, Engine engine)
{
    if (engine == Engine::Sqlite)
        return kPageSizes[0];
    for (int s : kPageSizes)
        if (s > size)
            return s;
    return kPageSizes[std::size(kPageSizes) - 1];
}

Error noCurrentRow(const QString &alias)
{
    return makeError(errc::EndOfFile, QStringLiteral("„%1“ steht auf keinem Datensatz (Dateianfang oder Dateiende).")
                                          .arg(alias));
}

// The record number among a set of them bound as one value (`ids` joined by
// commas): one statement text for any number of them.
QString recnoSetSql(Engine engine, bool in)
{
    const QString column = Driver::quote(recnoColumn());
    const QString op = in ? QStringLiteral("IN") : QStringLiteral("NOT IN");
    if (engine == Engine::Sqlite)
        return QStringLiteral("%1 %2 (SELECT value FROM json_each(?))").arg(column, op);
    return QStringLiteral("%1 %2 (SELECT unnest(CAST(? AS bigint[])))").arg(column, op);
}

QString recnoSetValue(Engine engine, const QString &ids)
{
    return engine == Engine::Sqlite ? u'[' + ids + u']' : u'{' + ids + u'}';
}

QString recnoIds(const QList<qint64> &recnos)
{
    QString ids;
    for (qint64 r : recnos) {
        if (!ids.isEmpty())
            ids += u',';
        ids += QString::number(r);
    }
    return ids;
}

// Deletes the rows of `table` (its name in SQL) with these record numbers.
Status deleteRecnos(Connection &conn, const QString &table, const QList<qint64> &recnos)
{
    auto q = conn.prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, recnoSetSql(conn.engine(), true)));
    if (!q)
        return q.error();
    (*q)->bindValue(0, recnoSetValue(conn.engine(), recnoIds(recnos)));
    const Status s = conn.exec(**q);
    (*q)->finish();
    return s;
}

QString shown(const QVariant &v)
{
    QString s = v.toString();
    if (s.size() > 40)
        s = s.left(40) + QStringLiteral("…");
    return s;
}

} // namespace

bool Cursor::KeyLess::operator()(const SortKey &a, const SortKey &b) const
{
    return cursor->m_order.compare(a, b, cursor->effectiveDescending()) < 0;
}

bool Cursor::KeyLess::operator()(const SortKey &a, const BoundProbe &p) const
{
    // compareTerms answers in reading order: >= 0 lies at or after the bound
    const int c = cursor->m_order.compareTerms(a, *p.bound, cursor->effectiveDescending());
    return p.after ? c <= 0 : c < 0;
}

Cursor::Cursor(Session *session, std::shared_ptr<const TableDef> table, QString alias, QString sqlTable, bool working)
    : m_session(session), m_table(std::move(table)), m_alias(std::move(alias)), m_sqlTable(std::move(sqlTable)),
      m_working(working), m_heldStored(KeyLess{this}), m_bufferedOrder(KeyLess{this})
{
}

Cursor::~Cursor() = default;

std::shared_ptr<Connection> Cursor::connection() const
{
    return m_session->connectionPtr();
}

TextRule Cursor::textRule() const
{
    return m_session->settings().exact ? TextRule::Exact : TextRule::RightDecides;
}

bool Cursor::deletedHidden() const
{
    return m_session->settings().deleted;
}

Status Cursor::open(const CursorOptions &options)
{
    m_readOnly = options.readOnly;
    m_buffering = options.buffering;
    if (const Status s = setOrder(options.order, options.descending); !s)
        return s;
    if (const Status s = setFilter(options.filter); !s)
        return s;
    if (options.position.isValid() && m_order.tag())
        return seek(options.position, SeekMode::Prefix, false).status();
    return first();
}

// ------------------------------------------------------------ values

bool Cursor::isDeleted() const
{
    if (m_pos != Pos::Row)
        return false;
    if (const Buffered *b = currentBuffered())
        return b->deleted;
    return m_rowGone;
}

QVariant Cursor::value(int field) const
{
    if (field < 0 || field >= m_table->fields.size())
        return QVariant();
    if (m_pos != Pos::Row)
        return emptyValue(m_table->fields[field]);
    if (hasChanges())
        if (const Buffered *b = currentBuffered())
            return b->current[field];
    if (field < m_row.values.size())
        return m_row.values[field];
    return emptyValue(m_table->fields[field]);
}

QVariant Cursor::value(const QString &field) const
{
    return value(m_table->fieldIndex(field));
}

namespace {

// The index of a field named by any string (literals are mostly Latin-1 or UTF-8).
int fieldIndexOf(const TableDef &table, QAnyStringView field)
{
    return field.visit([&table](auto name) {
        if constexpr (std::is_same_v<decltype(name), QStringView>)
            return table.fieldIndex(name);
        else
            return table.fieldIndex(name.toString());
    });
}

} // namespace

QString Cursor::text(QAnyStringView field) const
{
    return value(fieldIndexOf(*m_table, field)).toString();
}

QString Cursor::trimmedText(QAnyStringView field) const
{
    return text(field).trimmed();
}

double Cursor::number(QAnyStringView field) const
{
    return value(fieldIndexOf(*m_table, field)).toDouble();
}

QDate Cursor::date(QAnyStringView field) const
{
    return value(fieldIndexOf(*m_table, field)).toDate();
}

bool Cursor::flag(QAnyStringView field) const
{
    return value(fieldIndexOf(*m_table, field)).toBool();
}

QList<QVariant> Cursor::values() const
{
    // the row's own list where it holds every field (shared, not copied)
    const qsizetype n = m_table->fields.size();
    if (m_pos == Pos::Row) {
        const Buffered *b = hasChanges() ? currentBuffered() : nullptr;
        if (b && b->current.size() == n)
            return b->current;
        if (!b && m_row.values.size() == n)
            return m_row.values;
    }
    QList<QVariant> out;
    out.reserve(m_table->fields.size());
    for (int i = 0; i < m_table->fields.size(); ++i)
        out.append(value(i));
    return out;
}

RowValues Cursor::row() const
{
    RowValues out;
    for (int i = 0; i < m_table->fields.size(); ++i)
        out.insert(m_table->fields[i].name, value(i));
    return out;
}

QVariant Cursor::oldValue(const QString &field) const
{
    const int i = m_table->fieldIndex(field);
    if (i < 0)
        return QVariant();
    if (m_pos != Pos::Row)
        return emptyValue(m_table->fields[i]);
    if (const Buffered *b = currentBuffered())
        return b->original[i];
    return m_row.values.value(i);
}

const Cursor::Buffered *Cursor::currentBuffered() const
{
    return m_pos == Pos::Row ? findBuffered(m_row.recno) : nullptr;
}

Cursor::Buffered *Cursor::currentBuffered()
{
    return m_pos == Pos::Row ? findBuffered(m_row.recno) : nullptr;
}

const Cursor::Buffered *Cursor::findBuffered(qint64 recno) const
{
    return const_cast<Cursor *>(this)->findBuffered(recno);
}

Cursor::Buffered *Cursor::findBuffered(qint64 recno)
{
    if (const qint64 i = appendedSlot(recno); i >= 0)
        return &m_appended[std::size_t(i)];
    if (m_buffer.empty())
        return nullptr;
    const auto it = m_buffer.find(recno);
    return it == m_buffer.end() ? nullptr : &it->second;
}

void Cursor::dropAppended(Buffered &b)
{
    unindexBuffered(b);
    b = Buffered();
    if (--m_appendedLive == 0)
        clearAppended();
}

void Cursor::clearAppended()
{
    m_appended.clear();
    m_appendedRun.clear();
    m_appendedLive = 0;
}

// ------------------------------------------------------------ order, filter

QString Cursor::order() const
{
    return m_order.tag() ? m_order.tag()->name : QString();
}

Status Cursor::setOrder(const QString &tag, bool descending)
{
    Order order;
    if (!tag.trimmed().isEmpty()) {
        const TagDef *t = m_table->tag(tag.trimmed());
        if (!t)
            return makeError(errc::TagNotFound, QStringLiteral("Den Tag „%1“ gibt es für „%2“ nicht.")
                                                    .arg(tag.trimmed(), m_alias));
        order = Order(*m_table, *t, connection()->driver());
    }
    m_bufferedOrder.clear();
    m_order = order;
    m_descending = descending;
    m_fetchSql.clear();
    rebuildBufferedOrder();
    m_heldStoredValid = false; // their keys are those of the order before
    if (m_pos == Pos::Row) {
        if (const Buffered *b = currentBuffered())
            m_row.key = b->key;
        else
            m_row.key.reset();
    }
    invalidatePages();
    return Status();
}

Status Cursor::setFilter(const Condition &filter)
{
    auto bound = filter.bind(*m_table);
    if (!bound)
        return bound.error();
    m_filterCondition = filter;
    m_filter = *bound;
    invalidatePages();
    return Status();
}

void Cursor::rebuildBufferedOrder()
{
    m_bufferedOrder.clear();
    for (auto &[recno, b] : m_buffer) {
        b.key = m_order.keyOf(b.current, recno);
        m_bufferedOrder.emplace(b.key, recno);
    }
    // the appended rows sorted once under the new order: all of them the run
    m_appendedRun.clear();
    for (std::size_t i = 0; i < m_appended.size(); ++i) {
        Buffered &b = m_appended[i];
        if (b.recno == 0)
            continue;
        b.key = m_order.keyOf(b.current, b.recno);
        m_appendedRun.push_back(quint32(i));
    }
    const KeyLess less{this};
    std::sort(m_appendedRun.begin(), m_appendedRun.end(),
              [&](quint32 a, quint32 b) { return less(m_appended[a].key, m_appended[b].key); });
}

void Cursor::indexBuffered(Buffered &b)
{
    b.key = m_order.keyOf(b.current, b.recno);
    if (inAppendedList(b)) {
        // an appended row mostly comes last (the table order, rows written in
        // key order) or first (read backwards): one comparison then
        const auto slot = quint32(m_appendedFirst - b.recno);
        const KeyLess less{this};
        if (m_appendedRun.empty() || less(m_appended[m_appendedRun.back()].key, b.key)) {
            m_appendedRun.push_back(slot);
            return;
        }
        if (less(b.key, m_appended[m_appendedRun.front()].key)) {
            m_appendedRun.push_front(slot);
            return;
        }
    }
    m_bufferedOrder.emplace_hint(m_bufferedOrder.end(), b.key, b.recno);
}

void Cursor::unindexBuffered(const Buffered &b)
{
    if (inAppendedList(b) && !m_appendedRun.empty()) {
        const auto slot = quint32(m_appendedFirst - b.recno);
        if (m_appendedRun.back() == slot) {
            m_appendedRun.pop_back();
            return;
        }
        if (m_appendedRun.front() == slot) {
            m_appendedRun.pop_front();
            return;
        }
        const KeyLess less{this};
        const auto it = std::lower_bound(m_appendedRun.begin(), m_appendedRun.end(), b.key,
                                         [&](quint32 s, const SortKey &k) { return less(m_appended[s].key, k); });
        if (it != m_appendedRun.end() && *it == slot) {
            m_appendedRun.erase(it);
            return;
        }
    }
    m_bufferedOrder.erase(b.key);
}

bool Cursor::visible(const Buffered &b, const BoundCondition *extra) const
{
    if (b.deleted && deletedHidden())
        return false;
    // the order's tag holds only the rows of its condition
    if (const TagDef *t = m_order.tag(); t && !t->rows.isTrue() && !t->rows.matches(b.current))
        return false;
    const TextRule rule = textRule();
    if (!m_filter.isTrue() && !m_filter.matches(b.current, rule))
        return false;
    if (extra && !extra->matches(b.current, rule))
        return false;
    return true;
}

// ------------------------------------------------------------ reading

QString Cursor::selectList() const
{
    if (m_selectList.isEmpty()) {
        const Driver &d = connection()->driver();
        QStringList cols{Driver::quote(recnoColumn())};
        for (const FieldDef &f : m_table->fields)
            cols.append(d.readExpression(f));
        m_selectList = cols.join(QStringLiteral(", "));
    }
    return m_selectList;
}

Status Cursor::conditionSql(const BoundCondition &c, ConditionSql &cache)
{
    const TextRule rule = textRule();
    if (cache.valid && cache.identity == c.identity() && cache.rule == rule)
        return Status();
    QVariantList binds;
    auto sql = c.sql(connection()->driver(), rule, binds);
    if (!sql)
        return sql.status();
    cache.held = c;
    cache.identity = c.identity();
    cache.rule = rule;
    cache.sql = *sql;
    cache.binds = binds;
    cache.valid = true;
    cache.serial = ++m_conditionSerial;
    return Status();
}

void Cursor::readValues(const Statement &q, QList<QVariant> &values) const
{
    const Driver &d = connection()->driver();
    QByteArrayView text;
    for (int i = 0; i < m_table->fields.size(); ++i) {
        const FieldDef &f = m_table->fields[i];
        // a number of up to 15 digits is the double nearest to what is stored
        if (f.type == FieldType::Numeric && !f.readsAsDecimalText() && !q.isNull(i + 1))
            values.append(QVariant(q.doubleValue(i + 1)));
        // a text padded as it is decoded
        else if (f.type == FieldType::Character && q.utf8Text(i + 1, text))
            values.append(QVariant(padUtf8(text, f.width)));
        else
            values.append(d.fromStorage(f, q.value(i + 1)));
    }
}

Cursor::Row Cursor::rowFromQuery(const Statement &q) const
{
    Row r;
    r.recno = q.int64Value(0);
    r.values.reserve(m_table->fields.size());
    readValues(q, r.values);
    return r;
}

const SortKey &Cursor::keyOf(const Row &row) const
{
    if (!row.key)
        row.key = m_order.keyOf(row.values, row.recno);
    return *row.key;
}

SortKey Cursor::keyOf(const Rows &rows, qsizetype k) const
{
    const qsizetype n = m_table->fields.size();
    return m_order.keyOf(rows.values.mid(k * n, n), rows.recnos[k]);
}

Cursor::Row Cursor::takeRow(Rows &rows, qsizetype k) const
{
    const qsizetype n = m_table->fields.size();
    Row r;
    r.recno = rows.recnos[k];
    r.values.reserve(n);
    QVariant *from = rows.values.data() + k * n;
    for (qsizetype i = 0; i < n; ++i)
        r.values.append(std::move(from[i]));
    return r;
}

QString Cursor::exclusionSql(QVariantList &binds) const
{
    if (!m_exclusionValid) {
        m_exclusionIds.clear();
        for (const auto &[recno, b] : m_buffer)
            if (recno > 0) {
                if (!m_exclusionIds.isEmpty())
                    m_exclusionIds += u',';
                m_exclusionIds += QString::number(recno);
            }
        m_exclusionValid = true;
    }
    if (m_exclusionIds.isEmpty())
        return QString();
    const Engine engine = connection()->engine();
    binds.append(recnoSetValue(engine, m_exclusionIds));
    return recnoSetSql(engine, false);
}

void Cursor::storedPendingAdded(const Buffered &b)
{
    if (b.recno <= 0)
        return;
    if (m_exclusionValid) {
        if (!m_exclusionIds.isEmpty())
            m_exclusionIds += u',';
        m_exclusionIds += QString::number(b.recno);
    }
    if (m_heldStoredValid)
        m_heldStored.emplace(m_order.keyOf(b.original, b.recno), b.recno);
}

QString Cursor::exclusionAheadSql(bool backward, const SortKey *from, int limit, QVariantList &binds) const
{
    if (!m_heldStoredValid) {
        m_heldStored.clear();
        for (const auto &[recno, b] : m_buffer)
            if (recno > 0)
                m_heldStored.emplace(m_order.keyOf(b.original, recno), recno);
        m_heldStoredValid = true;
    }
    if (m_heldStored.empty())
        return QString();
    // the nearest ones ahead, a few pages' worth: a page that still meets a
    // held row passes over it
    const int most = 4 * limit;
    QString ids;
    int n = 0;
    const auto add = [&](qint64 recno) {
        if (n++)
            ids += u',';
        ids += QString::number(recno);
    };
    if (!backward) {
        for (auto it = from ? m_heldStored.upper_bound(*from) : m_heldStored.begin();
             it != m_heldStored.end() && n < most; ++it)
            add(it->second);
    } else {
        for (auto it = from ? m_heldStored.lower_bound(*from) : m_heldStored.end(); it != m_heldStored.begin() && n < most;)
            add((--it)->second);
    }
    if (ids.isEmpty())
        return QString();
    const Engine engine = connection()->engine();
    binds.append(recnoSetValue(engine, ids));
    return recnoSetSql(engine, false);
}

Result<Cursor::Rows> Cursor::fetch(bool backward, const SortKey *from, const Order::Predicate *bound,
                                   const QVariantList &boundBinds, const BoundCondition *extra, bool excludeHeld,
                                   int limit, Rows into)
{
    auto conn = connection();
    QVariantList binds;
    // the statement's shape: which pieces it has and how each is written
    FetchShape shape;
    shape.backward = backward;
    const bool filtered = !m_filter.isTrue();
    if (filtered) {
        if (const Status s = conditionSql(m_filter, m_filterSql); !s)
            return s.error();
        binds.append(m_filterSql.binds);
        shape.filter = m_filterSql.serial;
    }
    const bool extraUsed = extra && !extra->isTrue();
    if (extraUsed) {
        if (const Status s = conditionSql(*extra, m_extraSql); !s)
            return s.error();
        binds.append(m_extraSql.binds);
        shape.extra = m_extraSql.serial;
    }
    const bool descending = effectiveDescending() != backward;
    Order::Predicate after;
    if (from) {
        after = m_order.after(*from, descending, binds);
        shape.hasAfter = true;
        shape.after = after.shape;
    }
    if (bound) {
        binds.append(boundBinds);
        shape.hasBound = true;
        shape.bound = bound->shape;
    }
    // the stored rows the buffer holds: a seek, which takes the first row it
    // reads, keeps every one out of its statement; a page the nearest ones
    // ahead of it (those behind it it cannot meet) and passes over any other
    // as it reads it (step)
    const QString exclusion =
        excludeHeld ? exclusionSql(binds) : exclusionAheadSql(backward, from, limit, binds);
    shape.exclusion = !exclusion.isEmpty();
    // the limit is part of the text (one of few sizes), so that a server
    // plans the statement once
    shape.limit = limit;

    auto cached = m_fetchSql.constFind(shape);
    if (cached == m_fetchSql.constEnd()) {
        QStringList where;
        // the rows the order's tag holds, in the text its partial index has
        if (const TagDef *t = m_order.tag(); t && !t->rows.isTrue())
            where.append(t->rows.sql());
        if (filtered)
            where.append(m_filterSql.sql);
        if (extraUsed)
            where.append(m_extraSql.sql);
        if (from)
            where.append(after.sql);
        if (bound)
            where.append(bound->sql);
        if (!exclusion.isEmpty())
            where.append(exclusion);
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), m_sqlTable);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(m_order.orderBy(descending)).arg(limit);
        if (m_fetchSql.size() > 256)
            m_fetchSql.clear();
        cached = m_fetchSql.insert(shape, sql);
    }

    auto q = conn->prepared(*cached);
    if (!q)
        return q.error();
    Statement &query = **q;
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    // the rows are taken as they come; a page or seek in the order alone
    // keeps one generic plan (its values never change the plan), a filter
    // is planned for its values (a `LIKE ?` pattern's prefix)
    const Connection::Plan plan = filtered || extraUsed ? Connection::Plan::Auto : Connection::Plan::Generic;
    // in their binary form: numbers and record numbers without a text
    if (const Status s = conn->execRowByRow(query, plan, Connection::Results::Binary); !s)
        return s.error();
    Rows rows = std::move(into);
    rows.recnos.clear();
    rows.values.clear();
    rows.recnos.reserve(limit);
    rows.values.reserve(qsizetype(limit) * m_table->fields.size());
    while (query.next()) {
        rows.recnos.append(query.int64Value(0));
        readValues(query, rows.values);
    }
    query.finish();
    if (const Status &s = query.status(); !s)
        return s.error();
    return rows;
}

const Cursor::Buffered *Cursor::nextInRun(bool backward, const SortKey *from, const BoundCondition *extra) const
{
    if (m_appendedRun.empty())
        return nullptr;
    const KeyLess less{this};
    if (!backward) {
        auto it = from ? std::upper_bound(m_appendedRun.begin(), m_appendedRun.end(), *from,
                                          [&](const SortKey &k, quint32 s) { return less(k, m_appended[s].key); })
                       : m_appendedRun.begin();
        for (; it != m_appendedRun.end(); ++it)
            if (const Buffered &b = m_appended[*it]; visible(b, extra))
                return &b;
        return nullptr;
    }
    auto it = from ? std::lower_bound(m_appendedRun.begin(), m_appendedRun.end(), *from,
                                      [&](quint32 s, const SortKey &k) { return less(m_appended[s].key, k); })
                   : m_appendedRun.end();
    while (it != m_appendedRun.begin()) {
        --it;
        if (const Buffered &b = m_appended[*it]; visible(b, extra))
            return &b;
    }
    return nullptr;
}

const Cursor::Buffered *Cursor::nextBuffered(bool backward, const SortKey *from, const BoundCondition *extra) const
{
    // the nearest of the tree's rows and of the appended run's
    const Buffered *inTree = nullptr;
    if (!m_bufferedOrder.empty()) {
        if (!backward) {
            auto it = from ? m_bufferedOrder.upper_bound(*from) : m_bufferedOrder.begin();
            for (; it != m_bufferedOrder.end() && !inTree; ++it)
                if (const Buffered *b = findBuffered(it->second); visible(*b, extra))
                    inTree = b;
        } else {
            auto it = from ? m_bufferedOrder.lower_bound(*from) : m_bufferedOrder.end();
            while (it != m_bufferedOrder.begin() && !inTree) {
                --it;
                if (const Buffered *b = findBuffered(it->second); visible(*b, extra))
                    inTree = b;
            }
        }
    }
    const Buffered *inRun = nextInRun(backward, from, extra);
    if (!inTree || !inRun)
        return inTree ? inTree : inRun;
    const bool runFirst = KeyLess{this}(inRun->key, inTree->key) != backward;
    return runFirst ? inRun : inTree;
}

const Cursor::Buffered *Cursor::firstInRunAt(const QList<QVariant> &bound, bool after) const
{
    const KeyLess less{this};
    const BoundProbe probe{&bound, after};
    auto it = std::lower_bound(m_appendedRun.begin(), m_appendedRun.end(), probe,
                               [&](quint32 s, const BoundProbe &p) { return less(m_appended[s].key, p); });
    for (; it != m_appendedRun.end(); ++it)
        if (const Buffered &b = m_appended[*it]; visible(b, nullptr))
            return &b;
    return nullptr;
}

const Cursor::Buffered *Cursor::firstBufferedAt(const QList<QVariant> &bound, bool after) const
{
    const Buffered *inTree = nullptr;
    for (auto it = m_bufferedOrder.lower_bound(BoundProbe{&bound, after}); it != m_bufferedOrder.end() && !inTree;
         ++it)
        if (const Buffered *b = findBuffered(it->second); visible(*b, nullptr))
            inTree = b;
    const Buffered *inRun = m_appendedRun.empty() ? nullptr : firstInRunAt(bound, after);
    if (!inTree || !inRun)
        return inTree ? inTree : inRun;
    return KeyLess{this}(inRun->key, inTree->key) ? inRun : inTree;
}

void Cursor::invalidatePages()
{
    // mostly they are gone already (appends one after the other)
    auto drop = [](Page &p) {
        if (p.valid || p.size != 0 || p.next != 0 || p.exhausted || p.backward || p.condition
            || p.rows.recnos.capacity() != 0 || p.rows.values.capacity() != 0)
            p = Page();
    };
    drop(m_ahead);
    drop(m_behind);
}

void Cursor::standOn(Row row)
{
    m_pos = Pos::Row;
    m_row = std::move(row);
    m_rowGone = false;
    m_noRows = false;
}

// Stands on row k of `rows`, its values moved out (into the current row's
// list where that is the cursor's own).
void Cursor::standOn(Rows &rows, qsizetype k)
{
    const qsizetype n = m_table->fields.size();
    m_pos = Pos::Row;
    m_row.recno = rows.recnos[k];
    m_row.key.reset();
    QVariant *from = rows.values.data() + k * n;
    if (m_row.values.size() == n && m_row.values.isDetached()) {
        QVariant *to = m_row.values.data();
        for (qsizetype i = 0; i < n; ++i)
            to[i] = std::move(from[i]);
    } else {
        QList<QVariant> values;
        values.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            values.append(std::move(from[i]));
        m_row.values = std::move(values);
    }
    m_rowGone = false;
    m_noRows = false;
}

void Cursor::standOnBuffered(const Buffered &b)
{
    m_pos = Pos::Row;
    m_row.recno = b.recno;
    m_row.values = b.original;
    m_row.key = b.key;
    m_rowGone = false;
    m_noRows = false;
}

void Cursor::standAt(Pos pos)
{
    m_pos = pos;
    m_row = Row();
    m_rowGone = false;
}

Status Cursor::step(bool backward, const BoundCondition *extra, const void *conditionId, bool &moved)
{
    moved = false;
    if ((!backward && m_pos == Pos::Eof) || (backward && m_pos == Pos::Bof))
        return Status();
    // the current row's key, made only when a page is read after it or the
    // buffered rows are merged
    const bool onRow = m_pos == Pos::Row;
    std::optional<SortKey> fromKey;
    auto from = [&]() -> const SortKey * {
        if (!onRow)
            return nullptr;
        if (!fromKey)
            fromKey = keyOf(m_row);
        return &*fromKey;
    };
    Page &page = backward ? m_behind : m_ahead;
    if (Page &other = backward ? m_ahead : m_behind; other.valid)
        other = Page();

    // a scan that reads on reads larger pages
    auto load = [&](const SortKey *after, bool readingOn) -> Status {
        const int size = readingOn ? nextPageSize(page.size, connection()->engine()) : m_pageSize;
        // the page's lists are filled again
        auto rows = fetch(backward, after, nullptr, {}, extra, false, size, std::move(page.rows));
        if (!rows) {
            page = Page();
            return rows.status();
        }
        page.rows = std::move(rows).value();
        page.size = size;
        page.next = 0;
        page.exhausted = page.rows.size() < size;
        page.valid = true;
        page.condition = conditionId;
        page.backward = backward;
        return Status();
    };
    if (!page.valid || page.condition != conditionId || page.backward != backward)
        if (const Status s = load(from(), false); !s)
            return s;
    for (;;) {
        bool passedOver = false;
        while (page.next < page.rows.size() && m_buffer.count(page.rows.recnos[page.next])) {
            ++page.next;
            passedOver = true;
        }
        if (page.next < page.rows.size() || page.exhausted)
            break;
        // on after the current row (the rows before it were taken, moved out
        // of the page), or after the page's last row where that was passed
        // over as a row of the buffer or the cursor stands before the first row
        if (page.rows.isEmpty() || (onRow && !passedOver)) {
            if (const Status s = load(from(), true); !s)
                return s;
        } else {
            const SortKey last = keyOf(page.rows, page.rows.size() - 1);
            if (const Status s = load(&last, true); !s)
                return s;
        }
    }
    bool stored = page.next < page.rows.size();
    const Buffered *buffered = noneBuffered() ? nullptr : nextBuffered(backward, from(), extra);
    std::optional<SortKey> storedKey;
    if (stored && buffered) {
        storedKey = keyOf(page.rows, page.next);
        const int c = m_order.compare(*storedKey, buffered->key, effectiveDescending());
        if (backward ? c > 0 : c < 0)
            buffered = nullptr;
        else
            stored = false;
    }
    if (stored) {
        standOn(page.rows, page.next);
        m_row.key = std::move(storedKey);
        ++page.next;
        moved = true;
    } else if (buffered) {
        standOnBuffered(*buffered);
        moved = true;
    } else {
        standAt(backward ? Pos::Bof : Pos::Eof);
    }
    return Status();
}

Status Cursor::leaveRow()
{
    if (m_buffering == Buffering::Row && currentBuffered())
        return saveRow();
    return Status();
}

Status Cursor::fromEnd(bool backward, const BoundCondition *extra, const void *conditionId)
{
    if (const Status s = leaveRow(); !s)
        return s;
    standAt(backward ? Pos::Eof : Pos::Bof);
    invalidatePages();
    bool moved = false;
    if (const Status s = step(backward, extra, conditionId, moved); !s)
        return s;
    m_noRows = !moved;
    return Status();
}

Status Cursor::first()
{
    return fromEnd(false, nullptr, nullptr);
}

Status Cursor::last()
{
    return fromEnd(true, nullptr, nullptr);
}

Status Cursor::skip(qint64 n)
{
    if (n == 0)
        return Status();
    if (const Status s = leaveRow(); !s)
        return s;
    const bool backward = n < 0;
    for (qint64 i = 0; i < (backward ? -n : n); ++i) {
        bool moved = false;
        if (const Status s = step(backward, nullptr, nullptr, moved); !s)
            return s;
        if (!moved)
            break;
    }
    m_noRows = false;
    return Status();
}

Result<std::optional<Cursor::Row>> Cursor::readRecno(qint64 recno)
{
    auto conn = connection();
    auto q = conn->prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(selectList(), m_sqlTable, Driver::quote(recnoColumn())));
    if (!q)
        return q.error();
    Statement &query = **q;
    query.bindValue(0, recno);
    if (const Status s = conn->exec(query); !s)
        return s.error();
    std::optional<Row> row;
    if (query.next())
        row = rowFromQuery(query);
    query.finish();
    return row;
}

Status Cursor::go(qint64 recno)
{
    if (const Status s = leaveRow(); !s)
        return s;
    if (const Buffered *b = findBuffered(recno)) {
        standOnBuffered(*b);
        invalidatePages();
        return Status();
    }
    auto row = recno > 0 ? readRecno(recno) : Result<std::optional<Row>>(std::optional<Row>());
    if (!row)
        return row.status();
    if (!row->has_value())
        return makeError(errc::RecordOutOfRange,
                         QStringLiteral("Den Datensatz %1 gibt es in „%2“ nicht.").arg(recno).arg(m_alias));
    standOn(**row);
    invalidatePages();
    return Status();
}

Status Cursor::refresh()
{
    if (m_pos != Pos::Row || m_row.recno <= 0)
        return Status();
    auto row = readRecno(m_row.recno);
    if (!row)
        return row.status();
    if (!row->has_value()) {
        m_rowGone = true;
        return Status();
    }
    const Buffered *b = currentBuffered();
    m_row.values = (*row)->values;
    if (!b)
        m_row.key.reset();
    return Status();
}

// ------------------------------------------------------------ seek

Result<bool> Cursor::seek(const QVariant &value)
{
    const DataSettings &s = m_session->settings();
    return seek(value, s.exact ? SeekMode::Exact : SeekMode::Prefix, s.nearSeek);
}

Result<bool> Cursor::seek(const QVariant &value, SeekMode mode, bool nearOnMiss)
{
    const TagDef *tag = m_order.tag();
    if (!tag)
        return makeError(errc::NoOrder,
                         QStringLiteral("Für „%1“ ist keine Sortierfolge (Tag) gesetzt; ohne sie ist keine Suche "
                                        "möglich.")
                             .arg(m_alias));
    const KeyExpression &key = tag->key;
    QList<QVariant> bound;
    bool nonTextPartial = false;
    bool partialText = false;
    QString text;
    QVariant single;
    auto wrongType = [&](const QString &kind) {
        return makeError(errc::DataType,
                         QStringLiteral("Der Suchwert „%1“ passt nicht zum Schlüssel „%2“ von „%3“ (%4).")
                             .arg(shown(value), tag->expression, m_alias, kind));
    };
    if (!key.isText()) {
        const FieldDef &f = m_table->fields[key.parts().front().field];
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar) {
            if (f.type != FieldType::Character && f.type != FieldType::Memo)
                return wrongType(QStringLiteral("kein Text"));
        }
        auto v = normalized(f, value);
        if (!v)
            return wrongType(v.error().text);
        QList<QVariant> probe;
        for (const FieldDef &field : m_table->fields)
            probe.append(emptyValue(field));
        probe[key.parts().front().field] = *v;
        single = trimRight(key.keyText(probe));
        bound.append(tag->onColumns ? m_order.termValue(0, *v) : single);
    } else {
        if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QChar)
            return wrongType(QStringLiteral("Text"));
        text = value.toString();
        if (key.width() >= 0 && characterCount(text) > key.width())
            return makeError(errc::DataType,
                             QStringLiteral("Der Suchwert „%1“ ist länger als der Schlüssel „%2“ von „%3“ (%4 Zeichen).")
                                 .arg(shown(value), tag->expression, m_alias)
                                 .arg(key.width()));
        if (!tag->onColumns) {
            bound.append(trimRight(text));
            partialText = true;
        } else {
            const KeyExpression::Split split = key.split(text);
            if (!split.valid)
                return wrongType(QStringLiteral("die Teile des Schlüssels"));
            for (int i = 0; i < split.values.size(); ++i)
                bound.append(m_order.seekValue(i, split.values[i]));
            if (split.hasPartial) {
                const int k = int(split.values.size());
                if (m_order.terms()[k].kind == Order::Kind::Text) {
                    bound.append(m_order.seekValue(k, split.partialText));
                    partialText = true;
                } else {
                    nonTextPartial = true;
                }
            }
        }
    }
    if (const Status s = leaveRow(); !s)
        return s.error();

    // an exact seek with every part given compares the parts as they sort
    const bool byTerms = mode == SeekMode::Exact && !nonTextPartial && bound.size() == m_order.terms().size();
    // rowKey() gives the row's sort key (made only when needed)
    auto matches = [&](const QList<QVariant> &row, auto &&rowKey) {
        if (byTerms)
            return m_order.compareTerms(rowKey(), bound, false) == 0;
        if (!key.isText())
            return trimRight(key.keyText(row)) == single.toString();
        const QString k = key.keyText(row);
        if (mode == SeekMode::Exact)
            return trimRight(k) == trimRight(text);
        return k.startsWith(text);
    };

    if (nonTextPartial)
        return seekScan(value, mode, nearOnMiss, bound);

    const bool descending = effectiveDescending();
    Order::Bound how = Order::Bound::AtLeast;
    if (descending) {
        how = Order::Bound::AtMost;
        if (mode == SeekMode::Prefix && partialText && !bound.isEmpty()) {
            const QString next = prefixSuccessor(bound.last().toString());
            if (next.isEmpty()) {
                bound.removeLast();
            } else {
                bound.last() = next;
                how = Order::Bound::Below;
            }
        }
    }
    QVariantList boundBinds;
    const Order::Predicate boundSql = m_order.bounded(bound, how, boundBinds);
    // a prefix seek reads the row after its row too and keeps it ahead: the
    // scan that usually follows one (the rows while the prefix holds, often
    // one) ends there without reading a page of its own
    const int limit = mode == SeekMode::Prefix ? 2 : 1;
    auto rows = fetch(false, nullptr, &boundSql, boundBinds, nullptr, true, limit);
    if (!rows)
        return rows.error();

    // the cursor's own rows within the bound
    const Buffered *buffered = firstBufferedAt(bound, how == Order::Bound::Below);
    std::optional<Row> stored;
    if (!rows->isEmpty())
        stored = takeRow(*rows, 0);
    if (stored && buffered) {
        if (m_order.compare(keyOf(*stored), buffered->key, descending) < 0) {
            buffered = nullptr;
        } else {
            // the stored row stays in the page, after the buffered one
            QVariant *to = rows->values.data();
            for (qsizetype i = 0; i < stored->values.size(); ++i)
                to[i] = std::move(stored->values[i]);
            stored.reset();
        }
    }
    bool found = false;
    if (stored)
        found = matches(stored->values, [&]() -> const SortKey & { return keyOf(*stored); });
    else if (buffered)
        found = matches(buffered->current, [&]() -> const SortKey & { return buffered->key; });
    invalidatePages();
    if (!found && !nearOnMiss) {
        standAt(Pos::Eof);
        return false;
    }
    if (stored)
        standOn(std::move(*stored));
    else if (buffered)
        standOnBuffered(*buffered);
    else
        standAt(Pos::Eof);
    // the stored rows read are those after the row it stands on (a buffered
    // row comes before them in order)
    if (limit > 1 && m_pos == Pos::Row) {
        m_ahead.exhausted = rows->size() < limit;
        m_ahead.rows = std::move(rows).value();
        m_ahead.next = stored ? 1 : 0; // a stored first row was taken
        m_ahead.valid = true;
        m_ahead.size = limit;
    }
    return found;
}

Result<bool> Cursor::seekScan(const QVariant &value, SeekMode mode, bool nearOnMiss, const QList<QVariant> &bound)
{
    // a seek value that ends inside a part that is not a text: stand on the
    // first row of the complete parts and read on while they stay equal
    const QString text = value.toString();
    const bool descending = effectiveDescending();
    QVariantList boundBinds;
    const Order::Predicate boundSql =
        m_order.bounded(bound, descending ? Order::Bound::AtMost : Order::Bound::AtLeast, boundBinds);
    auto rows = fetch(false, nullptr, &boundSql, boundBinds, nullptr, true, m_pageSize);
    if (!rows)
        return rows.error();
    invalidatePages();
    standAt(Pos::Bof);
    // the first row at or after the bound, merged with the cursor's own rows
    std::optional<Row> stored;
    if (!rows->isEmpty())
        stored = takeRow(*rows, 0);
    const Buffered *buffered = firstBufferedAt(bound, false);
    if (stored && buffered) {
        if (m_order.compare(keyOf(*stored), buffered->key, descending) < 0)
            buffered = nullptr;
        else
            stored.reset();
    }
    if (stored) {
        standOn(std::move(*stored));
        m_ahead.exhausted = rows->size() < m_pageSize;
        m_ahead.rows = std::move(rows).value();
        m_ahead.next = 1; // the first was taken
        m_ahead.valid = true;
        m_ahead.size = m_pageSize;
    } else if (buffered) {
        standOnBuffered(*buffered);
    } else {
        standAt(Pos::Eof);
        return false;
    }
    const KeyExpression &key = m_order.tag()->key;
    while (m_pos == Pos::Row) {
        if (m_order.compareTerms(keyOf(m_row), bound, descending) != 0)
            break;
        const QString k = key.keyText(values());
        const bool hit = mode == SeekMode::Exact ? trimRight(k) == trimRight(text) : k.startsWith(text);
        if (hit)
            return true;
        bool moved = false;
        if (const Status s = step(false, nullptr, nullptr, moved); !s)
            return s.error();
    }
    if (!nearOnMiss)
        standAt(Pos::Eof);
    return false;
}

// ------------------------------------------------------------ locate, count

Result<bool> Cursor::locate(const Condition &condition)
{
    auto bound = condition.bind(*m_table);
    if (!bound)
        return bound.error();
    if (const Status s = leaveRow(); !s)
        return s.error();
    m_locate = *bound;
    const BoundCondition *extra = m_locate->isTrue() ? nullptr : &*m_locate;
    standAt(Pos::Bof);
    invalidatePages();
    bool moved = false;
    if (const Status s = step(false, extra, extra ? extra->identity() : nullptr, moved); !s)
        return s.error();
    if (!moved)
        standAt(Pos::Eof);
    return moved;
}

Result<bool> Cursor::continueLocate()
{
    if (!m_locate)
        return makeError(errc::EndOfFile,
                         QStringLiteral("Für „%1“ gibt es keine Suche, die fortgesetzt werden kann.").arg(m_alias));
    if (const Status s = leaveRow(); !s)
        return s.error();
    const BoundCondition *extra = m_locate->isTrue() ? nullptr : &*m_locate;
    bool moved = false;
    if (const Status s = step(false, extra, extra ? extra->identity() : nullptr, moved); !s)
        return s.error();
    return moved;
}

Result<qint64> Cursor::count(const Condition &condition)
{
    auto bound = condition.bind(*m_table);
    if (!bound)
        return bound.error();
    auto conn = connection();
    const Driver &d = conn->driver();
    const TextRule rule = textRule();
    QStringList where;
    QVariantList binds;
    if (const TagDef *t = m_order.tag(); t && !t->rows.isTrue())
        where.append(t->rows.sql());
    for (const BoundCondition *c : {&m_filter, &*bound}) {
        if (c->isTrue())
            continue;
        auto s = c->sql(d, rule, binds);
        if (!s)
            return s.error();
        where.append(*s);
    }
    if (const QString ex = exclusionSql(binds); !ex.isEmpty())
        where.append(ex);
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(m_sqlTable);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    auto q = conn->prepared(sql);
    if (!q)
        return q.error();
    Statement &query = **q;
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (const Status s = conn->exec(query); !s)
        return s.error();
    qint64 n = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    const BoundCondition *extra = bound->isTrue() ? nullptr : &*bound;
    for (const auto &[recno, b] : m_buffer)
        if (visible(b, extra))
            ++n;
    m_appended.forEach([&](const Buffered &b) {
        if (b.recno != 0 && visible(b, extra))
            ++n;
    });
    return n;
}

// ------------------------------------------------------------ changes

Status Cursor::checkWritable() const
{
    if (m_readOnly)
        return makeError(errc::ReadOnly, QStringLiteral("„%1“ ist nur zum Lesen geöffnet und kann nicht geändert "
                                                        "werden.")
                                             .arg(m_alias));
    return Status();
}

Result<Cursor::NamedValues> Cursor::namedValues(const RowValues &values) const
{
    NamedValues out;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int i = m_table->fieldIndex(it.key());
        if (i < 0)
            return makeError(errc::FieldNotFound,
                             QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht.").arg(it.key(), m_alias));
        out.append(NamedValue{i, &it.value()});
    }
    return out;
}

Result<Cursor::NamedValues> Cursor::namedValues(FieldValues values) const
{
    NamedValues out;
    // a call that names the fields of the table as the last one did (the
    // same place in the program, mostly) takes their indexes from it
    LastNames &last = lastNames();
    if (values.size() == last.names.size() && last.of(m_table)) {
        auto c = last.names.cbegin();
        auto it = values.begin();
        for (; it != values.end(); ++it, ++c)
            if (!sameName(c->first, it->first))
                break;
        if (it == values.end()) {
            c = last.names.cbegin();
            for (it = values.begin(); it != values.end(); ++it, ++c)
                if (c->second >= 0)
                    out.append(NamedValue{c->second, &it->second});
            return out;
        }
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int i = m_table->fieldIndex(it->first);
        if (i < 0)
            return makeError(errc::FieldNotFound,
                             QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht.").arg(it->first, m_alias));
        out.append(NamedValue{i, &it->second});
    }
    // a field named again later: that value counts
    std::vector<std::pair<QString, int>> names;
    names.reserve(values.size());
    for (auto it = values.begin(); it != values.end(); ++it)
        names.emplace_back(it->first, out[qsizetype(names.size())].field);
    for (qsizetype k = out.size() - 2; k >= 0; --k)
        if (std::any_of(out.begin() + k + 1, out.end(), [&](const NamedValue &later) { return later.field == out[k].field; })) {
            names[std::size_t(k)].second = -1;
            out.remove(k);
        }
    last.table = m_table;
    last.names = std::move(names);
    return out;
}

namespace {

// Whether a value given to a field is one given before, so that it converts
// to the same: of one type, equal (a double bit for bit: -0.0 is not 0.0).
// Only values that are not null are kept (`before`) and compared (`now`).
// Types whose conversion may see more than their value (a moment's time
// zone) are always converted.
bool sameGivenValue(const QVariant &before, const QVariant &now)
{
    if (before.typeId() != now.typeId())
        return false;
    switch (now.typeId()) {
    case QMetaType::Double: {
        const double a = *static_cast<const double *>(before.constData());
        const double b = *static_cast<const double *>(now.constData());
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case QMetaType::QString:
        return *static_cast<const QString *>(before.constData()) == *static_cast<const QString *>(now.constData());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::QDate: return before == now;
    default: return false;
    }
}

// A few bits of a text or date given, cheap to take: two that differ in them
// differ (the length and three of the characters; the day), so most of the
// values kept need no comparison of the whole.
quint64 fingerprint(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return quint64(static_cast<const QDate *>(v.constData())->toJulianDay());
    const QString &s = *static_cast<const QString *>(v.constData());
    const qsizetype n = s.size();
    if (n == 0)
        return 0;
    return quint64(n) | quint64(s[0].unicode()) << 16 | quint64(s[n / 2].unicode()) << 32
        | quint64(s[n - 1].unicode()) << 48;
}

// The values kept per field of a cursor's conversions (normalizedValues).
constexpr std::size_t kConvertedPerField = 8;
// Values of a field in a row found nowhere among them, after which the cache
// of the field rests, and for how many values; then it tries one.
constexpr quint32 kMissesBeforePause = 64;
constexpr quint32 kPause = 256;

// The values named converted as the table will hold them (texts cut and
// padded, numbers rounded, widths checked): into the row's held values and,
// with `stored`, its stored forms (both by field).
//
// Per field the cache keeps the last values given (kConvertedPerField, in a
// ring: the rows a run writes cycle through a few accounts and codes) with
// what they converted to; a value given again takes that, the most recent
// looked at first. A new value takes the place of the oldest, nothing moves.
// Numbers keep one: converting them costs less than looking through several.
// A field whose values have not come again for a while (a key, a text of each
// row's own) is converted without the cache, which tries it again now and then.
template<typename Cache, typename Named>
Status convertNamed(const Driver &d, const TableDef &table, Cache &cache, std::vector<ConversionRing> &rings,
                    const Named &values, QVariant *held, QVariant *stored)
{
    const std::size_t perField = kConvertedPerField;
    if (cache.size() != std::size_t(table.fields.size()) * perField) {
        cache.assign(std::size_t(table.fields.size()) * perField, {});
        rings.assign(std::size_t(table.fields.size()), {});
    }
    for (const auto &v : values) {
        const QVariant &given = *v.value;
        ConversionRing &r = rings[std::size_t(v.field)];
        // after kMissesBeforePause values in a row found nowhere the cache
        // rests for kPause values
        const bool resting = r.misses >= kMissesBeforePause && (++r.misses - kMissesBeforePause) % kPause != 0;
        const bool keep = !resting && !given.isNull();
        const int type = given.typeId();
        const bool ring = type == QMetaType::QString || type == QMetaType::QDate;
        auto *first = cache.data() + std::size_t(v.field) * perField;
        decltype(first) hit = nullptr;
        const quint64 print = keep && ring ? fingerprint(given) : 0;
        if (keep && ring) {
            // from the most recent back; places not yet taken end the ring
            for (std::size_t j = 1; j <= perField; ++j) {
                auto *c = first + (r.next + perField - j) % perField;
                if (!c->valid)
                    break;
                if (c->print == print && sameGivenValue(c->given, given)) {
                    hit = c;
                    break;
                }
            }
        } else if (keep && first->valid && sameGivenValue(first->given, given)) {
            hit = first;
        }
        if (hit) {
            r.misses = 0;
            held[v.field] = hit->held;
            if (stored)
                stored[v.field] = hit->stored;
            continue;
        }
        // without `stored` what the field holds is enough (a text's or
        // date's stored form left to the save: kept invalid)
        auto st = stored ? d.toStorage(table.fields[v.field], given, held[v.field])
                         : toHeld(d.engine(), table.fields[v.field], given, held[v.field]);
        if (!st)
            return st.error();
        if (keep) {
            if (r.misses < kMissesBeforePause)
                ++r.misses;
            auto *c = first;
            if (ring) {
                c = first + r.next;
                r.next = (r.next + 1) % perField;
            }
            c->given = given;
            c->held = held[v.field];
            c->stored = *st;
            c->print = print;
            c->valid = true;
        }
        if (stored)
            stored[v.field] = std::move(*st);
    }
    return Status();
}

} // namespace

Result<QList<QVariant>> Cursor::normalizedValues(const NamedValues &values, QList<QVariant> base,
                                                 QList<QVariant> *stored) const
{
    if (const Status s = convertNamed(connection()->driver(), *m_table, m_lastConverted, m_conversionRings, values, base.data(),
                                      stored ? stored->data() : nullptr);
        !s)
        return s.error();
    return base;
}

const QList<QVariant> &Cursor::emptyRow() const
{
    if (m_emptyRow.isEmpty()) {
        const Driver &d = connection()->driver();
        for (const FieldDef &f : m_table->fields) {
            m_emptyRow.append(emptyValue(f));
            auto st = d.toStorage(f, m_emptyRow.last());
            m_emptyStored.append(st ? *st : QVariant());
        }
    }
    return m_emptyRow;
}

QList<int> Cursor::changedFields(const Buffered &b) const
{
    QList<int> out;
    for (int i = 0; i < b.current.size(); ++i)
        if (!(b.current[i] == b.original[i]))
            out.append(i);
    return out;
}

Status Cursor::append(const RowValues &values)
{
    return appendValues(values);
}

Status Cursor::append(FieldValues values)
{
    return appendValues(values);
}

template<typename Values>
Status Cursor::appendValues(const Values &values)
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    auto named = namedValues(values);
    if (!named)
        return named.status();
    const QList<QVariant> &empty = emptyRow();
    const Driver &driver = m_session->database().driver();
    // the row's values made where they stay: the fields named converted into
    // them, the others the empty row's. Their stored forms go with them where
    // the save binds those (an unbuffered cursor at once, PostgreSQL its
    // texts); SQLite's save binds a buffered row's values as they are held
    // (insertRows)
    const bool withStored = m_buffering == Buffering::None || driver.engine() != Engine::Sqlite;
    const qsizetype n = empty.size();
    QList<QVariant> vals(n);
    QList<QVariant> stored(withStored ? n : 0);
    QVariant *v = vals.data();
    QVariant *st = withStored ? stored.data() : nullptr;
    if (const Status s = convertNamed(driver, *m_table, m_lastConverted, m_conversionRings, *named, v, st); !s)
        return s;
    if (named->size() < n) {
        QVarLengthArray<bool, 32> given(n, false);
        for (const NamedValue &nv : *named)
            given[nv.field] = true;
        const QVariant *e = empty.constData();
        const QVariant *es = m_emptyStored.constData();
        for (qsizetype i = 0; i < n; ++i)
            if (!given[i]) {
                v[i] = e[i];
                if (st)
                    st[i] = es[i];
            }
    }
    if (const Status s = leaveRow(); !s)
        return s;
    if (m_buffering == Buffering::None) {
        Transaction t(*m_session);
        if (!t.ok())
            return t.status();
        auto recno = insertRow(vals, &stored);
        if (!recno)
            return recno.status();
        if (const Status s = t.commit(); !s)
            return s;
        refreshOnRollback();
        standOn(Row{*recno, std::move(vals), {}});
        invalidatePages();
        return Status();
    }
    // the lowest record number of the buffer, in the list of appended rows
    const qint64 recno = m_nextAppended--;
    if (m_appended.empty())
        m_appendedFirst = recno;
    Buffered &entry = m_appended.emplace_back();
    ++m_appendedLive;
    entry.recno = recno;
    entry.original = empty;
    entry.current = std::move(vals);
    entry.stored = std::move(stored);
    entry.appended = true;
    indexBuffered(entry);
    standOnBuffered(entry);
    invalidatePages();
    return Status();
}

Status Cursor::replace(const QString &field, const QVariant &value)
{
    return replace(FieldValues{{field, value}});
}

Status Cursor::replace(const RowValues &values)
{
    return replaceValues(values);
}

Status Cursor::replace(FieldValues values)
{
    return replaceValues(values);
}

template<typename Values>
Status Cursor::replaceValues(const Values &given)
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    if (m_pos != Pos::Row)
        return noCurrentRow(m_alias);
    auto named = namedValues(given);
    if (!named)
        return named.status();
    const NamedValues &values = *named;
    if (m_buffering == Buffering::None) {
        auto vals = normalizedValues(values, this->values());
        if (!vals)
            return vals.status();
        if (m_rowGone)
            return Status();
        QList<int> fields;
        for (const NamedValue &v : values)
            fields.append(v.field);
        Transaction t(*m_session);
        if (!t.ok())
            return t.status();
        auto row = updateRow(m_row.recno, *vals, fields);
        if (!row)
            return row.status();
        if (const Status s = t.commit(); !s)
            return s;
        refreshOnRollback();
        if (row->has_value())
            standOn(**row);
        else
            m_rowGone = true;
        invalidatePages();
        return Status();
    }
    const qsizetype n = m_table->fields.size();
    Buffered *b = currentBuffered();
    // A row with pending changes takes the values given into its own list
    // (converted apart first, so that a refusal leaves the row as it was),
    // which is not copied for them. A row without them held the values read
    // in every field: only the fields given now can differ from those.
    const bool imPlatz = b && b->current.size() == n;
    const bool neu = !b && m_row.values.size() == n;
    static thread_local QList<QVariant> frei;
    if (imPlatz && frei.size() < n)
        frei.resize(n);
    auto vals = normalizedValues(values, imPlatz ? std::move(frei) : this->values());
    if (!vals)
        return vals.status();
    const SortKey keyBefore = keyOf(m_row);
    if (b)
        unindexBuffered(*b);
    else
        b = &bufferCurrentRow();
    if (imPlatz) {
        for (const NamedValue &v : values)
            b->current[v.field] = std::move((*vals)[v.field]);
        frei = std::move(*vals);
    } else {
        b->current = std::move(*vals);
    }
    if (!b->stored.isEmpty()) // appended: the stored forms go with the values
        for (const NamedValue &v : values) {
            auto st = connection()->driver().toStorage(m_table->fields[v.field], b->current[v.field]);
            b->stored[v.field] = st ? *st : QVariant();
        }
    // whether the row still differs from what was read: a field given now
    // first, every field only when none of those does and a change made
    // before may still hold
    bool geaendert = b->appended || b->deleted || !b->works.isEmpty()
                     || std::any_of(values.begin(), values.end(), [&](const NamedValue &v) {
                            return !(b->current[v.field] == b->original[v.field]);
                        });
    if (!geaendert && !neu)
        geaendert = !changedFields(*b).isEmpty();
    if (!geaendert) {
        // replaced with what the row holds: no change kept
        const qint64 recno = b->recno;
        m_buffer.erase(recno);
        storedPendingChanged();
        m_row.key.reset();
    } else {
        indexBuffered(*b);
        m_row.key = b->key;
    }
    // the rows read ahead stay the neighbours of the row unless its key moved
    if (m_order.compare(keyBefore, keyOf(m_row), false) != 0)
        invalidatePages();
    return Status();
}

// An unbuffered write inside an open level: when that level rolls back, the
// cursor reads its row again.
void Cursor::refreshOnRollback()
{
    ++m_changeSerial;
    if (connection()->level() > 0)
        connection()->atRollback([w = weak_from_this()] {
            if (auto c = w.lock())
                c->refreshAfterRollback();
        });
}

// A buffer entry for the row the cursor stands on, holding its values as read.
Cursor::Buffered &Cursor::bufferCurrentRow()
{
    Buffered nb;
    nb.recno = m_row.recno;
    nb.original = m_row.values;
    nb.current = m_row.values;
    Buffered &b = m_buffer.emplace(nb.recno, std::move(nb)).first->second;
    storedPendingAdded(b);
    return b;
}

Status Cursor::remove()
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    if (m_pos != Pos::Row)
        return noCurrentRow(m_alias);
    if (m_buffering == Buffering::None) {
        if (m_rowGone)
            return Status();
        Transaction t(*m_session);
        if (!t.ok())
            return t.status();
        if (const Status s = deleteRow(m_row.recno); !s)
            return s;
        if (const Status s = t.commit(); !s)
            return s;
        refreshOnRollback();
        m_rowGone = true;
        invalidatePages();
        return Status();
    }
    Buffered *b = currentBuffered();
    if (!b) {
        b = &bufferCurrentRow();
        indexBuffered(*b);
    }
    b->deleted = true;
    // a held cursor keeps the page a scan reads: its rows held in the buffer
    // are passed over, so a scan that removes each row it reads goes on
    // without reading again
    if (m_buffering != Buffering::Table)
        invalidatePages();
    return Status();
}

Status Cursor::removeRecords(const QList<qint64> &recnos)
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    if (recnos.isEmpty())
        return Status();
    if (m_buffering == Buffering::Row) {
        const qint64 vorher = m_pos == Pos::Row ? m_row.recno : 0;
        for (qint64 r : recnos) {
            if (const Status s = go(r); !s)
                return s;
            if (const Status s = remove(); !s)
                return s;
        }
        if (vorher > 0)
            (void)go(vorher);
        return Status();
    }
    if (m_buffering == Buffering::Table) {
        // as removing them one by one, in their order (the cursor stands on
        // the last, or back on its row), but the rows not held yet are read
        // with one statement
        const qint64 vorher = m_pos == Pos::Row ? m_row.recno : 0;
        QList<qint64> lesen;
        for (qint64 r : recnos)
            if (r > 0 && !m_buffer.contains(r))
                lesen.append(r);
        QHash<qint64, Row> gelesen;
        if (!lesen.isEmpty()) {
            auto conn = connection();
            const Engine engine = conn->engine();
            auto q = conn->prepared(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selectList(), m_sqlTable, recnoSetSql(engine, true)));
            if (!q)
                return q.error();
            Statement &query = **q;
            query.bindValue(0, recnoSetValue(engine, recnoIds(lesen)));
            if (const Status s = conn->exec(query); !s)
                return s;
            while (query.next()) {
                Row row = rowFromQuery(query);
                const qint64 r = row.recno;
                gelesen.insert(r, std::move(row));
            }
            query.finish();
        }
        const Buffered *zuletzt = nullptr;
        Status ergebnis;
        for (qint64 r : recnos) {
            Buffered *b = findBuffered(r);
            if (!b) {
                const auto g = gelesen.constFind(r);
                if (g == gelesen.constEnd()) {
                    ergebnis = makeError(errc::RecordOutOfRange,
                                         QStringLiteral("Den Datensatz %1 gibt es in „%2“ nicht.").arg(r).arg(m_alias));
                    break;
                }
                Buffered nb;
                nb.recno = r;
                nb.original = g->values;
                nb.current = g->values;
                b = &m_buffer.emplace(r, std::move(nb)).first->second;
                indexBuffered(*b);
                storedPendingAdded(*b);
            }
            b->deleted = true;
            zuletzt = b;
        }
        if (zuletzt)
            standOnBuffered(*zuletzt);
        invalidatePages();
        if (!ergebnis)
            return ergebnis;
        if (vorher > 0)
            (void)go(vorher);
        return Status();
    }
    Transaction t(*m_session);
    if (!t.ok())
        return t.status();
    if (const Status s = deleteRecnos(*connection(), m_sqlTable, recnos); !s)
        return s;
    if (const Status s = t.commit(); !s)
        return s;
    refreshOnRollback();
    if (m_pos == Pos::Row && recnos.contains(m_row.recno))
        m_rowGone = true;
    invalidatePages();
    return Status();
}

Status Cursor::removeAll()
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    if (m_buffering != Buffering::None || hasChanges()) {
        // held rows: each of them, stored and appended, as removeRecords
        const Condition filter = m_filterCondition;
        if (const Status s = setFilter({}); !s)
            return s;
        QList<qint64> recnos;
        Status st = first();
        for (; st && !eof(); st = skip())
            recnos.append(recno());
        if (const Status s = setFilter(filter); !s)
            return s;
        if (!st)
            return st;
        return removeRecords(recnos);
    }
    Transaction t(*m_session);
    if (!t.ok())
        return t.status();
    auto conn = connection();
    auto q = conn->prepared(QStringLiteral("DELETE FROM %1").arg(m_sqlTable));
    if (!q)
        return q.error();
    const Status s = conn->exec(**q);
    (*q)->finish();
    if (!s)
        return s;
    if (const Status c = t.commit(); !c)
        return c;
    refreshOnRollback();
    if (m_pos == Pos::Row)
        m_rowGone = true;
    invalidatePages();
    return Status();
}

Status Cursor::recall()
{
    ++m_changeSerial;
    if (m_pos != Pos::Row)
        return noCurrentRow(m_alias);
    Buffered *b = currentBuffered();
    if (!b) {
        if (m_rowGone)
            return makeError(errc::ReadOnly, QStringLiteral("Der Datensatz von „%1“ ist bereits aus der Tabelle "
                                                            "gelöscht und lässt sich nicht zurückholen.")
                                                 .arg(m_alias));
        return Status();
    }
    b->deleted = false;
    if (!b->appended && b->works.isEmpty() && changedFields(*b).isEmpty()) {
        unindexBuffered(*b);
        m_buffer.erase(b->recno);
        storedPendingChanged();
    }
    invalidatePages();
    return Status();
}

Status Cursor::setBuffering(Buffering buffering)
{
    ++m_changeSerial;
    if (buffering == m_buffering)
        return Status();
    if (hasChanges())
        return makeError(1545, QStringLiteral("„%1“ hat noch nicht gespeicherte Änderungen; die Pufferung lässt sich "
                                              "erst nach dem Speichern oder Verwerfen ändern.")
                                   .arg(m_alias));
    m_buffering = buffering;
    return Status();
}

FieldState Cursor::fieldState(const QString &field) const
{
    const int i = m_table->fieldIndex(field);
    const Buffered *b = currentBuffered();
    if (!b || i < 0)
        return FieldState::Unchanged;
    const bool changed = !(b->current[i] == b->original[i]);
    if (b->appended)
        return changed ? FieldState::AppendedChanged : FieldState::AppendedUnchanged;
    return changed ? FieldState::Changed : FieldState::Unchanged;
}

FieldState Cursor::deletionState() const
{
    const Buffered *b = currentBuffered();
    if (!b)
        return FieldState::Unchanged;
    if (b->appended)
        return b->deleted ? FieldState::AppendedChanged : FieldState::AppendedUnchanged;
    return b->deleted ? FieldState::Changed : FieldState::Unchanged;
}

QString Cursor::fieldStates() const
{
    QString out = QString::number(int(deletionState()));
    for (const FieldDef &f : m_table->fields)
        out += QString::number(int(fieldState(f.name)));
    return out;
}

QList<qint64> Cursor::changedRows() const
{
    // stored rows by record number, then the appended ones as appended
    // (those pending again after a rollback are in the map, older than the list's)
    QList<qint64> out;
    for (const auto &[recno, b] : m_buffer)
        if (recno > 0)
            out.append(recno);
    QList<qint64> appended;
    for (auto it = m_buffer.rbegin(); it != m_buffer.rend(); ++it)
        if (it->first < 0)
            appended.append(it->first);
    const bool merge = !appended.isEmpty();
    m_appended.forEach([&](const Buffered &b) {
        if (b.recno != 0)
            appended.append(b.recno);
    });
    if (merge)
        std::sort(appended.begin(), appended.end(), std::greater<qint64>());
    out += appended;
    return out;
}

void Cursor::revert()
{
    ++m_changeSerial;
    const bool onAppended = m_pos == Pos::Row && m_row.recno < 0;
    m_buffer.clear();
    m_bufferedOrder.clear();
    clearAppended();
    storedPendingChanged();
    if (onAppended)
        standAt(Pos::Eof);
    else if (m_pos == Pos::Row)
        m_row.key.reset();
    invalidatePages();
}

Status Cursor::addPendingWork(PendingWork work)
{
    ++m_changeSerial;
    if (const Status s = checkWritable(); !s)
        return s;
    if (m_pos != Pos::Row)
        return noCurrentRow(m_alias);
    QList<int> own;
    for (const QString &name : work.ownFields) {
        const int i = m_table->fieldIndex(name);
        if (i < 0)
            return makeError(errc::FieldNotFound,
                             QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht.").arg(name, m_alias));
        own.append(i);
    }
    if (m_buffering == Buffering::None) {
        if (work.run) {
            Transaction t(*m_session);
            if (!t.ok())
                return t.status();
            if (const Status s = work.run(*m_session); !s)
                return s;
            if (const Status s = t.commit(); !s)
                return s;
            refreshOnRollback();
            if (!m_rowGone && m_row.recno > 0) {
                auto row = readRecno(m_row.recno);
                if (row && row->has_value())
                    standOn(**row);
            }
            invalidatePages();
        }
        if (work.afterCommit)
            connection()->atCommit(work.afterCommit, work.effectKey);
        return Status();
    }
    Buffered *b = currentBuffered();
    if (!b) {
        b = &bufferCurrentRow();
        indexBuffered(*b);
    }
    for (int i : own)
        if (!b->ownBase.contains(i))
            b->ownBase.insert(i, b->current[i]);
    b->works.append({++m_workSerial, std::move(work)});
    return Status();
}

qsizetype Cursor::pendingWorkCount() const
{
    qsizetype n = 0;
    for (const auto &[recno, b] : m_buffer)
        n += b.works.size();
    m_appended.forEach([&](const Buffered &b) { n += b.works.size(); });
    return n;
}

void Cursor::revertRow(qint64 recno)
{
    ++m_changeSerial;
    Buffered *b = findBuffered(recno);
    if (!b)
        return;
    if (inAppendedList(*b)) {
        dropAppended(*b);
    } else {
        unindexBuffered(*b);
        m_buffer.erase(recno);
        storedPendingChanged();
    }
    if (m_pos == Pos::Row && m_row.recno == recno) {
        if (recno < 0)
            standAt(Pos::Eof);
        else
            m_row.key.reset();
    }
    invalidatePages();
}

// ------------------------------------------------------------ writing

namespace {

// Whether a held value of a type is another's without a look at its
// characters: a text the same one (shared, not a copy), a number bit for
// bit, a date or logical equal. Only a nullable field holds null values,
// which are never the same.
bool sameHeld(int type, const QVariant &a, const QVariant &b, bool nullable)
{
    if (b.typeId() != type)
        return false;
    bool same = false;
    switch (type) {
    case QMetaType::QString: {
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        same = x.size() == y.size() && x.constData() == y.constData() && !x.isNull();
        break;
    }
    case QMetaType::Double: same = std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0; break;
    case QMetaType::QDate:
        same = *static_cast<const QDate *>(a.constData()) == *static_cast<const QDate *>(b.constData());
        break;
    case QMetaType::Bool: same = *static_cast<const bool *>(a.constData()) == *static_cast<const bool *>(b.constData()); break;
    case QMetaType::Int: same = *static_cast<const int *>(a.constData()) == *static_cast<const int *>(b.constData()); break;
    default: break;
    }
    return same && (!nullable || (!a.isNull() && !b.isNull()));
}

} // namespace

Status Cursor::bindNewRow(Statement &query, int first, const NewRow &row) const
{
    const Driver &d = m_session->database().driver();
    const bool sqlite = d.engine() == Engine::Sqlite;
    const QList<QVariant> &values = *row.values;
    const FieldDef *fields = m_table->fields.constData();
    const qsizetype emptyCount = std::min(m_emptyRow.size(), m_emptyStored.size());
    const QVariant *empty = m_emptyRow.constData();
    const QVariant *emptyStored = m_emptyStored.constData();
    int col = first;
    for (qsizetype i = 0; i < m_table->fields.size(); ++i, ++col) {
        if (row.stored && i < row.stored->size() && row.stored->at(i).isValid()) {
            query.bindValue(col, row.stored->at(i));
            continue;
        }
        const QVariant &held = values[i];
        if (sqlite) {
            const FieldDef &f = fields[i];
            const int type = held.typeId();
            // a field the row holds as the empty row does (not named when
            // appended: the same text, not a copy) binds the empty row's
            // stored form
            if (i < emptyCount && sameHeld(type, held, empty[i], f.nullable) && emptyStored[i].isValid()) {
                query.bindValue(col, emptyStored[i]);
                continue;
            }
            // SQLite takes a held text and date as their stored forms without
            // a text of their own: the characters bound where they are (the
            // statement copies them), a C field's up to its trailing blanks;
            // a number as it is held
            if (f.type == FieldType::Character && type == QMetaType::QString
                && !static_cast<const QString *>(held.constData())->isNull()) {
                const QString &t = *static_cast<const QString *>(held.constData());
                query.bindText(col, QStringView(t.constData(), withoutTrailingBlanks(t)));
                continue;
            }
            if (f.type == FieldType::Numeric && type == QMetaType::Double) {
                qint64 integer = 0;
                double real = 0;
                if (const int kind = heldNumberOnSqlite(f, held, integer, real); kind == 1) {
                    query.bindInteger(col, integer);
                    continue;
                } else if (kind == 2) {
                    query.bindReal(col, real);
                    continue;
                }
            }
            if (f.type == FieldType::Date && type == QMetaType::QDate) {
                // the rows of a save mostly repeat their dates: the text of
                // the last one is kept
                thread_local QDate lastDate;
                thread_local char16_t lastText[10];
                const QDate &day = *static_cast<const QDate *>(held.constData());
                if (day.isValid() && (day == lastDate || storedDateChars(day, lastText))) {
                    lastDate = day;
                    query.bindText(col, QStringView(lastText, 10));
                    continue;
                }
            }
        }
        auto st = d.toStorage(fields[i], held);
        if (!st)
            return st.error();
        query.bindValue(col, *st);
    }
    for (const TagDef &t : m_table->tags)
        if (!t.onColumns)
            query.bindValue(col++, nonNullText(trimRight(t.key.keyText(values))));
    return Status();
}

Result<QList<qint64>> Cursor::insertRows(const std::vector<NewRow> &rows)
{
    auto conn = connection();
    const bool sqlite = conn->engine() == Engine::Sqlite;
    if (!sqlite && rows.size() >= std::size_t(rowsCopiedFrom()))
        return copyRows(rows);
    int columns = int(m_table->fields.size());
    for (const TagDef &t : m_table->tags)
        if (!t.onColumns)
            ++columns;
    // Up to 64 rows with one statement (fewer where they would bind more than
    // 999 values on SQLite, 65,535 on PostgreSQL). SQLite: the row ids it gives
    // them follow one another in the order of the rows (the table's
    // AUTOINCREMENT is max + 1), the last of them is the last row id.
    // PostgreSQL answers the new row ids: the identity's sequence gives them
    // rising in the order the rows are inserted, which is theirs.
    // The bound is rounded down to a power of two: the statements halve from
    // it, so 2 or 4 rows go as one statement, and the texts kept are those of
    // 1, 2, 4, ... rows.
    const int most = int(std::bit_floor(unsigned(qBound(1, (sqlite ? 999 : 65535) / qMax(columns, 1), 64))));
    auto sqlFor = [&](int count) -> const QString & {
        auto it = m_insertSql.constFind(count);
        if (it != m_insertSql.constEnd())
            return *it;
        QStringList cols;
        for (const FieldDef &f : m_table->fields)
            cols.append(Driver::quote(f.name));
        for (const TagDef &t : m_table->tags)
            if (!t.onColumns)
                cols.append(Driver::quote(keyColumnName(t.name)));
        QStringList marks;
        marks.fill(QStringLiteral("?"), columns);
        const QString one = u'(' + marks.join(QStringLiteral(", ")) + u')';
        QStringList all;
        all.fill(one, count);
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(m_sqlTable, cols.join(QStringLiteral(", ")), all.join(QStringLiteral(", ")));
        if (!sqlite)
            sql += QStringLiteral(" RETURNING ") + Driver::quote(recnoColumn());
        return *m_insertSql.insert(count, sql);
    };
    // the new record numbers written into the answer as each statement gives them
    QList<qint64> recnos;
    recnos.reserve(qsizetype(rows.size()));
    std::size_t done = 0;
    while (done < rows.size()) {
        // the largest power of two that is left, so that few statements serve
        int count = most;
        while (std::size_t(count) > rows.size() - done)
            count /= 2;
        auto q = conn->prepared(sqlFor(count));
        if (!q)
            return q.error();
        Statement &query = **q;
        for (int r = 0; r < count; ++r)
            if (const Status s = bindNewRow(query, r * columns, rows[done + std::size_t(r)]); !s)
                return s.error();
        if (const Status s = conn->exec(query); !s)
            return s.error();
        const qsizetype before = recnos.size();
        if (sqlite) {
            if (query.numRowsAffected() == count) {
                const qint64 last = conn->lastInsertRowId();
                for (int r = 0; r < count; ++r)
                    recnos.append(last - count + 1 + r);
            }
        } else {
            while (query.next())
                recnos.append(query.value(0).toLongLong());
            query.finish();
            std::sort(recnos.begin() + before, recnos.end());
        }
        if (recnos.size() - before != count)
            return makeError(errc::Engine, QStringLiteral("„%1“: es wurden %2 statt %3 Datensätze angelegt.")
                                               .arg(m_alias)
                                               .arg(sqlite ? query.numRowsAffected() : recnos.size() - before)
                                               .arg(count));
        done += std::size_t(count);
    }
    return recnos;
}

namespace {

// Below it the many-row INSERTs (a round trip for up to 64 rows) cost no more
// than the draw of the numbers, the COPY and its end (three).
constexpr int kRowsCopiedFrom = 256;
std::atomic<int> rowsCopiedFromSet{0};

} // namespace

int rowsCopiedFrom()
{
    const int set = rowsCopiedFromSet.load(std::memory_order_relaxed);
    return set > 0 ? set : kRowsCopiedFrom;
}

void setRowsCopiedFrom(int rows)
{
    rowsCopiedFromSet.store(qMax(rows, 0), std::memory_order_relaxed);
}

Result<QList<qint64>> Cursor::copyRows(const std::vector<NewRow> &rows)
{
    auto conn = connection();
    const Driver &d = conn->driver();
    const qint64 count = qint64(rows.size());
    // the numbers from the table's own sequence, rising: the rows get them
    // in their order, as the INSERTs' identity gives them
    auto q = conn->prepared(QStringLiteral("SELECT nextval((SELECT pg_get_serial_sequence(?, '%1')::regclass)) "
                                           "FROM generate_series(1, ?)")
                                .arg(recnoColumn()));
    if (!q)
        return q.error();
    Statement &draw = **q;
    draw.bindValue(0, m_sqlTable);
    draw.bindValue(1, count);
    if (const Status s = conn->exec(draw); !s)
        return s.error();
    QList<qint64> recnos;
    recnos.reserve(count);
    bool withoutSequence = false;
    while (draw.next()) {
        withoutSequence = withoutSequence || draw.isNull(0);
        recnos.append(draw.int64Value(0));
    }
    draw.finish();
    if (withoutSequence)
        return makeError(errc::Engine, QStringLiteral("„%1“: die Tabelle vergibt keine Datensatznummern.").arg(m_alias));
    if (recnos.size() != count)
        return makeError(errc::Engine, QStringLiteral("„%1“: es wurden %2 statt %3 Datensatznummern vergeben.")
                                           .arg(m_alias)
                                           .arg(recnos.size())
                                           .arg(count));
    std::sort(recnos.begin(), recnos.end());

    auto it = m_insertSql.constFind(0);
    if (it == m_insertSql.constEnd()) {
        QStringList cols{Driver::quote(recnoColumn())};
        for (const FieldDef &f : m_table->fields)
            cols.append(Driver::quote(f.name));
        for (const TagDef &t : m_table->tags)
            if (!t.onColumns)
                cols.append(Driver::quote(keyColumnName(t.name)));
        it = m_insertSql.insert(0, QStringLiteral("COPY %1 (%2) FROM STDIN")
                                       .arg(m_sqlTable, cols.join(QStringLiteral(", "))));
    }
    CopyIn copy(*conn);
    if (const Status s = copy.start(*it); !s)
        return s.error();
    const FieldDef *fields = m_table->fields.constData();
    const qsizetype fieldCount = m_table->fields.size();
    for (qsizetype r = 0; r < count; ++r) {
        const NewRow &row = rows[std::size_t(r)];
        const QList<QVariant> &values = *row.values;
        copy.add(recnos[r]);
        for (qsizetype i = 0; i < fieldCount; ++i) {
            if (row.stored && i < row.stored->size() && row.stored->at(i).isValid()) {
                copy.add(row.stored->at(i));
                continue;
            }
            auto st = d.toStorage(fields[i], values[i]);
            if (!st)
                return st.error(); // the copy is aborted: nothing of it stays
            copy.add(*st);
        }
        for (const TagDef &t : m_table->tags)
            if (!t.onColumns)
                copy.add(QVariant(nonNullText(trimRight(t.key.keyText(values)))));
        copy.endRow();
    }
    qint64 stored = 0;
    if (const Status s = copy.finish(stored); !s)
        return s.error();
    if (stored != count)
        return makeError(errc::Engine, QStringLiteral("„%1“: es wurden %2 statt %3 Datensätze angelegt.")
                                           .arg(m_alias)
                                           .arg(stored)
                                           .arg(count));
    return recnos;
}

Result<qint64> Cursor::insertRow(const QList<QVariant> &values, const QList<QVariant> *stored)
{
    auto recnos = insertRows({NewRow{&values, stored}});
    if (!recnos)
        return recnos.error();
    return recnos->front();
}

Result<std::optional<Cursor::Row>> Cursor::updateRow(qint64 recno, const QList<QVariant> &values,
                                                      const QList<int> &fields)
{
    auto conn = connection();
    const Driver &d = conn->driver();
    if (fields.isEmpty())
        return readRecno(recno);
    QStringList sets;
    for (int i : fields)
        sets.append(Driver::quote(m_table->fields[i].name) + QStringLiteral(" = ?"));
    auto q = conn->prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? RETURNING %4")
                                .arg(m_sqlTable, sets.join(QStringLiteral(", ")), Driver::quote(recnoColumn()),
                                     selectList()));
    if (!q)
        return q.error();
    Statement &query = **q;
    int col = 0;
    for (int i : fields) {
        auto stored = d.toStorage(m_table->fields[i], values[i]);
        if (!stored)
            return stored.error();
        query.bindValue(col++, *stored);
    }
    query.bindValue(col++, recno);
    if (const Status s = conn->exec(query); !s)
        return s.error();
    std::optional<Row> merged;
    if (query.next())
        merged = rowFromQuery(query);
    query.finish();
    if (!merged)
        return merged;
    // maintained key columns over the changed fields: from the row as it is
    // stored now (other workstations' fields included)
    QStringList keySets;
    QVariantList keyValues;
    for (const TagDef &t : m_table->tags) {
        if (t.onColumns)
            continue;
        bool touched = false;
        for (int f : t.key.fields())
            touched = touched || fields.contains(f);
        if (!touched)
            continue;
        keySets.append(Driver::quote(keyColumnName(t.name)) + QStringLiteral(" = ?"));
        keyValues.append(nonNullText(trimRight(t.key.keyText(merged->values))));
    }
    if (!keySets.isEmpty()) {
        auto k = conn->prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(m_sqlTable, keySets.join(QStringLiteral(", ")), Driver::quote(recnoColumn())));
        if (!k)
            return k.error();
        Statement &kq = **k;
        for (int i = 0; i < keyValues.size(); ++i)
            kq.bindValue(i, keyValues[i]);
        kq.bindValue(int(keyValues.size()), recno);
        if (const Status s = conn->exec(kq); !s)
            return s.error();
        kq.finish();
    }
    return merged;
}

Status Cursor::deleteRow(qint64 recno)
{
    auto conn = connection();
    auto q = conn->prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_sqlTable, Driver::quote(recnoColumn())));
    if (!q)
        return q.error();
    (*q)->bindValue(0, recno);
    const Status s = conn->exec(**q);
    (*q)->finish();
    return s;
}

Status Cursor::save(SaveLevel level)
{
    // the list of the rows is the cursor's own, kept for the next save
    // (taken while in use: a work of the save may save the cursor again)
    std::vector<Buffered *> all = std::move(m_saveEntries);
    all.clear();
    all.reserve(m_buffer.size() + std::size_t(m_appendedLive));
    for (auto &[recno, b] : m_buffer)
        all.push_back(&b);
    m_appended.forEach([&](Buffered &b) {
        if (b.recno != 0)
            all.push_back(&b);
    });
    const Status s = writeEntries(all, level);
    all.clear();
    m_saveEntries = std::move(all);
    return s;
}

Status Cursor::saveRow()
{
    if (Buffered *b = currentBuffered())
        return writeEntries({b});
    return Status();
}

Status Cursor::writeEntries(const std::vector<Buffered *> &entries, SaveLevel level)
{
    ++m_changeSerial;
    if (entries.empty())
        return Status();
    if (const Status s = checkWritable(); !s)
        return s;
    // the rows inserted -1, -2, ... as appended: a save of appended rows
    // alone has them so already in the list of appended rows, and inserts
    // them as the list gives them
    const auto asAppended = [](const Buffered *a, const Buffered *b) { return a->recno > b->recno; };
    const bool insertsAsGiven =
        std::all_of(entries.begin(), entries.end(), [](const Buffered *e) { return e->appended && !e->deleted; })
        && std::is_sorted(entries.begin(), entries.end(), asAppended);
    std::vector<Buffered *> deletes, updates, sorted;
    if (!insertsAsGiven) {
        for (Buffered *e : entries) {
            Buffered &b = *e;
            if (b.appended) {
                if (!b.deleted)
                    sorted.push_back(&b);
            } else if (b.deleted) {
                deletes.push_back(&b);
            } else {
                updates.push_back(&b);
            }
        }
        auto byRecno = [](const Buffered *a, const Buffered *b) { return a->recno < b->recno; };
        std::sort(deletes.begin(), deletes.end(), byRecno);
        std::sort(updates.begin(), updates.end(), byRecno);
        if (!std::is_sorted(sorted.begin(), sorted.end(), asAppended))
            std::sort(sorted.begin(), sorted.end(), asAppended);
    }
    const std::vector<Buffered *> &inserts = insertsAsGiven ? entries : sorted;

    // the work bound to the rows written (an appended row marked deleted is
    // never written, nor is its work run), in the order it was queued
    std::vector<const std::pair<quint64, PendingWork> *> works;
    bool ownFields = false;
    for (const Buffered *e : entries) {
        const Buffered &b = *e;
        ownFields = ownFields || !b.ownBase.isEmpty();
        if (!(b.appended && b.deleted))
            for (const auto &w : b.works)
                works.push_back(&w);
    }
    std::sort(works.begin(), works.end(), [](const auto *a, const auto *b) { return a->first < b->first; });
    auto runWorks = [&](WorkStage stage) -> Status {
        for (const auto *w : works)
            if (w->second.stage == stage && w->second.run)
                if (const Status s = w->second.run(*m_session); !s)
                    return s;
        return Status();
    };
    // the values a row's own write gives: the fields its work writes keep the
    // value they had when the work claimed them
    auto written = [](const Buffered &b) {
        QList<QVariant> v = b.current;
        for (auto it = b.ownBase.constBegin(); it != b.ownBase.constEnd(); ++it)
            v[it.key()] = it.value();
        return v;
    };

    auto conn = connection();
    // what a rollback of an enclosing level needs to make the rows pending again
    const bool enclosed = conn->level() > 0;
    const qint64 current = m_pos == Pos::Row ? m_row.recno : 0;
    std::optional<Row> currentWritten;
    qint64 currentStored = 0; // its record number in the table
    bool readAfterWorkOnly = false; // currentWritten holds no row read yet
    QHash<qint64, qint64> newRecnos;
    {
        // the save's own level, unless the caller's open level answers for it
        std::optional<Transaction> t;
        if (level == SaveLevel::Own || !enclosed) {
            t.emplace(*m_session);
            if (!t->ok())
                return t->status();
        }
        if (const Status s = runWorks(WorkStage::BeforeRows); !s)
            return s;
        if (deletes.size() == 1) {
            if (const Status s = deleteRow(deletes.front()->recno); !s)
                return s;
        } else if (!deletes.empty()) {
            // the held removals with one statement
            QList<qint64> weg;
            weg.reserve(qsizetype(deletes.size()));
            for (const Buffered *b : deletes)
                weg.append(b->recno);
            if (const Status s = deleteRecnos(*conn, m_sqlTable, weg); !s)
                return s;
        }
        for (const Buffered *b : updates) {
            const QList<QVariant> values = b->ownBase.isEmpty() ? b->current : written(*b);
            QList<int> fields;
            for (int i = 0; i < values.size(); ++i)
                if (!(values[i] == b->original[i]))
                    fields.append(i);
            // a row whose own write is empty (its work writes every changed
            // field) is neither written nor read here; the current row is read
            // back after the work
            if (fields.isEmpty() && b->recno != current)
                continue;
            if (fields.isEmpty() && (!works.empty() || ownFields)) {
                // the current row, read back once after the work below
                currentWritten = Row{b->recno, b->current, {}};
                currentStored = b->recno;
                readAfterWorkOnly = true;
                continue;
            }
            auto row = updateRow(b->recno, values, fields);
            if (!row)
                return row.status();
            if (b->recno == current && row->has_value()) {
                currentWritten = **row;
                currentStored = b->recno;
            }
        }
        // a row whose work writes fields itself is written with the values
        // those fields held when the work claimed them, converted anew
        std::vector<QList<QVariant>> ownValues, ownStored;
        if (ownFields) { // held in place: the rows point into them
            ownValues.reserve(inserts.size());
            ownStored.reserve(inserts.size());
        }
        // the list of the rows bound is the thread's, kept for the next save
        // (taken while in use)
        static thread_local std::vector<NewRow> keptRows;
        std::vector<NewRow> rows = std::move(keptRows);
        rows.clear();
        rows.reserve(inserts.size());
        for (const Buffered *b : inserts) {
            if (b->ownBase.isEmpty()) {
                rows.push_back(NewRow{&b->current, &b->stored});
                continue;
            }
            QList<QVariant> &stored = ownStored.emplace_back(b->stored);
            for (auto it = b->ownBase.constBegin(); it != b->ownBase.constEnd(); ++it)
                if (it.key() < stored.size())
                    stored[it.key()] = QVariant();
            rows.push_back(NewRow{&ownValues.emplace_back(written(*b)), &stored});
        }
        auto recnos = insertRows(rows);
        rows.clear();
        keptRows = std::move(rows);
        if (!recnos)
            return recnos.status();
        for (std::size_t i = 0; i < inserts.size(); ++i) {
            const Buffered *b = inserts[i];
            const qint64 recno = (*recnos)[qsizetype(i)];
            if (enclosed)
                newRecnos.insert(b->recno, recno);
            if (b->recno == current) {
                currentWritten = Row{recno, b->current, {}};
                currentStored = recno;
            }
        }
        if (const Status s = runWorks(WorkStage::AfterRows); !s)
            return s;
        if (currentWritten && (!works.empty() || ownFields)) {
            // the row as the work left it in the table
            auto row = readRecno(currentStored);
            if (!row)
                return row.status();
            if (row->has_value())
                currentWritten = **row;
            else if (readAfterWorkOnly)
                currentWritten.reset(); // another workstation deleted it
        }
        // the effects of the work: after the outermost commit (this save's,
        // when no level encloses it)
        for (const auto *w : works)
            if (w->second.afterCommit)
                conn->atCommit(w->second.afterCommit, w->second.effectKey);
        if (t)
            if (const Status s = t->commit(); !s)
                return s;
    }

    auto saved = enclosed ? std::make_shared<SavedRows>() : nullptr;
    bool wasCurrent = false;
    QList<QVariant> currentValues;
    const bool all = m_buffer.size() + std::size_t(m_appendedLive) == entries.size();
    if (all) {
        // every pending row was written: the buffer goes at once, the list of
        // appended rows as a whole
        if (const Buffered *b = current != 0 ? findBuffered(current) : nullptr) {
            wasCurrent = true;
            currentValues = b->current;
        }
        if (saved) {
            saved->rows.reserve(m_buffer.size());
            for (auto &[recno, b] : m_buffer)
                saved->rows.push_back(std::move(b));
            saved->appended = m_appended.take(); // empty slots left out when restored
        }
        m_bufferedOrder.clear();
        m_buffer.clear();
        clearAppended();
    } else {
        for (Buffered *e : entries) {
            const qint64 r = e->recno;
            if (r == current) {
                wasCurrent = true;
                currentValues = e->current;
            }
            if (inAppendedList(*e)) {
                unindexBuffered(*e);
                if (saved)
                    saved->rows.push_back(std::move(*e));
                *e = Buffered();
                // the list empties only with its last row, which comes after every other of it here
                if (--m_appendedLive == 0)
                    clearAppended();
                continue;
            }
            auto it = m_buffer.find(r);
            m_bufferedOrder.erase(it->second.key);
            if (saved)
                saved->rows.push_back(std::move(it->second));
            m_buffer.erase(it);
        }
    }
    storedPendingChanged();
    if (wasCurrent) {
        if (currentWritten) {
            standOn(*currentWritten);
        } else {
            // deleted (or a row another workstation had deleted): the cursor
            // stays on it, marked deleted
            m_row.values = currentValues;
            m_rowGone = true;
        }
    }
    if (saved)
        conn->atRollback([w = weak_from_this(), saved = std::shared_ptr<const SavedRows>(std::move(saved)), newRecnos] {
            if (auto c = w.lock())
                c->restoreAfterRollback(*saved, newRecnos);
        });
    invalidatePages();
    return Status();
}

void Cursor::restoreAfterRollback(const SavedRows &saved, const QHash<qint64, qint64> &newRecnos)
{
    ++m_changeSerial;
    // what was written is gone again: the rows are pending as before; edits
    // made since then stay on top
    for (const Buffered &b : saved.rows)
        restoreRow(b, newRecnos);
    for (const std::vector<Buffered> &block : saved.appended)
        for (const Buffered &b : block)
            if (b.recno != 0)
                restoreRow(b, newRecnos);
    invalidatePages();
}

void Cursor::restoreRow(Buffered b, const QHash<qint64, qint64> &newRecnos)
{
    {
        const qint64 written = newRecnos.value(b.recno, b.recno);
        if (auto it = m_buffer.find(written); it != m_buffer.end()) {
            b.current = it->second.current;
            b.stored.clear(); // converted again from the values when written
            b.deleted = b.deleted || it->second.deleted;
            // work queued since then runs after the work written before
            for (auto &w : it->second.works)
                b.works.append(std::move(w));
            for (auto f = it->second.ownBase.constBegin(); f != it->second.ownBase.constEnd(); ++f)
                if (!b.ownBase.contains(f.key()))
                    b.ownBase.insert(f.key(), f.value());
            m_bufferedOrder.erase(it->second.key);
            m_buffer.erase(it);
        }
        if (m_pos == Pos::Row && m_row.recno == written) {
            m_row.recno = b.recno;
            m_rowGone = false;
            if (!b.appended)
                m_row.values = b.original;
        }
        const qint64 recno = b.recno;
        auto &entry = m_buffer.insert_or_assign(recno, std::move(b)).first->second;
        storedPendingChanged();
        indexBuffered(entry);
        if (m_pos == Pos::Row && m_row.recno == recno)
            m_row.key = entry.key;
    }
}

void Cursor::refreshAfterRollback()
{
    ++m_changeSerial;
    invalidatePages();
    if (m_pos != Pos::Row || currentBuffered() || m_row.recno <= 0)
        return;
    auto row = readRecno(m_row.recno);
    if (!row || !row->has_value()) {
        standAt(Pos::Eof);
        return;
    }
    standOn(**row);
}

} // namespace vz::db
