/*
 * Runs installation programs, each named by a setting, before a person's day is summed or
 * balanced. The public functions build the booking arguments and hand them to kundenhook, which
 * narrows the exchange to the person's rows of that day and starts the hook runner. They return
 * true whether or not a program ran, so a caller cannot tell the two apart from the result.
 */
#include "programs/bhutil46/bhkundenhooks.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>

namespace {

// Runs the program the setting names with the arguments, the person's rows of
// the day in the alias as the exchange.
void kundenhook(const char *einstellung, const QString &pers, const QDate &tag, QStringList argumente,
                const QString &pcAlias)
{
    const QString programm = ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed();
    if (programm.isEmpty())
        return;
    // A blank alias falls back to `zeitwert`, the same rule as in buchungsargumente, so the alias
    // named in the arguments and the cursor of the exchange agree.
    const QString alias = pcAlias.trimmed().isEmpty() ? QStringLiteral("zeitwert") : pcAlias.trimmed();
    const auto session = vz::db::currentSession();
    vz::db::Cursor *cursor = session ? session->cursor(alias) : nullptr;
    if (!cursor) {
        glLogbuch(QStringLiteral("Das Programm %1 wird nicht ausgeführt: die Tabelle %2 ist nicht geöffnet.")
                      .arg(programm, alias));
        return;
    }
    glHookAustausch austausch;
    austausch.cursor = cursor;
    austausch.auswahl = vz::db::Condition::eq(QStringLiteral("pers_nr"), pers)
                        && vz::db::Condition::eq(QStringLiteral("datum"), tag);
    // The day is put in front first and the person then before it, so the program gets person, day
    // and after them the caller's arguments.
    argumente.prepend(vz::db::xDtos(tag));
    argumente.prepend(vz::db::trimRight(pers));
    glHookAusfuehren(glHookOrdner(), programm, argumente, &austausch);
}

// Whether the setting names a program (checked before its arguments are made).
bool gesetzt(const char *einstellung)
{
    return !ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed().isEmpty();
}

QStringList buchungsargumente(const QString &auft, double disp, const QString &alias)
{
    // The disposition number arrives as a double and is passed on as a whole number: 12.0 becomes
    // "12".
    return {vz::db::trimRight(auft), QString::number(std::llround(disp)),
            alias.trimmed().isEmpty() ? QStringLiteral("zeitwert") : alias.trimmed()};
}

} // namespace

bool bhCase_vorSummenGesetzt()
{
    // the preprocessing asks at every day: the setting is read again only
    // after a change of the settings
    thread_local quint64 stand = 0;
    // Kept per thread together with the count it was read at, so the pair needs no lock.
    thread_local bool an = false;
    if (const quint64 jetzt = ProjektUmgebung().stand(); jetzt != stand) {
        an = gesetzt("case_vorsummen");
        stand = jetzt;
    }
    return an;
}

bool bhCase_vorSummen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr,
                      const QString &pcAlias)
{
    if (bhCase_vorSummenGesetzt())
        kundenhook("case_vorsummen", pcPers_nr, pdDatum, buchungsargumente(pcAuft_nr, pnDisp_nr, pcAlias), pcAlias);
    return true;
}

bool bhCase_Vepers_vorSaldo(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr,
                            const QString &pcAlias)
{
    if (gesetzt("case_vepers_vorsaldo"))
        kundenhook("case_vepers_vorsaldo", pcPers_nr, pdDatum, buchungsargumente(pcAuft_nr, pnDisp_nr, pcAlias),
                   pcAlias);
    return true;
}

bool bhCase_Vepersta_vorSaldo(const QString &pcPers_nr, const QDate &pdDatum)
{
    // No check beforehand is needed here: there are no booking arguments to build, and kundenhook
    // itself returns when the setting is empty.
    kundenhook("case_vepersta_vorsaldo", pcPers_nr, pdDatum, {}, QStringLiteral("zeitwert"));
    return true;
}
