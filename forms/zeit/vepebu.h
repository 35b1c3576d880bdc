#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/mtutil/mtbuchungszeitraum.h"

#include <QDate>

class butweiterabbrechen;
class getcbojahr;
class getcbomonat;
class labfuehrungstext;
class QGroupBox;
class QTableWidget;

// The booking period and the weekly close (`vepebu`), entered in the table of
// forms: no argument (or any but "WZ") the booking period "Buchungszeitraum",
// "WZ" the weekly close "Abschluß Wochen / Zeiterfassung". "Weiter" (full
// program right only) runs the switch (mtBuchungszeitraumUmstellen) or the
// close (mtWochenabschlussWeiter) and closes the dialog whatever the outcome.
void vepebuAnmelden();

class vepebu : public frmbasisform {
    Q_OBJECT
public:
    explicit vepebu(const QString &pcArt = {}, QWidget *parent = nullptr);
    ~vepebu() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();

    // "WZ" or "B".
    QString cArt;
    // The new weekly period's last day (empty when it could not be found).
    QDate dNeuBisDat;

    // The closed (or last) period and, in the weekly close, the new one.
    QGroupBox *fraPeriode = nullptr;
    labfuehrungstext *labVon = nullptr;
    labfuehrungstext *labBis = nullptr;
    QGroupBox *fraNeu = nullptr;
    labfuehrungstext *labNeuVon = nullptr;
    labfuehrungstext *labNeuBis = nullptr;
    labfuehrungstext *labNeuerZeitraum = nullptr;
    getcbomonat *cboMonat = nullptr;
    getcbojahr *cboJahr = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    // The first day of the chosen month.
    QDate neuerBeginn() const;
    // The closed period's last day: the day before the chosen month.
    void bisAnzeigen();

private:
    QDate m_von;
};

// The grid of the weekly close's flags (`vepebukz`): the person rows, only
// "Buchen als" changes; Esc takes the flags.
class vepebukz : public frmbasisform {
    Q_OBJECT
public:
    explicit vepebukz(QList<MtWochenzeile> &zeilen, QWidget *parent = nullptr);
    ~vepebukz() override;

    bool Init() override;
    void escape() override;

    QTableWidget *grdZeilen = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QList<MtWochenzeile> &m_zeilen;
};
