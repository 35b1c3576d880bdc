#pragma once

#include "programs/buchutil/satzregeln.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

// The times of a staff booking: the day flag of the end, the hours worked
// from the span and the pause rules of the person's day model, the
// surcharges of the activity and of the time grids, and the limits of the
// entry fields. Times are "HH:MM" texts ("  :  " empty), hours decimal hours
// held to whole minutes.
namespace vz::buch {

// "F" when the to time is smaller than the from time as a text (the span
// ends on the next day), else " ".
QString bisKennung(const QString &von, const QString &bis);
// Whether a time field holds a time (neither empty nor only the colon).
bool zeitGefuellt(const QString &zeit);

// The two pause rules of the day model of the person on the date: the
// caller's alias `persAlias` stands on the person; the day model is resolved
// (holidays on) and read into the context's day-model record, which the grid
// surcharges then use. Nothing when the person has no readable day model.
std::optional<std::pair<QString, QString>> pausenregeln(vz::mt::Kontext &kontext, const QString &persAlias,
                                                        const QDate &datum);
// The same for the person of a number (a run's person: mtFensterpersonWaehlen).
std::optional<std::pair<QString, QString>> pausenregelnDerPerson(vz::mt::Kontext &kontext, const QString &persNr,
                                                                 const QDate &datum);

struct Zeiteneingabe {
    QString von, bis;
    double pause = 0;    // the pause field, hours
    double ist = 0;      // the hours field
    bool pauseGetippt = false; // the pause was typed: no pause rule overrides it
    QString zpau1, zpau2;
    QString aartZkto;    // the time account of the mask's activity ("" none)
    QString zsonZras;    // the time grid of a holiday on the date ("" none)
    QString pers_nr;
    QDate datum;
    double stundensatz = 0;
    Zuschlagsslots zuschlaege;
    // The quick entry's way (all false: the booking form's): with
    // `eineZeitReicht` a single filled time is taken for both (an empty span:
    // the hours are 0 less the pause); with `aartOhneFrage` the activity's
    // account takes slot 1 with the hours worked without a question, also at 0
    // hours; with `zuschlaegeLeeren` the slots the activity and the grids fill
    // (from slot 2 with an activity account, else from slot 1) are emptied
    // first.
    bool eineZeitReicht = false;
    bool aartOhneFrage = false;
    bool zuschlaegeLeeren = false;
};

struct Zeitenergebnis {
    QString bisfv = QStringLiteral(" ");
    double pause = 0;
    double ist = 0;
    double gesamt = 0; // hours worked × hour rate, rounded to cents
    Zuschlagsslots zuschlaege;
};

// The time calculation on leaving a time, pause or hours field. With both
// times filled: the hours are the span less the pause (the pause rules' pause
// over the span unless the pause was typed; a rule result of 0 keeps the
// field); the activity's account goes to slot 1 with the hours worked (a
// different account there is replaced only after "Ja" to the question), and
// the grids of the day model last read and of the holiday fill the following
// slots, up to slot 5. The surcharge amounts are not worked out here.
Zeitenergebnis zeitenrechnen(vz::mt::Kontext &kontext, const Zeiteneingabe &eingabe);

// ---- limits of the entry fields

// Pause or hours above 24: "Es sind keine Werte grösser 24 Stunden zulässig !"
// and false.
bool stundenwertPruefen(double stunden);
// The day's attendance shown plus the hours above 24: "Die Anwesenheitszeit
// für diese Person an diesem Tag übersteigt 24 Stunden!" (accepted).
void anwesenheitPruefen(double anwesendStunden, double ist);
// Whether an account's unit kind (`zkto.format1`) counts hours: every kind
// but 4 to 7.
bool stundenformat(int format);
// The picture of a surcharge quantity by the account's unit kind: 7
// "##### KM", 4 "##### ", 5 and 6 "###.## ", any other "###.## Std".
QString mengenbild(int format);
// After an account was picked for a slot: an hours account with an empty
// quantity takes the hours worked.
void zuschlagskontoGewaehlt(Zuschlagsslot &slot, int format, double ist);
// A surcharge quantity: above 24 refused (the message of stundenwertPruefen)
// only for an hours account.
bool zuschlagsmengePruefen(int format, double menge);

} // namespace vz::buch
