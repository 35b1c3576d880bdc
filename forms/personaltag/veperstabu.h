#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/personaltag/tagesbuch.h"

#include <QDate>

class cmdbutton;
class labfuehrungstext;
class QComboBox;
class QLineEdit;

// The stamp dialog of the staff day book (`veperstabu`, "Zeit einfügen" /
// "Zeit löschen"): one stamp of a person, day and key inserted or deleted by
// the stamp rule of ptStempelAendern. It runs in the day book's session and
// only stages: the day book saves the stamp with its recalculated day in one
// transaction. Program right `vehauptbuchung` ("Weiter" only with full
// rights).
class veperstabu : public frmbasisform {
    Q_OBJECT
public:
    veperstabu(const QString &pcPers_nr, const QDate &pdDatum, int pnTaste, PtStempelModus modus,
               const QString &pcUhrzeit = QStringLiteral("  :   "), QWidget *parent = nullptr);
    ~veperstabu() override;

    bool Init() override;
    // "Weiter": the time checked ("Bitte geben Sie eine Uhrzeit ein!", the
    // hour and minute notices), the stamp staged, the dialog closed; false
    // when refused (the dialog stays open).
    Q_INVOKABLE bool Weiter();
    // "Abbrechen": ToAwKey emptied, closed without a change.
    Q_INVOKABLE void Abbrechen();
    bool bestaetigt() const { return m_bestaetigt; }

    labfuehrungstext *labUhrzeit = nullptr;
    QLineEdit *getUhrzeit = nullptr;
    QComboBox *cboTag = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    QString m_pers_nr;
    QDate m_datum;
    int m_taste;
    PtStempelModus m_modus;
    bool m_bestaetigt = false;
};
