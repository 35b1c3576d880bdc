/*
 * Runs statements on outside databases and brings their rows into the current data session.
 * Connections live in one table shared by the whole program; callers hold only an integer handle,
 * which each call looks up again. A handle is obtained first, then used for statements and
 * transactions, and finally given up by disconnecting, which destroys the connection. Query rows
 * are copied into a working cursor, so they remain usable after the connection is gone. Refused
 * statements go to the log book, not to the user.
 */
#include "programs/glutil/glsql.h"

#include "platform/db/outside.h"
#include "platform/db/session.h"
#include "platform/db/values.h"
#include "programs/glutil/glmeldung.h"

#include <QRegularExpression>

#include <map>
#include <memory>

using vz::db::FieldType;
using vz::db::OutsideConnection;

namespace {

struct Verbindungen {
    std::map<int, std::unique_ptr<OutsideConnection>> offen;
    // Counts upward and is not turned back when a connection closes, so an old handle finds
    // nothing instead of reaching a later connection.
    int naechste = 1;
};

Verbindungen &verbindungen()
{
    static Verbindungen v;
    return v;
}

OutsideConnection *verbindung(int handle)
{
    auto &offen = verbindungen().offen;
    const auto it = offen.find(handle);
    return it == offen.end() ? nullptr : it->second.get();
}

// A name of a cursor: a letter or "_", then letters, digits and "_".
bool gueltigerName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[^\\W\\d]\\w*$"), QRegularExpression::UseUnicodePropertiesOption);
    return re.match(name).hasMatch();
}

void ablehnungLoggen(const QString &cursor, const QString &sql)
{
    for (const QString &zeile : glSQLLogZeilen(cursor, sql))
        glLogbuch(zeile);
}

// The rows of a result as a working cursor of the current session, on its
// first row and selected.
bool alsCursor(const QString &name, const vz::db::OutsideResult &ergebnis)
{
    const std::shared_ptr<vz::db::Session> session = vz::db::currentSession();
    if (!session)
        return false;
    auto cursor = session->createCursor(name, ergebnis.fields);
    if (!cursor.ok())
        return false;
    vz::db::Cursor *c = *cursor;
    bool ganz = true;
    {
        // The inner block ends the transaction before the cursor is moved to its first row and
        // selected. The commit is tried only when all rows were appended.
        vz::db::Transaction t(*session);
        ganz = t.ok();
        for (const QList<QVariant> &zeile : ergebnis.rows) {
            if (!ganz)
                break;
            vz::db::RowValues werte;
            // Bounded by both lengths, so a row shorter than the field list leaves its remaining
            // fields unset instead of reading past the end.
            for (qsizetype i = 0; i < ergebnis.fields.size() && i < zeile.size(); ++i)
                werte.insert(ergebnis.fields.at(i).name, zeile.at(i));
            ganz = c->append(werte).ok();
        }
        ganz = ganz && t.commit().ok();
    }
    ganz = ganz && c->first().ok() && session->select(name).ok();
    if (!ganz)
        session->close(name);
    return ganz;
}

} // namespace

QString glSQLZeichensatz()
{
    return QStringLiteral("utf8mb4");
}

QString glSQLModusAnweisung()
{
    // each mode as a whole item of the comma-separated list
    QString modus = QStringLiteral("CONCAT(',',@@SESSION.sql_mode,',')");
    // Each pass wraps one more REPLACE around the expression. The added outer commas let a mode
    // match at either end of the list as well: ",A,STRICT_ALL_TABLES,B," becomes ",A,B,", and the
    // final TRIM leaves "A,B".
    for (const char *weg : {"STRICT_TRANS_TABLES", "STRICT_ALL_TABLES", "NO_BACKSLASH_ESCAPES"})
        modus = QStringLiteral("REPLACE(%1,',%2,',',')").arg(modus, QLatin1String(weg));
    return QStringLiteral("SET SESSION sql_mode=TRIM(BOTH ',' FROM %1)").arg(modus);
}

int glSQLVerbinden(const QString &pcDSN)
{
    // Character set and SQL mode go in with the connection settings, so they apply before the
    // caller's first statement.
    auto c = OutsideConnection::open(pcDSN.trimmed(), {{QStringLiteral("CHARSET"), glSQLZeichensatz()},
                                                       {QStringLiteral("INITSTMT"), glSQLModusAnweisung()}});
    if (!c.ok())
        return -1;
    Verbindungen &v = verbindungen();
    const int handle = v.naechste++;
    v.offen.emplace(handle, std::move(c).value());
    return handle;
}

int glSQLConnect(const QString &pcDSN)
{
    const int handle = glSQLVerbinden(pcDSN);
    if (handle < 0)
        glFehler(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank ") + pcDSN.trimmed()
                 + QStringLiteral(" hergestellt werden."));
    return handle;
}

