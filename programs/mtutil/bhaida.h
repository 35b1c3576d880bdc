#pragma once

#include <QDate>
#include <QString>

// Absence days imported from the outside time-capture system AIDA. For each
// imported day with an absence reason the importing form runs, inside one
// transaction level of its own (its day): bhAidaZeitWertLoeschen with the
// day's old special-day kind, its change of `zpla`, bhAidaZeitWertAendern
// with the new kind, its save of `zpla`, bhAidaStandardZktoRechnen and
// bhAidaPersUpdate. Each works on the caller's buffered `zeitwert` and `pers`
// (the staff table also open as `mtPers`) and saves through glTableUpdate,
// which joins that level; each answers whether its saves went through, and
// the caller ends the day at the first false, so that a failed day leaves
// every table as it was. Values are minutes; rows written here carry status 1
// and no booking.
//
// The day's target minutes: the person's value of account `zkto_soll` on the
// day when there is one, else `sollzeit1` of the planned day model of the
// person and day (0 without one, also on a full holiday).
//
// These procedures live beside the time engine they call (the domain rules
// library sits below it).

// The day's target minutes (see above).
double bhAidaSollminuten(const QString &pcPers_nr, const QDate &pdDatum);

// Takes back the credit of the old special day (only the first half's kind
// counts; `pnSoll` is not used): the kind's account value on the day is
// deleted when at most the target minutes, else reduced by them; then the
// day balance (`zkto_glsaldo` on a flexitime day, else `zkto_saldo`) and,
// with `zkto_saldo2`, the second balance are written (also 0), and the
// person's `saldo` and `saldo2` up to today. Saves `pers` and `zeitwert`; the
// caller's selected alias is selected again.
bool bhAidaZeitWertLoeschen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZson1,
                            const QString &pcZson2, double pnSoll);
// Credits the new special day's account with the day's target minutes (a kind
// without account writes nothing). Saves `zeitwert`; the caller's selected
// alias is selected again.
bool bhAidaZeitWertAendern(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZson1,
                           const QString &pcZson2);
// Writes the day's standard values: the target (`pnSoll`) when missing, the
// missing time (`zkto_fehl`, negative as 0), the day balance, and the second
// balance (a new row only when not 0 and `allesaldengleich` is "1"). Saves
// `zeitwert`, which stays selected.
bool bhAidaStandardZktoRechnen(const QString &pcPers_nr, const QDate &pdDatum, double pnSoll);
// Stores the person's `saldo` and `saldo2` (0 without `zkto_saldo2`) up to
// today; nothing without a staff record. Saves `pers`, which stays selected.
bool bhAidaPersUpdate(const QString &pcPers_nr);
