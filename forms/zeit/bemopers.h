#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/mtutil/mtperiodenwerte.h"

#include <QDate>
#include <QVariant>

class cmdbutton;
class labfuehrungstext;
class QComboBox;
class QLineEdit;
class QTableWidget;

// One person's period values of a closed period (`bemopers`, "Personen
// Monatsübersicht") and their split or addition (`bemospli`, "Zeitkonten
// Buchen"). Both work in the caller's open tables: the current session when
// they are opened. Entered in the table of forms as `bemopers` with the
// period's first day, the new flag, the caller's session (not used: the
// current one) and the person's row of the month overview's person array
// (the name in column 1, `pers_nr` in column 8; a text is taken as the
// `pers_nr`).
void bemopersAnmelden();

// The person's row of the month overview as `bemopers` takes it as its fourth
// argument: the name in column 1 and the person number in column 8.
QVariantList bemopersPersonenzeile(const QString &pcName, const QString &pcPers_nr);

class bemopers : public frmbasisform {
    Q_OBJECT
public:
    bemopers(const QDate &pdDatum, const QString &pcPers_nr, const QString &pcName = {}, QWidget *parent = nullptr);
    ~bemopers() override;

    bool Init() override;
    // Steps 2 and 3 of the opening: the balance and the account rows again.
    void fuellen();
    // "Umbuchen" for the current row, "Hinzufügen"; true after a save.
    Q_INVOKABLE bool Umbuchen();
    Q_INVOKABLE bool Hinzufuegen();

    const MtPersonenmonat &daten() const { return m_daten; }

    labfuehrungstext *labName = nullptr;
    labfuehrungstext *labSaldo = nullptr;
    QLineEdit *txtSaldo = nullptr;
    labfuehrungstext *labUebertrag = nullptr;
    QLineEdit *txtUebertrag = nullptr;
    QTableWidget *grdKonten = nullptr;
    labfuehrungstext *labResturlaub = nullptr;
    QLineEdit *txtResturlaub = nullptr;
    cmdbutton *butUmbuchen = nullptr;
    cmdbutton *butHinzufuegen = nullptr;
    cmdbutton *butOk = nullptr;

private:
    QDate m_datum;
    QString m_pers_nr;
    QString m_name;
    MtPersonenmonat m_daten;
};

class bemospli : public frmbasisform {
    Q_OBJECT
public:
    // Splitting the value of `quelle` (an account of `mtPersonenmonat`), or
    // adding when `quelle` is empty.
    bemospli(const QDate &pdDatum, const QString &pcPers_nr, const MtPeriodenkonto &quelle, bool plNeu,
             QWidget *parent = nullptr);
    ~bemospli() override;

    bool Init() override;
    // "Weiter": the save; closes with true when saved.
    Q_INVOKABLE void Weiter();
    // A row's account (by number) and its value in hours, as typed: a value
    // above 24 is refused ("Der Wert darf 24,00 nicht übersteigen!") and the
    // previous one stays; when splitting, a row with an account lowers the
    // source by the increase. False when refused.
    bool setKonto(int zeile, const QString &zkto_nr);
    bool setWert(int zeile, double stunden);
    double quellwert() const { return m_quellwert; }
    bool gespeichert() const { return m_gespeichert; }

    labfuehrungstext *labQuelle = nullptr;
    QLineEdit *txtQuelle = nullptr;
    QLineEdit *txtQuellwert = nullptr;
    QTableWidget *grdZiele = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    QComboBox *kontoFeld(int zeile) const;
    void quelleZeigen();

    QDate m_datum;
    QString m_pers_nr;
    MtPeriodenkonto m_quelle;
    bool m_neu;
    double m_quellwert = 0;
    QList<MtUmbuchungsziel> m_ziele;
    bool m_gespeichert = false;
};
