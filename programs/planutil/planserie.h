#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace vz::db {
class Session;
}

// The year calendar of plans and its plan series, without widgets: the
// expansion of a series profile into dates, the working-day shift, the days a
// plan covers in the shown year, the checks and the plan row of "Buchen", the
// booking of one plan or a whole series in one level, and the profile's
// checks and store.
namespace vz::plan {

// A series profile as `planprof` stores it.
struct Planprofil {
    QString prof_nr;
    QString bez;
    QString muster; // "T", "W", "M", "J"; anything else lists nothing
    int taAlle = 1;
    int woSerie = 1;
    int woTag = 1; // 1 Sunday .. 7 Saturday
    int moSerie = 1;
    int moTag = 0; // not read
    int moWoNr = 1;  // 1 .. 4, 5 the last
    int moWoTag = 1; // 1 Sunday .. 7 Saturday
    int jaSerie = 1;
    int jaTag = 1;
    int jaMonat = 1;
    QDate vonDat;
    QDate bisDat;
    bool arbTage = false;

    static Planprofil ausZeile(const vz::db::RowValues &zeile);
    vz::db::RowValues zeile() const;
};

// The dates of a profile over the period S to E, in the order listed (an
// interval below 1 counts as 1; an empty S or E lists nothing):
// - "T": S, S + n, S + 2n, ... while not after E (S after E: S alone).
// - "W": from the first `woTag` on or after S (a weekday outside 1..7: S's
//   own), then every n weeks while not after E; S after E: that first day
//   alone.
// - "M": every n-th month from S's month on, the `moWoNr`-th `moWoTag` of the
//   month (5: the last one; any other ordinal: none), each only within S to E.
// - "J": for every n-th year from S's year to E's, `jaTag`.`jaMonat` of that
//   year, also where it lies outside S to E; a day and month that form no
//   date in a year give none that year; E's year before S's lists nothing.
// With `arbTage` each date is shifted (planArbeitstag) before it is listed;
// the next date of the series is computed from the unmoved one.
QList<QDate> planprofil(const QDate &s, const QDate &e, const Planprofil &profil, const QSet<QDate> &feiertage);

// The working-day shift: a Sunday moves to the Monday after it, a Saturday
// two days to the Monday; then, for as long as the date is a holiday, one day
// further, at most five times. Not tested again for a weekend.
QDate planArbeitstag(const QDate &datum, const QSet<QDate> &feiertage);

// The holidays the working-day shift knows: the `zkal` dates of the region of
// three blanks (every region), read by one statement.
vz::db::Result<QSet<QDate>> planFeiertage(vz::db::Session &sitzung);

// The days of the shown year that a plan covers: none when a day is empty,
// when either lies in another year, or when the end lies before the start.
QList<QDate> planTage(const QDate &von, const QDate &bis, int jahr);

// The status colours of a plan cell (RGB): 1 blue, 7 yellow, 9 green; any
// other status black.
struct Farbe {
    int r = 0, g = 0, b = 0;
    bool operator==(const Farbe &) const = default;
};
Farbe planStatusfarbe(int planstatus);

// What "Buchen" writes: the calendar's fields.
struct Buchung {
    QString auft_nr;   // the order (as the lookup holds it)
    QString auftText;  // the order's text
    QString aart_nr;
    QString firm_nr;
    QString anpers_nr;
    QString teamp_nr;
    QString user_nr;   // the logged-in user
    QDate heute;
};

// The checks of "Buchen" in their order: the first failing one's message,
// empty when all pass.
QString planBuchenPruefen(const Buchung &b);

// The `curTempPlan` row of one plan from `von` to `bis`: status 1, priority
// 1, the order text as "order padded to 20, a blank, the text", today as
// creation day; every other field empty.
vz::db::RowValues planBuchenZeile(const Buchung &b, const QDate &von, const QDate &bis);

// Books the plans, one per row, in one level of the caller's session (its
// `auftplan` open and buffered, `curTempPlan` made by plan_TempPlanCreate):
// the rows go through plan_speichernNeu, so the numbers are drawn under the
// number lock and are consecutive in list order, and the rows are saved
// together. After the commit, in list order, the export link of each new
// plan, then the web mirror of all of them over one connection. Any refusal rolls back every
// plan, reverts `auftplan`, sends nothing and is answered; `curTempPlan` is
// left empty either way. Answers the plan numbers in list order.
vz::db::Result<QList<int>> plan_Buchen(vz::db::Session &sitzung, const QList<vz::db::RowValues> &zeilen);

// A refused profile: the message and the field that takes the focus
// ("prof_nr", "vondat", or empty).
struct Profilfehler {
    QString meldung;
    QString feld;
};

// The checks of the profile form's "Speichern" on its values (the number
// already upper-cased): an empty number "Leere Profilnr!", a monthly pattern
// whose start is not the first of a month "Bei Einstellung Monat muss der 01.
// eingestellt werden". Empty when both pass.
QList<Profilfehler> planProfilPruefen(const Planprofil &p);

// Stores a new profile in `planprof` of the caller's session (open and
// buffered) in one level of its own: the number upper-cased; a number already
// stored is refused with "Die Profilnummer <n> ist bereits vergeben!" (also
// when another workstation stored it meanwhile: the key is unique). A refusal
// reverts the appended row and is answered.
vz::db::Status plan_ProfilSpeichern(vz::db::Session &sitzung, const Planprofil &p);

// The text a taken profile number is refused with.
QString planProfilVergeben(const QString &prof_nr);

} // namespace vz::plan
