#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QDate>
#include <QMap>

class butweiterabbrechen;
class getdatumkalender;
class labfuehrungstext;
class labrahmentext;
class QLineEdit;

// Form vekennzahl, "Kennzahlen": how many orders of each kind are in which
// state, how many requests in which state, and how many booking lines of each
// cost kind fall into the period "von" - "bis" (both included). Opened with
// "K" from the standard toolbar; "J" shows the figures before the year-end
// closing with the orders that pass into the next year (any other mode is
// "K"). The period starts as the business year of info.jaabdatum; leaving
// either date field counts the bookings again. Everything is counted by the
// database (programs/austausch/kennzahlen.h); the form writes nothing. Its
// program right is that of VETODO.
class vekennzahl : public frmbasisform {
    Q_OBJECT

public:
    explicit vekennzahl(const QString &pcWas = QStringLiteral("K"), QWidget *parent = nullptr);

    bool Init() override;

    // Counts the bookings of the period and shows them (the never shown
    // button butAnzahl).
    Q_INVOKABLE void butAnzahl();

    // The display field of a figure by its name ("SayDaufGesamt").
    QLineEdit *anzeige(const QString &name) const;

    QString cWas;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    labfuehrungstext *LabHinweis = nullptr;
    labrahmentext *labAuftrag = nullptr;
    labfuehrungstext *labFjahr = nullptr;
    labfuehrungstext *labFjahrJahr = nullptr;
    butweiterabbrechen *butweiterabbrechen1 = nullptr;

private:
    QLineEdit *feld(const char *name, int x, int y);
    void zeigen(const char *name, qint64 wert);
    bool auftraegeZeigen();
    bool anfragenZeigen();

    QMap<QString, QLineEdit *> m_felder;
};

// Enters vekennzahl in the table of forms (its one argument the mode).
void vekennzahlAnmelden();
