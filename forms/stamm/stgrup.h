#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QStringList>

#include <optional>

class getgrid;
class getnummer;
class gettext50;
class QPushButton;

namespace vz::db {
class Session;
}
namespace vz::kl {
class suchenfeld;
}

// Form stgrup: the card of the groups (`grup`) of one kind, the kind letter
// passed by the entry that opens it: "A" order groups, "T" activity groups,
// "O" object groups, "K" cost-centre groups, "H" budget-post groups. The card
// shows, adds and navigates the groups of that kind only; the key is kind +
// number (20 characters, upper case). The members are picked through the
// kind's lookup (suchenauftragneu, suchenaart, suchenobjeeinzeln, suchenkost,
// suchenhhst) and listed with their names; a member is listed once. They are
// stored in `beweg`, each key at its full width followed by CR, in list
// order, as the readers of the groups compare them.
//
// Kind "T": the activity lists of orders (rows whose number is an order
// number, written by the order's activity form) are not shown, and a new group
// may not take an order's number. A group of kind "T" that a team, a team
// list, an order, a plan or a request names is not deleted. Saves and
// deletions are mirrored to the web database by kind and number.
class stgrup : public frmstammdaten {
    Q_OBJECT

public:
    explicit stgrup(const QString &art, QWidget *parent = nullptr);
    ~stgrup() override;

    getnummer *getGrup_nr = nullptr;
    gettext50 *getBez = nullptr;
    vz::kl::suchenfeld *getMitglied = nullptr;
    getgrid *grdMitglieder = nullptr;
    QPushButton *cmdHinzufuegen = nullptr;
    QPushButton *cmdEntfernen = nullptr;

    QString art() const { return m_art; }
    // The members listed, as keys without trailing blanks.
    QStringList mitglieder() const;
    // Adds the member the lookup holds (nothing when it holds none or the
    // member is listed already).
    void mitgliedHinzufuegen();
    void mitgliedEntfernen(int zeile);

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool Neu() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
    bool CursorFuellen() override;

private:
    // The navigation combo and the main table's filter: the groups of the
    // kind (kind "T" without the orders' lists). False after a message.
    bool listenFuellen();
    // The name of a member (inside: none when no record holds it); nothing
    // after the message of a read failure.
    std::optional<std::optional<QString>> mitgliedName(vz::db::Session &sitzung, const QString &nr) const;
    void zeileAnhaengen(const QString &nummer, const QString &name);

    QString m_art;
};

// Enters stgrup in the table of forms (the kind as its first argument).
void stgrupAnmelden();
