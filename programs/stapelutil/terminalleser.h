#pragma once

#include "platform/db/result.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/terminalsatz.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class umgebung;

namespace vz::db {
class Session;
}

// Reading one per-person batch file of the handheld terminals into a text
// batch: the person-days, the start, work and end lines, the vehicle lines,
// the service and the material lines, with their names or the markers of keys
// not found, the end times and durations and the person-days' figures.
//
// The reading is done on plain rows (`Textstapel`) and then put into the
// correction form's working cursors in one go; the tables are reached only
// through `Terminalquellen`, so every rule is tested without a database. A
// line that does not read (terminalsatz.h) is not taken and the reading goes
// on: `Textstapel::fehler` keeps it for the one message and for the rest file
// written after the batch's save.
namespace vz::stap {

inline constexpr const char16_t kFehltAuftrag[] = u">>>>> FEHLT <<<<<";
inline constexpr const char16_t kFehlt[] = u">>>>> Fehlt <<<<<";
inline constexpr const char16_t kPersonFehltName[] = u"Fehlt!!!";
// The durations' format (Terminalformat::Dauer): a person not in `pers`.
inline constexpr const char16_t kPersonFahrzeugbuchung[] = u"Fahrzeug buchung"; // booking kind "3"
inline constexpr const char16_t kPersonFehltDauer[] = u"Fehlt!!";

// The working cursors of the text batch correction form.
inline constexpr QLatin1StringView kCurPersonen("curPersonen");
inline constexpr QLatin1StringView kCurTextStapel("curStapel");
inline constexpr QLatin1StringView kCurTextFuma("curFuma");
inline constexpr QLatin1StringView kCurLV("curLV");
inline constexpr QLatin1StringView kCurArtikel("curArtikel");
inline constexpr QLatin1StringView kCurDatum("curDatum");

struct Textperson { // a row of curPersonen: one person on one day
    QString persNr, name;
    QDate datum;
    QString uk = QStringLiteral(" / "), vonuhr, bisuhr;
    double soll = 0, ist = 0, fehl = 0, saldo = 0; // hours, two decimals
};
struct Textzeile { // a row of curStapel (kinds "1", "2", "9") or curFuma (kind "3")
    QDate datum;
    QString saText, vonuhr, bisuhr;
    double dauer = 0; // minutes
    QString auftNr, auftText, aartfumaNr, aartfumaBez, objeNr, objeBez, kostNr, kostBez, persNr;
    QString aartNr, aartBez; // curFuma only (a machine's activity), not stored
    QString sa;
};
struct Textleistung { // a row of curLV (stored as kind "4")
    QString auftNr, auftText;
    QDate datum;
    QString aartNr, karbNr, karbText;
};
struct Textartikel { // a row of curArtikel (stored as kind "6")
    QString auftNr, auftText;
    QDate datum;
    QString aartNr, artiNr, artiText;
    double menge = 0;
    QString kostNr, objeNr;
};

struct Textstapel {
    QList<Textperson> personen;   // in the order they were met
    QList<Textzeile> stapel;      // in the order of `stapel_1`: person, date, kind, start
    QList<Textzeile> fuma;        // the same order
    QList<Textleistung> leistungen;
    QList<Textartikel> artikel;
    // curDatum: the end time of each person's day (the first end record of
    // the day counts, else `ArbeitsEnde`); key: terminaltag(person, date)
    QHash<QString, QString> tagesende;
    QList<Terminalzeile> fehler;  // the lines not taken, in file order
    int andere = 0;               // records of other types (nothing added)
};

struct Terminaleinstellungen {
    int zeitrunden = -5;         // `zeitrunden`: minutes, negative rounds down
    bool karenzregel = false;    // `mobil_karenzregel` "1"
    QString arbeitsende = QStringLiteral("17:00"); // `ArbeitsEnde`: one time or seven
    QString standardTaetigkeit;  // `StandardTätigkeit`: the service lines' activity
    // The installation's terminals record vehicle uses as durations and leave
    // activity and object to the order (textstapelregeln.h `terminaldauer`).
    bool terminaldauer = false;
};
// The record format the reading takes under `e`.
Terminalformat terminalformat(const Terminaleinstellungen &e);
// The settings, and the installation's rule of the format (setting `plz`).
Terminaleinstellungen terminaleinstellungen(const umgebung &settings);

// The key of a person-day in `Textstapel::tagesende`.
QString terminaltag(const QString &persNr, const QDate &datum);

// The default end of a day by `ArbeitsEnde`: with seven 5-character times the
// weekday's (Monday first); a shorter setting gives its first five characters.
QString standardArbeitsende(const QString &arbeitsende, const QDate &datum);

// A record's time rounded by `zeitrunden`, then with the grace rule 06:15 to
// 06:30 up to a multiple of 15 minutes.
QString terminalzeitRunden(const QString &uhrzeit, const Terminaleinstellungen &e);

struct Terminalauftrag {
    QString text;   // the first 100 characters of `auft_text` through glMemofilter
    QString kostNr; // the order's cost centre
    QString aartNr = {}, objeNr = {}; // its activity and object (the durations' format takes them for empty fields)
};
struct Terminalnummernfahrzeug { // a vehicle found by its number alone
    QString satzart, bez;        // its kind and "bez1 bez2"
};
// What the reader looks up; nothing: the key is not there.
struct Terminalquellen {
    std::function<std::optional<std::pair<QString, QString>>(const QString &persNr)> person; // name1, name2
    std::function<std::optional<Terminalauftrag>(const QString &auftNr)> auftrag;
    std::function<std::optional<QString>(const QString &aartNr)> taetigkeit;
    std::function<std::optional<QString>(const QString &kostNr)> kostenstelle;
    std::function<std::optional<QString>(const QString &objeNr)> objekt;
    std::function<std::optional<QString>(const QString &satzart, const QString &fumaNr)> fahrzeug; // "bez1 bez2"
    // the durations' format: the first vehicle of the number in the order of `fuma_1` (kind, then number)
    std::function<std::optional<Terminalnummernfahrzeug>(const QString &fumaNr)> fahrzeugNummer;
    std::function<std::optional<QString>(const QString &karbNr)> leistung;
    std::function<std::optional<QString>(const QString &artiNr)> artikel;
    Dauerquellen dauer; // day-model pauses and the person's day figures
    // Optional: the keys of a file's lines read at once before the reading,
    // so that the lookups above answer from what was read.
    std::function<void(const QList<Terminalzeile> &zeilen)> vorlesen;
};
// The sources over the tables of the session (each key read once per
// source object; `vorlesen` reads a file's keys by IN lists of up to 500 a
// statement) and the time engine's pauses and day figures (`mtpers`).
Terminalquellen terminalquellen(vz::db::Session &sitzung, const Dauerquellen &dauer);

// The lines of a file's bytes into a batch. With `e.terminaldauer` the lines
// are read in the durations' format (terminalformat(e)): a person not in
// `pers` is "Fahrzeug buchung" when the booking kind is "3", else "Fehlt!!";
// an empty activity or object is the order's (only of an order found); a
// vehicle is found by its number (the first of `fuma_1`, so F161 before
// M161; not found: kind "F" and the marker), each vehicle line keeps the
// record's activity and the record's duration and has no start or end; there
// is no end-time walk over the vehicle lines.
Textstapel terminalstapelLesen(const QList<Terminalzeile> &zeilen, const Terminalquellen &quellen,
                               const Terminaleinstellungen &e);

// The duration of a line in minutes: the span from start to end (an end before
// the start on the next day) less the pause of the person's day model.
double textzeileDauer(const Textzeile &z, const Dauerquellen &q);
// The actual hours of a person-day: the durations of its curStapel lines
// (vehicle lines do not count), `fehl` and `saldo` against its target.
void istzeitermitteln(Textperson &p, const QList<Textzeile> &stapel);

// The one message that lists the lines not taken ("" when all were taken).
QString terminalfehlerMeldung(const Textstapel &stapel);

// The working cursors, made empty (outside any transaction level).
vz::db::Status textstapelcursorAnlegen(vz::db::Session &sitzung);
// The batch's rows into the working cursors, in one level, many rows a
// statement; with `leeren` the cursors are emptied first.
vz::db::Status textstapelInCursor(vz::db::Session &sitzung, const Textstapel &stapel, bool leeren);

// Reads the per-person file `datei` of the folder `datordner` into the
// cursors; the file that cannot be read: "Fehler beim Öffnen des
// Buchungsstapels", the cursors unchanged.
vz::db::Result<Textstapel> terminaldateiLesen(vz::db::Session &sitzung, const QString &datordner, const QString &datei,
                                              const Terminalquellen &quellen, const Terminaleinstellungen &e,
                                              bool leeren);

// After the batch's save committed: the lines not taken, as they were in the
// file, into `<file name>_rest` + eight unique digits + ".txt" in `datordner`
// (CR LF, the file's own bytes). Answers the new file's name; "" when there
// were none.
vz::db::Result<QString> restzeilenSchreiben(const QString &datordner, const QString &datei,
                                            const QList<Terminalzeile> &fehler);

} // namespace vz::stap
