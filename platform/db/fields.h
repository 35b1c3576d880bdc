#pragma once

#include <QString>

#include <optional>

namespace vz::db {

// The field types of the dictionary.
//   C w     text of w characters          N w d   number, width w with d decimals
//   I       32-bit integer                B [d]   double (d decimals for display)
//   L       logical                       D       date
//   T       date and time                 M       memo text
//   MB      memo holding bytes
enum class FieldType { Character, Numeric, Integer, Double, Logical, Date, DateTime, Memo, MemoBinary };

// "C", "N", "I", "B", "L", "D", "T", "M", "MB".
QString typeCode(FieldType type);
// The type of a code (case ignored), or nothing for an unknown code.
std::optional<FieldType> typeFromCode(QStringView code);

struct FieldDef {
    QString name;      // lower case
    FieldType type = FieldType::Character;
    int width = 0;     // C, N; 0 for the others
    int decimals = 0;  // N, B
    bool nullable = false;

    bool isText() const { return type == FieldType::Character; }
    bool isDateLike() const { return type == FieldType::Date || type == FieldType::DateTime; }
    // True when a number of the field is read as its exact decimal text
    // (numbers wider than a double holds exactly).
    bool readsAsDecimalText() const { return type == FieldType::Numeric && width > 15; }

    bool operator==(const FieldDef &) const = default;
};

} // namespace vz::db
