/*
 * Creates, reads and extends the tables of a database together with three catalogue tables that
 * describe them. createDatabase writes tables, indexes, catalogue rows and seed rows in one
 * transaction; readCatalogue turns the catalogue back into a Dictionary; upgradeDatabase compares
 * that with the wanted dictionary, adds what is absent and reports differences instead of altering
 * them. Ddl issues the schema statements of both on one connection, and RowInserter stores rows. A
 * tag that is not on columns keeps its key text in an extra column of its table, which the
 * inserter and the upgrade have to fill alike.
 */
#include "platform/db/schema.h"

#include "platform/db/valuetext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vz::db {

namespace {

const QString kTables = QStringLiteral("vz_tabellen");
const QString kFields = QStringLiteral("vz_felder");
const QString kTags = QStringLiteral("vz_tags");
const QString kOnColumns = QStringLiteral("spalten");
const QString kKeyColumn = QStringLiteral("schluesselspalte");
// the column of the tags' conditions (a catalogue made before them lacks it)
const QString kCondition = QStringLiteral("bedingung");

QString kindName(TableKind k)
{
    return k == TableKind::Free ? QStringLiteral("free") : QStringLiteral("shared");
}

// Statements of one schema change, run on the calling thread's connection.
class Ddl {
public:
    // The driver is held by reference, so the Database must outlive this object. The QSqlDatabase
    // is a handle whose copies refer to the same connection, so these statements take part in the
    // transaction opened on it.
    Ddl(Database &db, QSqlDatabase conn) : m_d(db.driver()), m_conn(std::move(conn)) {}

    const Driver &driver() const { return m_d; }
    QSqlDatabase &connection() { return m_conn; }

    Status run(const QString &sql) { return m_d.exec(m_conn, sql); }

    // Has to run before prepareCatalogueInserts, whose statements name these tables.
    Status createCatalogue()
    {
        const QString text = m_d.textType() + QStringLiteral(" NOT NULL");
        const QString number = QStringLiteral("INTEGER NOT NULL");
        const QString opts = m_d.tableOptions();
        // The placeholders are numbered per statement: %3 is the table options in the first one,
        // but the number type in the other two, where the options are %4. The primary keys refuse
        // a field or tag name given twice in one table, and "pos" keeps the declared order for
        // reading back.
        const QStringList sql = {
            QStringLiteral("CREATE TABLE %1 (\"tabelle\" %2 PRIMARY KEY, \"art\" %2)%3").arg(m_d.table(kTables), text, opts),
            QStringLiteral("CREATE TABLE %1 (\"tabelle\" %2, \"feld\" %2, \"pos\" %3, \"typ\" %2, \"breite\" %3, "
                           "\"dezimalen\" %3, \"nullbar\" %3, PRIMARY KEY (\"tabelle\", \"feld\"))%4")
                .arg(m_d.table(kFields), text, number, opts),
            QStringLiteral("CREATE TABLE %1 (\"tabelle\" %2, \"tag\" %2, \"pos\" %3, \"ausdruck\" %2, "
                           "\"eindeutig\" %3, \"absteigend\" %3, \"abbildung\" %2, \"schluesselspalte\" %2, "
                           "\"indexname\" %2, \"bedingung\" %2 DEFAULT '', PRIMARY KEY (\"tabelle\", \"tag\"))%4")
                .arg(m_d.table(kTags), text, number, opts),
        };
        for (const QString &s : sql)
            if (const Status st = run(s); !st)
                return st;
        return Status();
    }

