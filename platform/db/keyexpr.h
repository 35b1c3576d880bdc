#pragma once

#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace vz::db {

// The key expression of an index tag, resolved against the fields of its
// table: parts joined by "+", each a field or one of STR(n,w[,d]), DTOS(d),
// TTOC(t,1), UPPER(t), LEFT(t,n), TRANSFORM(x,"picture"), nested as xBase
// allows. Names and functions are read without regard to case.
//
// A key is a text (the parts' texts joined, each exactly as wide as xBase makes
// it), or, for a tag on one field that is not a text, the field's value.
class KeyExpression {
public:
    enum class Function { None, Str, Dtos, Ttoc, Upper, Left, Transform };

    struct Node {
        Function function = Function::None;
        int field = -1;    // Function::None: index of the field in its table
        int width = 0;     // STR: width; LEFT: count
        int decimals = 0;  // STR: decimals
        QString picture;   // TRANSFORM
        std::shared_ptr<const Node> arg;
    };

    // How a part that sorts like its column is compared in SQL: the column of
    // `field`, cut to `left` characters when `left` > 0, folded to upper case
    // when `upper`.
    struct ColumnForm {
        int field = -1;
        bool upper = false;
        int left = 0;
    };

    struct Part {
        std::shared_ptr<const Node> node;
        int width = -1;        // characters in the key text; -1 where it varies
        int field = -1;        // the field the part is built from
        bool sortsLikeColumn = false; // ordered exactly as the column (form) is
        ColumnForm column;     // where sortsLikeColumn
    };

    // A key value split into the parts of a tag whose parts sort like their
    // columns: for each complete part the value of its field as a program holds
    // it (text, number, date, moment). A key shorter than the tag ends in a
    // partial part, given as its text.
    struct Split {
        bool valid = true;          // false: a part cannot be a value of its field
        QList<QVariant> values;     // one per complete part
        bool hasPartial = false;
        QString partialText;        // the begun part (part index values.size())
    };

    KeyExpression() = default;

    // Parses `text` against `fields`. The error text is German and names the
    // problem (the caller adds where the expression stands).
    static Result<KeyExpression> parse(QStringView text, const QList<FieldDef> &fields);

    const QString &text() const { return m_text; }
    const QList<Part> &parts() const { return m_parts; }
    // True for a text key; false for a tag on one field that is not a text.
    bool isText() const { return m_isText; }
    // The width of a text key in characters; -1 where it varies.
    int width() const { return m_width; }
    // The fields the expression reads (indexes, without repetition).
    QList<int> fields() const;

    // True when every part sorts like its column: the tag can be an index over
    // the columns.
    bool sortsLikeColumns() const;
    // True when a part's column is a date or a moment, which holds the empty
    // value as NULL (a unique index over it must count NULLs as equal).
    bool hasDateLikePart() const;

    // The key of a row: `row` holds the values of the table's fields in field
    // order, as a program holds them (a missing or null value counts as the
    // field's empty value).
    QVariant evaluate(const QList<QVariant> &row) const;
    // The key as text (for a key that is not a text: its value as text).
    QString keyText(const QList<QVariant> &row) const;

    // Splits a seek value into the parts (text keys) or takes it as the one
    // part (other keys).
    Split split(const QVariant &seekValue) const;

private:
    QString m_text;
    QList<FieldDef> m_fields;
    QList<Part> m_parts;
    bool m_isText = true;
    int m_width = 0;
};

} // namespace vz::db
