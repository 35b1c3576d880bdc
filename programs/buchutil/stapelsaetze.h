#pragma once

#include "programs/bhutil46/bhsaetze.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The rates and time values of a booked mobile batch, staged by the batch
// booking into the booking draft before the one writer saves it (as the tour
// booking stages its lines): the staff rate and the vehicle rates by the
// order's rate kind (`wiesatz`: 1 internal, 2 external, 3 fixed price, 4
// internal II), a vehicle line's billing kind and amount, and the time values
// of one person on one disposition from all of that person's staff lines.
namespace vz::buch {

// The staff hour rate of the person for the disposition's activity on the
// date: rate kind 1 the activity's internal rate (`eperssatz2`), else the
// person's internal rate valid on the date; 2 the external ones
// (`eperssatz2ex`, the person's external rate); 4 the activity's
// `eperssatz4`, else the person's internal II rate; 3 and any other kind 0.
double Buch_PersStdSatz(const QString &persNr, const QString &aartNr, const QDate &dispdat, int wiesatz);

// The vehicle's rate string (40 characters: flat, hour, km and standby rate,
// ten characters each) on the date: rate kind 1 its internal rates, 2 its
// external ones, 4 its internal II ones, each of the second rate set when the
// activity bills it (`fmsatz2`); 3 every rate 0; any other kind 40 blanks.
QString Buch_FumaStdSatz(const QString &satzart, const QString &fumaNr, const QDate &dispdat, int wiesatz,
                         bool fmsatz2);

// The staff hour rate of a text batch line (handheld terminals): for rate
// kinds 1, 2 and 4 the activity's internal rate (`eperssatz2`), when that is 0
// the person's internal rate valid on the date (1 and 4) or the external one
// (2); 3 and any other kind 0. Kinds 2 and 4 take the activity's internal
// rate on purpose: it is the text batches' own rule.
double Text_PersStdSatz(const QString &persNr, const QString &aartNr, const QDate &datum, int wiesatz);

// The vehicle's rate string of a text batch line on the date, always of the
// first rate set: internal rates for rate kinds 1 and 4, external ones for 2,
// an empty text for any other kind (which prices as 0).
QString Text_FumaStdSatz(const QString &satzart, const QString &fumaNr, const QDate &datum, int wiesatz);

// What a batch's vehicle line stores.
struct Stapelfahrzeugpreis {
    int verrArt = 0;   // `pauschal`: the billing kind
    double stdsatz = 0; // `estdsatz`
    double kmsatz = 0;  // `ekmsatz`
    double gesamt = 0;  // `egesamtbg`, not rounded
    QString fmgp_nr;    // the vehicle's group
};

// The billing kind by the order's rate kind: 1 and 4 the vehicle's first
// internal kind (`verart1_in`), 2 its first external kind (`verart1_ex`),
// also when the activity bills the second rate set; any other rate kind 2
// (hours).
int stapelVerrechnungsart(int wiesatz, int verart1_in, int verart1_ex);

// The rates and amount of a billing kind on the rate string: 1 flat amount +
// standby, no rates; 2 hour rate × hours; 3 km rate × km; 4 both products;
// any other kind nothing.
Stapelfahrzeugpreis stapelFahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden, double km);

// A text batch's vehicle line: billing kind 1 (flat) its flat amount and no
// hour rate; every other kind (a vehicle not found included) the hour rate ×
// hours rounded to cents. Text batches carry no kilometres, so kinds 3 and 4
// are charged by the hours alone.
Stapelfahrzeugpreis textFahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden);

// A vehicle line of the batch priced: the vehicle (kind, number) read from
// `fuma` in the current session, its billing kind, the rates of
// Buch_FumaStdSatz and the amount. A vehicle that is not found has billing
// kind 0, so rates and amount 0.
Stapelfahrzeugpreis stapelFahrzeugPreisen(const QString &satzart, const QString &fumaNr, const QDate &dispdat,
                                          int wiesatz, bool fmsatz2, double stunden, double km);

// What pricing a vehicle line reads, for a caller that prices many lines of
// the same vehicle, date and rate kind: whether the vehicle is found, its
// billing kind by the rate kind, its group and the rate string.
struct Stapelfahrzeugdaten {
    int verrArt = 0;
    QString fmgp_nr;
    QString saetze; // Buch_FumaStdSatz
};
Stapelfahrzeugdaten stapelFahrzeugLesen(const QString &satzart, const QString &fumaNr, const QDate &dispdat,
                                        int wiesatz, bool fmsatz2);
// The line priced from what was read (stapelFahrzeugPreisen is both).
Stapelfahrzeugpreis stapelFahrzeugPreisen(const Stapelfahrzeugdaten &daten, double stunden, double km);

// A staff line of the person as staged.
struct Stapelpersonzeile {
    QString vonuhr, vonfv, bisuhr, bisfv;
    double anzstd = 0;
};

// One person on one staged disposition.
struct Stapelperson {
    QString pers_nr;
    QDate datum;
    QString schluessel;  // the booking key (buchungsschluessel of the order and number 0)
    QString aart_nr;     // the disposition's activity
    int wiesatz = 0;     // the order's rate kind
    QList<Stapelpersonzeile> zeilen;
    // Buch_PersStdSatz of person, activity, date and rate kind when the caller has it already
    std::optional<double> stundensatz;
    // Only attendance, pause and the activity's account: no grid or surcharge
    // accounts (a text batch's time values).
    bool ohneRaster = false;
};

struct Stapelpersonergebnis {
    // Buch_PersStdSatz of the person, staged as every line's `estdsatz`
    double stundensatz = 0;
    Tagesfiguren figuren;
};

// Stages the person's time values of the disposition and the day in `werte`
// (the person's staged day: stored rows and those of earlier dispositions of
// the batch) from all the person's lines together, so a second line adds to
// the first: attendance and the activity's account (`aart.zkto_nr`) the
// lines' hours; the grids of the day model (`mtZeitRaster`) the minutes of
// each line inside them, summed; pause the lines' pauses of the day model's
// two rules (a line without both times none). The surcharges of a line: on a
// day without holiday the day model's grid run a second time with both times
// as same-day (a span past midnight then gives no surcharge minutes), on a
// holiday whose kind has a grid (`zson.zras_nr`) that grid; an account of the
// surcharge pass takes that pass's minutes for the line and carries the
// amount per hour (`betrag`) of `zuschlagsbetrag` of the person's rate
// (`bhlobe` type 5 a percentage of it, type 6 an amount, by rate kind); the
// other grid accounts and the activity's account none, a fixed-price order
// none at all. Then overtime, missing time, the hook before the sums, the sum
// accounts, the balances as `personStagen` stages them (Personmodus::Neu).
// Every account is booked, however many (those past the staging's five slots
// as `weitereZuschlaege`).
Stapelpersonergebnis stapelPersonStagen(vz::mt::Kontext &kontext, Zeitwertliste &werte, const Stapelperson &person,
                                        Personenhooks &hooks);

} // namespace vz::buch
