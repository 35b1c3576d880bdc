#pragma once

#include "platform/db/result.h"
#include "programs/glutil/glprogramm.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db

// The installations' reader programs of the scanner batches, run as hooks
// (glHookAusfuehren: bare name, the hook folder `fxppfad`, bounded wait), and
// the taking of their answers. A reader never touches the database: it gets
// an exchange table and appends to it, and what it appends is taken whole or
// refused whole. The contract is in NOTES-w39-leser.md beside this file
// ("The reader contract").
//
// - Call "0" (`neueStapelHolen`): the reader appends new batch heads to the
//   exchange `mob_scan.dbf` (the fields of `mob_scan`, no stored row in it),
//   each with its own batch key in `dateiname` and `stapel` left 0. The run
//   and its take-over hold the application lock "belegleser": a second
//   workstation does not run the reader and goes on with the stored heads.
//   The new heads are written in one transaction level, each numbered by
//   `vz::db::nextNumber(mob_scan, stapel)`; a key already stored is passed
//   over, so a head is taken once. Opticon: each head's `dateiname` names its
//   ".LSV" table in `MobilImportPfad`, whose records become the batch's
//   `mob_opti` rows in the same level; a taken file is moved afterwards to
//   "BAK/" as ".BAK".
// - The batch call (`stapelzeilenHolen`): arguments batch, person, device and
//   `dateiname`; the reader appends the batch's lines to the exchange
//   `curscan.dbf` (the fields of the empty, table-buffered `curScan`), each
//   with the batch number in `stapel`. For a spreadsheet device ("EXCEL") it
//   puts the spreadsheet's full path into the field `datei` of its lines;
//   only a file below `MobilImportPfad` is taken.
//
// A refused answer, a `dateiname` or path with a folder, "..", control
// characters or outside `MobilImportPfad` each write one log-book line and
// give the form a message naming the reader; nothing of the answer is
// applied, the reader's data stays for another run.
namespace vz::stap {

// The application lock under which call "0" runs and its heads are taken.
inline constexpr QLatin1StringView kBelegleserSperre{"belegleser"};
// The field of `curScan` that carries a spreadsheet batch's path.
inline constexpr QLatin1StringView kLeserDateifeld{"datei"};
// The device number of a spreadsheet batch.
inline constexpr QLatin1StringView kGeraetExcel{"EXCEL"};

struct Leseraufruf {
    QString leser;     // the reader program, a bare name (rule table)
    QString ordner;    // the folder of the readers; empty: glHookOrdner()
    QString importpfad; // the folder of `MobilImportPfad`; empty: the setting
    int wartezeitMs = kHookWartezeitMs;
    bool opticon = false; // call "0": the heads' lines come from their ".LSV" tables
    // The lock file of the application lock on SQLite; empty: "belegleser.lck"
    // in the data folder.
    QString sperrdatei;
};

enum class Leserausgang {
    Uebernommen,   // the reader ran and its answer was taken (it may hold nothing new)
    Gesperrt,      // call "0" runs at another workstation: the reader was not run
    NichtGelaufen, // missing, refused name, not started, time-out or exit status: nothing taken
    Abgelehnt,     // the answer (or the head's `dateiname`) refused whole: nothing taken
};

struct Leserergebnis {
    Leserausgang ausgang = Leserausgang::Uebernommen;
    QList<qint64> neueStapel; // call "0": the heads written, in the reader's order
    int uebergangen = 0;      // call "0": heads whose key was already stored
    int zeilen = 0;           // batch call: lines taken into `curScan`
    QString datei;            // batch call, spreadsheet device: the file's path
    QString logzeile;         // the log-book line written, "" when none
    QString meldung;          // the form's message naming the reader, "" when none
};

// Call "0" with the exchange of new heads; see above. Errors are the
// database's (the lock or a write failed); everything the reader does wrong
// is an answer.
vz::db::Result<Leserergebnis> neueStapelHolen(vz::db::Session &sitzung, const Leseraufruf &aufruf);

// The head whose lines the batch call asks for.
struct Leserkopf {
    qint64 stapel = 0;
    QString pers_nr, unit_nr, dateiname;
};

// The batch call with the exchange of `curScan` (open in `sitzung`, empty);
// the lines are in `curScan` afterwards only when the answer was taken.
vz::db::Result<Leserergebnis> stapelzeilenHolen(vz::db::Session &sitzung, const Leseraufruf &aufruf,
                                               const Leserkopf &kopf);

// Why `name` is no bare file name of `MobilImportPfad` (a folder part, "..",
// a control character); "" when it is one (an empty name is one).
QString dateinameFehler(const QString &name);
// Why `pfad` is no file below the folder `importpfad` (also when the folder
// is not set); "" when it is one. A link that leads out counts as outside.
QString importpfadFehler(const QString &pfad, const QString &importpfad);

// The folder of setting `MobilImportPfad` as a local folder with a trailing
// "/", "" when it is not set.
QString mobilImportOrdner();

// The backup of an Opticon reader file: `dateiname` upper-cased, ".LSV"
// replaced by ".BAK", in "BAK/" of the import folder.
QString opticonSicherungspfad(const QString &importordner, const QString &dateiname);
// The backup's records as text for the read-only viewer (a line of field
// names, then one line per record, values trimmed and joined by " | ");
// nothing when there is no backup (or `dateiname` is no bare name).
vz::db::Result<std::optional<QString>> opticonSicherungLesen(const QString &importordner, const QString &dateiname);

// `_deletecheckedscan`: marks deleted, in `scan_pendroth.dbf` of the import
// folder opened for this call alone, the records whose text `stapel` is the
// batch number (digits, no leading blanks) followed by "C"; answers how many.
// The file in use elsewhere: the codec's "Datei '…' ist im Zugriff." error.
vz::db::Result<int> deletecheckedscan(const QString &importordner, qint64 stapel, int wartezeitMs = 2000);

} // namespace vz::stap
