#pragma once

#include "platform/db/condition.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QString>
#include <QVariant>

#include <optional>

// The lock primitives for numbers and running quantities. "Highest + 1"
// numbers are taken inside the save's transaction: on PostgreSQL under a
// transaction-scoped advisory lock on (table, key prefix), on SQLite under the
// immediate transaction that already excludes every other writer; a unique
// key stands behind both. Waits are bounded by the session's lock wait; a
// timeout is error 109 with the German lock message.
namespace vz::db {

class Session;

// The highest stored value of `numberField` among the rows of `table` whose
// fields equal `prefix` (the key prefix; empty: the whole table), plus one;
// `first` when there is none (or when it is higher). Must run inside an open
// transaction level of the session (the save that writes the number), which
// holds the lock until it ends; refused otherwise.
Result<qint64> nextNumber(Session &session, const QString &table, const QString &numberField,
                          const RowValues &prefix = {}, qint64 first = 1);

// Takes the number lock on (table, key prefix), the lock nextNumber() draws
// under, until the open transaction level of the session ends: whoever adds
// or draws numbers of that table and prefix waits for the holder (bounded),
// while rows, other writers and readers are not held up. PostgreSQL: a
// transaction-scoped advisory lock; SQLite: the immediate transaction already
// excludes every other writer. Refused without an open level.
Status lockNumbers(Session &session, const QString &table, const RowValues &prefix = {});
// The number locks of several key prefixes of `table` at once, in the order
// given (on PostgreSQL one statement for those this transaction does not hold
// yet): the same as lockNumbers() for each prefix.
Status lockNumbersEach(Session &session, const QString &table, const QList<RowValues> &prefixes);

// Changes a stored figure relative to what the table holds (field = field +
// delta) in the one row that `where` selects, in a transaction level of its
// own (nested in an open one), and answers the new value. Running quantities
// that several workstations change (stock, balances, counters) go through
// here, never by writing a figure computed earlier. A condition that selects
// no row or more than one row, or a result too large for the field, changes
// nothing and is refused.
Result<QVariant> addToField(Session &session, const QString &table, const QString &field, const QVariant &delta,
                            const Condition &where);
// The same for several figures of that row with one statement (each field =
// field + its delta, all or none), answering the values of the fields `read`
// names (any of the row's; empty: the first changed one) as stored after it.
Result<QList<QVariant>> addToFields(Session &session, const QString &table,
                                    const QList<std::pair<QString, QVariant>> &deltas, const Condition &where,
                                    const QStringList &read = {});

// Takes one row of a pool (the first in `orderField` order among those that
// satisfy `free`), sets `claim` in it and answers the row as stored now, in a
// transaction level of its own; on PostgreSQL rows that another transaction
// holds are skipped (FOR UPDATE SKIP LOCKED). Nothing when the pool has no
// free row.
Result<std::optional<RowValues>> claimPoolRow(Session &session, const QString &table, const Condition &free,
                                              const QString &orderField, const RowValues &claim);

// Takes `table` for sole use until the open transaction level of the session
// ends: other writers wait (bounded) or fail; readers go on. PostgreSQL: LOCK
// TABLE ... IN EXCLUSIVE MODE; SQLite: the immediate transaction already holds
// the database for this writer. Refused without an open level; a table that
// cannot be taken within the lock wait is error 109.
Status takeForSoleUse(Session &session, const QString &table);

} // namespace vz::db
