#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace vz::db {
class Session;
} // namespace vz::db

// What the date and bank controls call of other parts of the system. The
// calendar form and the bank selection form live in form libraries above the
// controls, so they are installed here by the program. The holiday of a date
// is the time-accounting procedure mtFeiertag (programs/mtutil/mtstamm.h).
namespace vz::kl {

// ---- the calendar of the calendar buttons -----------------------------------

// Opens the calendar form modally with a date (empty allowed) and answers the
// date chosen, or on cancel the date given.
using Kalenderwahl = std::function<QDate(const QDate &datum)>;
// The desktop programs install the calendar form "Datum auswählen"
// (glkalenderWaehlen, forms/shell/glkalender.h); an empty function removes it.
void setKalenderwahl(Kalenderwahl wahl);
// The calendar installed; without one the date given comes back unchanged,
// as from a cancelled calendar.
QDate kalenderWaehlen(const QDate &datum);

// ---- the bank selection "Auswahl Banken" -------------------------------------

// Called with the search mode (1 bank code, 2 BIC, 3 name) and the search
// text; leaves in the setting ToAwKey the bank code written with 8 places
// followed by blzid written with 6 places (the bank's name may follow), or ""
// when nothing was chosen. The caller clears ToAwKey after reading it.
using Bankauswahl = std::function<void(int modus, const QString &such)>;
// Installs the selection form of the master data (the list `tobankaw`,
// which the programs install at start); an empty function puts the stand-in
// below back.
void setBankauswahl(Bankauswahl auswahl);
// Runs the installed selection. The stand-in, where no selection form is
// installed, shows no list: it matches the search text (trimmed, upper case, a
// trailing "*" added unless it has one; "*" and "?" as wildcards) against the
// bank code written with 8 places (mode 1), the BIC (mode 2) or the upper-case
// name (mode 3) of the table `bank` of the current data session; no match
// gives "Es wurden keine Banken gefunden !" and "", exactly one its key
// followed by its name, several "Es wurden mehrere Banken gefunden - bitte
// die Suche eingrenzen !" and "".
void tobankaw(int pnModus, const QString &pcSuch);

// ---- holidays ------------------------------------------------------------------

// Whether `zkal` holds any row with this date, of any region.
bool zkalHatDatum(vz::db::Session &sitzung, const QDate &datum);

} // namespace vz::kl
