/*
 * Changes the columns and tags of stored tables and writes the matching rows of the catalogue
 * tables vz_felder and vz_tags. The three changing entry points run inside underSoleUse, which
 * opens a transaction level, takes the table for sole use, reads its definition again and hands a
 * working copy to a callback. The callback tests the wanted changes against that copy, runs the
 * SQL and updates the copy, so that later changes in a list see the earlier ones. When something
 * changed, the cached catalogue is forgotten after the commit. A separate part compares the
 * indexes as the engine holds them with those the tags would get now, to find the ones to renew.
 */
#include "platform/db/alter.h"

#include "platform/db/connection.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/numbers.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>

namespace vz::db {

namespace {

const QString kFields = QStringLiteral("vz_felder");
// The seven placeholders are bound by position, so the value list in alterTable must keep this
// column order.
const QString kInsertField = QStringLiteral("INSERT INTO %1 (\"tabelle\", \"feld\", \"pos\", \"typ\", \"breite\", "
                                            "\"dezimalen\", \"nullbar\") VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kSetWidth = QStringLiteral("UPDATE %1 SET \"breite\" = ? WHERE \"tabelle\" = ? AND \"feld\" = ?");
const QString kTags = QStringLiteral("vz_tags");
// The two values of "abbildung" in vz_tags: the index lies on the table's own columns, or on a
// stored column that holds the finished key text.
const QString kOnColumns = QStringLiteral("spalten");
const QString kKeyColumn = QStringLiteral("schluesselspalte");

// Runs one statement with its values on the session's connection.
Status run(Connection &c, const QString &sql, const QVariantList &values)
{
    // Values are bound by position from 0, so their order must match the question marks in `sql`.
    // The statement is finished before the status goes back, whether or not it succeeded.
    auto prepared = c.prepared(sql);
    if (!prepared)
        return prepared.error();
    auto *q = *prepared;
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values[i]);
    const Status s = c.exec(*q);
    q->finish();
    return s;
}

// `expression` with every whole-word use of `oldName` (case ignored) replaced
// by `newName`; quoted texts (pictures) are left as they are.
QString renamedInExpression(const QString &expression, const QString &oldName, const QString &newName)
{
    // The lookarounds keep longer names whole: renaming "nr" leaves "kundnr", "nr_alt" and "nr2"
    // alone. With Unicode properties, umlauts count as word characters too, so "nr" is not found
    // inside "nrä" either.
    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(oldName)),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    QString plain;
    // Null outside a quoted text, otherwise the character that opened it.
    QChar quote;
    const auto flush = [&] {
        // Replaces in the collected unquoted stretch at once instead of per character, because a
        // name can be recognised only with its neighbours present.
        out += QString(plain).replace(word, newName);
        plain.clear();
    };
    // Renaming "name" to "titel" turns upper(name)+"name" into upper(titel)+"name": the quote ends
    // the first stretch, and the quoted part is copied character by character.
    for (const QChar ch : expression) {
        if (!quote.isNull()) {
            out += ch;
            // Only the character that opened the text closes it, so an apostrophe between double
            // quotes stays part of the text.
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'"' || ch == u'\'') {
            flush();
            out += ch;
            quote = ch;
        } else {
            plain += ch;
        }
    }
    // The stretch after the last quoted text, or the whole expression when it has none, is still
    // waiting here.
    flush();
    return out;
}

