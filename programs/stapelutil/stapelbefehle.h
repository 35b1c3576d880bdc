#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelregeln.h"
#include "programs/stapelutil/stapelspeichern.h"

#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
} // namespace vz::db
namespace vz::mt {
class Kontext;
} // namespace vz::mt

// The commands of the correction form of a mobile batch (both generations),
// over the working cursors of stapelkorrektur.h in the form's session: the
// check, booking and saving, paging through the batches, restoring the batch
// as it arrived, the surcharges, and adding and removing lines, staff,
// vehicles and material. The form asks the questions and shows the messages;
// these functions decide and write, and answer what the form shows and which
// commands it enables next. The current work line is the current row of
// `curStapel`, the marked staff, vehicle or material row the current row of
// its cursor.
namespace vz::stap {

// ---- texts the form shows (questions are asked by the form, default "Nein")

inline constexpr QStringView kFrageZeileLoeschen{u"Wollen Sie die markierte Buchung aus dem Stapel löschen?"};
inline constexpr QStringView kFragePersonLoeschen{u"Wollen Sie die markierte Buchung aus der Tabelle Personen löschen?"};
inline constexpr QStringView kFrageFahrzeugLoeschen{u"Wollen Sie die markierte Buchung aus der Tabelle Fahrzeuge löschen?"};
inline constexpr QStringView kFrageMaterialLoeschen{u"Wollen Sie die markierte Buchung aus der Tabelle Material löschen?"};
inline constexpr QStringView kFrageOriginal{u"Sind sie sicher, dass Sie die korrigierte Version verwerfen möchten?"};
inline constexpr QStringView kFrageAenderungen{u"Wollen Sie die geänderten Daten speichern ?"};
inline constexpr QStringView kWartetextPruefen{u"Buchungsstapel wird geprüft!"};
inline constexpr QStringView kKeineDatensaetze{u"Keine Datensätze im Stapel vorhanden!"};
inline constexpr QStringView kKeineBuchungsdaten{u"Sie haben keine Buchungsdaten zugeordnet!"};
inline constexpr QStringView kDateiende{u"Dateiende erreicht!"};
inline constexpr QStringView kDateianfang{u"Dateianfang erreicht!"};
inline constexpr QStringView kNichtZuruecksetzbar{u"Die Buchung kann nicht zurückgesetzt werden!"};
inline constexpr QStringView kOriginalHergestellt{u"Die Originalbuchung wurde erfolgreich wieder herstgestellt!"};
inline constexpr QStringView kPersonFehltHand{u">>>>> Fehlt <<<<<"};
inline constexpr QStringView kModusKorrektur{u"Modus: Korrektur"};
inline constexpr QStringView kModusGebucht{u"Modus: GEBUCHT"};
inline constexpr QStringView kBuchenStapel{u"Buchen Stapel"};
inline constexpr QStringView kStapelBuchen{u"Stapel buchen"};
inline constexpr QStringView kStapelKorrigieren{u"Stapel korrigieren"};

// The log-file texts of the commands (batch number right-aligned in 5).
QString logPruefenOk(qint64 stapel);
QString logOriginal(qint64 stapel);

// ---- the form's state across commands

// What the form holds for the batch shown: its number and status, the mode,
// whether a check passed since it was read, and the commands' states. The
// commands below update it; the form sets its widgets from it.
struct Befehlsstand {
    qint64 stapel = 0;        // nStapel_nr; 0: no batch shown
    QString status;           // the head's status letter as read
    int scanModus = 1;        // 1 correction, 2 booking (function right 150)
    bool geprueft = false;    // a check passed on this batch since it was read
    bool pruefenAn = true;
    bool buchenAn = false;
    bool vorAn = true;        // next batch ("Vor")
    bool zurueckAn = true;    // previous batch ("Zurück")
    bool zeilenbefehleAn = true; // the add and delete pairs of lines, staff, vehicles, material
    bool originalAn = false;
    bool originalSichtbar = false;
    QString buchenBeschriftung = kBuchenStapel.toString();
    QString statusText;
};

// The state after a batch was read (`init_lesenstapel`'s answer): mode,
// caption and command states of the loaded head; commands the loading leaves
// alone keep `vorher`'s state. The check is not passed on a batch just read.
Befehlsstand befehlsstandNachLesen(const Befehlsstand &vorher, qint64 stapel, const Lesestapel &gelesen);

// What a command answers besides the new state.
struct Befehlsergebnis {
    bool ok = true;           // the command did what it was asked
    QStringList meldungen;    // to show, in this order
    bool gespeichert = false; // the cursors' rows are stored: the form takes stapelcursorStand anew
    bool neuGelesen = false;  // the cursors were read again: grids refreshed, first line current
};

// Reads the batch into the working cursors (the generation's reading): the
// restore reads the batch again through it.
using Stapelleser = std::function<vz::db::Status(vz::db::Session &sitzung, qint64 stapel)>;
// The newer form's reading (`stapelLesen` with the settings).
Stapelleser stapelleserNeuer(const Stapeleinstellungen &e);

// ---- check, save and book

// The check before booking (`statustesten`): the line, staff, vehicle and
// material checks over ALL rows of the working cursors, each after the one
// before passed, the last three with their messages; the lines' status
// letters as the checks set them. A batch without a work line fails with
// "Keine Datensätze im Stapel vorhanden!". A batch that fails is never booked.
vz::db::Result<Pruefergebnis> statustesten(vz::db::Session &sitzung, Generation generation,
                                          const Stapeleinstellungen &e);

// The check command: `statustesten`; passed: the book command is enabled
// with the caption "Stapel buchen" and "Stapel prüfen ok -> " is logged;
// failed: its message, and the book command off until a check passes.
vz::db::Result<Befehlsergebnis> stapelPruefen(vz::db::Session &sitzung, Generation generation,
                                             const Stapeleinstellungen &e, Befehlsstand &stand);

// Toolbar Save, and "Ja" to the save question on closing or paging: in
// booking mode after a passed check, and when `statustesten` passes again on
// the rows as they are now, the batch is booked (`speichern` with `buchen`);
// otherwise the corrections are saved. No batch shown: "Sie haben keine
// Buchungsdaten zugeordnet!", nothing stored.
struct Speicherbefehl {
    Befehlsergebnis ergebnis;
    Speicherergebnis speicherung;
    bool gebucht = false;
    // The head was booked meanwhile on another workstation: nothing stored,
    // the cursors and the batch shown stay.
    bool gebuchtMeanwhile = false;
};
vz::db::Result<Speicherbefehl> stapelSpeichern(vz::db::Session &sitzung, Generation generation,
                                              const Stapeleinstellungen &e, Befehlsstand &stand);

// ---- paging through the heads

// The browse list (`curScan`): heads "K" and "C" of the user's works (setting
// `User_Firm_nr`; "*" first: every head) in ascending number, taken once when
// the form opens; the position starts at its first row.
struct Blaetterliste {
    QList<qint64> stapel;
    int position = 0;
};
vz::db::Result<Blaetterliste> blaetterlisteLesen(vz::db::Session &sitzung, const QString &benutzerFirmen);

enum class Richtung { Vor, Zurueck };

// Where a browse command goes: the next row (forward or back) whose head is
// still there and not booked; heads booked or deleted since the list was
// taken are skipped. Past the end "Dateiende erreicht!", before the start
// "Dateianfang erreicht!": `index` -1, the batch shown stays. The list's
// position is not moved: the form asks its save question first, reads the
// batch and then sets `position` to `index`.
struct Blaetterziel {
    int index = -1;
    qint64 stapel = 0;
    QString meldung;
};
vz::db::Result<Blaetterziel> blaetterziel(vz::db::Session &sitzung, const Blaetterliste &liste, Richtung richtung);

// The book command: the commands off, then `stapelSpeichern`. Booked or
// refused by the order check: the next batch (`weiter`; newer: the browse
// list's next unbooked head, older: the batch choice opens again), after a
// refusal the check command on again and "Vor" off until a booking succeeds.
// Booked meanwhile elsewhere: the form stays on the batch with its
// corrections, nothing moves.
enum class Danach { Bleiben, Blaettern, Auswahl };
struct Buchbefehl {
    Speicherbefehl speichern;
    Danach danach = Danach::Bleiben;
    Blaetterziel ziel; // with Danach::Blaettern (index -1: "Dateiende erreicht!" in ziel.meldung)
};
vz::db::Result<Buchbefehl> stapelBuchen(vz::db::Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                        Befehlsstand &stand, const Blaetterliste &liste);

// ---- restoring the batch as it arrived

// "Original wiederherstellen" after the form's question: the head back to
// "K" without editor and the batch's copies put back as the device sent them
// (newer: the captured rows copied back; older: the copies removed, the
// reading takes the device lines), in one level; the batch read again
// (`lesen`), "Die Originalbuchung wurde erfolgreich wieder herstgestellt!",
// the log line, then the check command. Without captured rows the copies stay
// as they were (the head is still reset). No head: "Die Buchung kann nicht
// zurückgesetzt werden!", nothing changes.
vz::db::Result<Befehlsergebnis> originalWiederherstellen(vz::db::Session &sitzung, Generation generation,
                                                        const Stapeleinstellungen &e, Befehlsstand &stand,
                                                        const Stapelleser &lesen);

// ---- surcharges

// What "Zuschläge" opens `beperszkto` with: the marked staff row's person and
// day (the first staff row of the current line when the marked one belongs
// to no line, or always with `erstePerson`, the installations'
// `zuschlagErstePerson`; the staff cursor is left on the row taken); `mobil`
// for a head "K" or "C" (the batch's surcharge rows), else the booked time
// values. `moeglich` false: no staff row to take.
struct Zuschlagsaufruf {
    bool moeglich = false;
    QString pers_nr;
    QDate datum;
    bool mobil = false;
    int id_disp = 0;   // the staff row's line
};
vz::db::Result<Zuschlagsaufruf> zuschlagsaufruf(vz::db::Session &sitzung, Generation generation,
                                               const Befehlsstand &stand, bool erstePerson = false);

// After `beperszkto` closed on the batch's surcharge rows: every row without
// device, day or line gets the batch's device, day and `aufruf.id_disp`.
vz::db::Status zuschlaegeErgaenzen(vz::db::Session &sitzung, const QString &unit_nr, const QDate &datum,
                                   const Zuschlagsaufruf &aufruf);

// ---- lines and detail rows

// Deletes the current work line with its staff, vehicle and material rows
// (tied by `id_disp` or the time stamp as the generation ties them); the
// batch's surcharge rows stay; the first line becomes current. False when no
// line is current.
vz::db::Result<bool> zeileLoeschen(vz::db::Session &sitzung, Generation generation);

// Appends a work line for the single-line form: the row's values with a new
// `id` (the highest of the cursor plus one) and, without one, a time stamp
// after every other line's; `stapel` and the batch day when empty. Answers the
// new line's id; the line becomes current.
vz::db::Result<int> zeileAnhaengen(vz::db::Session &sitzung, qint64 stapel, const QDate &tag,
                                   vz::db::RowValues zeile);

// Deletes the marked row of a detail cursor (kCurPers, kCurFuma, kCurArti).
// False when none is marked.
vz::db::Result<bool> detailzeileLoeschen(vz::db::Session &sitzung, QLatin1StringView alias);

// The chosen person numbers in `ToAwKey` of the person selection (10
// characters each, joined), trimmed, empty ones left out.
QStringList awKeyPersonen(const QString &awKey);

// A staff team's members (`tepe` by person number) when its head is in
// `tepekopf`; empty otherwise.
vz::db::Result<QStringList> teamMitglieder(vz::db::Session &sitzung, const QString &teamNr);

// The day figures of a person for the staff grid (the form passes
// `tageszeitkonten` over its time engine).
using Tagesquelle = std::function<Tageszahlen(const QString &persNr, const QDate &datum)>;
// The form's source: `tageszeitkonten` over the time engine's staff cursor
// `mtPers` stood on the person (no figures for a person `pers` lacks).
Tagesquelle tagesquelle(vz::mt::Kontext &kontext);

// Adds a staff row to the current line for each person not yet on it: the
// person's name (">>>>> Fehlt <<<<<" when `pers` lacks it), the line's day,
// times, hours and tie, the day figures (`soll`, `ist` = attendance, `fehl`,
// `saldo`, `uk` the two special-day marks), the batch number, the accounts of
// a row without device choice (newer). Answers the rows added; the staff
// cursor stands on the last one.
vz::db::Result<int> personenHinzufuegen(vz::db::Session &sitzung, Generation generation, const QStringList &persNrs,
                                        const Tagesquelle &tage);

// Appends an empty vehicle row to the current line (its order, times and
// hours, km and flat rate 0); the vehicle cursor stands on it. False when no
// line is current.
vz::db::Result<bool> fahrzeugHinzufuegen(vz::db::Session &sitzung);

// Appends a material row to the current line by the `artiart` menu's choice:
// 1 "Lagerartikel" (kind 0, the check classifies it), 2 "Freie Artikel"
// (kind 1); 0 (closed without a choice) appends nothing. The material cursor
// stands on the new row.
vz::db::Result<bool> materialHinzufuegen(vz::db::Session &sitzung, int wahl);

// What "Tagesübersicht" opens `vepersta` with: the marked staff row's person
// and the batch day; a row with a person but no day opens nothing; without a
// person the current line's first staff row (newer) or no arguments (older).
struct Tagesuebersicht {
    bool oeffnen = false;
    QString pers_nr; // empty with oeffnen: without arguments
    QDate datum;
};
vz::db::Result<Tagesuebersicht> tagesuebersicht(vz::db::Session &sitzung, Generation generation, const QDate &stapeltag);

} // namespace vz::stap
