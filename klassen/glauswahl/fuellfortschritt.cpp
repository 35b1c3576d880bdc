/*
 * Turns a running row count into whole percentages and does its costly work, the display and the
 * Escape check, only when the percentage changes.
 */
#include "klassen/glauswahl/fuellfortschritt.h"

#include "programs/glutil/globerflaeche.h"

Fuellfortschritt::Fuellfortschritt(qsizetype gesamt, const QString &wort, bool mitEscape)
    : m_gesamt(gesamt), m_wort(wort)
{
    if (mitEscape)
        m_escape = std::make_unique<Escapewache>();
}

Fuellfortschritt::~Fuellfortschritt()
{
    if (m_prozent >= 0)
        glWaitWindow(QString());
}

QString Fuellfortschritt::text(int prozent, const QString &wort)
{
    return QString::number(prozent).rightJustified(3, u' ') + QStringLiteral(" %") + wort;
}

bool Fuellfortschritt::weiter()
{
    if (m_abgebrochen)
        return false;
    // Taken before the row is counted, so the first call shows 0; of 250 rows, the fourth gives
    // 300 / 250 = 1. A total of zero shows 100.
    const int prozent = m_gesamt > 0 ? int(m_gelesen * 100 / m_gesamt) : 100;
    ++m_gelesen;
    if (prozent != m_prozent) {
        m_prozent = prozent;
        glWaitWindow(text(prozent, m_wort));
        if (m_escape)
            m_abgebrochen = m_escape->pruefen();
    }
    return !m_abgebrochen;
}
