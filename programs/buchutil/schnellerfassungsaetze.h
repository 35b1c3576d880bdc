#pragma once

#include "programs/buchutil/fahrzeugregeln.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

// The rates of the quick entry's bookings: the staff hour rate is the booking
// rules' `stundensatzermitteln` (satzregeln.h: the activity's rate for the
// order's rate kind, else the person's rate valid on the booking day; 0 for a
// fixed price; nothing for another kind, the rate field keeps its value); the
// vehicle rates of a slot by rate kind and date, and what a slot and the
// person's hours cost.
namespace vz::buch {

// The order's rate kind (`auftkopf.wiesatz`; 0 for an order not found).
int auftragWiesatz(vz::db::Session &sitzung, const QString &auftNr);

// The billing kind (`fumaVerrart`) and the rate string of a vehicle slot at
// the date: rate kinds 1 and 4 the internal billing kind with the internal
// (Intern II: set 3/4) rates, 2 the external ones, 3 the internal billing
// kind without rates, any other kind 1 without rates. The second set only
// when the mask holds an activity and the activity bills it (`fmsatz2`). A
// vehicle that is not found comes with billing kinds 0.
Fahrzeugvorgabe fahrzeugsatz(int wiesatz, bool aartGewaehlt, bool fmsatz2, const Fahrzeugstamm &fuma,
                             const QDate &datum);

// What a slot's line stores: billing kind, the hour, km and standby rate of
// the rate string and the amount: 1 the flat amount, 2 hours × hour rate, 3 km × km rate, any other
// kind both products (each to cents); the standby amount added in every case.
struct Fahrzeugkosten {
    int verrArt = 1;
    double stdsatz = 0, kmsatz = 0, bereitsatz = 0, gesamt = 0;
};
Fahrzeugkosten fahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden, double km);

// The staff cost of a disposition: the hours times the rate, to cents.
double personalkosten(double stunden, double stundensatz);

} // namespace vz::buch
