#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class cmdbutton;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// The composing form of team lists `stteliue`, "Zusammenstellen Teamlisten":
// every list in number order with a check box, the fields of the shown list,
// its section list (sort number, then section number), and the buttons "Neu",
// "Kopieren", "Speichern" (F10), "Löschen", "Drucken", "AO-Kombination" and
// "Abbrechen" (Escape). No toolbar. What it writes goes through
// programs/planutil/teamlisten.h, one level per action: a new list or copy with
// its sections, a change of the list row, the deletion of every ticked list.
// A double click on a section opens `veplanteli` in this form's session.
// Program right `stteliue`; a read-only right disables "Neu", "Kopieren",
// "Speichern", "Löschen" and F10 (printing and "AO-Kombination" stay).
class stteliue : public frmbasisform {
    Q_OBJECT
public:
    explicit stteliue(QWidget *parent = nullptr);
    ~stteliue() override;

    bool Init() override;

    // "N" new list, "K" copy, "B" the shown list.
    QString cModus;

    Q_INVOKABLE void Neu();
    Q_INVOKABLE void Kopieren();
    // False when the checks refuse or the write is refused (the mask keeps
    // what was typed).
    Q_INVOKABLE bool Speichern();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Drucken();
    Q_INVOKABLE void AoKombination();
    // Shows the list of the current row of the list of lists (mode "B").
    Q_INVOKABLE void maskefuellen();
    // Opens the entry form for the current row of the section list.
    Q_INVOKABLE void abschnittOeffnen();

    // After the staff-team lookup took `team`: its vehicle team, group and
    // leader fill the fields that are empty.
    void teamGewaehlt(const QString &team);
    // After the works lookup took a works: "Daten Betrieb übernehmen" on.
    void betriebGewaehlt();

    // The list numbers of the ticked rows, top to bottom.
    QStringList markierteListen() const;

    olelistbox *oleListen = nullptr;
    olelistbox *oleAbschnitte = nullptr;
    QCheckBox *chkAlle = nullptr;
    QCheckBox *chkBetrieb = nullptr;
    QLabel *labModus = nullptr;
    QLineEdit *getNr = nullptr;
    QLineEdit *getBez = nullptr;
    vz::kl::suchenfeld *getFirm = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    vz::kl::suchenfeld *getTeamp = nullptr;
    vz::kl::suchenfeld *getTeamf = nullptr;
    vz::kl::suchenfeld *getGrup = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butKopieren = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butLoeschen = nullptr;
    cmdbutton *butDrucken = nullptr;
    cmdbutton *butAo = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    bool listenFuellen(int zeile);
    void abschnitteFuellen();
    // Mode "N" with the fields cleared (also at start without lists under a
    // read-only right, where "Neu" does nothing).
    void neuBeginnen();
    void modusSetzen(const QString &modus);
    void maskeLeeren();
    void schluesselZeigen(vz::kl::suchenfeld *f, const QString &schluessel);
    bool nurLesen() const;

    QString m_quelle; // the list shown when "Kopieren" was pressed
    QString m_gezeigt; // the list shown in mode "B"
};

// Enters stteliue in the table of forms.
void stteliueAnmelden();
