/*
 * Parses an index tag's key expression into parts, computes a row's key from them and cuts a seek
 * key back into field values. The lexer feeds a recursive descent parser, which builds a chain of
 * nodes for each part, from the outermost function down to one field. KeyExpression::parse then
 * records each part's width and, where the text order matches the column order, its column form.
 * Evaluation walks the same chains from the field outwards, and split relies on the recorded
 * widths to find where each part begins.
 */
#include "platform/db/keyexpr.h"

#include "platform/db/errors.h"
#include "platform/db/valuetext.h"

#include <functional>

namespace vz::db {

namespace {

// The sort of value a term yields, used while parsing to check function arguments and to decide
// whether parts can be joined.
enum class Kind { Text, Number, Date, DateTime, Logical };

// A Name's text is in lower case and a String's is without its delimiters; End is also the state
// of a fresh token.
struct Token {
    enum Type { Name, Number, String, Open, Close, Comma, Plus, End } type = End;
    QString text;
};

// Hands out one token at a time and never steps back. It keeps only a view, so the text must
// outlive it.
class Lexer {
public:
    explicit Lexer(QStringView s) : m_s(s) {}

    // False when a character cannot start a token or a string is not closed.
    bool next(Token &t)
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        // The reset leaves End as the type, so the end of the text is reported as a success, and
        // again on each further call.
        t = Token();
        if (m_i >= m_s.size())
            return true;
        const QChar c = m_s[m_i];
        if (c == u'(' || c == u')' || c == u',' || c == u'+') {
            t.type = c == u'(' ? Token::Open : c == u')' ? Token::Close : c == u',' ? Token::Comma : Token::Plus;
            t.text = c;
            ++m_i;
            return true;
        }
        // A bracket closes with its counterpart, a quote with itself. There is no escape
        // character, so a string can hold the other delimiters but not its own closing one.
        if (c == u'"' || c == u'\'' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = m_s.indexOf(close, m_i + 1);
            if (end < 0)
                return false;
            t.type = Token::String;
            t.text = m_s.mid(m_i + 1, end - m_i - 1).toString();
            m_i = end + 1;
            return true;
        }
        // Digits only: a sign or a decimal point starts no token and makes next() fail.
        if (c.isDigit()) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                ++m_i;
            t.type = Token::Number;
            t.text = m_s.mid(start, m_i - start).toString();
            return true;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_'))
                ++m_i;
            t.type = Token::Name;
            t.text = m_s.mid(start, m_i - start).toString().toLower();
            return true;
        }
        return false;
    }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

// What a term hands to the term around it. The width is -1 where it varies, and field is the one
// at the bottom of the nesting.
struct Parsed {
    std::shared_ptr<KeyExpression::Node> node;
    Kind kind = Kind::Text;
    int width = -1;
    int field = -1;
};

Kind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Character: return Kind::Text;
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double: return Kind::Number;
    case FieldType::Date: return Kind::Date;
    case FieldType::DateTime: return Kind::DateTime;
    case FieldType::Logical: return Kind::Logical;
    // fieldTerm refuses memo fields before it asks for their kind.
    case FieldType::Memo:
    case FieldType::MemoBinary: break;
    }
    return Kind::Text;
}

// Looks ahead by one token, m_tok: each reading method expects it on its first token and, on
// success, leaves it on the first one after its own. Problems travel up as texts, an empty text
// meaning success. The field list is held by reference and must outlive the parser.
class Parser {
public:
    Parser(QStringView text, const QList<FieldDef> &fields) : m_text(text), m_lexer(text), m_fields(fields) {}

