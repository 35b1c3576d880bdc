/*
 * Turns the current row of a local cursor into one INSERT or UPDATE, or a table name and key into
 * a DELETE, and sends it to the web database. Building and sending are separate: a builder answers
 * an empty statement when name, row or key cannot be used, and webAktualisieren takes that as
 * nothing to do. None of these functions asks webauftragAn, so that test is left to the caller.
 */
#include "klassen/gluebersicht/webspiegel.h"

#include "platform/db/cursor.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// The web table of a local table: its name in lower case; empty (after a
// log-book line) for a name that cannot stand in a statement.
QString webTabelle(const QString &tabelle)
{
    const QString name = tabelle.trimmed().toLower();
    // Table and column names become part of the SQL text and cannot be bound like values, so both
    // are tested: "Kund" is checked as "kund" and "kund_nr".
    if (!glSqlName(name) || !glSqlName(webSchluesselspalte(name))) {
        glLogbuch(QStringLiteral("Web-Abgleich: die Tabelle '%1' kann nicht übertragen werden.").arg(tabelle));
        return {};
    }
    return name;
}

// " WHERE `a` = ? AND `b` = ?" over the key columns of `name`, with the key
// values appended to `werte`; false (after a log-book line) when the key does
// not give one value per column.
bool schluesselBedingung(const QString &name, const QList<QVariant> &schluessel, WebAnweisung &a)
{
    const QStringList spalten = webSchluesselspalten(name);
    // The test comes before `a` is changed. For hhst a single value fails, because typ and hhst_nr
    // are both needed.
    if (schluessel.size() != spalten.size()) {
        glLogbuch(QStringLiteral("Web-Abgleich: der Schlüssel der Tabelle '%1' besteht aus %2.")
                      .arg(name, spalten.join(QStringLiteral(", "))));
        return false;
    }
    QStringList teile;
    for (int i = 0; i < spalten.size(); ++i) {
        teile.append(glInBackquotes(spalten.at(i)) + QStringLiteral(" = ?"));
        // Key values go behind those already in `werte`. In an UPDATE the SET values come first
        // and the key last, matching the order of the markers.
        a.werte.append(webSchluesselwert(schluessel.at(i)));
    }
    a.sql += QStringLiteral(" WHERE ") + teile.join(QStringLiteral(" AND "));
    return true;
}

} // namespace

bool webauftragAn()
{
    return ProjektUmgebung().text(QStringLiteral("webauftrag")).trimmed() == QLatin1String("1");
}

QString webSchluesselspalte(const QString &tabelle)
{
    // A longer name is cut, so "artieinh" gives "arti_nr"; a name shorter than four letters is
    // used whole.
    return tabelle.trimmed().toLower().left(4) + QStringLiteral("_nr");
}

QStringList webSchluesselspalten(const QString &tabelle)
{
    const QString name = tabelle.trimmed().toLower();
    if (name == QLatin1String("hhst") || name == QLatin1String("grup"))
        return {QStringLiteral("typ"), webSchluesselspalte(name)};
    // one number may be a vehicle, a machine and an inventory item
    if (name == QLatin1String("fuma"))
        return {QStringLiteral("satzart"), webSchluesselspalte(name)};
    return {webSchluesselspalte(name)};
}

QList<QVariant> webSchluessel(const vz::db::Cursor &tabelle)
{
    if (!tabelle.onRow())
        return {};
    QList<QVariant> werte;
    for (const QString &spalte : webSchluesselspalten(tabelle.table().name)) {
        const QVariant v = tabelle.value(spalte);
        // One missing column discards the whole key. The empty list then fails the count test in
        // schluesselBedingung, so no statement is built from half a key.
        if (!v.isValid())
            return {};
        werte.append(v);
    }
    return werte;
}

QVariant webSchluesselwert(const QVariant &schluessel)
{
    if (schluessel.typeId() == QMetaType::QString)
        return schluessel.toString().trimmed();
    return schluessel;
}

WebAnweisung webEinfuegen(const vz::db::Cursor &tabelle)
{
    const QString name = webTabelle(tabelle.table().name);
    if (name.isEmpty() || !tabelle.onRow())
        return {};
    const SqlListe werte = glfld_content(tabelle);
    WebAnweisung a;
    // Names and values come from two separate calls on the same cursor; the statement relies on
    // both giving the columns in the same order.
    a.sql = QStringLiteral("INSERT INTO ") + glInBackquotes(name) + QStringLiteral(" (") + glfld_names(tabelle)
        + QStringLiteral(") VALUES (") + werte.liste + QLatin1Char(')');
    a.werte = werte.werte;
    return a;
}

WebAnweisung webAendern(const vz::db::Cursor &tabelle, const QList<QVariant> &schluessel)
{
    const QString name = webTabelle(tabelle.table().name);
    if (name.isEmpty() || !tabelle.onRow())
        return {};
    const SqlListe paare = glfld_update(tabelle);
    WebAnweisung a;
    a.sql = QStringLiteral("UPDATE ") + glInBackquotes(name) + QStringLiteral(" SET ") + paare.liste;
    a.werte = paare.werte;
    // On failure a new empty statement is returned instead of `a`, which already holds the UPDATE
    // text. An UPDATE without WHERE therefore never reaches the caller.
    if (!schluesselBedingung(name, schluessel, a))
        return {};
    return a;
}

WebAnweisung webAendern(const vz::db::Cursor &tabelle, const QVariant &schluessel)
{
    // Fits tables with one key column. For hhst, grup and fuma one value is too few and the result
    // is empty.
    return webAendern(tabelle, QList<QVariant>{schluessel});
}

WebAnweisung webLoeschen(const QString &tabelle, const QList<QVariant> &schluessel)
{
    const QString name = webTabelle(tabelle);
    if (name.isEmpty())
        return {};
    WebAnweisung a;
    a.sql = QStringLiteral("DELETE FROM ") + glInBackquotes(name);
    // As in webAendern, a DELETE without its WHERE is dropped, since it would empty the web table.
    if (!schluesselBedingung(name, schluessel, a))
        return {};
    return a;
}

WebAnweisung webLoeschen(const QString &tabelle, const QVariant &schluessel)
{
    return webLoeschen(tabelle, QList<QVariant>{schluessel});
}

bool webAktualisieren(const WebAnweisung &anweisung)
{
    // True here means only that nothing failed, not that something was sent.
    if (anweisung.leer())
        return true;
    const int verbindung = glSQLConnect(ProjektUmgebung().text(QStringLiteral("odbcweb")));
    if (verbindung < 0)
        return false;
    // The result is kept first so that the connection is closed after a refused statement too.
    const bool ok = glSQLExec(verbindung, anweisung.sql, {}, anweisung.werte);
    glSQLDisconnect(verbindung);
    return ok;
}

} // namespace vz::kl
