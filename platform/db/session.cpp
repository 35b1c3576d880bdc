/*
 * Opens tables and temporary working tables as cursors under aliases, and runs queries whose
 * tables are named in braces. A session takes its table definitions from a process-wide cache of
 * catalogues and shares one connection with its cursors, queries and transactions. A query is
 * first rendered to SQL with its bound values in order; its result is then read into typed rows,
 * or stays inside the engine when it fills a working table. Changes run in nested levels of the
 * connection: a Transaction remembers the level it opened and rolls it back when it is destroyed
 * without a commit. Working tables must be created while no level is open.
 */
#include "platform/db/session.h"

#include "platform/db/columnorigin.h"
#include "platform/db/fieldlist.h"
#include "platform/db/singlestatement.h"
#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace vz::db {

namespace {

using TableMap = QHash<QString, std::shared_ptr<const TableDef>>;

// An alias or table name as the session keys it: trimmed, in lower case. The
// name itself when it has that form already (as programs mostly write it),
// without a copy.
QString nameKey(const QString &name)
{
    // The short way is taken for plain ASCII without capitals and with no blank at either end. Any
    // character from 0x80 on goes the long way, because its lower case cannot be told from its
    // code here. So "kunden" comes back as it is, while " Kunden" and "Straße" pass through
    // trimmed() and toLower(). Map lookups depend on both ways giving the same key for the same
    // name.
    bool keyed = true;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 || (c >= u'A' && c <= u'Z')) {
            keyed = false;
            break;
        }
    }
    // isEmpty() has to be asked first: front() and back() need at least one character.
    if (keyed && (name.isEmpty() || (!name.front().isSpace() && !name.back().isSpace())))
        return name;
    return name.trimmed().toLower();
}

// Source of the session ids, the first one being 1. The id goes into the names of working tables,
// so two sessions on one connection do not create the same temporary table. Atomic because
// sessions may be created on several threads.
std::atomic<quint64> g_sessionSerial{0};

// The catalogue of each database, read once.
struct CatalogueCache {
    // Guards `entries`. It is held for the lookup and for the insertion, but not while a catalogue
    // is read from the database.
    std::mutex mutex;
    struct Entry {
        // Weak, so that the cache does not keep a closed database alive. It also tells whether the
        // entry still belongs to the object at that address.
        std::weak_ptr<Database> db;
        // Shared with the sessions made from it: a session keeps its map after the entry is erased
        // or replaced, and since the map is const no lock is needed to read it.
        std::shared_ptr<const TableMap> tables;
    };
    std::unordered_map<const Database *, Entry> entries;
};

// The function-local static is built on first use, and the language makes that initialisation safe
// when several threads arrive at once.
CatalogueCache &catalogueCache()
{
    static CatalogueCache c;
    return c;
}

// Looks the catalogue up under the lock, reads it without the lock when it is not there, and takes
// the lock again to store it. Two threads that miss at the same time both read; the later one
// replaces the entry, and each goes on with a complete map. A failed read stores nothing, so the
// next session tries again.
Result<std::shared_ptr<const TableMap>> catalogueOf(const std::shared_ptr<Database> &db)
{
    CatalogueCache &c = catalogueCache();
    {
        std::lock_guard lock(c.mutex);
        if (const auto it = c.entries.find(db.get()); it != c.entries.end()) {
            // The key is only an address, and a new database may be allocated where an old one
            // was. Comparing the locked weak pointer with `db` keeps the old database's tables
            // from being handed to the new one; an entry that does not match is erased.
            if (it->second.db.lock() == db)
                return it->second.tables;
            c.entries.erase(it);
        }
    }
    auto dict = readCatalogue(*db);
    if (!dict)
        return dict.error();
    auto tables = std::make_shared<TableMap>();
    // Keyed in lower case to fit nameKey(), with which tableDef() looks a table up. Each
    // definition is shared on its own, so a cursor can hold its table without holding the whole
    // map.
    for (const TableDef &t : dict->tables())
        tables->insert(t.name.toLower(), std::make_shared<const TableDef>(t));
    std::lock_guard lock(c.mutex);
    c.entries[db.get()] = {db, tables};
    return std::shared_ptr<const TableMap>(tables);
}

// The session of the running thread. Being weak it owns nothing: whoever set the session must keep
// it alive, otherwise currentSession() gives null.
thread_local std::weak_ptr<Session> t_current;

constexpr int kNoSuchTable = 1; // the old platform's "file does not exist"

Error aliasNotOpen(const QString &alias)
{
    return makeError(errc::AliasNotFound, QStringLiteral("Der Alias „%1“ ist nicht geöffnet.").arg(alias));
}

// The schema that holds a connection's temporary tables. Working tables are addressed through it,
// so that the name means the temporary table and not one in another schema.
QString temporarySchema(Engine engine)
{
    return engine == Engine::Sqlite ? QStringLiteral("temp") : QStringLiteral("pg_temp");
}

// A result column's name as a field name: lower case; what is no name
// becomes exp_<n>, as the old platform named expressions.
QString columnName(const QString &raw, int position, const QSet<QString> &taken)
{
    // A name starts with a letter or an underscore and goes on with letters, digits and
    // underscores. The Unicode option makes umlauts count as letters.
    static const QRegularExpression name(QStringLiteral("^[^\\W\\d]\\w*$"), QRegularExpression::UseUnicodePropertiesOption);
    QString n = raw.toLower();
    // Cuts off a qualifier, so "k.name" becomes "name". An expression such as "sum(k.betrag)"
    // becomes "betrag)", which fails the check below and is numbered instead.
    if (const qsizetype dot = n.lastIndexOf(u'.'); dot >= 0)
        n = n.mid(dot + 1);
    // Names starting with vz_ are replaced too, so a result column cannot be confused with the
    // data layer's own columns. The length is counted in UTF-8 bytes, not in characters. The
    // number is the column's place counted from 1: "count(*)" as the third column, position 2,
    // becomes exp_3.
    if (!name.match(n).hasMatch() || n.startsWith(QLatin1String("vz_")) || n.toUtf8().size() > MaxNameLength)
        n = QStringLiteral("exp_%1").arg(position + 1);
    // `taken` holds the names given to the columns before this one. A third column "nr" tries
    // "nr", then "nr_2", and ends as "nr_3".
    QString unique = n;
    for (int i = 2; taken.contains(unique); ++i)
        unique = QStringLiteral("%1_%2").arg(n).arg(i);
    return unique;
}

} // namespace

// Reads a day from the first ten bytes, in the form 2024-03-05, without making a string; whatever
// follows them is ignored. On false `day` is untouched and the caller has to convert the value
// another way. True says only that the digits and dashes are in place: for 2024-02-30 `day` is an
// invalid QDate.
bool storedDateBytes(QByteArrayView text, QDate &day)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, width[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = from[p]; i < from[p] + width[p]; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return false;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    day = QDate(parts[0], parts[1], parts[2]);
    return true;
}

