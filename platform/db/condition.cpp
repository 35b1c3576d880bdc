#include "platform/db/condition.h"

#include "platform/db/cursorerrors.h"
#include "platform/db/order.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

#include <QDate>
#include <QDateTime>

namespace vz::db {

// ------------------------------------------------------------ code points

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // surrogates (code points above U+FFFF) sort after U+E000..U+FFFF
        auto fix = [](char16_t c) -> int {
            if (c >= 0xE000)
                return c - 0x800;
            if (c >= 0xD800)
                return c + 0x2000;
            return c;
        };
        return fix(x) < fix(y) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString prefixSuccessor(const QString &prefix)
{
    QList<uint> cps = prefix.toUcs4();
    while (!cps.isEmpty()) {
        uint &last = cps.last();
        if (last >= 0x10FFFF) {
            cps.removeLast();
            continue;
        }
        ++last;
        if (last == 0xD800)
            last = 0xE000;
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData()), cps.size());
    }
    return QString();
}

// ------------------------------------------------------------ nodes

struct Condition::Node {
    enum Kind { Term, And, Or, Not } kind = Term;
    QString field;
    CompareOp op = CompareOp::Eq;
    QVariant value;
    bool ignoreCase = false;
    std::shared_ptr<const Node> a, b;
};

struct BoundCondition::Node {
    enum Kind { True, Term, And, Or, Not } kind = True;
    int field = -1;
    FieldDef def;
    CompareOp op = CompareOp::Eq;
    QVariant value; // comparable form: QString, double / decimal text, QDate, QDateTime, bool
    bool ignoreCase = false;
    std::shared_ptr<const Node> a, b;
};

Condition::Condition() = default;

Condition Condition::compare(const QString &field, CompareOp op, const QVariant &value, bool ignoreCase)
{
    auto n = std::make_shared<Node>();
    n->kind = Node::Term;
    n->field = field;
    n->op = op;
    n->value = value;
    n->ignoreCase = ignoreCase;
    return Condition(n);
}

Condition operator&&(const Condition &a, const Condition &b)
{
    if (a.isTrue())
        return b;
    if (b.isTrue())
        return a;
    auto n = std::make_shared<Condition::Node>();
    n->kind = Condition::Node::And;
    n->a = a.m_node;
    n->b = b.m_node;
    return Condition(n);
}

Condition operator||(const Condition &a, const Condition &b)
{
    if (a.isTrue())
        return a;
    if (b.isTrue())
        return b;
    auto n = std::make_shared<Condition::Node>();
    n->kind = Condition::Node::Or;
    n->a = a.m_node;
    n->b = b.m_node;
    return Condition(n);
}

Condition operator!(const Condition &a)
{
    auto n = std::make_shared<Condition::Node>();
    n->kind = Condition::Node::Not;
    n->a = a.m_node; // NOT of the true condition: no row
    return Condition(n);
}

bool Condition::isTrue() const
{
    return !m_node;
}

QStringList Condition::fields() const
{
    QStringList out;
    std::function<void(const Node *)> walk = [&](const Node *n) {
        if (!n)
            return;
        if (n->kind == Node::Term) {
            if (!out.contains(n->field, Qt::CaseInsensitive))
                out.append(n->field);
            return;
        }
        walk(n->a.get());
        walk(n->b.get());
    };
    walk(m_node.get());
    return out;
}

namespace {

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

QString kindName(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: return QStringLiteral("Text");
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return QStringLiteral("Zahl");
    case FieldType::Date: return QStringLiteral("Datum");
    case FieldType::DateTime: return QStringLiteral("Zeitpunkt");
    case FieldType::Logical: return QStringLiteral("Wahrheitswert");
    case FieldType::MemoBinary: return QStringLiteral("Binärdaten");
    }
    return QString();
}

QString opName(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return QStringLiteral("=");
    case CompareOp::Ne: return QStringLiteral("<>");
    case CompareOp::Lt: return QStringLiteral("<");
    case CompareOp::Le: return QStringLiteral("<=");
    case CompareOp::Gt: return QStringLiteral(">");
    case CompareOp::Ge: return QStringLiteral(">=");
    case CompareOp::BeginsWith: return QStringLiteral("beginnt mit");
    case CompareOp::Contains: return QStringLiteral("enthält");
    }
    return QString();
}

