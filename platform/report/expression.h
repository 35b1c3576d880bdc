#pragma once

#include "platform/report/result.h"
#include "platform/report/value.h"

#include <QString>

#include <memory>
#include <optional>

namespace vz::report {

// What a name of an expression stands for, found when the expression is read:
// a slot that the value source answers at evaluation, and the slot's type.
struct NameBinding {
    int slot = -1;
    ValueType type = ValueType::Text;
};

// The names an expression may use. `alias` is the part before "." or "->"
// ("curDrucken.betrag", "m.summe"), empty for a plain name.
class NameScope {
public:
    virtual ~NameScope() = default;
    // The binding of the name, or nothing with the German reason in `*error`.
    virtual std::optional<NameBinding> bind(const QString &alias, const QString &name, QString *error) const = 0;
};

// The values of the slots at one moment (the current row, the totals so far).
class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual Value value(int slot) const = 0;
};

struct EvalSettings {
    NumberFormat numbers;
    // How "=" compares texts: false (the xBase default) is true when the left
    // text begins with the right one ("Meier" = "Me", anything = ""); true
    // when both are equal apart from trailing blanks. "==" always compares
    // the whole texts, trailing blanks not counted.
    bool exact = false;
};

// A field expression over a row's values, in xBase notation, read once and
// evaluated for every row. Nothing but this fixed grammar is evaluated:
//   values     column names (also alias.column, alias->column), numbers
//              (1, 12.50), texts in "", '' or [], .T. .F.
//   operators  ( ) ^ ** unary - + * / % + - (text + text joins, text - text
//              joins with the trailing blanks of the first moved to the end,
//              date + days, date - date gives days), = == <> != # < <= > >=
//              $ (contained in), NOT ! .NOT., AND .AND., OR .OR.
//   functions  ABS ALLTRIM CTOD DATE DAY DTOC DTOS EMPTY IIF INT LEFT LEN
//              LOWER LTRIM MAX MIN MONTH PADC PADL PADR REPLICATE RIGHT ROUND
//              RTRIM SPACE STR SUBSTR TRANSFORM TRIM UPPER VAL YEAR; a name
//              of four letters or more that begins only one of them stands
//              for it (TRAN, SUBS, ALLT), as xBase allows.
// Names, functions and keywords are read without regard to case. Types are
// checked when the expression is read where they are known; a division by
// zero gives a number that is shown as asterisks, as xBase shows an overflow.
class Expression {
public:
    Expression(); // the empty text

    // Reads `text`, binding its names through `scope`. The error is a German
    // message about the expression (the caller adds where it stands).
    static Result<Expression> parse(const QString &text, const NameScope &scope);

    const QString &text() const { return m_text; }
    // The type of the expression's values; nothing where it depends on the
    // values (IIF() with branches of different types).
    std::optional<ValueType> type() const;
    // Whether the expression reads `slot`.
    bool uses(int slot) const;

    // The value for the slots' values in `values`. Fails (German message)
    // only where a type was not known when reading and does not fit.
    Result<Value> evaluate(const ValueSource &values, const EvalSettings &settings = {}) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
};

} // namespace vz::report
