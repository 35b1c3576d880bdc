#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/personenliste.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/stapelutil/textstapelspeichern.h"

#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// What the text batch correction form does with its working cursors
// (terminalleser.h makes them): a stored batch shown in them, their rows
// handed to the save, persons and teams added and removed, a work line added,
// a line removed, a time cell's test with the line's duration and the
// person-day's hours, the key cells' lookups. The form shows and asks; these
// functions decide and change the cursors only (nothing here writes a table).
namespace vz::stap {

inline constexpr const char16_t kStundeUngueltig[] = u"ungültige Stundenangabe in Uhrzeit";
inline constexpr const char16_t kMinuteUngueltig[] = u"ungültige Minutenangabe in Uhrzeit";
inline constexpr const char16_t kFrageTextzeileLoeschen[] = u"Wollen Sie die markierte Buchung aus dem Stapel löschen?";
inline constexpr const char16_t kFragePersonEntfernen[] =
    u"Wollen Sie alle Buchungen des Mitarbeiters an diesem Tag aus dem Stapel entfernen?";
inline constexpr const char16_t kFrageUeberschreiben[] = u"Sollen die vorhandenen Stapeldaten überschrieben werden ?";

// The head of the batch shown.
struct Textstapelkopf {
    qint64 nummer = 0;         // 0: no stored batch (the cursors are empty)
    QString ascstapel;
    int status = kTextstapelAngelegt;
    QList<Personenlistenfehler> unverstanden; // person list lines that did not read, kept for the save
    Stapelgeneration generation = Stapelgeneration::Beide;
    QString meldung;           // the person list lines that did not read ("" none)
};

// Shows the stored batch `nummer` in the working cursors (`cursorfüllen`): the
// person-days of its person list with their names ("Fehlt!!!" for a person not
// in `pers`) and day figures, its lines by kind with the names of their keys
// looked up afresh (">>>>> Fehlt <<<<<" for a key not found, "" for none).
// A batch not stored leaves the cursors empty and answers number 0.
// The older form (`form` Aelter) has no vehicle list: kinds "1", "2" and "3"
// ("Ende") go to curStapel, its vehicle uses are kind "2" lines with a
// vehicle key; a kind "9" line gets no row.
vz::db::Result<Textstapelkopf> textstapelAnzeigen(vz::db::Session &sitzung, qint64 nummer,
                                                  const Terminalquellen &quellen, Generation form = Generation::Neuer);

// The lines of a reading as the older form holds them (it has no vehicle
// list): the start, work and end lines with the vehicle uses among the work
// lines as kind "2" "Buchung" (key: kind letter and number), the day's end as
// kind "3" "Ende" without a key; in the order person, date, kind, start.
// Each vehicle use ends where the next line of its person-day in that order
// with another start begins (of whatever kind), with its duration; one with
// no such line keeps no end. The work lines keep their times.
QList<Textzeile> aeltereLesezeilen(const QList<Textzeile> &stapel, const QList<Textzeile> &fuma,
                                   const Dauerquellen &quellen);

// The working cursors after a reading made into the older form's lines
// (`aeltereLesezeilen`): curFuma emptied, curStapel rewritten; lines the
// older form holds already stay as they are.
vz::db::Status textstapelAelterUmsetzen(vz::db::Session &sitzung, const Dauerquellen &quellen);

// Empties the working cursors.
vz::db::Status textstapelcursorLeeren(vz::db::Session &sitzung);

// The stand of the working cursors (their change serials summed): every edit,
// added or removed row moves it.
quint64 textstapelcursorStand(vz::db::Session &sitzung);

// Puts the work and vehicle lines' filter on the person-day of the current row
// of the person list (no current row: no line shown), both cursors on their
// first line.
vz::db::Status personFiltern(vz::db::Session &sitzung);

// The rows of the working cursors as the save takes them (filters lifted and
// put back): person-days in list order, lines, services, material. Only the
// fields of the rows are filled; the head's fields are the caller's.
vz::db::Result<Textstapelsicherung> textstapelAusCursorn(vz::db::Session &sitzung);

// Adds each person of `nummern` that has no row in the list yet (compared on
// the trimmed number), one row for every date of the list in list order (a
// list without rows: the one day `ohneTag`), named from `pers` or
// ">>>>> Fehlt <<<<<", "  :  " as from and to, with the day figures. Answers
// the rows added.
vz::db::Result<int> textpersonenHinzufuegen(vz::db::Session &sitzung, const QStringList &nummern,
                                            const Terminalquellen &quellen, const QDate &ohneTag);

struct Personentfernung {
    bool entfernt = false; // false: the list had no current row
    int zeilen = 0;        // work, start and end lines removed
    int fahrzeuge = 0;
    int material = 0;      // material lines of the date (only when no other person-day of it is left)
};
// Removes the current person-day with its work and vehicle lines; the
// material lines of its date go only when no other person-day of that date is
// left in the list (material lines carry no person).
vz::db::Result<Personentfernung> textpersonEntfernen(vz::db::Session &sitzung);

// Appends a work line ("2", "Buchung") for the person of the current row of
// the person list; its date is today while `curStapel` never held a line, else
// the current line's date, and without a current line the person row's date.
// Nothing without a current person row (answers false).
vz::db::Result<bool> arbeitszeileHinzufuegen(vz::db::Session &sitzung, const QDate &heute);

// Removes the current row of `alias` (curStapel, curFuma, curArtikel); false
// when it stands on none.
vz::db::Result<bool> textzeileEntfernen(vz::db::Session &sitzung, QLatin1StringView alias);

// A start or end cell left with `eingabe` on the current line of `alias`
// (curStapel or curFuma; curPersonen: the person-day's from and to, tested
// and stored only). Start and end lines take any text in the start and
// recompute nothing. Else: a time of only ":" is accepted as it is; blanks
// count as 0, the hour must lie from 0 to 23 and the minute from 0 to 59
// (refused: the message, nothing stored); with both times given the line's
// duration is computed again, and for curStapel lines the hours of the
// person-day. Answers the message of a refusal ("" accepted).
vz::db::Result<QString> textzeitSetzen(vz::db::Session &sitzung, QLatin1StringView alias, bool bis,
                                       const QString &eingabe, const Dauerquellen &quellen);

// A key cell of the current row of `alias` left with `wert` (the cell's
// value when entered: `eingang`). Mode 1 (Enter, Tab): a non-empty unchanged
// cell does nothing; the typed key is sought directly; nothing found, an empty
// cell or mode 2 (Ctrl+Enter) opens the key's selection. A hit writes key and
// name (an order also its cost centre and object when it has them); a miss
// keeps what was typed, and the activity, vehicle, object and cost-centre
// lookups take it as the cell's entry value so that Enter again does nothing.
// Order numbers get leading zeros by `AuftragsnummerMitVornullen`/`nRauten`.
struct Textnachschlag {
    bool gefunden = false;
    QString wert;     // what the cell holds now
    QString eingang;  // the cell's entry value from now on
};
vz::db::Result<Textnachschlag> textzeileNachschlagen(vz::db::Session &sitzung, QLatin1StringView alias,
                                                     Stammschluessel schluessel, Nachschlagmodus modus,
                                                     const QString &wert, const QString &eingang,
                                                     const Stammauswahl &auswahl);

// The older form's activity-or-vehicle cell: a text beginning with "F" or
// "M" (either case) is a vehicle key (kind letter and number), any other an
// activity; the activity's leading zeros apply only to the latter.
Stammschluessel taetigkeitOderFahrzeug(const QString &wert);

// The print cursor `curDrucken` of one list of the batch, made anew: the
// work lines (`curStapel`, every person-day) with the person's name (`name`,
// "" when not in `pers`), ordered by person, date, kind and start; or, with
// `leistungen`, the service lines (`curLV`) by date. Answers its rows.
inline constexpr QLatin1StringView kCurDrucken("curDrucken");
vz::db::Result<qint64> textstapelDruckcursor(vz::db::Session &sitzung, const Terminalquellen &quellen,
                                             bool leistungen);

} // namespace vz::stap
