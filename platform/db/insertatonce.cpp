/*
 * Turns a flat list of values into multi-row INSERT statements run inside the caller's
 * transaction. Field names are resolved to table positions, the values are brought into stored
 * form, and then the rows are bound and written in blocks. Placeholders are positional, so the
 * column list and the binding loops must keep one order: fields as the table defines them, then
 * key columns in tag order.
 */
#include "platform/db/insertatonce.h"

#include "platform/db/connection.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/driver.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QHash>
#include <QVarLengthArray>

#include <bit>
#include <cstring>

namespace vz::db {

namespace {

// Whether two given values convert alike without converting them: the same
// type and equal (a double bit for bit); never a null value.
bool gleich(const QVariant &a, const QVariant &b)
{
    // QVariant's == can convert between numeric types, so an int 1 would equal a double 1.0;
    // comparing the types first keeps them apart.
    if (a.typeId() != b.typeId() || a.isNull() || b.isNull())
        return false;
    // 0.0 and -0.0 are equal under == but differ in their bits, so here they do not share a
    // conversion.
    if (a.typeId() == QMetaType::Double)
        return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    return a == b;
}

} // namespace

// Neither commits nor rolls back: after an error in the write loop, blocks already executed stay
// in the caller's transaction.
Status insertAtOnce(Session &session, const QString &table, const QStringList &fields, const QList<QVariant> &values)
{
    if (session.transactionLevel() == 0)
        return makeError(errc::Engine,
                         QStringLiteral("„%1“: Zeilen werden nur innerhalb einer offenen Transaktion sofort geschrieben.")
                             .arg(table));
    const auto def = session.tableDef(table);
    if (!def)
        return makeError(1, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table));
    const qsizetype per = fields.size();
    // The zero test comes first because the modulo would divide by zero. An empty value list
    // passes and writes nothing.
    if (per == 0 || values.size() % per != 0)
        return makeError(errc::DataType, QStringLiteral("„%1“: %2 Werte passen nicht zu Zeilen aus %3 Feldern.")
                                             .arg(table)
                                             .arg(values.size())
                                             .arg(per));
    const qsizetype n = def->fields.size();
    QVarLengthArray<int, 32> index;
    // The reverse of index. For a table A, B, C and the fields C, A, index is {2, 0} and given is
    // {1, -1, 0}; -1 marks a field that takes its empty value.
    QVarLengthArray<qsizetype, 32> given(n, -1);
    for (const QString &name : fields) {
        const int i = def->fieldIndex(name);
        if (i < 0)
            return makeError(errc::FieldNotFound,
                             QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht.").arg(name, table));
        given[i] = index.size();
        index.append(i);
    }
    const Driver &d = session.database().driver();
    // every value's stored form, made before anything is written; a column
    // mostly repeats its value from row to row (the same person, the same
    // day), which is converted once
    QList<QVariant> stored(values.size());
    QVarLengthArray<qsizetype, 32> last(per, -1);
    for (qsizetype k = 0; k < values.size(); ++k) {
        const qsizetype j = k % per;
        // last[j] is the position of the value last converted in column j, so a repeat needs no
        // new conversion and leaves it unchanged.
        if (last[j] >= 0 && gleich(values[last[j]], values[k])) {
            stored[k] = stored[last[j]];
            continue;
        }
        auto form = d.toStorage(def->fields[index[j]], values[k]);
        if (!form)
            return form.error();
        stored[k] = std::move(*form);
        last[j] = k;
    }
    // the fields not given: their empty values' stored forms
    QList<QVariant> empty(n), emptyForms(n);
    for (qsizetype i = 0; i < n; ++i) {
        // Filled for given fields too, since the key computation below starts each row from this
        // list.
        empty[i] = emptyValue(def->fields[i]);
        if (given[i] >= 0)
            continue;
        auto form = d.toStorage(def->fields[i], empty[i]);
        if (!form)
            return form.error();
        emptyForms[i] = std::move(*form);
    }
    // a tag over a key column of its own takes its key from the row as held
    bool keyColumns = false;
    for (const TagDef &t : def->tags)
        keyColumns = keyColumns || !t.onColumns;
    int columns = int(n);
    QStringList names;
    for (const FieldDef &f : def->fields)
        names.append(Driver::quote(f.name));
    for (const TagDef &t : def->tags)
        if (!t.onColumns) {
            names.append(Driver::quote(keyColumnName(t.name)));
            ++columns;
        }
    const bool sqlite = d.engine() == Engine::Sqlite;
    // as a cursor's save: up to 64 rows a statement, fewer where SQLite would
    // bind more than 999 values, the rest in 32, 16, ... rows
    const int most = int(std::bit_floor(unsigned(qBound(1, (sqlite ? 999 : 65535) / qMax(columns, 1), 64))));
    const QString kopf = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(d.table(def->name), names.join(QStringLiteral(", ")));
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns);
    const QString one = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QHash<int, QString> texts;
    Connection &conn = session.connection();
    const qsizetype count = values.size() / per;
    QList<QVariant> held;
    for (qsizetype done = 0; done < count;) {
        int rows = most;
        // Halving a power of two ends at 1 at the latest. With 100 rows and most = 64, the blocks
        // are 64, 32 and 4, so few different statement texts arise.
        while (rows > count - done)
            rows /= 2;
        QString &sql = texts[rows];
        if (sql.isEmpty()) {
            QStringList all;
            all.fill(one, rows);
            sql = kopf + all.join(QStringLiteral(", "));
        }
        auto q = conn.prepared(sql);
        if (!q)
            return q.error();
        Statement &query = **q;
        int col = 0;
        for (qsizetype r = done; r < done + rows; ++r) {
            const QVariant *forms = stored.constData() + r * per;
            for (qsizetype i = 0; i < n; ++i)
                query.bindValue(col++, given[i] >= 0 ? forms[given[i]] : emptyForms[i]);
            if (!keyColumns)
                continue;
            // Starting again from the empty values keeps one row's values out of the next row's
            // key.
            held = empty;
            for (qsizetype j = 0; j < per; ++j) {
                QVariant h;
                auto form = d.toStorage(def->fields[index[j]], values[r * per + j], h);
                if (!form)
                    return form.error();
                held[index[j]] = std::move(h);
            }
            // Must skip the same tags in the same order as the loop that built names, or keys land
            // in the wrong columns.
            for (const TagDef &t : def->tags)
                if (!t.onColumns)
                    query.bindValue(col++, nonNullText(trimRight(t.key.keyText(held))));
        }
        if (const Status s = conn.exec(query); !s)
            return s;
        if (query.numRowsAffected() != rows)
            return makeError(errc::Engine, QStringLiteral("„%1“: es wurden %2 statt %3 Datensätze angelegt.")
                                               .arg(table)
                                               .arg(query.numRowsAffected())
                                               .arg(rows));
        done += rows;
    }
    return Status();
}

} // namespace vz::db