    // Prepares the three inserts once for all catalogue rows. The catalogue methods below bind by
    // position, so a change to a column list here needs the same change in the numbers there. On
    // an upgrade the "bedingung" column must already exist.
    Status prepareCatalogueInserts()
    {
        m_insTable = QSqlQuery(m_conn);
        m_insField = QSqlQuery(m_conn);
        m_insTag = QSqlQuery(m_conn);
        if (!m_insTable.prepare(QStringLiteral("INSERT INTO %1 (\"tabelle\", \"art\") VALUES (?, ?)")
                                    .arg(m_d.table(kTables))))
            return m_d.mapError(m_insTable.lastError());
        if (!m_insField.prepare(QStringLiteral("INSERT INTO %1 (\"tabelle\", \"feld\", \"pos\", \"typ\", \"breite\", "
                                               "\"dezimalen\", \"nullbar\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                                    .arg(m_d.table(kFields))))
            return m_d.mapError(m_insField.lastError());
        if (!m_insTag.prepare(QStringLiteral("INSERT INTO %1 (\"tabelle\", \"tag\", \"pos\", \"ausdruck\", "
                                             "\"eindeutig\", \"absteigend\", \"abbildung\", \"schluesselspalte\", "
                                             "\"indexname\", \"bedingung\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(m_d.table(kTags))))
            return m_d.mapError(m_insTag.lastError());
        return Status();
    }

    Status catalogueTable(const TableDef &t)
    {
        m_insTable.bindValue(0, t.name);
        m_insTable.bindValue(1, kindName(t.kind));
        return m_d.exec(m_insTable);
    }

    // `pos` counts from 1 and decides the order in which readCatalogue lists the fields, and with
    // it the field indexes that parsed keys refer to.
    Status catalogueField(const TableDef &t, const FieldDef &f, int pos)
    {
        m_insField.bindValue(0, t.name);
        m_insField.bindValue(1, f.name);
        m_insField.bindValue(2, pos);
        m_insField.bindValue(3, typeCode(f.type));
        m_insField.bindValue(4, f.width);
        m_insField.bindValue(5, f.decimals);
        m_insField.bindValue(6, f.nullable ? 1 : 0);
        return m_d.exec(m_insField);
    }

    Status catalogueTag(const TableDef &t, const TagDef &tag, int pos)
    {
        m_insTag.bindValue(0, t.name);
        m_insTag.bindValue(1, tag.name);
        m_insTag.bindValue(2, pos);
        m_insTag.bindValue(3, tag.expression);
        m_insTag.bindValue(4, tag.unique ? 1 : 0);
        m_insTag.bindValue(5, tag.descending ? 1 : 0);
        // readCatalogue compares this text with kOnColumns only; any other content is read back as
        // a tag with a key column.
        m_insTag.bindValue(6, tag.onColumns ? kOnColumns : kKeyColumn);
        // The column is NOT NULL and Qt binds a null QString as SQL NULL, so the empty name of a
        // tag on columns goes through nonNullText.
        m_insTag.bindValue(7, nonNullText(tag.onColumns ? QString() : keyColumnName(tag.name)));
        m_insTag.bindValue(8, indexName(t.name, tag.name));
        m_insTag.bindValue(9, nonNullText(tag.condition));
        return m_d.exec(m_insTag);
    }

    // Makes one table complete: record number, fields in declared order, then a key column per tag
    // that is not on columns. Two fields and one such tag give four columns. The table is created
    // first, then described in the catalogue, and the first failure ends the work; undoing the
    // earlier steps is left to the caller's transaction.
    Status createTable(const TableDef &t)
    {
        QStringList cols;
        cols.append(Driver::quote(recnoColumn()) + u' ' + m_d.recnoDefinition());
        for (const FieldDef &f : t.fields)
            cols.append(Driver::quote(f.name) + u' ' + m_d.columnDefinition(f));
        for (const TagDef &tag : t.tags)
            if (!tag.onColumns)
                cols.append(Driver::quote(keyColumnName(tag.name)) + u' ' + m_d.keyColumnDefinition());
        if (const Status s = run(QStringLiteral("CREATE TABLE %1 (%2)%3")
                                     .arg(m_d.table(t.name), cols.join(QStringLiteral(", ")), m_d.tableOptions()));
            !s)
            return s;
        if (const Status s = catalogueTable(t); !s)
            return s;
        for (int i = 0; i < t.fields.size(); ++i)
            if (const Status s = catalogueField(t, t.fields[i], i + 1); !s)
                return s;
        // Each tag gets its index before its catalogue row, so a refused index is never listed.
        for (int i = 0; i < t.tags.size(); ++i) {
            if (const Status s = createIndex(t, t.tags[i]); !s)
                return s;
            if (const Status s = catalogueTag(t, t.tags[i], i + 1); !s)
                return s;
        }
        return Status();
    }

    // One tag may need two indexes; indexDefinitions decides, and they are run in its order.
    Status createIndex(const TableDef &t, const TagDef &tag)
    {
        for (const QString &sql : indexDefinitions(m_d, t, tag))
            if (const Status s = run(sql); !s)
                return s;
        return Status();
    }

    // Only the name of `t` is used, so the wanted definition and the merged one serve equally.
    Status addColumn(const TableDef &t, const QString &column, const QString &definition)
    {
        return run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(m_d.table(t.name), Driver::quote(column), definition));
    }

    // Writes the key column of `tag` for every stored row of `t`.
    Status fillKeyColumn(const TableDef &t, const TagDef &tag)
    {
        // The positions in `t.fields` that the key needs. Only these are selected, after the
        // record number, which keeps column 0 for itself.
        const QList<int> used = tag.key.fields();
        QStringList select{Driver::quote(recnoColumn())};
        for (int i : used)
            select.append(m_d.readExpression(t.fields[i]));
        // All keys are gathered in memory before the first update. The inner block ends the
        // reading query, so no SELECT is still open on the table while its rows are being changed.
        QList<QPair<qlonglong, QString>> keys;
        {
            QSqlQuery q(m_conn);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), m_d.table(t.name))))
                return m_d.mapError(q.lastError());
            // The row has a slot for every field because keyText is handed values by field index;
            // slots the key does not use stay invalid. With `used` = {2, 5}, result column 1 goes
            // to row[2] and result column 2 to row[5].
            QList<QVariant> row(t.fields.size());
            while (q.next()) {
                for (int k = 0; k < used.size(); ++k)
                    row[used[k]] = m_d.fromStorage(t.fields[used[k]], q.value(k + 1));
                // Must build the key exactly as RowInserter::insert does, from values in program
                // form and with trailing blanks trimmed. Otherwise rows filled here and rows
                // inserted later would sort and compare differently in the same index.
                keys.append({q.value(0).toLongLong(), nonNullText(trimRight(tag.key.keyText(row)))});
            }
        }
        QSqlQuery upd(m_conn);
        if (!upd.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(m_d.table(t.name), Driver::quote(keyColumnName(tag.name)),
                                  Driver::quote(recnoColumn()))))
            return m_d.mapError(upd.lastError());
        // One update per row, found by its record number. An empty table leaves the list empty and
        // nothing is run.
        for (const auto &[recno, key] : keys) {
            upd.bindValue(0, key);
            upd.bindValue(1, recno);
            if (const Status s = m_d.exec(upd); !s)
                return s;
        }
        return Status();
    }

private:
    const Driver &m_d;
    QSqlDatabase m_conn;
    QSqlQuery m_insTable, m_insField, m_insTag;
};

// Runs `body` inside one transaction with the engine's DDL prologue; rolls
// everything back when it fails.
template <class Body>
Status inTransaction(Database &db, const QSqlDatabase &conn, Body body)
{
    const Driver &d = db.driver();
    if (const Status s = d.begin(conn); !s)
        return s;
    // Starts as success, so an empty prologue leads straight on to the body.
    Status result;
    for (const QString &sql : d.ddlPrologue(db.config().lockWaitMs)) {
        result = d.exec(conn, sql);
        if (!result)
            break;
    }
    if (result)
        result = body();
    // Reached by a failed prologue statement as well as by a failed body. The caller gets the
    // error that stopped the work, not the outcome of the rollback.
    if (!result) {
        d.abandon(conn);
        return result;
    }
    return d.commit(conn);
}

// Checks the table and field names of the seed rows against the dictionary, not their values;
// those are checked on insert. createDatabase relies on this when it dereferences the table of
// each seed.
Status checkSeeds(const Dictionary &dict, const QList<SeedRows> &seeds)
{
    for (const SeedRows &s : seeds) {
        const TableDef *t = dict.table(s.table);
        if (!t)
            return makeError(errc::Setup, QStringLiteral("Die Tabelle „%1“ der Anfangsdaten gibt es im "
                                                         "Tabellenverzeichnis nicht.")
                                              .arg(s.table));
        for (const RowValues &r : s.rows)
            for (auto it = r.constBegin(); it != r.constEnd(); ++it)
                if (!t->field(it.key()))
                    return makeError(errc::Setup, QStringLiteral("Die Tabelle „%1“ hat kein Feld „%2“.")
                                                      .arg(t->name, it.key()));
    }
    return Status();
}

// Describes a field for the upgrade report: the type code, then the sizes that matter for the
// type. A nullable numeric field of width 8 with 2 decimals gives its code followed by "8 2 null".
QString declaration(const FieldDef &f)
{
    QString s = typeCode(f.type);
    if (f.type == FieldType::Character)
        s += QStringLiteral(" %1").arg(f.width);
    else if (f.type == FieldType::Numeric)
        s += QStringLiteral(" %1 %2").arg(f.width).arg(f.decimals);
    else if (f.type == FieldType::Double && f.decimals > 0)
        s += QStringLiteral(" %1").arg(f.decimals);
    if (f.nullable)
        s += QStringLiteral(" null");
    return s;
}

QString notCreatedText(Database &db)
{
    return QStringLiteral("Die Datenbank %1 ist noch nicht angelegt.").arg(db.location());
}

} // namespace

