/*
 * Answers the year calendar's questions on plain values: which date a cell stands for, which cell
 * a point hits, how a day is marked and whether a range may run. The functions share no state.
 */
#include "programs/personaltag/kalender.h"

QDate ptKalenderTag(int jahr, int monat, int tag)
{
    return QDate::isValid(jahr, monat, tag) ? QDate(jahr, monat, tag) : QDate();
}

// Both ends of an extent count, so touching labels share a pixel and the earlier one wins: with
// extents 0+20 and 20+20, y = 20 gives month 1.
std::optional<PtKalenderZelle> ptKalenderZelle(const QList<PtKalenderAusdehnung> &monate,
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

QString ptKalenderMarke(const QDate &tag, const QList<QDate> &feiertage)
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

QString ptKalenderBereichPruefen(const QDate &von, const QDate &bis, const QDate &heute)
{
    // The validity tests are needed because daysTo answers 0 for an invalid date.
    if (!von.isValid() || !bis.isValid() || von.daysTo(bis) > 365 || von < heute.addDays(-730) || bis < von)
        return QStringLiteral("Bitte überprüfen Sie die Datumsfelder!");
    return {};
}