namespace {

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The field a result column is typed as, from the values it holds.
FieldDef inferField(const QString &name, QMetaType meta, const QList<QVariant> &values)
{
    FieldDef f;
    f.name = name;
    // The type reported by the statement is the starting point. Values of bytes, dates, date-times
    // and logicals override it, the last of them deciding; nulls are passed over. A column without
    // values keeps the reported type and the width 1.
    int id = meta.id();
    bool any = false;
    bool allIntegral = true, fits32 = true;
    int width = 1;
    for (const QVariant &v : values) {
        if (isNullValue(v))
            continue;
        any = true;
        switch (v.typeId()) {
        case QMetaType::QByteArray: id = QMetaType::QByteArray; break;
        case QMetaType::QDate: id = QMetaType::QDate; break;
        case QMetaType::QDateTime: id = QMetaType::QDateTime; break;
        case QMetaType::Bool: id = QMetaType::Bool; break;
        default: break;
        }
        // A single double among whole numbers takes the column out of the integer types, and one
        // whole number outside 32 bits takes it out of Integer. Both flags only ever go from true
        // to false, so the order of the rows does not matter.
        if (v.typeId() == QMetaType::Double) {
            allIntegral = false;
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt
                   || v.typeId() == QMetaType::ULongLong) {
            const qlonglong n = v.toLongLong();
            fits32 = fits32 && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
        }
        // The longest text seen, in characters, starting at 1 so that a column of empty texts
        // still gets a valid width.
        width = qMax(width, int(characterCount(v.toString())));
    }
    Q_UNUSED(any);
    switch (id) {
    case QMetaType::QByteArray: f.type = FieldType::MemoBinary; break;
    case QMetaType::QDate: f.type = FieldType::Date; break;
    case QMetaType::QDateTime: f.type = FieldType::DateTime; break;
    case QMetaType::Bool: f.type = FieldType::Logical; break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Values 5 and 7 give Integer; 5 and 3000000000 give Numeric with width 20, since the
        // second does not fit 32 bits; 5 and 2.5 give Double.
        if (allIntegral && fits32) {
            f.type = FieldType::Integer;
        } else if (allIntegral) {
            f.type = FieldType::Numeric;
            f.width = 20;
        } else {
            f.type = FieldType::Double;
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float: f.type = FieldType::Double; break;
    default:
        // Texts, and types not handled above, end here. A longest value of 254 characters gives
        // Character(254), one of 255 gives Memo, which has no width.
        if (width > 254) {
            f.type = FieldType::Memo;
        } else {
            f.type = FieldType::Character;
            f.width = width;
        }
        break;
    }
    return f;
}

// Brings a raw value to the field that inferField() chose, so that the rows agree with the field
// list. Texts are padded to the common width, which is known only after the last row; therefore
// this runs as a second pass.
QVariant convertInferred(const FieldDef &f, const QVariant &v)
{
    if (isNullValue(v))
        return emptyValue(f);
    switch (f.type) {
    case FieldType::Character: return padText(v.toString(), f.width);
    case FieldType::Memo: return v.toString();
    case FieldType::Integer: return v.toInt();
    case FieldType::Numeric: return v.toDouble();
    case FieldType::Double: return v.toDouble();
    case FieldType::Logical: return v.toBool();
    case FieldType::Date: return v.toDate();
    case FieldType::DateTime: return v.toDateTime();
    case FieldType::MemoBinary: return v.toByteArray();
    }
    return v;
}

} // namespace

// The index of the first field with this name, or -1; callers have to check for -1 before they
// index a row with it.
int QueryResult::column(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ------------------------------------------------------------ session

Result<std::shared_ptr<Session>> Session::create(const std::shared_ptr<Database> &db)
{
    auto conn = Connection::of(db);
    if (!conn)
        return conn.error();
    auto tables = catalogueOf(db);
    if (!tables)
        return tables.error();
    // The definitions are taken from the cache at this moment. A session that exists already does
    // not notice a later forgetCatalogue(); only sessions created after it read the catalogue
    // again.
    std::shared_ptr<Session> s(new Session(db, *conn));
    s->m_tables = *tables;
    // The starting value for the wait on locks. Each Transaction built from the session reads the
    // setting when it begins, so a later change applies to the next one.
    s->m_settings.lockWaitMs = db->config().lockWaitMs;
    return s;
}

Session::Session(std::shared_ptr<Database> db, std::shared_ptr<Connection> connection)
    : m_id(++g_sessionSerial), m_db(std::move(db)), m_connection(std::move(connection))
{
}

// Runs while m_connection is still held, because closing a working cursor drops its table over
// that connection.
Session::~Session()
{
    closeAll();
}

std::shared_ptr<const TableDef> Session::tableDef(const QString &name) const
{
    return m_tables ? m_tables->value(nameKey(name)) : nullptr;
}

// Shared by the ways of opening a cursor, and asked before any SQL runs. Aliases are compared by
// nameKey(), so "Kunden" and " kunden " are the same alias.
Status Session::checkAlias(const QString &alias) const
{
    if (alias.trimmed().isEmpty())
        return makeError(errc::AliasNotFound, QStringLiteral("Ein Cursor braucht einen Alias."));
    if (m_cursors.contains(nameKey(alias)))
        return makeError(errc::AliasInUse, QStringLiteral("Der Alias „%1“ ist bereits geöffnet.").arg(alias.trimmed()));
    return Status();
}

// An empty alias takes the name of the table. The SQL name comes from the definition, not from the
// caller's spelling. The cursor is marked as not working, which is what keeps close() from
// dropping a stored table.
Result<Cursor *> Session::use(const QString &table, const QString &alias, const CursorOptions &options)
{
    const QString name = alias.trimmed().isEmpty() ? table.trimmed() : alias.trimmed();
    if (const Status s = checkAlias(name); !s)
        return s.error();
    auto def = tableDef(table);
    if (!def)
        return makeError(kNoSuchTable, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank %2 nicht.")
                                           .arg(table.trimmed(), m_db->location()));
    return addCursor(name, def, m_db->driver().table(def->name), false, options);
}

Result<Cursor *> Session::addCursor(const QString &alias, std::shared_ptr<const TableDef> table, const QString &sqlTable,
                                    bool working, const CursorOptions &options)
{
    std::shared_ptr<Cursor> c(new Cursor(this, std::move(table), alias, sqlTable, working));
    // The cursor is registered only once it is open; when opening fails the session is as it was
    // before.
    if (const Status s = c->open(options); !s)
        return s.error();
    // The alias comes in trimmed, so its lower case is the key that nameKey() gives. m_order keeps
    // the spelling of the caller and the order of opening; map and list have to be changed
    // together.
    m_cursors.insert(alias.toLower(), c);
    m_order.append(alias);
    // When nothing is selected the new cursor becomes the selected one. That also holds for the
    // first cursor opened after the selected one was closed.
    if (m_selected.isEmpty())
        m_selected = alias.toLower();
    return c.get();
}

// The session owns the cursor; the pointer is good until the alias is closed. Null when the alias
// is not open.
Cursor *Session::cursor(const QString &alias) const
{
    const auto it = m_cursors.constFind(nameKey(alias));
    return it == m_cursors.constEnd() ? nullptr : it->get();
}

Result<Cursor *> Session::cursorOrError(const QString &alias) const
{
    if (Cursor *c = cursor(alias))
        return c;
    return aliasNotOpen(alias.trimmed());
}

QStringList Session::aliases() const
{
    return m_order;
}

QString Session::selectedAlias() const
{
    const Cursor *c = selected();
    return c ? c->alias() : QString();
}

Status Session::select(const QString &alias)
{
    if (!cursor(alias))
        return aliasNotOpen(alias.trimmed());
    m_selected = nameKey(alias);
    return Status();
}

void Session::close(const QString &alias)
{
    const QString key = nameKey(alias);
    const auto it = m_cursors.find(key);
    if (it == m_cursors.end())
        return;
    // Keeps the cursor alive after it leaves the map, because the name of its table is still
    // needed at the end.
    std::shared_ptr<Cursor> c = *it;
    m_cursors.erase(it);
    // m_order holds the aliases as they were written, so each is brought to lower case before it
    // is compared with the key.
    for (qsizetype i = 0; i < m_order.size(); ++i)
        if (m_order[i].toLower() == key) {
            m_order.removeAt(i);
            break;
        }
    // No other cursor takes the place of the selected one: selectedAlias() is empty until select()
    // is called or another cursor is opened.
    if (m_selected == key)
        m_selected.clear();
    if (c->isWorkingCursor())
        dropWorking(c->m_sqlTable);
}

void Session::closeAll()
{
    // Works on a copy, since close() removes each alias from m_order while the loop runs.
    const QStringList all = m_order;
    for (const QString &a : all)
        close(a);
}

void Session::dropWorking(const QString &sqlTable)
{
    // Temporary tables end with their connection, so there is nothing to drop when it is closed. A
    // failed drop is only logged, because callers use this while closing or while already
    // returning another error.
    if (!m_connection || !m_connection->sql().isOpen())
        return;
    // a table left behind goes with the connection; its name is not used again
    if (const Status s = m_connection->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sqlTable)); !s)
        qWarning("Die Arbeitstabelle %s wurde nicht entfernt: %s", qPrintable(sqlTable), qPrintable(s.error().text));
}

// ------------------------------------------------------------ working cursors

Result<Cursor *> Session::createCursor(const QString &alias, const QList<FieldDef> &fields,
                                       const QList<WorkingTag> &tags, const CursorOptions &options)
{
    // Field names are trimmed and put in lower case before they reach createWorking(), which uses
    // them for the columns and for parsing the tags' keys. The kind is Free, and the table has no
    // rows at first.
    TableDef def;
    def.name = alias.trimmed();
    def.kind = TableKind::Free;
    for (FieldDef f : fields) {
        f.name = f.name.trimmed().toLower();
        def.fields.append(f);
    }
    return createWorking(alias, std::move(def), tags, options, {});
}

