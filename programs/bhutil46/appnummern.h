#pragma once

#include <QString>

// The number procedures of the application object (oApp): every form draws
// order and invoice numbers through these, and the application object
// forwards its methods of the same names to them.
//
// The invoice number pool `rechkonr` holds one row per invoice number (unique
// tag `rechkonr_3`) with the flag `belegt` (0 free, 1 taken); the lowest free
// number is always drawn first. A number is taken at once in a transaction
// level of its own, by one statement that changes the row only while it is
// still free (PostgreSQL: rows another workstation is taking at the same
// moment are skipped, FOR UPDATE SKIP LOCKED), so no number is handed out
// twice. When no number is free the pool grows under the pool's number lock
// (other workstations that find no free number wait, bounded, and then draw
// from what was added), so that two workstations never add the same numbers:
// by 10000 numbers (1 to 10000) when it is empty, else by the 501 numbers
// above its highest. A draw inside a save never waits for the numbers other
// saves hold, so saves that draw at the same time never wait for each other.
// Lock waits are bounded; a wait that runs out is reported with the German
// lock message.
//
// They work in the current data session; boxes are shown only while no
// transaction level is open (otherwise the text goes to the log book).

// bhNeueAuftragsnummer(pcWie, pcNummer).
QString NeueAuftragsnummer(const QString &pcWie = QStringLiteral("E"), const QString &pcNummer = QString());

// bhNeueAuftragsNummerVerwerfen(pcWie, pcAuftragsnummer).
bool NeueAuftragsnummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer);

// Draws the lowest free invoice number and marks it taken. 0, after the
// message, when the data layer failed (no number is then taken).
qint64 NeueRechnungsnummer();

// Gives a taken invoice number back (free again, and drawn first next time).
// A number that is not taken shows "Die Rechnungsnummer ", the number
// right-aligned in 20 characters, " ist noch nicht vergeben !" and answers
// false; nothing changes. False also when the data layer failed (after its
// message).
bool NeueRechnungsnummerVerwerfen(qint64 pnRechnungsnummer);
