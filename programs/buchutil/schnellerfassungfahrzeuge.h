#pragma once

#include "programs/buchutil/fahrzeugregeln.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The six vehicle plaetze of the quick entry (vehicle, machine or inventory
// item with hours and kilometres) and its cost vehicle: the keys of a slot's
// text field, what a lookup leaves in the slot, the refusal of a vehicle sold
// or scrapped before the entry's date, the Delete key emptying the later
// plaetze, and the two warnings on a slot's hours in one message. Hours are in
// the entry unit of the hours fields (hours.minutes with `stdMin`); they are
// compared as decimal hours.
namespace vz::buch {

struct Fahrzeugslot {
    QString satzart; // "F", "M", "I"; blank when empty
    QString fuma_nr; // 20 characters
    double std = 0;
    double km = 0;
    bool belegt() const { return !fuma_nr.trimmed().isEmpty(); }
};
using Fahrzeugslots = std::array<Fahrzeugslot, 6>;

// The keys of a slot's text field.
enum class Slottaste { Enter, Tab, CtrlEnter, Entf };
// What a key does in a slot: the lookup mode it runs (0 none, 1 by number, 2
// text search), whether hours and km become 0 at once, whether the entry is
// taken over (with one Shift+Tab queued after it), whether the focus moves on.
struct Slotaktion {
    int suchmodus = 0;
    bool nullen = false;
    bool uebernehmen = false;
    bool fokusWeiter = false;
    bool folgendeLeeren = false; // Delete with the text then empty
};
// `textLeer`: the text when the key is pressed (for Delete: after the key).
Slotaktion slottaste(Slottaste taste, bool textLeer);

// After the lookup of slot `slot`: found, the slot's hours become the
// person's hours of the entry (also on Enter again on an unchanged vehicle);
// not found, the slot has been emptied and its hours and km become 0 - a list
// opened from a filled slot (mode 3) and closed without a choice keeps
// vehicle, hours and km.
void slotGesucht(Fahrzeugslot &slot, bool gefunden, int suchmodus, double personStd);

// The refusal of a vehicle sold or scrapped before the entry's from-date (an
// empty date is today): "Es kann nicht auf abgegangene Fahrzeuge und Geräte
// (verkauft / verschrottet) gebucht werden!", and the slot's vehicle is
// emptied (its hours stay); "" when the vehicle passes (sold on the date
// itself, not sold).
QString abgangPruefen(Fahrzeugslot &slot, const Fahrzeugstamm &fuma, const QDate &vonDatum, const QDate &heute);

// The Delete key that left slot `n` (1 to 6) empty: that slot and every later
// one get number 20 blanks, hours and km 0; earlier plaetze stay.
void slotsAbLeeren(Fahrzeugslots &plaetze, int n);

// The vehicle limit of setting `VEAUFTFFStundenProFuma` (default "24"):
// nothing (no check, no sum) for 0, an empty text or a text that is no
// number.
std::optional<double> fahrzeuglimit(const QString &einstellung);

// The warnings on leaving a slot's hours, in one message ("" none): hours
// above the person's hours; and, with a limit, the hours already booked on
// the vehicle that day (`bhFumaTagWert`, read only then) plus the slot's
// reaching the limit. They never block the entry.
QString stundenwarnung(const Fahrzeugslot &slot, double personStd, bool stdMin, const QString &limitEinstellung,
                       const QDate &vonDatum);
// The same with the booked hours given (`gebucht` is asked only with a
// limit).
QString stundenwarnungText(double slotStd, double personStd, bool stdMin, const QString &limitEinstellung,
                           const std::function<double()> &gebucht);

// The cost vehicle by the activity's flag `fumabuch`: empty, the field is
// emptied and disabled; otherwise the flag upper-cased is the kind filter,
// "a" makes it mandatory.
struct Kostenfahrzeug {
    bool aktiv = false;
    QString satzart;
    bool pflicht = false;
};
Kostenfahrzeug kostenfahrzeug(const QString &fumabuch);
// A mandatory cost vehicle left empty: "Es muss ein Fahrzeug oder eine
// Maschine ausgewählt werden." ("" when it passes).
QString kostenfahrzeugPruefen(const Kostenfahrzeug &k, const QString &fumaNr);

} // namespace vz::buch
