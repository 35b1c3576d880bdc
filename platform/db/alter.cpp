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

namespace vz::db {

namespace {

const QString kFields = QStringLiteral("vz_felder");
const QString kInsertField = QStringLiteral("INSERT INTO %1 (\"tabelle\", \"feld\", \"pos\", \"typ\", \"breite\", "
                                            "\"dezimalen\", \"nullbar\") VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kSetWidth = QStringLiteral("UPDATE %1 SET \"breite\" = ? WHERE \"tabelle\" = ? AND \"feld\" = ?");
const QString kTags = QStringLiteral("vz_tags");
const QString kOnColumns = QStringLiteral("spalten");
const QString kKeyColumn = QStringLiteral("schluesselspalte");

// Runs one statement with its values on the session's connection.
Status run(Connection &c, const QString &sql, const QVariantList &values)
{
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
    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(oldName)),
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    QString plain;
    QChar quote;
    const auto flush = [&] {
        out += QString(plain).replace(word, newName);
        plain.clear();
    };
    for (const QChar ch : expression) {
        if (!quote.isNull()) {
            out += ch;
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
    flush();
    return out;
}

// Writes the key column of `tag` again for every stored row of `table`.
Status refillKeyColumn(Connection &c, const TableDef &table, const TagDef &tag)
{
    const Driver &d = c.driver();
    const QList<int> used = tag.key.fields();
    QStringList select{Driver::quote(recnoColumn())};
    for (int i : used)
        select.append(d.readExpression(table.fields[i]));
    QList<QPair<qlonglong, QString>> keys;
    {
        auto prepared = c.prepared(
            QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), d.table(table.name)));
        if (!prepared)
            return prepared.error();
        auto *q = *prepared;
        if (const Status s = c.exec(*q); !s)
            return s;
        QList<QVariant> row(table.fields.size());
        while (q->next()) {
            for (int k = 0; k < used.size(); ++k)
                row[used[k]] = d.fromStorage(table.fields[used[k]], q->value(k + 1));
            keys.append({q->value(0).toLongLong(), nonNullText(trimRight(tag.key.keyText(row)))});
        }
        q->finish();
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(d.table(table.name), Driver::quote(keyColumnName(tag.name)),
                                    Driver::quote(recnoColumn()));
    for (const auto &[recno, key] : keys)
        if (const Status s = run(c, update, {key, recno}); !s)
            return s;
    return Status();
}

Error alterError(const QString &table, const QString &text)
{
    return makeError(errc::Engine, QStringLiteral("Die Tabelle „%1“: %2").arg(table, text));
}

// Takes `table` for sole use in the session's open level and answers it as
// the catalogue holds it now, under the lock.
Result<TableDef> storedUnderLock(Session &session, const QString &table)
{
    if (const Status s = takeForSoleUse(session, table); !s)
        return s.error();
    auto catalogue = readCatalogue(session.database());
    if (!catalogue)
        return catalogue.error();
    const TableDef *stored = catalogue->table(table);
    if (!stored)
        return makeError(1, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table));
    return *stored;
}

// Ends `level` after it changed the catalogue: sessions created afterwards
// read it again, also should an enclosing level roll back later.
Status commitCatalogueChange(Session &session, Transaction &level)
{
    const std::shared_ptr<Database> db = session.databasePtr();
    session.connection().atRollback([db] { forgetCatalogue(*db); });
    if (const Status s = level.commit(); !s)
        return s;
    forgetCatalogue(*db);
    return Status();
}

// Runs `apply(current, applied)` on `table` as the catalogue holds it under
// sole use, in a transaction level of its own: nothing stays when it fails;
// when it applied anything the catalogue is read again afterwards.
template <class Change, class Apply>
Result<QList<Change>> underSoleUse(Session &session, const QString &table, Apply apply)
{
    Transaction level(session);
    if (!level.ok())
        return level.error();
    auto stored = storedUnderLock(session, table);
    if (!stored)
        return stored.error();
    QList<Change> applied;
    if (const Status s = apply(*stored, applied); !s)
        return s.error();
    if (applied.isEmpty()) {
        if (const Status s = level.commit(); !s)
            return s.error();
        return applied;
    }
    if (const Status s = commitCatalogueChange(session, level); !s)
        return s.error();
    return applied;
}

} // namespace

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

