/*
 * Reads a condition made of EMPTY(field) and !EMPTY(field) terms joined by .AND. and applies it in
 * two ways: sql() writes it for the engine, matches() tests a row in memory. parse() fills two
 * parallel lists, the terms and copies of their field definitions, which both methods walk by the
 * same index. What counts as empty is set by emptyLiteral() for the one and emptyValue() for the
 * other, so a change to a field type's empty value must be made in both.
 */
#include "platform/db/tagcondition.h"

#include "platform/db/driver.h"
#include "platform/db/errors.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace vz::db {

namespace {

Error conditionError(const QString &problem)
{
    return makeError(errc::Dictionary, problem);
}

// The empty value of a field's column as SQL (the column's type), for a
// comparison; empty for the types whose empty value is NULL.
QString emptyLiteral(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: return QStringLiteral("''");
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return QStringLiteral("0");
    case FieldType::Logical: return QStringLiteral("FALSE");
    default: return QString();
    }
}

// Only the space character counts as blank, so a text holding a tab is not empty; a text of length
// 0 is.
bool blankText(const QString &s)
{
    for (const QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// Null is empty for every type. A number kept as text is converted first, so "0.00" is empty as
// well.
bool emptyValue(const FieldDef &f, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: return blankText(v.toString());
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return v.toDouble() == 0;
    case FieldType::Logical: return !v.toBool();
    case FieldType::Date: return !v.toDate().isValid();
    case FieldType::DateTime: return !v.toDateTime().isValid();
    case FieldType::MemoBinary: return v.toByteArray().isEmpty();
    }
    return true;
}

} // namespace

Result<TagCondition> TagCondition::parse(QStringView text, const QList<FieldDef> &fields)
{
    TagCondition c;
    const QString all = text.trimmed().toString();
    // A blank condition has no terms: sql() then gives an empty text, which the caller must not
    // put after a bare WHERE, and matches() accepts every row.
    if (all.isEmpty())
        return c;
    static const QRegularExpression joint(QStringLiteral("\\s*\\.and\\.\\s*"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression term(QStringLiteral("^(!|\\.not\\.|not\\s)?\\s*empty\\s*\\(\\s*([^()\\s]+)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    // A leading, trailing or doubled .AND. leaves an empty piece, which fails to match and makes
    // the whole condition unreadable.
    for (const QString &piece : all.split(joint)) {
        const auto m = term.match(piece.trimmed());
        if (!m.hasMatch())
            return conditionError(QStringLiteral("Die Bedingung „%1“ ist nicht lesbar: erlaubt sind EMPTY(feld) und "
                                                 "!EMPTY(feld), verbunden mit .AND.")
                                      .arg(all));
        // The name is lower-cased but fields[i].name is not, so the definitions must carry
        // lower-case names to be found.
        const QString name = m.captured(2).toLower();
        int field = -1;
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                field = i;
        if (field < 0)
            return conditionError(QStringLiteral("Das Feld „%1“ der Bedingung „%2“ gibt es nicht.").arg(name, all));
        if (fields[field].type == FieldType::MemoBinary)
            return conditionError(QStringLiteral("Die Bedingung „%1“ prüft das Bytefeld „%2“; das geht nicht.")
                                      .arg(all, name));
        // The index is the position in `fields`, so rows given to matches() must have their values
        // in that order. Without a negation the first group is empty and the term asks for an
        // empty field.
        c.m_terms.append({field, m.captured(1).isEmpty()});
        c.m_fields.append(fields[field]);
    }
    return c;
}

QString TagCondition::sql(const QString &qualifier) const
{
    QStringList out;
    for (int i = 0; i < m_terms.size(); ++i) {
        const FieldDef &f = m_fields[i];
        const bool empty = m_terms[i].empty;
        QString column = Driver::quote(f.name);
        if (!qualifier.isEmpty())
            column = qualifier + u'.' + column;
        const QString literal = emptyLiteral(f);
        // NULL needs IS NULL, since a comparison with = is never true for it. For the same reason
        // a nullable column goes through COALESCE: for a nullable number, EMPTY gives
        // COALESCE(column, 0) = 0, which also finds the NULL rows that emptyValue() calls empty.
        if (literal.isEmpty()) // the empty value is NULL
            out.append(column + (empty ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")));
        else if (f.nullable)
            out.append(QStringLiteral("COALESCE(%1, %2) %3 %2").arg(column, literal, empty ? u"=" : u"<>"));
        else
            out.append(QStringLiteral("%1 %2 %3").arg(column, empty ? u"=" : u"<>", literal));
    }
    return out.join(QStringLiteral(" AND "));
}

bool TagCondition::matches(const QList<QVariant> &row) const
{
    for (int i = 0; i < m_terms.size(); ++i) {
        const Term &t = m_terms[i];
        // A row too short to hold the field gives an invalid variant, which counts as empty.
        const QVariant v = t.field < row.size() ? row[t.field] : QVariant();
        if (emptyValue(m_fields[i], v) != t.empty)
            return false;
    }
    return true;
}

} // namespace vz::db
