#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QDate>

class cmdbutton;
class labfuehrungstext;
class QLineEdit;

// The move dialog of the staff day book (`betaumbu`, "Zeitkonto"): part of a
// day value moved onto another account of kind 2 or 4. It answers in
// ToAwKey: the target account padded to 10 and the value to move ("###.##",
// ptUmbuchungText), or "" without a target or for 0. The value is in the
// source's shown unit; it is rounded by that unit (whole minutes, cents for €
// and pEh; h,mm checked for minutes above 59) and may not exceed the
// available value. Program right `veauftueab`.
class betaumbu : public frmbasisform {
    Q_OBJECT
public:
    betaumbu(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto_nr, double pnWert,
             QWidget *parent = nullptr);
    ~betaumbu() override;

    bool Init() override;
    // The target account: kind 1 is refused with "Zeikonten vom Typ Standard
    // dürfen hier nicht gebucht werden!", an account not of kind 2 or 4 (or
    // unknown) with "Fehlt !!!"; the field is emptied then. True when taken.
    bool setZiel(const QString &pcZkto_nr);
    // "Weiter": false (the dialog stays open) when the value is refused.
    Q_INVOKABLE bool Weiter();
    Q_INVOKABLE void Abbrechen();

    QLineEdit *getZkto_NrOrg = nullptr;
    labfuehrungstext *labZktoOrg = nullptr;
    QLineEdit *getWertOrg = nullptr;
    QLineEdit *getZkto_Nr = nullptr;
    labfuehrungstext *labZkto = nullptr;
    QLineEdit *getWert = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    std::optional<std::pair<int, int>> konto(const QString &nr, QString *bez = nullptr) const; // kind, format

    QString m_zkto_nr;
    double m_wert;
    int m_format = 0;
};
