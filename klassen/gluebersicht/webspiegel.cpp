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
    if (!glSqlName(name) || !glSqlName(webSchluesselspalte(name))) {
        glLogbuch(QStringLiteral("Web-Abgleich: die Tabelle '%1' kann nicht übertragen werden.").arg(tabelle));
        return {};
    }
    return name;
}

} // namespace

bool webauftragAn()
{
    return ProjektUmgebung().text(QStringLiteral("webauftrag")).trimmed() == QLatin1String("1");
}

QString webSchluesselspalte(const QString &tabelle)
{
    return tabelle.trimmed().toLower().left(4) + QStringLiteral("_nr");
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
    a.sql = QStringLiteral("INSERT INTO ") + glInBackquotes(name) + QStringLiteral(" (") + glfld_names(tabelle)
        + QStringLiteral(") VALUES (") + werte.liste + QLatin1Char(')');
    a.werte = werte.werte;
    return a;
}

WebAnweisung webAendern(const vz::db::Cursor &tabelle, const QVariant &schluessel)
{
    const QString name = webTabelle(tabelle.table().name);
    if (name.isEmpty() || !tabelle.onRow())
        return {};
    const SqlListe paare = glfld_update(tabelle);
    WebAnweisung a;
    a.sql = QStringLiteral("UPDATE ") + glInBackquotes(name) + QStringLiteral(" SET ") + paare.liste
        + QStringLiteral(" WHERE ") + glInBackquotes(webSchluesselspalte(name)) + QStringLiteral(" = ?");
    a.werte = paare.werte;
    a.werte.append(webSchluesselwert(schluessel));
    return a;
}

WebAnweisung webLoeschen(const QString &tabelle, const QVariant &schluessel)
{
    const QString name = webTabelle(tabelle);
    if (name.isEmpty())
        return {};
    WebAnweisung a;
    a.sql = QStringLiteral("DELETE FROM ") + glInBackquotes(name) + QStringLiteral(" WHERE ")
        + glInBackquotes(webSchluesselspalte(name)) + QStringLiteral(" = ?");
    a.werte = {webSchluesselwert(schluessel)};
    return a;
}

bool webAktualisieren(const WebAnweisung &anweisung)
{
    if (anweisung.leer())
        return true;
    const int verbindung = glSQLConnect(ProjektUmgebung().text(QStringLiteral("odbcweb")));
    if (verbindung < 0)
        return false;
    const bool ok = glSQLExec(verbindung, anweisung.sql, {}, anweisung.werte);
    glSQLDisconnect(verbindung);
    return ok;
}

} // namespace vz::kl
