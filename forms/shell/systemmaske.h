#pragma once

#include "klassen/projekt/startmaskebasis.h"

#include <QDate>

class cbobuchungsjahr;

// The first day of the current month, set by the entry "Saldenvorträge" just
// before it opens the balance carry-over form `vevsal`, which reads it while
// it is open; invalid while no such entry runs.
extern QDate dZeitwertvortrag;

// The start mask of the system program (VR_SYSTEM), subtitle
// "Einstellungen": the panel behind every form with the column of main
// entries ("Allgemein", "Haushalt", "Zeitvorgaben", "System", "Beenden"),
// their flyouts, the business-year list and the picture of the system
// program. No entry tests a right of its own: every form tests its program
// right when it loads. The forms are opened through vz::kl::oeffneForm; a
// form not part of this version says so in one line.
//
// The year list is enabled from the start for every user. A switch neither
// logs in again nor checks the data's version nor opens the time
// preprocessing: the user and his rights stay as they were, also when the
// chosen year's user table does not know him. `lfdJahr` becomes true only for
// a past year whose last preprocessed day lies before its business-year end.
class systemmaske : public startmaskebasis {
    Q_OBJECT

public:
    explicit systemmaske(QWidget *parent = nullptr);
    ~systemmaske() override;

    // Fills the year list and arranges the members.
    bool Init();
    void Resize() override;

    labfuehrungstext *labJahr = nullptr;
    cbobuchungsjahr *cboBuchungsJahr = nullptr;
    QLabel *imgLogo = nullptr;

    // "Benutzer": the user administration, then, when it left setting
    // `toRepoSeek` at "VORJAHR", the setting emptied and the users copied
    // into the previous business years (bhUserVorjahre).
    static void benutzer();
};

// Enters the flyouts of the system start mask (by their class names); the
// mask does it when it is made. Calling it again changes nothing.
void systemmaskeFlyoutsAnmelden();

// "Allgemein" (second level).
class systemmaske_allgemein : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_allgemein(QWidget *parent = nullptr);
};

// "Tätigkeiten" of "Allgemein" (third level).
class systemmaske_allgemein_taetigkeiten : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_allgemein_taetigkeiten(QWidget *parent = nullptr);
};

// "Zeitvorgaben" (second level).
class systemmaske_zeitvorgaben : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_zeitvorgaben(QWidget *parent = nullptr);
};

// "System" (second level).
class systemmaske_systemprogramme : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_systemprogramme(QWidget *parent = nullptr);
};
