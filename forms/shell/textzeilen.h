#pragma once

#include <QString>

// Texts of the system end their lines with CR LF or CR (memo fields, the
// history); the edit fields of the screen work with LF. These move a text
// into an edit field and back without changing the line ends of the lines
// the user did not touch.

// CR LF and CR become LF.
QString fuerEingabefeld(const QString &text);
// The line end the text uses: CR LF, CR or LF, whichever comes first; CR LF
// for a text without one.
QString zeilenendeVon(const QString &text);
// The LF of an edit field's text become `zeilenende`.
QString ausEingabefeld(const QString &feld, const QString &zeilenende);
