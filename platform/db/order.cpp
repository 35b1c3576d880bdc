/*
 * Puts rows into the order of an index tag twice over: in memory by comparing sort keys, and in
 * the database through ORDER BY texts and WHERE predicates, which have to agree with each other.
 * The constructor turns a tag into terms; keyOf() makes a row's key from them, compare() ranks two
 * keys, and after() and bounded() turn a key or a bound into SQL. Two rules run through all of it:
 * NULL sorts below every value, and the record number breaks ties. SQL texts are built once per
 * shape and kept, while the values are bound anew for each call.
 */
#include "platform/db/order.h"

#include "platform/db/condition.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QDate>
#include <QDateTime>

#include <limits>

namespace vz::db {

// Gives rows that are not stored yet a place after the stored ones. -1 becomes half the largest
// qint64 plus 1 and -2 the same half plus 2, so they keep the order in which they were appended.
qint64 sortRecno(qint64 recno)
{
    if (recno > 0)
        return recno;
    // -1, -2, ... after every stored row, in the order appended
    return std::numeric_limits<qint64>::max() / 2 - recno;
}

namespace {

// Compares decimal numbers as text and so keeps digits a double would lose. It expects plain
// notation with an optional sign and point; exponents are not handled.
int compareDecimal(const QString &a, const QString &b)
{
    auto split = [](QString s, bool &neg, QString &in, QString &fr) {
        neg = s.startsWith(u'-');
        if (neg || s.startsWith(u'+'))
            s.remove(0, 1);
        const qsizetype p = s.indexOf(u'.');
        in = p < 0 ? s : s.left(p);
        fr = p < 0 ? QString() : s.mid(p + 1);
        // Leading and trailing zeros are dropped so that equal numbers get equal parts: "007.50"
        // becomes "7" and "5".
        while (in.size() > 1 && in.front() == u'0')
            in.remove(0, 1);
        while (fr.endsWith(u'0'))
            fr.chop(1);
        if (in.isEmpty())
            in = QStringLiteral("0");
        // "-0.00" counts as plain zero; otherwise it would sort below "0".
        if (in == QLatin1String("0") && fr.isEmpty())
            neg = false;
    };
    bool na = false, nb = false;
    QString ia, fa, ib, fb;
    split(a, na, ia, fa);
    split(b, nb, ib, fb);
    if (na != nb)
        return na ? -1 : 1;
    // Without leading zeros the longer whole part is the larger number, and only equal lengths
    // need a comparison digit by digit.
    int c = ia.size() != ib.size() ? (ia.size() < ib.size() ? -1 : 1) : ia.compare(ib);
    if (c == 0) {
        const qsizetype n = qMax(fa.size(), fb.size());
        // Fractions are padded to the same length first: .5 against .45 is compared as "50"
        // against "45".
        c = fa.leftJustified(n, u'0').compare(fb.leftJustified(n, u'0'));
    }
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    // Both signs are equal here; for two negative numbers the larger magnitude is the smaller
    // value.
    return na ? -c : c;
}

// Invalid dates and times count as NULL too, so an empty date sorts with the NULL rows.
bool isNull(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QDateTime)
        return !v.toDateTime().isValid();
    return false;
}

// NULL equals NULL and lies below everything else, the same rule the nested predicates in
// buildExpanded() spell out in SQL.
int compareTerm(Order::Kind kind, const QVariant &a, const QVariant &b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (kind) {
    case Order::Kind::Text: {
        const int c = compareCodePoints(a.toString(), b.toString());
        return c;
    }
    case Order::Kind::Number: return compareNumberValues(a, b);
    case Order::Kind::Logical: return a.toBool() == b.toBool() ? 0 : (a.toBool() ? 1 : -1);
    case Order::Kind::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Order::Kind::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    return 0;
}

// Types not named here are compared as text.
Order::Kind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return Order::Kind::Number;
    case FieldType::Logical: return Order::Kind::Logical;
    case FieldType::Date: return Order::Kind::Date;
    case FieldType::DateTime: return Order::Kind::DateTime;
    default: return Order::Kind::Text;
    }
}

} // namespace

