#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

#include <array>

// Vacation and absence figures of a person. The day plan `zpla` (tag
// `zpla_1`) carries up to two special-day kinds per day, one per half day; a
// kind whose `redurl` is set counts as leave, 0.5 days per half day. The
// entitlement of a year comes from the leave table `purl` (tag `purl_1`:
// person + year as four digits). Both tables are read through the caller's
// cursors (or the context's reading session) and left on their first tags;
// the caller's selected alias stays.

// The six vacation figures of the person and year, also left in the
// context's `mnUrlaub`: 1 entitlement (`ansp_u1` + `ansp_u2` + `ansp_u3`), 2
// carry-over (`ansp_vj1..3` less `minus_u1..3`), 3 leave days of the year up
// to the reference day (default 31 December), 4 those after it, 5 = 1 + 2 − 3,
// 6 = 5 − 4. Without a `purl` row 1 and 2 are 0.
std::array<double, 6> mtUrlaub(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr,
                               const QDate &pdStichtag = {});

// The leave days of entitlement kind `pnUrlaub` (1 to 3) in the year: 0.5 for
// each half of the person's day plan whose kind has that `redurl`, counted
// as mtUrlaub counts, through the caller's `zpla` (its pending changes count,
// so a run that stages its plans reads them before they are saved).
double mtUrlaubstage(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr, int pnUrlaub);

// The absence card of the person from `pdVon` to `pdBis`: creates the working
// cursors `curAUK` (one row: entitlement, carry-over after deduction and the
// deductions per kind, the leave days taken up to setting `vvdat` and those
// planned after it from 1 January of the start's year up to `pdBis`, the two
// rests, the memos `summen`, `zeitraum` and `zeitraumzson_nr`) and
// `curAUKZson` (per special-day kind from `pdVon` on its half days counted
// 0.5 each, tag `curzson_1` on `zson_nr`) anew. An absence period joins the
// half days of one kind (its `bez`, in capitals) across days without a Monday
// to Friday that is no holiday. False after a reported failure.
bool mtAUK(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis);

// Appends one absence period to `curAUK`: "<text> am dd.mm.yyyy" for one day,
// "<text> vom dd.mm.yyyy bis dd.mm.yyyy" for more, each ended by a carriage
// return, to `zeitraum`, and the kind with a carriage return to
// `zeitraumzson_nr`. `pcBisText` plays no part.
bool mtAUKZeitraum(vz::mt::Kontext &kontext, const QString &pcText, const QDate &pdVon, const QString &pcBisText,
                   const QDate &pdBis, const QString &pcZson_nr);

// The kind's `redurl`; 0 when the kind does not exist.
int mtRedurl(vz::mt::Kontext &kontext, const QString &pcZson_nr);
