#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

// The vacation and special-day planning of one person over a range of days
// (the calendar `befzpers`) without widgets. A run plans up to two half-day
// special days per day and recomputes each changed day as the day book does
// (ptSondertageAendern with the run's range and the installation's customer
// rows, the target row only where the day has none, then
// bhTagessummenBerechnen), carries the rest of the leave into the following
// year and writes the person's leave summary, all in one level.
//
// The tables are the caller's (the form's private set, opened by
// ptUrlaubsplanungTabellenOeffnen): `pers`, `zpla`, `zeitwert`, `purl`,
// `info` buffered, `mtpers` read only. A run stages into them and saves them
// with one tableUpdate; a failure rolls back and reverts them.

namespace vz::db {
class Session;
}

// Opens the planning's tables in the session (a table already open stays as
// it is). False after a refusal of the data layer (reported).
bool ptUrlaubsplanungTabellenOeffnen(vz::db::Session &sitzung);

// One run of "Buchen" or "Löschen".
struct PtUrlaubsplanung {
    QString pers_nr;
    QDate von, bis;         // the range, in ascending order of days
    QString zson1, zson2;   // the codes of the two halves; both blank: the run removes
    bool loeschlauf = false; // the run of "Löschen" (its codes are blank)
    int jahr = 0;           // the year the calendar shows
    QDate datum;            // the start date the calendar was opened with (leave summary's day)
};

// The run: checked by the caller (person, ptKalenderBereichPruefen). In one
// level under the locks of (`zpla`, person) and (`zeitwert`, person), reading
// each day's rows under them:
// - `info.exzpladat` lowered to the start of the range when that is earlier;
// - every day in ascending order: a code stays only where mtGiltamZson allows
//   it on that day (a code `zson` does not hold: its message, blank); a day
//   with special days that the run removes or overwrites says so once per run
//   ("Die bereits vergebenen Sondertage vom … bis … werden entfernt!", "… von
//   … bis … werden überschrieben!"); a new plan on a day with attendance
//   (`zkto_anwesend`) is refused for that day ("Diese(r) Mitarbeiter(in) hat
//   am … bereits gearbeitet!"); equal codes change nothing; then, where the
//   person exists, the target row when missing and the day's recomputation
//   (missing time also as 0, sums not below 0, balances; `saldo2` only with
//   a second balance);
// - the carry-over into the following year, in ascending order, for every year
//   the range touches and for `jahr`, each where `purl` holds that year and the
//   next: next year's `ansp_vj`k = `ansp_u`k + `ansp_vj`k − the leave of kind
//   k planned in the year (0 with setting `Urlaub`k`Übernehmen` other than
//   "1");
// - the leave summary `pers.url_ans`, `url_gen`, `url_ver` of `datum`'s year
//   (mtUrlaub as of `datum`);
// - one tableUpdate, the commit.
// Only the run's last day writes the person's balances (they are the
// balances up to today, whatever the day). After the commit: the hand-over to
// the outside clock system and the link program (setting `exportDbKvbBau`).
// The messages are collected and shown after the commit or the rollback, in
// order. A failure rolls all back, reverts the tables and answers false. The
// personal-data log's line of a committed run is the calendar frame's, with
// ptUrlaubsplanungLogtext.
bool ptUrlaubsplanungBuchen(vz::mt::Kontext &kontext, const PtUrlaubsplanung &lauf);

// The personal-data log's text of a run: "Sondertage geloescht: " with the
// range (dd.mm.yyyy - dd.mm.yyyy) when both codes are blank, otherwise
// "Sondertage eingetragen: " with the range, " / " and both codes trimmed.
QString ptUrlaubsplanungLogtext(const PtUrlaubsplanung &lauf);

// The person's target minutes of the day: `sollzeit1` of the planned day model
// (mtTagesmodell with the holiday test, "FEIERTAG" on a full holiday, read
// like any model); 0 without one. The person is sought in `mtpers`.
double ptUrlaubPerssoll(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);

// The figures the calendar shows: entitlement plus carry-over of the year and
// the rest after all planned leave (mtUrlaub as of `datum`), the balances up to
// `datum` and up to `datumBis` in hours, with a second balance when setting
// `zkto_saldo2` is set.
struct PtUrlaubsfiguren {
    double anspruch = 0, rest = 0;
    double saldoAlt = 0, saldoNeu = 0;
    bool zweiterSaldo = false;
    double saldoAlt2 = 0, saldoNeu2 = 0;
};
PtUrlaubsfiguren ptUrlaubsfiguren(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr, const QDate &datum,
                                  const QDate &datumBis);

// A half day of the person's stored plan of a year, as the calendar paints it:
// the day, the half (1 left, 2 right), the code, the colour text of its `zson`
// row ("r,g,b"; empty for a code `zson` does not hold: the calendar paints
// both green) and the text "dd.mm.yyyy  <bez>". One pass over the year's rows
// and one look-up per code.
struct PtHalbtag {
    QDate tag;
    int haelfte = 1;
    QString zson_nr;
    QString farbe;
    QString text;
};
QList<PtHalbtag> ptUrlaubsplanJahr(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr);
