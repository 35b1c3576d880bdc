#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::mt {
class Kontext;
} // namespace vz::mt

// The time lines of a batch (surcharges and absences a device sent for a
// person, a day and a time account) and the persons' day differences, written
// into the time values `zeitwert` as day rows: the row of person, day and
// account with a blank booking part (mt_zeitwert_Ins_Upd with
// MtZeile::Tageszeile). A value a booking wrote under its order is never
// replaced or deleted by them.
//
// One unit: a time line holds whole minutes, in both generations. A device
// value (hours, decimal or h,mm) is converted once, where it is read, by
// geraetewertInMinuten; nothing after that converts again.
namespace vz::stap {

// One time or surcharge line of a batch, as the correction holds it.
struct Stapelzeit {
    QString pers_nr;
    QDate datum;
    QString zkto_nr;
    int minuten = 0;  // whole minutes
    QString text;     // the device's text (older generation)
    QString vonuhr;   // "hh:mm" or empty (newer generation)
    QString bisuhr;
    QString auft_nr;  // the order the device sent; "XX99" for an absence
    bool gebucht = false;
    int id_disp = 0;  // newer generation: the work line the surcharge came with
};

// The whole minutes of a device value in hours: decimal hours (1.5 gives 90),
// or with `stundenMinuten` hours and minutes after the comma (1.30 gives 90);
// rounded half away from zero to whole minutes.
int geraetewertInMinuten(double wert, bool stundenMinuten);

// The note of a surcharge's time value: "Hinweis Zeit: " with the from time,
// " - " and the to time, each only when not empty; the device's own text when
// both are empty.
QString zeitHinweis(const Stapelzeit &zeile);

struct Personentag {
    QString pers_nr;
    QDate datum;
    bool operator==(const Personentag &) const = default;
};

// Writes every line not yet booked into the caller's cursor `zeitwert` (of
// the context's session, buffered: the caller saves it in its level): its
// minutes as the day value of person, day and account; 0 minutes delete an
// existing day value, and without one a row of 0 is inserted; an inserted
// row gets the note of zeitHinweis. Answers, in the order met, each person
// and day of the lines (booked before or not), whose lines the caller marks
// booked; nullopt after a reported failure.
std::optional<QList<Personentag>> mobZeitBuchen(vz::mt::Kontext &kontext, const QList<Stapelzeit> &zeilen);

// A person's figures of the batch's day, as the correction shows them: the
// actual and the target hours, and the accounts of the person's row for
// missing time and overtime.
struct Tagesdifferenz {
    QString pers_nr;
    QDate datum;
    double ist = 0;  // hours
    double soll = 0; // hours
    QString zkto_abf;
    QString zkto_mehr;
};

// Writes each person's day difference (ist − soll, once per person and day)
// into the caller's cursor `zeitwert`: below 0 its minutes (rounded, taken
// positive) as the day value of `zkto_abf`, above 0 of `zkto_mehr`; exactly 0
// writes nothing; a difference below half a minute gives 0 minutes, which
// deletes the account's day value or stores 0. A difference whose account is
// empty is not written: its text goes to `ausgelassen` (and the caller's log).
// False after a reported failure.
bool zeitwertBuchen(vz::mt::Kontext &kontext, const QList<Tagesdifferenz> &personen, QStringList *ausgelassen);

// The absence lines of a batch (order "XX99"), booked as soon as the batch
// is read: each line's minutes as the person's day value of its account (0
// deletes it), all in one level of the context's session with `zeitwert`
// saved at its end; the lines are then taken out of `zeilen`. Answers whether
// there was such a line (the correction then opens the person's day view);
// nullopt after a reported failure, with `zeilen` and the values as they were.
std::optional<bool> abfkrankbuchen(vz::mt::Kontext &kontext, QList<Stapelzeit> &zeilen);

} // namespace vz::stap
