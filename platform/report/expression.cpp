#include "platform/report/expression.h"

#include "platform/core/clock.h"
#include "platform/core/runden.h"

#include <QList>

#include <cmath>
#include <vector>

namespace vz::report {

namespace {

// Longest text a function may build (SPACE, REPLICATE, PADL ...): a layout
// that asks for more holds a fault, and the report stops with a message
// instead of exhausting the memory.
constexpr qsizetype kMaxTextLength = 1000000;

// Deepest nesting of an expression (brackets, signs, NOT, operands of
// operands): reading and evaluating go down one level per nesting, so a
// deeper expression, which no layout needs, is refused instead of running
// out of stack.
constexpr int kMaxDepth = 256;

enum class Fn {
    Abs, Alltrim, Ctod, Date, Day, Dtoc, Dtos, Empty, Iif, Int, Left, Len, Lower, Ltrim, Max, Min, Month,
    Padc, Padl, Padr, Replicate, Right, Round, Rtrim, Space, Str, Substr, Transform, Trim, Upper, Val, Year
};

struct FnInfo {
    const char *name;
    Fn fn;
    int minArgs;
    int maxArgs; // -1: any number
};

const FnInfo kFunctions[] = {
    {"ABS", Fn::Abs, 1, 1},           {"ALLTRIM", Fn::Alltrim, 1, 1}, {"CTOD", Fn::Ctod, 1, 1},
    {"DATE", Fn::Date, 0, 0},         {"DAY", Fn::Day, 1, 1},         {"DTOC", Fn::Dtoc, 1, 1},
    {"DTOS", Fn::Dtos, 1, 1},         {"EMPTY", Fn::Empty, 1, 1},     {"IIF", Fn::Iif, 3, 3},
    {"INT", Fn::Int, 1, 1},           {"LEFT", Fn::Left, 2, 2},       {"LEN", Fn::Len, 1, 1},
    {"LOWER", Fn::Lower, 1, 1},       {"LTRIM", Fn::Ltrim, 1, 1},     {"MAX", Fn::Max, 2, -1},
    {"MIN", Fn::Min, 2, -1},          {"MONTH", Fn::Month, 1, 1},     {"PADC", Fn::Padc, 2, 3},
    {"PADL", Fn::Padl, 2, 3},         {"PADR", Fn::Padr, 2, 3},       {"REPLICATE", Fn::Replicate, 2, 2},
    {"RIGHT", Fn::Right, 2, 2},       {"ROUND", Fn::Round, 2, 2},     {"RTRIM", Fn::Rtrim, 1, 1},
    {"SPACE", Fn::Space, 1, 1},       {"STR", Fn::Str, 1, 3},         {"SUBSTR", Fn::Substr, 2, 3},
    {"TRANSFORM", Fn::Transform, 1, 2}, {"TRIM", Fn::Trim, 1, 1},     {"UPPER", Fn::Upper, 1, 1},
    {"VAL", Fn::Val, 1, 1},           {"YEAR", Fn::Year, 1, 1},
};

// The function a name stands for: the exact name, or a name of four letters
// or more that begins exactly one function name.
const FnInfo *findFunction(const QString &name)
{
    const QString upper = name.toUpper();
    for (const FnInfo &f : kFunctions)
        if (upper == QLatin1String(f.name))
            return &f;
    if (upper.size() < 4)
        return nullptr;
    const FnInfo *found = nullptr;
    for (const FnInfo &f : kFunctions)
        if (QLatin1String(f.name).startsWith(upper)) {
            if (found)
                return nullptr;
            found = &f;
        }
    return found;
}

enum class Op {
    Add, Sub, Mul, Div, Mod, Pow, Neg, Plus,
    Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contained,
    And, Or, Not
};

QString opText(Op op)
{
    switch (op) {
    case Op::Add: case Op::Plus: return QStringLiteral("+");
    case Op::Sub: case Op::Neg: return QStringLiteral("-");
    case Op::Mul: return QStringLiteral("*");
    case Op::Div: return QStringLiteral("/");
    case Op::Mod: return QStringLiteral("%");
    case Op::Pow: return QStringLiteral("^");
    case Op::Eq: return QStringLiteral("=");
    case Op::ExactEq: return QStringLiteral("==");
    case Op::Ne: return QStringLiteral("<>");
    case Op::Lt: return QStringLiteral("<");
    case Op::Le: return QStringLiteral("<=");
    case Op::Gt: return QStringLiteral(">");
    case Op::Ge: return QStringLiteral(">=");
    case Op::Contained: return QStringLiteral("$");
    case Op::And: return QStringLiteral("AND");
    case Op::Or: return QStringLiteral("OR");
    case Op::Not: return QStringLiteral("NOT");
    }
    return {};
}

struct EvalError {
    QString message;
};

} // namespace

struct Expression::Node {
    enum class Kind { Constant, Name, Operator, Function };
    Kind kind = Kind::Constant;
    Value constant;
    int slot = -1;
    Op op = Op::Add;
    Fn fn = Fn::Abs;
    QString fnName;
    std::vector<std::shared_ptr<const Node>> args;
    std::optional<ValueType> type;
    int depth = 1; // levels of the tree below and including this node
};

using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

namespace {

// ---------------------------------------------------------------- reading

struct Token {
    enum class Kind { End, Number, String, Logical, Name, Op, LParen, RParen, Comma };
    Kind kind = Kind::End;
    QString text;   // Name: the name; Op: the operator; String: the text
    QString alias;  // Name: the alias before "." or "->"
    double number = 0;
    int decimals = 0;
    bool logical = false;
    qsizetype pos = 0; // 1-based place in the expression
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

class Lexer {
public:
    explicit Lexer(const QString &text) : m_s(text) {}

