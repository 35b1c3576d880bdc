#pragma once

#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/schnellerfassungfahrzeuge.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The times of the quick entry: the span, pause and grid surcharges of an
// entry in the entry unit of the hours fields (setting
// `VEAUFTFFEingabeInStundenMinuten`: decimal hours, or hours.minutes where
// 7.30 is 7 h 30 min), the overlap with the day's other bookings, the full day
// that moves the next entry to the next day, and the question of a booking's
// move to another date. The calculation itself is the booking rules'
// `zeitenrechnen` (personregeln.h) in the quick entry's way; every comparison
// and copy of hours works on decimal hours.
namespace vz::buch {

// An hours field's value in decimal hours (hours.minutes converted with
// `mtStdMinInDez`), and back to the entry unit (`mtDezInStdMin`).
double stundenDezimal(double wert, bool stdMin);
double stundenEingabe(double dezimal, bool stdMin);

// The quick entry's fields of a time calculation. Pause and hours are in the
// entry unit; the plaetze' quantities are decimal hours.
struct Schnellzeiten {
    QString von, bis;   // "HH:MM" ("  :  " empty)
    double pause = 0;   // the pause field (entry unit)
    double dauer = 0;   // the duration field (entry unit)
    bool stdMin = false;
    bool pauseDezimal = false; // the pause in decimal hours whatever `stdMin` (the older form)
    bool pauseGetippt = false; // left the pause field: its value counts
    bool zuschlaegeLeeren = false; // setting `VeauftffZktoDel` "1"
    QString zpau1, zpau2;  // pause rules of the day model of the date
    QString zsonZras;      // time grid of the day's holiday ("" none)
    QString aartZkto;      // the activity's own surcharge account ("" none)
    QString pers_nr;
    QDate datum;
    Zuschlagsslots zuschlaege;
};

struct Schnellzeitergebnis {
    QString vonfv = QStringLiteral(" ");
    QString bisfv = QStringLiteral(" ");
    double pause = 0; // entry unit
    double dauer = 0; // entry unit
    Zuschlagsslots zuschlaege;
};

// Leaving a time or the pause field: a single filled time is taken for both;
// the duration is the span less the pause (the pause rules' pause unless the
// pause was typed; a rule result of 0 keeps the field); with the setting the
// plaetze are emptied; the activity's account takes slot 1 with the duration,
// the grids of the day model and of the holiday fill the following plaetze up
// to slot 5. Without any time only the plaetze are worked on.
Schnellzeitergebnis schnellZeitenrechnen(vz::mt::Kontext &kontext, const Schnellzeiten &eingabe);

// The time presets of the entry date: the two pause rules of the person's
// day model (the previous ones stay when the date has no readable day
// model), and the time grid of the holiday on the date (`zson.zras_nr`; ""
// when the date is no holiday or its kind is missing). `feiertag`: the date
// is a holiday of the calendar (the workstation beeps). The caller's alias
// `persAlias` stands on the person; entry and leaving date are checked with
// their messages (`mtPersTesten`, nothing refused).
struct Zeitvorgaben {
    QString zpau1, zpau2;
    QString zsonZras;
    bool feiertag = false;
};
Zeitvorgaben zeitvorgaben(vz::mt::Kontext &kontext, const QString &persAlias, const QDate &datum,
                          const Zeitvorgaben &vorher);

// Leaving the duration field (entry unit): every vehicle slot holding a
// vehicle takes it (not with `fahrzeugeBehalten`, the installation's rule in
// change mode); surcharge slot 1 with an account and no hours takes it as
// decimal hours (not with `zuschlagBehalten`, the older form).
void dauerVerlassen(double dauer, bool stdMin, Fahrzeugslots &fahrzeuge, Zuschlagsslots &zuschlaege,
                    bool fahrzeugeBehalten, bool zuschlagBehalten = false);

// A listed booking of the day: its start and end with their day flags.
struct Tageszeit {
    QString von, vonfv, bis, bisfv;
};
// Whether the span (flagged start and end) overlaps one of the day's bookings
// whose times are both filled by more than 0 minutes. The form shows
// "Achtung, Zeitüberschneidung!" once per entry.
bool zeitueberschneidung(const QList<Tageszeit> &tag, const QString &von, const QString &bis);
inline const QString kZeitueberschneidung = QStringLiteral("Achtung, Zeitüberschneidung!");

// The hours from which a day is full (setting `VEAUFTFFStundenProTag`, a
// number; empty or not a number: 16).
double stundenProTag(const QString &einstellung);
// After a take-over: whether the next entry moves to the next day, the
// booked decimal hours of the end date reaching the limit; never while a team
// is booked.
bool tagVoll(const QList<double> &stundenDesTages, const QString &einstellung, bool team);
// The older single-entry form: the days the next entry moves on, one for
// every row of the end date (in list order) from the row at which the running
// sum of hours reaches the limit onward.
int volleTage(const QList<double> &stundenDesTages, const QString &einstellung);

// The question of a changed date in change mode: the old date is the date
// remembered when the field was entered or the booking loaded (yyyymmdd);
// nothing when the mode is new or the date is the same.
std::optional<QString> verschiebungsfrage(bool aenderungsmodus, const QString &tagAlt, const QDate &neu);

// A booking's move to another date as one action: the old booking's delete
// (its question answered yes) and the entry's take-over on the new date in one
// transaction level; refused, nothing is deleted and the mask gets the old
// date back, as after "Nein".
struct Verschiebung {
    QDate alt, neu;
    bool loeschenBestaetigt = true;
};
// The date the mask shows after the move's question: the new date after
// "Ja" and a take-over that stood, the old one otherwise.
QDate datumNachVerschiebung(const Verschiebung &v, bool ja, bool uebernommen);

} // namespace vz::buch
