/*
 * Draws consecutive numbers, moves stored quantities and hands out pool rows so that several
 * writers on one database neither draw the same value nor overwrite each other's changes. Table
 * and field names are checked against the table definition first and then turned into SQL with
 * bound values, run on the session's connection. The number calls and the table lock insist on a
 * transaction level the caller has already opened, because their locks must last until the
 * caller's own write is committed. The quantity and pool calls open a Transaction themselves where
 * they need one. PostgreSQL gets explicit locks, while SQLite relies on its single writer.
 */
#include "platform/db/numbers.h"

#include "platform/db/session.h"
#include "platform/db/singlestatement.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace vz::db {

namespace {

// Level 0 means that no transaction is open. A transaction-scoped lock taken then would end with
// its own statement and protect nothing, so the callers check the level before they do anything
// else.
Error noLevel(const QString &what)
{
    return makeError(errc::Engine, QStringLiteral("%1 geht nur innerhalb einer offenen Transaktion.").arg(what));
}

// The definition is shared; callers hold on to it for as long as they use the field pointers that
// fieldOf() takes from it.
Result<std::shared_ptr<const TableDef>> tableOf(Session &s, const QString &table)
{
    auto def = s.tableDef(table);
    if (!def)
        return makeError(1, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table));
    return def;
}

// Callers go on with the name in the returned definition, not with the spelling they were given,
// so SQL and lock keys carry the schema's spelling. A successful result never holds a null
// pointer.
Result<const FieldDef *> fieldOf(const TableDef &t, const QString &field)
{
    const FieldDef *f = t.field(field);
    if (!f)
        return makeError(errc::FieldNotFound,
                         QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.").arg(field, t.name));
    return f;
}

// Gate for the fields that max() and "field + ?" may work on; text, date and logical fields are
// refused by the callers.
bool isNumber(const FieldDef &f)
{
    return f.type == FieldType::Numeric || f.type == FieldType::Integer || f.type == FieldType::Double;
}

// Binds and runs a prepared statement.
Status run(Connection &c, Statement &q, const QVariantList &binds)
{
    // Values go in by position from 0, so the list has to follow the order of the ? markers in the
    // SQL text.
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    return c.exec(q);
}

} // namespace

namespace {

// The rows of a key prefix, and the name of its number lock.
struct Prefix {
    // Keeps the definition alive while the caller takes field pointers and names from it.
    std::shared_ptr<const TableDef> table;
    // Stays empty when only the lock is wanted; nextNumber() is the caller that reads it.
    BoundCondition where;
    // Two takers wait for each other when this text is the same, that is for the same table, the
    // same fields and the same values. A lock on the empty prefix therefore does not hold off a
    // lock on a longer one.
    QString lockKey;
};

// `withRows`: with the condition on the rows (the lock alone needs its name);
// `withKey`: with the lock's name (SQLite's writer needs none: the fields and
// values are only checked).
Result<Prefix> prefixOf(Session &session, const QString &table, const RowValues &prefix, bool withRows = true,
                        bool withKey = true)
{
    auto def = tableOf(session, table);
    if (!def)
        return def.error();
    if (!withRows && !withKey) {
        // the fields and values checked only: in the prefix's own order when
        // all hold (no list of names made and sorted); a refusal is found
        // again below, so that it names the field the sorted order meets first
        bool holds = true;
        for (auto it = prefix.cbegin(); it != prefix.cend() && holds; ++it) {
            auto pf = fieldOf(**def, it.key());
            holds = pf && normalized(**pf, it.value());
        }
        if (holds)
            return Prefix{*def, {}, QString()};
    }
    Condition where;
    QStringList keyParts;
    QStringList names = prefix.keys();
    // One prefix must give one key text however its names are spelled or ordered. Unsorted, two
    // writers could lock different texts for the same numbers and both go ahead.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &n : std::as_const(names)) {
        auto pf = fieldOf(**def, n);
        if (!pf)
            return pf.error();
        // The value is brought into the field's own form before it enters the condition and the
        // key, so both work with the same value. A value the field refuses ends the call here,
        // before any lock is asked for.
        auto v = normalized(**pf, prefix.value(n));
        if (!v)
            return v.error();
        if (withRows)
            where = where && Condition::eq((*pf)->name, *v);
        if (!withKey)
            continue;
        auto stored = session.database().driver().toStorage(**pf, *v);
        keyParts.append((*pf)->name + u'=' + (stored ? stored->toString() : QString()));
    }
    const Driver &d = session.database().driver();
    // For schema s, table T and the prefix B = 2, A = 1 the text is "s.T|A=1|B=2"; an empty prefix
    // gives "s.T|".
    const QString lockKey = withKey ? d.schema() + u'.' + (*def)->name + u'|' + keyParts.join(u'|') : QString();
    if (!withRows)
        return Prefix{*def, {}, lockKey};
    auto bound = where.bind(**def);
    if (!bound)
        return bound.error();
    return Prefix{*def, *bound, lockKey};
}