// Gives the statements for one tag: its index, and a second one when the driver names terms for
// empty dates. Both createDatabase and upgradeDatabase come here through Ddl::createIndex, so a
// tag is indexed the same way in a new and in an extended database.
QStringList indexDefinitions(const Driver &d, const TableDef &table, const TagDef &tag)
{
    // A condition that holds for every row adds no WHERE, which gives a full index; any other
    // makes a partial one.
    const QString where = tag.rows.isTrue() ? QString() : QStringLiteral(" WHERE ") + tag.rows.sql();
    QStringList out{QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                        .arg(tag.unique ? QStringLiteral("UNIQUE ") : QString(),
                             Driver::quote(indexName(table.name, tag.name)), d.table(table.name),
                             d.indexTerms(table, tag).join(QStringLiteral(", ")), d.uniqueIndexClause(tag))
                    + where};
    // The second index is always UNIQUE and carries the same WHERE, so it covers no row that the
    // tag itself leaves out. Its name is derived from that of the first.
    if (const QStringList leer = d.emptyDateIndexTerms(table, tag); !leer.isEmpty())
        out.append(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                       .arg(Driver::quote(Driver::emptyDateIndexName(indexName(table.name, tag.name))),
                            d.table(table.name), leer.join(QStringLiteral(", ")))
                   + where);
    return out;
}