Result<QList<ColumnChange>> alterTable(Session &session, const QString &table, const QList<ColumnChange> &changes)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    return underSoleUse<ColumnChange>(session, table, [&](TableDef &current, QList<ColumnChange> &applied) -> Status {
        const QString sqlTable = d.table(current.name);

        QList<QString> widened;
        for (const ColumnChange &change : changes) {
            if (!changeApplies(current, change))
                continue;
            switch (change.kind) {
            case ColumnChange::Kind::Add: {
                FieldDef f = change.field;
                f.name = f.name.toLower();
                if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                .arg(sqlTable, Driver::quote(f.name), d.columnDefinition(f)));
                    !s)
                    return s;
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
                FieldDef &f = current.fields[current.fieldIndex(change.field.name)];
                if (f.type != change.field.type)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ hat den Typ %2 und lässt sich "
                                                                   "nicht als %3 verbreitern.")
                                                         .arg(f.name, typeCode(f.type), typeCode(change.field.type)));
                if (f.type != FieldType::Character && f.type != FieldType::Numeric)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ vom Typ %2 hat keine Breite.")
                                                         .arg(f.name, typeCode(f.type)));
                if (f.type == FieldType::Numeric && f.decimals != change.field.decimals)
                    return alterError(current.name, QStringLiteral("Das Feld „%1“ behält beim Verbreitern seine %2 "
                                                                   "Nachkommastellen.")
                                                         .arg(f.name)
                                                         .arg(f.decimals));
                f.width = change.field.width;
                if (f.type == FieldType::Numeric && d.engine() == Engine::Postgres)
                    if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE numeric(%3,%4)")
                                                    .arg(sqlTable, Driver::quote(f.name))
                                                    .arg(f.width)
                                                    .arg(f.decimals));
                        !s)
                        return s;
                if (const Status s = run(c, kSetWidth.arg(d.table(kFields)), {f.width, current.name, f.name}); !s)
                    return s;
                widened.append(f.name);
                applied.append(change);
                break;
            }
            case ColumnChange::Kind::Rename: {
                const int i = current.fieldIndex(change.oldName);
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
                if (tag.onColumns)
                    continue;
                auto key = KeyExpression::parse(tag.expression, current.fields);
                if (!key)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, key.error().text));
                tag.key = std::move(key).value();
                bool reads = false;
                for (int i : tag.key.fields())
                    reads = reads || widened.contains(current.fields[i].name);
                if (reads)
                    if (const Status s = refillKeyColumn(c, current, tag); !s)
                        return s;
            }

        return Status();
    });
}

bool changeApplies(const TableDef &table, const TagChange &change)
{
    const bool stored = table.tag(change.tag.name) != nullptr;
    return change.kind == TagChange::Kind::Add ? !stored : stored;
}

Result<QList<TagChange>> alterTags(Session &session, const QString &table, const QList<TagChange> &changes)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    return underSoleUse<TagChange>(session, table, [&](TableDef &current, QList<TagChange> &applied) -> Status {
        const QString sqlTable = d.table(current.name);

        for (const TagChange &change : changes) {
            if (!changeApplies(current, change))
                continue;
            if (change.kind == TagChange::Kind::Add) {
                TagDef tag = change.tag;
                tag.name = tag.name.toLower();
                auto key = KeyExpression::parse(tag.expression, current.fields);
                if (!key)
                    return alterError(current.name, QStringLiteral("Tag „%1“: %2").arg(tag.name, key.error().text));
                tag.key = std::move(key).value();
                tag.onColumns = tag.key.sortsLikeColumns(tag.unique);
                if (!tag.onColumns) {
                    if (const Status s = c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                    .arg(sqlTable, Driver::quote(keyColumnName(tag.name)),
                                                         d.keyColumnDefinition()));
                        !s)
                        return s;
                    if (const Status s = refillKeyColumn(c, current, tag); !s)
                        return s;
                }
                if (const Status s = c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                                .arg(tag.unique ? QStringLiteral("UNIQUE ") : QString(),
                                                     Driver::quote(indexName(current.name, tag.name)), sqlTable,
                                                     d.indexTerms(current, tag).join(QStringLiteral(", "))));
                    !s)
                    return s;
                if (const Status s = run(c,
                                         QStringLiteral("INSERT INTO %1 (\"tabelle\", \"tag\", \"pos\", \"ausdruck\", "
                                                        "\"eindeutig\", \"absteigend\", \"abbildung\", "
                                                        "\"schluesselspalte\", \"indexname\") SELECT ?, ?, "
                                                        "COALESCE(MAX(\"pos\"), 0) + 1, ?, ?, ?, ?, ?, ? FROM %1 WHERE "
                                                        "\"tabelle\" = ?")
                                             .arg(d.table(kTags)),
                                         {current.name, tag.name, tag.expression, tag.unique ? 1 : 0,
                                          tag.descending ? 1 : 0, tag.onColumns ? kOnColumns : kKeyColumn,
                                          nonNullText(tag.onColumns ? QString() : keyColumnName(tag.name)),
                                          indexName(current.name, tag.name), current.name});
                    !s)
                    return s;
                current.tags.append(tag);
            } else {
                const auto at = std::find_if(current.tags.begin(), current.tags.end(), [&](const TagDef &t) {
                    return t.name.compare(change.tag.name, Qt::CaseInsensitive) == 0;
                });
                const TagDef tag = *at;
                const QString index = d.table(indexName(current.name, tag.name));
                if (const Status s = c.exec(QStringLiteral("DROP INDEX %1").arg(index)); !s)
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
                current.tags.erase(at);
            }
            applied.append(change);
        }

        return Status();
    });
}

