#pragma once

// The stored forms of values a field holds, as the data layer binds them
// without making a text of its own (values.cpp, valuetext.cpp).

#include <QDate>
#include <QStringView>

namespace vz::db {

// The length of `text` without its trailing blanks (a C field stores it so).
qsizetype withoutTrailingBlanks(QStringView text);

// The stored text of a date ("yyyy-MM-dd") written into `out`, for a date of
// the years 1000 to 9999; false for any other (toStorage() then gives it).
bool storedDateChars(const QDate &d, char16_t (&out)[10]);

} // namespace vz::db
