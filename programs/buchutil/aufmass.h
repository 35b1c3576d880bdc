#pragma once

// The measurement formula of a fixed-price position: each non-empty line of
// the memo is one arithmetic expression over decimal numbers (comma or point),
// blanks, "+", "-", "*", "/" and parentheses with the usual precedence; its
// value rounded to two decimals by the system's one rounding; the position's
// quantity is the sum of the lines. The text is parsed here and never run.

#include <QString>
#include <QStringList>
#include <QVector>

namespace vz::buch {

struct Aufmasszeile {
    int zeile = 0;    // its line number in the memo, from 1
    QString text;     // the line as typed, without surrounding blanks
    bool ok = false;
    double wert = 0;  // rounded to two decimals when ok
    QString fehler;   // German description of the failure when not ok
};

struct Aufmass {
    QVector<Aufmasszeile> zeilen; // the non-empty lines in order
    bool ok = true;               // every line computed
    double menge = 0;             // the sum of the lines' values when ok

    bool leer() const { return zeilen.isEmpty(); }
    // The descriptions of the failed lines, one per line ("Zeile 2: …").
    QStringList fehler() const;
};

// One expression: its value unrounded, or the description of what is wrong
// with it (an unknown character, a missing operand or parenthesis, a division
// by zero).
struct Formelwert {
    bool ok = false;
    double wert = 0;
    QString fehler;
};
Formelwert formelAuswerten(const QString &zeile);

// The whole memo (lines split at CR, LF or CR LF).
Aufmass aufmassBerechnen(const QString &formel);

// The sub lines shown under a position's row: per non-empty line the line,
// " = " and its value with two decimals and the decimal comma; a failed line
// shows only its text.
QStringList aufmassAnzeige(const Aufmass &aufmass);

} // namespace vz::buch
