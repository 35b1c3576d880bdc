/*
 * Works out which calendar days a quick entry covers and narrows a range of several days to those
 * with missing time. One query fetches the whole span between the earliest and latest day; the
 * days themselves are then picked in memory.
 */
#include "programs/buchutil/schnellerfassungeintrag.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace vz::buch {

QList<QDate> Schnellerfassungseintrag::tage() const
{
    QList<QDate> out;
    if (!datum.isValid())
        return out;
    if (bisDatum.isValid() && bisDatum < datum)
        return out; // an end before the start: no day
    out << datum;
    if (bisDatum.isValid())
        for (QDate d = datum.addDays(1); d <= bisDatum; d = d.addDays(1))
            out << d;
    return out;
}

vz::db::Result<QList<QDate>> tageMitFehlzeit(vz::db::Session &s, const QString &pers_nr, const QString &fehlKonto,
                                            const QList<QDate> &tage)
{
    if (tage.size() <= 1)
        return tage;
    auto r = s.query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = ? AND \"zkto_nr\" = ? AND "
                       "\"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\", \"vz_recno\""),
        {pers_nr.trimmed(), fehlKonto.trimmed(), *std::min_element(tage.begin(), tage.end()),
         *std::max_element(tage.begin(), tage.end())}));
    if (!r)
        return r.error();
    // Rows come sorted by day and record number, so the first one per day wins; a later row of
    // that day is ignored even when it is not 0.
    QHash<QDate, double> erster;
    for (const QList<QVariant> &z : r->rows)
        if (const QDate d = z.value(0).toDate(); !erster.contains(d))
            erster.insert(d, z.value(1).toDouble());
    QList<QDate> out;
    // A day without a row yields the hash's default 0 and drops out.
    for (const QDate &d : tage)
        if (erster.value(d) != 0)
            out << d;
    return out;
}

} // namespace vz::buch
