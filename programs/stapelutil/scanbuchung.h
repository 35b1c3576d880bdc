#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace vz::db {
class Session;
} // namespace vz::db

namespace vz::mt {
class Kontext;
} // namespace vz::mt

// Saving and booking a scanner batch (document reader and Opticon), its tours
// and its surcharges, without a widget. Everything works on the rows of the
// working cursor `curStapel` of the form's session (field names in lower
// case, the layout of the correction copy `mob_korr`); the form passes what
// its lookups hold (the five persons, the works) in a Scanstapel.
//
// Booking is ONE transaction level, `buch_insert`'s: the lines staged into the
// batch cursors and checked by `buch_AuftKopfCheck` before anything is written;
// then, in the level, the head claimed (refused when it is gone or "B"
// meanwhile), the surcharges and time-off values as day rows of `zeitwert`, the
// dispositions, the head "B" and the batch's `mob_korr` rows deleted. What
// follows the booking (the message, the reader's spreadsheet file to the
// trash, the next batch) is set only by the commit. Without function right 150
// the same call saves the corrections: the batch's `mob_korr` rows replaced and
// the head "C" with editor, time and works, in one level.
namespace vz::stap {

// The alias of the working cursor the functions read and mark.
inline constexpr QLatin1StringView kScanStapelCursor{"curStapel"};

// What the form's lookups hold besides the lines.
struct Scanstapel {
    qint64 stapel = 0;
    // The person lookups 1 to 5 in order ("" or missing: none); person 1 is
    // the batch's main person.
    QStringList personen;
    QString firm_nr; // the works lookup
};

// The rows of `curStapel` in its order (its filter taken off and put back).
vz::db::Result<QList<vz::db::RowValues>> scanzeilenLesen(vz::db::Session &sitzung);

// ---- line kinds

// A line booked by the tour booking: its order field begins with "T-".
bool istTourauftrag(const vz::db::RowValues &zeile);
// A time-off line (Opticon): activity "- ABF -"; it books a time value of its
// person on the account in characters 2 to 11 of its order field, never a
// disposition.
bool istAbfeierzeile(const vz::db::RowValues &zeile);
QString abfeierkonto(const vz::db::RowValues &zeile);

// ---- surcharges

// The surcharge accounts of the current line: each of the two order and four
// day surcharges whose hours are not 0 must name an account of `zkto`. A
// missing one marks the line "F" and withdraws its confirmation (`zktobuch`).
// Answers whether the line passed.
vz::db::Result<bool> zktotesten(vz::db::Session &sitzung, vz::db::RowValues &zeile);

// One surcharge of a person on a day, in the hours (or amount) the line holds.
struct Zuschlagswert {
    QString pers_nr;
    QDate datum;
    QString zkto_nr;
    double menge = 0;
};

// The surcharges a booking writes: for each person 1 to 5 of the batch, each
// confirmed line (`zktobuch`) not booked by the tour booking, its order
// surcharges 1 and 2 and day surcharges 1 to 4 whose hours are not 0; a later
// line of the same person, day and account stands over an earlier one.
QList<Zuschlagswert> zuschlagswerte(const Scanstapel &stapel, const QList<vz::db::RowValues> &zeilen);

// Writes one value as the day row of person, day and account (the account at
// its full width, 20 blanks of cost centre, 30 of order: no booking's value is
// replaced, a retry finds its own row) into the caller's cursor `zeitwert`
// (the context's session, buffered; the caller saves it in its level): the
// value by the account's unit kind (`mtZuschlagInWert`: minutes, or
// hundredths of amounts); hours typed as h.mm (`stundenMinuten`) are taken as
// hours and minutes on a minutes account. 0 deletes the day row. False after
// a reported failure.
bool zeitwert_buchen(vz::mt::Kontext &kontext, const QString &persNr, const QString &zktoNr, const QDate &datum,
                     double menge, bool stundenMinuten);

// ---- staging

// A time-off line's value, staged with the dispositions and written in the
// booking's level.
struct Abfeierwert {
    QString pers_nr;
    QDate datum;
    QString zkto_nr;
    double stunden = 0;
};

struct Scanstaging {
    int dispositionen = 0;      // rows of curBuchDisp, numbered 1, 2, …
    QList<Abfeierwert> abfeiern; // the time-off lines' values
};

// Makes the batch cursors (`buch_CursorCreate`) and stages the lines in their
// order: a tour line is skipped, a time-off line gives a time value, every
// other line a disposition with the next running number, a staff row of the
// line's person and of each further person of the batch (lfd_nr 1, the line's
// times and hours) and, unless its activity books on the first vehicle (then
// the disposition carries vehicle 1), a vehicle row of each slot with kind and
// number (lfd_nr the slot). Hours typed as h.mm are converted to decimal
// hours. Outside any transaction level (the cursors are made anew).
vz::db::Result<Scanstaging> scanstapelStagen(vz::db::Session &sitzung, const Scanstapel &stapel,
                                             const QList<vz::db::RowValues> &zeilen, bool stundenMinuten);

// ---- saving and booking

struct Scanspeicheroptionen {
    // The Opticon form stamps the head (editor, time, works) also when it
    // books; the document reader only sets "B" then.
    bool opticon = false;
    bool stundenMinuten = false; // hours typed as h.mm
    // The spreadsheet file the reader named for the batch: moved to the trash
    // after the booking's commit. Empty: none.
    QString tabellendatei;
    // Empty: setting `user_nr`, the logged-in user's name, the clock.
    QString userNr;
    QString userName;
    QDateTime jetzt;
};

struct Scanspeicherergebnis {
    bool ok = false;
    bool gespeichert = false;  // correction mode: the corrections were saved
    bool gebucht = false;      // the batch was booked
    bool schonGebucht = false; // the head was booked meanwhile (nothing written)
    // What the form shows: the refusal, or after the commit the booking's
    // message (document reader: "Der Stapel …  wurde gebucht!").
    QString meldung;
    // Set by the commit: the form empties its cursors and offers the next batch.
    bool naechsterStapel = false;
    bool dateiEntfernt = false; // the spreadsheet file went to the trash
    QList<std::pair<QString, int>> dispositionen;
    QStringList hinweise; // the time engine's notices, a file that could not be removed
};

// "Sie haben keine Buchungsdaten zugeordnet!"
QString keineBuchungsdatenMeldung();
// "Bitte ordnen Sie diesem Stapel einen Mitarbeiter zu!": a line to book has no person.
QString ohnePersonMeldung();
// "Der Stapel " + the number right-aligned in six + " wurde gebucht!"
QString stapelGebuchtText(qint64 stapel);

// `speichern` of both variants: with function right 150 books the batch, without
// it saves the corrections (see above). No line in `curStapel`: the message of
// keineBuchungsdatenMeldung, nothing written. A booking is refused, nothing
// written, when a line to book has no person, a day lies outside the booking
// period (`buch_PruefPeriode`) or the order check fails.
Scanspeicherergebnis scanstapelSpeichern(vz::db::Session &sitzung, const Scanstapel &stapel,
                                         const Scanspeicheroptionen &optionen = {});

// ---- tours

struct Tourpruefung {
    bool ok = true;        // every tour line passed
    bool nurTour = false;  // every line of the batch is a tour line
    bool touren = false;   // the batch has tour lines
    QString meldung;       // "Achtung:" and a line per finding; empty when nothing to say
};

// The vehicle check of a line (the batch check's, run on a tour line).
using Fahrzeugpruefung = std::function<vz::db::Result<bool>(vz::db::RowValues &zeile)>;

// `mob_tourinsert`: checks every tour line of `curStapel` (its status "" first;
// a tour not in `tourkopf`, h.mm hours past 59 minutes, a failing vehicle
// check: "F" and a line of the note) and, only when all passed, writes the
// batch's tours in one level: its `mob_tour` rows not booked are deleted, then
// one row per tour number (status "K" when new; a row "B" is never touched)
// with the persons, the line's day, hours, times and vehicles. A batch without
// a tour line: the note says so and its unbooked rows go.
Tourpruefung mob_tourinsert(vz::db::Session &sitzung, const Scanstapel &stapel, bool stundenMinuten,
                            const Fahrzeugpruefung &fahrzeugpruefung);

// The key the tour booking form takes for the batch's tours: "MOB_TOUR" and the
// number in six digits.
QString tourbuchungsschluessel(qint64 stapel);

struct Tourabschluss {
    bool gebucht = false; // the head went to "B"
    QString meldung;      // the booking's message, or a refusal
};

// After the tour booking: the batch's `mob_tour` rows read again in one level
// with the head claimed; when none is left open and the batch is tours only
// (`nurTour`), the head becomes "B".
Tourabschluss tourstapelAbschliessen(vz::db::Session &sitzung, qint64 stapel, bool nurTour);

} // namespace vz::stap
