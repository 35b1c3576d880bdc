#include "programs/bhutil46/bhkundenhooks.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>

bool bhCase_vorSummen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr,
                      const QString &pcAlias)
{
    const QString programm = ProjektUmgebung().text(QStringLiteral("case_vorsummen")).trimmed();
    if (programm.isEmpty())
        return true;
    const QString alias = pcAlias.trimmed().isEmpty() ? QStringLiteral("zeitwert") : pcAlias.trimmed();
    const auto session = vz::db::currentSession();
    vz::db::Cursor *cursor = session ? session->cursor(alias) : nullptr;
    if (!cursor) {
        glLogbuch(QStringLiteral("Das Programm %1 wird nicht ausgeführt: die Tabelle %2 ist nicht geöffnet.")
                      .arg(programm, alias));
        return true;
    }
    glHookAustausch austausch;
    austausch.cursor = cursor;
    austausch.auswahl = vz::db::Condition::eq(QStringLiteral("pers_nr"), pcPers_nr)
                        && vz::db::Condition::eq(QStringLiteral("datum"), pdDatum);
    const QStringList argumente = {vz::db::trimRight(pcPers_nr), vz::db::xDtos(pdDatum), vz::db::trimRight(pcAuft_nr),
                                   QString::number(std::llround(pnDisp_nr)), alias};
    glHookAusfuehren(glHookOrdner(), programm, argumente, &austausch);
    return true;
}
