/*
 * Turns settings of the project environment into words on screen. One path hands a setting's word
 * back as a string with a fallback, the other puts the text on a caption label as the label is
 * built. The small label classes at the end only supply a standard caption and a setting name to
 * their common base.
 */
#include "klassen/projekt/projektlabels.h"

#include "programs/umgebung/umgebung.h"

namespace vz::kl {

QString installationsWort(const char *einstellung, const char *standard)
{
    const QString w = ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed();
    // A setting of blanks only counts as empty too, because the test runs on the trimmed text.
    return w.isEmpty() ? QString::fromUtf8(standard) : w;
}

Einstellungslabel::Einstellungslabel(const QString &standard, const QString &einstellung, QWidget *parent)
    : labfuehrungstext(standard, parent)
{
    setCaption(ProjektUmgebung().text(einstellung));
}

} // namespace vz::kl

labehst::labehst(QWidget *parent) : Einstellungslabel(QStringLiteral("Einnahme-Hhst."), QStringLiteral("labEhst"), parent)
{
}
labahst::labahst(QWidget *parent) : Einstellungslabel(QStringLiteral("Ausgabe-Hhst."), QStringLiteral("labAhst"), parent)
{
}
labuhst::labuhst(QWidget *parent) : Einstellungslabel(QStringLiteral("Ausgabe-Hhst."), QStringLiteral("labUhst"), parent)
{
}
lababam::lababam(QWidget *parent) : Einstellungslabel(QStringLiteral("Amt/Abteilung"), QStringLiteral("labAbam"), parent)
{
}
labkund::labkund(QWidget *parent) : Einstellungslabel(QStringLiteral("Kunde"), QStringLiteral("labKund"), parent) {}
labobje::labobje(QWidget *parent) : Einstellungslabel(QStringLiteral("Objekt"), QStringLiteral("labObje"), parent) {}
labkost::labkost(QWidget *parent) : Einstellungslabel(QStringLiteral("Kostenstelle"), QStringLiteral("labKost"), parent)
{
}