// Writes the key column of `tag` again for every stored row of `table`.
Status refillKeyColumn(Connection &c, const TableDef &table, const TagDef &tag)
{
    // The key column must already exist, and `tag.key` must have been parsed against the fields of
    // `table`, since its field numbers are used as indexes into them.
    const Driver &d = c.driver();
    const QList<int> used = tag.key.fields();
    // The record number comes first, so the field used[k] is found in result column k + 1.
    QStringList select{Driver::quote(recnoColumn())};
    for (int i : used)
        select.append(d.readExpression(table.fields[i]));
    // The keys are collected in memory and the query is finished before the first UPDATE, so the
    // table is not changed while it is still being read. The memory needed grows with the number
    // of rows.
    QList<QPair<qlonglong, QString>> keys;
    {
        auto prepared = c.prepared(
            QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), d.table(table.name)));
        if (!prepared)
            return prepared.error();
        auto *q = *prepared;
        if (const Status s = c.exec(*q); !s)
            return s;
        // Sized for all fields because the key addresses values by field number; only the places
        // the key reads are filled. One list serves for all rows, as those places are overwritten
        // each time.
        QList<QVariant> row(table.fields.size());
        while (q->next()) {
            for (int k = 0; k < used.size(); ++k)
                row[used[k]] = d.fromStorage(table.fields[used[k]], q->value(k + 1));
            // Trailing blanks are cut off before storing, so a key text "AB   " is kept as "AB".
            keys.append({q->value(0).toLongLong(), nonNullText(trimRight(tag.key.keyText(row)))});
        }
        q->finish();
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(d.table(table.name), Driver::quote(keyColumnName(tag.name)),
                                    Driver::quote(recnoColumn()));
    // One UPDATE per row, found by its record number. The first failure ends the loop, and the
    // rows written so far are undone with the caller's transaction level.
    for (const auto &[recno, key] : keys)
        if (const Status s = run(c, update, {key, recno}); !s)
            return s;
    return Status();
}

// The common form for changes that are refused: a field that cannot be widened as asked, or a key
// expression or condition that does not parse.
Error alterError(const QString &table, const QString &text)
{
    // Both texts go in with one call of arg, so a percent sign followed by a digit in the table
    // name is not taken for a placeholder.
    return makeError(errc::Engine, QStringLiteral("Die Tabelle „%1“: %2").arg(table, text));
}

// Makes the index of `tag` of `table` in the form the tag makes now.
Status createIndex(Connection &c, const TableDef &table, const TagDef &tag)
{
    // A tag can need more than one statement; they run in the given order up to the first failure.
    for (const QString &sql : indexDefinitions(c.driver(), table, tag))
        if (const Status s = c.exec(sql); !s)
            return s;
    return Status();
}

// Drops the index of `tag` (and the second one a unique tag over empty dates
// may have on SQLite).
Status dropIndex(Connection &c, const TableDef &table, const TagDef &tag, bool ifExists)
{
    // With `ifExists` false a missing index is an error, which is what dropping a tag uses;
    // remaking passes true so that a lost index can be built anew.
    const QString name = indexName(table.name, tag.name);
    if (const Status s = c.exec(QStringLiteral("DROP INDEX %1%2")
                                    .arg(ifExists ? QStringLiteral("IF EXISTS ") : QString(), c.driver().table(name)));
        !s)
        return s;
    // The second index exists for some tags only, so its absence is accepted whatever `ifExists`
    // says.
    return c.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(c.driver().table(Driver::emptyDateIndexName(name))));
}

// Makes the index of `tag` again in the form the tag makes now (where it is
// lost, anew).
Status remakeIndex(Connection &c, const TableDef &table, const TagDef &tag)
{
    // The old index has to go first because the new one gets the same name.
    if (const Status s = dropIndex(c, table, tag, true); !s)
        return s;
    return createIndex(c, table, tag);
}

// Takes `table` for sole use in the session's open level and answers it as
// the catalogue holds it now, under the lock.
Result<TableDef> storedUnderLock(Session &session, const QString &table)
{
    // The lock comes before the read: a definition read earlier could be changed by another
    // session before the lock is held.
    if (const Status s = takeForSoleUse(session, table); !s)
        return s.error();
    auto catalogue = readCatalogue(session.database());
    if (!catalogue)
        return catalogue.error();
    const TableDef *stored = catalogue->table(table);
    if (!stored)
        return makeError(1, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table));
    // Answers a copy, since `stored` points into the catalogue that ends with this function.
    return *stored;
}

