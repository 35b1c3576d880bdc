#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The preprocessing run: the daily preprocessing (mtvorverarbeitung.h) of
// every listed person for every day of a range, then the person's vacation
// figures (`pers.url_ans`, `url_gen`, `url_ver` from mtUrlaub of the current
// year and today). One person is one transaction: the days' `zeit` and
// `pers` changes stay in the buffers, the values they set in `zeitwert` in
// the window on the person's values (mtTageswerteSelbstHalten, mtzeitwert.h;
// the next day reads them there), and are saved into the person's level
// after each block of 64 days and at the person's end, the vacation figures
// joining the last save; the level commits after the person. A failed save
// rolls the person back, is reported after the rollback and stops the run.
//
// The run works through the session's cursors `pers`, `mtPers`, `zeit` and
// `zeitwert` when the caller has them open (table-buffered), and opens and
// closes them itself otherwise. Days before `info.erstvvdat` are skipped.

struct MtLaufErgebnis {
    bool ok = true;        // every person saved
    QString fehlerPers_nr; // the person whose save failed (the run stopped there)
    int personen = 0;      // persons saved
    qint64 tage = 0;       // person-days preprocessed
};

// Position and total of the progress, and its title ("Vorverarbeitung
// Tageszeiten dd.mm.yyyy (name1, name2)").
using MtFortschritt = std::function<void(qint64 position, qint64 gesamt, const QString &titel)>;

MtLaufErgebnis mtVorverarbeitungslauf(vz::mt::Kontext &kontext, const QStringList &personen, const QDate &von,
                                      const QDate &bis, const QDate &heute, const MtFortschritt &fortschritt = {});

// Every person of `pers` in the run's order: by `pers_nr`, or by `name1`,
// `name2` with setting `OrderByBezPers` "1".
QStringList mtVorverarbeitungPersonen(vz::mt::Kontext &kontext);

// The checks of a run's range, in this order; the first that fails answers
// its message (empty: the range may run): "von" before the first day of the
// business year (12 months before the day after setting `aktujahr`), "bis"
// after today, "bis" before "von".
QString mtVorverarbeitungPruefen(const QDate &von, const QDate &bis, const QDate &heute);

// The year change of year `jahr`, in one transaction that reads `jaab`
// inside it (taken for sole use): when the year's row is missing it is added
// (100 × "0"); when character 2 of its `funktion` is "0" the leave
// entitlements of the year are built for the persons (mtUrlaubJahreswechsel),
// the reminder "URLAUBSVORTRAG" is added to `gltodo` (number: highest + 1)
// and character 2 becomes "1". False after a reported failure: then nothing
// of it stays written and the carry-over stays due.
bool mtJahreswechsel(vz::mt::Kontext &kontext, int jahr, const QStringList &personen);

// The leave entitlements of year `jahr` for the persons that have no `purl`
// row of it, from the row of the year before: kind 1 gets the standard 30
// days (0 without a row of the year before), kinds 2 and 3 that row's
// entitlement; the rest of kind k is that row's `ansp_u`k + `ansp_vj`k −
// `minus_u`k less the leave of kind k planned in that year (bhSummeUrlaub).
// Rows already there stay as they are. Then every person's vacation figures
// in `pers` from mtUrlaub of the year of setting `aktujahr` and its
// 31 December. Written inside the caller's open transaction level (refused
// without one); false after a reported failure.
bool mtUrlaubJahreswechsel(vz::mt::Kontext &kontext, int jahr, const QStringList &personen);

// The outside special-day import at the end of a run, by `info.plz`: 103
// `exprimion`, 118 `ZeTisotUlmor` from the programs folder (setting
// `fxppfad`), started when present, else logged (" ist nicht vorhanden!");
// in a run the user started (`vomBenutzer`) installation 118 also shows that.
void mtSondertagImport(vz::mt::Kontext &kontext, bool vomBenutzer);

// The automatic run at start-up, up to today:
//  1. the application lock "vorverarbeitung" (vz::db::ApplicationLock, on
//     SQLite over the marker file `vvdat.dmy` in `markerOrdner`) is taken
//     without waiting; held elsewhere, the log book gets a line and nothing
//     runs;
//  2. under it `info.vvdat` is read again; on or after today nothing runs;
//  3. the marker file exists while the run works; the range is the day after
//     `info.vvdat` up to today, checked as mtVorverarbeitungPruefen says (a
//     failed check is reported and nothing runs);
//  4. every person is preprocessed; a failure stops the run and leaves
//     `info.vvdat`, so the next start repeats it;
//  5. the year change of today's year (mtJahreswechsel) when a 1 January
//     lies from `info.vvdat` up to the day before today and a person was
//     listed; a failure leaves `info.vvdat` too;
//  6. `info.vvdat` and setting `vvdat` become today;
//  7. by `info.plz` the outside special-day import: 103 `exprimion`, 118
//     `ZeTisotUlmor` from the programs folder (setting `fxppfad`), started
//     when present, else logged.
struct MtAutomatischerLauf {
    enum class Ausgang { Aktuell, Gesperrt, Abgewiesen, Fehler, Fertig };
    Ausgang ausgang = Ausgang::Aktuell;
    bool jahreswechsel = false; // the year change was made
    MtLaufErgebnis lauf;
};
MtAutomatischerLauf mtVorverarbeitungAutomatisch(vz::mt::Kontext &kontext, const QDate &heute,
                                                 const QString &markerOrdner, const MtFortschritt &fortschritt = {});
