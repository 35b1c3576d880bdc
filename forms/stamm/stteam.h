#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QStringList>

class getgrid;
class getnummer;
class gettext100;
class QPushButton;

namespace vz::kl {
class suchenfeld;
}

// The team cards: sttepe, "Teams" of persons (`tepekopf` with the members in
// `tepe`: the person and the team-leader mark; the team's vehicle team by
// suchentefmkopf and its activity group by suchengrup of kind "T", each of
// which must exist), and sttefm, "Teams" of vehicles and machines
// (`tefmkopf` with the members in `tefm`: kind and vehicle, by suchenfuma).
// One card over a description (Teamart). The key is `team_nr` (10
// characters, upper case); a member is picked through the lookup and added
// with "Hinzufügen", once per team; the members are written with the team in
// the card's one save, and deleted with it. A staff team that a tour names,
// a vehicle team that a staff team or a tour names, is not deleted.
class stteam : public frmstammdaten {
    Q_OBJECT

public:
    struct Teamart {
        QString form;
        QString kopf;       // the team table
        QString mitglieder; // the member table
        QString wort;       // the record's word in the delete message
        bool personen;      // members are persons (else vehicles)
    };
    static Teamart personal();
    static Teamart fahrzeuge();

    explicit stteam(const Teamart &art, QWidget *parent = nullptr);
    ~stteam() override;

    getnummer *getTeam_nr = nullptr;
    gettext100 *getBez = nullptr;
    // staff teams: the vehicle team and the activity group
    vz::kl::suchenfeld *getTefm = nullptr;
    vz::kl::suchenfeld *getGrup = nullptr;
    vz::kl::suchenfeld *getMitglied = nullptr;
    getgrid *grdMitglieder = nullptr;
    QPushButton *cmdHinzufuegen = nullptr;
    QPushButton *cmdEntfernen = nullptr;

    // The members listed: person numbers, or kind + vehicle number.
    QStringList mitglieder() const;
    // The team-leader mark of list row `zeile` (staff teams).
    void setTeamleiter(int zeile, bool leiter);
    void mitgliedHinzufuegen();
    void mitgliedEntfernen(int zeile);

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool Neu() override;
    bool Verwerfen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
    bool CursorFuellen() override;

private:
    vz::db::Cursor *mitgliedtabelle() const;
    void zeileAnhaengen(const QString &art, const QString &nummer, const QString &name, bool leiter);
    // The member rows of team `code` removed from the buffered member table.
    bool mitgliederEntfernen(const QString &code);
    bool mitgliederSchreiben();

    Teamart m_art;
};

// Enters sttepe and sttefm in the table of forms.
void stteamAnmelden();
