#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace vz::db {
class Session;
} // namespace vz::db

// The booking of a corrected batch (mobile and scanner batches): the caller
// stages its dispositions and their lines in four working cursors of its
// session, lets the order headers complete and check them, and books them all
// in ONE transaction level through the one disposition writer, as a tour is
// booked (tourbuchung.h). A refusal anywhere leaves nothing written and the
// staged batch as it was.
namespace vz::buch {

// The staging cursors, each with exactly the fields of its table, rows in the
// order the caller adds them.
namespace stapelcursor {
inline constexpr const char *Disp = "curBuchDisp"; // auftdisp: one row per disposition
inline constexpr const char *Pers = "curBuchPers"; // auftpers: staff lines
inline constexpr const char *Fuma = "curBuchFuma"; // auftfuma: vehicle and machine lines
inline constexpr const char *Arti = "curBuchArti"; // auftarti: material lines
} // namespace stapelcursor

// Makes the four staging cursors anew, empty, in `sitzung` (a set made
// before is replaced). The caller numbers its dispositions 1, 2, 3 … in
// `disp_nr` (batch-local); a line belongs to the disposition with the same
// `auft_nr` (exactly) and `disp_nr`, wherever it stands in its cursor.
vz::db::Status buch_CursorCreate(vz::db::Session &sitzung);

struct Stapelpruefung {
    bool ok = true;
    // Every faulty row's text, then "Der Stapel kann nicht gebucht werden!"
    // (the caller shows it); empty when ok.
    QString meldung;
};

// Completes every row of the staging disposition cursor from its order
// header (activity, cost centre, object, district, street, text, vehicle,
// request: each only when empty) and checks it: an order or activity that
// cannot be read, a missing cost centre when setting `kost` asks for one.
// Every row is examined; the completions stay in the rows whatever the
// outcome. Writes no table.
vz::db::Result<Stapelpruefung> buch_AuftKopfCheck(vz::db::Session &sitzung,
                                                 const QString &alias = QString::fromLatin1(stapelcursor::Disp));

struct Periodenpruefung {
    bool ok = true;
    QString meldung; // the failing bounds' texts, one under the other
};

// Whether a booking on `datum` is allowed: not before setting
// `buchungsperiode`, not after the pre-processing date (`info.vvdat`).
vz::db::Result<Periodenpruefung> buch_PruefPeriode(vz::db::Session &sitzung, const QDate &datum);

struct Stapelbuchungsoptionen {
    // Work of the caller in the booking's level right after the persons'
    // time values are locked, before the first disposition is staged (the
    // batch's surcharge lines and day differences, so that the staged days,
    // the day sums and the balances count them); a failure rolls the whole
    // booking back.
    std::function<vz::db::Status()> vorDenZeilen;
    // Work of the caller in the booking's level after the lines and the
    // balances (plans, marks, the head's "B"); a failure rolls the whole
    // booking back.
    std::function<vz::db::Status()> inDerEbene;
    // Empty: the logged-in user and today.
    QString userName;
    QDate heute;

    // ---- what the text batches (handheld terminals) book differently; each
    // default is the mobile batches' rule
    // The rates of a text batch: the staff rate by Text_PersStdSatz, the
    // vehicles of the first rate set by Text_FumaStdSatz, priced by
    // textFahrzeugkosten (flat amount, or hours × rate to cents; no km).
    bool textstapelsaetze = false;
    // A person's time values are attendance, pause and the activity's
    // account only: no grid or surcharge accounts (overtime, missing time, the
    // sums and balances as always).
    bool ohneZeitraster = false;
    // Staged fixed-price lines (`artiart` 4, the service catalogue's) are
    // written with their disposition, and its fixed-price total with them.
    bool festpreiszeilen = false;
    // Only a disposition with staff or vehicle lines raises its order to "in
    // Arbeit" and reports its request; one of fixed-price or material lines
    // alone leaves the order's status as it is.
    bool auftragsstatusNurDurchArbeit = false;
    // No disposition changes its order's status or reports its request (the
    // older text batch correction form's booking).
    bool auftragsstatusBleibt = false;
    // Work of the caller in the level right after each staged disposition is
    // saved: its place in the staging cursor (0, 1, …) and the number drawn;
    // a failure rolls the whole booking back.
    std::function<vz::db::Status(qsizetype platz, int dispNr)> dispositionGeschrieben;
};

struct Stapelbuchungsergebnis {
    bool ok = false;
    QString meldung;                              // the refusal, nothing written
    QList<std::pair<QString, int>> dispositionen; // order and number of each disposition written, in staged order
    QStringList hinweise;                         // the time engine's notices, for after the commit
};

// Books the staged batch (checked by buch_AuftKopfCheck) in one level: the
// time values of every staged person locked first (sorted), then
// `vorDenZeilen`, then per
// staged disposition a new disposition of its order (number drawn in the
// level, status 5) with its staff lines and time values, vehicle and material
// lines with their stock issue, the seven totals and the vehicle ledger row;
// the order "in Arbeit" and its request reported once per batch; the persons'
// balances once after the last disposition; then `inDerEbene`; then the
// commit. The staging cursors are left as staged. An empty batch books
// nothing, runs neither `vorDenZeilen` nor `inDerEbene` and is ok.
Stapelbuchungsergebnis buch_insert(vz::db::Session &sitzung, const Stapelbuchungsoptionen &optionen = {});

// A batch with nothing to book as a disposition (tour, time-off or never
// bookable lines only): the caller's own work, `vorDenZeilen` then
// `inDerEbene`, in one level of its own; a failure rolls it back and is the
// answer's `meldung`.
Stapelbuchungsergebnis buch_ohneDispositionen(vz::db::Session &sitzung, const Stapelbuchungsoptionen &optionen);

// A mobile line reported the order's work done: a single or outside order
// (not standing, not a yard order, not closed) gets status 5 and the work-done
// date, its request state 9; with setting `mobil` "1" its web row is replaced
// after the commit. A missing order changes nothing. In one level (nested in
// the caller's).
vz::db::Status buch_arb_erl(vz::db::Session &sitzung, const QDate &datum, const QString &auftNr, int planNr = 0);

} // namespace vz::buch
