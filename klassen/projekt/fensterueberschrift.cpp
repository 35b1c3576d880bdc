#include "klassen/projekt/fensterueberschrift.h"

namespace vz::kl {

QString installationsname(const QString &name1, const QString &name2)
{
    return name1.trimmed() + QLatin1Char(' ') + name2.trimmed();
}

QString ueberschriftText(const Fensterueberschrift &teile)
{
    QString text = teile.titel;
    if (!teile.name.trimmed().isEmpty())
        text += teile.trenner + teile.name;
    text += teile.zusatz;
    if (teile.version)
        text += QStringLiteral("     (Version ") + *teile.version + QLatin1Char(')');
    return text;
}

} // namespace vz::kl
