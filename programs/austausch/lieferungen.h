#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}

// The data deliveries an installation takes in from its import folder
// (setting `importpfad`): requests (EXAUFT.DBF), the master data and the
// standing orders that the central installation hands out (STAMM.ZIP,
// DAUF.ZIP), the mobile batches (MOBIL.ZIP) and the movement data of the
// decentral stations (BEWEG*.ZIP); beside them the installation's fuel-data
// program and the three restores. The form `veimpo` shows the list and the
// folder and calls `importieren`; everything that decides and writes is here.
//
// Every delivery is taken whole or not at all: its writes run in one
// transaction level of the session given, and any failure (a member that does
// not read, a layout that differs, a table another workstation holds past the
// lock wait, a value a field refuses) rolls the level back and is shown after
// it, naming the delivery and the table. Archives are unpacked into a fresh
// private work folder inside the temporary folder (setting `tvtemppfad`),
// removed whatever happened. Messages are shown only when no level is open.
namespace vz::austausch {

// The keys of the import list.
inline constexpr const char16_t kAnfragen[] = u"exauft.dbf";
inline constexpr const char16_t kMobil[] = u"mobil.zip";
inline constexpr const char16_t kBewegung[] = u"beweg.zip";
inline constexpr const char16_t kStamm[] = u"stamm.zip";
inline constexpr const char16_t kDauer[] = u"dauf.zip";
inline constexpr const char16_t kSicherungListen[] = u"VR_Sicherung_Listen";
inline constexpr const char16_t kSicherung[] = u"VR_Sicherung";
inline constexpr const char16_t kMandant[] = u"MANDANTIMPORT";

inline constexpr const char16_t kAbgeschlossen[] = u"Datenübernahme abgeschlossen!";
inline constexpr const char16_t kKeinPfad[] = u"Sie müssen einen Pfad angeben!";
inline constexpr const char16_t kAlleWerke[] = u"Sie müssen sich mit einer gültigen Benutzerkennung anmelden!";
inline constexpr const char16_t kNichtAlleDateien[] = u"Es sind nicht alle Dateien zum Abgleich vorhanden!";
inline constexpr const char16_t kAbgleichFehlt[] =
    u"Der Abgleich der Bewegungsdaten ist in dieser Version nicht enthalten.";

// The master tables of STAMM.ZIP in the order they are taken (each as the
// member "dz" + name + ".dbf"), and the movement tables of a BEWEG*.ZIP
// (each "bw" + name + ".dbf").
const QStringList &stammtabellen();
const QStringList &bewegungstabellen();

struct Importeintrag {
    QString caption;    // shown
    QString schluessel; // the key; for the fuel data the program's path
};

// The import folder the form starts with: setting `importpfad` with "\"
// added when that folder exists, else "".
QString importordnerVorgabe();

// The installation's fuel-data program: the add-on program `<info.ort>_tankdaten`
// in the add-on folder below the base folder (glPfad("fxp\...")), as a path of
// this machine; "" when it is not there, and when `info.ort` has a folder
// part or ".." (such a name is never looked up).
QString tankdatenprogramm(vz::db::Session &sitzung);

// The import list, each entry under its condition (settings `zentrale` and
// `mobil`, the fuel-data program, `info.name1` beginning with TEST).
QList<Importeintrag> importliste(vz::db::Session &sitzung);

// The three restores are run by the service installed here (the restore of
// backups), with the entry's key; without one the entry says that it is not
// in this program.
using Sicherungseinleser = std::function<void(const QString &schluessel)>;
void setSicherungseinleser(Sicherungseinleser einleser);

// What one delivery did.
struct Lieferergebnis {
    bool uebernommen = false; // data was taken and committed
    QString hinweis;          // lines for the closing message ("" when none)
};

// The button "Import": the folder text trimmed and upper-cased ("" gives
// kKeinPfad), then each key of `schluessel` in the order given (the list's
// order). A delivery file that is missing gives "Die Datei <file> konnte nicht
// gefunden werden!"; kAbgeschlossen (with the delivery's hinweis) follows a
// delivery only when data was taken. The status text is cleared at the end.
void importieren(vz::db::Session &sitzung, const QString &ordner, const QStringList &schluessel);

// The deliveries one by one; each shows its own messages. `datei` and
// `archiv` are paths as the settings write them (glLokalerPfad).
//
// Requests: the first import after the previous business year was closed
// (its `jaab.funktion` character 3 "1", character 4 "0") empties `auft` and
// sets character 4; a stored request below status 5 is overwritten, one of
// status 5 or above stays, a new one is appended. The file's fields must be
// those of `auft` in order. After the commit the files EXAUFT.* of the import
// folder are deleted.
Lieferergebnis anfragenEinlesen(vz::db::Session &sitzung, const QString &datei);
// Master data: every member table that is a table of this database is taken
// for sole use, emptied and filled by name (`pers`: only the works of
// setting `user_firm_nr`); tables without a member keep their rows.
Lieferergebnis stammdatenEinlesen(vz::db::Session &sitzung, const QString &archiv);
// Standing orders: the member's order headers not yet stored are appended
// (fields by position; the member's layout must be that of `auftkopf`) and
// their numbers taken in the pool `auftkonr`; stored orders stay.
Lieferergebnis dauerauftraegeEinlesen(vz::db::Session &sitzung, const QString &archiv);
// Mobile batches: after the question (default No), heads and lines set by
// name, missing ones appended; a stored batch already booked (status 3) and
// its lines stay, and are named in the hinweis.
Lieferergebnis mobileStapelEinlesen(vz::db::Session &sitzung, const QString &archiv);
// Movement data: every BEWEG*.ZIP of the folder, unpacked and checked for its
// 21 members one after the other; the reconciliation is not in this version
// (kAbgleichFehlt per archive) and nothing is written. A folder without
// archives says nothing; one that is not there says that BEWEG.ZIP is not.
void bewegungsdatenEinlesen(vz::db::Session &sitzung, const QString &ordner);
// Fuel data: the fuel-data program started with the folder as its argument.
bool tankdatenEinlesen(vz::db::Session &sitzung, const QString &ordner);

} // namespace vz::austausch
