#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

// Text, number, date and money helpers of the global procedure library.

// Scrambles a text character by character: every character is taken as its
// Windows-1252 code c and replaced by the character of code 256 - c (code 0
// stays 0, code 128 stays 128). The substitution is its own inverse and keeps
// the length. The five codes that Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the characters U+0081, U+008D, U+008F, U+0090
// and U+009D, so that scrambling "s", "q", "p" or "c" (which give those codes)
// and scrambling again gives the text back. A character outside the code page
// becomes "?" first.
QString glCrypt(const QString &cText);

// The same substitution on bytes that already are Windows-1252 (log records).
QByteArray glCryptBytes(QByteArrayView bytes);

// ---- Texts ----------------------------------------------------------------

// The text for a field of a ";"-separated record or a list cell: every NUL
// character and every carriage return becomes a blank, every line feed is
// removed and every ";" becomes a blank (a CR LF line break gives one blank).
QString glMemofilter(const QString &pmMemo);

// The text cleaned for one field of a line of the mobile export: glMemofilter,
// leading and trailing blanks removed, every "'" removed, every line feed,
// carriage return and double quote replaced by a blank, and every
// two-character sequence backslash-r and backslash-n replaced by a blank.
QString glSonderzeichen(const QString &pcString);

// The text cleaned for a column of the web database: leading and trailing
// blanks removed, every "'" removed, every line feed, carriage return and
// double quote replaced by a blank, and every four-character sequence
// backslash, r, backslash, n removed (the request feedback and the plan texts).
QString glZeichenFilter(const QString &pcText);

// The text with a carriage return in place of every eighth blank, so that
// each line holds eight words (every blank counts, also a second one in a row).
QString glTextUmbrechen(const QString &pcText);

// ---- Key memos -------------------------------------------------------------
// A key memo lists keys of one kind, one per line, in the order they were
// added: the members of a group (`grup.beweg`), the entries of a team-list
// section (`teliposi.inhalt`).

// The memo of `keys`: each key without its trailing blanks, padded with blanks
// to `breite` characters (a longer key is kept whole) and ended by a carriage
// return. Empty keys are left out; the order and duplicates stay.
QString glSchluesselmemo(const QStringList &keys, int breite);

// The keys of a memo in stored order: lines end at CR, CR LF or a lone LF;
// each key loses its trailing blanks (leading ones stay); empty and blank
// lines are skipped; duplicates stay.
QStringList glSchluesselLesen(const QString &memo);

// Whether the memo lists `key`, compared without trailing blanks on either
// side; an empty key is never listed.
bool glSchluesselEnthalten(const QString &memo, const QString &key);

// True when the first character is a digit 0 to 9; false otherwise, also for
// an empty text.
bool IsNumeric(const QString &pcValue);

// ---- Rounding -------------------------------------------------------------
// All three round half away from zero on the decimal text of the number (see
// vz::runden in platform/core/runden.h), exactly for any finite value.

// `pnWert` rounded to `pnStellen` decimals: 0.125 gives 0.13, -0.125 gives
// -0.13, 2.5 with 0 decimals gives 3. A negative number of decimals counts as 0.
double glRound(double pnWert, int pnStellen = 2);

// Hours rounded to whole minutes: the minutes pnWert × 60 rounded to a whole
// number, divided by 60, with no further rounding (7 hours 30.5 minutes,
// 7.50833..., give 451 minutes, 7.51666...; the literal 7.5083 is 450.498
// minutes and gives 450).
double glTimeExact(double pnWert);

// glTimeExact rounded with glRound to `pnStellen` decimals (7.50833... gives
// 7.52).
double glTimeRound(double pnWert, int pnStellen = 2);

// ---- Dates ----------------------------------------------------------------

// The number of the last day of dDate's month (28 to 31); 0 for an empty date.
int glEom(const QDate &dDate);
// The last day of dDate's month as a date (the form with lMitDatum true); an
// empty date for an empty date.
QDate glEomDatum(const QDate &dDate);

// The calendar months from the month of dVonDatum to the month of dBisDatum,
// both counted, days ignored: (year to - year from - 1) × 12
// + (13 - month from) + month to. 0 or less when dBisDatum lies in an earlier
// month; 0 when either date is empty.
int glDifInMonate(const QDate &dVonDatum, const QDate &dBisDatum);

// Hours between two clock times "HH:MM": each time in minutes is its first two
// characters × 60 plus its last two characters (read as numbers, as far as
// they hold digits); when the hour of cEnde is less than the hour of cBeginn,
// the end lies on the next day (1440 minutes added). 22:00 to 06:00 gives 8,
// 10:30 to 10:15 gives -0.25.
double glStd(const QString &cBeginn, const QString &cEnde);