// Expects an open transaction level, which both callers check before they come here.
Status lockPrefix(Session &session, const Prefix &prefix)
{
    const Driver &d = session.database().driver();
    if (d.engine() != Engine::Postgres)
        return Status(); // BEGIN IMMEDIATE holds the database for this writer
    // serialises the takers of this (table, prefix) until the transaction ends
    // (held to the transaction's end: asked for once per transaction)
    Connection &c = session.connection();
    if (c.holdsTransactionLock(prefix.lockKey))
        return Status();
    // The advisory lock takes a 64-bit number, so the key text is hashed. Should two texts share a
    // hash, their takers merely wait for each other without need.
    auto q = c.prepared(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"));
    if (!q)
        return q.error();
    const Status s = run(c, **q, {prefix.lockKey});
    (*q)->finish();
    // Noted only after success; a key noted after a failed statement would make later calls skip a
    // lock that nobody holds.
    if (s)
        c.noteTransactionLock(prefix.lockKey);
    return s;
}

} // namespace

// Works in two passes: first every prefix is checked and its key built, then the keys still needed
// go out in one statement. A bad prefix anywhere in the list thus refuses the call before a single
// lock is taken. Transactions that lock overlapping prefixes should pass them in the same order,
// or each can end up waiting for the other.
Status lockNumbersEach(Session &session, const QString &table, const QList<RowValues> &prefixes)
{
    if (session.connection().level() == 0)
        return noLevel(QStringLiteral("Nummern zu sperren"));
    const bool pg = session.database().driver().engine() == Engine::Postgres;
    QStringList keys;
    keys.reserve(prefixes.size());
    for (const RowValues &prefix : prefixes) {
        // Runs on SQLite too, where no key is built, so that wrong fields or values are refused on
        // both engines.
        auto p = prefixOf(session, table, prefix, false, pg);
        if (!p)
            return p.error();
        keys.append(p->lockKey);
    }
    if (!pg)
        return Status(); // BEGIN IMMEDIATE holds the database for this writer
    Connection &c = session.connection();
    // the keys not held yet, in the order given, as one array literal
    QStringList missing;
    // A prefix given twice is sent and noted once.
    QSet<QString> seen;
    QString array;
    for (const QString &key : std::as_const(keys)) {
        if (c.holdsTransactionLock(key) || seen.contains(key))
            continue;
        seen.insert(key);
        missing.append(key);
        QString element = key;
        // The keys travel inside a quoted array literal, so backslash and quote need escaping: a"b
        // becomes "a\"b". Backslashes go first; the other way round, those added for the quotes
        // would be doubled again.
        element.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        array += (array.isEmpty() ? QStringLiteral("{\"") : QStringLiteral(",\"")) + element + u'"';
    }
    if (missing.isEmpty())
        return Status();
    // count() makes the server evaluate the lock call for each element and still answers with a
    // single row.
    auto q = c.prepared(QStringLiteral(
        "SELECT count(pg_advisory_xact_lock(hashtextextended(k, 0))) FROM unnest(?::text[]) WITH ORDINALITY AS u(k, n)"));
    if (!q)
        return q.error();
    // The loop leaves the literal open; the closing brace is added here.
    const Status s = run(c, **q, {array + u'}'});
    (*q)->finish();
    if (s)
        for (const QString &key : std::as_const(missing))
            c.noteTransactionLock(key);
    return s;
}

Status lockNumbers(Session &session, const QString &table, const RowValues &prefix)
{
    if (session.connection().level() == 0)
        return noLevel(QStringLiteral("Nummern zu sperren"));
    auto p = prefixOf(session, table, prefix, false, session.database().driver().engine() == Engine::Postgres);
    if (!p)
        return p.error();
    return lockPrefix(session, *p);
}

