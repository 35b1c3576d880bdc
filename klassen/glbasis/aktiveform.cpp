/*
 * Keeps the one form in use and lets callers reach its verbs, flags and controls by name through
 * Qt's meta-object system. setAktiveForm stores the form and then signals the change, and
 * aktiveFormVerlassen goes through it too, so listeners hear of both. hatVerb and rufeVerb share
 * findeVerb, so with the same argument count they settle on the same method. The active form and
 * the signalling object are function-local statics, created at first use.
 */
#include "klassen/glbasis/aktiveform.h"

#include <QMetaMethod>
#include <QMetaType>

#include <array>

namespace vz::kl {

namespace {

// The QPointer turns null by itself when the widget is destroyed, so aktiveForm() then answers
// nullptr; no signal goes out in that case.
QPointer<QWidget> &aktive()
{
    static QPointer<QWidget> form;
    return form;
}

// rufeVerb writes out args[0] to args[5] in its calls, so a higher limit needs more arguments
// there as well.
constexpr int hoechstensParameter = 6;

// The verb to call: exact name before a name that differs in case, then the
// fewest parameters.
int findeVerb(const QMetaObject *mo, const char *verb, int argumente)
{
    const QByteArray name(verb);
    int gefunden = -1;
    int bestRang = 0;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        if (m.parameterCount() < argumente || m.parameterCount() > hoechstensParameter)
            continue;
        const QByteArray n = m.name();
        int rang;
        if (n == name)
            rang = 0;
        else if (n.compare(name, Qt::CaseInsensitive) == 0)
            rang = 1000;
        else
            continue;
        // A name that differs in case starts at 1000, far above the parameter counts: asked for
        // Drucken, an exact Drucken with 2 parameters ranks 2 and beats a drucken with none at
        // 1000.
        rang += m.parameterCount();
        // a later declaration (a derived form's) wins at equal rank
        if (gefunden < 0 || rang <= bestRang) {
            gefunden = i;
            bestRang = rang;
        }
    }
    return gefunden;
}

} // namespace

QWidget *aktiveForm()
{
    return aktive().data();
}

void setAktiveForm(QWidget *form)
{
    if (aktive().data() == form)
        return;
    // Stored before the signal, so a slot that asks aktiveForm() already gets the new form.
    aktive() = form;
    emit aktiveFormMelder().aktiveFormGeaendert(form);
}

void aktiveFormVerlassen(QWidget *form)
{
    if (form && aktive().data() == form)
        setAktiveForm(nullptr);
}

AktiveFormMelder &aktiveFormMelder()
{
    static AktiveFormMelder melder;
    return melder;
}

QWidget *kindNamens(const QWidget *form, const QString &name)
{
    if (!form)
        return nullptr;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool formFlag(const QObject *form, const char *name)
{
    if (!form)
        return false;
    const QVariant v = form->property(name);
    return v.isValid() && v.toBool();
}

bool hatVerb(const QObject *form, const char *verb, int argumente)
{
    return form && findeVerb(form->metaObject(), verb, argumente) >= 0;
}

bool rufeVerb(QObject *form, const char *verb, const QVariantList &argumente)
{
    if (!form)
        return false;
    const int index = findeVerb(form->metaObject(), verb, int(argumente.size()));
    if (index < 0)
        return false;
    const QMetaMethod m = form->metaObject()->method(index);

    // every parameter as a value of its declared type
    std::array<QVariant, hoechstensParameter> werte;
    // Unfilled entries stay default-constructed, which tells invoke where the arguments end; the
    // filled ones point into `werte`, which must outlive the call.
    std::array<QGenericArgument, hoechstensParameter> args;
    for (int i = 0; i < m.parameterCount(); ++i) {
        const QMetaType typ = m.parameterMetaType(i);
        const bool variante = typ.id() == QMetaType::QVariant;
        QVariant v = i < argumente.size() ? argumente.at(i) : (variante ? QVariant() : QVariant(typ));
        if (variante) {
            // a QVariant parameter takes the argument itself
            werte[i] = v;
            args[i] = QGenericArgument("QVariant", &werte[i]);
            continue;
        }
        if (!v.convert(typ))
            return false;
        werte[i] = v;
        args[i] = QGenericArgument(typ.name(), werte[i].constData());
    }
    bool antwort = true;
    bool ok;
    if (m.returnMetaType().id() == QMetaType::Bool)
        ok = m.invoke(form, Qt::DirectConnection, Q_RETURN_ARG(bool, antwort), args[0], args[1], args[2], args[3],
                      args[4], args[5]);
    else
        ok = m.invoke(form, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5]);
    return ok && antwort;
}

} // namespace vz::kl
