#pragma once

#include "programs/bhutil46/bhsaetze.h"

#include <QDate>
#include <QString>

#include <optional>

// The rules of a vehicle or machine line of a booking: the sale warning, the
// default billing kind and the rate string of the rate set in force on the
// booking date, the billing-kind rule and the amount. Billing kinds
// (`auftfuma.pauschal`): 1 flat, 2 hours, 3 km, 4 hours and km; rate kinds of
// the order (`wiesatz`): 1 internal, 2 external, 3 fixed price, 4 internal II.
namespace vz::buch {

// The master values of the chosen vehicle that the rules read.
struct Fahrzeugstamm {
    QString satzart; // "F" vehicle, "M" machine, "I" inventory
    QString fuma_nr;
    int verart1_in = 0, verart2_in = 0, verart1_ex = 0, verart2_ex = 0;
    QDate vkdat;
};

// The sale message of a vehicle sold before the booking date ("" when it
// passes: not sold, sold on the date itself, or no booking date): "Dieses
// Fahrzeug ist seit dem dd.mm.yyyy verkauft" for kind "F", "Diese
// Maschinedd.mm.yyyy verkauft" for the others. It warns only: the vehicle's
// own rates are looked up all the same.
QString verkaufsmeldung(const Fahrzeugstamm &fuma, const QDate &dispdat);
// The refusal of a vehicle or machine sold or scrapped before the booking
// day `tag` (the caller gives today for an empty date): "Es kann nicht auf
// abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht
// werden!"; "" when it may be booked (sold on that day or not at all).
QString abgangsmeldung(const Fahrzeugstamm &fuma, const QDate &tag);

// The default billing kind and the rate string of the vehicle at the date by
// the order's rate kind (`fmsatz2`: the activity bills the second rate set):
// kinds 1 and 4 take the internal billing kinds, 2 the external ones; any
// other rate kind gives kind 1 and no rates. With `festpreisIntern` (the
// quick entry) a fixed-price order (kind 3) keeps the internal billing kind,
// still without rates.
struct Fahrzeugvorgabe {
    int verrArt = 1;
    bhFumaSatz satz;
};
Fahrzeugvorgabe fahrzeugvorgabe(int wiesatz, bool fmsatz2, const Fahrzeugstamm &fuma, const QDate &dispdat,
                                bool festpreisIntern = false);

// The entry of a vehicle line.
struct Fahrzeugwerte {
    int verrArt = 2;
    double std = 0, km = 0, stdsatz = 0, kmsatz = 0, gesamt = 0;
    bool stdAktiv = true, kmAktiv = true; // whether the hours and km fields take input
    // Kind 1 books one hour: typed hours are set back to 1 (the vehicle and
    // machine booking form). Off: the hours stay as typed.
    bool pauschalEineStunde = false;
    // Set: kinds 2 and 4 (and any kind but 1 and 3) take these hours when the
    // kind is applied (the vehicle and machine booking form: the
    // disposition's staff hours). Unset: the hours stay as typed.
    std::optional<double> stundenvorgabe;
};

// The billing-kind rule, on choosing a kind: 1 the flat amount plus standby
// as the total and no rates; 2 the hour rate, km 0 (disabled); 3 the km rate,
// hours 0 (disabled); 4 and any other kind both rates; 2 and 4 the hours of
// `stundenvorgabe` where set. The total of kinds 2
// to 4 follows at the next betragRechnen.
void verrechnungsartAnwenden(Fahrzeugwerte &werte, const bhFumaSatz &satz);

// Leaving the hours or km field: the hours rounded to whole minutes; unless
// the kind is 1, the total = hours × hour rate + km × km rate (each rounded
// to cents) + the standby rate.
void betragRechnen(Fahrzeugwerte &werte, const bhFumaSatz &satz);

// Choosing a vehicle: the sale warning (shown, the choice goes on), the
// default billing kind and rate string, the billing-kind rule and the amount.
// Answers the rate string now in force.
bhFumaSatz fahrzeugWaehlen(Fahrzeugwerte &werte, int wiesatz, bool fmsatz2, const Fahrzeugstamm &fuma,
                           const QDate &dispdat);

} // namespace vz::buch
