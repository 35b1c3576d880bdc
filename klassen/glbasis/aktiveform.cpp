#include "klassen/glbasis/aktiveform.h"

#include <QMetaMethod>

namespace vz::kl {

namespace {

QPointer<QWidget> &aktive()
{
    static QPointer<QWidget> form;
    return form;
}

int findeVerb(const QMetaObject *mo, const char *verb, int argumente)
{
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        if (m.name() == verb && m.parameterCount() == argumente)
            return i;
    }
    return -1;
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

bool rufeVerb(QObject *form, const char *verb)
{
    if (!form)
        return false;
    const int index = findeVerb(form->metaObject(), verb, 0);
    if (index < 0)
        return false;
    const QMetaMethod m = form->metaObject()->method(index);
    if (m.returnType() == QMetaType::Bool) {
        bool antwort = false;
        m.invoke(form, Qt::DirectConnection, Q_RETURN_ARG(bool, antwort));
        return antwort;
    }
    return m.invoke(form, Qt::DirectConnection);
}

bool rufeVerb(QObject *form, const char *verb, const QVariant &argument)
{
    if (!form)
        return false;
    const int index = findeVerb(form->metaObject(), verb, 1);
    if (index < 0)
        return false;
    const QMetaMethod m = form->metaObject()->method(index);
    const int typ = m.parameterType(0);
    bool antwort = true;
    auto rufe = [&](QGenericArgument arg) {
        if (m.returnType() == QMetaType::Bool)
            return m.invoke(form, Qt::DirectConnection, Q_RETURN_ARG(bool, antwort), arg) && antwort;
        return m.invoke(form, Qt::DirectConnection, arg);
    };
    if (typ == QMetaType::Bool) {
        const bool b = argument.toBool();
        return rufe(Q_ARG(bool, b));
    }
    if (typ == QMetaType::Int) {
        const int n = argument.toInt();
        return rufe(Q_ARG(int, n));
    }
    if (typ == QMetaType::QString) {
        const QString t = argument.toString();
        return rufe(Q_ARG(QString, t));
    }
    if (typ == QMetaType::QVariant)
        return rufe(Q_ARG(QVariant, argument));
    return false;
}

} // namespace vz::kl