// A statement of 150 characters gives the heading and pieces of 70, 70 and 10; one of 140 gives
// two pieces and no empty third. An empty statement gives the heading alone.
QStringList glSQLLogZeilen(const QString &pcCursor, const QString &pcSQL)
{
    QStringList zeilen{QStringLiteral("Fehler bei dem Export zur Datenbank:") + pcCursor
                       + QStringLiteral(" SQL-Statement: ")};
    // pieces of 70 characters (code points: a character outside the BMP is not split)
    QString stueck;
    int zeichen = 0;
    for (qsizetype i = 0; i < pcSQL.size(); ++i) {
        stueck += pcSQL.at(i);
        // Both halves of a surrogate pair are taken in one step and counted as one character, so a
        // piece may hold more than 70 QChars.
        if (pcSQL.at(i).isHighSurrogate() && i + 1 < pcSQL.size() && pcSQL.at(i + 1).isLowSurrogate())
            stueck += pcSQL.at(++i);
        if (++zeichen == 70) {
            zeilen << stueck;
            stueck.clear();
            zeichen = 0;
        }
    }
    if (!stueck.isEmpty())
        zeilen << stueck;
    return zeilen;
}

bool glSQLExec(int pnHandle, const QString &pcSQL, const QString &pcCursor, const QList<QVariant> &paWerte)
{
    OutsideConnection *c = verbindung(pnHandle);
    if (pnHandle == -1 || !c || pcSQL.trimmed().isEmpty())
        return false;
    const QString name = pcCursor.trimmed();
    if (name.isEmpty()) {
        const vz::db::Status s = c->execute(pcSQL, paWerte);
        if (!s)
            ablehnungLoggen(name, pcSQL);
        return s.ok();
    }
    // Closed before the name check and the query, so that rows of an earlier statement cannot be
    // mistaken for the result of one that failed.
    if (const std::shared_ptr<vz::db::Session> session = vz::db::currentSession())
        session->close(name);
    if (!gueltigerName(name)) {
        ablehnungLoggen(name, pcSQL);
        return false;
    }
    const auto r = c->query(pcSQL, paWerte);
    // A statement that returns no columns succeeds without creating a cursor. When the rows cannot
    // become a cursor the answer is false although the database has already carried out the
    // statement.
    if (!r.ok() || (!r->fields.isEmpty() && !alsCursor(name, *r))) {
        ablehnungLoggen(name, pcSQL);
        return false;
    }
    return true;
}

void glSQLDisconnect(int pnHandle)
{
    if (pnHandle == -1)
        return;
    // Erasing the entry destroys the connection object it owns; an unknown handle erases nothing.
    verbindungen().offen.erase(pnHandle);
}

bool glSQLTransaktion(int pnHandle)
{
    OutsideConnection *c = verbindung(pnHandle);
    // An unknown handle and a refusal by the database both answer false.
    return c && c->begin().ok();
}

bool glSQLCommit(int pnHandle)
{
    OutsideConnection *c = verbindung(pnHandle);
    return c && c->commit().ok();
}

void glSQLRollback(int pnHandle)
{
    if (OutsideConnection *c = verbindung(pnHandle))
        c->abandon();
}

bool glNULLKonv(const QString &pcAlias)
{
    const std::shared_ptr<vz::db::Session> session = vz::db::currentSession();
    vz::db::Cursor *c = session ? session->cursor(pcAlias.trimmed()) : nullptr;
    if (!c)
        return false;
    // Without a current record there is nothing to convert, which counts as success.
    if (!c->onRow())
        return true;
    const QList<vz::db::FieldDef> &felder = c->table().fields;
    // Collects only the fields that need changing and writes them in one replace. A record without
    // nulls, or with nulls only in the kinds left alone, is not written at all.
    vz::db::RowValues leer;
    for (int i = 0; i < felder.size(); ++i) {
        const vz::db::FieldDef &f = felder.at(i);
        const QVariant wert = c->value(i);
        if (wert.isValid() && !wert.isNull())
            continue;
        switch (f.type) {
        case FieldType::Character:
        case FieldType::Memo:
        case FieldType::Numeric:
        case FieldType::Integer:
        case FieldType::Double:
        case FieldType::Logical:
        case FieldType::Date:
            leer.insert(f.name, vz::db::emptyValue(f));
            break;
        // These kinds keep their null. For a record with 5, a null text and a null date and time,
        // only the text is replaced.
        case FieldType::DateTime:
        case FieldType::MemoBinary:
            break;
        }
    }
    return leer.isEmpty() || c->replace(leer).ok();
}
