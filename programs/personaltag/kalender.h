#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// The person year calendar without widgets: the day a point of the year grid
// stands for, the marks of a year and the range rule of "Buchen" and
// "Löschen" that every planning calendar shares.

// Day `tag` of month `monat` in `jahr`; invalid for a day the month does not
// have (30 February, 31 April, 29 February outside a leap year), which leaves
// the date field it goes to empty.
QDate ptKalenderTag(int jahr, int monat, int tag);

// The extent of one label of the grid: where it starts and how far it reaches
// (a month label's top and height, a day label's left and width).
struct PtKalenderAusdehnung {
    int anfang = 0;
    int laenge = 0;
    bool enthaelt(int wert) const { return wert >= anfang && wert <= anfang + laenge; }
};

// Month and day (1-based) of the point: the first month label whose vertical
// extent holds its y, the first day label whose horizontal extent holds its
// x. None when the point lies outside the label rows or columns.
struct PtKalenderZelle {
    int monat = 0;
    int tag = 0;
};
std::optional<PtKalenderZelle> ptKalenderZelle(const QList<PtKalenderAusdehnung> &monate,
                                               const QList<PtKalenderAusdehnung> &tage, const QPoint &punkt);

// The marks of a year's days: "Sa", "So", and "Fe" for a holiday (over the
// weekend mark where both fall on a day).
QString ptKalenderMarke(const QDate &tag, const QList<QDate> &feiertage);

// The range rule of a planning run: an empty date, a range of more than 366
// days (bis − von above 365), a start more than 730 days before `heute` or an
// end before the start answer "Bitte überprüfen Sie die Datumsfelder!";
// an empty answer lets the run go on.
QString ptKalenderBereichPruefen(const QDate &von, const QDate &bis, const QDate &heute);