QString shown(const QVariant &v)
{
    QString s = v.toString();
    if (s.size() > 40)
        s = s.left(40) + QStringLiteral("…");
    return s;
}

Error notComparable(const FieldDef &f, const QVariant &v)
{
    return makeError(errc::DataType, QStringLiteral("Der Wert „%1“ lässt sich nicht mit dem Feld „%2“ (%3) vergleichen.")
                                         .arg(shown(v), f.name, kindName(f)));
}

// The value in the form it is compared in.
Result<QVariant> comparable(const FieldDef &f, CompareOp op, const QVariant &v)
{
    const bool textOp = op == CompareOp::BeginsWith || op == CompareOp::Contains;
    if (textOp && f.type != FieldType::Character && f.type != FieldType::Memo)
        return makeError(errc::DataType, QStringLiteral("Der Vergleich „%1“ ist für das Feld „%2“ (%3) nicht möglich.")
                                             .arg(opName(op), f.name, kindName(f)));
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QChar)
            return notComparable(f, v);
        // no engine compares a text holding U+0000 alike: SQLite ends its
        // patterns there, PostgreSQL refuses the character
        if (v.toString().contains(QChar(0)))
            return makeError(errc::DataType, QStringLiteral("Der Vergleichswert für das Feld „%1“ enthält ein "
                                                            "Nullzeichen.")
                                                 .arg(f.name));
        return QVariant(nonNullText(v.toString()));
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: {
        if (!isNumberType(v.typeId()) && v.typeId() != QMetaType::QString)
            return notComparable(f, v);
        const auto dec = decimalText(v);
        if (!dec)
            return notComparable(f, v);
        if (f.readsAsDecimalText())
            return QVariant(*dec);
        return QVariant(dec->toDouble());
    }
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date());
        return notComparable(f, v);
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime());
        return notComparable(f, v);
    case FieldType::Logical:
        if (op != CompareOp::Eq && op != CompareOp::Ne)
            return makeError(errc::DataType,
                             QStringLiteral("Der Vergleich „%1“ ist für das Feld „%2“ (%3) nicht möglich.")
                                 .arg(opName(op), f.name, kindName(f)));
        if (v.typeId() == QMetaType::Bool)
            return v;
        if (isNumberType(v.typeId()))
            return QVariant(v.toDouble() != 0);
        return notComparable(f, v);
    case FieldType::MemoBinary: break;
    }
    return makeError(errc::DataType, QStringLiteral("Das Feld „%1“ (%2) lässt sich nicht vergleichen.")
                                         .arg(f.name, kindName(f)));
}

Result<std::shared_ptr<const BoundCondition::Node>> bindNode(const Condition::Node *n, const TableDef &t)
{
    using B = BoundCondition::Node;
    auto out = std::make_shared<B>();
    if (!n)
        return std::shared_ptr<const B>(out); // true
    switch (n->kind) {
    case Condition::Node::Term: {
        const int i = t.fieldIndex(n->field);
        if (i < 0)
            return makeError(errc::FieldNotFound, QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.")
                                                 .arg(n->field, t.name));
        auto v = comparable(t.fields[i], n->op, n->value);
        if (!v)
            return v.error();
        out->kind = B::Term;
        out->field = i;
        out->def = t.fields[i];
        out->op = n->op;
        out->value = *v;
        out->ignoreCase = n->ignoreCase;
        if (out->ignoreCase && out->value.typeId() == QMetaType::QString)
            out->value = foldUpper(out->value.toString());
        return std::shared_ptr<const B>(out);
    }
    case Condition::Node::And:
    case Condition::Node::Or: {
        auto a = bindNode(n->a.get(), t);
        if (!a)
            return a.error();
        auto b = bindNode(n->b.get(), t);
        if (!b)
            return b.error();
        out->kind = n->kind == Condition::Node::And ? B::And : B::Or;
        out->a = *a;
        out->b = *b;
        return std::shared_ptr<const B>(out);
    }
    case Condition::Node::Not: {
        auto a = bindNode(n->a.get(), t);
        if (!a)
            return a.error();
        out->kind = B::Not;
        out->a = *a;
        return std::shared_ptr<const B>(out);
    }
    }
    return std::shared_ptr<const B>(out);
}