    // Fills `parts`; answers the German problem text, empty on success.
    QString parse(QList<Parsed> &parts)
    {
        if (!advance())
            return syntax();
        if (m_tok.type == Token::End)
            return QStringLiteral("Der Schlüsselausdruck ist leer.");
        for (;;) {
            Parsed p;
            const QString problem = term(p);
            if (!problem.isEmpty())
                return problem;
            parts.append(p);
            if (m_tok.type == Token::End)
                break;
            // After a plus another term is required: for "name+" the next term() meets End instead
            // of a name and reports the syntax error.
            if (m_tok.type != Token::Plus || !advance())
                return syntax();
        }
        // A single part may be a number, a date or a logical value, as its field value is then the
        // key. Several parts are concatenated, which needs text throughout.
        if (parts.size() > 1)
            for (const Parsed &p : parts)
                if (p.kind != Kind::Text)
                    return QStringLiteral("Im Schlüsselausdruck „%1“ lassen sich nur Texte mit + verbinden "
                                          "(Zahlen mit STR(), Datumswerte mit DTOS()).")
                        .arg(m_text);
        return QString();
    }

private:
    bool advance() { return m_lexer.next(m_tok); }

    QString syntax() const
    {
        return QStringLiteral("Der Schlüsselausdruck „%1“ ist fehlerhaft.").arg(m_text);
    }

    QString expect(Token::Type type)
    {
        if (m_tok.type != type || !advance())
            return syntax();
        return QString();
    }

    QString number(int &out)
    {
        if (m_tok.type != Token::Number)
            return syntax();
        bool ok = false;
        out = m_tok.text.toInt(&ok);
        // toInt fails on a number too large for an int, and the upper limit bounds the widths and
        // counts an expression can ask for.
        if (!ok || out > 10000)
            return syntax();
        return advance() ? QString() : syntax();
    }

