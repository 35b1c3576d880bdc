#include "programs/glutil/glsql.h"

#include "platform/db/outside.h"
#include "platform/db/values.h"
#include "programs/glutil/glmeldung.h"

#include <QHash>
#include <QRegularExpression>

#include <map>
#include <memory>

using vz::db::FieldType;
using vz::db::OutsideConnection;

namespace {

struct Verbindungen {
    std::map<int, std::unique_ptr<OutsideConnection>> offen;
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

QHash<QString, Arbeitscursor> &cursors()
{
    static QHash<QString, Arbeitscursor> c;
    return c;
}

bool gueltigerName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void ablehnungLoggen(const QString &cursor, const QString &sql)
{
    for (const QString &zeile : glSQLLogZeilen(cursor, sql))
        glLogbuch(zeile);
}

} // namespace

int Arbeitscursor::feld(const QString &name) const
{
    for (int i = 0; i < felder.size(); ++i)
        if (felder.at(i).name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Arbeitscursor::wert(const QString &name) const
{
    return wert(feld(name));
}

QVariant Arbeitscursor::wert(int f) const
{
    if (eof() || f < 0 || f >= zeilen.at(satz).size())
        return {};
    return zeilen.at(satz).at(f);
}

Arbeitscursor *glCursor(const QString &alias)
{
    auto &c = cursors();
    const auto it = c.find(alias.trimmed().toLower());
    return it == c.end() ? nullptr : &it.value();
}

Arbeitscursor &glCursorOeffnen(Arbeitscursor cursor)
{
    const QString key = cursor.alias.trimmed().toLower();
    return cursors().insert(key, std::move(cursor)).value();
}

void glCursorSchliessen(const QString &alias)
{
    cursors().remove(alias.trimmed().toLower());
}

int glSQLVerbinden(const QString &pcDSN)
{
    auto c = OutsideConnection::open(pcDSN.trimmed(), {{QStringLiteral("CHARSET"), QStringLiteral("utf8mb4")}});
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

QStringList glSQLLogZeilen(const QString &pcCursor, const QString &pcSQL)
{
    QStringList zeilen{QStringLiteral("Fehler bei dem Export zur Datenbank:") + pcCursor
                       + QStringLiteral(" SQL-Statement: ")};
    // pieces of 70 characters (code points: a character outside the BMP is not split)
    QString stueck;
    int zeichen = 0;
    for (qsizetype i = 0; i < pcSQL.size(); ++i) {
        stueck += pcSQL.at(i);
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
    glCursorSchliessen(name);
    if (!gueltigerName(name)) {
        ablehnungLoggen(name, pcSQL);
        return false;
    }
    auto r = c->query(pcSQL, paWerte);
    if (!r.ok()) {
        ablehnungLoggen(name, pcSQL);
        return false;
    }
    if (!r->fields.isEmpty()) {
        Arbeitscursor cursor;
        cursor.alias = name;
        cursor.felder = std::move(r->fields);
        cursor.zeilen = std::move(r->rows);
        glCursorOeffnen(std::move(cursor));
    }
    return true;
}

void glSQLDisconnect(int pnHandle)
{
    if (pnHandle == -1)
        return;
    verbindungen().offen.erase(pnHandle);
}

bool glSQLTransaktion(int pnHandle)
{
    OutsideConnection *c = verbindung(pnHandle);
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
        (void)c->rollback();
}

bool glNULLKonv(const QString &pcAlias)
{
    Arbeitscursor *c = glCursor(pcAlias);
    if (!c)
        return false;
    if (c->eof())
        return true;
    QList<QVariant> &zeile = c->zeilen[c->satz];
    for (int i = 0; i < c->felder.size() && i < zeile.size(); ++i) {
        const vz::db::FieldDef &f = c->felder.at(i);
        if (!zeile.at(i).isNull() && zeile.at(i).isValid())
            continue;
        switch (f.type) {
        case FieldType::Character:
        case FieldType::Memo:
        case FieldType::Numeric:
        case FieldType::Integer:
        case FieldType::Double:
        case FieldType::Logical:
        case FieldType::Date:
            zeile[i] = vz::db::emptyValue(f);
            break;
        case FieldType::DateTime:
        case FieldType::MemoBinary:
            break;
        }
    }
    return true;
}