Result<Cursor *> Session::createCursor(const QString &alias, const QString &fieldList, const QList<WorkingTag> &tags,
                                       const CursorOptions &options)
{
    auto fields = parseFieldList(fieldList);
    if (!fields)
        return fields.error();
    return createCursor(alias, *fields, tags, options);
}

// Creates the temporary table, its indexes and its rows, and registers the cursor last. Names,
// fields and tags are checked before the first statement; after the table exists, each way out
// with an error drops it again. `rows` must be in field order and already in the form the fields
// hold.
Result<Cursor *> Session::createWorking(const QString &alias, TableDef def, const QList<WorkingTag> &tags,
                                        const CursorOptions &options, const QList<QList<QVariant>> &rows)
{
    const QString name = alias.trimmed();
    if (const Status s = checkAlias(name); !s)
        return s.error();
    // Both engines undo the creation of a table on rollback. Inside an open level a rollback would
    // take the table away while the session still had a cursor on it.
    if (m_connection->level() > 0)
        return makeError(errc::Engine, QStringLiteral("Der Arbeitscursor „%1“ lässt sich nicht anlegen, solange eine "
                                                      "Transaktion offen ist.")
                                           .arg(name));
    if (const Status s = checkFields(def.fields); !s)
        return s.error();
    for (const WorkingTag &w : tags) {
        TagDef t;
        t.name = w.name.trimmed().toLower();
        t.expression = w.expression;
        t.unique = w.unique;
        t.descending = w.descending;
        // `def` holds the tags accepted so far, so this finds a name given twice within the list.
        if (t.name.isEmpty() || def.tag(t.name))
            return makeError(errc::DataType, QStringLiteral("Der Tag „%1“ des Cursors „%2“ ist leer oder doppelt.")
                                                 .arg(w.name, name));
        auto key = KeyExpression::parse(w.expression, def.fields);
        if (!key)
            return makeError(errc::DataType, QStringLiteral("Tag „%1“ des Cursors „%2“: %3")
                                                 .arg(w.name, name, key.error().text));
        t.key = std::move(key).value();
        // Has to follow the move into t.key, as it asks the parsed key. A tag whose key sorts like
        // its columns is indexed over them; another one gets a key column of its own, which is
        // added to the table below.
        t.onColumns = t.key.sortsLikeColumns();
        def.tags.append(std::move(t));
    }
    const Driver &d = m_db->driver();
    // Session id and running number make the name: the second working table of session 3 is
    // vz_w3_2. The number grows even when creation fails and is not used again, so a table that
    // could not be dropped is not in the way, and statements remembered under an old name cannot
    // meet a new table.
    const QString base = QStringLiteral("vz_w%1_%2").arg(m_id).arg(++m_workingSerial);
    const QString sqlTable = temporarySchema(d.engine()) + u'.' + Driver::quote(base);
    QStringList cols{Driver::quote(recnoColumn()) + u' ' + d.recnoDefinition()};
    for (const FieldDef &f : def.fields)
        cols.append(Driver::quote(f.name) + u' ' + d.columnDefinition(f));
    for (const TagDef &t : def.tags)
        if (!t.onColumns)
            cols.append(Driver::quote(keyColumnName(t.name)) + u' ' + d.keyColumnDefinition());
    // CREATE TEMP TABLE takes the plain name, as TEMP already says where the table goes; later
    // statements use the qualified `sqlTable`.
    if (const Status s = m_connection->exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)%3")
                                                .arg(Driver::quote(base), cols.join(QStringLiteral(", ")),
                                                     d.tableOptions()));
        !s)
        return s.error();
    for (const TagDef &t : def.tags) {
        const QString index = Driver::quote(base + u'_' + t.name);
        // The engines want the schema in different places. SQLite takes it on the index name and
        // the table without it; PostgreSQL puts an index into the schema of its table and takes
        // the schema only on the table.
        QStringList sql{
            d.engine() == Engine::Sqlite
                ? QStringLiteral("CREATE %1INDEX temp.%2 ON %3 (%4)")
                      .arg(t.unique ? QStringLiteral("UNIQUE ") : QString(), index, Driver::quote(base),
                           d.indexTerms(def, t).join(QStringLiteral(", ")))
                : QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                      .arg(t.unique ? QStringLiteral("UNIQUE ") : QString(), index, sqlTable,
                           d.indexTerms(def, t).join(QStringLiteral(", ")), d.uniqueIndexClause(t))};
        if (const QStringList leer = d.emptyDateIndexTerms(def, t); !leer.isEmpty())
            sql.append(QStringLiteral("CREATE UNIQUE INDEX temp.%1 ON %2 (%3)")
                           .arg(Driver::quote(Driver::emptyDateIndexName(base + u'_' + t.name)), Driver::quote(base),
                                leer.join(QStringLiteral(", "))));
        for (const QString &s1 : sql)
            if (const Status s = m_connection->exec(s1); !s) {
                // Dropping the table removes the indexes already made on it as well.
                dropWorking(sqlTable);
                return s.error();
            }
    }
    auto table = std::make_shared<const TableDef>(std::move(def));
    std::shared_ptr<Cursor> c(new Cursor(this, table, name, sqlTable, true));
    if (!rows.isEmpty()) {
        Transaction t(*this);
        if (!t.ok()) {
            dropWorking(sqlTable);
            return t.error();
        }
        // as few statements as the engine allows, not one per row
        std::vector<Cursor::NewRow> neu;
        neu.reserve(std::size_t(rows.size()));
        // Each NewRow holds the address of a row in `rows`, so the rows must stay where they are
        // until insertRows() has returned.
        for (const QList<QVariant> &row : rows)
            neu.push_back(Cursor::NewRow{&row});
        if (auto r = c->insertRows(neu); !r) {
            // The level is rolled back before the table is dropped. The other way round the drop
            // would belong to the level, and the rollback would bring the table back.
            t.abandon();
            dropWorking(sqlTable);
            return r.error();
        }
        if (const Status s = t.commit(); !s) {
            dropWorking(sqlTable);
            return s.error();
        }
    }
    if (const Status s = c->open(options); !s) {
        dropWorking(sqlTable);
        return s.error();
    }
    m_cursors.insert(name.toLower(), c);
    m_order.append(name);
    if (m_selected.isEmpty())
        m_selected = name.toLower();
    return c.get();
}

