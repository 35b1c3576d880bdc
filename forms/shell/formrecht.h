#pragma once

#include <QString>

#include <functional>
#include <optional>

// The program right a form tests when it loads, until the base form of the
// form framework takes this over: the `glprog` row of `typ` "PROG" whose
// `name` is the form's program name in upper case, cut or padded with blanks
// to 10 characters, gives a position in setting `rechteprog`. "0" or blank
// there refuses the form with "Sie haben keine Berechtigung für diesen
// Programmteil !"; "1" opens it read only; any other digit, no row, or setting
// `keinpasswort` "1" opens it fully. An empty setting `user_nr` (nobody logged
// in) refuses the form without a message.

enum class Formstatus { Verweigert, Lesen, Voll };

// Finds the `byte` of the `glprog` row of `typ` "PROG" and the name given
// (already upper case and 10 characters); no value when there is no row. The
// data sessions work installs the look-up in table `glprog`; until then every
// program has no row, so the forms open fully.
using glprogAbfrage = std::function<std::optional<int>(const QString &name)>;
void setGlprogAbfrage(glprogAbfrage abfrage);

// The name as `glprog` holds it: upper case, cut or padded to 10.
QString glprogName(const QString &cprogrammname);

// Tests the right of `cprogrammname` (showing the refusal with glMeldung).
Formstatus formRechtPruefen(const QString &cprogrammname);
