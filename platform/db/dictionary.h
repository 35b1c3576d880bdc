#pragma once

#include "platform/db/fields.h"
#include "platform/db/keyexpr.h"
#include "platform/db/result.h"
#include "platform/db/tagcondition.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vz::db {

// The schema dictionary: every table with its fields (in field order) and its
// index tags. Names are lower case (German letters kept: `pdfpräfix`);
// look-ups ignore case.

enum class TableKind { Shared, Free };

struct TagDef {
    QString name;
    QString expression; // as declared
    bool unique = false;
    bool descending = false;
    KeyExpression key;
    // True when the tag is an index over its columns; false when the data
    // layer keeps the key in a column of its own (keyColumnName()), written
    // with every row. The parser decides it from the expression; a database
    // keeps what it was created with in its catalogue.
    bool onColumns = true;
    // The rows the tag holds ("for" in the dictionary), as declared; empty:
    // every row. Its index is a partial index over them.
    QString condition;
    TagCondition rows; // the condition resolved against the fields
    int line = 0; // where the dictionary file declares it
};

struct TableDef {
    QString name;
    TableKind kind = TableKind::Shared;
    QList<FieldDef> fields;
    QList<TagDef> tags;
    QString source; // the dictionary file that declares the table

    int fieldIndex(QStringView name) const;
    const FieldDef *field(QStringView name) const;
    const TagDef *tag(QStringView name) const;
};

class Dictionary {
public:
    const QList<TableDef> &tables() const { return m_tables; }
    const TableDef *table(QStringView name) const;
    bool isEmpty() const { return m_tables.isEmpty(); }

    // Adds a table; false when one of that name is already there.
    bool add(TableDef table);

private:
    QList<TableDef> m_tables;
    QHash<QString, qsizetype> m_index; // lower-cased name -> position
};

// One dictionary file: its name (for messages) and its text.
struct DictionarySource {
    QString fileName;
    QString text;
};

// Parses dictionary files (format: programs/dictionary/README.md). A faulty
// file answers a German message naming the file, the line and the problem,
// and no dictionary.
Result<Dictionary> parseDictionary(const QList<DictionarySource> &sources);

// The names the data layer gives to what it adds to a table. Dictionary names
// cannot begin with "vz_", so none of these can be taken by a field.
QString recnoColumn();                                            // "vz_recno"
QString keyColumnName(const QString &tag);                        // "vz_key_<tag>"
QString indexName(const QString &table, const QString &tag);      // "<table>_<tag>"
// The most bytes (UTF-8) a name of the database may have.
inline constexpr int MaxNameLength = 63;

} // namespace vz::db
