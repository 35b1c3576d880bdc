/*
 * Finds an order's rate kind and works out what vehicles and staff hours cost, leaving the vehicle
 * rules themselves to the shared functions it calls.
 */
#include "programs/buchutil/schnellerfassungsaetze.h"

#include "platform/db/session.h"
#include "programs/glutil/gltext.h"

namespace vz::buch {

int auftragWiesatz(vz::db::Session &sitzung, const QString &auftNr)
{
    auto r = sitzung.query(
        vz::db::Query(QStringLiteral("SELECT \"wiesatz\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {auftNr.trimmed()}));
    // A failed query also gives 0, so callers cannot tell it from an order not found.
    return r && !r->rows.isEmpty() ? r->rows.first().value(0).toInt() : 0;
}

Fahrzeugvorgabe fahrzeugsatz(int wiesatz, bool aartGewaehlt, bool fmsatz2, const Fahrzeugstamm &fuma,
                             const QDate &datum)
{
    return fahrzeugvorgabe(wiesatz, aartGewaehlt && fmsatz2, fuma, datum, true);
}

Fahrzeugkosten fahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden, double km)
{
    // the booking form's billing-kind rule and amount, on the slot's hours and km
    Fahrzeugwerte w;
    w.verrArt = verrArt;
    w.std = stunden;
    w.km = km;
    verrechnungsartAnwenden(w, satz);
    // Set again so that the amount is worked out from the slot's own hours and kilometres,
    // whatever the billing-kind rule left in them.
    w.std = stunden;
    w.km = km;
    betragRechnen(w, satz);
    return {verrArt, satz.stunde, satz.kilometer, satz.bereitschaft, w.gesamt};
}

double personalkosten(double stunden, double stundensatz)
{
    return glRound(stunden * stundensatz, 2);
}

} // namespace vz::buch
