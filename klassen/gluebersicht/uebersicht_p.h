#pragma once

// What the overview, the detail dialog and the list editor share inside the
// library.

#include "programs/glutil/gltable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace vz::kl::uebersicht {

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

// The German or the English text, by setting `Sprache`.
QString text(const char *deutsch, const char *englisch);

// The settings ToAwKey and StammdatenModus.
QVariant toAwKey();
void setToAwKey(const QVariant &wert);
void setStammdatenModus(const QString &modus);
QString stammdatenModus();

// The controls directly below `eltern`, in creation order.
QList<QWidget *> direkteControls(const QWidget *eltern);
// Whether a control has a logical property `marke` that is true.
bool markiert(const QWidget *w, const char *marke);

// The aliases of a form's tables that the save procedures write (its
// UpdateTables, else its cursor objects whose names begin with "Cursor").
QStringList schreibAliase(const glFormDaten &form);
// Whether one of them holds changes not saved.
bool hatAenderungen(const glFormDaten &form);

// A text without its trailing blanks.
QString ohneEndBlanks(const QString &text);

} // namespace vz::kl::uebersicht
