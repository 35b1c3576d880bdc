#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vz::office {

// The command texts handed to the office programs (the spreadsheet and the
// word processor): a command word with its arguments, in the notation of the
// old macro languages. The texts are read here and nowhere evaluated: a
// command runs only when its word stands in the fixed table of the program
// that receives it; values are literals only (texts, numbers, logical
// values), never names of variables or expressions.
//
// An entry is one or more bracketed statements, "[FileOpen .Name = "a.docx"]
// [EditGoTo .Destination = "ANREDE"]", or one statement without brackets
// ("AnwVollbild()"). A statement is a command, optionally behind a condition:
//     if ExistingBookmark("NAME") then Bold 1
//     if AppMinimize() = 0 then AppMinimize
// A command is its word, optionally followed by arguments in parentheses,
// and arguments without them; arguments are separated by commas or blanks:
//     Insert "Text"                 positional text
//     CharLeft 3                    positional number
//     EditBookmark .Name = "A", .Delete    named value and a flag
//     FileNew Template:="a.dotx", NewTemplate:=0
//     DateiÖffnen(DateiName:"a.doc")
//     FileOpen("a.sam" 1 "")
// A text is written in double quotes; a double quote inside it is written
// twice. A number has digits with an optional sign and decimal point; .T.
// and .F. are the logical values.

struct BefehlsWert {
    enum class Art { Keiner, Text, Zahl, Logisch };
    Art art = Art::Keiner;
    QString text;  // Text
    double zahl = 0; // Zahl
    bool logisch = false; // Logisch

    // The value as a text: a text as it is, a number in C notation, a
    // logical value as "1" or "0".
    QString alsText() const;
    // The value as a number: a number, a logical value as 1 or 0, a text that
    // holds a number; nullopt otherwise.
    std::optional<double> alsZahl() const;
};

struct BefehlsArgument {
    QString name;   // named arguments: the name without "." and ":" ("Name"); empty for positional ones
    bool nurName = false; // a flag such as ".Delete": a name without a value
    BefehlsWert wert;
};

struct BefehlsAufruf {
    QString wort;
    QList<BefehlsArgument> argumente;

    // The value of the named argument (names compared without regard to
    // case), or nullptr.
    const BefehlsWert *benannt(const QString &name) const;
    // Whether the flag (or a named argument) of that name is given.
    bool hat(const QString &name) const;
    // The positional arguments in order.
    QList<BefehlsWert> positionen() const;
};

struct Anweisung {
    std::optional<BefehlsAufruf> bedingung; // "if <call> [= <zahl>] then"
    std::optional<double> vergleich;        // the number after "=", when given
    BefehlsAufruf befehl;
    QString text; // the statement as written (for messages)
};

// Reads an entry into its statements. False, with a German message naming
// the entry in `*fehler`, when it cannot be read.
bool befehleLesen(const QString &eintrag, QList<Anweisung> *anweisungen, QString *fehler);

// Reads a procedure call "name(argument, ...)" with literal arguments (an
// empty list may be left out). False when the text is anything else.
bool aufrufLesen(const QString &text, BefehlsAufruf *aufruf);

// `wert` as a text literal of a command: in double quotes, each double quote
// inside written twice, so that the value cannot end the command's text.
QString befehlsText(const QString &wert);

} // namespace vz::office
