/*
 * Converts a batch number into the form its table stores and back; a number from 1 to 999999
 * written by the first function reads back equal through the second.
 */
#include "programs/stapelutil/stapelnummer.h"

namespace vz::stap {

QVariant stapelFeldwert(const QString &tabelle, qint64 stapel)
{
    const QString name = tabelle.trimmed().toLower();
    if (name == QLatin1String("mob_disp"))
        return QStringLiteral("%1").arg(stapel, 6, 10, QLatin1Char('0'));
    if (name == QLatin1String("mob_stapel_korr"))
        return QString::number(stapel);
    return stapel;
}

std::optional<qint64> stapelAusFeld(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    bool ok = false;
    qint64 zahl = 0;
    if (wert.typeId() == QMetaType::QString) {
        const QString text = wert.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        zahl = text.toLongLong(&ok);
    } else if (wert.typeId() == QMetaType::Double) {
        const double d = wert.toDouble();
        zahl = static_cast<qint64>(d);
        // A fraction fails this comparison: 12.5 is cut to 12, which is not 12.5, so the field
        // counts as unreadable instead of being rounded to batch 12.
        ok = static_cast<double>(zahl) == d;
    } else {
        zahl = wert.toLongLong(&ok);
    }
    if (!ok || zahl < 1 || zahl > 999999)
        return std::nullopt;
    return zahl;
}

} // namespace vz::stap