// Ends `level` after it changed the catalogue: sessions created afterwards
// read it again, also should an enclosing level roll back later.
Status commitCatalogueChange(Session &session, Transaction &level)
{
    // The callback holds its own share of the database object, because it may run long after this
    // function has returned.
    const std::shared_ptr<Database> db = session.databasePtr();
    // Registered before the commit. If an enclosing level rolls back later, a catalogue that was
    // read in between describes changes that are gone, and so it is forgotten once more.
    session.connection().atRollback([db] { forgetCatalogue(*db); });
    if (const Status s = level.commit(); !s)
        return s;
    forgetCatalogue(*db);
    return Status();
}

// Runs `apply(current, out, changed)` on `table` as the catalogue holds it
// under sole use, in a transaction level of its own: nothing stays when it
// fails; when it changed anything (`changed` set) the catalogue is read again
// afterwards.
template <class Out, class Apply>
Result<Out> underSoleUse(Session &session, const QString &table, Apply apply)
{
    // The level is opened before the lock because the lock belongs to the session's open level.
    // Each return before the commit leaves the level uncommitted.
    Transaction level(session);
    if (!level.ok())
        return level.error();
    auto stored = storedUnderLock(session, table);
    if (!stored)
        return stored.error();
    // Value-initialised, so a run with nothing to do answers an empty list, or a TagUniqueness as
    // it is by default.
    Out out{};
    bool changed = false;
    // `apply` may alter the definition it gets: it is a private copy that serves as working state
    // and is not written back by itself.
    if (const Status s = apply(*stored, out, changed); !s)
        return s.error();
    // Without a change the level is simply committed and the cached catalogue stays in use.
    if (const Status s = changed ? commitCatalogueChange(session, level) : level.commit(); !s)
        return s.error();
    return out;
}

} // namespace

// Tells whether a change still has work to do, so a list that was already carried out can be given
// again and its changes are skipped. Widening from 10 to 12 applies, while 10 or 8 does not, so a
// field does not get narrower. A rename needs the old name present and the new one free.
bool changeApplies(const TableDef &table, const ColumnChange &change)
{
    switch (change.kind) {
    case ColumnChange::Kind::Add: return !table.field(change.field.name);
    case ColumnChange::Kind::Widen: {
        const FieldDef *f = table.field(change.field.name);
        return f && f->width < change.field.width;
    }
    case ColumnChange::Kind::Rename: return table.field(change.oldName) && !table.field(change.field.name);
    }
    return false;
}

