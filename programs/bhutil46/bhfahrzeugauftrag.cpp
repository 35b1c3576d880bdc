/*
 * Packs a vehicle's order fields into one text of fixed positions and unpacks it again. text() and
 * lesen() both walk the same width table, so a change of order or width has to reach the table and
 * both pointer lists.
 */
#include "programs/bhutil46/bhfahrzeugauftrag.h"

namespace {

// The fixed fields in order with their widths; the designations follow.
constexpr int kBreiten[] = {1, 20, 10, 20, 10, 20};

// Longer values are cut on the right, so only values within their width survive the round trip.
QString feld(const QString &wert, int breite)
{
    return wert.left(breite).leftJustified(breite, QLatin1Char(' '));
}

QString ohneRechtsLeer(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

QString bhFahrzeugAuftrag::text() const
{
    const QString *werte[] = {&satzart, &fuma_nr, &firm_nr, &ehst_nr, &abam_nr, &ahst_nr};
    QString out;
    for (int i = 0; i < 6; ++i)
        out += feld(*werte[i], kBreiten[i]);
    return out + bez;
}

bhFahrzeugAuftrag bhFahrzeugAuftrag::lesen(const QString &text)
{
    bhFahrzeugAuftrag a;
    QString *werte[] = {&a.satzart, &a.fuma_nr, &a.firm_nr, &a.ehst_nr, &a.abam_nr, &a.ahst_nr};
    int pos = 0;
    for (int i = 0; i < 6; ++i) {
        *werte[i] = ohneRechtsLeer(text.mid(pos, kBreiten[i]));
        // The offsets run 0, 1, 21, 31, 51 and 61; the designations start at 81 and take the rest,
        // whatever its length.
        pos += kBreiten[i];
    }
    a.bez = text.mid(pos);
    return a;
}

QString bhFahrzeugAuftrag::bezeichnung(const QString &bez1, const QString &bez2, const QString &bez3)
{
    return bez1.trimmed() + bez2.trimmed() + bez3.trimmed();
}
