#include "programs/buchutil/schnellerfassungeintrag.h"

#include <QList>

namespace vz::buch {

QList<QDate> Schnellerfassungseintrag::tage() const
{
    QList<QDate> out;
    if (!datum.isValid())
        return out;
    out << datum;
    if (bisDatum.isValid())
        for (QDate d = datum.addDays(1); d <= bisDatum; d = d.addDays(1))
            out << d;
    return out;
}

} // namespace vz::buch
