#pragma once

#include "programs/buchutil/bhdispositionen.h"
#include "programs/mtutil/bhtageskonten.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The day accounts of the quick entry beside the entry header: the day
// figures of the person and date (`bhTagesZeitkontenBerechnen`, no booking
// left out) and the running balances up to that day (`bhSaldoBis`) as decimal
// hours with two decimals, the missing time with its account and frame
// colour, the two half-day special-day labels and the stamp label; and the
// day's recomputation of sums and balances after a change of the day's time
// values.
namespace vz::buch {

// The frame colour while there is missing time, and the default of setting
// `veauftpeColorZeitkonten` (a setting that is no "r,g,b" gives the default:
// the form reads the text through its colour helper).
inline const QString kFehlzeitFarbe = QStringLiteral("255,0,0");
inline const QString kZeitkontenFarbe = QStringLiteral("250,170,112");

struct Tagesanzeige {
    double soll = 0, anwesend = 0, gestempelt = 0, saldo = 0, saldo2 = 0;
    double saldoGesamt = 0, saldo2Gesamt = 0;
    double fehl = 0;       // shown only above 0, else 0
    QString fehlKonto;     // setting `zkto_fehl` with missing time, else 10 blanks
    QString rahmenfarbe;   // "r,g,b"
};
// Minutes to the shown hours: rounded to whole minutes, then to two decimals.
double anzeigeStunden(double minuten);
Tagesanzeige tagesanzeige(const bhTageswerte &tag, const bhSalden &salden, const QString &zktoFehl,
                          const QString &farbeEinstellung);
// The display for the person and date from the caller's tables.
Tagesanzeige tagesanzeigeLesen(const QString &persNr, const QDate &datum, const QString &zktoFehl,
                               const QString &farbeEinstellung);

// "<name> am <date>" of the person label (the name from the lookup's text
// from its twelfth character on).
QString personenzeile(const QString &lookupText, const QString &datumText);

// A half-day special-day label.
struct Sondertagslabel {
    bool sichtbar = false;
    QString caption, tip, farbe;
};
// A special-day kind of `zson` as the label reads it.
struct Sondertagsart {
    QString zbez, bez, color;
};
// The label of one half day's code: hidden without a code; the kind's short
// name with its long name as tip and its colour (green "0,255,0" when empty);
// a code without a kind "!" with "Fehlt !!!" in red.
Sondertagslabel sondertagslabel(const QString &code, const std::optional<Sondertagsart> &art);
// The two labels and the separator of the special-day text of `mtSondertag`
// (20 characters: the first half day's code in 1 to 10, the second's in 11 to
// 20); the separator shows with the second label.
struct Sondertage {
    Sondertagslabel u1, u2;
    bool dazwischen = false;
    bool vorhanden() const { return u1.sichtbar || u2.sichtbar; }
};
Sondertage sondertage(const QString &sondertagText,
                      const std::function<std::optional<Sondertagsart>(const QString &code)> &art);

// The stamp label with setting `zess` "99": the day's first arrival and last
// leaving ("xx:xx" for a side without a stamp); nothing otherwise (the label
// stays hidden).
std::optional<QString> stempelzeile(const QString &zess, const QString &persNr, const QDate &datum);

// The day's recomputation of the quick entry (the one of the disposition's
// delete): sum accounts never below 0, balances in the person's row up to
// today, a missing person row written to the log book. `bisZumTag` (the older
// single-entry form): the balances up to the recomputed day, no line for a
// missing person, a missing second-balance row of the day never added. Into
// the caller's buffered `zeitwert` and `pers`; false after a refusal of the
// data layer.
bhTagessummenArt tagessummenArt();
bool zeitkontenSummenBerechnen(const QString &persNr, const QDate &datum, bool bisZumTag = false);

} // namespace vz::buch
