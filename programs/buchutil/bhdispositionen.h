#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vz::mt {
class Kontext;
}

// Deleting, closing and checking dispositions (`auftdisp`: the head of one
// booking on an order, key order number + disposition number). The procedures
// work on the calling form's buffered tables under their usual aliases.

// ---- a person's day recomputed ----------------------------------------------

// What differs between the callers that recompute a day: the date of the
// balances stored in the person's row (empty: today; the tour bookings pass
// the booking's day), whether a negative sum-account value is stored as 0, and
// whether a missing person row is written to the log book, the booking whose
// change is recomputed (handed to the customer hook before the sums; empty
// for a change of the day); and the day book's three steps: the missing time
// first (`zkto_fehl` as a day value, a value below 0 stored as 0, a missing
// row only for a value above 0), the sum accounts only with setting
// `zkto_sumintagesübersicht` "1", and the hook of `case_vepersta_vorsaldo`
// before the balances; the person day overview writes a missing missing-time
// row also for 0 (`fehlzeitAuchNull`).
struct bhTagessummenArt {
    QDate saldoBis;
    bool summenAbNull = false;
    bool ohnePersonMelden = false;
    QString auft_nr;
    double disp_nr = 0;
    bool fehlzeit = false;
    bool fehlzeitAuchNull = false;
    bool summenNachEinstellung = false;
    bool vorSaldoHook = false;
    // A missing second-balance day row added (with `allesaldengleich` "1");
    // off: only an existing row takes the value.
    bool saldo2ZeileNeu = true;
    // The person's balances (`pers.saldo`, `saldo2`) written; off for the days
    // of a run over many days but its last (the balances up to the balance
    // date do not depend on the day recomputed, so the last day's are those of
    // the whole run).
    bool personSalden = true;
    // The caller's engine context (its kept master rows, its collected
    // messages; a failure it reported before answers false too); none: one of
    // its own on the current session.
    vz::mt::Kontext *kontext = nullptr;
};

// Recomputes the person's day after a change of its time values, in the
// caller's buffered `zeitwert` and `pers` (nothing saved; the values through
// the guarded day-value writer of programs/mtutil/mtzeitwert.h, so that inside
// the caller's level a row stored meanwhile is updated): the customer hook
// before the sums; the sum accounts of `zkto_sum1` ... `zkto_sum10` (each
// only when its condition program of `zkto_sum1wenn` ... answers true and the
// account counts on the day; an existing row takes the value, a missing one
// is added only for a value other than 0); the day balance (`zkto_glsaldo` on
// a flexitime day, else `zkto_saldo`; a missing row is added also for 0) and
// `pers.saldo` up to the balance date; with `zkto_saldo2` its day value (a
// missing row added only for a value other than 0 with `allesaldengleich`
// "1") and `pers.saldo2`. False after a refusal of the data layer (reported).
bool bhTagessummenBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const bhTagessummenArt &art = {});

// ---- deleting ---------------------------------------------------------------

// Deletes the booking with what hangs on it, after the question "Wollen Sie
// diese Disposition tatsächlich löschen ?": its staff hours, vehicle use,
// material lines (stock articles go back to their storage place), outside
// invoices, vehicle costs and the booked persons' time values; for each person
// the missing time of the day, the sum accounts and balances are computed
// again; the catalogue item's pass counter is lowered; the day's overtime of
// each booked person goes when the target is no longer exceeded. Everything is
// written in one transaction with the form's other changes (glTableUpdate); a
// failed save leaves every table as it was, reverts the form's changes and
// says "Die Disposition konnte nicht gelöscht werden !". Refused when the
// booking is missing or invoiced (status above 5). The notices come after the
// commit. True when the booking was deleted and saved.
bool bhDispositionLoeschen(const QString &pcAuft_nr, double pnDisp_nr);
// The same for a booking that carries only an outside invoice: its outside
// invoices, vehicle costs and the disposition.
bool bhDispositionLoeschenRech(const QString &pcAuft_nr, double pnDisp_nr);

