#include "klassen/gluebersicht/uebersicht_p.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QDateTime>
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

bool istLeer(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return true;
    switch (wert.typeId()) {
    case QMetaType::QString:
        return wert.toString().trimmed().isEmpty();
    case QMetaType::Bool:
        return !wert.toBool();
    case QMetaType::QDate:
        return !wert.toDate().isValid();
    case QMetaType::QDateTime:
        return !wert.toDateTime().isValid();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return wert.toDouble() == 0;
    default:
        return wert.toString().trimmed().isEmpty();
    }
}

QList<QWidget *> direkteControls(const QWidget *eltern)
{
    QList<QWidget *> out;
    if (!eltern)
        return out;
    for (QObject *o : eltern->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out.append(w);
    return out;
}

bool markiert(const QWidget *w, const char *marke)
{
    const QVariant v = w ? w->property(marke) : QVariant();
    return v.isValid() && v.toBool();
}

bool hatWert(QWidget *w)
{
    if (!w)
        return false;
    if (gebundenesFeld(w))
        return true;
    const QMetaObject *mo = w->metaObject();
    return mo->indexOfProperty("Value") >= 0 || mo->indexOfProperty("text") >= 0;
}

QVariant controlWert(QWidget *w)
{
    if (GebundenesFeld *f = gebundenesFeld(w))
        return f->wert();
    for (const char *name : {"Value", "text"})
        if (w->metaObject()->indexOfProperty(name) >= 0)
            return w->property(name);
    return {};
}

QStringList schreibAliase(const glFormDaten &form)
{
    const QList<glCursorObjekt> objekte = form.cursorObjekte();
    QStringList out;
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
    for (const QString &alias : schreibAliase(form))
        if (const vz::db::Cursor *c = sitzung->cursor(alias); c && c->hasChanges())
            return true;
    return false;
}

QString ohneEndBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace vz::kl::uebersicht
