#pragma once

#include "platform/db/schema.h"
#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// The time-model calendar (`bezmpers`) without widgets: the time model a
// person's record preselects, the cycle laid onto a range, "Buchen" (which
// writes only the day model `ztag_nr` of the person's day plans) and what the
// year grid shows of the day models that apply to the person.

// The time model preselected for the person's record on `heute`: `pzmod_nr1`
// whatever its date, then each of `pzmod_nr2` .. `pzmod_nr12` in this order
// that is not empty and whose date's month and day (MMDD) are not after
// today's; a later one overrides an earlier one. The year of the dates plays
// no part; an empty date counts as the start of the year. Trimmed.
QString ptZeitmodellVorwahl(const vz::db::RowValues &person, const QDate &heute);

// The cycle day (1 .. `tage`) of `datum` when a cycle of `tage` days is laid
// onto a range from `von`: counted by position from the Monday on or before
// `von`, ((datum − that Monday) mod `tage`) + 1, as the engine numbers a
// person's time model from its anchor Monday. So a 7-day cycle's day 1 falls
// on every Monday, and the days of the start's week before `von` count
// without being written. 0 for `tage` below 1.
int ptZeitmodellZyklustag(const QDate &von, int tage, const QDate &datum);

// What "Buchen" is given: the person, the chosen time model and the range.
struct PtZeitmodellAuftrag {
    QString pers_nr;
    QString zmod_nr;
    QDate von, bis;
};

// Where a refused check puts the focus.
enum class PtZeitmodellFeld {
    Keins,      // the checks passed
    Person,     // "Sie müssen eine Person auswählen !"
    Zeitmodell, // "Sie müssen ein Zeitmodell auswählen !"
    VonDatum,   // "Bitte überprüfen Sie die Datumsfelder!" (kalender.h)
};

// The time-model calendar's own check of a run (between the calendars'
// person and range checks): a time model chosen; otherwise "Sie müssen ein
// Zeitmodell auswählen !" is shown and the answer is false.
bool ptZeitmodellGewaehlt(const QString &zmod_nr);

// The checks of "Buchen" in this order: a person, a time model, the range
// rule of the calendars (ptKalenderBereichPruefen). The first that fails is
// shown (glMeldung) and answered; nothing is written.
PtZeitmodellFeld ptZeitmodellPruefen(const PtZeitmodellAuftrag &auftrag, const QDate &heute);

struct PtZeitmodellErgebnis {
    bool gebucht = false;                        // the run committed (the caller's result becomes true)
    PtZeitmodellFeld feld = PtZeitmodellFeld::Keins; // a refused check
    int tage = 0;                                // the days whose day model was written
};

// "Buchen": after the checks, one level in the context's session under the
// number lock of (`zpla`, person) - so two workstations planning the person
// take turns, and each day's row is read as stored under it - lays the
// cycle onto every day of the range (ptZeitmodellZyklustag): a day whose
// cycle day has a row of `zmodtage` gets that row's day model, also an empty
// one; a day whose cycle day has no row is left as it is. The caller's
// table-buffered cursor `zpla` (tag zpla_1) stages it: an existing row gets
// only `ztag_nr` (its special days, on-call day and range stay), a missing
// one is inserted with person, date and day model. Weekends, holidays,
// special days and booked attendance skip no day. No time value, balance or
// `info.exzpladat` is touched: the engine reads the planned model whenever
// it evaluates a day. A time model that `zmod` lacks, or with a cycle below
// one day, writes no day and books (result true). One tableUpdate of `zpla`,
// then the commit; the caller writes the personal-data log once it booked. A
// failure rolls back, drops the staged rows (the cursor shows what is
// stored) and is shown after the rollback.
PtZeitmodellErgebnis ptZeitmodellBuchen(vz::mt::Kontext &kontext, const PtZeitmodellAuftrag &auftrag,
                                        const QDate &heute);

// One painted cell of the year grid: the day, the colour text of its day
// model (`ztag.color` as stored, trimmed; empty paints green) and the text
// of its tooltips and status bar: weekday, date (dd.mm.yyyy), two blanks,
// the model's key and name, and the first block's target in hours (width 4,
// two decimals where they fit), "Montag 16.03.2026  NORMAL Normaler Tag 8,00".
struct PtZeitmodellZelle {
    QDate datum;
    QString farbe;
    QString text;
};

// The cells of the year `jahr` the display paints for the person, in date
// order: every real day whose day model the engine gives (mtTagesmodelle
// with the holiday test, one fresh context per call, nothing kept between
// calls) is a model of `ztag` with a first-block target; days without one
// (no model, a full holiday's marker without a model of that key, a model
// unknown to `ztag` or without target, outside the employment) are not
// listed and stay white. The person is sought in the session's staff cursor
// `persAlias` (left on its row) and its day plans are read through the
// session's cursor `zpla` where one is open (its staged rows count). Empty
// for an empty or unknown person. A fixed number of statements, whatever the
// rows of other persons.
QList<PtZeitmodellZelle> ptZeitmodellJahr(vz::db::Session &sitzung, const QString &persAlias, const QString &pers_nr,
                                          int jahr);