// Removes the person's values of the account (the callers pass `zkto_mehr`)
// on the day when the day's attendance is at most its target and both
// balances are 0, and saves `zeitwert` (joining a caller's open level). True
// when rows were removed and saved; false when there were none. A refused
// save shows nothing (it runs inside the caller's level): it is answered as
// the error, with nothing of it left pending in `zeitwert`, and the caller
// reports it after its rollback.
vz::db::Result<bool> bhMehrarbeitLoeschen(const QString &pcPers_nr, const QString &pcZkto_nr, const QDate &pdDatum);

// ---- closing and naming -----------------------------------------------------

// Every disposition of the order in status 2 takes status 6, invoice number -1
// and the closing day as invoice date, in the caller's buffered `auftdisp`
// (saved with the caller's save of the order, so that both close together).
// Its order, filter and record stay. The first refused read or write stops it
// and is returned (the caller's save then rolls back and reports it).
vz::db::Status bhDispositionenErledigen(const QString &pcAuft_nr, const QDate &pdDatum);

// Takes back a ticked-off pass of the catalogue item `pcKarb_nr` booked on
// `pdDatum`: its counter `dgerlneu` (the day after the business-year end
// `info.jaabdatum`) or else `dgerledigt` moves by -1 relative to the stored
// value, in the caller's buffered `karb` (saved with the caller's save). An
// empty number or a missing item changes nothing. False after a refusal of the
// data layer (reported) or without the caller's table.
bool bhDurchgangZuruecknehmen(const QString &pcKarb_nr, const QDate &pdDatum);

// The text of a disposition status from the pairs of setting `dispstati`
// (text, number, ... joined by commas); "Kein Status" for 0 and beyond them.
QString bhDispStatus(int pnStatus);

// Ticks off a finished pass of the catalogue item of the booking (`auftdisp`
// on the booking, `auftkopf` on its order), after the question; on a
// fixed-price order also books the item's price as a line of `auftarti`.
// `karb`, `auftarti` and `auftdisp` are saved in one transaction; a failure is
// reported and answers false. The notices come after the commit. True when
// ticked off, or when the user said no.
bool bhDurchgangAbhaken();

// ---- figures and checks -----------------------------------------------------

// True when another booking of the person on the day (not the disposition's
// own row) shares time with the span; spans that only touch do not.
bool bhueberschneidung(const QString &pcAuft_nr, double pnDisp_nr, const QString &pcPers_nr, const QString &pcVon,
                       const QString &pcBis, const QDate &pdDatum);
// The hours of the disposition's staff rows (`auftpers`) and vehicle rows
// (`auftfuma`, of the kind when one is given); its activity ("" when it is not
// found). The tables keep their order and record.
double bhDispPersstd(const QString &pcAuft_nr, double pnDisp_nr);
double bhDispFumastd(const QString &pcAuft_nr, double pnDisp_nr, const QString &pcSatzart = {});
QString bhaartdisp(const QString &pcAuft_nr, double pnDisp_nr);

// The first and last day of the order's dispositions in the alias (limited
// to the days from `pdVon` to `pdBis` when `pdVon` is given), and the first
// and last of those without an invoice number; an element without a value is
// an empty date. The alias is left on `auftdisp_2`.
struct bhDispTage {
    QDate erster, letzter, ersterOffen, letzterOffen;
    // Element n (1 to 4) in the order above.
    QDate element(int n) const;
};
bhDispTage bhDispDat(const QString &pcAuft_nr, const QString &pcAlias, const QDate &pdVon = {}, const QDate &pdBis = {});

// Counts the rows of `auftdisp` and their distinct keys; when they differ,
// says so, and on request marks every row whose key repeats the row before it
// with "DOPPELT" in `kgst_nr`, saves, and lists the marked rows. Always true.
bool bhDispCheck();
