#pragma once

#include <QDate>
#include <QString>

// The vehicle lookup field as the refusal of vehicles that left the fleet sees
// it: the kind and number the user chose, and clearing them. The vehicle
// lookup of the booking forms implements it.
class bhFahrzeugfeld {
public:
    virtual ~bhFahrzeugfeld() = default;
    // The chosen kind (`getSatzart`) and number (`getFuma_Nr`).
    virtual QString satzart() const = 0;
    virtual QString fumaNr() const = 0;
    // Empties the number, the description and the kind (`getFuma_Nr`,
    // `getFuma`, `getSatzart`).
    virtual void leeren() = 0;
};

// Refuses a vehicle or machine sold or scrapped before the booking day
// (`pdTag`, empty: today): when the field holds a number whose `fuma` row (the
// caller's alias `fuma`, tag `fuma_1`) has a `vkdat` earlier than the day,
// "Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft /
// verschrottet) gebucht werden!" and the field is emptied. A vehicle sold on
// the day itself is accepted. Always true.
bool bhFumaAktiv(bhFahrzeugfeld &feld, const QDate &pdTag = {});