    QList<Token> tokens()
    {
        QList<Token> out;
        for (;;) {
            Token t = next();
            out.append(t);
            if (t.kind == Token::Kind::End)
                return out;
        }
    }

private:
    [[noreturn]] void fail(const QString &message) { throw EvalError{message}; }

    // A word between dots at `i` (".AND.", ".T."), upper-cased, or empty.
    QString dottedWord(qsizetype i) const
    {
        if (i >= m_s.size() || m_s[i] != u'.')
            return {};
        qsizetype j = i + 1;
        while (j < m_s.size() && m_s[j].isLetter())
            ++j;
        if (j == i + 1 || j >= m_s.size() || m_s[j] != u'.')
            return {};
        return m_s.mid(i + 1, j - i - 1).toUpper();
    }

    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        Token t;
        t.pos = m_i + 1;
        if (m_i >= m_s.size())
            return t;
        const QChar c = m_s[m_i];

        if (c.isDigit() || (c == u'.' && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                ++m_i;
            int decimals = 0;
            if (m_i < m_s.size() && m_s[m_i] == u'.' && dottedWord(m_i).isEmpty()) {
                ++m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit()) {
                    ++m_i;
                    ++decimals;
                }
            }
            t.kind = Token::Kind::Number;
            t.number = m_s.mid(start, m_i - start).toDouble();
            t.decimals = decimals;
            return t;
        }
        if (c == u'"' || c == u'\'' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            const qsizetype end = m_s.indexOf(close, m_i + 1);
            if (end < 0)
                fail(QStringLiteral("Der Text ab Stelle %1 ist nicht abgeschlossen.").arg(t.pos));
            t.kind = Token::Kind::String;
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        if (c == u'.') {
            const QString word = dottedWord(m_i);
            if (word == QLatin1String("T") || word == QLatin1String("F") || word == QLatin1String("Y")
                || word == QLatin1String("N")) {
                t.kind = Token::Kind::Logical;
                t.logical = word == QLatin1String("T") || word == QLatin1String("Y");
                m_i += word.size() + 2;
                return t;
            }
            if (word == QLatin1String("AND") || word == QLatin1String("OR") || word == QLatin1String("NOT")) {
                t.kind = Token::Kind::Op;
                t.text = word;
                m_i += word.size() + 2;
                return t;
            }
            fail(QStringLiteral("Unerwartetes Zeichen \".\" an Stelle %1.").arg(t.pos));
        }
        if (isNameStart(c)) {
            QString name = readName();
            const QString upper = name.toUpper();
            if (upper == QLatin1String("AND") || upper == QLatin1String("OR") || upper == QLatin1String("NOT")) {
                t.kind = Token::Kind::Op;
                t.text = upper;
                return t;
            }
            // alias.name or alias->name (but not name.AND. ...)
            if (m_i + 1 < m_s.size() && m_s[m_i] == u'.' && isNameStart(m_s[m_i + 1])) {
                const QString word = dottedWord(m_i);
                if (word != QLatin1String("AND") && word != QLatin1String("OR") && word != QLatin1String("NOT")) {
                    ++m_i;
                    t.alias = name;
                    name = readName();
                }
            } else if (m_i + 2 < m_s.size() && m_s[m_i] == u'-' && m_s[m_i + 1] == u'>'
                       && isNameStart(m_s[m_i + 2])) {
                m_i += 2;
                t.alias = name;
                name = readName();
            }
            t.kind = Token::Kind::Name;
            t.text = name;
            return t;
        }
        ++m_i;
        switch (c.unicode()) {
        case u'(': t.kind = Token::Kind::LParen; return t;
        case u')': t.kind = Token::Kind::RParen; return t;
        case u',': t.kind = Token::Kind::Comma; return t;
        case u'+': case u'-': case u'/': case u'%': case u'^': case u'$': case u'#':
            t.kind = Token::Kind::Op;
            t.text = c;
            return t;
        case u'*':
            t.kind = Token::Kind::Op;
            t.text = QStringLiteral("*");
            if (m_i < m_s.size() && m_s[m_i] == u'*') {
                ++m_i;
                t.text = QStringLiteral("^");
            }
            return t;
        case u'=': case u'<': case u'>': case u'!': {
            t.kind = Token::Kind::Op;
            t.text = c;
            if (m_i < m_s.size()) {
                const QChar n = m_s[m_i];
                if ((c == u'=' && n == u'=') || (c == u'<' && (n == u'=' || n == u'>'))
                    || (c == u'>' && n == u'=') || (c == u'!' && n == u'=')) {
                    t.text += n;
                    ++m_i;
                }
            }
            return t;
        }
        default:
            break;
        }
        fail(QStringLiteral("Unerwartetes Zeichen \"%1\" an Stelle %2.").arg(c).arg(t.pos));
    }

    QString readName()
    {
        const qsizetype start = m_i;
        while (m_i < m_s.size() && isNameChar(m_s[m_i]))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }

    const QString &m_s;
    qsizetype m_i = 0;
};

QString typeText(const std::optional<ValueType> &t)
{
    return t ? typeName(*t) : QStringLiteral("unbekannt");
}

bool isNumberLike(const std::optional<ValueType> &t)
{
    return !t || *t == ValueType::Number;
}

bool isDateLike(const std::optional<ValueType> &t)
{
    return t && (*t == ValueType::Date || *t == ValueType::DateTime);
}

// The type of a binary operation, or a German message when the operand types
// do not fit. Unknown operand types pass; they are checked at evaluation.
std::optional<ValueType> binaryType(Op op, const std::optional<ValueType> &a, const std::optional<ValueType> &b,
                                    QString *error)
{
    const bool known = a && b;
    auto mismatch = [&]() {
        *error = QStringLiteral("Der Operator \"%1\" passt nicht zu den Typen %2 und %3.")
                     .arg(opText(op), typeText(a), typeText(b));
        return std::optional<ValueType>();
    };
    switch (op) {
    case Op::Add:
        if (!known)
            return isDateLike(a) ? a : isDateLike(b) ? b : (a == b ? a : std::nullopt);
        if (*a == ValueType::Text && *b == ValueType::Text)
            return ValueType::Text;
        if (*a == ValueType::Number && *b == ValueType::Number)
            return ValueType::Number;
        if (isDateLike(a) && *b == ValueType::Number)
            return a;
        if (*a == ValueType::Number && isDateLike(b))
            return b;
        return mismatch();
    case Op::Sub:
        if (!known)
            return std::nullopt;
        if (*a == ValueType::Text && *b == ValueType::Text)
            return ValueType::Text;
        if (*a == ValueType::Number && *b == ValueType::Number)
            return ValueType::Number;
        if (isDateLike(a) && *b == ValueType::Number)
            return a;
        if (isDateLike(a) && *a == *b)
            return ValueType::Number;
        return mismatch();
    case Op::Mul: case Op::Div: case Op::Mod: case Op::Pow:
        if (!isNumberLike(a) || !isNumberLike(b))
            return mismatch();
        return ValueType::Number;
    case Op::Eq: case Op::ExactEq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
        if (known && *a != *b)
            return mismatch();
        return ValueType::Logical;
    case Op::Contained:
        if ((a && *a != ValueType::Text) || (b && *b != ValueType::Text))
            return mismatch();
        return ValueType::Logical;
    case Op::And: case Op::Or:
        if ((a && *a != ValueType::Logical) || (b && *b != ValueType::Logical))
            return mismatch();
        return ValueType::Logical;
    default:
        return std::nullopt;
    }
}

// The argument types a function takes; nullopt in a place means any type.
struct ArgRule {
    std::optional<ValueType> types[3];
};

class Parser {
public:
    Parser(QList<Token> tokens, const NameScope &scope) : m_t(std::move(tokens)), m_scope(scope) {}

    NodePtr parseAll()
    {
        NodePtr n = parseOr();
        if (peek().kind != Token::Kind::End)
            unexpected(peek());
        return n;
    }

private:
    [[noreturn]] void fail(const QString &message) { throw EvalError{message}; }

    [[noreturn]] static void tooDeep()
    {
        throw EvalError{QStringLiteral("Der Ausdruck ist zu tief verschachtelt (höchstens %1 Ebenen).").arg(kMaxDepth)};
    }

    // One level of the reading's descent, for as long as it lives.
    class Level {
    public:
        explicit Level(int &depth) : m_depth(depth)
        {
            if (++m_depth > kMaxDepth)
                tooDeep();
        }
        ~Level() { --m_depth; }
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;

    private:
        int &m_depth;
    };

    // The node's depth from its arguments', refused beyond the limit (a long
    // chain "a + b + c ..." nests without a deeper descent of the reading).
    static void setDepth(Node &n)
    {
        for (const NodePtr &a : n.args)
            n.depth = qMax(n.depth, a->depth + 1);
        if (n.depth > kMaxDepth)
            tooDeep();
    }

    [[noreturn]] void unexpected(const Token &t)
    {
        if (t.kind == Token::Kind::End)
            fail(QStringLiteral("Der Ausdruck endet unerwartet."));
        QString shown = t.text;
        switch (t.kind) {
        case Token::Kind::Number: shown = QString::number(t.number); break;
        case Token::Kind::String: shown = QStringLiteral("\"%1\"").arg(t.text); break;
        case Token::Kind::Logical: shown = t.logical ? QStringLiteral(".T.") : QStringLiteral(".F."); break;
        case Token::Kind::LParen: shown = QStringLiteral("("); break;
        case Token::Kind::RParen: shown = QStringLiteral(")"); break;
        case Token::Kind::Comma: shown = QStringLiteral(","); break;
        case Token::Kind::Name:
            if (!t.alias.isEmpty())
                shown = t.alias + u'.' + t.text;
            break;
        default: break;
        }
        fail(QStringLiteral("Unerwartet \"%1\" an Stelle %2.").arg(shown).arg(t.pos));
    }

    const Token &peek() const { return m_t[m_i]; }
    Token take() { return m_t[m_i++]; }
    bool isOp(const char *op) const
    {
        return peek().kind == Token::Kind::Op && peek().text == QLatin1String(op);
    }

