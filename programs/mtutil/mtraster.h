#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

// Time grids and pauses: a worked span split over the intervals of the day
// model's grid and on-call grid, of a special day's grid and of the person's
// on-call day, the minutes collected per order key and account in the
// context's account list `mxZktowert`; the legal minimum pause; a day
// evaluation from the day's stamp lists.
//
// The grid procedures work on the day model that the caller read last into
// the context's day-model record (resolve and read it first) and do nothing
// while the record holds none; they add to the list (callers that need a
// fresh result empty it first) and leave the last grid read in `mxZras`.

// Adds the minutes to the row of that order key and account (compared
// exactly), or appends one with the account's `bez`, `kbez` and `typ` ("", ""
// and 0 when the account does not exist).
void mtZeitkontoInTabelle(vz::mt::Kontext &kontext, const QString &pcAuft_nr, const QString &pcZkto_nr,
                          double pnMinuten);
// Splits the span over the day model's grid (column 26) and then its on-call
// grid (column 30). A fixed interval counts only with `plNurFest`, its whole
// length; a normal interval the overlap with the span when both span times
// are filled; on the day model's grid the pause of the two rules inside the
// whole interval is taken off (the result may be negative), on the on-call
// grid none. Non-zero results are added under the order key and the
// interval's account. `pcPers_nr` and `pdDatum` play no part.
void mtZeitRaster(vz::mt::Kontext &kontext, const QString &pcAuft_nr, const QString &pcVonUhr, const QString &pcBisUhr,
                  const QString &pcPers_nr, const QDate &pdDatum, bool plNurFest, const QString &pcZpau1 = {},
                  const QString &pcZpau2 = {});
// Splits the span over a special day's grid: fixed intervals always count
// their length, normal ones the overlap; each less the pause of the rules
// inside the whole interval; only non-zero lengths and overlaps are added.
void mtZeitRasterZson(vz::mt::Kontext &kontext, const QString &pcZras_nr, const QString &pcAuft_nr,
                      const QString &pcVonUhr, const QString &pcBisUhr, const QString &pcZpau1 = {},
                      const QString &pcZpau2 = {});
// With `plNurFest`, adds the fixed intervals of the grid of the person's
// on-call day kind `pcRtag_nr` (empty: setting `zvrtag_nr`, which the last
// resolution wrote) under an order key of 20 blanks, without pause: the
// kind's `zras_nr`, on a holiday its `fezras_nr`.
void mtZeitRasterRufbereitschaft(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                                 bool plNurFest, const QString &pcRtag_nr = {});
// The pause to deduct from an attendance A (Kommen to Gehen with pauses) with
// the recorded pause P: P when it is 30 or more or A is at most 360; for A up
// to 540 the smaller of A − 360 and 30; above, the smaller of 30 + (A − 540)
// and 45.
double mt_PauseGesetz(double pnPauseZE, double pnAnwZE);
// The day evaluation from the context's stamp lists `mcKommen`, `mcGehen`
// and `mcPause` (column 2, the corrected time) with the day model and one or
// two special days (10 or 20 characters): shows target, worked, pause,
// overtime, missing time, band and core figures in one message and answers
// whether the stamps do not pair. `pcPersAlias`, `pdDatum` and `pcWert` play
// no part.
bool mtZeitkontenErmitteln(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum,
                           const QString &pcZtag_nr, const QString &pcZson_nr, const QString &pcWert = {});
