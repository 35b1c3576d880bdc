#pragma once

#include "platform/db/errors.h"
#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QVariant>

#include <optional>

// Field values between a program and the engines.
//
// A program holds the value of a field as:
//   C  QString, padded with blanks to the width
//   N  double; for widths above 15 the exact decimal text (QString, with the
//      field's decimals), so that nothing is lost (toDouble() works on both)
//   I  int          B  double        L  bool
//   D  QDate, the invalid date being the empty date
//   T  QDateTime (local time, whole seconds), the invalid moment being empty
//   M  QString      MB QByteArray
// A field declared `null` may also hold a null value of its type.
namespace vz::db {

// The empty value of a field (what a new row holds).
QVariant emptyValue(const FieldDef &field);

// The value bound for the field's column on `engine`: texts cut to the width
// and stored without trailing blanks, numbers rounded once to their decimals
// (half away from zero on the decimal representation), the empty date as NULL.
// A number that does not fit its width, or a value of the wrong kind, is
// refused with a German message naming the field.
Result<QVariant> toStorage(Engine engine, const FieldDef &field, const QVariant &value);

// toStorage(), and in `held` what the field then holds (the value
// fromStorage() gives for the stored one), each conversion done once.
Result<QVariant> toStorage(Engine engine, const FieldDef &field, const QVariant &value, QVariant &held);

// What toStorage() stores on SQLite for the number `x` in an N field with
// decimals, where the number needs no rounding and fits its width (the double
// itself, +0 for zero); none where toStorage() has to round or refuse it.
std::optional<double> exactStoredDouble(double x, int width, int decimals);

// The value a program holds for what the engine gave for the column (read
// through the driver's column expression).
QVariant fromStorage(Engine engine, const FieldDef &field, const QVariant &stored);
// The same for a value read just now: a text is padded in its own buffer.
QVariant fromStorage(Engine engine, const FieldDef &field, QVariant &&stored);

// What the field holds after `value` was written and read back.
Result<QVariant> normalized(const FieldDef &field, const QVariant &value);

} // namespace vz::db