// Nothing is reserved: the number is only read. The caller has to write it in the same
// transaction, and before drawing the next one, since a second call without that write answers the
// same number again.
Result<qint64> nextNumber(Session &session, const QString &table, const QString &numberField, const RowValues &prefix,
                          qint64 first)
{
    Connection &c = session.connection();
    if (c.level() == 0)
        return noLevel(QStringLiteral("Eine fortlaufende Nummer zu ziehen"));
    auto p = prefixOf(session, table, prefix);
    if (!p)
        return p.error();
    const TableDef &def = *p->table;
    auto f = fieldOf(def, numberField);
    if (!f)
        return f.error();
    if (!isNumber(**f))
        return makeError(errc::DataType,
                         QStringLiteral("Das Feld „%1“ ist kein Zahlenfeld.").arg((*f)->name));
    // The lock comes before the read. In the other order two transactions could both read 41 as
    // the highest number and both go on with 42; this way the second waits and then reads what the
    // first has committed.
    if (const Status s = lockPrefix(session, *p); !s)
        return s.error();
    const Driver &d = session.database().driver();
    QVariantList binds;
    auto cond = p->where.sql(d, TextRule::Exact, binds);
    if (!cond)
        return cond.error();
    auto q = c.prepared(QStringLiteral("SELECT max(%1) FROM %2 WHERE %3")
                            .arg(Driver::quote((*f)->name), d.table(def.name), *cond));
    if (!q)
        return q.error();
    if (const Status s = run(c, **q, binds); !s)
        return s.error();
    // Starting one below `first` covers every case with one formula. With first = 100 and a stored
    // maximum of 41, highest stays 99 and the answer is 100; with a maximum of 250 it is 251.
    // Without rows max() is NULL and the answer is `first`.
    qint64 highest = first - 1;
    if ((*q)->next() && !(*q)->value(0).isNull())
        highest = qMax(highest, qint64(std::llround((*q)->value(0).toDouble())));
    (*q)->finish();
    return highest + 1;
}