Result<TagUniqueness> makeTagUnique(Session &session, const QString &table, const QString &tag)
{
    Connection &c = session.connection();
    const Driver &d = c.driver();
    Transaction level(session);
    if (!level.ok())
        return level.error();
    auto stored = storedUnderLock(session, table);
    if (!stored)
        return stored.error();
    const TagDef *current = stored->tag(tag);
    if (!current)
        return makeError(errc::TagNotFound,
                         QStringLiteral("Den Tag „%1“ gibt es in der Tabelle „%2“ nicht.").arg(tag, stored->name));
    TagUniqueness out;
    if (current->unique) {
        if (const Status s = level.commit(); !s)
            return s.error();
        return out;
    }
    if (current->onColumns && !current->key.sortsLikeColumns(true))
        return alterError(stored->name, QStringLiteral("Der Tag „%1“ lässt sich nicht eindeutig machen: ein Teil "
                                                       "seines Schlüssels kann leer sein.")
                                            .arg(current->name));

    // the key as the unique index compares it
    QStringList terms;
    if (current->onColumns)
        for (const KeyExpression::Part &p : current->key.parts())
            terms.append(d.partExpression(*stored, p));
    else
        terms.append(Driver::quote(keyColumnName(current->name)));
    const QString key = terms.join(QStringLiteral(", "));
    {
        auto prepared = c.prepared(QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %1 HAVING count(*) > 1 "
                                                  "ORDER BY %1")
                                       .arg(key, d.table(stored->name)));
        if (!prepared)
            return prepared.error();
        auto *q = *prepared;
        if (const Status s = c.exec(*q); !s)
            return s.error();
        while (q->next()) {
            DuplicateKey dup;
            for (int i = 0; i < terms.size(); ++i)
                dup.parts.append(trimRight(q->value(i).toString()));
            dup.rows = q->value(int(terms.size())).toLongLong();
            out.duplicates.append(dup);
        }
        q->finish();
    }
    if (!out.duplicates.isEmpty()) {
        if (const Status s = level.rollback(); !s)
            return s.error();
        return out;
    }

    TagDef unique = *current;
    unique.unique = true;
    const QString index = indexName(stored->name, unique.name);
    if (const Status s = c.exec(QStringLiteral("DROP INDEX %1").arg(d.table(index))); !s)
        return s.error();
    if (const Status s = c.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                                    .arg(Driver::quote(index), d.table(stored->name),
                                         d.indexTerms(*stored, unique).join(QStringLiteral(", "))));
        !s)
        return s.error();
    if (const Status s = run(c,
                             QStringLiteral("UPDATE %1 SET \"eindeutig\" = 1 WHERE \"tabelle\" = ? AND \"tag\" = ?")
                                 .arg(d.table(kTags)),
                             {stored->name, unique.name});
        !s)
        return s.error();
    if (const Status s = commitCatalogueChange(session, level); !s)
        return s.error();
    out.made = true;
    return out;
}

} // namespace vz::db