// Answers the changes that were carried out, without those that no longer applied. One failing
// change undoes the whole list, as all of them share one transaction level.
Result<QList<ColumnChange>> alterTable(Session &session, const QString &table, const QList<ColumnChange> &changes)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    return underSoleUse<QList<ColumnChange>>(session, table, [&](TableDef &current, QList<ColumnChange> &applied,
                                                                  bool &changed) -> Status {
        const QString sqlTable = d.table(current.name);

        QList<QString> widened;
        for (const ColumnChange &change : changes) {
            // Tested against the working copy and not the definition at the start, so a field
            // added by one change can be widened by the next.
            if (!changeApplies(current, change))
                continue;
            switch (change.kind) {
            case ColumnChange::Kind::Add: {
                // A copy, because the name is stored in lower case while `applied` reports the
                // change as it was given.
                FieldDef f = change.field;
                f.name = f.name.toLower();
                if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                .arg(sqlTable, Driver::quote(f.name), d.columnDefinition(f)));
                    !s)
                    return s;
                // Appended before the catalogue row is written, since the new size is the field's
                // position: a table with five fields gives the sixth position 6.
                current.fields.append(f);
                if (const Status s = run(c, kInsertField.arg(d.table(kFields)),
                                         {current.name, f.name, int(current.fields.size()), typeCode(f.type), f.width,
                                          f.decimals, f.nullable ? 1 : 0});
                    !s)
                    return s;
                applied.append(change);
                break;
            }
            case ColumnChange::Kind::Widen: {
                // changeApplies has just found this field, so the index is valid.
                FieldDef &f = current.fields[current.fieldIndex(change.field.name)];
                // The three checks come before the width is touched. Refusing here also undoes the
                // earlier changes of the same list.
                if (f.type != change.field.type)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ hat den Typ %2 und lässt sich "
                                                                   "nicht als %3 verbreitern.")
                                                         .arg(f.name, typeCode(f.type), typeCode(change.field.type)));
                if (f.type != FieldType::Character && f.type != FieldType::Numeric)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ vom Typ %2 hat keine Breite.")
                                                         .arg(f.name, typeCode(f.type)));
                // A numeric field of width 8 with 2 decimals can become 10 with 2, but 10 with 3
                // is refused.
                if (f.type == FieldType::Numeric && f.decimals != change.field.decimals)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ behält beim Verbreitern seine %2 "
                                                                   "Nachkommastellen.")
                                                         .arg(f.name)
                                                         .arg(f.decimals));
                f.width = change.field.width;
                // Only a numeric column on Postgres carries the width in its SQL type and is
                // altered. In the other cases the new width goes into the catalogue alone.
                if (f.type == FieldType::Numeric && d.engine() == Engine::Postgres)
                    if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE numeric(%3,%4)")
                                                    .arg(sqlTable, Driver::quote(f.name))
                                                    .arg(f.width)
                                                    .arg(f.decimals));
                        !s)
                        return s;
                if (const Status s = run(c, kSetWidth.arg(d.table(kFields)), {f.width, current.name, f.name}); !s)
                    return s;
                // Remembered for the end: key columns are written again after the loop, once the
                // fields have their final widths.
                widened.append(f.name);
                applied.append(change);
                break;
            }
            case ColumnChange::Kind::Rename: {
                const int i = current.fieldIndex(change.oldName);
                // Copied before the field gets its new name, because the catalogue update and the
                // tag expressions still have to find the old one.
                const QString oldName = current.fields[i].name;
                const QString newName = change.field.name.toLower();
                if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                                .arg(sqlTable, Driver::quote(oldName), Driver::quote(newName)));
                    !s)
                    return s;
                if (const Status s = run(c,
                                         QStringLiteral("UPDATE %1 SET \"feld\" = ? WHERE \"tabelle\" = ? AND "
                                                        "\"feld\" = ?")
                                             .arg(d.table(kFields)),
                                         {newName, current.name, oldName});
                    !s)
                    return s;
                current.fields[i].name = newName;
                // Key expressions name fields as text and have to be rewritten: after renaming
                // "nr" to "nummer", str(nr,6) reads str(nummer,6). The indexes need no remaking,
                // since both engines carry a column rename over into them.
                for (TagDef &tag : current.tags) {
                    const QString expression = renamedInExpression(tag.expression, oldName, newName);
                    if (expression == tag.expression)
                        continue;
                    tag.expression = expression;
                    if (const Status s = run(c,
                                             QStringLiteral("UPDATE %1 SET \"ausdruck\" = ? WHERE \"tabelle\" = ? AND "
                                                            "\"tag\" = ?")
                                                 .arg(d.table(kTags)),
                                             {expression, current.name, tag.name});
                        !s)
                        return s;
                }
                applied.append(change);
                break;
            }
            }
        }

        // key columns hold the key texts padded to the field widths
        if (!widened.isEmpty())
            for (TagDef &tag : current.tags) {
                // An index on the columns themselves has no stored key text that could be
                // outdated.
                if (tag.onColumns)
                    continue;
                // Parsed again because the key depends on the field widths, which have just
                // changed. With a field of width 5 widened to 8, the value "AB" is followed by six
                // blanks instead of three before the next part of the key.
                auto key = KeyExpression::parse(tag.expression, current.fields);
                if (!key)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, key.error().text));
                tag.key = std::move(key).value();
                bool reads = false;
                for (int i : tag.key.fields())
                    reads = reads || widened.contains(current.fields[i].name);
                // Runs after the loop over the changes, so a tag that reads several widened fields
                // is refilled once.
                if (reads)
                    if (const Status s = refillKeyColumn(c, current, tag); !s)
                        return s;
            }

        changed = !applied.isEmpty();
        return Status();
    });
}

