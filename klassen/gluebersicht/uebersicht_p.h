#pragma once

// What the overview, the detail dialog and the list editor share inside the
// library.

#include "klassen/glforms/frmhilfen.h"
#include "programs/glutil/gltable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace vz::kl::uebersicht {

// The form helpers of the library, under the names the overview uses.
using vz::kl::direkteControls;
using vz::kl::EigeneTabellen;
using vz::kl::markiert;

// The German or the English text, by setting `Sprache`.
QString text(const char *deutsch, const char *englisch);

// The settings ToAwKey and StammdatenModus.
QVariant toAwKey();
void setToAwKey(const QVariant &wert);
void setStammdatenModus(const QString &modus);
QString stammdatenModus();

// The aliases of a form's tables that the save procedures write (its
// UpdateTables, else its cursor objects whose names begin with "Cursor").
QStringList schreibAliase(const glFormDaten &form);
// Whether one of them holds changes not saved.
bool hatAenderungen(const glFormDaten &form);

// A text without its trailing blanks.
QString ohneEndBlanks(const QString &text);

} // namespace vz::kl::uebersicht