// Brings an older catalogue up to the layout that the tag insert needs. It may be run repeatedly:
// once the column is there it changes nothing.
Status addTagConditionColumn(Database &db)
{
    auto conn = db.connection();
    if (!conn)
        return conn.error();
    const Driver &d = db.driver();
    QSqlQuery q(*conn);
    // The condition holds for no row; the query is run only for the column names in its record.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(d.table(kTags))))
        return d.mapError(q.lastError());
    if (q.record().indexOf(kCondition) >= 0)
        return Status();
    // Releases the SELECT before the same table is altered.
    q.finish();
    // The default is needed because the table may already hold tags: a NOT NULL column can be
    // added to stored rows only with a value for them. They get the empty condition.
    return d.exec(*conn, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 NOT NULL DEFAULT ''")
                             .arg(d.table(kTags), Driver::quote(kCondition), d.textType()));
}

Result<bool> isCreated(Database &db)
{
    auto conn = db.connection();
    if (!conn)
        return conn.error();
    return db.driver().hasCatalogue(*conn);
}

// Turns named values into one value per field in the order of `table.fields`. Fields that are not
// named keep their empty value. For fields a, b, c and a row naming only c, the result is empty a,
// empty b and the normalized c.
Result<QList<QVariant>> rowInFieldOrder(const TableDef &table, const RowValues &row)
{
    QList<QVariant> values;
    values.reserve(table.fields.size());
    for (const FieldDef &f : table.fields)
        values.append(emptyValue(f));
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        const int i = table.fieldIndex(it.key());
        // An unknown name is refused rather than dropped, so a misspelt field cannot lose its
        // value silently.
        if (i < 0)
            return makeError(errc::Setup,
                             QStringLiteral("Die Tabelle „%1“ hat kein Feld „%2“.").arg(table.name, it.key()));
        auto v = normalized(table.fields[i], it.value());
        if (!v)
            return v.error();
        values[i] = *v;
    }
    return values;
}

