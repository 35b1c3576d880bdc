/*
 * Checks the vehicle chosen in a booking form against its sale date in `fuma` and empties the
 * field when it left earlier; since the result is true either way, callers see a refusal only in
 * the emptied field.
 */
#include "programs/bhutil46/bhfumaaktiv.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"

bool bhFumaAktiv(bhFahrzeugfeld &feld, const QDate &pdTag)
{
    if (vz::ohneRandBlanks(feld.fumaNr()).isEmpty())
        return true;
    const QDate tag = pdTag.isValid() ? pdTag : vz::Clock::today();
    bh::Auswahl auswahl;
    vz::db::Cursor *fuma = bh::tabelle(QStringLiteral("fuma"));
    if (!fuma || !bh::suchen(*fuma, QStringLiteral("fuma_1"), bh::breit(feld.satzart(), 1) + bh::breit(feld.fumaNr(), 20)))
        return true;
    const QDate abgang = fuma->date("vkdat");
    // Strictly earlier: with `vkdat` 10 May a booking on 10 May passes, one on 11 May empties the
    // field.
    if (abgang.isValid() && abgang < tag) {
        glMeldung(QStringLiteral("Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht "
                                 "werden!"));
        feld.leeren();
    }
    return true;
}