// Adding needs the name to be free; dropping and renewing need the tag to exist. For a renewal
// this is only the first test: alterTags also looks at the form of the index.
bool changeApplies(const TableDef &table, const TagChange &change)
{
    const TagDef *stored = table.tag(change.tag.name);
    if (change.kind == TagChange::Kind::Condition)
        return stored && stored->condition.trimmed().compare(change.tag.condition.trimmed(), Qt::CaseInsensitive) != 0;
    return change.kind == TagChange::Kind::Add ? stored == nullptr : stored != nullptr;
}

namespace {

// The form of an index: its key columns in order (a column by its name, an
// expression as an empty name) with their direction, and whether it is unique.
struct IndexForm {
    struct Column {
        QString name;
        bool descending = false;
        bool operator==(const Column &) const = default;
    };
    QList<Column> columns;
    bool unique = false;
    bool partial = false; // over the rows of a condition
    // Compares the columns in order with their directions and the two flags. Neither the text of
    // an expression nor that of a condition takes part.
    bool operator==(const IndexForm &) const = default;
};

// The form the index of `tag` gets when it is made now (Driver::indexTerms).
IndexForm declaredForm(const Driver &d, const TableDef &table, const TagDef &tag)
{
    // The endings a term may carry for its direction. A term with none of them counts as
    // ascending.
    static const struct {
        QLatin1StringView suffix;
        bool descending;
    } directions[] = {{QLatin1StringView(" ASC NULLS FIRST"), false},
                      {QLatin1StringView(" DESC NULLS LAST"), true},
                      {QLatin1StringView(" DESC"), true}};
    IndexForm form;
    form.unique = tag.unique;
    form.partial = !tag.rows.isTrue();
    // Taken by value, since the direction is cut off the term.
    for (QString term : d.indexTerms(table, tag)) {
        IndexForm::Column column;
        for (const auto &dir : directions)
            if (term.endsWith(dir.suffix)) {
                term.chop(dir.suffix.size());
                column.descending = dir.descending;
                break;
            }
        // a column is one quoted name; anything else is an expression
        if (term.size() >= 2 && term.startsWith(u'"') && term.endsWith(u'"')) {
            QString name = term.mid(1, term.size() - 2);
            // Inside a quoted name a quote is written twice. If a single one is left after the
            // pairs are removed, the term is more than one name: "a" || "b" begins and ends with a
            // quote, but is an expression and keeps the empty name.
            if (!QString(name).remove(QLatin1StringView("\"\"")).contains(u'"'))
                column.name = name.replace(QLatin1StringView("\"\""), QLatin1StringView("\""));
        }
        form.columns.append(column);
    }
    return form;
}

// The forms of the indexes as the engine holds them, by index name (lower
// case): of `table`, or of every table when it is empty.
Result<QHash<QString, IndexForm>> storedForms(Connection &c, const QString &table)
{
    const Driver &d = c.driver();
    QString sql;
    QVariantList values;
    if (d.engine() == Engine::Postgres) {
        // One row per key column. The series counts from 1 and the catalogue's vectors from 0,
        // hence k.i - 1. An expression has column number 0 there, so the left join finds no
        // attribute and the name comes back null.
        sql = QStringLiteral(
            "SELECT c.relname::text, a.attname::text, (x.indoption[k.i - 1] & 1) = 1, x.indisunique, "
            "x.indpred IS NOT NULL FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
            "JOIN pg_namespace n ON n.oid = t.relnamespace CROSS JOIN LATERAL generate_series(1, x.indnkeyatts) "
            "AS k(i) LEFT JOIN pg_attribute a ON a.attrelid = x.indrelid AND x.indkey[k.i - 1] <> 0 AND a.attnum = "
            "x.indkey[k.i - 1] WHERE n.nspname = ?");
        values.append(d.schema());
        if (!table.isEmpty()) {
            sql += QStringLiteral(" AND t.relname = ?");
            values.append(table.toLower());
        }
        // The order matters: the columns are appended to the form as the rows arrive, and forms
        // are compared column by column.
        sql += QStringLiteral(" ORDER BY c.relname, k.i");
    } else {
        // SQLite also lists columns that an index carries without sorting by them; x.key = 1
        // leaves these out. The name of an expression is null here as well.
        sql = QStringLiteral("SELECT m.name, x.name, x.\"desc\", l.\"unique\", l.\"partial\" FROM sqlite_master m JOIN "
                             "pragma_index_list(m.tbl_name) l ON l.name = m.name JOIN pragma_index_xinfo(m.name) x "
                             "WHERE m.type = 'index' AND x.key = 1");
        if (!table.isEmpty()) {
            sql += QStringLiteral(" AND m.tbl_name = ?");
            values.append(table.toLower());
        }
        sql += QStringLiteral(" ORDER BY m.name, x.seqno");
    }
    auto prepared = c.prepared(sql);
    if (!prepared)
        return prepared.error();
    auto *q = *prepared;
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values[i]);
    if (const Status s = c.exec(*q); !s)
        return s.error();
    QHash<QString, IndexForm> out;
    while (q->next()) {
        // The first row of an index creates its entry and the following rows add their columns to
        // it. The two flags are the same in all rows of one index.
        IndexForm &form = out[q->value(0).toString().toLower()];
        // A null name becomes the empty name, which is how declaredForm marks an expression.
        form.columns.append({q->isNull(1) ? QString() : q->value(1).toString(), q->value(2).toBool()});
        form.unique = q->value(3).toBool();
        form.partial = q->value(4).toBool();
    }
    q->finish();
    return out;
}