RowInserter::RowInserter(Database &db, const TableDef &table) : m_db(db), m_table(table) {}

// Defined here, where QSqlQuery is a complete type, which destroying m_query requires.
RowInserter::~RowInserter() = default;

// Builds the INSERT that all rows share: the fields in order, then the key columns. The record
// number is not listed and so is left to its column definition.
Status RowInserter::prepare()
{
    auto conn = m_db.connection();
    if (!conn)
        return conn.error();
    const Driver &d = m_db.driver();
    QStringList cols, marks;
    for (const FieldDef &f : m_table.fields)
        cols.append(Driver::quote(f.name));
    for (const TagDef &t : m_table.tags)
        if (!t.onColumns) {
            // Points into `m_table.tags`, so that list must not change while the inserter is in
            // use.
            m_keyTags.append(&t);
            cols.append(Driver::quote(keyColumnName(t.name)));
        }
    // Makes the list as long as the column list: three columns give "?, ?, ?".
    marks.fill(QStringLiteral("?"), cols.size());
    m_query = std::make_unique<QSqlQuery>(*conn);
    if (!m_query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(d.table(m_table.name), cols.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", "))))) {
        // The error is copied out before the query it belongs to is destroyed.
        const Error e = d.mapError(m_query->lastError());
        m_query.reset();
        return e;
    }
    return Status();
}

// The statement is prepared by the first row and used again for the following ones. A value that
// cannot be normalized or stored ends the call before anything is executed.
Status RowInserter::insert(const RowValues &row)
{
    if (!m_query)
        if (const Status s = prepare(); !s)
            return s;
    const Driver &d = m_db.driver();
    auto values = rowInFieldOrder(m_table, row);
    if (!values)
        return values.error();
    // Runs on across both loops, because the markers follow the column order of prepare(): all
    // fields first, then the key columns in the order of m_keyTags.
    int col = 0;
    for (int i = 0; i < m_table.fields.size(); ++i) {
        auto stored = d.toStorage(m_table.fields[i], values->at(i));
        if (!stored)
            return stored.error();
        m_query->bindValue(col++, *stored);
    }
    // The key is made from the normalized values, not from their stored form; fillKeyColumn
    // converts back with fromStorage to get the same basis.
    for (const TagDef *t : m_keyTags)
        m_query->bindValue(col++, nonNullText(trimRight(t->key.keyText(*values))));
    return d.exec(*m_query);
}

// Opens no transaction of its own. The first refused row ends the run, and what becomes of the
// rows before it depends on the caller's transaction. An empty list succeeds without preparing a
// statement.
Status insertRows(Database &db, const TableDef &table, const QList<RowValues> &rows)
{
    RowInserter inserter(db, table);
    for (const RowValues &row : rows)
        if (const Status s = inserter.insert(row); !s)
            return s;
    return Status();
}