    NodePtr makeOp(Op op, std::vector<NodePtr> args)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Operator;
        n->op = op;
        n->args = std::move(args);
        setDepth(*n);
        QString error;
        if (n->args.size() == 2) {
            n->type = binaryType(op, n->args[0]->type, n->args[1]->type, &error);
        } else if (op == Op::Not) {
            if (n->args[0]->type && *n->args[0]->type != ValueType::Logical)
                error = QStringLiteral("NOT erwartet einen Wahrheitswert, nicht %1.").arg(typeText(n->args[0]->type));
            n->type = ValueType::Logical;
        } else { // unary minus or plus
            if (!isNumberLike(n->args[0]->type))
                error = QStringLiteral("Das Vorzeichen \"%1\" erwartet eine Zahl, nicht %2.")
                            .arg(opText(op), typeText(n->args[0]->type));
            n->type = ValueType::Number;
        }
        if (!error.isEmpty())
            fail(error);
        return n;
    }

    NodePtr parseOr()
    {
        const Level level(m_depth);
        NodePtr left = parseAnd();
        while (isOp("OR")) {
            take();
            left = makeOp(Op::Or, {left, parseAnd()});
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isOp("AND")) {
            take();
            left = makeOp(Op::And, {left, parseNot()});
        }
        return left;
    }

    NodePtr parseNot()
    {
        if (isOp("NOT") || isOp("!")) {
            take();
            const Level level(m_depth);
            return makeOp(Op::Not, {parseNot()});
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        NodePtr left = parseSum();
        static const struct {
            const char *text;
            Op op;
        } ops[] = {{"=", Op::Eq},  {"==", Op::ExactEq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"#", Op::Ne},
                   {"<", Op::Lt},  {"<=", Op::Le},      {">", Op::Gt},  {">=", Op::Ge}, {"$", Op::Contained}};
        for (const auto &o : ops)
            if (isOp(o.text)) {
                take();
                NodePtr right = parseSum();
                return makeOp(o.op, {left, right});
            }
        return left;
    }

    NodePtr parseSum()
    {
        NodePtr left = parseProduct();
        for (;;) {
            if (isOp("+")) {
                take();
                left = makeOp(Op::Add, {left, parseProduct()});
            } else if (isOp("-")) {
                take();
                left = makeOp(Op::Sub, {left, parseProduct()});
            } else {
                return left;
            }
        }
    }

    NodePtr parseProduct()
    {
        NodePtr left = parseUnary();
        for (;;) {
            Op op;
            if (isOp("*"))
                op = Op::Mul;
            else if (isOp("/"))
                op = Op::Div;
            else if (isOp("%"))
                op = Op::Mod;
            else
                return left;
            take();
            left = makeOp(op, {left, parseUnary()});
        }
    }

    NodePtr parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const Op op = isOp("-") ? Op::Neg : Op::Plus;
            take();
            const Level level(m_depth);
            return makeOp(op, {parseUnary()});
        }
        return parsePower();
    }

    NodePtr parsePower()
    {
        NodePtr base = parsePrimary();
        if (isOp("^")) {
            take();
            const Level level(m_depth);
            return makeOp(Op::Pow, {base, parseUnary()});
        }
        return base;
    }

    NodePtr parsePrimary()
    {
        const Token t = take();
        auto n = std::make_shared<Node>();
        switch (t.kind) {
        case Token::Kind::Number:
            n->constant = Value::number(t.number, t.decimals);
            n->type = ValueType::Number;
            return n;
        case Token::Kind::String:
            n->constant = Value::text(t.text);
            n->type = ValueType::Text;
            return n;
        case Token::Kind::Logical:
            n->constant = Value::logical(t.logical);
            n->type = ValueType::Logical;
            return n;
        case Token::Kind::LParen: {
            NodePtr inner = parseOr();
            if (peek().kind != Token::Kind::RParen)
                unexpected(peek());
            take();
            return inner;
        }
        case Token::Kind::Name:
            if (peek().kind == Token::Kind::LParen && t.alias.isEmpty())
                return parseCall(t);
            return bindName(t);
        default:
            unexpected(t);
        }
    }

    NodePtr bindName(const Token &t)
    {
        QString error;
        const std::optional<NameBinding> b = m_scope.bind(t.alias, t.text, &error);
        if (!b) {
            if (error.isEmpty())
                error = QStringLiteral("Der Name \"%1\" ist unbekannt.")
                            .arg(t.alias.isEmpty() ? t.text : t.alias + u'.' + t.text);
            fail(error);
        }
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Name;
        n->slot = b->slot;
        n->type = b->type;
        return n;
    }

    NodePtr parseCall(const Token &name)
    {
        const FnInfo *info = findFunction(name.text);
        if (!info)
            fail(QStringLiteral("Unbekannte Funktion \"%1\".").arg(name.text));
        take(); // (
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Function;
        n->fn = info->fn;
        n->fnName = QLatin1String(info->name);
        if (peek().kind != Token::Kind::RParen) {
            for (;;) {
                n->args.push_back(parseOr());
                if (peek().kind == Token::Kind::Comma) {
                    take();
                    continue;
                }
                break;
            }
        }
        if (peek().kind != Token::Kind::RParen)
            unexpected(peek());
        take();
        const int count = int(n->args.size());
        if (count < info->minArgs || (info->maxArgs >= 0 && count > info->maxArgs)) {
            QString expected;
            if (info->minArgs == info->maxArgs)
                expected = QString::number(info->minArgs);
            else if (info->maxArgs < 0)
                expected = QStringLiteral("mindestens %1").arg(info->minArgs);
            else
                expected = QStringLiteral("%1 bis %2").arg(info->minArgs).arg(info->maxArgs);
            fail(QStringLiteral("Die Funktion %1 erwartet %2 Argument(e), nicht %3.")
                     .arg(n->fnName, expected)
                     .arg(count));
        }
        setDepth(*n);
        n->type = checkFunction(*n);
        return n;
    }

