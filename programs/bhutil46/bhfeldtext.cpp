/*
 * Formats numbers for text fields of a given width and reads numbers back out of fixed columns of
 * a text line.
 */
#include "programs/bhutil46/bhfeldtext.h"

#include "platform/core/xbild.h"

#include <QRegularExpression>

#include <cmath>

QString bhFeldBetrag(double wert, int breite)
{
    // Three places go to the comma and two decimals: width 10 gives seven digits before it, and
    // widths below 4 still keep one.
    const int ganz = qMax(1, breite - 3);
    vz::XbildFormat format;
    format.point = u',';
    format.separator = u'.';
    return vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); },
                           vz::splitXbild(QString(ganz, u'#') + QStringLiteral(".##")), format);
}

QString bhFeldGanz(double wert, int breite, bool nullLeer)
{
    const double gerundet = std::round(wert);
    // Tested after rounding, so 0.4 is left blank as well.
    if (nullLeer && gerundet == 0)
        return QString(breite, u' ');
    return vz::xbildStr([gerundet](int d) { return vz::xbildRounded(gerundet, d); }, breite, 0);
}

double bhFeldWert(QStringView text, int von, int breite)
{
    if (von < 1 || breite < 1)
        return 0;
    // `von` counts from 1, `mid` from 0.
    QString feld = text.mid(von - 1, breite).toString().trimmed();
    feld.replace(u',', u'.');
    // Only the leading number counts: "12,5 kg" becomes "12.5 kg" and gives 12.5. Text without one
    // leaves an empty match, which fails to convert and returns 0.
    static const QRegularExpression zahl(QStringLiteral("^[-+]?[0-9]*(\\.[0-9]*)?"));
    const QString anfang = zahl.match(feld).captured(0);
    bool ok = false;
    const double v = anfang.toDouble(&ok);
    return ok ? v : 0;
}