// The tags of `table` whose index `forms` hold in another form than the tag
// makes now, or not at all.
QStringList otherForms(const Driver &d, const TableDef &table, const QHash<QString, IndexForm> &forms)
{
    QStringList out;
    for (const TagDef &tag : table.tags) {
        // Looked up in lower case, as storedForms enters the names.
        const auto stored = forms.constFind(indexName(table.name, tag.name).toLower());
        // A missing index counts as another form, so a renewal also brings back a lost one.
        if (stored == forms.constEnd() || !(*stored == declaredForm(d, table, tag)))
            out.append(tag.name);
    }
    return out;
}

} // namespace

// Reads the forms of all tables with one query and answers only tables that have something to
// renew. It takes no lock, so the answer can be outdated by the time it is used; alterTags
// therefore checks again under the lock.
Result<QHash<QString, QStringList>> tagsToRenew(Session &session)
{
    Connection &c = session.connection();
    auto catalogue = readCatalogue(session.database());
    if (!catalogue)
        return catalogue.error();
    auto forms = storedForms(c, QString());
    if (!forms)
        return forms.error();
    QHash<QString, QStringList> out;
    for (const TableDef &table : catalogue->tables())
        if (QStringList tags = otherForms(c.driver(), table, *forms); !tags.isEmpty())
            out.insert(table.name, tags);
    return out;
}