    // Reads a field or a function call, recursing for the call's first argument. In
    // UPPER(LEFT(name,5)) the LEFT node is complete, with its width, before UPPER is checked.
    // Every function yields text, so a part of another kind is a bare field.
    QString term(Parsed &p)
    {
        if (m_tok.type != Token::Name)
            return syntax();
        const QString name = m_tok.text;
        if (!advance())
            return syntax();
        // Only an opening parenthesis makes a name a function, so a field may be called "left" and
        // still be used.
        if (m_tok.type != Token::Open)
            return fieldTerm(name, p);
        if (!advance())
            return syntax();
        auto node = std::make_shared<KeyExpression::Node>();
        Parsed arg;
        QString problem = term(arg);
        if (!problem.isEmpty())
            return problem;
        node->arg = arg.node;
        // The field index is passed outwards through every level, so a nested part still knows the
        // field it is built from.
        p.field = arg.field;
        p.node = node;
        const QString fn = name.toUpper();
        if (fn == QLatin1String("STR")) {
            node->function = KeyExpression::Function::Str;
            if (arg.kind != Kind::Number)
                return QStringLiteral("STR() im Schlüsselausdruck „%1“ braucht eine Zahl.").arg(m_text);
            // STR(n) without further arguments is 10 characters wide and has no decimals.
            node->width = 10;
            if (m_tok.type == Token::Comma) {
                // problem is assigned inside the condition. If it is still empty in the branch,
                // advance() failed, and the general syntax error is returned instead.
                if (!advance() || !(problem = number(node->width)).isEmpty())
                    return problem.isEmpty() ? syntax() : problem;
                if (m_tok.type == Token::Comma)
                    if (!advance() || !(problem = number(node->decimals)).isEmpty())
                        return problem.isEmpty() ? syntax() : problem;
            }
            if (node->width < 1)
                return syntax();
            p.kind = Kind::Text;
            p.width = node->width;
        } else if (fn == QLatin1String("DTOS")) {
            node->function = KeyExpression::Function::Dtos;
            if (arg.kind != Kind::Date && arg.kind != Kind::DateTime)
                return QStringLiteral("DTOS() im Schlüsselausdruck „%1“ braucht ein Datum.").arg(m_text);
            p.kind = Kind::Text;
            p.width = 8;
        } else if (fn == QLatin1String("TTOC")) {
            node->function = KeyExpression::Function::Ttoc;
            if (arg.kind != Kind::DateTime && arg.kind != Kind::Date)
                return QStringLiteral("TTOC() im Schlüsselausdruck „%1“ braucht einen Zeitpunkt.").arg(m_text);
            // Only the form 1 is accepted, because it gives the sortable fourteen digits
            // yyyyMMddHHmmss that split() reads back.
            int form = 0;
            if (m_tok.type != Token::Comma || !advance() || !(problem = number(form)).isEmpty() || form != 1)
                return QStringLiteral("Im Schlüsselausdruck „%1“ ist nur TTOC(t,1) möglich.").arg(m_text);
            p.kind = Kind::Text;
            p.width = 14;
        } else if (fn == QLatin1String("UPPER")) {
            node->function = KeyExpression::Function::Upper;
            if (arg.kind != Kind::Text)
                return QStringLiteral("UPPER() im Schlüsselausdruck „%1“ braucht einen Text.").arg(m_text);
            p.kind = Kind::Text;
            p.width = arg.width;
        } else if (fn == QLatin1String("LEFT")) {
            node->function = KeyExpression::Function::Left;
            if (arg.kind != Kind::Text)
                return QStringLiteral("LEFT() im Schlüsselausdruck „%1“ braucht einen Text.").arg(m_text);
            if (m_tok.type != Token::Comma || !advance() || !(problem = number(node->width)).isEmpty())
                return problem.isEmpty() ? syntax() : problem;
            if (node->width < 1)
                return syntax();
            p.kind = Kind::Text;
            // LEFT cannot widen its argument: a count of 5 gives 5 on a field of 20 characters but
            // 3 on a field of 3.
            p.width = arg.width < 0 ? node->width : qMin(arg.width, node->width);
        } else if (fn == QLatin1String("TRANSFORM")) {
            node->function = KeyExpression::Function::Transform;
            if (m_tok.type == Token::Comma) {
                if (!advance() || m_tok.type != Token::String)
                    return syntax();
                node->picture = m_tok.text;
                if (!advance())
                    return syntax();
            }
            p.kind = Kind::Text;
            p.width = transformWidth(arg, node->picture);
        } else {
            return QStringLiteral("Die Funktion %1() ist im Schlüsselausdruck „%2“ nicht möglich.").arg(fn, m_text);
        }
        return expect(Token::Close);
    }

    // A picture that begins with @ has function codes up to the first blank, and only the rest is
    // the mask. "@R 99-99" leaves "99-99" and a width of 5; "@!" leaves no mask, so a text keeps
    // its own width and a number's width varies.
    static int transformWidth(const Parsed &arg, const QString &picture)
    {
        QString mask = picture;
        if (mask.startsWith(u'@')) {
            const qsizetype blank = mask.indexOf(u' ');
            mask = blank < 0 ? QString() : mask.mid(blank + 1);
        }
        switch (arg.kind) {
        case Kind::Date: return 10;
        case Kind::DateTime: return 19;
        case Kind::Logical: return 3;
        case Kind::Number: return mask.isEmpty() ? -1 : int(mask.size());
        case Kind::Text: return mask.isEmpty() ? arg.width : int(mask.size());
        }
        return -1;
    }

    // The index found is the position in the table's field list, the same position evaluate() uses
    // to look into a row.
    QString fieldTerm(const QString &name, Parsed &p)
    {
        int index = -1;
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            return QStringLiteral("Das Feld „%1“ im Schlüsselausdruck „%2“ gibt es in der Tabelle nicht.")
                .arg(name, m_text);
        const FieldDef &f = m_fields[index];
        if (f.type == FieldType::Memo || f.type == FieldType::MemoBinary)
            return QStringLiteral("Das Memofeld „%1“ kann nicht Teil eines Schlüssels sein.").arg(f.name);
        auto node = std::make_shared<KeyExpression::Node>();
        node->field = index;
        p.node = node;
        p.field = index;
        p.kind = kindOf(f.type);
        p.width = f.type == FieldType::Character ? f.width
                  : f.type == FieldType::Numeric ? f.width
                                                 : -1;
        return QString();
    }

