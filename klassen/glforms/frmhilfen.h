#pragma once

// Small helpers the forms of the library share.

#include "programs/glutil/gltable.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace vz::kl {

// While a form saves or reverts, its own tables are the ones the save
// procedures work on, whichever form is active at that moment.
class EigeneTabellen {
public:
    explicit EigeneTabellen(glFormDaten *form) : m_vorher(glAktiveForm()) { glSetAktiveForm(form); }
    ~EigeneTabellen() { glSetAktiveForm(m_vorher); }
    EigeneTabellen(const EigeneTabellen &) = delete;
    EigeneTabellen &operator=(const EigeneTabellen &) = delete;

private:
    glFormDaten *m_vorher;
};

// The controls directly below `eltern` (no windows), in creation order.
inline QList<QWidget *> direkteControls(const QWidget *eltern)
{
    QList<QWidget *> out;
    if (!eltern)
        return out;
    for (QObject *o : eltern->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out.append(w);
    return out;
}

// Whether a control has a logical property `marke` that is true.
inline bool markiert(const QWidget *w, const char *marke)
{
    const QVariant v = w ? w->property(marke) : QVariant();
    return v.isValid() && v.toBool();
}

} // namespace vz::kl
