#pragma once

#include "programs/umgebung/installation.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// The daily surcharges of one person and day (the form `beperszkto`): up to
// 20 values on accounts of kind 4, each optionally tied to one booking (order
// and disposition), priced per unit from the person's surcharge rates. The
// rows come from `zeitwert` or, opened from a mobile batch correction, from
// the batch cursor `curMobZeit` of the opener's session (older layout with
// `log_buch` and the value in hours in `wert`, newer layout with `gebucht`
// and minutes in `anzmin`).
//
// Units follow the one rule of the time engine (mtZuschlagInWert): accounts
// of unit kind 4 ("€") and 5 ("pEh") are typed as amounts and stored in
// hundredths, every other account is typed in hours (decimal, or h,mm with
// setting `VEAUFTFFEingabeInStundenMinuten` "1") or, on kilometre accounts
// (format 7), in kilometres, and stored × 60.
namespace vz::pt {

// What an installation (programs/umgebung/installation.h) changes on the
// form: the text column shown in the tab order after the value, and the h,mm
// value caption and mask "##.##" for hour accounts in h,mm mode.
struct Tageszuschlagsregeln {
    bool textSpalte = false;
    bool stundenMinutenMaske = false;
};
Tageszuschlagsregeln tageszuschlagsregeln(vz::Installation installation);
// The same for an installation's code as stored (setting `plz`).
Tageszuschlagsregeln tageszuschlagsregeln(const QString &code);

// How a row's value is typed, by the account's format and the entry mode.
struct Zuschlagseingabe {
    int format1 = 0;
    bool stundenMinuten = false;           // h,mm mode
    bool stundenMinutenMaske = false;      // the installation's "##.##" for hours in h,mm mode

    bool hundertstel() const;              // "€" and "pEh"
    bool kilometer() const;                // format 7
    bool stunden() const { return !hundertstel() && !kilometer(); }
    // "###.## €", "###.## pEh", "#### KM", "##.##" (hours in h,mm mode at the
    // installations of the rule), else "###.## Std".
    QString maske() const;
    // Hour values above 24 are warned about ("ACHTUNG: WERT größer als 24
    // Stunden !"); amounts and kilometres are not.
    bool warnungUeber24(double wert) const;
    // The stored value (minutes, or hundredths) of a typed value: amounts ×
    // 100, kilometres × 60, hours × 60 (h,mm read as hours and minutes);
    // rounded to a whole number. Nothing for an h,mm value above 16 hours or
    // 59 minutes.
    std::optional<double> inWert(double eingabe) const;
    // The value as shown of a stored one (h,mm in h,mm mode for hours).
    double ausWert(double wert) const;
    // The value on leaving the field: decimal hours rounded to whole minutes;
    // everything else as typed.
    double gerundet(double eingabe) const;
};
// True when an h,mm value has more than 59 minutes or more than 16 hours.
bool stundenMinutenUngueltig(double eingabe);

// One row of the form.
struct Tageszuschlag {
    QString zkto_nr;        // 10 characters, empty on an empty row
    int format1 = 0;
    double eingabe = 0;     // the value as shown and typed
    double betrag = 0;      // amount per unit
    QString text;
    QString auft_nr;        // 20 characters or empty: the row's booking
    int disp_nr = 0;
    bool geladen = false;   // read from the table (account fixed)
    bool fremd = false;     // of another booking: only its text is written back
    QString geladenAuft;    // the stored row's booking key, as stored
    qint64 satz = 0;        // the row's record in the batch cursor
};

// Where the form reads and writes.
enum class Zuschlagstabelle { Zeitwert, StapelAlt, StapelNeu };

// The form's call: person, day, booking (order "" and 0 for the day only),
// the person's hour rate, the entry mode.
struct Tageszuschlagsaufruf {
    QString pers_nr;
    QDate datum;
    QString auft_nr;
    int disp_nr = 0;
    double stdsatz = 0;
    bool stundenMinuten = false;
    Zuschlagstabelle tabelle = Zuschlagstabelle::Zeitwert;

    bool nurTag() const { return auft_nr.trimmed().isEmpty(); }
    bool mitBuchung() const { return !nurTag() && disp_nr != 0; }
    // The booking key of a value of this booking (the day's key when the
    // form is open for the day only).
    QString schluessel() const;
};

// The layout of the batch cursor (`log_buch`: older, else newer).
Zuschlagstabelle stapellayout(const vz::db::Cursor &curMobZeit);

// The rows of the person and day in key order (day values first, then by
// order and disposition, then by account), at most 20: in `zeitwert` those on
// accounts of kind 4, in the batch cursor those not booked. A row of another
// booking than the call's (or of a booking while the form is open for the day
// only) is `fremd`. Amounts are computed anew (tagesZuschlagsbetrag). False after
// a reported failure of the data layer.
bool tageszuschlaegeLaden(vz::db::Session &s, const Tageszuschlagsaufruf &aufruf, QList<Tageszuschlag> &zeilen);

// The account's kind and format; nothing when the account does not exist.
struct Zuschlagskonto {
    int typ = 0;
    int format1 = 0;
    QString bez;
};
std::optional<Zuschlagskonto> zuschlagskonto(vz::db::Session &s, const QString &zkto_nr);

// The check of a chosen account: empty when it may be taken; otherwise the
// messages (an account with rate rows in `lobe` without a booking, an account
// of kind 1), in that order.
QStringList zuschlagskontoPruefen(vz::db::Session &s, const Tageszuschlagsaufruf &aufruf, const QString &zkto_nr);

// The amount per unit of the account for the order's rate kind `wiesatz` (1
// internal, 2 external, 3 fixed price, 4 internal II; 0 without an order):
// the person's first surcharge rate row valid on the day: type 5 the hour
// rate × percentage / 100 in cents, type 6 the amount; 0 for a fixed price,
// without an order, without a rate row and for other kinds.
double tagesZuschlagsbetrag(int wiesatz, double stdsatz, const QString &pers_nr, const QString &zkto_nr,
                            const QDate &datum);
// The rate kind of the order (0 when there is none or it is not found).
int auftragsSatzart(vz::db::Session &s, const QString &auft_nr);

// "Buchen": writes the rows.
//  - `zeitwert`: one transaction level under the person's lock: the rows (a
//    row of another booking only its text; a found row its value, amount and
//    text, or deleted for 0; a missing row inserted, also for 0 on the day's
//    key, not at all without a value on a booking), the person's day
//    recomputed (sum accounts, balances, `pers`), and with a booking its
//    surcharge total: the disposition's `ezuskostbg` set to the sum over the
//    booking's stored values of value × amount (each in cents, also 0) and the
//    order's `ezusbg` moved by the difference (addToField). Any failure
//    rolls the level back, leaves the session's cursors as they were and
//    answers false with the reason in `fehler`.
//  - the batch cursor: the same row rules in the cursor (value in hours in
//    the older layout's `wert`, minutes in the newer's `anzmin`); nothing
//    saved, no total.
// A refused h,mm value (" Ungültiger Stunderwert > 16 ", " Ungültiger
// Minutenwert > 59") stops before anything is written.
bool tageszuschlaegeBuchen(vz::db::Session &s, const Tageszuschlagsaufruf &aufruf, const QList<Tageszuschlag> &zeilen,
                           QString *fehler = nullptr);

} // namespace vz::pt