namespace {

QList<Session::Resolved> namedTables(const Session &session, const Query &q);

// How a working cursor made from a query is filled inside the engine: its
// fields, the statement's parts and the fields typed after the filled rows.
struct EnginePlan {
    TableDef def;
    QString select;
    QVariantList binds;
    // Three parallel lists with one entry per result column: the name it gets in the WITH clause,
    // the target column, and the expression that fills it. They must be appended to together.
    QStringList inputs, columns, values;
    struct Inferred {
        // Index into def.fields. The type and width standing there are provisional until the table
        // has been filled and measured.
        qsizetype field;
        QMetaType type;
        bool recno;
    };
    QList<Inferred> inferred;
};

// A stored column `x` read as a field of its own type (`typed`) and stored
// into `target` of that type, as reading, normalising and storing it gives
// it: a text cut to the narrower width and without trailing blanks, a number
// of SQLite's REAL rounded as the field stores it, the empty value for a null
// the two fields do not both take.
QString storedColumnValue(bool lite, const QString &x, const FieldDef &typed, const FieldDef &target)
{
    QString v = x;
    QString empty;
    switch (typed.type) {
    case FieldType::Character: {
        // Reading cuts at the width of `typed`, storing at that of `target`, so the smaller one
        // counts. With widths 10 and 6 and a target without nulls, PostgreSQL gets
        // COALESCE(rtrim(left(vz_q."c1", 6), ' '), '').
        const int cut = qMin(typed.width, target.width);
        v = lite ? QStringLiteral("vz_text(%1, %2)").arg(x).arg(cut)
                 : QStringLiteral("rtrim(left(%1, %2), ' ')").arg(x).arg(cut);
        empty = QStringLiteral("''");
        break;
    }
    case FieldType::Memo: empty = QStringLiteral("''"); break;
    case FieldType::Numeric:
        if (lite && typed.decimals > 0)
            v = QStringLiteral("vz_zahl(%1, %2, %3)").arg(x).arg(typed.width).arg(typed.decimals);
        empty = QStringLiteral("0");
        break;
    case FieldType::Integer:
    case FieldType::Double: empty = QStringLiteral("0"); break;
    case FieldType::Logical:
        if (lite)
            v = QStringLiteral("(%1 <> 0)").arg(x);
        empty = lite ? QStringLiteral("0") : QStringLiteral("false");
        break;
    case FieldType::MemoBinary: empty = lite ? QStringLiteral("X''") : QStringLiteral("''::bytea"); break;
    // `empty` stays an empty string here, which skips the COALESCE below.
    case FieldType::Date:
    case FieldType::DateTime: break; // the empty date is null
    }
    // a null the two fields take stays null; otherwise it reads as the empty value
    if (!empty.isEmpty() && !(typed.nullable && target.nullable))
        v = QStringLiteral("COALESCE(%1, %2)").arg(v, empty);
    return v;
}

// Works out whether the engine can fill the cursor alone, and with which expressions; it changes
// nothing in the database. The result must equal what query() followed by createWorking() would
// give, and that is why names and types are chosen here by the same rules as in query().
std::optional<EnginePlan> planInEngine(Session &session, const QString &alias, const Query &q,
                                       const QList<FieldDef> &fields)
{
    // Each column is copied by the engine as reading it, normalising it to
    // its field and storing it would give it. That holds for a stored column
    // read as a field of its own type (a text cut to the narrower width and
    // without trailing blanks, a number of SQLite's REAL rounded as the field
    // stores it, the empty value for a null the field does not take), and
    // for the data layer's record number and key texts, typed after what the
    // filled table holds. Any other column, and any failure on the way, leaves
    // the cursor to the rows read and inserted, which say what is wrong.
    auto rendered = session.render(q);
    if (!rendered)
        return std::nullopt;
    // A column of a compound select can come from different tables in its branches, so one origin
    // cannot describe it. The words are also found inside a quoted text; that costs nothing but
    // the shorter way.
    static const QRegularExpression compound(QStringLiteral("\\b(union|intersect|except)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (rendered->first.contains(compound))
        return std::nullopt;
    const QList<Session::Resolved> named = namedTables(session, q);
    QStringList sqlNames;
    // Same order as `named`: the table number in an origin is used below as an index into that
    // list.
    for (const Session::Resolved &r : named)
        sqlNames.append(r.sql);
    auto origins = columnOrigins(session.connection(), rendered->first, sqlNames);
    if (!origins)
        return std::nullopt;
    const qsizetype n = origins->size();
    // A wrong number of fields is not reported here. The caller goes on to the rows, where the
    // count is checked again and the message is made.
    if (n == 0 || (!fields.isEmpty() && fields.size() != n))
        return std::nullopt;

    const bool lite = session.connection().engine() == Engine::Sqlite;
    EnginePlan plan;
    TableDef &def = plan.def;
    def.name = alias.trimmed();
    def.kind = TableKind::Free;
    QStringList &columns = plan.columns, &values = plan.values, &inputs = plan.inputs;
    QList<EnginePlan::Inferred> &inferred = plan.inferred;
    QSet<QString> taken;
    for (qsizetype i = 0; i < n; ++i) {
        const ColumnOrigin &o = (*origins)[i];
        const QString name = columnName(o.name, int(i), taken);
        taken.insert(name);
        // A column with no table among the named ones, such as a computed one, is left to the
        // rows.
        if (o.table < 0 || o.table >= named.size())
            return std::nullopt;
        const FieldDef *typed = nullptr;
        // The first named table that has a field of this name types the column, as in query().
        // This need not be the table the value comes from; that one is looked up as `source`
        // further down, and the two have to agree.
        for (const Session::Resolved &r : named)
            if ((typed = r.table->field(name)))
                break;
        const QString x = QStringLiteral("vz_q.\"c%1\"").arg(i + 1);
        inputs.append(QStringLiteral("\"c%1\"").arg(i + 1));
        if (!typed) {
            // the record number and the key texts of a table's own columns
            const bool recno = o.column == recnoColumn();
            // When the caller gives the fields, there is nothing to infer; a column of this sort
            // then goes by way of the rows, which normalise it to the given field.
            if (!fields.isEmpty() || (!recno && !o.column.startsWith(QLatin1String("vz_key_"))))
                return std::nullopt;
            FieldDef f;
            f.name = name;
            f.type = recno ? FieldType::Integer : FieldType::Character;
            f.width = recno ? 0 : 1;
            values.append(recno ? QStringLiteral("COALESCE(%1, 0)").arg(x)
                                : QStringLiteral("COALESCE(rtrim(%1, ' '), '')").arg(x));
            // The index is taken before the field is appended, so def.fields.size() is the place
            // the field is about to get.
            inferred.append({def.fields.size(), o.type, recno});
            columns.append(Driver::quote(name));
            def.fields.append(f);
            continue;
        }
        const FieldDef *source = named[o.table].table->field(o.column);
        FieldDef target = *typed;
        target.name = name;
        // Given fields are matched to the columns by position. Their names count, not those of the
        // query.
        if (!fields.isEmpty()) {
            target = fields[i];
            target.name = target.name.trimmed().toLower();
        }
        if (!source || source->type != typed->type || target.type != typed->type)
            return std::nullopt;
        // Source, typing field and target must have the same width and decimals. A number that
        // would have to be fitted to another shape is left to normalized() on the slower way.
        if (typed->type == FieldType::Numeric
            && (source->width != typed->width || source->decimals != typed->decimals
                || target.width != typed->width || target.decimals != typed->decimals))
            return std::nullopt;
        values.append(storedColumnValue(lite, x, *typed, target));
        columns.append(Driver::quote(target.name));
        def.fields.append(target);
    }

    plan.select = rendered->first;
    plan.binds = rendered->second;
    return plan;
}

} // namespace

// Tries the engine first and falls back on reading and inserting the rows. A failure in the first
// attempt is not reported: its cursor is closed and the query is run again the second way, whose
// error then reaches the caller.
Result<Cursor *> Session::createCursorFromQuery(const QString &alias, const Query &q, const QList<FieldDef> &fields,
                                                const CursorOptions &options)
{
    if (const Status s = checkAlias(alias.trimmed()); !s)
        return s.error();
    // filled inside the engine where it can be; the rows read and inserted otherwise
    if (auto plan = m_connection->level() == 0 ? planInEngine(*this, alias, q, fields) : std::nullopt) {
        // Fills the table with one INSERT and then measures the inferred fields in it. `t` is the
        // caller's copy of the definition; its fields are replaced here, and the cursor receives
        // it only after the commit.
        auto fill = [&](const QString &sqlTable, TableDef &t) -> Status {
            const EnginePlan &p = *plan;
            // The WITH clause renames the columns to c1, c2 and so on, so the value expressions
            // can address them whatever the query calls them. The arguments go to one arg() call,
            // which does not search the inserted query text again for place markers.
            auto insert = m_connection->prepared(
                QStringLiteral("WITH vz_q(%1) AS (%2) INSERT INTO %3 (%4) SELECT %5 FROM vz_q")
                    .arg(p.inputs.join(QStringLiteral(", ")), p.select, sqlTable, p.columns.join(QStringLiteral(", ")),
                         p.values.join(QStringLiteral(", "))));
            if (!insert)
                return insert.error();
            for (int i = 0; i < p.binds.size(); ++i)
                (*insert)->bindValue(i, p.binds[i]);
            if (const Status s = m_connection->exec(**insert); !s)
                return s;
            (*insert)->finish();
            if (p.inferred.isEmpty())
                return Status();
            // the inferred fields typed after the values the table holds
            QStringList terms;
            // A record number takes two result columns, its smallest and largest value, and a key
            // text takes one, its greatest length. The reading loop below has to step over them in
            // the same way.
            for (const EnginePlan::Inferred &f : p.inferred) {
                const QString c = Driver::quote(t.fields[f.field].name);
                terms.append(f.recno ? QStringLiteral("min(%1), max(%1)").arg(c)
                                     : QStringLiteral("max(length(%1))").arg(c));
            }
            auto read = m_connection->prepared(
                QStringLiteral("SELECT %1 FROM %2").arg(terms.join(QStringLiteral(", ")), sqlTable));
            if (!read)
                return read.error();
            Statement &r = **read;
            if (const Status s = m_connection->exec(r); !s)
                return s;
            if (!r.next()) {
                r.finish();
                return makeError(errc::Engine,
                                 QStringLiteral("Der Arbeitscursor „%1“ lässt sich nicht lesen.").arg(t.name));
            }
            int column = 0;
            for (const EnginePlan::Inferred &f : p.inferred) {
                QList<QVariant> held;
                // Smallest and largest value are enough for inferField(), since it only asks
                // whether the numbers fit 32 bits. In an empty table both are null and the list
                // stays empty.
                if (f.recno) {
                    if (!r.isNull(column))
                        held = {QVariant(r.int64Value(column)), QVariant(r.int64Value(column + 1))};
                    column += 2;
                } else {
                    // inferField() needs only the length of the longest text, so a text of that
                    // many characters represents the column: a greatest length of 12 gives
                    // Character(12).
                    if (!r.isNull(column))
                        held = {QVariant(QString(qsizetype(r.int64Value(column)), u'x'))};
                    ++column;
                }
                t.fields[f.field] = inferField(t.fields[f.field].name, f.type, held);
            }
            r.finish();
            return Status();
        };
        if (auto made = createWorking(alias, plan->def, {}, options, {})) {
            Cursor *c = *made;
            TableDef def = plan->def;
            Status filled;
            {
                // The level ends with this block. Both the second open() and, after a failure, the
                // dropping of the table come after it.
                Transaction t(*this);
                filled = t.status();
                if (filled)
                    filled = fill(c->m_sqlTable, def);
                if (filled)
                    filled = t.commit();
                else
                    t.abandon();
            }
            // the fields typed after the rows, before the cursor reads them
            if (filled && !plan->inferred.isEmpty())
                c->m_table = std::make_shared<const TableDef>(std::move(def));
            // createWorking() opened the cursor while the table was still empty and, for inferred
            // fields, with provisional types; opening it again makes it start from the rows now
            // there.
            if (filled)
                filled = c->open(options);
            if (filled)
                return c;
            // Removes the alias and the table again. Without this the second way would fail in
            // createWorking() because the alias is in use.
            close(alias);
        }
    }
    auto result = query(q);
    if (!result)
        return result.error();
    TableDef def;
    def.name = alias.trimmed();
    def.kind = TableKind::Free;
    QList<QList<QVariant>> rows;
    // Without given fields the result is taken over as query() typed it; its values already fit
    // its fields.
    if (fields.isEmpty()) {
        def.fields = result->fields;
        rows = result->rows;
    } else {
        if (fields.size() != result->fields.size())
            return makeError(errc::DataType, QStringLiteral("Die Abfrage für „%1“ liefert %2 Spalten, der Cursor hat %3 "
                                                            "Felder.")
                                                 .arg(alias.trimmed())
                                                 .arg(result->fields.size())
                                                 .arg(fields.size()));
        for (FieldDef f : fields) {
            f.name = f.name.trimmed().toLower();
            def.fields.append(f);
        }
        // Each value is brought to the given field before any table is created, so a value that
        // does not fit leaves nothing behind.
        for (const QList<QVariant> &r : std::as_const(result->rows)) {
            QList<QVariant> out;
            for (int i = 0; i < def.fields.size(); ++i) {
                auto v = normalized(def.fields[i], r[i]);
                if (!v)
                    return v.error();
                out.append(*v);
            }
            rows.append(out);
        }
    }
    return createWorking(alias, std::move(def), {}, options, rows);
}

namespace {

// An SQL text literal of n blanks; zero or a negative n gives ''.
QString blanks(int n)
{
    return QStringLiteral("'%1'").arg(QString(qMax(n, 0), u' '));
}

// A part of a key (or what it is built from) in SQL over `column(field)`, as
// KeyExpression::keyText() writes it: a text field padded to its width,
// STR() of a whole number right-aligned (asterisks when it does not fit),
// DTOS() of a date, UPPER() and LEFT() of a text. Empty: not in SQL.
struct KeySql {
    QString sql;
    // Only Text may become part of a key. Whole has to pass through STR and Day through DTOS
    // first, which make texts of them; keyTextSql() gives up on a part that is still one of these.
    enum class Kind { Text, Whole, Day } kind = Kind::Text;
};

// Translates one node of a key expression, going down into its argument first. `column` supplies
// the SQL for a field, so the same code serves for checking a key and for building the real
// statement. Nothing is returned as soon as any node below has no SQL form, so a key is never
// translated by halves.
std::optional<KeySql> keyNodeSql(const Driver &d, const TableDef &def, const KeyExpression::Node &n,
                                 const std::function<QString(int)> &column)
{
    using F = KeyExpression::Function;
    const bool lite = d.engine() == Engine::Sqlite;
    switch (n.function) {
    case F::None: {
        const FieldDef &f = def.fields[n.field];
        const QString x = column(n.field);
        if (f.type == FieldType::Character)
            return KeySql{lite ? QStringLiteral("substr(COALESCE(%1, '') || %2, 1, %3)").arg(x, blanks(f.width)).arg(f.width)
                               : QStringLiteral("rpad(COALESCE(%1, ''), %2)").arg(x).arg(f.width),
                          KeySql::Kind::Text};
        if (f.type == FieldType::Integer || (f.type == FieldType::Numeric && f.decimals == 0))
            return KeySql{x, KeySql::Kind::Whole};
        if (f.type == FieldType::Date)
            return KeySql{x, KeySql::Kind::Day};
        return std::nullopt;
    }
    // With width 5, the number 42 becomes three blanks and "42", while 123456 is longer than 5 and
    // becomes five asterisks. A null counts as 0. The inner cast to a whole number keeps a decimal
    // point out of the text. On SQLite the negative start in substr() takes the last characters of
    // blanks and number together.
    case F::Str: {
        const auto a = keyNodeSql(d, def, *n.arg, column);
        if (!a || a->kind != KeySql::Kind::Whole || n.decimals != 0 || n.width <= 0)
            return std::nullopt;
        const QString t = lite ? QStringLiteral("CAST(CAST(COALESCE(%1, 0) AS INTEGER) AS TEXT)").arg(a->sql)
                               : QStringLiteral("CAST(CAST(COALESCE(%1, 0) AS bigint) AS text)").arg(a->sql);
        const QString stars = QStringLiteral("'%1'").arg(QString(n.width, u'*'));
        return KeySql{lite ? QStringLiteral("CASE WHEN length(%1) > %2 THEN %3 ELSE substr(%4 || %1, -%2) END")
                                 .arg(t)
                                 .arg(n.width)
                                 .arg(stars, blanks(n.width))
                           : QStringLiteral("CASE WHEN length(%1) > %2 THEN %3 ELSE lpad(%1, %2) END")
                                 .arg(t)
                                 .arg(n.width)
                                 .arg(stars),
                      KeySql::Kind::Text};
    }
    // 2024-03-05 becomes 20240305, and a null date eight blanks. The length is the same in both
    // cases, so the parts of the key that follow keep their position.
    case F::Dtos: {
        const auto a = keyNodeSql(d, def, *n.arg, column);
        if (!a || a->kind != KeySql::Kind::Day)
            return std::nullopt;
        return KeySql{QStringLiteral("COALESCE(%1, %2)")
                          .arg(lite ? QStringLiteral("replace(%1, '-', '')").arg(a->sql)
                                    : QStringLiteral("to_char(%1, 'YYYYMMDD')").arg(a->sql),
                               blanks(8)),
                      KeySql::Kind::Text};
    }
    case F::Upper:
    case F::Left: {
        const auto a = keyNodeSql(d, def, *n.arg, column);
        if (!a || a->kind != KeySql::Kind::Text)
            return std::nullopt;
        return KeySql{n.function == F::Upper ? d.upper(a->sql) : d.left(a->sql, qMax(n.width, 0)), KeySql::Kind::Text};
    }
    case F::Ttoc:
    case F::Transform: break;
    }
    return std::nullopt;
}

// The key text of a tag as its key column holds it (without trailing
// blanks), in SQL; empty when a part cannot be written in SQL.
QString keyTextSql(const Driver &d, const TableDef &def, const TagDef &tag, const std::function<QString(int)> &column)
{
    // Only text keys have a key text; a key of another type is reported as not expressible.
    if (!tag.key.isText())
        return QString();
    QStringList parts;
    for (const KeyExpression::Part &p : tag.key.parts()) {
        const auto s = keyNodeSql(d, def, *p.node, column);
        if (!s || s->kind != KeySql::Kind::Text)
            return QString();
        parts.append(s->sql);
    }
    if (parts.isEmpty())
        return QString();
    // Trailing blanks are removed from the joined text, not from its parts. A text "ab" of width 5
    // followed by STR(7, 3) gives "ab", five blanks and "7"; trimming the parts would lose the
    // columns.
    return QStringLiteral("rtrim(%1, ' ')").arg(parts.join(QStringLiteral(" || ")));
}

// A column that is no stored column of its field's kind, converted by the
// engine to the field: texts cut to the width without trailing blanks,
// numbers rounded to the decimals, a null the field does not take as its
// empty value. Empty: a kind that is taken only from a stored column.
QString convertedColumnValue(bool lite, const QString &x, const FieldDef &f)
{
    QString v, empty;
    switch (f.type) {
    case FieldType::Character:
        v = lite ? QStringLiteral("rtrim(substr(CAST(%1 AS TEXT), 1, %2), ' ')").arg(x).arg(f.width)
                 : QStringLiteral("rtrim(left(CAST(%1 AS text), %2), ' ')").arg(x).arg(f.width);
        empty = QStringLiteral("''");
        break;
    case FieldType::Memo:
        v = lite ? QStringLiteral("CAST(%1 AS TEXT)").arg(x) : QStringLiteral("CAST(%1 AS text)").arg(x);
        empty = QStringLiteral("''");
        break;
    case FieldType::Numeric:
        v = lite ? QStringLiteral("vz_zahl(%1, %2, %3)").arg(x).arg(f.width).arg(f.decimals)
                 : QStringLiteral("CAST(%1 AS numeric(%2,%3))").arg(x).arg(f.width).arg(f.decimals);
        empty = QStringLiteral("0");
        break;
    case FieldType::Integer:
        v = lite ? QStringLiteral("CAST(round(%1) AS INTEGER)").arg(x)
                 : QStringLiteral("CAST(round(CAST(%1 AS numeric)) AS integer)").arg(x);
        empty = QStringLiteral("0");
        break;
    case FieldType::Double:
        v = lite ? QStringLiteral("CAST(%1 AS REAL)").arg(x) : QStringLiteral("CAST(%1 AS double precision)").arg(x);
        empty = QStringLiteral("0");
        break;
    case FieldType::Logical:
        v = lite ? QStringLiteral("(%1 <> 0)").arg(x) : QStringLiteral("CAST(%1 AS boolean)").arg(x);
        empty = lite ? QStringLiteral("0") : QStringLiteral("false");
        break;
    // Dates, date-times and binary values have no conversion here. The empty string makes
    // appendFromQuery() refuse the column.
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::MemoBinary: return QString();
    }
    // With Numeric(8,2) that takes no null, PostgreSQL gets COALESCE(CAST(vz_q."c2" AS
    // numeric(8,2)), 0).
    return f.nullable ? v : QStringLiteral("COALESCE(%1, %2)").arg(v, empty);
}

// The SQL of a field's empty value (in a key of a field the query leaves out).
QString emptyValueSql(bool lite, const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: return QStringLiteral("''");
    case FieldType::Logical: return lite ? QStringLiteral("0") : QStringLiteral("false");
    // PostgreSQL needs the cast: to_char() on a bare NULL has no known argument type, and the
    // engine could not choose between its variants.
    case FieldType::Date: return lite ? QStringLiteral("NULL") : QStringLiteral("CAST(NULL AS date)");
    case FieldType::DateTime: return lite ? QStringLiteral("NULL") : QStringLiteral("CAST(NULL AS timestamp(0))");
    case FieldType::MemoBinary: return lite ? QStringLiteral("X''") : QStringLiteral("''::bytea");
    default: return QStringLiteral("0");
    }
}

} // namespace

// Adds the query's rows to a working cursor with one INSERT ... SELECT, including the key texts
// that inserting through the cursor would maintain. A key without an SQL form comes back as
// `refused` with a reason, not as an error; at that point nothing has been written, so the caller
// can still add the rows another way.
Result<Session::QueryAppend> Session::appendFromQuery(const QString &alias, const Query &q)
{
    auto found = cursorOrError(alias);
    if (!found)
        return found.error();
    Cursor &c = **found;
    if (!c.isWorkingCursor())
        return makeError(errc::DataType,
                         QStringLiteral("„%1“ ist kein Arbeitscursor; Zeilen einer Abfrage lassen sich nur an einen "
                                        "Arbeitscursor anhängen.")
                             .arg(c.alias()));
    const Driver &d = m_db->driver();
    const bool lite = d.engine() == Engine::Sqlite;
    const TableDef &def = c.table();

    // a key the engine cannot compute refuses the call before anything is done
    for (const TagDef &t : def.tags)
        if (!t.onColumns && keyTextSql(d, def, t, [](int) { return QStringLiteral("x"); }).isEmpty()) {
            QueryAppend refused;
            refused.refused = true;
            refused.reason = QStringLiteral("Der Schlüssel „%1“ des Tags „%2“ von „%3“ lässt sich nicht in SQL "
                                            "berechnen.")
                                 .arg(t.key.text(), t.name, c.alias());
            return refused;
        }

    auto rendered = render(q);
    if (!rendered)
        return rendered.error();
    // The finished statement is remembered for this cursor table and this query text. The bound
    // values are not part of the key, because they are set anew on each call; the same query with
    // other values skips the analysis below.
    const QString planKey = c.m_sqlTable + u'\n' + rendered->first;
    QString statement = m_appendStatements.value(planKey);
    if (statement.isEmpty()) {
        const QList<Resolved> named = namedTables(*this, q);
        QStringList sqlNames;
        for (const Resolved &r : named)
            sqlNames.append(r.sql);
        auto origins = columnOrigins(*m_connection, rendered->first, sqlNames);
        if (!origins)
            return origins.error();

        // each result column to its field
        QStringList inputs, fields, values;
        QHash<int, QString> given; // field -> its column in vz_n
        for (qsizetype i = 0; i < origins->size(); ++i) {
            const ColumnOrigin &o = (*origins)[i];
            // No substitute names are given here, unlike in columnName(): a column must carry the
            // name of a field, so an expression needs an alias in the query.
            QString name = o.name.trimmed().toLower();
            if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
                name = name.mid(dot + 1);
            const int field = def.fieldIndex(name);
            if (field < 0 || given.contains(field))
                return makeError(errc::DataType, QStringLiteral("Die Spalte „%1“ der Abfrage benennt kein Feld von „%2“ "
                                                                "oder ein Feld zum zweiten Mal.")
                                                     .arg(o.name, c.alias()));
            const FieldDef &target = def.fields[field];
            const QString x = QStringLiteral("vz_q.\"c%1\"").arg(i + 1);
            // Null for an expression, and for a column whose table is not among those the query
            // names.
            const FieldDef *source = o.table >= 0 && o.table < named.size() ? named[o.table].table->field(o.column) : nullptr;
            QString v;
            // Three cases. A stored column of the same type, for numbers also of the same width
            // and decimals, is copied. A stored text going into a field that is neither Character
            // nor Memo is refused, with `v` left empty. The rest is converted by the engine, for
            // example an Integer column into a Character field.
            if (source && source->type == target.type
                && (target.type != FieldType::Numeric
                    || (source->width == target.width && source->decimals == target.decimals)))
                v = storedColumnValue(lite, x, *source, target);
            else if (!(source && (source->type == FieldType::Character || source->type == FieldType::Memo)
                       && target.type != FieldType::Character && target.type != FieldType::Memo))
                v = convertedColumnValue(lite, x, target);
            if (v.isEmpty())
                return makeError(errc::DataType, QStringLiteral("Die Spalte „%1“ der Abfrage lässt sich nicht in das Feld "
                                                                "„%2“ von „%3“ übernehmen.")
                                                     .arg(o.name, target.name, c.alias()));
            inputs.append(QStringLiteral("\"c%1\"").arg(i + 1));
            fields.append(Driver::quote(target.name));
            values.append(v);
            given.insert(field, Driver::quote(target.name));
        }
        if (fields.isEmpty())
            return makeError(errc::DataType, QStringLiteral("Die Abfrage für „%1“ liefert keine Spalte.").arg(c.alias()));

        // the key texts of the tags that are no index over columns
        QStringList keyColumns, keyValues;
        // A key is computed from the normalised values in vz_n, so it matches what the row itself
        // stores. A field the query does not deliver enters the key with its empty value.
        const auto column = [&](int field) {
            const auto it = given.constFind(field);
            return it != given.cend() ? QStringLiteral("vz_n.") + *it : emptyValueSql(lite, def.fields[field]);
        };
        for (const TagDef &t : def.tags) {
            if (t.onColumns)
                continue;
            keyColumns.append(Driver::quote(keyColumnName(t.name)));
            keyValues.append(keyTextSql(d, def, t, column));
        }
        QStringList outer = fields;
        for (QString &f : outer)
            f.prepend(QStringLiteral("vz_n."));
        // each of the query's rows and its normalised values computed once (not
        // copied into every term that reads them), in the query's order
        const QString once = lite ? QStringLiteral(" LIMIT -1") : QStringLiteral(" OFFSET 0");
        // Works in steps: vz_q renames the query's columns, vz_n normalises them, and the INSERT
        // takes the values and the key texts from vz_n. LIMIT -1 and OFFSET 0 leave out no row.
        // One arg() call replaces the markers in a single pass, so a "%1" inside the query's own
        // text stays as it is.
        statement = QStringLiteral("WITH vz_q(%1) AS (SELECT * FROM (%2) vz_s%3), vz_n(%4) AS (SELECT %5 FROM vz_q%3) "
                                   "INSERT INTO %6 (%7) SELECT %8 FROM vz_n")
                        .arg(inputs.join(QStringLiteral(", ")), rendered->first, once, fields.join(QStringLiteral(", ")),
                             values.join(QStringLiteral(", ")), c.m_sqlTable,
                             (fields + keyColumns).join(QStringLiteral(", ")), (outer + keyValues).join(QStringLiteral(", ")));
        m_appendStatements.insert(planKey, statement);
    }

    // what the cursor holds goes first, so the rows follow it
    if (c.hasChanges())
        if (const Status s = c.save(SaveLevel::Caller); !s)
            return s.error();
    // Declared ahead of the statement: a return with an error before the commit destroys it, and
    // that rolls the level back.
    std::optional<Transaction> t;
    if (!undoesFailedStatement(*m_connection)) {
        t.emplace(*this);
        if (!t->ok())
            return t->error();
    }
    auto insert = m_connection->prepared(statement);
    if (!insert)
        return insert.error();
    Statement &st = **insert;
    for (int i = 0; i < rendered->second.size(); ++i)
        st.bindValue(i, rendered->second[i]);
    if (const Status s = m_connection->exec(st); !s)
        return s.error();
    QueryAppend done;
    done.rows = st.numRowsAffected();
    st.finish();
    if (t)
        if (const Status s = t->commit(); !s)
            return s.error();
    // the cursor reads its rows anew (and again after a rollback of the level)
    c.refreshOnRollback();
    c.invalidatePages();
    c.m_noRows = false;
    return done;
}

// ------------------------------------------------------------ queries

Result<Session::Resolved> Session::resolve(const QString &name) const
{
    const QString n = name.trimmed();
    // An open alias goes before a table of the same name. A working cursor called "kunden"
    // therefore hides the stored table "kunden" in the queries of this session.
    if (const Cursor *c = cursor(n))
        return Resolved{c->m_sqlTable, c->m_table};
    if (auto def = tableDef(n))
        return Resolved{m_db->driver().table(def->name), def};
    return makeError(errc::AliasNotFound,
                     QStringLiteral("„%1“ ist weder ein geöffneter Alias noch eine Tabelle der Datenbank.").arg(n));
}

namespace {

// Replaces {name} by the resolved names; {{ and }} stand for braces.
template <class Resolve>
Result<QString> substitute(const QString &text, Resolve resolve)
{
    // "SELECT * FROM {kunden}" gets the SQL name in place of the braces. The inserted name is not
    // searched again. Quoted SQL texts are not treated specially, so a brace inside one has to be
    // doubled as well.
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            if (i + 1 < text.size() && text[i + 1] == u'{') {
                out += u'{';
                ++i;
                continue;
            }
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end < 0)
                return makeError(errc::DataType, QStringLiteral("In der Abfrage fehlt eine schließende Klammer }."));
            auto r = resolve(text.mid(i + 1, end - i - 1));
            if (!r)
                return r.error();
            out += *r;
            // Goes to the closing brace; the loop's own step then moves past it.
            i = end;
        } else if (c == u'}') {
            // A closing brace on its own is kept as it stands; a doubled one gives a single brace.
            if (i + 1 < text.size() && text[i + 1] == u'}')
                ++i;
            out += u'}';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Joins the pieces of a query into one SQL text and collects the values to bind. The values must
// come in the order of their place markers, so each piece adds its text and its values before the
// next one is looked at. `forChange` is handed on to the conditions; execute() sets it.
Result<std::pair<QString, QVariantList>> Session::render(const Query &q, bool forChange)
{
    QString sql;
    QVariantList binds;
    auto resolveName = [this](const QString &n) -> Result<QString> {
        auto r = resolve(n);
        if (!r)
            return r.error();
        return r->sql;
    };
    // Decides how conditions compare texts of different length; read from the settings on each
    // rendering, so a change applies to the next query.
    const TextRule rule = m_settings.ansi ? TextRule::Exact : TextRule::ShorterDecides;
    for (const Query::Piece &p : q.pieces()) {
        if (!p.isCondition && p.tag.isEmpty()) {
            auto t = substitute(p.sql, resolveName);
            if (!t)
                return t.error();
            sql += *t;
            binds.append(p.binds);
            continue;
        }
        auto r = resolve(p.table);
        if (!r)
            return r.error();
        QString qualifier = p.qualifier;
        if (!qualifier.isEmpty()) {
            auto t = substitute(qualifier, resolveName);
            if (!t)
                return t.error();
            qualifier = *t;
        }
        if (!p.tag.isEmpty()) {
            const TagDef *tag = r->table->tag(p.tag);
            if (!tag)
                return makeError(errc::TagNotFound,
                                 QStringLiteral("Den Tag „%1“ gibt es für „%2“ nicht.").arg(p.tag, p.table));
            // The condition that limits which rows the tag holds is written out as SQL without
            // bound values. A tag over the whole table gives TRUE, which keeps the surrounding
            // expression complete.
            sql += tag->rows.isTrue() ? QStringLiteral("TRUE") : tag->rows.sql(qualifier);
            continue;
        }
        auto bound = p.condition.bind(*r->table);
        if (!bound)
            return bound.error();
        // Adds its own values to `binds`, following those of the pieces before it.
        auto c = bound->sql(m_db->driver(), rule, binds, qualifier, forChange);
        if (!c)
            return c.error();
        sql += *c;
    }
    return std::make_pair(sql, binds);
}

namespace {

// The tables and cursors a query names, in the order it names them.
QList<Session::Resolved> namedTables(const Session &session, const Query &q)
{
    using Resolved = Session::Resolved;
    // Scans the braces as substitute() does, and the two must stay in step. Names that cannot be
    // resolved are passed over, because callers render the query first and have already failed
    // there. A table named twice is listed twice, which does no harm as the first match is taken.
    QList<Resolved> named;
    for (const Query::Piece &p : q.pieces()) {
        const QString &text = p.isCondition ? p.table : p.sql;
        if (p.isCondition) {
            if (auto r = session.resolve(text))
                named.append(*r);
            continue;
        }
        for (qsizetype i = text.indexOf(u'{'); i >= 0; i = text.indexOf(u'{', i + 1)) {
            if (i + 1 < text.size() && text[i + 1] == u'{') {
                ++i;
                continue;
            }
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end < 0)
                break;
            if (auto r = session.resolve(text.mid(i + 1, end - i - 1)))
                named.append(*r);
            i = end;
        }
    }
    return named;
}

} // namespace

// Runs the query and gives its rows with typed fields. Columns known from a named table are
// converted while reading. The others are kept raw until the last row, because their type and
// width depend on the values.
Result<QueryResult> Session::query(const Query &q)
{
    auto rendered = render(q);
    if (!rendered)
        return rendered.error();
    // the tables the query names, for typing its columns
    QList<std::shared_ptr<const TableDef>> named;
    for (const Resolved &r : namedTables(*this, q))
        named.append(r.table);
    auto prepared = m_connection->prepared(rendered->first);
    if (!prepared)
        return prepared.error();
    Statement &query = **prepared;
    for (int i = 0; i < rendered->second.size(); ++i)
        query.bindValue(i, rendered->second[i]);
    if (const Status s = m_connection->exec(query); !s)
        return s.error();
    // The columns typed before the rows are read: a column named like a field
    // of a named table takes its definition and each of its values is
    // converted as it is read (as a cursor reads its fields); the others are
    // typed after the values they hold and converted once all are read.
    const int n = query.columnCount();
    QueryResult result;
    result.fields.resize(n);
    std::vector<char> fromTable(static_cast<size_t>(n), 0);
    std::vector<QMetaType> types(static_cast<size_t>(n));
    bool anyInferred = false;
    {
        QSet<QString> taken;
        for (int i = 0; i < n; ++i) {
            const QString name = columnName(query.columnName(i), i, taken);
            taken.insert(name);
            const FieldDef *known = nullptr;
            for (const auto &t : named)
                if ((known = t->field(name)))
                    break;
            // The definition comes from the table, while the name is the unique one set below. The
            // lookup also used the unique name: a second column "nr" was looked up as "nr_2" and
            // is typed from its values unless a table has such a field.
            if (known) {
                result.fields[i] = *known;
                fromTable[size_t(i)] = 1;
            } else {
                types[size_t(i)] = query.columnType(i);
                anyInferred = true;
            }
            result.fields[i].name = name;
        }
    }
    const Driver &d = m_db->driver();
    // Only a view, which owns no bytes; each value is therefore turned into one of its own before
    // the next row is read.
    QByteArrayView text;
    while (query.next()) {
        QList<QVariant> &r = result.rows.emplaceBack();
        r.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (!fromTable[size_t(i)]) {
                r.append(query.value(i));
                continue;
            }
            const FieldDef &f = result.fields[i];
            // a number of up to 15 digits is the double nearest to what is stored
            if (f.type == FieldType::Numeric && !f.readsAsDecimalText() && !query.isNull(i))
                r.emplaceBack(query.doubleValue(i));
            // a text padded as it is decoded, a stored date read from its bytes
            else if (f.type == FieldType::Character && query.utf8Text(i, text))
                r.emplaceBack(padUtf8(text, f.width));
            else if (QDate day; f.type == FieldType::Date && query.utf8Text(i, text) && storedDateBytes(text, day))
                r.emplaceBack(day);
            else
                r.append(d.fromStorage(f, query.value(i)));
        }
    }
    query.finish();