// ---- comparisons in memory

// What a text field holds, in the form it is compared in: without trailing
// blanks (a memo likewise).
QString textOfField(const QVariant &v, bool ignoreCase)
{
    QString s = trimRight(v.toString());
    return ignoreCase ? foldUpper(s) : s;
}

// The padded field begins with `r`.
bool paddedBeginsWith(const QString &field, const QString &r)
{
    if (field.size() >= r.size())
        return field.startsWith(r);
    return r.startsWith(field) && QStringView(r).mid(field.size()).count(u' ') == r.size() - field.size();
}

bool textEquals(const QString &field, const QString &value, const FieldDef &f, TextRule rule, CompareOp op)
{
    if (op == CompareOp::BeginsWith)
        return paddedBeginsWith(field, value);
    switch (rule) {
    case TextRule::Exact: return field == trimRight(value);
    case TextRule::RightDecides: return paddedBeginsWith(field, value);
    case TextRule::ShorterDecides: {
        const int width = f.type == FieldType::Character ? f.width : int(characterCount(field));
        if (characterCount(value) <= width)
            return paddedBeginsWith(field, value);
        return field == trimRight(cutText(value, width));
    }
    }
    return false;
}

bool matchTerm(const BoundCondition::Node &n, const QVariant &v, TextRule rule)
{
    const FieldDef &f = n.def;
    if (f.nullable && !f.isDateLike() && (!v.isValid() || v.isNull()))
        return false;
    auto ordered = [&](int c) {
        switch (n.op) {
        case CompareOp::Eq: return c == 0;
        case CompareOp::Ne: return c != 0;
        case CompareOp::Lt: return c < 0;
        case CompareOp::Le: return c <= 0;
        case CompareOp::Gt: return c > 0;
        case CompareOp::Ge: return c >= 0;
        default: return false;
        }
    };
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo: {
        const QString field = textOfField(v, n.ignoreCase);
        const QString value = n.value.toString();
        switch (n.op) {
        case CompareOp::Eq: return textEquals(field, value, f, rule, n.op);
        case CompareOp::Ne: return !textEquals(field, value, f, rule, CompareOp::Eq);
        case CompareOp::BeginsWith: return textEquals(field, value, f, rule, n.op);
        case CompareOp::Contains: {
            const QString t = trimRight(value);
            return !t.isEmpty() && field.contains(t);
        }
        default: return ordered(compareCodePoints(field, trimRight(value)));
        }
    }
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return ordered(compareNumberValues(v, n.value));
    case FieldType::Date: {
        const QDate a = v.toDate(), b = n.value.toDate();
        const int c = !a.isValid() ? (!b.isValid() ? 0 : -1) : (!b.isValid() ? 1 : (a < b ? -1 : (a > b ? 1 : 0)));
        return ordered(c);
    }
    case FieldType::DateTime: {
        const QDateTime a = v.toDateTime(), b = n.value.toDateTime();
        const int c = !a.isValid() ? (!b.isValid() ? 0 : -1) : (!b.isValid() ? 1 : (a < b ? -1 : (a > b ? 1 : 0)));
        return ordered(c);
    }
    case FieldType::Logical: return ordered(v.toBool() == n.value.toBool() ? 0 : 1);
    case FieldType::MemoBinary: break;
    }
    return false;
}

bool matchNode(const BoundCondition::Node *n, const QList<QVariant> &row, TextRule rule)
{
    using B = BoundCondition::Node;
    if (!n)
        return true;
    switch (n->kind) {
    case B::True: return true;
    case B::Term: return matchTerm(*n, n->field < row.size() ? row[n->field] : QVariant(), rule);
    case B::And: return matchNode(n->a.get(), row, rule) && matchNode(n->b.get(), row, rule);
    case B::Or: return matchNode(n->a.get(), row, rule) || matchNode(n->b.get(), row, rule);
    case B::Not: return !matchNode(n->a.get(), row, rule);
    }
    return false;
}

