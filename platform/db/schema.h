#pragma once

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;

// Creating a database from a dictionary, adding what a newer dictionary
// declares, and the catalogue the database keeps of itself.
//
// Catalogue (on both engines, in the data folder's database / schema):
//   vz_tabellen  tabelle, art ('shared' / 'free')
//   vz_felder    tabelle, feld, pos, typ, breite, dezimalen, nullbar
//   vz_tags      tabelle, tag, pos, ausdruck, eindeutig, absteigend,
//                abbildung ('spalten' / 'schluesselspalte'), schluesselspalte,
//                indexname, bedingung (the rows the tag holds, as declared;
//                '' every row; a catalogue made before tags had conditions
//                lacks the column until addTagConditionColumn())
namespace vz::db {

// Field values of one row by field name (case ignored), as a program holds
// them; fields not named take their empty value.
using RowValues = QHash<QString, QVariant>;

// Rows a new database starts with.
struct SeedRows {
    QString table;
    QList<RowValues> rows;
};

// Creates every table of `dictionary` with its tags and catalogue rows, and
// inserts `seeds`, in one transaction: when anything fails nothing stays. A
// database that already has a catalogue is left as it is and refused.
Status createDatabase(Database &db, const Dictionary &dictionary, const QList<SeedRows> &seeds = {});

// What upgradeDatabase() did, and what it found different but left alone.
struct UpgradeReport {
    QStringList addedTables;  // "table"
    QStringList addedFields;  // "table.field"
    QStringList addedTags;    // "table.tag"
    QStringList leftAlone;    // German lines: declarations that differ from the database
    bool changed() const { return !addedTables.isEmpty() || !addedFields.isEmpty() || !addedTags.isEmpty(); }
};

// Adds to a database the tables, fields and tags that `dictionary` declares
// and its catalogue does not hold, in one transaction; maintained key columns
// of new tags are filled for the rows already stored. Nothing is dropped or
// narrowed; fields and tags declared otherwise than stored are reported and
// left as they are.
Result<UpgradeReport> upgradeDatabase(Database &db, const Dictionary &dictionary);

// True when the database has been created (holds the catalogue).
Result<bool> isCreated(Database &db);

// The CREATE INDEX of a tag of `table` in the form the tag makes now: a
// unique index for a unique tag, over Driver::indexTerms(), a partial index
// over the rows its condition holds; for a unique tag over empty dates on
// SQLite the second index after it (Driver::uniqueOverEmptyDates).
QStringList indexDefinitions(const Driver &driver, const TableDef &table, const TagDef &tag);

// Adds the column of the tags' conditions to a catalogue made before them
// (nothing when it has it), in the caller's transaction on the calling
// thread's connection.
Status addTagConditionColumn(Database &db);

// The tables, fields and tags as the database's catalogue holds them (with the
// tag mapping the database was built with).
Result<Dictionary> readCatalogue(Database &db);

// Inserts rows into one table with one prepared statement, reused for every
// row, filling the maintained key columns. Runs in the caller's transaction
// (the calling thread's connection); the caller ends or rolls back its level,
// best while the inserter is still alive (PostgreSQL frees the statement
// after that).
class RowInserter {
public:
    RowInserter(Database &db, const TableDef &table);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;

    Status insert(const RowValues &row);

private:
    Status prepare();

    Database &m_db;
    const TableDef &m_table;
    QList<const TagDef *> m_keyTags;
    std::unique_ptr<QSqlQuery> m_query;
};

// Inserts `rows` with one RowInserter.
Status insertRows(Database &db, const TableDef &table, const QList<RowValues> &rows);

// The values of a row in field order, as the table would hold them after the
// row was written (texts padded, numbers rounded; fields not named empty).
Result<QList<QVariant>> rowInFieldOrder(const TableDef &table, const RowValues &row);

} // namespace vz::db
