#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// The person year calendar without widgets (inline, so the year grid of the
// class library takes the same rules without linking the day library): the day a point of the year grid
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

// ---- definitions

inline QDate ptKalenderTag(int jahr, int monat, int tag)
{
    return QDate::isValid(jahr, monat, tag) ? QDate(jahr, monat, tag) : QDate();
}

inline std::optional<PtKalenderZelle> ptKalenderZelle(const QList<PtKalenderAusdehnung> &monate,
                                               const QList<PtKalenderAusdehnung> &tage, const QPoint &punkt)
{
    PtKalenderZelle z;
    for (qsizetype i = 0; i < monate.size() && z.monat == 0; ++i)
        if (monate[i].enthaelt(punkt.y()))
            z.monat = int(i) + 1;
    for (qsizetype i = 0; i < tage.size() && z.tag == 0; ++i)
        if (tage[i].enthaelt(punkt.x()))
            z.tag = int(i) + 1;
    if (z.monat == 0 || z.tag == 0)
        return std::nullopt;
    return z;
}

inline QString ptKalenderMarke(const QDate &tag, const QList<QDate> &feiertage)
{
    if (!tag.isValid())
        return {};
    if (feiertage.contains(tag))
        return QStringLiteral("Fe");
    if (tag.dayOfWeek() == Qt::Saturday)
        return QStringLiteral("Sa");
    if (tag.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("So");
    return {};
}

inline QString ptKalenderBereichPruefen(const QDate &von, const QDate &bis, const QDate &heute)
{
    if (!von.isValid() || !bis.isValid() || von.daysTo(bis) > 365 || von < heute.addDays(-730) || bis < von)
        return QStringLiteral("Bitte überprüfen Sie die Datumsfelder!");
    return {};
}