    if (anyInferred) {
        for (int i = 0; i < n; ++i) {
            if (fromTable[size_t(i)])
                continue;
            QList<QVariant> column;
            column.reserve(result.rows.size());
            for (const QList<QVariant> &r : std::as_const(result.rows))
                column.append(r[i]);
            const QString name = result.fields[i].name;
            // Needs the raw values. Once texts are padded or nulls replaced, width and type could
            // no longer be told from them.
            result.fields[i] = inferField(name, types[size_t(i)], column);
            const FieldDef &f = result.fields[i];
            for (QList<QVariant> &r : result.rows)
                r[i] = convertInferred(f, r[i]);
        }
    }
    return result;
}

// Hands each row to `row` as it is read, without collecting or typing the result. The first status
// that is not good stops the reading and is returned.
Status Session::queryRows(const Query &q, const std::function<Status(const Statement &)> &row)
{
    auto rendered = render(q);
    if (!rendered)
        return rendered.error();
    auto prepared = m_connection->prepared(rendered->first);
    if (!prepared)
        return prepared.error();
    Statement &query = **prepared;
    for (int i = 0; i < rendered->second.size(); ++i)
        query.bindValue(i, rendered->second[i]);
    if (const Status s = m_connection->exec(query); !s)
        return s;
    Status out;
    while (out && query.next())
        out = row(query);
    // next() also returns false when reading fails, so the statement is asked whether it really
    // reached the end. An error from `row` takes precedence.
    if (out && !query.status())
        out = query.status();
    query.finish();
    return out;
}

