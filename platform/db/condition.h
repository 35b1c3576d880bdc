#pragma once

#include "platform/db/dictionary.h"
#include "platform/db/driver.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace vz::db {

// How two texts compare for equality.
enum class TextRule {
    // Trailing blanks do not count; otherwise both must be equal
    // (setexact on outside queries, setansi on in queries).
    Exact,
    // The field, padded with blanks, must begin with the value: the right side
    // decides how far is compared, an empty value matches every row
    // (setexact off outside queries).
    RightDecides,
    // One text begins with the other, the shorter one decides (setansi off in
    // queries): a value longer than the field is compared as far as the field
    // is wide.
    ShorterDecides,
};

enum class CompareOp {
    Eq, Ne, Lt, Le, Gt, Ge,
    BeginsWith, // texts: the field, padded with blanks, begins with the value
    Contains,   // texts: the value (without trailing blanks) occurs in the field; "" never does
};

class BoundCondition;

// A condition on the fields of one table, built as a value: comparisons of a
// field with a value, joined with AND / OR and negated with NOT. The values
// are always bound to the statement, never written into its text. Texts
// compare in character-code order; the empty date is lower than every date.
class Condition {
public:
    // The condition every row satisfies.
    Condition();

    static Condition compare(const QString &field, CompareOp op, const QVariant &value, bool ignoreCase = false);
    static Condition eq(const QString &field, const QVariant &value) { return compare(field, CompareOp::Eq, value); }
    static Condition ne(const QString &field, const QVariant &value) { return compare(field, CompareOp::Ne, value); }
    static Condition lt(const QString &field, const QVariant &value) { return compare(field, CompareOp::Lt, value); }
    static Condition le(const QString &field, const QVariant &value) { return compare(field, CompareOp::Le, value); }
    static Condition gt(const QString &field, const QVariant &value) { return compare(field, CompareOp::Gt, value); }
    static Condition ge(const QString &field, const QVariant &value) { return compare(field, CompareOp::Ge, value); }
    static Condition beginsWith(const QString &field, const QString &value)
    {
        return compare(field, CompareOp::BeginsWith, value);
    }
    static Condition contains(const QString &field, const QString &value)
    {
        return compare(field, CompareOp::Contains, value);
    }
    // lower <= field <= upper
    static Condition between(const QString &field, const QVariant &lower, const QVariant &upper)
    {
        return ge(field, lower) && le(field, upper);
    }

    friend Condition operator&&(const Condition &a, const Condition &b);
    friend Condition operator||(const Condition &a, const Condition &b);
    friend Condition operator!(const Condition &a);

    // True for the condition every row satisfies.
    bool isTrue() const;
    // The fields the condition names.
    QStringList fields() const;

    // Checks the condition against a table: every field must exist, every
    // value must be one the field can be compared with. A German message
    // names the field otherwise.
    Result<BoundCondition> bind(const TableDef &table) const;

    struct Node;

private:
    explicit Condition(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    std::shared_ptr<const Node> m_node; // null: true
};

// A condition checked against one table's fields.
class BoundCondition {
public:
    BoundCondition() = default;

    bool isTrue() const;
    // Identifies the condition (the same for its copies).
    const void *identity() const { return m_node.get(); }

    // Whether a row (values in field order, as a program holds them)
    // satisfies the condition.
    bool matches(const QList<QVariant> &row, TextRule rule) const;

    // The condition as SQL over the table's columns (qualified with
    // `qualifier` when not empty), appending its values to `binds`. In a
    // statement that changes or deletes rows (`forChange`), a comparison whose
    // empty value would match every row is refused.
    Result<QString> sql(const Driver &driver, TextRule rule, QVariantList &binds, const QString &qualifier = {},
                        bool forChange = false) const;

    struct Node;

private:
    friend class Condition;
    std::shared_ptr<const Node> m_node; // null: true
};

// The next text after every text that begins with `prefix` in character-code
// order (for a range prefix <= x < next); empty when there is none.
QString prefixSuccessor(const QString &prefix);
// Compares texts in character-code (code point) order, as the engines do.
int compareCodePoints(QStringView a, QStringView b);

} // namespace vz::db
