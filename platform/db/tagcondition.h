#pragma once

#include "platform/db/fields.h"
#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vz::db {

// The condition of a tag (the "FOR" clause of an index of the old platform):
// the tag holds only the rows that satisfy it. Its index is a partial index
// over those rows, and a cursor in the tag's order sees only them. Terms
// EMPTY(field) and !EMPTY(field) (also NOT EMPTY(field), .NOT. EMPTY(field)),
// joined with .AND.; names and functions in any case. A field is empty as
// xBase counts it: a text of blanks, the number 0, false, the empty date or
// moment (a field declared `null` also when it holds NULL).
class TagCondition {
public:
    struct Term {
        int field = -1;     // index of the field in its table
        bool empty = false; // EMPTY(field); false: !EMPTY(field)
    };

    TagCondition() = default; // every row

    // Parses `text` against `fields`; an empty text is every row. The error
    // text is German and names the problem (the caller adds where it stands).
    static Result<TagCondition> parse(QStringView text, const QList<FieldDef> &fields);

    bool isTrue() const { return m_terms.isEmpty(); }
    const QList<Term> &terms() const { return m_terms; }

    // The condition as SQL over the table's columns (qualified with
    // `qualifier` when it is not empty), its values written into the text:
    // the same text for the partial index and for every statement that is to
    // use it (an engine takes a partial index only for a statement whose
    // WHERE holds the index's condition). The same on both engines.
    QString sql(const QString &qualifier = {}) const;
    // Whether a row (values in field order, as a program holds them)
    // satisfies the condition.
    bool matches(const QList<QVariant> &row) const;

private:
    QList<Term> m_terms;
    QList<FieldDef> m_fields; // of the terms, by term
};

} // namespace vz::db