    QStringView m_text;
    Lexer m_lexer;
    const QList<FieldDef> &m_fields;
    Token m_tok;
};

// The column form of a part that sorts like its column, or nothing.
std::optional<KeyExpression::ColumnForm> columnForm(const KeyExpression::Node &n, const QList<FieldDef> &fields,
                                                    bool single)
{
    using F = KeyExpression::Function;
    // A form is given only where ordering by the column gives the same order as ordering by the
    // key text; in all other cases the result is empty.
    switch (n.function) {
    case F::None: {
        const FieldDef &f = fields[n.field];
        // A null counts as the field's empty value in the key, while the column would hold NULL,
        // which a database sorts by rules of its own.
        if (f.nullable)
            return std::nullopt;
        if (f.type != FieldType::Character && !single)
            return std::nullopt;
        return KeyExpression::ColumnForm{n.field, false, 0};
    }
    case F::Upper:
    case F::Left: {
        // Passing false for single admits only character fields when the argument is a bare field.
        // LEFT(STR(n,5),2) does get an inner form, but its column is numeric, so the next check
        // refuses it.
        auto inner = columnForm(*n.arg, fields, false);
        if (!inner || fields[inner->field].type != FieldType::Character)
            return std::nullopt;
        if (n.function == F::Upper)
            inner->upper = true;
        else
            inner->left = inner->left > 0 ? qMin(inner->left, n.width) : n.width;
        return inner;
    }
    case F::Str: {
        if (n.arg->function != F::None || n.decimals != 0)
            return std::nullopt;
        const FieldDef &f = fields[n.arg->field];
        // Only whole numbers qualify. STR without decimals turns 1.2 and 1.4 both into 1, so the
        // keys would tie where the column values differ.
        const bool integral = (f.type == FieldType::Numeric && f.decimals == 0) || f.type == FieldType::Integer;
        if (!integral || f.nullable)
            return std::nullopt;
        return KeyExpression::ColumnForm{n.arg->field, false, 0};
    }
    case F::Dtos:
    case F::Ttoc: {
        if (n.arg->function != F::None)
            return std::nullopt;
        const FieldDef &f = fields[n.arg->field];
        // The types must match exactly: DTOS on a moment drops the time, and two moments of one
        // day would share a key although the column tells them apart.
        const FieldType want = n.function == F::Dtos ? FieldType::Date : FieldType::DateTime;
        if (f.type != want || f.nullable)
            return std::nullopt;
        return KeyExpression::ColumnForm{n.arg->field, false, 0};
    }
    case F::Transform:
        break;
    }
    return std::nullopt;
}

// The value a null or missing field has in a key. A character field is blanks over its full width,
// so the parts after it keep their positions.
QVariant emptyOf(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character: return QString(f.width, u' ');
    case FieldType::Numeric:
    case FieldType::Double: return 0.0;
    case FieldType::Integer: return 0;
    case FieldType::Logical: return false;
    case FieldType::Date: return QDate();
    case FieldType::DateTime: return QDateTime();
    case FieldType::Memo: return QString();
    case FieldType::MemoBinary: return QByteArray();
    }
    return {};
}