// Answers the changes carried out. As in alterTable, they share one transaction level and are
// tested against the working copy, so a list may drop a tag and then add it again under the same
// name.
Result<QList<TagChange>> alterTags(Session &session, const QString &table, const QList<TagChange> &changes)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    return underSoleUse<QList<TagChange>>(session, table, [&](TableDef &current, QList<TagChange> &applied,
                                                               bool &changed) -> Status {
        const QString sqlTable = d.table(current.name);
        // the forms of the indexes as they stand under the lock, read for the
        // first renewal
        std::optional<QStringList> otherNow;
        // a tag with a condition needs the catalogue's column for it
        bool columnChecked = false;
        const auto conditionColumn = [&]() -> Status {
            if (columnChecked)
                return Status();
            // Set before the call, so the column is looked after at most once per list; a failure
            // ends the run anyway.
            columnChecked = true;
            return addTagConditionColumn(session.database());
        };

        for (const TagChange &change : changes) {
            if (!changeApplies(current, change))
                continue;
            if (change.kind == TagChange::Kind::Add) {
                TagDef tag = change.tag;
                tag.name = tag.name.toLower();
                // Key and condition are both parsed before the first statement of this change, so
                // a faulty text is reported before the table is touched.
                auto key = KeyExpression::parse(tag.expression, current.fields);
                if (!key)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, key.error().text));
                tag.key = std::move(key).value();
                // Decides how the tag is stored: if the key sorts as its columns do, the index
                // goes on them, otherwise the table gets an extra column for the key text.
                tag.onColumns = tag.key.sortsLikeColumns();
                auto rows = TagCondition::parse(tag.condition, current.fields);
                if (!rows)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, rows.error().text));
                tag.rows = std::move(rows).value();
                // Needed even when the tag has no condition, because the INSERT below names that
                // column.
                if (const Status s = conditionColumn(); !s)
                    return s;
                // The column is added, then filled, then indexed, so the index is built over
                // finished keys. For a unique tag, duplicate keys make the index creation fail.
                if (!tag.onColumns) {
                    if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                    .arg(sqlTable, Driver::quote(keyColumnName(tag.name)),
                                                         d.keyColumnDefinition()));
                        !s)
                        return s;
                    if (const Status s = refillKeyColumn(c, current, tag); !s)
                        return s;
                }
                if (const Status s = createIndex(c, current, tag); !s)
                    return s;
                // The position is one above the highest in use: after 1, 2 and 4 comes 5, and gaps
                // are not filled. MAX without grouping yields a row even for a table with no tags,
                // so its first tag gets 1. The table name is bound a second time at the end, for
                // the WHERE.
                if (const Status s = run(c,
                                         QStringLiteral("INSERT INTO %1 (\"tabelle\", \"tag\", \"pos\", \"ausdruck\", "
                                                        "\"eindeutig\", \"absteigend\", \"abbildung\", "
                                                        "\"schluesselspalte\", \"indexname\", \"bedingung\") SELECT ?, "
                                                        "?, COALESCE(MAX(\"pos\"), 0) + 1, ?, ?, ?, ?, ?, ?, ? FROM %1 "
                                                        "WHERE \"tabelle\" = ?")
                                             .arg(d.table(kTags)),
                                         {current.name, tag.name, tag.expression, tag.unique ? 1 : 0,
                                          tag.descending ? 1 : 0, tag.onColumns ? kOnColumns : kKeyColumn,
                                          nonNullText(tag.onColumns ? QString() : keyColumnName(tag.name)),
                                          indexName(current.name, tag.name), nonNullText(tag.condition),
                                          current.name});
                    !s)
                    return s;
                current.tags.append(tag);
            } else if (change.kind == TagChange::Kind::Condition) {
                // changeApplies has found the tag, so the search succeeds and its result can be
                // dereferenced.
                TagDef &tag = *std::find_if(current.tags.begin(), current.tags.end(), [&](const TagDef &t) {
                    return t.name.compare(change.tag.name, Qt::CaseInsensitive) == 0;
                });
                auto rows = TagCondition::parse(change.tag.condition, current.fields);
                if (!rows)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, rows.error().text));
                // The new condition goes into the working copy first, because both the catalogue
                // update and the index below are made from it.
                tag.condition = change.tag.condition.trimmed();
                tag.rows = std::move(rows).value();
                if (const Status s = conditionColumn(); !s)
                    return s;
                if (const Status s = run(c,
                                         QStringLiteral("UPDATE %1 SET \"bedingung\" = ? WHERE \"tabelle\" = ? AND "
                                                        "\"tag\" = ?")
                                             .arg(d.table(kTags)),
                                         {nonNullText(tag.condition), current.name, tag.name});
                    !s)
                    return s;
                // the key column, if any, stays as it is
                if (const Status s = remakeIndex(c, current, tag); !s)
                    return s;
            } else if (change.kind == TagChange::Kind::Renew) {
                // Read once and kept for the further renewals of the list.
                if (!otherNow) {
                    auto forms = storedForms(c, current.name);
                    if (!forms)
                        return forms.status();
                    otherNow = otherForms(d, current, *forms);
                }
                const TagDef &tag = *current.tag(change.tag.name);
                // Another session may have renewed the index since tagsToRenew was asked. Such a
                // tag is passed over before `applied`, so it is not reported as changed.
                if (!otherNow->contains(tag.name, Qt::CaseInsensitive))
                    continue;
                // the key column, if any, stays as it is
                if (const Status s = remakeIndex(c, current, tag); !s)
                    return s;
            } else {
                const auto at = std::find_if(current.tags.begin(), current.tags.end(), [&](const TagDef &t) {
                    return t.name.compare(change.tag.name, Qt::CaseInsensitive) == 0;
                });
                const TagDef tag = *at;
                // The index goes before its key column, since SQLite refuses to drop a column that
                // an index still uses.
                if (const Status s = dropIndex(c, current, tag, false); !s)
                    return s;
                if (!tag.onColumns)
                    if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                                    .arg(sqlTable, Driver::quote(keyColumnName(tag.name))));
                        !s)
                        return s;
                if (const Status s = run(c,
                                         QStringLiteral("DELETE FROM %1 WHERE \"tabelle\" = ? AND \"tag\" = ?")
                                             .arg(d.table(kTags)),
                                         {current.name, tag.name});
                    !s)
                    return s;
                // With the tag gone from the working copy, a later change in the list finds its
                // name free.
                current.tags.erase(at);
            }
            applied.append(change);
        }

        changed = !applied.isEmpty();
        return Status();
    });
}

