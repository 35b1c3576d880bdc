/*
 * Links a form's controls to cursor fields and reads the values that controls show. feldQuelle
 * splits the source text, cursorVon looks the cursor up in the session that sitzungVon finds, and
 * feldWert and feldSetzen read or replace the field there. The lookup is repeated on each call, so
 * a cursor opened or closed in between is noticed. controlWert takes the shown value from the
 * control instead, and istLeer judges a value by its type.
 */
#include "klassen/glbasis/gebundenesfeld.h"

#include "platform/db/cursor.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

#include <QDate>
#include <QDateTime>

namespace vz::kl {

GebundenesFeld *gebundenesFeld(QWidget *widget)
{
    // A cross cast from the widget to an interface that is no QWidget, so it goes by the control's
    // run-time type; a null widget or one without the interface gives nullptr.
    return dynamic_cast<GebundenesFeld *>(widget);
}

QList<GebundenesFeld *> gebundeneFelder(QWidget *wurzel)
{
    QList<GebundenesFeld *> felder;
    if (!wurzel)
        return felder;
    for (QWidget *w : wurzel->findChildren<QWidget *>())
        if (GebundenesFeld *f = gebundenesFeld(w))
            felder.append(f);
    return felder;
}

glFormDaten *formDatenVon(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *daten = dynamic_cast<glFormDaten *>(w))
            return daten;
    return nullptr;
}

std::shared_ptr<vz::db::Session> sitzungVon(QWidget *control)
{
    if (glFormDaten *daten = formDatenVon(control))
        if (auto sitzung = daten->datensitzung())
            return sitzung;
    // Also reached when form data was found but has no session.
    return vz::db::currentSession();
}

FeldQuelle feldQuelle(const QString &controlSource)
{
    const QString quelle = controlSource.trimmed();
    const qsizetype punkt = quelle.indexOf(u'.');
    if (punkt < 0)
        return {QString(), quelle};
    // Only the first dot splits: "a.b.c" gives alias "a" and field "b.c".
    return {quelle.left(punkt).trimmed(), quelle.mid(punkt + 1).trimmed()};
}

vz::db::Cursor *cursorVon(QWidget *control, const QString &controlSource)
{
    const auto sitzung = sitzungVon(control);
    if (!sitzung)
        return nullptr;
    const FeldQuelle q = feldQuelle(controlSource);
    return q.alias.isEmpty() ? sitzung->selected() : sitzung->cursor(q.alias);
}

QVariant feldWert(QWidget *control, const QString &controlSource)
{
    vz::db::Cursor *c = cursorVon(control, controlSource);
    if (!c || !c->onRow())
        return {};
    return c->value(feldQuelle(controlSource).feld);
}

vz::db::Status feldSetzen(QWidget *control, const QString &controlSource, const QVariant &wert)
{
    vz::db::Cursor *c = cursorVon(control, controlSource);
    if (!c) {
        const QString alias = feldQuelle(controlSource).alias;
        return vz::db::Error{vz::db::errc::AliasNotFound,
                             QStringLiteral("Der Alias „%1“ ist nicht geöffnet.").arg(alias), {}, {}};
    }
    return c->replace(feldQuelle(controlSource).feld, wert);
}

bool hatWert(QWidget *control)
{
    if (!control)
        return false;
    if (gebundenesFeld(control))
        return true;
    const QMetaObject *mo = control->metaObject();
    return mo->indexOfProperty("Value") >= 0 || mo->indexOfProperty("value") >= 0
        || mo->indexOfProperty("text") >= 0 || mo->indexOfProperty("currentText") >= 0;
}

QVariant controlWert(QWidget *control)
{
    if (!control)
        return {};
    if (GebundenesFeld *f = gebundenesFeld(control))
        return f->wert();
    // The order decides when a control has several of these. hatWert tests the same four names, so
    // a name added here belongs there too. Property names are case-sensitive, hence both Value and
    // value.
    for (const char *name : {"Value", "value", "currentText", "text"})
        if (control->metaObject()->indexOfProperty(name) >= 0)
            return control->property(name);
    return {};
}

bool istLeer(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return true;
    // The type decides: the number 0 is empty, the text "0" is not.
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
    case QMetaType::QByteArray:
        return wert.toByteArray().trimmed().isEmpty();
    default:
        // A type with no text form gives an empty string here and so counts as empty.
        return wert.toString().trimmed().isEmpty();
    }
}

} // namespace vz::kl
