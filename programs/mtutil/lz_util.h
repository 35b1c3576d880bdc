#pragma once

#include "programs/mtutil/mtaussentabellen.h"

#include <QDate>
#include <QString>

#include <functional>

// The vacation booking into an outside time-clock system (mtaussentabellen.h):
// whether a half-day absence account has to be booked into the outside day
// plan, and the reconciliation of the outside leave counters. Both read the
// outside tables through the caller's `mtAussenZeiterfassung` (the tables of
// one call), so a missing or malformed table is a German message naming the
// file.

// The day-plan check of person `pnPers_nr` (outside number) on `pdDatum` for
// the outside accounts of the first and second half day (0 = none):
//  2 the day is missing from the day plan `zebpla` (reported: "Ein Tag wurde
//    nicht in der Planungsdatei gefunden!"), or an outside table could not be
//    read (reported);
//  1 neither account has to be booked that day (not in `zezkto`, a holiday of
//    the account's holiday group in `zebkal` of calendar `zeglcpar.int1`, its
//    weekday flag off, or, for an account following the day plan, no model
//    between 1 and 8999);
//  0 at least one has to be booked.
int lzBPLAZktoPruefen(mtAussenZeiterfassung &tabellen, qint64 pnZkto_nr1, qint64 pnZkto_nr2, qint64 pnPers_nr,
                      const QDate &pdDatum);

// The leave reconciliation of the outside persons `pnVonNr` to `pnBisNr`
// (in order of `zepers.nr`) over the day plan from `pdVonDatum` to
// `pdBisDatum`: each absence half day of an account flagged `kz6`, `kz7` or
// `kz8` counts half a day as planned of that kind and, before the person's
// cut-off, as taken; the eight counters and rests are written into the
// person's `zepers` row at once. The cut-off is `heute`, with
// `zeglcpar.log26` the earlier of it and `dat8` (persons with `abwper`) or
// `dat2` (the others; an empty date cuts off at `heute`). With `plMessage` an
// undershot rest after planned days is reported unless `zeglcpar.log25`.
// `abbrechen` is asked before each person (Esc): true stops with
// "Urlaubsabgleich manuell unterbrochen"; the persons done keep their
// counters. False when stopped or a table could not be read or written
// (reported).
bool syurlb(mtAussenZeiterfassung &tabellen, qint64 pnVonNr, qint64 pnBisNr, const QDate &pdVonDatum,
            const QDate &pdBisDatum, bool plMessage, const QDate &heute,
            const std::function<bool()> &abbrechen = {});

// The reconciliation of one outside person after a booked vacation request,
// as the booking form runs it: over the period `zeglcpar.dat11` to `dat12`
// for a person with `abwper`, `dat9` to `dat10` for the others, with the
// warning on. False as syurlb says (also when the person is not in `zepers`:
// nothing to reconcile, true).
bool lzUrlaubAbgleichen(mtAussenZeiterfassung &tabellen, qint64 pnPers_nr, const QDate &heute,
                        const std::function<bool()> &abbrechen = {});
