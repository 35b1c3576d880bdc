#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Clock stamps and the attendance of a day.
//
// A day header `zeit` (tag `zeit_1`, person + date) carries the day's status,
// the running number of its last stamp (`stemlfd_nr`) and the day model it was
// stamped under; `zeitstem` holds one row per stamp (tag `zeitstem_1`:
// person + date + key as two digits + corrected time and flag). Keys: 1
// Kommen, 2 Gehen, 3 Dienstgang, 4 Wechsel, 5 Pause (a pause begins and ends
// with one stamp each), 6 keine Pause. A stamp's status: 0 from a terminal, 1
// entered by hand, 2 switched off (kept, not counted).
//
// The attendance from own stamps orders arrivals, departures and pause
// stamps on the three-day minute axis (vz::mt::Uhrzeit), so stamps with day
// flags pair as they lie in time; stamps without flags keep the order of
// their times.

// The text of a day status: 0 "OK"/"in Ordnung", 1 "FS"/"falsch gestempelt",
// 3 "AB-KO"/"Abweichung KOMMEN", 4 "AB-GE"/"Abweichung GEHEN", 5
// "AB-PA"/"Abweichung PAUSE", 8 "ZRUND"/"Zeiten gerundet", 9
// "OK-KOR"/"in Ordnung - geprüft", any other "AB-SO"/"Abweichung"; short with
// plKurz. The third flag plays no part.
QString mtBuchungsStatus(int pnStatus, bool plKurz, bool plDritter = false);

// Grace and rounding of one stamped time (six characters): the added minutes
// applied on the minute axis; before a given earliest time the earliest time
// is the result; only without an earliest time, after a given latest time the
// latest time; otherwise with a rounding step the minute of the hour modulo
// the step, r, rounds up by step − r when it is above the grace (always
// without a grace), else down by r. The corrected time, six characters.
QString mtKarenz(const QString &pcZeit, int pnRundung, int pnKarenz, int pnZuschlag, const QString &pcFrueh,
                 const QString &pcSpaet);

// The grace rule of the day model for a stamp of key 1 to 5 (other keys keep
// the stamped time): the rule set `zkar` of the day model's `zkar_nr`, read
// by position (tag `zkar_1`), through mtKarenz, then the key's day change.
// 16 characters: the corrected time and the day it counts for (dd.mm.yyyy).
// `pcPersAlias` plays no part.
QString mtKarenzierung(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum,
                       const QString &pcZeit, int pnTaste, const QString &pcZtag_nr);

// Stores one stamp of the person with its day header, in one transaction of
// its own (nested in an open one): the running number is drawn under the
// number lock of (`zeit`, person + day), the header inserted (status 0) or
// its `stemlfd_nr` set (and while its status is 0 its day model), then the
// stamp inserted with status 0. So two terminals never share a number or
// create two headers. False after an error: the transaction is rolled back,
// the error text goes to the log book, nothing is written. `pcPers_nr` is
// the person of the capturing program (its cursor `curTempPers`).
bool mtZeitStemSpeichern(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, int pnTaste,
                         const QString &pcUhrOrg, double pnWert, const QString &pcTerminal, const QString &pcUhrIst,
                         const QString &pcZtag_nr);

// Fills the context's stamp lists of the requested key (0: all six) with the
// stamps of the person on the current row of `pcPersAlias` and the day, all
// statuses, in the order of `zeitstem_1` (corrected time, then flag); a key
// without stamps gets an empty list (the one empty row). True when any stamp
// of the requested keys exists.
bool mtBuchungen(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum, int pnTaste = 0);

// The attendance of a day from clock stamps, with what goes with it.
struct MtAnwesenheit {
    int minuten = 0;    // attendance; −1 when the stamps do not pair, 0 when there is nothing to compute
    int gestempelt = 0; // stamped time before the pause (own stamps)
    int pause = 0;      // the pause taken off (own stamps)
};

// The attendance by setting `zess`: "1" from the outside clock tables
// (without `zedatpfad` the message "Sie haben keinen Pfad für das
// DAT-Verzeichnis" / "der Zeiterfassung hinterlegt.<ZEDATPFAD=>" and 0), "99"
// from own stamps (mtAnwZeBH at installations with a pause per pair, else
// mtAnwZe99), any other 0. Shows "Daten werden zusammengestellt!" as a
// transient text first.
MtAnwesenheit mtAnwZe(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause);
// The attendance from the outside clock tables (account 100 of the day); a
// table that cannot be opened is reported once per context with a German
// message naming the file, and gives 0.
MtAnwesenheit mtAnwZe1(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause = 0);
// The attendance from own stamps (status 0 or 1) with the minimum pause
// `pnPause`; sets ToAwKey to the stamped time, the pause and the attendance,
// each right-aligned in five characters, separated by ";".
MtAnwesenheit mtAnwZe99(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnPause);
// The attendance from own stamps with a pause per stamp pair (30 for a pair
// of 390 to 584 minutes, 45 from 585, a shorter pair clears it only while
// the attendance before it is below 360), taken off once; pause stamps play
// no part. Sets ToAwKey as mtAnwZe99.
MtAnwesenheit mtAnwZeBH(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                        double pnPause = 0);
// The stamped pause of the day (active pause stamps, begin and end in turn);
// −1 when they do not pair.
int mtPauZe(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);

// ---- rounding of day start and end (for capture programs; the times are
// texts with flags, compared as text where the rule says so)

// The time rounded to the nearest multiple of the step on the minute axis (a
// rest up to half the step rounds down); a rest of 0, or no step, gives the
// time unchanged.
QString mtTimeRoundMin(const QString &pcZeit, int pnMinuten);
// The effective start of the day: the booked start with a blank soll start;
// in fix mode (`pnTagStartFix` 1) the soll start when the booked start is
// not after it, else the booked start; otherwise the booked start when it
// lies more than the threshold away from the soll start, else the soll start.
QString mtTagesStartRound(const QString &pcSollVon, const QString &pcIstVon, int pnSchwelle, int pnTagStartFix = 0);
// The effective end of the day: the booked end when it is not blank, else the
// soll end (the threshold plays no part).
QString mtTagesEndeRound(const QString &pcSollBis, const QString &pcIstBis, int pnSchwelle = 0);
QString mtTagesEndeABF(const QString &pcSollBis, const QString &pcIstBis);

// ---- the review list of corrected stamps

// Shows the texts as a list, each ticked while its flag is true; choosing an
// entry toggles its tick and flag (fvt_fzkao), Escape closes the list. The
// desktop programs install the list window (forms/shell); tests script it.
using MtStempelpruefung = std::function<void(const QStringList &mc_zkaodea, QList<bool> &mi_zkaoon)>;
// Installs the list window; an empty function removes it.
void mtSetStempelpruefung(MtStempelpruefung pruefung);
// Runs the installed list on the caller's texts and flags (a flag missing
// for a text counts false). Without one nothing is shown and the flags stay.
// Always true.
bool mt_bzkaodea(const QStringList &mc_zkaodea, QList<bool> &mi_zkaoon);
// Toggles the flag of entry `pnBar` (from 1); an entry outside the list
// changes nothing. Always true.
bool fvt_fzkao(QList<bool> &mi_zkaoon, int pnBar);