// Checks all names, builds one UPDATE with RETURNING, and tries it in a guarded form where that
// saves a transaction level; otherwise, or if the guarded form changes nothing, it runs the plain
// form in its own level and judges the returned rows. The addition happens in the engine, so a
// change another writer made in the meantime is kept.
Result<QList<QVariant>> addToFields(Session &session, const QString &table,
                                    const QList<std::pair<QString, QVariant>> &deltas, const Condition &where,
                                    const QStringList &read)
{
    auto def = tableOf(session, table);
    if (!def)
        return def.error();
    if (deltas.isEmpty())
        return makeError(errc::DataType, QStringLiteral("Es ist kein Feld genannt, das sich ändern soll."));
    const Driver &d = session.database().driver();
    QVariantList binds;
    QStringList sets;
    QList<const FieldDef *> changed;
    for (const auto &[field, delta] : deltas) {
        auto f = fieldOf(**def, field);
        if (!f)
            return f.error();
        if (!isNumber(**f))
            return makeError(errc::DataType, QStringLiteral("Das Feld „%1“ ist kein Zahlenfeld.").arg((*f)->name));
        auto amount = d.toStorage(**f, delta);
        if (!amount)
            return amount.error();
        // The deltas are bound first because SET stands before WHERE in the statement.
        binds.append(*amount);
        const QString col = Driver::quote((*f)->name);
        sets.append(QStringLiteral("%1 = %1 + ?").arg(col));
        changed.append(*f);
    }
    QList<const FieldDef *> answered;
    QStringList returning;
    // An empty `read` falls back to the first changed field; the check above guarantees that there
    // is one.
    for (const QString &field : read.isEmpty() ? QStringList{deltas.front().first} : read) {
        auto f = fieldOf(**def, field);
        if (!f)
            return f.error();
        answered.append(*f);
        returning.append(d.readExpression(**f));
    }
    // the changed fields are read back too, for the width check
    for (const FieldDef *f : std::as_const(changed))
        returning.append(d.readExpression(*f));
    auto bound = where.bind(**def);
    if (!bound)
        return bound.error();
    Connection &c = session.connection();
    // Copied before the condition appends its own values to `binds`; the guards below need the
    // deltas alone.
    const QVariantList deltaBinds = binds;
    auto cond = bound->sql(d, TextRule::Exact, binds, {}, true);
    if (!cond)
        return cond.error();
    // Runs either form of the statement and collects every returned row, since the number of rows
    // decides whether the change may stand.
    const auto update = [&](const QString &sql, const QVariantList &values) -> Result<QList<QList<QVariant>>> {
        auto q = c.prepared(sql);
        if (!q)
            return q.error();
        if (const Status s = run(c, **q, values); !s)
            return s.error();
        QList<QList<QVariant>> rows;
        while ((*q)->next()) {
            QList<QVariant> row;
            for (int i = 0; i < returning.size(); ++i) {
                // The columns come as the answered fields followed by the changed ones. With A to
                // read and B and C changed, columns 0, 1 and 2 are read as A, B and C; the width
                // checks rely on the same offset.
                const FieldDef *f = i < answered.size() ? answered.at(i) : changed.at(i - answered.size());
                row.append(d.fromStorage(*f, (*q)->value(i)));
            }
            rows.append(row);
        }
        (*q)->finish();
        return rows;
    };
    const QString head = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(d.table((*def)->name), sets.join(QStringLiteral(", ")), *cond);
    const QString tail = QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));

    // Where a failed statement is undone by the engine (SQLite inside a
    // level), the update needs no level of its own when it can only change
    // what stays: it changes a row only where the condition meets exactly one
    // and every moved number is well inside its field's width (half its
    // largest whole part), so neither check below can refuse it. When it
    // changes nothing, the update runs again in its own level and says why.
    if (undoesFailedStatement(c)) {
        QStringList guards;
        QVariantList guardBinds;
        // The condition stands in the guarded statement a second time, inside the count, so its
        // values are needed a second time as well.
        auto again = bound->sql(d, TextRule::Exact, guardBinds, {}, true);
        bool guarded = bool(again);
        if (guarded)
            guards.append(QStringLiteral("(SELECT count(*) FROM %1 WHERE %2) = 1").arg(d.table((*def)->name), *again));
        for (qsizetype i = 0; i < changed.size() && guarded; ++i) {
            const FieldDef &f = *changed.at(i);
            // Whole digits the field can hold: width 10 with 2 decimals leaves 10 - 3 - 1 = 6, so
            // the guard lets through results below 500000 in absolute value. Width 5 without
            // decimals leaves 4 and a limit of 5000.
            const int whole = f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - 1; // a place for the sign
            // One changed field that does not qualify sends the whole call to the form with its
            // own level.
            guarded = f.type == FieldType::Numeric && !f.readsAsDecimalText() && whole >= 1 && whole <= 15;
            if (!guarded)
                break;
            guards.append(QStringLiteral("abs(%1 + ?) < ?").arg(Driver::quote(f.name)));
            guardBinds.append(deltaBinds.at(i));
            guardBinds.append(0.5 * std::pow(10.0, whole));
        }
        if (guarded) {
            // The bound values follow the text: deltas, condition, condition inside the count,
            // then a delta and a limit for each changed field.
            auto rows = update(head + QStringLiteral(" AND ") + guards.join(QStringLiteral(" AND ")) + tail,
                               binds + guardBinds);
            if (!rows)
                return rows.error();
            // No row here is not yet an error: the guards may have stopped a change that is still
            // allowed, such as 600000 in the field of six whole digits, and the plain form below
            // decides.
            if (rows->size() == 1) {
                for (qsizetype i = 0; i < changed.size(); ++i)
                    if (auto fits = normalized(*changed.at(i), rows->front().at(answered.size() + i)); !fits)
                        return fits.error(); // cannot happen by the guards; the caller's level rolls it back
                return rows->front().mid(0, answered.size());
            }
            if (rows->size() > 1) // cannot happen by the guards either
                return makeError(errc::RecordOutOfRange,
                                 QStringLiteral("Die Bedingung für „%1“ in der Tabelle „%2“ trifft %3 Datensätze "
                                                "statt einen.")
                                     .arg(changed.front()->name, (*def)->name)
                                     .arg(rows->size()));
        }
    }

    Transaction t(session);
    if (!t.ok())
        return t.error();
    auto updated = update(head + tail, binds);
    if (!updated)
        return updated.error();
    const QList<QList<QVariant>> &rows = *updated;
    if (rows.size() != 1) {
        // With several rows hit, the UPDATE has already changed them all; abandoning the level
        // takes that back before the error is returned.
        t.abandon();
        const QString name = changed.front()->name;
        return makeError(errc::RecordOutOfRange,
                         rows.isEmpty()
                             ? QStringLiteral("In der Tabelle „%1“ gibt es den Datensatz nicht, dessen „%2“ sich "
                                              "ändern soll.")
                                   .arg((*def)->name, name)
                             : QStringLiteral("Die Bedingung für „%1“ in der Tabelle „%2“ trifft %3 Datensätze statt "
                                              "einen; es wird nichts geändert.")
                                   .arg(name, (*def)->name)
                                   .arg(rows.size()));
    }
    // the engine keeps what fits its column; the field's width is the rule
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (auto fits = normalized(*changed.at(i), rows.front().at(answered.size() + i)); !fits) {
            t.abandon();
            return fits.error();
        }
    if (const Status s = t.commit(); !s)
        return s.error();
    // The changed fields at the end of the row served the width check only and are cut off.
    return rows.front().mid(0, answered.size());
}