// Refuses a database that already has a catalogue. The seed names are checked before the
// connection is asked for, so a mistake in them is reported with nothing written.
Status createDatabase(Database &db, const Dictionary &dictionary, const QList<SeedRows> &seeds)
{
    if (const Status s = checkSeeds(dictionary, seeds); !s)
        return s;
    auto conn = db.connection();
    if (!conn)
        return conn.error();
    const Driver &d = db.driver();
    // Two questions in one result: whether the check itself worked, and whether there is a
    // catalogue.
    auto created = d.hasCatalogue(*conn);
    if (!created)
        return created.error();
    if (*created)
        return makeError(errc::Setup, QStringLiteral("Die Datenbank %1 ist bereits angelegt.").arg(db.location()));

    // the statements live until the transaction has ended
    Ddl ddl(db, *conn);
    std::vector<std::unique_ptr<RowInserter>> inserters;
    return inTransaction(db, *conn, [&]() -> Status {
        // Comes first because the catalogue and the tables are created inside this schema.
        if (d.engine() == Engine::Postgres)
            if (const Status s = ddl.run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(Driver::quote(d.schema())));
                !s)
                return s;
        if (const Status s = ddl.createCatalogue(); !s)
            return s;
        if (const Status s = ddl.prepareCatalogueInserts(); !s)
            return s;
        for (const TableDef &t : dictionary.tables())
            if (const Status s = ddl.createTable(t); !s)
                return s;
        for (const SeedRows &seed : seeds) {
            // Each seed entry has its own inserter, as the prepared statement belongs to one
            // table. The dereference relies on checkSeeds having found the table.
            inserters.push_back(std::make_unique<RowInserter>(db, *dictionary.table(seed.table)));
            for (const RowValues &row : seed.rows)
                if (const Status s = inserters.back()->insert(row); !s)
                    return s;
        }
        return Status();
    });
}

