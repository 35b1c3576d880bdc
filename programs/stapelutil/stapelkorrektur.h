#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelregeln.h"
#include "programs/stapelutil/stapelspeichern.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <functional>

namespace vz::db {
class Session;
class Cursor;
class Transaction;
} // namespace vz::db

// The working cursors of the correction form of a mobile batch: the work
// lines (`curStapel`), their staff (`curPers`), vehicles and machines
// (`curFuma`), material (`curArti`) and the batch's surcharge rows
// (`curMobZeit`). They live in the form's session, are created empty before
// any grid binds to them and are emptied and refilled whenever a batch is
// read. The grids show them; what is saved or booked is taken from them
// (`korrekturAusCursorn`) and handed to `speichern`.
namespace vz::stap {

inline constexpr QLatin1StringView kCurStapel{"curStapel"};
inline constexpr QLatin1StringView kCurPers{"curPers"};
inline constexpr QLatin1StringView kCurFuma{"curFuma"};
inline constexpr QLatin1StringView kCurArti{"curArti"};
inline constexpr QLatin1StringView kCurZeit{"curMobZeit"};

// The layouts as field lists ("NAME C (10),…"), for the grids and the tests.
QString stapelcursorFelder(QLatin1StringView alias);

// Walks every row of a working cursor (its filter taken off and put back
// afterwards) in its order; the cursor stands on its row again, so a grid
// keeps its place (a row removed meanwhile: the first one).
vz::db::Status jedeZeile(vz::db::Cursor &c, const std::function<void(const vz::db::Cursor &)> &tun);

// Removes every row of a working cursor (its filter taken off) under the same
// cursor object, so a grid keeps its binding: one statement reads the record
// numbers of an unbuffered cursor's rows (a buffered one is walked for them),
// then they go together (`removeRecords`).
vz::db::Status zeilenEntfernen(vz::db::Session &sitzung, vz::db::Cursor &c);

// Creates the five working cursors empty (a cursor of the same alias is
// closed first): `curStapel` with tags curStap_1 (id) and curStap_2 (from
// time), standing in curStap_2; `curPers` in curPers_1 (line, then name);
// `curFuma` in curFuma_1 and `curArti` in curArti_1 (line, then row number).
vz::db::Status stapelcursorAnlegen(vz::db::Session &sitzung);

// Empties the five working cursors (their filters taken off); they stay open
// under the same objects, so the grids keep their binding.
vz::db::Status stapelcursorLeeren(vz::db::Session &sitzung);

// The end of a reading into working cursors whose rows were held in their
// buffers: each cursor's rows written by its save in `ebene`, then the level
// committed. On a failure (`st` failed already, a save or the commit) the level
// is abandoned and the held rows are thrown away. Every cursor is unbuffered
// again; the answer is the first failure.
vz::db::Status gepufferteCursorSchreiben(vz::db::Transaction &ebene, const QList<vz::db::Cursor *> &cursor,
                                         vz::db::Status st);

// Whether a working cursor holds rows changed, added or removed since
// `stand` (the sum of the cursors' change serials when the batch was read,
// `stapelcursorStand`): the form asks "Wollen Sie die geänderten Daten
// speichern ?" before it closes, pages or moves on.
quint64 stapelcursorStand(vz::db::Session &sitzung);

// The corrected batch as the cursors hold it, for `speichern`: work lines in
// from-time order; staff, vehicles and material of every line (filters taken
// off for the read and put back), the empty rows of the first reading too
// (`speichern` decides what a booking leaves out); the surcharge rows in whole
// minutes; and each person's day
// figures once per person and day (actual and target hours, the accounts of
// missing time and overtime of the person's first row).
vz::db::Result<Stapelkorrektur> korrekturAusCursorn(vz::db::Session &sitzung, qint64 stapel);

// ---- reading a batch (newer generation)

// Markers of the lookups; every marker begins with ">>>>>".
inline constexpr QLatin1StringView kAuftragFehlt{">>>>> Auftrag fehlt <<<<<"};
inline constexpr QLatin1StringView kAuftragErledigt{">>>>> Auftrag erledigt <<<<<"};
inline constexpr QLatin1StringView kMitarbeiterFehlt{">>>>> Mitarbeiter fehlt <<<<<"};
inline constexpr QLatin1StringView kFahrzeugFehlt{">>>>> Fahrzeug fehlt <<<<<"};
inline constexpr QLatin1StringView kArtikelFehlt{">>>>> Artikel fehlt <<<<<"};
inline constexpr QLatin1StringView kEinheitFehlt{"--- Einheit fehlt ---"};

// What the reading found besides the rows.
struct Stapelgelesen {
    bool kopfGefunden = false;
    QString status;            // the head's status letter
    QString unit_nr, username, pers_nr, bez;
    QDate datum;               // the batch day
    QString editor;
    bool leer = true;          // no corrected work line: the cursors are empty
    bool zuschlaege = false;   // surcharge rows (the surcharge command shows red)
    // Older generation: the span of the device's lines for the day label
    // (earliest from and latest to time, booked lines included; "99:99" for
    // a head "K" without any from time; an empty or "00:00" to time is the
    // first five characters of setting `arbeitsende`).
    QString vonuhr, bisuhr;
    // Older generation: lines of order "XX99" were read as "Buchung Zeit"
    // (installation 145); the form opens the day view of the current person.
    bool zeitbuchung = false;
    QDateTime import_ts;
};

// Reads batch `stapel` from its correction copies into the working cursors
// (created when missing, emptied otherwise): the work lines (lines marked
// booked only for a booked head), the surcharge rows (one per person, day and
// account with `zuschlagtag` "TAG", their order cleared), the staff rows with
// their names, device choices and the batch's actual hours, the vehicle rows
// (a head "K": line by line with the booking modes applied, captured numbers
// not taken) and the material rows with texts, units, tax codes and prices;
// for a head "K" the empty rows of the first reading. Lookups that fail show
// their marker; nothing stops the reading. A missing head reads as an empty
// batch.
vz::db::Result<Stapelgelesen> stapelLesen(vz::db::Session &sitzung, qint64 stapel, const Stapeleinstellungen &e);
// The staff, vehicle and material rows of that reading are built inside the
// engine (one INSERT … SELECT into each cursor) where the booking modes and
// the lines allow it (not "ZEIT" for staff, not "ZEITRAUM" for vehicles, the
// lines' ids unique), else row by row in the program; both give the same rows.
// For tests: false makes the program build every row; answers the setting
// before (of the calling thread).
bool stapelzeilenImMotor(bool ja);

// The same for either generation. Older: a head "C" reads its copies
// (`mob_stapel_korr` by the batch number read as a number, the staff,
// vehicle and material copies by the number), any other head the captured
// lines (`mob_disp` of the batch without the booked ones, `mob_pers`,
// `mob_fuma`, `mob_arti` of device, user and time stamp, the time lines of
// `mob_zeit` of device, user and day). Every line gets an `id` (1, 2, … in
// time-stamp order) and its rows that `id` as `id_disp` besides the line's
// `disp_ts`, so the detail grids filter alike in both generations. Lines of
// order "XX99" take no lookups ("Buchung Zeit" where the installation reads
// them so); the other lines go through the line rules of stapelzeilen.h with
// their orders read once; durations are computed (`dauerermitteln`, the
// batch's total pause in minutes where the installation has it) and copied
// back into the cursors.
// `quellen`: the durations' sources (`dauerquellen` over the form's time
// engine); nullptr: no day model and no pause is known.
vz::db::Result<Stapelgelesen> stapelLesen(vz::db::Session &sitzung, Generation generation, qint64 stapel,
                                          const Stapeleinstellungen &e, const Dauerquellen *quellen = nullptr);

// The line rules of one work line (`curStapel`'s row as values): names or
// markers of order, activity, object, cost centre, street and district, the
// fallbacks order → object and the line's status "F": the line rules of
// stapelzeilen.h (`zeilenregelnAnwenden`, newer generation). A batch's reading
// reads its orders once and hands them to the same rules.
vz::db::Status stapelzeileNachschlagen(vz::db::Session &sitzung, vz::db::RowValues &zeile);

// ---- taking up a batch (newer generation)

// What the form shows and enables after `init_lesenstapel`.
struct Lesestapel {
    Stapelgelesen gelesen;
    // The auto-booking hook dealt with the batch ("WERNZU"): not shown.
    bool wernzu = false;
    QString hookLogzeile;          // the runner's log-book line of the hook ("" when none)
    int scanModus = 1;             // 1 correction, 2 booking (function right 150)
    QString buchenBeschriftung;    // "Stapel korrigieren" in correction mode, else "" (caption kept)
    QString statusText;            // "Modus: Korrektur", "Modus: GEBUCHT" or ""
    // Commands by the head's status ("K" and "C": check and line commands on,
    // booking off; "B": all off); `befehleSetzen` false: other letters keep
    // the commands' state.
    bool befehleSetzen = false;
    bool pruefenAn = false, buchenAn = false, zeilenbefehleAn = false;
    bool originalAn = false;       // "Original wiederherstellen": head "C"
    bool originalSichtbar = false; // the head has an editor
    QString kopfText;              // " Stapel: 7 / P1 - 16.03.2026 - G1"
    QString datumText;             // "16.03.2026 Montag"
    bool datumRot = false;         // Saturday or Sunday
    QString bearbeitetText;        // "(Letzte Änderung: … am dd.mm.yyyy)" or ""
    // Older generation: "Gerät: " + the head's description after the day +
    // " Stapel: " + number, and the day label's span " - 07:00 bis 16:00".
    QString geraetText;
    QString zeitspanneText;
};

// Release mode ("FREIGABE"): the batch's corrected work lines lose their
// booked mark, those of other batches keep theirs. One statement.
vz::db::Status stapelFreigeben(vz::db::Session &sitzung, qint64 stapel);

// Takes up batch `stapel`: reads its head; for a head "K" with a hook named
// in `e.fxpautobuchung` runs it from the programs folder (`fxppfad`) through
// glHookAusfuehren with the arguments of `autobuchungArgumente` and the
// runner's bounded wait; a missing program is the runner's log-book line and
// the batch loads as usual. When the setting `ToAwKey` then holds "WERNZU" it
// is cleared and nothing is read. Otherwise the batch is read (`stapelLesen`)
// and the texts, mode and command states are given for the form.
vz::db::Result<Lesestapel> init_lesenstapel(vz::db::Session &sitzung, qint64 stapel, const Stapeleinstellungen &e,
                                            bool buchungsrecht);
// The same for either generation (the one above is the newer). Older: the
// hook named in `e.fxpautobuchung` runs at every choice of a batch "K" with
// the six arguments of the older form; the day is the first ten characters of
// `bez`; besides the newer texts `geraetText` and `zeitspanneText`.
vz::db::Result<Lesestapel> init_lesenstapel(vz::db::Session &sitzung, Generation generation, qint64 stapel,
                                            const Stapeleinstellungen &e, bool buchungsrecht,
                                            const Dauerquellen *quellen = nullptr);

} // namespace vz::stap