    void expectArg(const Node &call, int index, std::initializer_list<ValueType> allowed)
    {
        const std::optional<ValueType> &t = call.args[index]->type;
        if (!t)
            return;
        for (ValueType a : allowed)
            if (*t == a)
                return;
        QStringList names;
        for (ValueType a : allowed)
            names << typeName(a);
        fail(QStringLiteral("Die Funktion %1 erwartet als %2. Argument %3, nicht %4.")
                 .arg(call.fnName)
                 .arg(index + 1)
                 .arg(names.join(QStringLiteral(" oder ")), typeName(*t)));
    }

    std::optional<ValueType> checkFunction(const Node &n)
    {
        using T = ValueType;
        const int count = int(n.args.size());
        switch (n.fn) {
        case Fn::Abs: case Fn::Int:
            expectArg(n, 0, {T::Number});
            return T::Number;
        case Fn::Round:
            expectArg(n, 0, {T::Number});
            expectArg(n, 1, {T::Number});
            return T::Number;
        case Fn::Alltrim: case Fn::Ltrim: case Fn::Rtrim: case Fn::Trim: case Fn::Upper: case Fn::Lower:
            expectArg(n, 0, {T::Text});
            return T::Text;
        case Fn::Len:
            expectArg(n, 0, {T::Text});
            return T::Number;
        case Fn::Val:
            expectArg(n, 0, {T::Text});
            return T::Number;
        case Fn::Ctod:
            expectArg(n, 0, {T::Text});
            return T::Date;
        case Fn::Date:
            return T::Date;
        case Fn::Day: case Fn::Month: case Fn::Year:
            expectArg(n, 0, {T::Date, T::DateTime});
            return T::Number;
        case Fn::Dtoc: case Fn::Dtos:
            expectArg(n, 0, {T::Date, T::DateTime});
            return T::Text;
        case Fn::Empty:
            return T::Logical;
        case Fn::Iif:
            expectArg(n, 0, {T::Logical});
            if (n.args[1]->type && n.args[2]->type && *n.args[1]->type == *n.args[2]->type)
                return n.args[1]->type;
            return std::nullopt;
        case Fn::Left: case Fn::Right:
            expectArg(n, 0, {T::Text});
            expectArg(n, 1, {T::Number});
            return T::Text;
        case Fn::Substr:
            expectArg(n, 0, {T::Text});
            for (int i = 1; i < count; ++i)
                expectArg(n, i, {T::Number});
            return T::Text;
        case Fn::Max: case Fn::Min: {
            std::optional<ValueType> t;
            for (int i = 0; i < count; ++i) {
                const auto &a = n.args[i]->type;
                if (a && t && *a != *t)
                    fail(QStringLiteral("Die Funktion %1 erwartet Werte eines Typs, nicht %2 und %3.")
                             .arg(n.fnName, typeName(*t), typeName(*a)));
                if (a)
                    t = a;
            }
            if (t && *t == T::Logical)
                fail(QStringLiteral("Die Funktion %1 erwartet Zahlen, Texte oder Daten.").arg(n.fnName));
            return t;
        }
        case Fn::Padc: case Fn::Padl: case Fn::Padr:
            expectArg(n, 1, {T::Number});
            if (count > 2)
                expectArg(n, 2, {T::Text});
            return T::Text;
        case Fn::Replicate:
            expectArg(n, 0, {T::Text});
            expectArg(n, 1, {T::Number});
            return T::Text;
        case Fn::Space:
            expectArg(n, 0, {T::Number});
            return T::Text;
        case Fn::Str:
            expectArg(n, 0, {T::Number});
            for (int i = 1; i < count; ++i)
                expectArg(n, i, {T::Number});
            return T::Text;
        case Fn::Transform:
            if (count > 1)
                expectArg(n, 1, {T::Text});
            return T::Text;
        }
        return std::nullopt;
    }

    QList<Token> m_t;
    qsizetype m_i = 0;
    int m_depth = 0;
    const NameScope &m_scope;
};

// ---------------------------------------------------------------- evaluation

class Evaluator {
public:
    Evaluator(const ValueSource &values, const EvalSettings &settings) : m_values(values), m_settings(settings) {}

    Value eval(const Node &n) const
    {
        switch (n.kind) {
        case Node::Kind::Constant:
            return n.constant;
        case Node::Kind::Name:
            return m_values.value(n.slot);
        case Node::Kind::Operator:
            return evalOp(n);
        case Node::Kind::Function:
            return evalFunction(n);
        }
        return Value();
    }

private:
    [[noreturn]] static void fail(const QString &message) { throw EvalError{message}; }

    static void expect(const Value &v, ValueType t, const QString &where)
    {
        if (v.type() != t)
            fail(QStringLiteral("%1 erwartet %2, nicht %3.").arg(where, typeName(t), typeName(v.type())));
    }

    static int addDecimals(const Value &a, const Value &b)
    {
        return qMax(a.decimals(), b.decimals());
    }

