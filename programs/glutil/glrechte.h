#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// The rights tests and the single-key readers of the settings memos.
//
// The logged-in user's rights are three texts of 254 characters in the
// settings (`rechteprog`, `rechtefunk`, `rechteausw`), one character per
// position; the positions of programs and functions come from `glprog.byte`,
// those of report groups from `glregr.byte`. Positions count from 1; a
// position outside the text reads as a blank.
//   rechteprog  "0" or blank: no access, "1": read only, any other: full access
//   rechtefunk  only "2" (full right) and "9" (all rights) allow; the whole
//               value "*" (exactly that one character) allows every function
//   rechteausw  every character but "0" and blank allows
// The rights form writes "2", "1" and blank; "9" stands only in the built-in
// administrator's settings.

enum class Programmrecht { Kein, Lesen, Voll };

// The character at `position` (from 1) of a rights text; a blank outside it.
QChar glRechteZeichen(const QString &rechte, int position);

// The rules above for one position of a rights text.
Programmrecht glProgrammrechtAus(const QString &rechteprog, int position);
bool glFunktionsrechtAus(const QString &rechtefunk, int position);
bool glAuswertungsrechtAus(const QString &rechteausw, int position);

// The function right `pnFunktion` (1 to 254) of the logged-in user (setting
// `rechtefunk`). With plMitMeldung a refusal is also shown with glMeldung as
// "Sie haben keine Berechtigung für diese Funktion !"; without it (the usual
// case when a control is enabled or disabled) nothing is shown.
bool glFunktionenRechte(int pnFunktion, bool plMitMeldung = false);

// The report-group right at `position` (`glregr.byte`) of the logged-in user
// (setting `rechteausw`).
bool glAuswertungsRecht(int position);

// The name of a program or form as `glprog.name` holds it: upper case, cut or
// padded with blanks to 10 characters.
QString glProgName(const QString &name);

// The `byte` of the `glprog` row of `typ` "PROG" and the name given (see
// glProgName); no value when there is no such row. A read that fails is
// reported with glError and gives no value.
std::optional<int> glProgByte(vz::db::Session &session, const QString &name);

// The program right of the logged-in user for the program or form `name`:
// full with setting `keinpasswort` "1" or when `glprog` has no row for it,
// otherwise the digit of `rechteprog` at the row's `byte`.
Programmrecht glProgrammRecht(vz::db::Session &session, const QString &name);

// ---- single keys of the settings memos -------------------------------------
// A memo is read as its lines (CR LF, LF or CR end a line; a line longer than
// the memo width of 255 characters wraps at the last blank within it, else by
// a hard cut), each trimmed. The first line whose key - the text before its
// first "=", trimmed, or the whole line when it holds no "=" - equals the key
// asked for, without regard to case, decides: its value is the text after the
// first "=", trimmed, or "" when the line holds no "=". A line whose key only
// begins with the key asked for (`emailtrenner` for `email`) is another key
// and does not count.

// The value of `key` in a memo text.
QString glMemoWert(const QString &memo, const QString &key);

// The value of `pcWasDenn` in the installation memo `info.mini`; "" when
// there is none (no row, no such field, no such key, no current session).
// Reads the table through the current data session.
QString glMiniWert(const QString &pcWasDenn);

// The value of `pcWasDenn` in the memo `mini` of the user whose `user_nr`
// equals `pcUser_nr` exactly (trailing blanks aside); "" when there is none.
// For the user id "*" (the built-in administrator) it answers "*" without
// reading.
QString glUserMiniWert(const QString &pcUser_nr, const QString &pcWasDenn);

// Whether a works or office list (keys one per line, lines ended by carriage
// returns or line feeds, as `user_firm_nr` and `rechteaemt` hold them) holds
// the key: a whole line equal to it, blanks at either end aside. An empty key
// is in no list. The rights form, the rights tests of the domain rules and the
// lists of the lookups share this one test.
bool listeEnthaelt(const QString &liste, const QString &schluessel);