// Three outcomes without an error: the tag was already unique (no duplicates, `made` not set),
// duplicate keys stand in the way (they are listed and nothing is changed), or the index was
// remade and `made` is true.
Result<TagUniqueness> makeTagUnique(Session &session, const QString &table, const QString &tag)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    return underSoleUse<TagUniqueness>(session, table, [&](TableDef &stored, TagUniqueness &out,
                                                           bool &changed) -> Status {
        const TagDef *current = stored.tag(tag);
        if (!current)
            return makeError(errc::TagNotFound,
                             QStringLiteral("Den Tag „%1“ gibt es in der Tabelle „%2“ nicht.").arg(tag, stored.name));
        if (current->unique)
            return Status();
        // the key as the unique index compares it (grouped, the empty dates
        // of a date part are one key, as in the index)
        QStringList terms;
        // A tag on columns gives one term per key part; one with a key column gives a single term,
        // the stored text.
        if (current->onColumns)
            for (const KeyExpression::Part &p : current->key.parts())
                terms.append(d.partExpression(stored, p));
        else
            terms.append(Driver::quote(keyColumnName(current->name)));
        const QString key = terms.join(QStringLiteral(", "));
        {
            auto prepared = c.prepared(QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %1 HAVING count(*) > 1 "
                                                      "ORDER BY %1")
                                           .arg(key, d.table(stored.name)));
            if (!prepared)
                return prepared.error();
            auto *q = *prepared;
            if (const Status s = c.exec(*q); !s)
                return s;
            while (q->next()) {
                DuplicateKey dup;
                // The count follows the key parts: with two terms they are in columns 0 and 1 and
                // the count in column 2.
                for (int i = 0; i < terms.size(); ++i)
                    dup.parts.append(trimRight(q->value(i).toString()));
                dup.rows = q->value(int(terms.size())).toLongLong();
                out.duplicates.append(dup);
            }
            q->finish();
        }
        // Duplicates are a result and not an error, so the caller gets the list; `changed` stays
        // false.
        if (!out.duplicates.isEmpty())
            return Status();

        // A copy with the flag set, because the index is built from the tag it is given and
        // `current` is read-only.
        TagDef unique = *current;
        unique.unique = true;
        if (const Status s = remakeIndex(c, stored, unique); !s)
            return s;
        if (const Status s = run(c,
                                 QStringLiteral("UPDATE %1 SET \"eindeutig\" = 1 WHERE \"tabelle\" = ? AND \"tag\" = ?")
                                     .arg(d.table(kTags)),
                                 {stored.name, unique.name});
            !s)
            return s;
        out.made = true;
        // Makes underSoleUse forget the cached catalogue, which still shows the tag as not unique.
        changed = true;
        return Status();
    });
}

} // namespace vz::db
