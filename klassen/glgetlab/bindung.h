#pragma once

#include "platform/db/result.h"
#include "platform/db/fields.h"

#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace vz::kl {

// What the bound controls share about their field (ControlSource
// "alias.feld" in the form's data session).

// The definition of the field, when its cursor is open and has it.
std::optional<vz::db::FieldDef> feldDefinition(QWidget *control, const QString &controlSource);

// Whether the field's cursor is open read-only (a form with the read right
// only): the control then takes no typing.
bool feldNurLesen(QWidget *control, const QString &controlSource);

// Whether two values are the same once stored in the field (texts without
// trailing blanks and cut to the width, numbers rounded to its decimals);
// without a definition, as the values compare.
bool gleichGespeichert(const std::optional<vz::db::FieldDef> &feld, const QVariant &a, const QVariant &b);

// Writes `wert` into the field of the current row when it differs from the
// stored value (an unchanged value leaves the row unchanged, so that nothing
// is marked as changed). The refusal of the data layer, if any.
std::optional<vz::db::Error> feldSchreiben(QWidget *control, const QString &controlSource, const QVariant &wert);

} // namespace vz::kl
