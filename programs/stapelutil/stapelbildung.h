#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

// Forming mobile batches from the captured work lines and removing a batch's
// correction copies. Both generations of the correction form use the same
// procedures; `Generation` picks the rows of `generationsregeln` that differ.
namespace vz::stap {

struct Stapelbildungsoptionen {
    // Empty: the clock's now (the heads' `import_ts`).
    QDateTime jetzt;
};

// One head the run wrote or reused.
struct GebildeterStapel {
    qint64 stapel = 0;
    bool neu = false;          // a head was written (else an open one was reused)
    QString status;            // the head's status ("K", or "F" without a person)
    QString unit_nr, username;
    QDate tag;
    int zeilen = 0;            // work lines that took the number
};

struct Stapelbildungsergebnis {
    // Work lines without a batch number of a registered device were found
    // (the answer of the forming; false: nothing was written).
    bool gefunden = false;
    QList<GebildeterStapel> stapel;
    // Groups left out because a line's user or time stamp does not read;
    // each has written one line to the log book, nothing of it is written.
    QStringList ausgelassen;
};

// Groups the work lines of `mob_disp` without a batch number whose device is
// in `mob_unit` (device numbers compared in upper case) by device, user and
// day. A group takes the number of the open head ("K"; the newer form also
// "F") of its device, user and day, else a new head with the next number
// (`vz::db::nextNumber` on `mob_scan.stapel`, under its lock). Only lines
// without a number take it: lines of a corrected or booked batch keep theirs,
// and lines arriving later for a "C" or "B" day form a new batch. All heads
// and line numbers are written in ONE transaction level of `sitzung`; a
// failure leaves every table as it was. The transient text "Prüfe auf neue
// Buchungsstapel !" shows during the run.
vz::db::Result<Stapelbildungsergebnis> neuestapel(vz::db::Session &sitzung, Generation generation,
                                                 const Stapelbildungsoptionen &optionen = {});

// The batch whose correction copies are removed or put back.
struct Stapelschluessel {
    qint64 stapel = 0;
    QString unit_nr, username;
    QDate tag;
};
// Reads the head of `stapel` (device, user, day: `dispdat`, else the first
// ten characters of `bez`); empty when there is no head.
vz::db::Result<std::optional<Stapelschluessel>> stapelkopfLesen(vz::db::Session &sitzung, qint64 stapel);

struct Korrekturloeschergebnis {
    int geloescht = 0;         // copy rows removed
    int wiederhergestellt = 0; // captured rows copied back (newer form, restore)
    // Restore asked but the batch has no captured work lines: nothing changed.
    bool ohneOriginal = false;
};

// Removes the batch's rows from the correction copies, in ONE transaction
// level (nested in the caller's when one is open). The older form's copies
// (`mob_stapel_korr` by the batch number read as a number, `mob_pers_korr`,
// `mob_fuma_korr`, `mob_arti_korr` by the number, `mob_zeit_korr` by device,
// user and day); the newer form's (`mob_pers_korr`, `mob_zeit_korr`,
// `mob_fuma_korr`, `mob_arti_korr`, `mob_disp_korr` by the number). With
// `originalWiederherstellen` (newer form) the captured rows of the batch are
// copied back into the copies in the same level; without captured work lines
// nothing is removed.
vz::db::Result<Korrekturloeschergebnis> loeschen_korrfiles(vz::db::Session &sitzung, Generation generation,
                                                           const Stapelschluessel &stapel,
                                                           bool originalWiederherstellen = false);

} // namespace vz::stap