    Value evalOp(const Node &n) const
    {
        if (n.op == Op::And) {
            const Value a = eval(*n.args[0]);
            expect(a, ValueType::Logical, QStringLiteral("AND"));
            if (!a.toLogical())
                return Value::logical(false);
            const Value b = eval(*n.args[1]);
            expect(b, ValueType::Logical, QStringLiteral("AND"));
            return b;
        }
        if (n.op == Op::Or) {
            const Value a = eval(*n.args[0]);
            expect(a, ValueType::Logical, QStringLiteral("OR"));
            if (a.toLogical())
                return Value::logical(true);
            const Value b = eval(*n.args[1]);
            expect(b, ValueType::Logical, QStringLiteral("OR"));
            return b;
        }
        if (n.op == Op::Not) {
            const Value a = eval(*n.args[0]);
            expect(a, ValueType::Logical, QStringLiteral("NOT"));
            return Value::logical(!a.toLogical());
        }
        if (n.op == Op::Neg || n.op == Op::Plus) {
            const Value a = eval(*n.args[0]);
            expect(a, ValueType::Number, QStringLiteral("Das Vorzeichen"));
            return n.op == Op::Neg ? Value::number(-a.toNumber(), a.decimals()) : a;
        }
        const Value a = eval(*n.args[0]);
        const Value b = eval(*n.args[1]);
        QString error;
        binaryType(n.op, a.type(), b.type(), &error);
        if (!error.isEmpty())
            fail(error);
        switch (n.op) {
        case Op::Add: return add(a, b);
        case Op::Sub: return subtract(a, b);
        case Op::Mul:
            return Value::number(a.toNumber() * b.toNumber(),
                                 a.decimals() < 0 || b.decimals() < 0 ? -1 : a.decimals() + b.decimals());
        case Op::Div:
            // No error on a zero divisor: the result is not finite and shows
            // as asterisks, as xBase shows an overflow.
            return Value::number(b.toNumber() == 0 ? std::nan("") : a.toNumber() / b.toNumber(),
                                 qMax(2, a.decimals()));
        case Op::Mod: {
            if (b.toNumber() == 0)
                return Value::number(std::nan(""), addDecimals(a, b));
            // xBase: the remainder takes the sign of the divisor.
            double r = std::fmod(a.toNumber(), b.toNumber());
            if (r != 0 && ((r < 0) != (b.toNumber() < 0)))
                r += b.toNumber();
            return Value::number(r, addDecimals(a, b));
        }
        case Op::Pow:
            return Value::number(std::pow(a.toNumber(), b.toNumber()), qMax(2, a.decimals()));
        case Op::Contained:
            return Value::logical(b.toText().contains(a.toText()));
        default:
            return Value::logical(compare(n.op, a, b));
        }
    }

    static Value add(const Value &a, const Value &b)
    {
        if (a.type() == ValueType::Text)
            return Value::text(a.toText() + b.toText());
        if (a.type() == ValueType::Number && b.type() == ValueType::Number)
            return Value::number(a.toNumber() + b.toNumber(), addDecimals(a, b));
        const Value &d = a.type() == ValueType::Number ? b : a;
        const Value &n = a.type() == ValueType::Number ? a : b;
        return shifted(d, n.toNumber());
    }

    static Value subtract(const Value &a, const Value &b)
    {
        if (a.type() == ValueType::Text) {
            // xBase "-": the trailing blanks of the first text go to the end.
            const QString &t = a.toText();
            qsizetype end = t.size();
            while (end > 0 && t[end - 1] == u' ')
                --end;
            return Value::text(t.left(end) + b.toText() + QString(t.size() - end, u' '));
        }
        if (a.type() == ValueType::Number)
            return Value::number(a.toNumber() - b.toNumber(), addDecimals(a, b));
        if (b.type() == ValueType::Number)
            return shifted(a, -b.toNumber());
        if (a.type() == ValueType::Date) {
            if (!a.toDate().isValid() || !b.toDate().isValid())
                return Value::number(0, 0);
            return Value::number(double(b.toDate().daysTo(a.toDate())), 0);
        }
        if (!a.toDateTime().isValid() || !b.toDateTime().isValid())
            return Value::number(0, 0);
        return Value::number(double(b.toDateTime().secsTo(a.toDateTime())), 0);
    }

    // A date moved by days, a moment by seconds; the empty date stays empty.
    static Value shifted(const Value &d, double by)
    {
        if (!std::isfinite(by))
            fail(QStringLiteral("Ein Datum kann nicht um einen ungültigen Wert verschoben werden."));
        const qint64 whole = qint64(std::trunc(by));
        if (d.type() == ValueType::Date)
            return Value::date(d.toDate().isValid() ? d.toDate().addDays(whole) : QDate());
        return Value::dateTime(d.toDateTime().isValid() ? d.toDateTime().addSecs(whole) : QDateTime());
    }

    static QString padded(const QString &t, qsizetype n)
    {
        return t.size() >= n ? t : t + QString(n - t.size(), u' ');
    }