// Runs one changing statement and gives the number of rows it changed. When the engine does not
// undo a failed statement by itself, the level opened here does so on each early return.
Result<qint64> Session::execute(const Query &statement)
{
    auto rendered = render(statement, true);
    if (!rendered)
        return rendered.error();
    // one statement: undone by the engine itself where it can (SQLite inside
    // a level), by a level of its own otherwise
    std::optional<Transaction> t;
    if (!undoesFailedStatement(*m_connection)) {
        t.emplace(*this);
        if (!t->ok())
            return t->error();
    }
    auto prepared = m_connection->prepared(rendered->first);
    if (!prepared)
        return prepared.error();
    Statement &query = **prepared;
    for (int i = 0; i < rendered->second.size(); ++i)
        query.bindValue(i, rendered->second[i]);
    if (const Status s = m_connection->exec(query); !s)
        return s.error();
    const qint64 changed = query.numRowsAffected();
    query.finish();
    if (t)
        if (const Status s = t->commit(); !s)
            return s.error();
    return changed;
}

// ------------------------------------------------------------ saving

Status Session::tableUpdate(const QStringList &aliases, SaveLevel level)
{
    // The aliases are looked up before the first write, so an unknown one fails with nothing
    // saved.
    QList<Cursor *> cursors;
    for (const QString &a : aliases) {
        auto c = cursorOrError(a);
        if (!c)
            return c.error();
        cursors.append(*c);
    }
    std::optional<Transaction> t;
    // Without an open level one is opened in any case, so that the cursors are saved together or
    // not at all. Inside a caller's level with SaveLevel::Caller none is opened; after an error
    // the caller has to roll back what the earlier cursors wrote.
    if (level == SaveLevel::Own || transactionLevel() == 0) {
        t.emplace(*this);
        if (!t->ok())
            return t->status();
    }
    for (Cursor *c : cursors) {
        // into this call's level (or the caller's): its rollback undoes them
        if (const Status s = c->save(SaveLevel::Caller); !s) {
            if (t)
                t->abandon();
            return s;
        }
        testHook("tableUpdate.aliasWritten");
    }
    return t ? t->commit() : Status();
}

