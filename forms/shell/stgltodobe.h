#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class QComboBox;
class getcombobox;
class getdatum;
class getkontroll;
class getmemo;
class gettext20;
class labfuehrungstext;

// Form stgltodobe, "Aufgaben Details": one task of table gltodo, the detail
// of the task list stgltodo, in the list's open tables. Mode "N" (setting
// `StammdatenModus`) makes a new task: its number is the highest + 1 (taken
// again inside the save, so that two workstations never save the same
// number, and handed back in ToAwKey); the creator is the logged-in user
// (setting `kennwort`), the creation day today. Mode "B" edits the task the
// list stands on; creator, creation day and `gruppe` stay.
//
// The fields: the subject ("Text", a list of the subjects used so far into
// which a new one can be typed), "Beschreibung", "erledigt %" (0, 25, 50, 75,
// 99, 100), "Priorität" (niedrig 1, normal 5, hoch 9), "Gruppe" (the groups
// used so far, or a new one), "Erledigen von" (the users of gluser by name,
// storing the user id), the box "erledigt" and the done date "erledigt am ".
// Choosing 100 % ticks the box and sets the date to today, any other value
// clears both; ticking the box sets 100 % and today, clearing it 0 % and no
// date. An edited task that is saved ticked gets today as its done date.
class stgltodobe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stgltodobe(QWidget *parent = nullptr);
    ~stgltodobe() override;

    labfuehrungstext *labBetreff = nullptr;
    QComboBox *cboBetreff = nullptr;
    labfuehrungstext *labText = nullptr;
    getmemo *edtText = nullptr;
    labfuehrungstext *labErledigt = nullptr;
    getcombobox *cboErledigt = nullptr;
    labfuehrungstext *labPrior = nullptr;
    getcombobox *cboPrior = nullptr;
    labfuehrungstext *labGruppe2 = nullptr;
    QComboBox *cboGruppe2 = nullptr;
    labfuehrungstext *labGruppe = nullptr;
    gettext20 *getGruppe = nullptr;
    labfuehrungstext *labAnUser = nullptr;
    getcombobox *cboAnUser = nullptr;
    getkontroll *chkErledigt = nullptr;
    labfuehrungstext *labErlDatum = nullptr;
    getdatum *getErlDatum = nullptr;

    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    // Puts the focus on the subject once the form shows.
    bool unmodal() override;

    // The percent done chosen, and the priority (1, 5, 9).
    int erledigt() const;
    int prioritaet() const;

private:
    void listenLesen();
    void erledigtGewaehlt();
    void erledigtAngeklickt();
    void setzeErledigt(int prozent, bool haken, const QDate &datum);
};