// Evaluates a chain from the inside out: each function first obtains its argument's value by
// recursion, down to the field.
QVariant valueOf(const KeyExpression::Node &n, const QList<FieldDef> &fields, const QList<QVariant> &row)
{
    using F = KeyExpression::Function;
    switch (n.function) {
    case F::None: {
        const FieldDef &f = fields[n.field];
        // A row shorter than the field list counts as null in the missing places.
        const QVariant v = n.field < row.size() ? row[n.field] : QVariant();
        if (v.isNull() && v.typeId() != QMetaType::QDate && v.typeId() != QMetaType::QDateTime)
            return emptyOf(f);
        // Padding to the full field width makes the next part start at a fixed position, which
        // split() depends on.
        if (f.type == FieldType::Character)
            return padText(v.toString(), f.width);
        if (f.type == FieldType::Date)
            return v.toDate();
        if (f.type == FieldType::DateTime)
            return v.toDateTime();
        if (f.type == FieldType::Logical)
            return v.toBool();
        return v;
    }
    case F::Str:
        return xStr(valueOf(*n.arg, fields, row), n.width, n.decimals);
    case F::Dtos: {
        const QVariant v = valueOf(*n.arg, fields, row);
        // DTOS accepts a moment and uses its day; in the same way TTOC below takes a plain date as
        // midnight.
        return xDtos(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
    }
    case F::Ttoc: {
        const QVariant v = valueOf(*n.arg, fields, row);
        return xTtoc1(v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
    }
    case F::Upper:
        return foldUpper(valueOf(*n.arg, fields, row).toString());
    case F::Left:
        return cutText(valueOf(*n.arg, fields, row).toString(), n.width);
    case F::Transform:
        return xTransform(valueOf(*n.arg, fields, row), n.picture);
    }
    return {};
}

} // namespace

Result<KeyExpression> KeyExpression::parse(QStringView text, const QList<FieldDef> &fields)
{
    QList<Parsed> parsed;
    Parser parser(text, fields);
    const QString problem = parser.parse(parsed);
    if (!problem.isEmpty())
        return makeError(errc::Dictionary, problem);

    KeyExpression e;
    e.m_text = text.trimmed().toString();
    // A copy of the list, because the nodes hold indexes into it and are evaluated long after
    // parsing.
    e.m_fields = fields;
    // Successful parsing leaves at least one part, so front() exists.
    e.m_isText = parsed.size() > 1 || parsed.front().kind == Kind::Text;
    e.m_width = 0;
    const bool single = parsed.size() == 1;
    for (const Parsed &p : parsed) {
        Part part;
        part.node = p.node;
        part.field = p.field;
        part.width = p.width;
        if (const auto form = columnForm(*p.node, fields, single)) {
            part.sortsLikeColumn = true;
            part.column = *form;
        }
        e.m_parts.append(part);
        // Once a part varies, the total stays -1. Widths of 10 and 8 add up to 18, while 10, -1
        // and 8 give -1, since the last part no longer gets added.
        if (e.m_width >= 0)
            e.m_width = part.width < 0 ? -1 : e.m_width + part.width;
    }
    // A numeric field has a width of its own, but a key that is not a text is reported as varying.
    if (!e.m_isText)
        e.m_width = -1;
    return e;
}

QList<int> KeyExpression::fields() const
{
    QList<int> out;
    // Each function node has one argument, so the walk ends at a single field.
    // UPPER(name)+DTOS(day)+name yields two indexes, in order of first use.
    std::function<void(const Node &)> walk = [&](const Node &n) {
        if (n.function == Function::None) {
            if (!out.contains(n.field))
                out.append(n.field);
        } else {
            walk(*n.arg);
        }
    };
    for (const Part &p : m_parts)
        walk(*p.node);
    return out;
}

bool KeyExpression::sortsLikeColumns() const
{
    for (const Part &p : m_parts)
        if (!p.sortsLikeColumn)
            return false;
    // An expression without parts, as the default constructor leaves it, must not pass as
    // sortable.
    return !m_parts.isEmpty();
}

bool KeyExpression::hasDateLikePart() const
{
    for (const Part &p : m_parts)
        if (p.sortsLikeColumn && m_fields[p.column.field].isDateLike())
            return true;
    return false;
}

QVariant KeyExpression::evaluate(const QList<QVariant> &row) const
{
    // A key that is not a text has one part, a bare field, whose value is returned with its own
    // type.
    if (!m_isText)
        return valueOf(*m_parts.front().node, m_fields, row);
    QString key;
    for (const Part &p : m_parts)
        key += valueOf(*p.node, m_fields, row).toString();
    return key;
}

QString KeyExpression::keyText(const QList<QVariant> &row) const
{
    const QVariant v = evaluate(row);
    if (m_isText)
        return v.toString();
    // Here the single part is a bare field, so its definition alone decides the format.
    const FieldDef &f = m_fields[m_parts.front().field];
    switch (f.type) {
    case FieldType::Numeric: return xStr(v, f.width, f.decimals);
    // Eleven characters hold the longest 32-bit value, -2147483648, with its sign.
    case FieldType::Integer: return xStr(v, 11);
    case FieldType::Double: return decimalText(v).value_or(QString());
    case FieldType::Date: return xDtos(v.toDate());
    case FieldType::DateTime: return xTtoc1(v.toDateTime());
    case FieldType::Logical: return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    default: return v.toString();
    }
}

// Reverses evaluate() for text keys, part by part. With a name of 10 characters followed by
// DTOS(day), a key of 14 characters gives the name as a value and the last 4 as partial text. A
// key of exactly 10 gives one value and no partial part.
KeyExpression::Split KeyExpression::split(const QVariant &seekValue) const
{
    Split s;
    if (!m_isText) {
        s.values.append(seekValue);
        return s;
    }
    const QString key = seekValue.toString();
    qsizetype pos = 0; // in code points
    const qsizetype total = characterCount(key);
    for (const Part &p : m_parts) {
        if (pos >= total)
            break;
        // Behind a part of varying width no position can be determined, so the key is reported as
        // invalid.
        if (p.width < 0) {
            s.valid = false;
            return s;
        }
        // code point positions -> the substring
        const QString rest = key.mid(cutText(key, int(pos)).size());
        const QString piece = cutText(rest, p.width);
        pos += p.width;
        // A piece that is too short stays text and is not converted: "2024" is the start of a DTOS
        // part but not yet a date.
        if (characterCount(piece) < p.width) {
            s.hasPartial = true;
            s.partialText = piece;
            break;
        }
        const FieldDef &f = m_fields[p.field];
        const Function fn = p.node->function;
        if (fn == Function::Str) {
            const auto dec = decimalText(piece.trimmed().isEmpty() ? QVariant() : QVariant(piece));
            if (!dec) {
                s.valid = false;
                return s;
            }
            // The number goes back into the type the field's values have, not the one its text
            // suggests.
            if (f.type == FieldType::Integer)
                s.values.append(dec->toInt());
            else if (f.readsAsDecimalText())
                s.values.append(*dec);
            else
                s.values.append(dec->toDouble());
        } else if (fn == Function::Dtos) {
            // Blanks over the full width stand for the empty date, while digits that name no real
            // day, such as 20230230, make the whole split invalid.
            if (piece.trimmed().isEmpty()) {
                s.values.append(QDate());
            } else {
                const QDate d = QDate::fromString(piece, QStringLiteral("yyyyMMdd"));
                if (!d.isValid()) {
                    s.valid = false;
                    return s;
                }
                s.values.append(d);
            }
        } else if (fn == Function::Ttoc) {
            if (piece.trimmed().isEmpty()) {
                s.values.append(QDateTime());
            } else {
                // Parsed with the fourteen digits of TTOC(t,1); as with dates, blanks are the
                // empty moment and an impossible time is invalid.
                const QDateTime t = QDateTime::fromString(piece, QStringLiteral("yyyyMMddHHmmss"));
                if (!t.isValid()) {
                    s.valid = false;
                    return s;
                }
                s.values.append(t);
            }
        } else {
            // The remaining parts are text already and keep their trailing blanks.
            s.values.append(piece);
        }
    }
    return s;
}

} // namespace vz::db