// Rebuilds the dictionary from the three catalogue tables, in the order tables, fields, tags. Each
// step needs the one before: a field is filed under its table, and the key of a tag is parsed
// against the finished field list. A row that does not fit makes the whole read fail instead of
// being skipped.
Result<Dictionary> readCatalogue(Database &db)
{
    auto conn = db.connection();
    if (!conn)
        return conn.error();
    const Driver &d = db.driver();
    auto created = d.hasCatalogue(*conn);
    if (!created)
        return created.error();
    if (!*created)
        return makeError(errc::Setup, notCreatedText(db));

    QList<TableDef> tables;
    // Maps a table name to its index in `tables`. Indexes stay valid when the list grows and moves
    // its elements; pointers would not.
    QHash<QString, qsizetype> at;
    QSqlQuery q(*conn);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT \"tabelle\", \"art\" FROM %1 ORDER BY \"tabelle\"").arg(d.table(kTables))))
        return d.mapError(q.lastError());
    while (q.next()) {
        TableDef t;
        t.name = q.value(0).toString();
        // Any text other than "free" is read as a shared table.
        t.kind = q.value(1).toString() == QLatin1String("free") ? TableKind::Free : TableKind::Shared;
        at.insert(t.name, tables.size());
        tables.append(t);
    }
    if (!q.exec(QStringLiteral("SELECT \"tabelle\", \"feld\", \"typ\", \"breite\", \"dezimalen\", \"nullbar\" FROM %1 "
                               "ORDER BY \"tabelle\", \"pos\"")
                    .arg(d.table(kFields))))
        return d.mapError(q.lastError());
    while (q.next()) {
        const auto it = at.constFind(q.value(0).toString());
        const auto type = typeFromCode(q.value(2).toString());
        // Stops on a field whose table is not listed, or whose type code is unknown.
        if (it == at.constEnd() || !type)
            return makeError(errc::Setup, QStringLiteral("Der Katalog der Datenbank %1 ist fehlerhaft (Feld „%2“).")
                                              .arg(db.location(), q.value(1).toString()));
        FieldDef f;
        f.name = q.value(1).toString();
        f.type = *type;
        f.width = q.value(3).toInt();
        f.decimals = q.value(4).toInt();
        f.nullable = q.value(5).toInt() != 0;
        tables[*it].fields.append(f);
    }
    // every column: a catalogue made before the tags' conditions has none of them
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY \"tabelle\", \"pos\"").arg(d.table(kTags))))
        return d.mapError(q.lastError());
    // Columns are looked up by name because SELECT * gives them in stored order, and that order
    // need not be the same in every catalogue. A column that is not there has index -1.
    const QSqlRecord columns = q.record();
    const int cTable = columns.indexOf(QStringLiteral("tabelle")), cTag = columns.indexOf(QStringLiteral("tag")),
              cExpression = columns.indexOf(QStringLiteral("ausdruck")),
              cUnique = columns.indexOf(QStringLiteral("eindeutig")),
              cDescending = columns.indexOf(QStringLiteral("absteigend")),
              cMapping = columns.indexOf(QStringLiteral("abbildung")), cCondition = columns.indexOf(kCondition);
    while (q.next()) {
        const auto it = at.constFind(q.value(cTable).toString());
        if (it == at.constEnd())
            return makeError(errc::Setup, QStringLiteral("Der Katalog der Datenbank %1 ist fehlerhaft (Tag „%2“).")
                                              .arg(db.location(), q.value(cTag).toString()));
        TableDef &t = tables[*it];
        TagDef tag;
        tag.name = q.value(cTag).toString();
        tag.expression = q.value(cExpression).toString();
        tag.unique = q.value(cUnique).toInt() != 0;
        tag.descending = q.value(cDescending).toInt() != 0;
        tag.onColumns = q.value(cMapping).toString() == kOnColumns;
        // Without the column the condition keeps its initial value, and the tag is read like one
        // stored with no condition.
        if (cCondition >= 0)
            tag.condition = q.value(cCondition).toString();
        // The catalogue holds only the text of the expression; the parsed key is made anew and
        // refers to fields by their place in `t.fields`. The condition below is treated the same
        // way.
        auto key = KeyExpression::parse(tag.expression, t.fields);
        if (!key)
            return makeError(errc::Setup, QStringLiteral("Der Katalog der Datenbank %1 ist fehlerhaft (Tag „%2“): %3")
                                              .arg(db.location(), tag.name, key.error().text));
        tag.key = std::move(key).value();
        auto rows = TagCondition::parse(tag.condition, t.fields);
        if (!rows)
            return makeError(errc::Setup, QStringLiteral("Der Katalog der Datenbank %1 ist fehlerhaft (Tag „%2“): %3")
                                              .arg(db.location(), tag.name, rows.error().text));
        tag.rows = std::move(rows).value();
        t.tags.append(std::move(tag));
    }
    Dictionary dict;
    for (TableDef &t : tables)
        dict.add(std::move(t));
    return dict;
}

