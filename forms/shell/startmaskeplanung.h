#pragma once

#include "klassen/projekt/startmaskebasis.h"

#include <QString>

class QToolButton;
class cbobuchungsjahr;

// The start mask of the planning program (VR_PLANUNG): the panel behind every
// form with the program's entries, the business-year list and a row of
// picture buttons for the mobile links and the remote support.
//
// Entries (labstartmaske, level 1; each opens its form without arguments
// through vz::kl::oeffneForm):
//   "Auftragsplanung" (veplan; disabled with setting `planung` "0"),
//   "Anfragen" (veanüb; with settings `Webauftrag` and `Anfragen` both "0"
//     only "Das Modul Anfragen muss in den Programmeinstellungen
//     freigeschaltet werden!"),
//   "Schnellerfassung" (veauftff), "Personenübersicht" (vepersue),
//   "Mobile Geräte" (stunitue; disabled with `mobil` "0" unless one of the
//     mobile links is switched on), "Korrektur Belegleser" (vemokoscan),
//   "Team Listen" (stteliue), "Touren Buchen" (vetourbuch),
//   "Fuhrparkübersicht" and "Maschinenübersicht" (vefumaue with
//     cFumaSatzart "F" or "M" while it is open), "Programm verlassen".
//
// Picture buttons (shown and enabled only where their link is switched on;
// hidden ones are disabled too):
//   butSyncPB (`mobil_PB`): the synchronisation with "PB MoBeLe";
//   butSyncRedari (`mobil_REDARI`): the synchronisation with "REDARI Mobil";
//   butKorrWeb (either): the mobile batch overview mobstapue, the button
//     disabled while it is open;
//   butKorrOpticon (`mobil_Opticon`): the Opticon batch correction vemokoopti;
//   butTeamviewer (always): the remote-support program.
//
// The switches are read once, when the mask is made, after the installation
// memo and the mobile memo `info.mobmini` (plan_mobminiLesen) have been read
// into the settings.
//
// The year list is enabled for every user from the start; a switch neither
// logs in again nor checks the data's version, and opens the preprocessing
// form only for a past year whose `vvdat` lies before its business-year end.
class startmaskeplanung : public startmaskebasis {
    Q_OBJECT

public:
    explicit startmaskeplanung(QWidget *parent = nullptr);

    void Resize() override;

    cbobuchungsjahr *cboBuchungsJahr = nullptr;
    QLabel *Image1 = nullptr;
    QToolButton *butSyncPB = nullptr;
    QToolButton *butSyncRedari = nullptr;
    QToolButton *butKorrWeb = nullptr;
    QToolButton *butKorrOpticon = nullptr;
    QToolButton *butTeamviewer = nullptr;

    // The actions of the entries and buttons, as their clicks run them.
    void Anfragen();
    // The synchronisation with a mobile system: "PB" (Varerarez) or "REDARI".
    void synchronisieren(const QString &system);
    void korrekturWeb();

protected:
    // The installation's import program `std_mobimport` of the folder of
    // setting `fxppfad`, run with the system word and the number of days (0);
    // returns once it has ended.
    virtual void mobimportAusfuehren(const QString &system);

private:
    // A picture button; `ersatz` is its caption where the picture is missing.
    QToolButton *bildKnopf(const QString &name, const QString &bild, const QString &ersatz, const QString &tipp);
    void knopfSchalten(QToolButton *knopf, bool an);
};