Status Session::tableRevert(const QStringList &aliases)
{
    // Reverts the open cursors first and then reports the first alias that is not open; one wrong
    // name does not keep the others from being reverted.
    abandonChanges(aliases);
    for (const QString &a : aliases)
        if (!cursor(a))
            return aliasNotOpen(a.trimmed());
    return Status();
}

void Session::abandonChanges(const QStringList &aliases)
{
    for (const QString &a : aliases)
        if (Cursor *c = cursor(a))
            c->revert();
}

// ------------------------------------------------------------ current session

std::shared_ptr<Session> currentSession()
{
    return t_current.lock();
}

void setCurrentSession(const std::shared_ptr<Session> &session)
{
    t_current = session;
}

QString currentDataFolder()
{
    const auto s = currentSession();
    return s ? s->dataFolder() : QString();
}

void forgetCatalogue(const Database &db)
{
    CatalogueCache &c = catalogueCache();
    std::lock_guard lock(c.mutex);
    // Sessions hold their own reference to the map, so they go on working with the old
    // definitions.
    c.entries.erase(&db);
}

// ------------------------------------------------------------ transaction

Transaction::Transaction(Session &session) : Transaction(session.connectionPtr(), session.settings().lockWaitMs) {}

Transaction::Transaction(const std::shared_ptr<Connection> &connection, int lockWaitMs) : m_connection(connection)
{
    m_begun = m_connection->begin(lockWaitMs);
    if (m_begun) {
        // The level reached by this begin(): 1 when no level was open, 2 inside one other. The
        // methods below compare the connection's level with it to find levels opened later and not
        // closed. When begin() fails, m_open stays false and there is nothing to undo.
        m_level = m_connection->level();
        m_open = true;
    }
}

