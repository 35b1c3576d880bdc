#pragma once

#include <QString>

class QMenuBar;

// The main menu START_PLANUNG of the planning program: the pads "Datei",
// "Bearbeiten", "Programme", "Fenster" and "?".
//
//   Datei:      "Drucker einrichten...", "Export Mobil", "Beenden"
//   Programme:  "Auftragsplanung" (veplan), "Periodenübersicht" (vepeab with
//               false, an empty date, "" and ""), "Einstellungen" (the system
//               program, logged in as the same user), "DB-Mobil/Scan löschen"
//               (vedelpack with "SCAN")
//   ?:          "Inhalt", "Suchen...", "Handbuch PDF", "Änderungen Update
//               4.8", "Taschenrechner", "Info...", "Download Fernwartung",
//               "Fernwartung starten" (enabled only while gast_2005.exe lies
//               in the working folder; tested each time the pad opens)
void start_planung(QMenuBar *leiste);

// The actions of the menu's bars, also for the start masks that offer them.

// "Export Mobil": installations with postal code 135, 145 or 151 open the
// export form veexposql1 in its mobile mode ("MOB"), all others the older
// export form veexposql.
void planungExportMobil();
// "Einstellungen": with the program right of "VR_SYSTEM", starts the system
// program "vr_system" of the programs folder (setting `prgpfad`) without
// waiting, with the user id (setting `kennwort`) and the data folder
// (setting `datenpfad`) as its arguments and the password on its channel (a
// user logged in by the account name hands over none, and the system program
// runs its own login). False when the right is missing or the program cannot
// be started (both reported).
bool planungEinstellungen();
// "Download Fernwartung" and "Fernwartung starten" (and the start mask's
// TeamViewer picture): opens TeamViewerQS.exe of the working folder through
// the desktop; without the file "Fernwartungsprogramm TeamviewerQS.EXE ist
// nicht vorhanden!".
void fernwartungStarten();
// "Handbuch PDF": the program manual "handbuch.pdf" of the folder "docs"
// below the working folder (its message when the file is missing).
void handbuchZeigen();
// "Änderungen Update 4.8": opens update48.pdf of the working folder; nothing
// happens when it is missing.
void aenderungenUpdate48();
