#pragma once

#include "platform/uiwidgets/widgetformrunner.h"

#include <QDate>

class QCalendarWidget;
class QPushButton;

// Form glkalender, "Datum auswählen": choosing a date on a calendar of three
// months side by side (the month of the date being chosen first). The date
// being chosen starts as the date given, or today for an empty one. A click
// on a day makes it the date being chosen, a double click (or Enter) chooses
// it and closes the form. "Weiter" closes with the date being chosen;
// "Abbrechen", Escape and the close button with the date given (an empty date
// when none was given).
class glkalender : public vz::ui::DialogForm {
    Q_OBJECT

public:
    explicit glkalender(const QDate &datum = {}, QWidget *parent = nullptr);

    // The date being chosen.
    QDate datum() const { return m_datum; }
    // The value of the form once it has closed.
    QDate ergebnis() const { return m_ergebnis; }

    // A click on a day, and a double click.
    void tagGewaehlt(const QDate &tag);
    void tagAngenommen(const QDate &tag);
    void Weiter();
    void Abbrechen();
    void escape() override { Abbrechen(); }

    QCalendarWidget *kalender[3] = {};
    QPushButton *butWeiter = nullptr;
    QPushButton *butAbbrechen = nullptr;

private:
    // Shows the three months from the month of `erster` and marks the date being chosen.
    void zeigen(const QDate &erster);

    QDate m_datum;
    QDate m_zurueck;
    QDate m_ergebnis;
    QDate m_ersterMonat;
};

// Runs glkalender through the form runner and answers its value.
QDate glkalenderWaehlen(const QDate &datum);