    // -1, 0, 1 for texts compared in character-code order, the shorter padded
    // with blanks (trailing blanks do not count).
    static int compareTexts(const QString &a, const QString &b)
    {
        const qsizetype n = qMax(a.size(), b.size());
        const int c = QString::compare(padded(a, n), padded(b, n), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }

    int order(const Value &a, const Value &b) const
    {
        switch (a.type()) {
        case ValueType::Text:
            return compareTexts(a.toText(), b.toText());
        case ValueType::Number:
            return a.toNumber() < b.toNumber() ? -1 : a.toNumber() > b.toNumber() ? 1 : 0;
        case ValueType::Date: {
            // The empty date is lower than every date.
            const qint64 x = a.toDate().isValid() ? a.toDate().toJulianDay() : std::numeric_limits<qint64>::min();
            const qint64 y = b.toDate().isValid() ? b.toDate().toJulianDay() : std::numeric_limits<qint64>::min();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case ValueType::DateTime: {
            const qint64 x = a.toDateTime().isValid() ? a.toDateTime().toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min();
            const qint64 y = b.toDateTime().isValid() ? b.toDateTime().toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case ValueType::Logical:
            return int(a.toLogical()) - int(b.toLogical());
        }
        return 0;
    }

    bool equal(const Value &a, const Value &b, bool exact) const
    {
        if (a.type() == ValueType::Text && !exact) {
            // "=" without exact comparison: the left text begins with the
            // right one.
            const QString &right = b.toText();
            return compareTexts(a.toText().left(right.size()), right) == 0;
        }
        return order(a, b) == 0;
    }

    bool compare(Op op, const Value &a, const Value &b) const
    {
        switch (op) {
        case Op::Eq: return equal(a, b, m_settings.exact);
        case Op::ExactEq: return equal(a, b, true);
        case Op::Ne: return !equal(a, b, m_settings.exact);
        case Op::Lt: return order(a, b) < 0;
        case Op::Le: return order(a, b) <= 0;
        case Op::Gt: return order(a, b) > 0;
        case Op::Ge: return order(a, b) >= 0;
        default: return false;
        }
    }

    static qsizetype count(const Value &v, const QString &fn)
    {
        const double n = v.toNumber();
        if (!std::isfinite(n))
            fail(QStringLiteral("Die Funktion %1 erhält eine ungültige Länge.").arg(fn));
        if (n > double(kMaxTextLength)) {
            // The count as written where it is a whole number of reasonable
            // size; a larger one cannot be converted and is not worth showing.
            const QString length = n < 1e15 ? QString::number(qint64(n))
                                            : QStringLiteral("mehr als %1").arg(kMaxTextLength);
            fail(QStringLiteral("Die Funktion %1 soll einen Text von %2 Zeichen bilden; das ist zu lang.")
                     .arg(fn, length));
        }
        return n < 0 ? 0 : qsizetype(n);
    }

    Value evalFunction(const Node &n) const
    {
        if (n.fn == Fn::Iif) {
            const Value c = eval(*n.args[0]);
            expect(c, ValueType::Logical, QStringLiteral("IIF"));
            return eval(*n.args[c.toLogical() ? 1 : 2]);
        }
        std::vector<Value> a;
        a.reserve(n.args.size());
        for (const NodePtr &arg : n.args)
            a.push_back(eval(*arg));
        // The types were checked when reading where they were known; check
        // again for arguments whose type depends on the values.
        auto want = [&](int i, ValueType t) { expect(a[i], t, QStringLiteral("Die Funktion %1").arg(n.fnName)); };
        auto wantDate = [&](int i) {
            if (a[i].type() != ValueType::Date && a[i].type() != ValueType::DateTime)
                want(i, ValueType::Date);
        };
        const NumberFormat &nf = m_settings.numbers;
        switch (n.fn) {
        case Fn::Abs:
            want(0, ValueType::Number);
            return Value::number(std::fabs(a[0].toNumber()), a[0].decimals());
        case Fn::Int:
            want(0, ValueType::Number);
            return Value::number(std::trunc(a[0].toNumber()), 0);
        case Fn::Round: {
            want(0, ValueType::Number);
            want(1, ValueType::Number);
            // More places than a double holds change nothing (and a huge
            // count could not be converted).
            const double asked = a[1].toNumber();
            const int places = std::isfinite(asked) ? int(qBound(-1.0, std::trunc(asked), 400.0)) : 0;
            return Value::number(vz::runden(a[0].toNumber(), places), qMax(places, 0));
        }
        case Fn::Alltrim:
            want(0, ValueType::Text);
            return Value::text(a[0].toText().trimmed());
        case Fn::Ltrim: {
            want(0, ValueType::Text);
            const QString &t = a[0].toText();
            qsizetype i = 0;
            while (i < t.size() && t[i] == u' ')
                ++i;
            return Value::text(t.mid(i));
        }
        case Fn::Rtrim: case Fn::Trim: {
            want(0, ValueType::Text);
            const QString &t = a[0].toText();
            qsizetype e = t.size();
            while (e > 0 && t[e - 1] == u' ')
                --e;
            return Value::text(t.left(e));
        }
        case Fn::Upper:
            want(0, ValueType::Text);
            return Value::text(upperText(a[0].toText()));
        case Fn::Lower:
            want(0, ValueType::Text);
            return Value::text(lowerText(a[0].toText()));
        case Fn::Len:
            want(0, ValueType::Text);
            return Value::number(double(a[0].toText().size()), 0);
        case Fn::Val:
            want(0, ValueType::Text);
            return Value::number(valNumber(a[0].toText(), nf));
        case Fn::Ctod: {
            want(0, ValueType::Text);
            const QString t = a[0].toText().trimmed();
            QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
            if (!d.isValid())
                d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
            return Value::date(d);
        }
        case Fn::Date:
            return Value::date(vz::Clock::today());
        case Fn::Day: case Fn::Month: case Fn::Year: {
            wantDate(0);
            const QDate d = a[0].toDate();
            if (!d.isValid())
                return Value::number(0, 0);
            return Value::number(n.fn == Fn::Day ? d.day() : n.fn == Fn::Month ? d.month() : d.year(), 0);
        }
        case Fn::Dtoc:
            wantDate(0);
            return Value::text(dtocText(a[0].toDate()));
        case Fn::Dtos:
            wantDate(0);
            return Value::text(dtosText(a[0].toDate()));
        case Fn::Empty:
            return Value::logical(a[0].isEmpty());
        case Fn::Left: {
            want(0, ValueType::Text);
            want(1, ValueType::Number);
            return Value::text(a[0].toText().left(count(a[1], n.fnName)));
        }
        case Fn::Right: {
            want(0, ValueType::Text);
            want(1, ValueType::Number);
            return Value::text(a[0].toText().right(count(a[1], n.fnName)));
        }
        case Fn::Substr: {
            want(0, ValueType::Text);
            want(1, ValueType::Number);
            const QString &t = a[0].toText();
            const qsizetype start = qMax<qsizetype>(count(a[1], n.fnName), 1) - 1;
            if (start >= t.size())
                return Value::text(QString());
            if (a.size() > 2) {
                want(2, ValueType::Number);
                return Value::text(t.mid(start, count(a[2], n.fnName)));
            }
            return Value::text(t.mid(start));
        }
        case Fn::Max: case Fn::Min: {
            Value best = a[0];
            for (size_t i = 1; i < a.size(); ++i) {
                if (a[i].type() != best.type())
                    fail(QStringLiteral("Die Funktion %1 erwartet Werte eines Typs, nicht %2 und %3.")
                             .arg(n.fnName, typeName(best.type()), typeName(a[i].type())));
                const int o = order(a[i], best);
                if ((n.fn == Fn::Max && o > 0) || (n.fn == Fn::Min && o < 0))
                    best = a[i];
            }
            return best;
        }
        case Fn::Padc: case Fn::Padl: case Fn::Padr: {
            want(1, ValueType::Number);
            QChar fill = u' ';
            if (a.size() > 2) {
                want(2, ValueType::Text);
                if (!a[2].toText().isEmpty())
                    fill = a[2].toText().at(0);
            }
            const QString t = a[0].type() == ValueType::Text ? a[0].toText() : displayText(a[0], nf);
            const qsizetype width = count(a[1], n.fnName);
            if (t.size() >= width)
                return Value::text(t.left(width));
            const qsizetype missing = width - t.size();
            if (n.fn == Fn::Padl)
                return Value::text(QString(missing, fill) + t);
            if (n.fn == Fn::Padr)
                return Value::text(t + QString(missing, fill));
            return Value::text(QString(missing / 2, fill) + t + QString(missing - missing / 2, fill));
        }
        case Fn::Replicate: {
            want(0, ValueType::Text);
            want(1, ValueType::Number);
            const qsizetype times = count(a[1], n.fnName);
            if (a[0].toText().size() * times > kMaxTextLength)
                count(Value::number(double(a[0].toText().size() * times)), n.fnName);
            return Value::text(a[0].toText().repeated(times));
        }
        case Fn::Space:
            want(0, ValueType::Number);
            return Value::text(QString(count(a[0], n.fnName), u' '));
        case Fn::Str: {
            want(0, ValueType::Number);
            int width = 10, decimals = 0;
            if (a.size() > 1) {
                want(1, ValueType::Number);
                width = int(count(a[1], n.fnName));
            }
            if (a.size() > 2) {
                want(2, ValueType::Number);
                decimals = int(count(a[2], n.fnName));
            }
            return Value::text(strText(a[0].toNumber(), width, decimals, nf));
        }
        case Fn::Transform:
            if (a.size() > 1) {
                want(1, ValueType::Text);
                return Value::text(transformText(a[0], a[1].toText(), nf));
            }
            return Value::text(transformText(a[0], QStringView(), nf));
        case Fn::Iif:
            break;
        }
        return Value();
    }

    const ValueSource &m_values;
    const EvalSettings &m_settings;
};

bool nodeUses(const Node &n, int slot)
{
    if (n.kind == Node::Kind::Name && n.slot == slot)
        return true;
    for (const NodePtr &a : n.args)
        if (nodeUses(*a, slot))
            return true;
    return false;
}

} // namespace

Expression::Expression()
{
    auto n = std::make_shared<Node>();
    n->type = ValueType::Text;
    m_root = n;
}

Result<Expression> Expression::parse(const QString &text, const NameScope &scope)
{
    try {
        Lexer lexer(text);
        Parser parser(lexer.tokens(), scope);
        Expression e;
        e.m_root = parser.parseAll();
        e.m_text = text;
        return e;
    } catch (const EvalError &error) {
        return Result<Expression>::failure(error.message);
    }
}

std::optional<ValueType> Expression::type() const
{
    return m_root->type;
}

bool Expression::uses(int slot) const
{
    return nodeUses(*m_root, slot);
}

Result<Value> Expression::evaluate(const ValueSource &values, const EvalSettings &settings) const
{
    try {
        return Evaluator(values, settings).eval(*m_root);
    } catch (const EvalError &error) {
        return Result<Value>::failure(error.message);
    }
}

} // namespace vz::report
