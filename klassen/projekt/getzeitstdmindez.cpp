/*
 * Checks an hours field and, in decimal mode, keeps the exact minute value behind its two-place
 * display. klassenpruefung runs testen first, then rounds and stores the value with its text; wert
 * returns it while that text is unchanged.
 */
#include "klassen/projekt/getzeitstdmindez.h"

#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>

namespace {

bool stundenUndMinuten()
{
    return ProjektUmgebung().text(QStringLiteral("VEAUFTFFEingabeInStundenMinuten")).trimmed() == u"1";
}

} // namespace

getzeitstdmindez::getzeitstdmindez(QWidget *parent)
    : geteingabefeld(parent, Wertart::Zahl, QStringLiteral("99.99"), QStringLiteral("K"), 0)
{
    setWert(0);
}

bool getzeitstdmindez::testen()
{
    if (!stundenUndMinuten())
        return true;
    // hours and minutes in hundredths, as typed: no binary fraction decides
    const qint64 hundertstel = std::llround(geteingabefeld::wert().toDouble() * 100.0);
    // Rounds down for negative input: -0.30 gives hour -1 and is rejected, whereas plain division
    // would give hour 0 and minute -30, passing both tests.
    const qint64 stunden = hundertstel >= 0 ? hundertstel / 100 : -((-hundertstel + 99) / 100);
    const qint64 minuten = hundertstel - stunden * 100;
    if (stunden < 0 || stunden > 23) {
        melden(QStringLiteral("ungültige Stundenangabe in Uhrzeit"));
        return false;
    }
    if (minuten > 59) {
        melden(QStringLiteral("ungültige Minutenangabe in Uhrzeit"));
        return false;
    }
    return true;
}

bool getzeitstdmindez::klassenpruefung()
{
    m_minutengenau.reset();
    if (!testen())
        return false;
    if (!stundenUndMinuten()) {
        const double genau = glTimeExact(geteingabefeld::wert().toDouble());
        setWert(genau);
        m_minutengenau = genau;
        // Read after setWert, so it is the display of the rounded value that wert compares with.
        m_textDazu = text();
    }
    return true;
}

QVariant getzeitstdmindez::wert() const
{
    if (m_minutengenau && text() == m_textDazu)
        return *m_minutengenau;
    return geteingabefeld::wert();
}
