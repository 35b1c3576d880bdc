#pragma once

#include "programs/buchutil/satzregeln.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

#include <optional>

// The five surcharge plaetze of the quick entry and its missing time: the value
// field's format by the account's unit kind (personregeln.h `mengenbild`),
// the preset of an hours account, the amounts per unit (satzregeln.h
// `zuschlagsbetraegeermitteln`) with the quick entry's early ends, the
// 24-hour warning, the loading of a booking's stored surcharges by the one
// unit rule (`mtWertInZuschlag`: unit kinds 4 and 5 in hundredths, every
// other in whole minutes) and the rebooking of the day's missing time onto
// another account.
namespace vz::buch {

// The amounts of the five plaetze. They become 0 when nothing is computed: a
// fixed-price order (rate kind 3), or - where the installation books
// surcharges only for forestry (`nurForstExtern`) - a person whose
// organisation group 3 is not "FORST" or an order that is not external.
struct Zuschlagsbedingung {
    bool nurForstExtern = false;
    QString ogr3;
    bool auftragExtern = false;
};
void schnellZuschlagsbetraege(Zuschlagsslots &plaetze, int wiesatz, double stundensatz, const QString &persNr,
                              const QDate &datum, const Zuschlagsbedingung &bedingung = {});
// The plaetze with their amounts for the person, day and staff rate by the
// order's rate kind; with `nurForst` the condition read from the person's
// group (`pers.ogr3`) and the order's kind (`auftkopf.typ`).
Zuschlagsslots zuschlagsbetraegeFuer(vz::db::Session &sitzung, Zuschlagsslots plaetze, const QString &auftNr,
                                     bool nurForst, const QString &persNr, const QDate &tag, double satz);

// A lookup choosing an account for a slot: the value field's picture follows
// the account's unit kind at once; an hours account with an empty value takes
// the person's hours of the entry (decimal hours).
QString zuschlagskontoWaehlen(Zuschlagsslot &slot, int format, double personStd);
// A slot's refresh without an account: value 0 and the hours picture; slot 1
// also clears the activity-account marker.
QString zuschlagskontoLeer(Zuschlagsslot &slot, int n, QString &aartZkto);

// Leaving a value field: with a picture ending in "Std" a value above 24
// shows "Achtung: Der Wert ist grösser  als 24 Stunden!" (kept); the value is
// rounded to whole minutes whatever the picture.
double zuschlagswertPruefen(const QString &bild, double wert);

// The surcharges of a stored booking for the plaetze: the values of the
// person's day under the booking key whose account is a surcharge account,
// each quantity by the unit rule, up to five; the activity's own account
// first (slot 1) when the booking holds it.
Zuschlagsslots zuschlaegeLaden(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                               const QDate &datum, const QString &schluessel, const QString &aartZkto);

// The surcharge button: "\<Zuschläge Aus" turns to "\<Zuschläge Ein" (and
// the focus goes to surcharge account 1), any other caption back to "Aus".
QString zuschlagsschalter(const QString &caption);

// ---- missing time

// Whether choosing account `konto` for the missing time asks "Wollen Sie die
// Fehlzeit auf das angegebene Konto umbuchen?": a non-empty account other
// than setting `zkto_fehl`.
bool fehlzeitFragen(const QString &konto, const QString &zktoFehl);
inline const QString kFehlzeitFrage = QStringLiteral("Wollen Sie die Fehlzeit auf das angegebene Konto umbuchen?");

// The minutes a rebooking moves: the missing time shown (hours, to whole
// minutes) onto the chosen account, the rest of the day's missing minutes
// staying on `zkto_fehl` (never below 0). Nothing when no missing time is
// shown: such a rebooking writes nothing.
struct Fehlzeitumbuchung {
    double rest = 0;
    double umgebucht = 0;
};
std::optional<Fehlzeitumbuchung> fehlzeitumbuchung(double fehlMinutenTag, double fehlAngezeigt);

// Rebooks the missing time of the person's day in the caller's buffered
// `zeitwert` and `pers` (the caller saves both under the lock of `zeitwert`
// and the person): the day row of `zkto_fehl` gets the rest (a row is added
// only for a rest above 0), the day row of the chosen account the moved
// minutes (replaced, not added to), then the day's sums and balances are
// computed again (`bisZumTag`: as zeitkontenSummenBerechnen's). False when
// nothing was to be moved or the data layer refused.
bool fehlzeitUmbuchen(vz::mt::Kontext &kontext, const QString &persNr, const QDate &datum, const QString &konto,
                      const QString &zktoFehl, double fehlAngezeigt, bool bisZumTag = false);

} // namespace vz::buch