// Adds absent tables, fields and tags, and never drops or changes a stored one. The stored state
// is read before the transaction begins, and all decisions compare against that copy.
Result<UpgradeReport> upgradeDatabase(Database &db, const Dictionary &dictionary)
{
    auto stored = readCatalogue(db);
    if (!stored)
        return stored.error();
    auto conn = db.connection();
    if (!conn)
        return conn.error();

    UpgradeReport report;
    Ddl ddl(db, *conn); // its statements live until the transaction has ended
    const Status s = inTransaction(db, *conn, [&]() -> Status {
        // Has to come before the inserts are prepared, because the tag insert names the condition
        // column.
        if (const Status st = addTagConditionColumn(db); !st)
            return st;
        if (const Status st = ddl.prepareCatalogueInserts(); !st)
            return st;
        for (const TableDef &want : dictionary.tables()) {
            const TableDef *have = stored->table(want.name);
            // An absent table is created whole, with its indexes and catalogue rows, so there is
            // nothing left to compare.
            if (!have) {
                if (const Status st = ddl.createTable(want); !st)
                    return st;
                report.addedTables.append(want.name);
                continue;
            }
            // the table as the database holds it, with what is added to it:
            // new tags are read against the stored fields (their widths)
            TableDef merged = *have;
            for (const FieldDef &f : want.fields) {
                const FieldDef *old = have->field(f.name);
                if (old) {
                    // A differing field is reported, not converted. `merged` keeps the stored
                    // definition, so that keys are built for what the table really holds.
                    if (!(*old == f))
                        report.leftAlone.append(QStringLiteral("Das Feld %1.%2 ist in der Datenbank als %3 "
                                                               "angelegt und bleibt so (Tabellenverzeichnis: %4).")
                                                    .arg(want.name, f.name, declaration(*old), declaration(f)));
                    continue;
                }
                if (const Status st = ddl.addColumn(want, f.name, ddl.driver().columnDefinition(f)); !st)
                    return st;
                // Appended before cataloguing, so that the new size is the position counted from
                // 1: with three stored fields the new one gets 4.
                merged.fields.append(f);
                if (const Status st = ddl.catalogueField(want, f, int(merged.fields.size())); !st)
                    return st;
                report.addedFields.append(want.name + u'.' + f.name);
            }
            // Runs after all fields have been added, so a new tag may use a field that is new as
            // well.
            for (const TagDef &declared : want.tags) {
                const TagDef *old = have->tag(declared.name);
                if (old) {
                    // Expression and condition are compared without regard to case, so a different
                    // spelling of the same letters is no difference.
                    if (old->expression.compare(declared.expression, Qt::CaseInsensitive) != 0
                        || old->unique != declared.unique || old->descending != declared.descending
                        || old->condition.compare(declared.condition, Qt::CaseInsensitive) != 0)
                        report.leftAlone.append(QStringLiteral("Der Tag %1.%2 ist in der Datenbank als „%3“ angelegt "
                                                               "und bleibt so.")
                                                    .arg(want.name, declared.name, old->expression));
                    continue;
                }
                TagDef tag = declared;
                // The key must be parsed again, because the field order can differ. If the
                // dictionary has a, b, c and the database a, c, then `merged` is a, c, b: field b
                // has index 1 in the dictionary but 2 here.
                auto key = KeyExpression::parse(tag.expression, merged.fields);
                if (!key)
                    return makeError(errc::Dictionary, QStringLiteral("Tag %1.%2: %3")
                                                           .arg(want.name, tag.name, key.error().text));
                tag.key = std::move(key).value();
                // Decided from the new key rather than taken from the declaration, since it
                // determines whether a key column is needed in this database.
                tag.onColumns = tag.key.sortsLikeColumns();
                auto rows = TagCondition::parse(tag.condition, merged.fields);
                if (!rows)
                    return makeError(errc::Dictionary, QStringLiteral("Tag %1.%2: %3")
                                                           .arg(want.name, tag.name, rows.error().text));
                tag.rows = std::move(rows).value();
                // The order matters: add the column, fill it, then create the index. A UNIQUE
                // index made before the filling would judge the rows by the column's initial value
                // instead of their keys.
                if (!tag.onColumns) {
                    if (const Status st = ddl.addColumn(merged, keyColumnName(tag.name),
                                                        ddl.driver().keyColumnDefinition());
                        !st)
                        return st;
                    if (const Status st = ddl.fillKeyColumn(merged, tag); !st)
                        return st;
                }
                // For a unique tag this fails when stored rows already share a key, and the
                // transaction then takes back the whole upgrade.
                if (const Status st = ddl.createIndex(merged, tag); !st)
                    return st;
                // As with fields, appending first makes the new size the position to store.
                merged.tags.append(tag);
                if (const Status st = ddl.catalogueTag(merged, tag, int(merged.tags.size())); !st)
                    return st;
                report.addedTags.append(want.name + u'.' + tag.name);
            }
        }
        // Tables known only to the database are listed and kept. Fields and tags are compared from
        // the dictionary's side, so those that only the database has are not mentioned.
        for (const TableDef &have : stored->tables())
            if (!dictionary.table(have.name))
                report.leftAlone.append(
                    QStringLiteral("Die Tabelle %1 steht nicht mehr im Tabellenverzeichnis und bleibt erhalten.")
                        .arg(have.name));
        return Status();
    });
    // After a failure the report is dropped, since the additions it lists have been rolled back.
    if (!s)
        return s.error();
    return report;
}

} // namespace vz::db
