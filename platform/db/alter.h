#pragma once

#include "platform/db/dictionary.h"
#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Changing the columns of a stored table: adding, widening and renaming
// columns, with the database's catalogue kept in step.
namespace vz::db {

class Session;

// One change of a table's columns. Each change tests the table itself, as
// the table stands under the lock, so a change that is no longer needed is
// left out rather than refused:
//   add     when the table has no column of that name;
//   widen   when the column exists with the same type and is narrower (a
//           wider column is left alone, never narrowed);
//   rename  when the old name exists and the new one does not.
// Names compare without regard to case and must match whole.
struct ColumnChange {
    enum class Kind { Add, Widen, Rename };
    Kind kind = Kind::Add;
    // add: the new column; widen: the column with its new width (and, for N,
    // the decimals it has); rename: `field.name` is the new name.
    FieldDef field;
    QString oldName; // rename

    static ColumnChange add(FieldDef field) { return {Kind::Add, std::move(field), {}}; }
    static ColumnChange widen(FieldDef field) { return {Kind::Widen, std::move(field), {}}; }
    static ColumnChange rename(const QString &oldName, const QString &newName)
    {
        FieldDef f;
        f.name = newName;
        return {Kind::Rename, f, oldName};
    }

    bool operator==(const ColumnChange &) const = default;
};

// Whether `change` would change `table` as it stands (the tests above).
bool changeApplies(const TableDef &table, const ColumnChange &change);

// Applies `changes` to `table` in one transaction level of its own, with the
// table taken for sole use (other writers wait, bounded, or the alteration is
// refused with error 109). For each change that still applies:
//   add    ALTER TABLE ... ADD COLUMN with the column definition of its type,
//          and its catalogue row after the table's last field;
//   widen  the catalogue's width, and the column type where the engine's type
//          carries the width (PostgreSQL numeric); the key columns of tags
//          that read the field are written again for every row;
//   rename ALTER TABLE ... RENAME COLUMN, the catalogue row, and the
//          expressions of the tags that name the column.
// Answers the changes applied, in order (empty when none applied). When one
// fails, nothing of the call stays. The catalogue of the database is read
// again by the next session created on it.
Result<QList<ColumnChange>> alterTable(Session &session, const QString &table, const QList<ColumnChange> &changes);

// One change of a table's tags, tested like a column change as the table
// stands under the lock:
//   add    when the table has no tag of that name;
//   drop   when it has one;
//   renew  when it has one whose index is not in the form the tag makes now
//          (other key columns, directions, uniqueness or condition, as the
//          engine holds the index; or no index): an index made by an older
//          version;
//   condition  when it has one whose condition is not the one given (case
//          ignored): a tag declared with the rows it holds after the database
//          was made.
// Names compare without regard to case.
struct TagChange {
    enum class Kind { Add, Drop, Renew, Condition };
    Kind kind = Kind::Add;
    // add: the tag as declared (name, expression, unique, descending; its key
    // is read against the fields as stored); drop, renew: `tag.name`
    TagDef tag;

    static TagChange add(TagDef tag) { return {Kind::Add, std::move(tag)}; }
    static TagChange drop(const QString &name) { return named(Kind::Drop, name); }
    static TagChange renew(const QString &name) { return named(Kind::Renew, name); }
    // `tag`: the name and the condition as declared (empty: every row)
    static TagChange condition(TagDef tag) { return {Kind::Condition, std::move(tag)}; }

private:
    static TagChange named(Kind kind, const QString &name)
    {
        TagDef t;
        t.name = name;
        return {kind, t};
    }
};

// Whether `change` would change `table` as it stands (the tests above; for a
// renewal, whether the table has the tag: its index is compared under the lock).
bool changeApplies(const TableDef &table, const TagChange &change);

// The tags of the database's tables (as its catalogue holds them) whose index
// the engine holds in another form than the tag makes now, or not at all: by
// table name, the tags' names. One look at the engine's catalogue; nothing is
// locked or changed.
Result<QHash<QString, QStringList>> tagsToRenew(Session &session);

// Applies `changes` to the tags of `table` in one transaction level of its
// own with the table taken for sole use, as alterTable() does. For each change
// that still applies:
//   add   the tag's index (a unique index for a unique tag; over the columns
//         where the key sorts like them, otherwise over a key column of its
//         own, added and written for every stored row) and its catalogue row
//         after the table's last tag;
//   drop  its index, its key column if it has one, and its catalogue row;
//   renew its index made again in the tag's form (key column and catalogue
//         row as they are);
//   condition  its catalogue row takes the condition and its index is made
//         again over the rows it holds (a key column stays as it is).
// A catalogue made before tags had conditions gets their column first.
// Answers the changes applied, in order (empty when none applied). When one
// fails (a unique tag over a key stored twice), nothing of the call stays. The
// catalogue of the database is read again by the next session created on it.
Result<QList<TagChange>> alterTags(Session &session, const QString &table, const QList<TagChange> &changes);

// A key that more than one stored row of a table holds.
struct DuplicateKey {
    QStringList parts; // the key's parts as stored, texts without trailing blanks
    qint64 rows = 0;
};

// What makeTagUnique() found.
struct TagUniqueness {
    bool made = false;              // the tag was made unique by this call
    QList<DuplicateKey> duplicates; // why it was not, in key order
};

// Makes a stored tag of `table` unique, in a transaction level of its own
// with the table taken for sole use: its index becomes a unique index and the
// catalogue says so. A tag that is unique already is left as it is; while
// rows with the same key are stored nothing changes and they are answered
// (the key compared as the unique index compares it). A tag over columns
// that could hold NULL (a date part) cannot be made unique here and is
// refused. The catalogue of the database is read again by the next session
// created on it.
Result<TagUniqueness> makeTagUnique(Session &session, const QString &table, const QString &tag);

} // namespace vz::db