Result<QVariant> addToField(Session &session, const QString &table, const QString &field, const QVariant &delta,
                            const Condition &where)
{
    auto r = addToFields(session, table, {{field, delta}}, where, {field});
    if (!r)
        return r.error();
    // Exactly one field was asked for, so a successful answer has exactly one value.
    return r->front();
}

// Picks a row by its record number, then updates that row within the same transaction. `claim` has
// to make the row fail `free`; this is not checked here, and a claim that leaves the row free
// would let the next call hand it out again.
Result<std::optional<RowValues>> claimPoolRow(Session &session, const QString &table, const Condition &free,
                                              const QString &orderField, const RowValues &claim)
{
    auto def = tableOf(session, table);
    if (!def)
        return def.error();
    auto order = fieldOf(**def, orderField);
    if (!order)
        return order.error();
    auto bound = free.bind(**def);
    if (!bound)
        return bound.error();
    // Without a claim the row would stay free and be given to the next caller too.
    if (claim.isEmpty())
        return makeError(errc::DataType, QStringLiteral("Beim Ziehen aus „%1“ ist nichts angegeben, was den "
                                                        "Datensatz als vergeben kennzeichnet.")
                                             .arg((*def)->name));
    const Driver &d = session.database().driver();
    Connection &c = session.connection();
    QVariantList binds;
    auto cond = bound->sql(d, TextRule::Exact, binds, {}, true);
    if (!cond)
        return cond.error();
    QStringList sets;
    QVariantList setBinds;
    for (auto it = claim.constBegin(); it != claim.constEnd(); ++it) {
        auto cf = fieldOf(**def, it.key());
        if (!cf)
            return cf.error();
        auto v = normalized(**cf, it.value());
        if (!v)
            return v.error();
        auto stored = d.toStorage(**cf, *v);
        if (!stored)
            return stored.error();
        sets.append(Driver::quote((*cf)->name) + QStringLiteral(" = ?"));
        setBinds.append(*stored);
    }
    Transaction t(session);
    if (!t.ok())
        return t.error();
    // Locks the picked row until the transaction ends, so no one can claim it between the SELECT
    // and the UPDATE, and lets parallel callers move on to the next row instead of queueing for
    // the same one.
    const QString lock = d.engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE SKIP LOCKED") : QString();
    // The record number as second sort term settles ties in the order field, so the choice among
    // equal rows is fixed.
    auto pick = c.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %1 LIMIT 1%5")
                               .arg(Driver::quote(recnoColumn()), d.table((*def)->name), *cond,
                                    d.orderTerm(Driver::quote((*order)->name), false), lock));
    if (!pick)
        return pick.error();
    if (const Status s = run(c, **pick, binds); !s)
        return s.error();
    const bool any = (*pick)->next();
    const qint64 recno = any ? (*pick)->value(0).toLongLong() : 0;
    (*pick)->finish();
    // An empty pool is a normal answer, not an error. On PostgreSQL it can also mean that the
    // remaining free rows are held by other transactions at this moment.
    if (!any) {
        if (const Status s = t.commit(); !s)
            return s.error();
        return std::optional<RowValues>();
    }
    QStringList cols;
    for (const FieldDef &fd : (*def)->fields)
        cols.append(d.readExpression(fd));
    auto upd = c.prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? RETURNING %4")
                              .arg(d.table((*def)->name), sets.join(QStringLiteral(", ")), Driver::quote(recnoColumn()),
                                   cols.join(QStringLiteral(", "))));
    if (!upd)
        return upd.error();
    // The record number belongs to the last marker, after the claimed values.
    setBinds.append(recno);
    if (const Status s = run(c, **upd, setBinds); !s)
        return s.error();
    // Filled from RETURNING, so it shows the row with the claim already in it.
    RowValues row;
    if ((*upd)->next())
        for (int i = 0; i < (*def)->fields.size(); ++i)
            row.insert((*def)->fields[i].name, d.fromStorage((*def)->fields[i], (*upd)->value(i)));
    (*upd)->finish();
    if (const Status s = t.commit(); !s)
        return s.error();
    return std::optional<RowValues>(row);
}

Status takeForSoleUse(Session &session, const QString &table)
{
    if (session.connection().level() == 0)
        return noLevel(QStringLiteral("Eine Tabelle allein zu nutzen"));
    auto def = tableOf(session, table);
    if (!def)
        return def.status();
    const Driver &d = session.database().driver();
    if (d.engine() == Engine::Sqlite)
        return Status(); // BEGIN IMMEDIATE holds the database for this writer
    // Plain SELECTs go on under this mode, but SELECT ... FOR UPDATE, as claimPoolRow() uses it,
    // waits like any other writer.
    return session.connection().exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(d.table((*def)->name)));
}

} // namespace vz::db