// Takes the exact way wherever it can: decimal text if either side is a string, 64-bit integers if
// both are whole, and double only for the rest. Text that is not a number counts as 0.
int compareNumberValues(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareDecimal(decimalText(a).value_or(QStringLiteral("0")), decimalText(b).value_or(QStringLiteral("0")));
    if ((a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong)
        && (b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong)) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The tag and the driver are kept as pointers, so both must outlive the Order.
Order::Order(const TableDef &table, const TagDef &tag, const Driver &driver) : m_tag(&tag), m_driver(&driver)
{
    if (tag.onColumns) {
        const QList<KeyExpression::Part> &parts = tag.key.parts();
        for (int i = 0; i < parts.size(); ++i) {
            const KeyExpression::Part &p = parts[i];
            Term t;
            t.sql = driver.partExpression(table, p);
            t.part = i;
            t.field = table.fields[p.column.field];
            t.kind = kindOf(t.field.type);
            // Decides whether buildExpanded() may use the short row comparison for "less than" or
            // has to mention NULL itself.
            t.nullable = t.field.isDateLike() || t.field.nullable;
            m_terms.append(t);
        }
    } else {
        // A tag that is not laid out on columns has one stored key column, compared as text;
        // keyOf() and termValue() know such a term by its negative part.
        Term t;
        t.sql = Driver::quote(keyColumnName(tag.name));
        t.kind = Kind::Text;
        m_terms.append(t);
    }
}

// Brings a field value into the form the term sorts by. keyOf() sends each column through here, so
// keys made from different rows are comparable.
QVariant Order::termValue(int term, const QVariant &v) const
{
    const Term &t = m_terms[term];
    if (t.part < 0)
        return QVariant(trimRight(v.toString()));
    const KeyExpression::ColumnForm &form = m_tag->key.parts()[t.part].column;
    switch (t.field.type) {
    case FieldType::Character: {
        QString s = storedText(v.toString(), t.field.width);
        // The cut comes before the folding to upper case, so it counts characters of the stored
        // text.
        if (form.left > 0)
            s = cutText(s, form.left);
        if (form.upper)
            s = foldUpper(s);
        return s;
    }
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        return v.toDate();
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
        return v.toDateTime();
    case FieldType::Logical: return v.toBool();
    default:
        // A missing number or other plain value takes the field's empty value here, whereas a
        // missing date stays invalid and sorts as NULL.
        if (!v.isValid() || v.isNull())
            return emptyValue(t.field);
        return v;
    }
}

// Like termValue(), except that character columns are not folded to upper case.
QVariant Order::seekValue(int term, const QVariant &v) const
{
    const Term &t = m_terms[term];
    if (t.part >= 0 && t.field.type == FieldType::Character) {
        QString s = storedText(v.toString(), t.field.width);
        const KeyExpression::ColumnForm &form = m_tag->key.parts()[t.part].column;
        if (form.left > 0)
            s = cutText(s, form.left);
        return s;
    }
    return termValue(term, v);
}

SortKey Order::keyOf(const QList<QVariant> &row, qint64 recno) const
{
    SortKey k;
    k.recno = sortRecno(recno);
    if (m_terms.isEmpty()) // table order: the row id alone
        return k;
    k.terms.reserve(m_terms.size());
    for (int i = 0; i < m_terms.size(); ++i) {
        const Term &t = m_terms[i];
        if (t.part < 0) {
            k.terms.append(trimRight(m_tag->key.keyText(row)));
        } else {
            const int f = m_tag->key.parts()[t.part].column.field;
            // A row shorter than the table's field list is treated as having no value in the
            // missing columns.
            k.terms.append(termValue(i, f < row.size() ? row[f] : QVariant()));
        }
    }
    return k;
}

// Descending reverses the tie-break as well, so it is the exact mirror of ascending.
int Order::compare(const SortKey &a, const SortKey &b, bool descending) const
{
    for (int i = 0; i < m_terms.size(); ++i) {
        const int c = compareTerm(m_terms[i].kind, a.terms.value(i), b.terms.value(i));
        if (c != 0)
            return descending ? -c : c;
    }
    const int c = a.recno < b.recno ? -1 : (a.recno > b.recno ? 1 : 0);
    return descending ? -c : c;
}

// Looks only at the terms the bound gives and leaves the record number out, so 0 means that the
// row matches the bound's leading part, not that it is the same row.
int Order::compareTerms(const SortKey &a, const QList<QVariant> &bound, bool descending) const
{
    for (int i = 0; i < bound.size() && i < m_terms.size(); ++i) {
        const int c = compareTerm(m_terms[i].kind, a.terms.value(i), bound[i]);
        if (c != 0)
            return descending ? -c : c;
    }
    return 0;
}

QString Order::orderBy(bool descending) const
{
    // One text per direction; the terms do not change after construction, so the text stays valid.
    QString &cached = m_orderBy[descending ? 1 : 0];
    if (cached.isEmpty()) {
        QStringList terms;
        for (const Term &t : m_terms)
            terms.append(m_driver->orderTerm(t.sql, descending));
        terms.append(Driver::recnoOrderTerm(descending));
        cached = terms.join(QStringLiteral(", "));
    }
    return cached;
}

QVariant Order::bindValue(int term, const QVariant &value) const
{
    const Term &t = m_terms[term];
    switch (t.kind) {
    case Kind::Text: return nonNullText(value.toString());
    case Kind::Number:
        // SQLite would rank a bound text above every number, so decimal text is bound as a double
        // there.
        if (value.typeId() == QMetaType::QString && m_driver->engine() == Engine::Sqlite)
            return value.toString().toDouble();
        return value;
    case Kind::Logical:
    case Kind::Date:
    case Kind::DateTime: {
        auto s = m_driver->toStorage(t.field, value);
        return s ? *s : QVariant();
    }
    }
    return value;
}

// Fetches the text for this comparison from the cache, or has it built, and appends the matching
// values to `binds`. Which values are bound, and how often, must mirror buildExpanded() exactly; a
// change to one needs the same change in the other.
Order::Predicate Order::compareExpanded(int n, const QList<QVariant> &values, char op, bool withRecno, qint64 recno,
                                        QVariantList &binds) const
{
    quint32 nullMask = 0;
    for (int i = 0; i < n && i < 16; ++i)
        if (isNull(values[i]))
            nullMask |= 1u << i;
    // Everything the text depends on is packed into one number: term count, operator, record
    // number flag and NULL positions. Two terms, '>' and a record number without NULLs give 2 + 62
    // * 32 + 8192 = 10178. Anything new that alters the text needs its own bits here, or a wrong
    // cached text would be used.
    const quint32 shape = quint32(n) | (quint32(quint8(op)) << 5) | (withRecno ? 1u << 13 : 0u) | (nullMask << 14);
    auto it = m_texts.constFind(shape);
    if (it == m_texts.constEnd())
        it = m_texts.insert(shape, buildExpanded(n, nullMask, op, withRecno));
    // the values in the order the text holds its markers
    const bool greater = op == '>' || op == 'G';
    // The same decision as in buildExpanded(): a row comparison holds one marker per term, the
    // nested form two per term that is not NULL.
    bool rowValues = nullMask == 0;
    for (int i = 0; i < n; ++i)
        if (m_terms[i].nullable && !greater)
            rowValues = false;
    if (rowValues) {
        for (int i = 0; i < n; ++i)
            binds.append(bindValue(i, values[i]));
    } else {
        for (int i = 0; i < n; ++i) {
            if (nullMask & (1u << i))
                continue;
            const QVariant v = bindValue(i, values[i]);
            binds.append(v); // strict
            binds.append(v); // equal
        }
    }
    if (withRecno)
        binds.append(recno);
    return {*it, shape};
}

// Writes "this row lies before or after the bound" as SQL. With an ascending bound, a row
// comparison against a NULL column yields unknown and drops the row, which is right because NULL
// lies below the bound. For "less than" the same row would have to be included, hence the nested
// form.
QString Order::buildExpanded(int n, quint32 nullMask, char op, bool withRecno) const
{
    const bool greater = op == '>' || op == 'G';
    // row values where NULLs cannot mislead: no NULL in the bound, and either
    // no term can be NULL or NULL rows lie below the bound (ascending)
    bool rowValues = nullMask == 0;
    for (int i = 0; i < n; ++i)
        if (m_terms[i].nullable && !greater)
            rowValues = false;
    if (rowValues && (n > 0 || withRecno)) {
        QStringList lhs, marks;
        for (int i = 0; i < n; ++i) {
            lhs.append(m_terms[i].sql);
            marks.append(QStringLiteral("?"));
        }
        if (withRecno) {
            lhs.append(Driver::quote(recnoColumn()));
            marks.append(QStringLiteral("?"));
        }
        // 'B' from bounded() falls through to "<", strictly below the bound.
        const char *sym = op == '>' ? ">" : op == '<' ? "<" : op == 'G' ? ">=" : op == 'L' ? "<=" : "<";
        if (lhs.size() == 1)
            return QStringLiteral("%1 %2 %3").arg(lhs[0], QLatin1String(sym), marks[0]);
        return QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QStringLiteral(", ")), QLatin1String(sym),
                                                 marks.join(QStringLiteral(", ")));
    }
    // nested form with NULL lowest
    QString rest;
    // The innermost part decides when all terms are equal: by record number, or else equality
    // itself passes for 'G' and 'L' and fails for the strict operators.
    if (withRecno)
        rest = QStringLiteral("%1 %2 ?").arg(Driver::quote(recnoColumn()), greater ? u">" : u"<");
    else
        rest = (op == 'G' || op == 'L') ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    // Built from the last term outwards. For a > value and b NULL with record number r it gives (a
    // > ? OR (a = ? AND (b IS NOT NULL OR (b IS NULL AND r > ?)))), bound as a, a, r.
    for (int i = n - 1; i >= 0; --i) {
        const Term &t = m_terms[i];
        const bool null = nullMask & (1u << i);
        QString strict;
        if (greater)
            strict = null ? t.sql + QStringLiteral(" IS NOT NULL") : t.sql + QStringLiteral(" > ?");
        else if (null)
            strict = QStringLiteral("1 = 0");
        else
            strict = t.nullable ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(t.sql) : t.sql + QStringLiteral(" < ?");
        const QString equal = null ? t.sql + QStringLiteral(" IS NULL") : t.sql + QStringLiteral(" = ?");
        rest = QStringLiteral("(%1 OR (%2 AND %3))").arg(strict, equal, rest);
    }
    return rest;
}

// Rows that follow the key in the given direction, the key's own row excluded. The record number
// makes the position unique, so reading on page by page neither repeats nor skips rows with equal
// terms.
Order::Predicate Order::after(const SortKey &key, bool descending, QVariantList &binds) const
{
    return compareExpanded(int(m_terms.size()), key.terms, descending ? '<' : '>', true, key.recno, binds);
}

Order::Predicate Order::bounded(const QList<QVariant> &bound, Bound how, QVariantList &binds) const
{
    const char op = how == Bound::AtLeast ? 'G' : how == Bound::AtMost ? 'L' : 'B';
    const int n = int(qMin(bound.size(), m_terms.size()));
    // An empty bound limits nothing. Its shape number cannot meet a packed one, whose two highest
    // bits stay clear.
    if (n == 0)
        return {QStringLiteral("1 = 1"), 0xFFFFFFFFu};
    return compareExpanded(n, bound, op, false, 0, binds);
}

} // namespace vz::db
