/*
 * Converts line ends in both directions without keeping state: zeilenendeVon must see the original
 * text before fuerEingabefeld unifies it, and ausEingabefeld needs that result.
 */
#include "forms/shell/textzeilen.h"

QString fuerEingabefeld(const QString &text)
{
    QString out = text;
    // The pair has to go first; otherwise "a\r\nb" would become "a\n\nb", with an extra empty
    // line.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString zeilenendeVon(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\r");
        if (text.at(i) == QLatin1Char('\n'))
            return QStringLiteral("\n");
    }
    return QStringLiteral("\r\n");
}

QString ausEingabefeld(const QString &feld, const QString &zeilenende)
{
    QString out = feld;
    if (zeilenende != QLatin1String("\n"))
        out.replace(QLatin1Char('\n'), zeilenende);
    return out;
}
