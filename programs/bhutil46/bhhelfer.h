#pragma once

#include <QDate>
#include <QString>

// Small procedures of the domain rules that forms of many subsystems call:
// rights to an office or a works, team members as a text list, one field of a
// separated text, the names of the mail methods, the saving notice, the error
// hooks of guarded statements, the sole-use test of a table, the yearly
// readings of a vehicle and the move of a vehicle to the other kind.
// (bhUserVorjahre, bhuservorjahre.h; bhPruefRecht, klassen/projekt; the
// transient status text bhWartenFenster, bhwartenfenster.h.)

// ---- rights ------------------------------------------------------------------

// True when setting `rechteaemt` is exactly "*", the office number is empty,
// or one line of `rechteaemt` is the office number (listeEnthaelt). Otherwise
// false, with `pcMitMeldung` after "Sie haben keine Berechtigung für dieses
// Amt !".
bool bhAmtsRechte(const QString &pcAemt_nr, bool pcMitMeldung);

// Restricts the works list of an order form to the works of the logged-in
// user: the working cursor `curTempFirm` of the current session (made from
// `firm` with `bez`, `firm_nr`, `xhhst_nr` and a number `lok`, ordered by
// `firm_nr`, when it is not open) keeps the rows whose `firm_nr` is a line of
// setting `user_firm_nr` (listeEnthaelt) with `lok` 1; the others are removed.
// A user with all works ("*") keeps every works.
void bhFirmCheck();

// ---- lists and texts -----------------------------------------------------

// The members of team `pcKey`, each line ended by a carriage return: with
// "PERS" the staff of `tepe`, `pers_nr` (10 characters), trimmed `name1`,
// ", ", trimmed `name2`; with "FUMA" the vehicles of `tefm`, `fuma_nr` (20
// characters), trimmed `bez1`, ", ", trimmed `bez2`. Members whose person or
// vehicle is missing are left out; "" when none is found.
QString bhTeamErmitteln(const QString &pcWas, const QString &pcKey);

// Field `pnSpalte` (from 1) of `pcWert` split at the one-character separator
// `pcTrenner`, trimmed, its first and last characters removed when it begins
// with a double quote; the last field runs to the end, a text without
// separator is its own field 1; "" for a field that does not exist.
QString bhHohleDaten(const QString &pcTrenner, int pnSpalte, const QString &pcWert);

// The name of a mail method code of setting `email`: "1" and "11" "Interner
// SMTP Server", "2" "MAPI Schnittstelle", "3" "Mailto", "4" "Outlook", "5"
// "Outlook 365", any other "".
QString bhMailArt(const QString &pcArt);

// The notice "Daten werden gespeichert!" (glspeichern).
void bhspeicherntext();

// ---- error hooks of guarded statements --------------------------------------

// Marks the caller's flag: `lFehler` becomes true. Always true.
bool bhUseerror(int nError, bool &lFehler);

// Sets `ToAwKey` to "ERROR" and shows, for 1, the message of a quantity
// formula that failed to compute, for 2 the message of attachments over the
// size limit, each followed by `pcDetail` (the failing statement's
// description); any other value sets `ToAwKey` back to "" and shows nothing.
void bhError(int pnWas, const QString &pcDetail = {});

// Tests whether table `pcDbf` can be taken for the sole use of this
// workstation now: another workstation writing it ("Datei wird zur Zeit noch
// von anderen Bentuzern verwendet.", the reason glErrorHandling leaves in
// `ToAwKey` for error 3) gives "Datei " + the name in upper case + two
// carriage returns + the reason, `ToAwKey` cleared, and false; a table the
// database does not hold is reported with its message and false. Sole use
// holds only within a transaction level, so the table is not kept for sole
// use afterwards; with `plClose` false it is opened (shared) in the current
// data session when it is not open there.
bool bhExclErr(const QString &pcDbf, bool plClose);

// ---- vehicles and machines -----------------------------------------------

// The yearly readings of a vehicle (32 characters): positions 1-8 kilometres
// and 9-16 hours of its carry-over row (`fumakost.kz` "Ü") dated 1 January of
// the year, 17-24 and 25-32 those of the row dated 31 December; each a whole
// number right-aligned, blanks when zero or when the row is missing (of two
// rows of one day the later one).
struct bhFumaStaende {
    double kmAnfang = 0, stdAnfang = 0, kmEnde = 0, stdEnde = 0;

    QString text() const;
    static bhFumaStaende lesen(const QString &text);
};
QString bhFumaKmStdStand(const QString &pcSatzart, const QString &pcFuma_nr, int pnJahr);

// Moves vehicle or machine `pcFuma_nr` from kind `pcSatzartAlt` to
// `pcSatzartNeu` in every table that holds it (`tefm`, `fumavesa`,
// `fumateda`, `fumawart`, `fumaanla`, `fumakalk`, `fumaklar`, `fumakost`,
// `auftkopf`, `auftdisp`, `auftfuma`, `auftplan` and last `fuma`), in one
// transaction of a data session of its own. When any of these tables already
// holds rows of the new kind and number (rows another vehicle of that kind
// and number left behind would merge into it), nothing changes and the German
// line names the table; the check runs again inside the save, under the
// number lock of (fuma, new kind and number). A save that fails is reported
// and changes nothing. True only after the move, with "Der Eintrag wurde in
// die Fahrzeugübersicht verschoben" (new kind "F") or "...
// Maschinenübersicht ..."; the calling overview reads its rows again.
bool bhFumaSatzartUpd(const QString &pcSatzartAlt, const QString &pcFuma_nr, const QString &pcSatzartNeu);
