#pragma once

// What the spreadsheet and the word-processor hand-over share (gltk, gltv):
// the pieces of inserted texts, bookmark names, the dispatcher of command
// texts and the hand-over of finished files to the desktop.

#include "platform/office/befehlstext.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::glhandover {

// The pieces of an inserted text: at most 190 characters each, the text cut
// after characters 190, 380, ..., except that a CR LF is never cut: where it
// would be, the piece ends before the CR. An empty text is one empty piece.
QStringList stuecke(const QString &text);

// A bookmark name trimmed and in upper case.
QString marke(const QString &name);

// A library procedure called from a command text: its arguments are the
// literals of the text. False when the arguments do not fit the procedure.
using Prozedur = std::function<bool(QStringList &queue, const QList<vz::office::BefehlsWert> &argumente, bool *ergebnis)>;

// The dispatcher of the procedure libraries: a text whose first two
// characters are `praefix` (in any case) is the call of a procedure of
// `tabelle` (keys in lower case); a text beginning with "[" is appended to
// the queue; anything else, and a call that names no procedure of the table
// or has arguments it does not take, shows "Das ist kein gültiger Befehl !",
// CR LF and the text through glFehler and answers false.
bool befehlAusfuehren(QStringList &queue, const QString &text, QLatin1String praefix,
                      const QHash<QString, Prozedur> &tabelle);

// Argument helpers for the procedure tables: the argument `n` as a text, a
// logical value or a number (nullopt when missing or of another kind).
std::optional<QString> text(const QList<vz::office::BefehlsWert> &a, int n);
std::optional<bool> logisch(const QList<vz::office::BefehlsWert> &a, int n);
std::optional<double> zahl(const QList<vz::office::BefehlsWert> &a, int n);

// Hands each file to the desktop, to be opened with the program the desktop
// has for it. False, after glFehler with `nichtGestartet`, CR LF and the
// desktop's reason, when the desktop refuses one.
bool zeigen(const QStringList &dateien, const QString &nichtGestartet);

} // namespace vz::glhandover