// ---- SQL

QString likePattern(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'%';
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'%';
    return out;
}

Error matchesEverything(const FieldDef &f)
{
    return makeError(errc::DataType, QStringLiteral("Ein leerer Vergleichswert für das Feld „%1“ träfe jeden "
                                                    "Datensatz; die Änderung wird nicht ausgeführt.")
                                         .arg(f.name));
}

QVariant bindValue(const Driver &d, const FieldDef &f, const QVariant &v)
{
    switch (f.type) {
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Logical: {
        auto s = d.toStorage(f, v);
        return s ? *s : QVariant();
    }
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double:
        if (v.typeId() == QMetaType::QString && d.engine() == Engine::Sqlite)
            return QVariant(v.toString().toDouble());
        return v;
    default: return v;
    }
}

Result<QString> termSql(const BoundCondition::Node &n, const Driver &d, TextRule rule, QVariantList &binds,
                        const QString &qualifier, bool forChange)
{
    const FieldDef &f = n.def;
    QString col = qualifier.isEmpty() ? Driver::quote(f.name) : qualifier + u'.' + Driver::quote(f.name);
    const bool text = f.type == FieldType::Character || f.type == FieldType::Memo;
    if (text && f.type == FieldType::Memo)
        col = QStringLiteral("rtrim(%1, ' ')").arg(col);
    if (text && n.ignoreCase)
        col = d.upper(col);
    QString sql;
    auto cmp = [&](const char *op, const QVariant &value) {
        binds.append(value);
        return QStringLiteral("%1 %2 ?").arg(col, QLatin1String(op));
    };
    if (text) {
        const QString value = n.value.toString();
        const QString trimmed = trimRight(value);
        // the padded field begins with `r`
        auto prefix = [&](const QString &r) -> Result<QString> {
            if (r.isEmpty()) {
                if (forChange)
                    return matchesEverything(f);
                return QStringLiteral("1 = 1");
            }
            QString range;
            QVariantList rangeBinds;
            if (f.type == FieldType::Memo) {
                rangeBinds.append(r);
                range = QStringLiteral("substr(%1, 1, %2) = ?").arg(col).arg(characterCount(r));
            } else {
                const QString next = prefixSuccessor(r);
                rangeBinds.append(r);
                range = QStringLiteral("%1 >= ?").arg(col);
                if (!next.isEmpty()) {
                    rangeBinds.append(next);
                    range += QStringLiteral(" AND %1 < ?").arg(col);
                }
            }
            const QString t = trimRight(r);
            if (t.size() != r.size()) { // a value ending in blanks also matches the field that ends there
                binds.append(t);
                binds.append(rangeBinds);
                return QStringLiteral("(%1 = ? OR (%2))").arg(col, range);
            }
            binds.append(rangeBinds);
            return QStringLiteral("(%1)").arg(range);
        };
        auto equals = [&]() -> Result<QString> {
            switch (rule) {
            case TextRule::Exact: return cmp("=", trimmed);
            case TextRule::RightDecides: return prefix(value);
            case TextRule::ShorterDecides:
                if (f.type == FieldType::Memo || characterCount(value) <= f.width)
                    return prefix(value);
                return cmp("=", trimRight(cutText(value, f.width)));
            }
            return QString();
        };
        Result<QString> r = QString();
        switch (n.op) {
        case CompareOp::Eq: r = equals(); break;
        case CompareOp::Ne: {
            r = equals();
            if (r)
                r = QStringLiteral("NOT (%1)").arg(*r);
            break;
        }
        case CompareOp::BeginsWith: r = prefix(value); break;
        case CompareOp::Contains:
            if (trimmed.isEmpty()) {
                r = QStringLiteral("1 = 0");
            } else {
                binds.append(likePattern(trimmed));
                r = QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(col);
            }
            break;
        case CompareOp::Lt: r = cmp("<", trimmed); break;
        case CompareOp::Le: r = cmp("<=", trimmed); break;
        case CompareOp::Gt: r = cmp(">", trimmed); break;
        case CompareOp::Ge: r = cmp(">=", trimmed); break;
        }
        if (!r)
            return r;
        sql = *r;
    } else if (f.isDateLike()) {
        const bool empty = f.type == FieldType::Date ? !n.value.toDate().isValid() : !n.value.toDateTime().isValid();
        const QVariant v = bindValue(d, f, n.value);
        switch (n.op) {
        case CompareOp::Eq: sql = empty ? col + QStringLiteral(" IS NULL") : cmp("=", v); break;
        case CompareOp::Ne:
            if (empty) {
                sql = col + QStringLiteral(" IS NOT NULL");
            } else {
                binds.append(v);
                sql = QStringLiteral("(%1 <> ? OR %1 IS NULL)").arg(col);
            }
            break;
        case CompareOp::Lt:
            if (empty) {
                sql = QStringLiteral("1 = 0");
            } else {
                binds.append(v);
                sql = QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(col);
            }
            break;
        case CompareOp::Le:
            if (empty) {
                sql = col + QStringLiteral(" IS NULL");
            } else {
                binds.append(v);
                sql = QStringLiteral("(%1 <= ? OR %1 IS NULL)").arg(col);
            }
            break;
        case CompareOp::Gt: sql = empty ? col + QStringLiteral(" IS NOT NULL") : cmp(">", v); break;
        case CompareOp::Ge: sql = empty ? QStringLiteral("1 = 1") : cmp(">=", v); break;
        default: break;
        }
        return sql;
    } else {
        const QVariant v = bindValue(d, f, n.value);
        switch (n.op) {
        case CompareOp::Eq: sql = cmp("=", v); break;
        case CompareOp::Ne: sql = cmp("<>", v); break;
        case CompareOp::Lt: sql = cmp("<", v); break;
        case CompareOp::Le: sql = cmp("<=", v); break;
        case CompareOp::Gt: sql = cmp(">", v); break;
        case CompareOp::Ge: sql = cmp(">=", v); break;
        default: break;
        }
    }
    if (f.nullable) {
        const QString raw = qualifier.isEmpty() ? Driver::quote(f.name) : qualifier + u'.' + Driver::quote(f.name);
        sql = QStringLiteral("(%1 IS NOT NULL AND %2)").arg(raw, sql);
    }
    return sql;
}

