/*
 * Small helpers over the project settings and over the tables of a form. The key and mode
 * functions keep nothing themselves: they read and write named settings, so all callers share one
 * value. hatAenderungen asks schreibAliase which tables count and stops at the first with unsaved
 * changes.
 */
#include "klassen/gluebersicht/uebersicht_p.h"

#include "klassen/glbasis/beschriftung.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

#include <QWidget>

namespace vz::kl::uebersicht {

QString text(const char *deutsch, const char *englisch)
{
    return QString::fromUtf8(englischeBeschriftung() ? englisch : deutsch);
}

QVariant toAwKey()
{
    return ProjektUmgebung().value(QStringLiteral("toawkey"));
}

void setToAwKey(const QVariant &wert)
{
    ProjektUmgebung().set(QStringLiteral("toawkey"), wert);
}

void setStammdatenModus(const QString &modus)
{
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), modus);
}

QString stammdatenModus()
{
    return ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed();
}

QStringList schreibAliase(const glFormDaten &form)
{
    const QList<glCursorObjekt> objekte = form.cursorObjekte();
    QStringList out;
    // An existing list decides alone, even when empty: it then gives no aliases and the "Cursor"
    // prefix is not tried. Names without a matching object are skipped.
    if (const std::optional<QStringList> liste = form.updateTables()) {
        for (const QString &name : *liste)
            for (const glCursorObjekt &o : objekte)
                if (o.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                    out.append(o.alias);
        return out;
    }
    for (const glCursorObjekt &o : objekte)
        if (o.name.startsWith(QLatin1String("Cursor"), Qt::CaseInsensitive))
            out.append(o.alias);
    return out;
}

bool hatAenderungen(const glFormDaten &form)
{
    const auto sitzung = form.datensitzung();
    if (!sitzung)
        return false;
    // An alias with no cursor in the session counts as unchanged.
    for (const QString &alias : schreibAliase(form))
        if (const vz::db::Cursor *c = sitzung->cursor(alias); c && c->hasChanges())
            return true;
    return false;
}

QString ohneEndBlanks(const QString &text)
{
    // Cuts the space character only: "ab  " gives "ab", while a trailing tab stays and stops the
    // loop.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace vz::kl::uebersicht
