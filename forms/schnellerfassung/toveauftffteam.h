#pragma once

#include "klassen/glforms/frmbasisform.h"

class QTreeWidget;
class cmdbutton;

// The quick entry's team picker: works in the quick entry's open tables over
// its team list `curPersonen` (active, person, name), where the preset person
// (the quick entry's) can be neither unticked nor removed. Persons are added
// one by one through the person selection, a staff team's members through the
// team selection; a person already listed is not added twice. "Weiter", Esc
// and the close box leave the list for booking; "Abbrechen ohne Buchen" puts
// "NEIN" into `ToAwKey`, and the quick entry books nothing.
class toveauftffteam : public frmbasisform {
    Q_OBJECT
public:
    toveauftffteam(std::shared_ptr<vz::db::Session> sitzung, const QString &pcPersNr, QWidget *parent = nullptr);

    bool Init() override;

    // Adds a person (ticked) unless listed; the name ">>>>> Fehlt <<<<<" for
    // a number not in the staff table. False after the message of a refusal.
    bool personHinzufuegen(const QString &persNr);
    Q_INVOKABLE void personenEinfuegen();
    Q_INVOKABLE void teamEinfuegen();
    Q_INVOKABLE void personEntfernen();
    Q_INVOKABLE void abbrechenOhneBuchen();

    QString persnr;
    QTreeWidget *grdPersonen = nullptr;
    cmdbutton *cmdEinfuegen = nullptr;
    cmdbutton *cmdEntfernen = nullptr;
    cmdbutton *cmdTeam = nullptr;
    cmdbutton *cmdWeiter = nullptr;
    cmdbutton *cmdAbbrechen = nullptr;

private:
    void anzeigen();
    bool m_anzeigen = false;
};

// Enters `toveauftffteam` in the table of forms: it runs in the session of
// the active form (the quick entry).
void toveauftffteamAnmelden();
