#pragma once

class QMenuBar;

// The main menus of the small programs of the system. Each has the pads
// "Datei", "Bearbeiten", "Programme", "Fenster" and "?"; "Programme" opens
// what the program's start mask opens.

// START_BUCHEN, the booking program: "Leistungserfassung" (veauftff).
void start_buchen(QMenuBar *leiste);
// STARTMAIL, the mail service program: "E-Mail Dienst starten" (vestartmail)
// and "Einstellungen" (syinfomail).
void startmail(QMenuBar *leiste);
// START_AUFTRAG, the request client: "Anfragen" (veanüb).
void start_auftrag(QMenuBar *leiste);
// START_REPORT, the report program's menu: "Listen / Auswertungen" (glrepo).
void start_report(QMenuBar *leiste);
