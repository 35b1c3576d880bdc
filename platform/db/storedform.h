#pragma once

// The stored forms of values a field holds, as the data layer binds them
// without making a text of its own (values.cpp, valuetext.cpp).

#include "platform/db/errors.h"
#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QByteArrayView>
#include <QDate>
#include <QStringView>
#include <QVariant>

namespace vz::db {

// The length of `text` without its trailing blanks (a C field stores it so).
qsizetype withoutTrailingBlanks(QStringView text);

// The stored text of a date ("yyyy-MM-dd") written into `out`, for a date of
// the years 1000 to 9999; false for any other (toStorage() then gives it).
bool storedDateChars(const QDate &d, char16_t (&out)[10]);

// A stored date "yyyy-MM-dd" read from the engine's bytes, as fromStorage()
// reads the same text; false for any other text (fromStorage() reads it).
bool storedDateBytes(QByteArrayView text, QDate &day);

// toStorage() with what the field then holds in `held`, but for a text or
// date whose held value does without it (it is made from that as it is
// bound): then an invalid QVariant. Refuses what toStorage() refuses.
Result<QVariant> toHeld(Engine engine, const FieldDef &field, const QVariant &value, QVariant &held);

// The stored form of a number an N field holds as a double (not a decimal
// text): what toStorage() gives for it, its width not checked again (the
// field holds it); false for a null and a value of another kind.
bool heldNumberStored(Engine engine, const FieldDef &field, const QVariant &held, QVariant &out);
// The same on SQLite without a variant: 1 an integer in `integer`, 2 a real
// in `real`, 0 where heldNumberStored() answers false.
int heldNumberOnSqlite(const FieldDef &field, const QVariant &held, qint64 &integer, double &real);

} // namespace vz::db
