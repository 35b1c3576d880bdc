/*
 * Keeps the query of each open view beside its cursor and runs it again on demand. openView has
 * the session build the cursor and files the query in a process-wide list under a weak pointer;
 * isView and requery find it there by the cursor's address. requery fetches the whole new result
 * before it touches the cursor's table, then swaps the rows within one transaction. rowPosition
 * and goToPosition count rows from the first one, so a caller can ask for the position before a
 * requery and return to it afterwards.
 */
#include "platform/db/view.h"

#include "platform/db/cursorerrors.h"
#include "platform/db/session.h"
#include "platform/db/values.h"

#include <memory>
#include <mutex>
#include <vector>

namespace vz::db {

namespace {

// The weak pointer keeps a closed cursor from living on through this list; once it has expired,
// the next lookup removes the entry.
struct ViewEntry {
    std::weak_ptr<const Cursor> cursor;
    Query query;
};

// The mutex guards `entries`; hold it for every read and change, since the list is shared by all
// sessions of the process.
struct ViewRegistry {
    std::mutex mutex;
    std::vector<ViewEntry> entries;
};

ViewRegistry &registry()
{
    static ViewRegistry r;
    return r;
}

// The query of a view; nothing for another cursor. Entries of closed cursors
// are dropped on the way.
std::optional<Query> viewQuery(const Cursor &cursor)
{
    ViewRegistry &r = registry();
    std::lock_guard lock(r.mutex);
    std::optional<Query> found;
    std::erase_if(r.entries, [&](const ViewEntry &e) {
        // The locked pointer keeps the cursor alive during the comparison, so an expired entry
        // cannot match a new cursor that happens to get the same address.
        const auto c = e.cursor.lock();
        if (!c)
            return true;
        if (c.get() == &cursor)
            found = e.query;
        return false;
    });
    return found;
}

} // namespace

Result<Cursor *> openView(Session &session, const QString &alias, const Query &query, const QList<FieldDef> &fields,
                          const CursorOptions &options)
{
    auto c = session.createCursorFromQuery(alias, query, fields, options);
    if (!c)
        return c;
    ViewRegistry &r = registry();
    std::lock_guard lock(r.mutex);
    // Registered only once the cursor exists: a failed creation returns above and leaves no entry.
    r.entries.push_back(ViewEntry{(*c)->weak_from_this(), query});
    return c;
}

bool isView(const Cursor &cursor)
{
    return viewQuery(cursor).has_value();
}

Result<qint64> requery(Cursor &cursor)
{
    // A copy of the query, so the registry's mutex is free again while the database works.
    const std::optional<Query> query = viewQuery(cursor);
    if (!query)
        return makeError(errc::AliasNotFound,
                         QStringLiteral("„%1“ ist keine Ansicht; ihre Abfrage kann nicht erneut ausgeführt werden.")
                             .arg(cursor.alias()));
    if (cursor.hasChanges())
        return makeError(errc::ReadOnly, QStringLiteral("„%1“ enthält Änderungen, die nicht gespeichert sind; die "
                                                        "Abfrage wird nicht erneut ausgeführt.")
                                             .arg(cursor.alias()));
    Session &session = cursor.session();
    auto result = session.query(*query);
    if (!result)
        return result.error();
    const QList<FieldDef> &fields = cursor.table().fields;
    // Values are matched to fields by position, hence the equal number of columns; the names come
    // from the cursor's fields, not from the result.
    if (result->fields.size() != fields.size())
        return makeError(errc::DataType, QStringLiteral("Die Abfrage für „%1“ liefert %2 Spalten, die Ansicht hat %3 "
                                                        "Felder.")
                                             .arg(cursor.alias())
                                             .arg(result->fields.size())
                                             .arg(fields.size()));

    QStringList columns;
    QStringList markers;
    for (const FieldDef &f : fields) {
        columns.append(Driver::quote(f.name));
        markers.append(QStringLiteral("?"));
    }
    const QString alias = cursor.alias();
    const QString insert = QStringLiteral("INSERT INTO {%1} (%2) VALUES (%3)")
                               .arg(alias, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    const Engine engine = session.database().engine();

    Transaction t(session);
    if (!t.ok())
        return t.error();
    // One lambda gathers every failure, from the DELETE to the commit, into a single status, so
    // that one place below abandons the transaction.
    auto replaceRows = [&]() -> Status {
        if (auto d = session.execute(Query(QStringLiteral("DELETE FROM {%1}").arg(alias))); !d)
            return d.status();
        for (const QList<QVariant> &row : std::as_const(result->rows)) {
            QVariantList binds;
            for (int i = 0; i < fields.size(); ++i) {
                auto v = toStorage(engine, fields[i], row.value(i));
                if (!v)
                    return v.status();
                binds.append(*v);
            }
            if (auto n = session.execute(Query(insert, binds)); !n)
                return n.status();
        }
        return t.commit();
    };
    const Status s = replaceRows();
    if (!s)
        t.abandon();
    // the cursor reads its rows again (also after a failure: the old ones are back)
    const Status moved = cursor.first();
    // A failed replacement is reported before a failed move, as it is the cause the caller needs.
    if (!s)
        return s.error();
    if (!moved)
        return moved.error();
    return qint64(result->rows.size());
}

Result<qint64> rowPosition(Cursor &cursor)
{
    if (!cursor.onRow())
        return qint64(0);
    // The count moves the cursor, so its record number is kept to return to. For the third row two
    // skips are made and the position is 3.
    const qint64 recno = cursor.recno();
    if (const Status s = cursor.first(); !s)
        return s.error();
    qint64 position = 1;
    while (cursor.onRow() && cursor.recno() != recno) {
        if (const Status s = cursor.skip(); !s)
            return s.error();
        ++position;
    }
    const bool found = cursor.onRow();
    if (const Status s = cursor.go(recno); !s)
        return s.error();
    return found ? position : qint64(0);
}

Status goToPosition(Cursor &cursor, qint64 position)
{
    if (const Status s = cursor.first(); !s)
        return s;
    // Position 1 or less stays on the first row. With three rows and position 5, the third skip
    // leaves the rows and last() steps back to row 3.
    for (qint64 i = 1; i < position && cursor.onRow(); ++i) {
        if (const Status s = cursor.skip(); !s)
            return s;
        if (!cursor.onRow())
            return cursor.last();
    }
    return Status();
}

} // namespace vz::db