Result<QString> nodeSql(const BoundCondition::Node *n, const Driver &d, TextRule rule, QVariantList &binds,
                        const QString &qualifier, bool forChange)
{
    using B = BoundCondition::Node;
    if (!n || n->kind == B::True)
        return QStringLiteral("1 = 1");
    switch (n->kind) {
    case B::Term: return termSql(*n, d, rule, binds, qualifier, forChange);
    case B::And:
    case B::Or: {
        auto a = nodeSql(n->a.get(), d, rule, binds, qualifier, forChange);
        if (!a)
            return a;
        auto b = nodeSql(n->b.get(), d, rule, binds, qualifier, forChange);
        if (!b)
            return b;
        return QStringLiteral("(%1 %2 %3)").arg(*a, n->kind == B::And ? u"AND" : u"OR", *b);
    }
    case B::Not: {
        auto a = nodeSql(n->a.get(), d, rule, binds, qualifier, forChange);
        if (!a)
            return a;
        return QStringLiteral("NOT (%1)").arg(*a);
    }
    default: break;
    }
    return QStringLiteral("1 = 1");
}

} // namespace

Result<BoundCondition> Condition::bind(const TableDef &table) const
{
    BoundCondition out;
    if (!m_node)
        return out;
    auto n = bindNode(m_node.get(), table);
    if (!n)
        return n.error();
    out.m_node = *n;
    return out;
}

bool BoundCondition::isTrue() const
{
    return !m_node || m_node->kind == Node::True;
}

bool BoundCondition::matches(const QList<QVariant> &row, TextRule rule) const
{
    return matchNode(m_node.get(), row, rule);
}

Result<QString> BoundCondition::sql(const Driver &driver, TextRule rule, QVariantList &binds, const QString &qualifier,
                                    bool forChange) const
{
    return nodeSql(m_node.get(), driver, rule, binds, qualifier, forChange);
}

} // namespace vz::db
