/*
 * Decides whether a form opens fully, read only or not at all. The checks run from the general to
 * the particular: user, password setting, then the digit found through the installed look-up.
 */
#include "forms/shell/formrecht.h"

#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace {

glprogAbfrage &abfrage()
{
    // Created on first use, so the look-up can be installed at any time; until then it is empty
    // and the check below skips it.
    static glprogAbfrage a;
    return a;
}

} // namespace

void setGlprogAbfrage(glprogAbfrage a)
{
    abfrage() = std::move(a);
}

QString glprogName(const QString &cprogrammname)
{
    return cprogrammname.toUpper().leftJustified(10, QLatin1Char(' '), true);
}

Formstatus formRechtPruefen(const QString &cprogrammname)
{
    const projektumgebung &env = ProjektUmgebung();
    if (env.text(QStringLiteral("user_nr")).trimmed().isEmpty())
        return Formstatus::Verweigert;
    if (env.text(QStringLiteral("keinpasswort")).trimmed() == QLatin1String("1"))
        return Formstatus::Voll;
    const std::optional<int> byte = abfrage() ? abfrage()(glprogName(cprogrammname)) : std::nullopt;
    if (!byte)
        return Formstatus::Voll;
    const QString rechte = env.text(QStringLiteral("rechteprog"));
    // `byte` counts from 1. With rights "120", 3 gives "0" and 5 lies outside and gives a blank;
    // both refuse.
    const QChar ziffer = *byte >= 1 && *byte <= rechte.size() ? rechte.at(*byte - 1) : QLatin1Char(' ');
    if (ziffer == QLatin1Char('0') || ziffer == QLatin1Char(' ')) {
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
        return Formstatus::Verweigert;
    }
    if (ziffer == QLatin1Char('1'))
        return Formstatus::Lesen;
    return Formstatus::Voll;
}
