#pragma once

#include <QLatin1StringView>
#include <QString>

// A mobile batch: its head in `mob_scan` (number, status, device, user, day)
// and its lines in the capture tables and their correction copies. Two
// generations of the correction form work on the same tables; where they
// differ, the one table below says how, and every procedure of this library
// that serves both takes the generation and reads its rules from there.
namespace vz::stap {

enum class Generation { Aelter, Neuer };

// The status letters of a batch head (`mob_scan.status`).
inline constexpr QLatin1StringView kStatusKorrektur{"K"}; // formed, open for correction
inline constexpr QLatin1StringView kStatusOhnePerson{"F"}; // formed, the device has no person (newer form)
inline constexpr QLatin1StringView kStatusKorrigiert{"C"}; // corrections saved, not booked
inline constexpr QLatin1StringView kStatusGebucht{"B"};    // booked

// The person (and works) of a head whose device or person is not known.
inline constexpr QLatin1StringView kPersonFehlt{"<<fehlt>>"};

// The order number of a time line (absence or surcharge without an order).
inline constexpr QLatin1StringView kZeitauftrag{"XX99"};

// What differs between the generations. One row per difference; a procedure
// asks `generationsregeln(g)` and never tests the generation itself.
struct Generationsregeln {
    // The correction copy of the work lines and its batch field's form.
    QLatin1StringView zeilenkopie;       // "mob_stapel_korr" | "mob_disp_korr"
    // The table the time and surcharge lines are read from and booked in.
    QLatin1StringView zeitzeilen;        // "mob_zeit" | "mob_zeit_korr"
    // The field that marks a time line booked in `zeitzeilen`.
    QLatin1StringView zeitGebuchtFeld;   // "log_buch" | "gebucht"
    // How a staff, vehicle or material line belongs to its work line:
    // by the time stamp `disp_ts` (older) or by `id_disp` = the line's `id`.
    bool bindungUeberZeitstempel;
    // Work lines of order "XX99" are time lines, never booked as dispositions.
    bool zeitauftragNieBuchen;
    // The dummy order of setting `mobil_dmyauft_nr` stands for lines without one.
    bool dummyauftragAusEinstellung;
    // A device without a person forms its head with status "F" (the newer
    // overview assigns one first); the older form knows no "F" and forms "K".
    bool ohnePersonStatusF;
    // The batch's day is kept in `mob_scan.dispdat` besides the first ten
    // characters of `bez` (both generations write both; the newer reads dispdat).
    bool tagAusDispdat;
    // A work line is a time line of order "XX99" when its order number begins
    // with it (older) or is exactly it (newer); the line check skips it.
    bool zeitauftragAlsPraefix;
    // Characters of the order text a work line takes from its order: 100 | 250.
    int auftragstextLaenge;
    // The material check writes the stock kind 3 "LAGER mit Bestand" or 2
    // "Lager nur PREISLISTE" (newer); the older one leaves the kind, "LAGER".
    bool lagerartAusArtikel;
    // Durations (stapeldauer.h): staff rows and work lines always take their
    // from and to times (older), or follow `buchmodus` (newer).
    bool dauerImmerAusUhrzeiten = false;
    // Vehicle rows and work lines take off the standard pauses `pause1`/`pause2`
    // unless the installation takes the staff's day-model pauses (older), or
    // always the pauses of the staff's day model (newer).
    bool standardpausenFuerFahrzeuge = false;
    // A vehicle row in mode "DAUER" shows its captured hours less the standard
    // pause while its booked hours stay the captured ones (older); the newer
    // form takes no pause there.
    bool dauerFahrzeugZeigtPause = false;
    // After the book command the form pages to the next unbooked head of its
    // browse list (newer) or opens the batch choice again (older).
    bool nachBuchungBlaettern = false;
    // Restoring the batch as it arrived copies the captured rows back into the
    // copies (newer), or removes the copies so that the reading takes the
    // device lines (older).
    bool originalZurueckkopieren = false;
    // A staff row added by hand gets the missing-time and overtime accounts of
    // settings `zkto_fehl`/`zkto_mehr`, as a row read without device choice
    // (newer); the older form books no day differences and leaves them empty.
    bool handpersonMitKonten = false;
    // "Tagesübersicht" without a person on the marked staff row takes the
    // current line's first staff row (newer) or opens without arguments (older).
    bool tagesuebersichtErstePerson = false;
};

const Generationsregeln &generationsregeln(Generation generation);

} // namespace vz::stap
