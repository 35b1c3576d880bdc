#pragma once

#include "programs/stapelutil/stapel.h"
#include "programs/umgebung/installation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class umgebung;

// How the correction form of a mobile batch behaves at an installation: the
// booking modes, the empty rows added at first reading, the hint in the
// booking text, the grids' columns, the standard pauses, the import program
// and the auto-booking hook. One struct for both generations; it is filled
// once when the form opens (`init_kunden`) and held until it closes.
//
// Where the values come from, in this order:
//   1. the defaults of the generation;
//   2. the older generation only: the row of the installation (setting `plz`)
//      in the one table of installations (`stapelregeln`);
//   3. every `mobil_*` setting whose value differs from its class default
//      (set by the ini file or a memo) replaces what 1 and 2 gave.
namespace vz::stap {

// Booking modes of a line, a staff row or a vehicle row.
inline constexpr QLatin1StringView kModusDauer{"DAUER"};              // the captured minutes
inline constexpr QLatin1StringView kModusZeitraum{"ZEITRAUM"};        // from and to time less the pause
inline constexpr QLatin1StringView kModusAuftragszeit{"AUFTRAGSZEIT"}; // a vehicle takes its line's times
inline constexpr QLatin1StringView kModusZeit{"ZEIT"};                // hours from the times when both are set

// The form properties that hold the settings (names as the form has them).
struct Stapeleinstellungen {
    QString buchmodus = QString(kModusDauer);     // lines and staff rows
    QString buchmodusfuhr = QString(kModusDauer); // vehicles (kind other than M)
    QString buchmodusmas = QString(kModusDauer);  // machines (kind M)
    QString dmyauftrag;                           // lines of this order are not booked
    int fumaappend = 1;        // empty vehicle rows added per line at first reading
    int artiappend = 3;        // empty material rows added per line at first reading
    bool fumagridnurdauer = false;
    QString hinweisgleichbuchtext = QStringLiteral("0"); // "0" … "3", see buchungstext()
    bool disptextanzeigen = false;
    bool gridpersreadonly = false;
    QString fxpautobuchung;    // auto-booking hook program, empty: none
    int zeitansicht = 0;       // 0 decimal hours, 1 h,mm
    QString zuschlagtag = QStringLiteral("1"); // "TAG": surcharges per person, day and account
    // Time accounts padded to 10 characters (device choices 1, 2, 11, 12).
    QString zkto_fehl1, zkto_fehl2, zkto_mehr1, zkto_mehr2;
    bool hinweisAusblenden = false; // setting `mobil_redari` "1"

    // What only the installation table sets (the older form's branches).
    QString importprogramm = QStringLiteral("std_pdaimport"); // run from the programs folder
    QString importmodus = QStringLiteral("PDA");              // its one mode word
    QString pause1, pause2;          // standard pause rules (`zpau`); "MOBIL" only when that rule exists
    bool pauseAusTagesmodell = false; // vehicle and work-line pauses from the staff's day model
    bool keineMaschinenpause = false; // machines take no pause
    bool wochentagsregel = false;     // Friday clears pause1, Saturday and Sunday both (when the first batch opens)
    bool personenFolgenZeilenzeiten = false; // staff rows take the from and to times typed into the line
    bool zeitauftragAlsZeitbuchung = false;  // lines of order "XX99" are read as "Buchung Zeit", the day view opens
    bool speichernVerwerfenAus = false;      // the toolbar's save and discard buttons are off
    bool fahrzeugeJeZeitstempel = false;     // the device's vehicle rows found by time stamp to the second
    bool objektSpaltenAus = false;           // work-line grid: object number and name hidden and off
    bool kostSpaltenAus = false;             // work-line grid: cost centre number and name hidden and off
    bool kmPauschalAus = false;              // vehicle grid: kilometre and flat-rate columns off
    bool nurFahrzeugeMitMinutenFolgen = false; // only vehicle rows with minutes take the line's times
    bool pauseInMinuten = false;             // the staff rows' total pause in minutes, not hours
    bool zuschlagErstePerson = false;        // "Zuschläge" takes the current line's first staff row
};

// The defaults of a generation (step 1 above).
Stapeleinstellungen stapelgrundeinstellungen(Generation generation);

// Applies the row of the installation to `e` (step 2 above); an installation
// without a row leaves `e` as it is.
void stapelregeln(vz::Installation installation, Stapeleinstellungen &e);

// The whole of `init_kunden`: defaults, the installation's row (older
// generation, installation from setting `plz`), then the `mobil_*` settings
// that differ from their class default. Mode texts in upper case, counts as
// numbers, the four accounts trimmed and padded (or cut) to 10 characters.
Stapeleinstellungen init_kunden(Generation generation, const umgebung &settings);
// The same over the running program's settings.
Stapeleinstellungen init_kunden(Generation generation);

// The grids' layout of the installation for the newer form, applied when its
// grids are set up (`init_kunden` leaves the newer form without an
// installation row; the older form has the layout in its row, and this
// changes nothing for it): 118 and 146 hide object and cost centre and turn
// km and flat rate off, 111 hides the cost centre; at 172 only vehicle rows
// with minutes take their line's times.
void grideinstellen(vz::Installation installation, Generation generation, Stapeleinstellungen &e);

// The standard pauses of the older form after the weekday rule for the batch
// day `tag` (the first batch opened): Friday clears pause1, Saturday and
// Sunday both; without the rule or with an invalid day nothing changes.
void wochentagsregelAnwenden(Stapeleinstellungen &e, const QDate &tag);

// The head fields the auto-booking hook is called with.
struct Autobuchungskopf {
    qint64 stapel = 0;
    QString unit_nr, pers_nr, username;
    QDateTime import_ts;
    QDate tag; // the batch day
};

// The arguments of the auto-booking hook, in their order. Older: device,
// person, user, the batch number as six digits, the import time stamp
// (dd.MM.yyyy HH:mm:ss) and the batch day (dd.MM.yyyy). Newer: device,
// person, the batch number, the batch day and "MOB_DISP_KORR" (the table of
// the work lines it works on).
QStringList autobuchungArgumente(Generation generation, const Autobuchungskopf &kopf);

} // namespace vz::stap