// ---- Money ----------------------------------------------------------------

// Converts an amount between the former national currency and the euro with
// the factor of the installation record (`info.euro`): either national units
// per euro (1 or more) or its inverse (below 1). pnWie 1 converts into euro
// (factor >= 1: divided, below 1: multiplied), any other pnWie out of euro
// (>= 1: multiplied, below 1: divided). The result is rounded with glRound to
// pnNK decimals.
// pnFaktor is the field `info.euro`, or no value when the installation record
// has no row: then "Datei Info konnte nicht gelesen werden!" is shown and the
// result is 0. A factor of 0 (the empty field) shows
// "Das Feld Euro ist nicht gefüllt!" and gives 0.
double glEuroUmrechnen(double pnWert, std::optional<double> pnFaktor, int pnWie = 1, int pnNK = 2);

// glEuroUmrechnen with the factor of setting `euro`, the copy of `info.euro`
// that every program takes at start-up and at the business-year switch (an
// empty setting is an empty factor).
double glEuro(double pnWert, int pnWie = 1, int pnNK = 2);

// An amount as words for payment documents, rounded to cents.
// pnWie 2: each digit of the whole part as its word ("NULL", "EINS", "ZWEI",
// "DREI", "VIER", "FÜNF", "SECHS", "SIEBEN", "ACHT", "NEUN"), joined by " - ";
// 1000 gives "EINS - NULL - NULL - NULL".
// pnWie 1 (and any other value): the whole part in German words, in capitals
// ("EINHUNDERTDREIUNDZWANZIG", "EINE MILLION ZWEITAUSENDEINS", "NULL");
// from a million million on, the digits are written as with pnWie 2.
// In both forms, when the cents are not 0, three blanks, the cents as two
// digits and "/100" follow (123.05 with pnWie 2:
// "EINS - ZWEI - DREI   05/100"). A negative amount begins with "MINUS"
// (followed by " - " with pnWie 2, a blank otherwise).
QString glBetragInWorten(double pnBetrag, int pnWie = 1);

// ---- Numbers as text ------------------------------------------------------

// The whole number nZahl (rounded half away from zero first) with leading
// zeros to nAnzahl characters: 42 with 5 gives "00042". A negative number
// keeps its sign in front, counted in the width (-42 with 5 gives "-0042").
// A number with more digits than nAnzahl is given whole, never cut (the text
// is then longer than nAnzahl). Empty for NaN and infinities.
QString glVornullen(double nZahl, int nAnzahl);

// A colour number as "r,g,b": r = the number modulo 256, g = the number
// divided by 256 (whole part) modulo 256, b = the number divided by 65536
// (whole part). 255 gives "255,0,0", 65536 gives "0,0,1".
QString ZahlToRGB(qint64 pnZahl);

// A number of eight digits made from the current time (the milliseconds since
// midnight, vz::Clock) that differs from pcNr; when it equals pcNr, the next
// millisecond's number is taken.
QString glEindeutigeNummer(const QString &pcNr);

// ---- Others ---------------------------------------------------------------

// Sets the logical setting `zwischensumme` (subtotals in printouts). Always true.
bool glZwischensumme(bool plDrucken);

// Do nothing; always true.
bool glMD(const QString &cVerz);
bool glRD(const QString &cVerz);

// The German IBAN of an account: "DE", the two check digits of ISO 13616
// (MOD 97-10), the bank code pcBLZ and the account number padded with zeros to
// 10 digits ("DE89370400440532013000"). The inputs are trimmed. Refused, with
// "" as result, when the BIC has neither 8 nor 11 characters, the bank code is
// not 8 digits or the account number is empty, not digits or longer than 10:
// one line for each, the value followed by " - Ungültige BIC - 8 oder 11 Stellen",
// " - Ungültige BLZ - 8 Stellen" or " - Ungültige Kontonummer" and a carriage
// return, shown with glFehler. A BIC whose country (positions 5 and 6) is not
// "DE" shows "Länderkennzeichen konnte nicht ermittelt werden für Prüfziffer!"
// and gives "".
QString glIBAN(const QString &pcBIC, const QString &pcKto, const QString &pcBLZ);

namespace vz {

// A date as the data settings write it. Today this is always dd.mm.yyyy (the
// default data settings); once the data settings exist, this is the one place
// to make it follow their date format.
QString datumText(const QDate &date);


// The text without leading and trailing blanks, as the xBase trim does; line
// breaks and other white space stay.
QString ohneRandBlanks(const QString &text);

} // namespace vz
