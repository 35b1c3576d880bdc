/*
 * Converts between colours and texts such as "45,100,160", refusing whatever is not three numbers
 * from 0 to 255.
 */
#include "platform/uiwidgets/farbtext.h"

#include <QStringList>

namespace vz::ui {

std::optional<QColor> farbeAusText(const QString &text)
{
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 3)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const QString t = teile.at(i).trimmed();
        // At most three digits keeps toInt from overflowing; "256" passes here and is refused by
        // the range test below, "+5" by the digit test.
        if (t.isEmpty() || t.size() > 3)
            return std::nullopt;
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        rgb[i] = t.toInt();
        if (rgb[i] > 255)
            return std::nullopt;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QString farbeAlsText(const QColor &farbe)
{
    return QStringLiteral("%1,%2,%3").arg(farbe.red()).arg(farbe.green()).arg(farbe.blue());
}

} // namespace vz::ui
