#include "programs/stapelutil/geraeteexport.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glsql.h"
#include "programs/umgebung/umgebung.h"

namespace vz::stap {

namespace {

// The connection of one action, closed whatever happens.
struct Webverbindung {
    int handle = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    ~Webverbindung() { glSQLDisconnect(handle); }
    bool offen() const { return handle > 0; }
};

} // namespace

bool exportTabelleLeeren()
{
    if (!glFrageJN(QStringLiteral("Wollen Sie die Export-Tabelle wirklich leeren?")))
        return false;
    Webverbindung web;
    if (!web.offen()) {
        glMeldung(QStringLiteral("Es konnte keine Verbindung mit der ODBC-Datenbank hergestellt werden."));
        return false;
    }
    if (!glSQLExec(web.handle, QStringLiteral("TRUNCATE TABLE mob_expo"))) {
        glMeldung(QStringLiteral("Fehler beim leeren der Tabelle"));
        return false;
    }
    glMeldung(QStringLiteral("Export-Tabelle wurde erfolgreich geleert."));
    return true;
}

bool geraeteAusExportLoeschen(const QStringList &nummern)
{
    Webverbindung web;
    if (!web.offen()) {
        glMeldung(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."));
        return false;
    }
    bool alle = true;
    for (const QString &nr : nummern)
        if (!glSQLExec(web.handle, QStringLiteral("DELETE FROM mob_expo WHERE UNIT_ID = ?"), {}, {nr.trimmed()}))
            alle = false;
    glMeldung(alle ? QStringLiteral("Das Gerät wurde erfolgreich gelöscht.")
                   : QStringLiteral("Fehler beim löschen des Gerätes aus der Export-Tabelle"));
    return alle;
}

} // namespace vz::stap
