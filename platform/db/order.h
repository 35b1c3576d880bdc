#pragma once

#include "platform/db/dictionary.h"
#include "platform/db/driver.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The order of a cursor (a tag or table order) in the two forms the data
// layer needs it: as SQL (ORDER BY and keyset predicates over the index
// terms) and in memory (the sort key of a row, for the cursor's own buffered
// rows). Both give the same order: texts in character-code order, the empty
// date first, numbers by value, ties by row id.
namespace vz::db {

struct SortKey {
    QList<QVariant> terms;
    // the row id as it sorts: stored rows by row id, appended rows (negative
    // ids) after every stored row, in the order they were appended
    qint64 recno = 0;
};

// The row id an appended row (negative id) sorts by.
qint64 sortRecno(qint64 recno);

class Order {
public:
    enum class Kind { Text, Number, Logical, Date, DateTime };

    struct Term {
        QString sql;           // the SQL expression (index term without direction)
        Kind kind = Kind::Text;
        bool nullable = false; // can be NULL (the empty date)
        int part = -1;         // the tag's part; -1: the maintained key column
        FieldDef field;        // the field the term is built from (parts)
    };

    Order() = default; // table order
    Order(const TableDef &table, const TagDef &tag, const Driver &driver);

    bool isTableOrder() const { return m_tag == nullptr; }
    const TagDef *tag() const { return m_tag; }
    const QList<Term> &terms() const { return m_terms; }
    // The tag's declared direction.
    bool tagDescending() const { return m_tag && m_tag->descending; }

    // The sort key of a row (values in field order, as a program holds them).
    SortKey keyOf(const QList<QVariant> &row, qint64 recno) const;
    // A term's value for the value of its part's field (or of a seek value's
    // part as the tag splits it).
    QVariant termValue(int term, const QVariant &fieldValue) const;
    // The same for a part of a seek value, which is compared as given (a
    // value for an UPPER() part is not folded).
    QVariant seekValue(int term, const QVariant &partValue) const;

    // Compares two keys in the order the cursor reads (`descending`: the
    // effective direction, the tag's own XOR the cursor's).
    int compare(const SortKey &a, const SortKey &b, bool descending) const;
    // Compares the first `n` terms of a key with `bound` (n values).
    int compareTerms(const SortKey &a, const QList<QVariant> &bound, bool descending) const;

    // ORDER BY text for reading in the effective direction.
    QString orderBy(bool descending) const;

    // A predicate over the terms: its text (the same for every call of the
    // same shape, kept) and a number that tells the shapes apart.
    struct Predicate {
        QString sql;
        quint32 shape = 0;
    };
    // Rows strictly after `key` in the effective direction.
    Predicate after(const SortKey &key, bool descending, QVariantList &binds) const;
    enum class Bound { AtLeast, AtMost, Below };
    // The first bound.size() terms compared with `bound` (in ascending terms:
    // AtLeast >=, AtMost <=, Below <).
    Predicate bounded(const QList<QVariant> &bound, Bound how, QVariantList &binds) const;

    // The value bound for a term.
    QVariant bindValue(int term, const QVariant &value) const;

private:
    Predicate compareExpanded(int n, const QList<QVariant> &values, char op, bool withRecno, qint64 recno,
                              QVariantList &binds) const;
    QString buildExpanded(int n, quint32 nullMask, char op, bool withRecno) const;

    const TagDef *m_tag = nullptr;
    QList<Term> m_terms;
    const Driver *m_driver = nullptr;
    mutable QString m_orderBy[2];
    mutable QHash<quint32, QString> m_texts;
};

int compareNumberValues(const QVariant &a, const QVariant &b);

} // namespace vz::db
