#pragma once

#include "platform/db/dictionary.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>

// Field lists in the form glFelder gives them and working cursors are created
// from: each field its name (upper case), one blank and its definition -
// " C (w)" text, " N (w,d)" number, " B (w)" double, " M" memo, " D" date,
// " T" date and time, " L" logical, " I" integer, " Y" currency - joined by
// "," without blanks: "NAME  C (20),NR  N (6,0)".
namespace vz::db {

// The field list of a table's fields in their stored order.
QString fieldListText(const QList<FieldDef> &fields);

// Reads a field list (blanks around the parts and the case of names and
// types do not matter; "C(20)" is read like "C (20)"). A faulty entry gives a
// German message naming it. Currency (Y) becomes N (20,4); a double's number
// is its decimals for display.
Result<QList<FieldDef>> parseFieldList(const QString &text);

// Checks the fields of a working cursor: names of letters, digits and "_"
// (German letters allowed), not beginning with a digit or "vz_", at most 63
// bytes, each once; widths as the dictionary allows them.
Status checkFields(const QList<FieldDef> &fields);

} // namespace vz::db
