/*
 * Prepares the opening of the older correction form: it checks the standard pause rule, runs the
 * import program, forms batches and looks for heads open for correction. The import has to run
 * before `neuestapel`, which forms its batches from the newly captured lines. A failed query or
 * forming ends the opening with an error, while the import's outcome is merely carried in the
 * answer.
 */
#include "programs/stapelutil/stapelimport.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapel.h"

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;

glHookErgebnis importprogrammAusfuehren(const Stapeleinstellungen &e, int wartezeitMs)
{
    // An empty mode gives an empty argument list, not one empty argument.
    const QString modus = e.importmodus.trimmed();
    return glHookAusfuehren(glHookOrdner(), e.importprogramm.trimmed(), modus.isEmpty() ? QStringList() : QStringList{modus},
                            nullptr, wartezeitMs);
}

Result<bool> offeneStapelVorhanden(Session &sitzung)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT COUNT(*) FROM {mob_scan} WHERE TRIM(\"status\") = ?"),
                                 {QString(kStatusKorrektur)}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty() && r->rows.first().value(0).toLongLong() > 0;
}

Result<Aelteroeffnung> aelterOeffnen(Session &sitzung, const Stapeleinstellungen &e, const Importoptionen &optionen)
{
    Aelteroeffnung o;
    o.einstellungen = e;

    // 1. the standard pause rule of mobile capture
    auto pause = sitzung.query(Query(QStringLiteral("SELECT COUNT(*) FROM {zpau} WHERE TRIM(\"zpau_nr\") = ?"),
                                     {QString(kStandardpauseMobil)}));
    if (!pause)
        return pause.error();
    if (pause->rows.isEmpty() || pause->rows.first().value(0).toLongLong() == 0) {
        o.pausenmeldung = kKeineStandardpauseMobil.toString();
        // The setting is cleared in the answer's copy, so the caller's settings stay as they are.
        // The message is set even when `pause1` names another rule.
        if (o.einstellungen.pause1.trimmed() == kStandardpauseMobil)
            o.einstellungen.pause1.clear();
    }

    // 2. the installation's import program; whatever it does, the form goes on
    if (!o.einstellungen.importprogramm.trimmed().isEmpty())
        o.import = importprogrammAusfuehren(o.einstellungen, optionen.wartezeitMs);

    // 3. new lines into batches
    auto bildung = neuestapel(sitzung, Generation::Aelter, optionen.bildung);
    if (!bildung)
        return bildung.error();
    o.bildung = *bildung;

    // 4. the heads open for correction
    auto offen = offeneStapelVorhanden(sitzung);
    if (!offen)
        return offen.error();
    o.keinestapel = !*offen;
    if (o.keinestapel)
        o.stapelmeldung = kKeineBuchungsstapel.toString();
    return o;
}

} // namespace vz::stap
