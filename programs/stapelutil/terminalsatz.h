#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The records of the handheld terminals' files: one line a record, fields
// separated by TAB, Windows-1252, lines ending in CR LF or LF. This is the one
// parser of that format; the split into per-person files and the reader of a
// per-person file both take their lines from here.
//
// A line is read whole at any length. Each line gives either a record or its
// line number with a German reason; an empty line (or one of blanks only)
// gives neither and is left out. A line never ends the reading.
namespace vz::stap {

enum class Terminalsatzart {
    Arbeit,    // "1": a work line
    Fahrzeug,  // "3": one or two vehicle lines
    Ende,      // "4": the end of the day's work
    Leistung,  // "5": a service-catalogue line
    Material,  // "6": a material line
    Andere,    // any other first character of field 2: adds nothing
};

// How the terminals of an installation write their records. `Dauer`: a
// vehicle record names its vehicles by number alone (the kind comes from the
// vehicle register), carries the record's activity in field 5 and the use's
// duration in field 10, hundredths of an hour as a whole number (empty: 0).
enum class Terminalformat { Uhrzeiten, Dauer };

struct Terminalfahrzeug {
    QString satzart; // "F" or "M"; empty in the `Dauer` format (the number alone)
    QString nummer;  // up to 20 characters
    QString schluessel() const { return satzart + nummer; }
};

struct Terminalsatz {
    Terminalsatzart art = Terminalsatzart::Andere;
    QChar typ;        // the first character of field 2 as sent
    QString buchungsart; // field 2 whole (trimmed)
    QString persNr;   // field 1, trailing blanks removed
    QDate datum;      // field 3, characters 1 to 10
    QString uhrzeit;  // field 3, characters 12 to 16, "HH:MM" as sent (not rounded)
    QString auftNr, aartNr, kostNr, objeNr; // fields 4, 5, 8, 9
    QList<Terminalfahrzeug> fahrzeuge;      // fields 6 and 7 (vehicle records)
    QString karbNr, artiNr;                 // field 10 (service or material record)
    double menge = 0;                       // field 11 (material record), decimal comma
    int dauer = 0; // `Dauer` format, vehicle record: field 10, hundredths of an hour
};

struct Terminalzeile {
    int zeile = 0;   // line number in the file, from 1
    QByteArray roh;  // the line's bytes without its line end
    std::optional<Terminalsatz> satz;
    QString grund;   // why the line does not read; empty when it does
    bool gelesen() const { return satz.has_value(); }
};

// One line (its bytes without the line end) as record or reason.
Terminalzeile terminalzeileLesen(int zeile, const QByteArray &roh,
                                 Terminalformat format = Terminalformat::Uhrzeiten);

// Every line of a file's bytes, in file order; empty lines are left out (their
// numbers are skipped). A CR before the LF (and a last line without line end)
// is taken as the line end.
QList<Terminalzeile> terminalzeilenLesen(const QByteArray &inhalt,
                                         Terminalformat format = Terminalformat::Uhrzeiten);

// The lines of the bytes without parsing: each with its number, empty ones
// left out. The split needs only the person field of each.
QList<std::pair<int, QByteArray>> terminalzeilenTeilen(const QByteArray &inhalt);

// Field 1 of a line (the person number), trailing blanks removed; nothing when
// the line holds no TAB.
std::optional<QString> terminalPerson(const QByteArray &roh);

// The line of a reason in a message: "Zeile 12: <reason>".
QString terminalfehlerText(const Terminalzeile &z);

} // namespace vz::stap