// Rolls back unless commit(), rollback() or abandon() has been called. After any of these m_open
// is false and nothing happens.
Transaction::~Transaction()
{
    abandon();
}

void Transaction::abandon()
{
    if (!m_open)
        return;
    m_open = false;
    // Also ends the levels opened inside this one: with m_level 1 and the connection at level 3,
    // three levels are given up. No status is returned, which suits the destructor.
    while (m_connection->level() >= m_level)
        m_connection->abandon();
}

Status Transaction::commit()
{
    if (!m_open)
        return makeError(errc::Engine, QStringLiteral("Die Transaktionsebene ist nicht offen."));
    Status inner;
    // A level still open inside this one was neither committed nor rolled back. It is rolled back,
    // and this level after it, so the caller gets an error and no half of the work is kept.
    if (m_connection->level() > m_level) {
        while (m_connection->level() > m_level)
            m_connection->abandon();
        inner = makeError(errc::Engine, QStringLiteral("Eine innere Transaktionsebene war noch offen; sie wurde "
                                                       "zurückgesetzt."));
    }
    if (!inner) {
        m_open = false;
        m_connection->abandon();
        return inner;
    }
    // Cleared before the commit, so the destructor does not touch the connection again, whatever
    // the outcome.
    m_open = false;
    return m_connection->commit();
}

Status Transaction::rollback()
{
    if (!m_open)
        return Status();
    m_open = false;
    while (m_connection->level() > m_level)
        m_connection->abandon();
    // Inner levels are given up without a word, while the result for this level is returned. When
    // the connection is already below m_level, the level has ended elsewhere and there is nothing
    // to roll back.
    if (m_connection->level() == m_level)
        return m_connection->rollback();
    return Status();
}

} // namespace vz::db
