/*
 * Parses report expressions against one sample row, evaluates them and compares the text a report
 * would show. The row serves both phases: while parsing it turns a name into a slot and a type,
 * and while evaluating it delivers the value for that slot. Failures of either phase become text
 * with a prefix of their own, so a table of cases can expect a message just as it expects a value.
 * Besides results, the tests fix when a fault is noticed, at parsing or only at evaluation, and
 * the limits on nesting and text length. The last test shows values directly, without an
 * expression.
 */
#include "platform/report/expression.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace vz::report;

namespace {

// A row of named values, read through "name" or "curDrucken.name".
class Row : public NameScope, public ValueSource {
public:
    // The two lists grow together, and the common index is the slot that bind() hands out. If a
    // name is added twice, bind() finds the first.
    void add(const QString &name, const Value &value)
    {
        m_names.append(name);
        m_values.append(value);
    }

    // Upper and lower case do not matter for alias or name, and a missing alias is accepted. The
    // alias is checked first, so an unknown one is reported even if the field exists. On failure
    // the message goes through error, which must not be null.
    std::optional<NameBinding> bind(const QString &alias, const QString &name, QString *error) const override
    {
        if (!alias.isEmpty() && alias.compare(QLatin1String("curDrucken"), Qt::CaseInsensitive) != 0) {
            *error = QStringLiteral("Der Alias \"%1\" ist unbekannt.").arg(alias);
            return std::nullopt;
        }
        for (int i = 0; i < m_names.size(); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return NameBinding{i, m_values[i].type()};
        *error = QStringLiteral("Das Feld \"%1\" ist nicht vorhanden.").arg(name);
        return std::nullopt;
    }

    // The slot must come from bind() on a row with the same fields; it is used as an index without
    // a check of its own.
    Value value(int slot) const override { return m_values[slot]; }

private:
    QStringList m_names;
    QList<Value> m_values;
};

// The name is padded to ten characters as a fixed-width field would be, which matters for the
// cases on length, comparison and joining. leer is a date without a value, and betrag carries its
// two decimals with it.
Row sampleRow()
{
    Row row;
    row.add(QStringLiteral("name"), Value::text(QStringLiteral("Meier     ")));
    row.add(QStringLiteral("betrag"), Value::number(1234.5, 2));
    row.add(QStringLiteral("datum"), Value::date(QDate(2026, 3, 16)));
    row.add(QStringLiteral("leer"), Value::date(QDate()));
    row.add(QStringLiteral("flag"), Value::logical(true));
    row.add(QStringLiteral("menge"), Value::number(3, 0));
    return row;
}

// The expression's value as a report shows it without a picture.
QString shown(const QString &expression, const EvalSettings &settings = {})
{
    // The same row object is used for parsing and evaluation, so the slots bound in the first step
    // fit the values read in the second.
    const Row row = sampleRow();
    Result<Expression> e = Expression::parse(expression, row);
    // The prefixes differ for parsing and evaluation, so an expected text also states in which
    // phase the fault must appear.
    if (!e)
        return QStringLiteral("Lesefehler: ") + e.error();
    Result<Value> v = e->evaluate(row, settings);
    if (!v)
        return QStringLiteral("Fehler: ") + v.error();
    return displayText(v.value());
}

// Both texts are UTF-8 literals. The expected one is compared byte for byte, including leading and
// trailing blanks.
struct Case {
    const char *expression;
    const char *expected;
};

void runCases(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        // The trace puts the expression into the message of a failing case, as all cases of a
        // table share one EXPECT line.
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(shown(QString::fromUtf8(c.expression)).toStdString(), std::string(c.expected));
    }
}

} // namespace

// In a picture the comma groups thousands and the point marks the decimals, while the output has
// them the German way round. The result is as wide as the picture: "999,999.99" has ten places, so
// 1234.5 gives two blanks and "1.234,50".
TEST(ReportExpression, TransformPictures)
{
    // Rounding comes before the check of the width: 999.995 becomes 1000,00, which needs seven
    // places where "999.99" has six, and so prints six asterisks. Halves round away from zero, as
    // 1234.5 to 01235 and -5.5 to -0006 show; with @L the sign takes the first place.
    runCases({
        {"TRANSFORM(betrag, \"999,999.99\")", "  1.234,50"},
        {"TRANSFORM(betrag, \"@Z 9,999.99\")", "1.234,50"},
        {"TRANSFORM(0, \"@Z 9,999.99\")", "        "},
        {"TRANSFORM(1234567.891, \"##,###,###,###.## €\")", "     1.234.567,89 €"},
        {"TRANSFORM(1234.5, \"##,###,###.## €\")", "     1.234,50 €"},
        {"TRANSFORM(999.995, \"999.99\")", "******"},
        {"TRANSFORM(-5.5, \"999.99\")", " -5,50"},
        {"TRANSFORM(12345, \"999\")", "***"},
        {"TRANSFORM(42, \"@L 99999\")", "00042"},
        {"TRANSFORM(0.125, \"9.99\")", "0,13"},
        {"TRANSFORM(betrag, \"@B 999,999.99\")", "1.234,50"},
        {"TRANSFORM(name, \"@!\")", "MEIER     "},
        {"TRANSFORM(\"ab12\", \"!!-99\")", "AB-12"},
        {"TRANSFORM(datum)", "16.03.2026"},
        {"TRANSFORM(betrag)", "1234,50"},
        {"TRAN(betrag, \"9999.9\")", "1234,5"},
        // the examples of the layout documentation
        {"TRANSFORM(0, \"999,999.99\")", "      0,00"},
        {"TRANSFORM(-5.5, \"999,999.99\")", "     -5,50"},
        {"TRANSFORM(-5.5, \"@Z 9,999.99\")", "   -5,50"},
        {"TRANSFORM(0, \"##,###,###.## €\")", "         0,00 €"},
        {"TRANSFORM(-5.5, \"##,###,###.## €\")", "        -5,50 €"},
        {"TRANSFORM(1234.5, \"@L 99999\")", "01235"},
        {"TRANSFORM(-5.5, \"@L 99999\")", "-0006"},
        // the sign before the first digit, also before a hidden separator
        {"TRANSFORM(-125.4, \"##,###,###.## €\")", "      -125,40 €"},
        {"TRANSFORM(-125000, \"##,###,###.## €\")", "  -125.000,00 €"},
    });
}

TEST(ReportExpression, StrDatesAndEmptyValues)
{
    // STR defaults to ten places without decimals. If the width is too small, decimals are given
    // up first: 12.345 in five places becomes 12,35. Only when the whole digits do not fit either,
    // as 123456 in three places, do asterisks appear. An empty date stays empty when days are
    // added, and a date that does not exist, such as 31.02., reads as empty.
    runCases({
        {"STR(betrag, 10, 2)", "   1234,50"},
        {"STR(3.14159)", "         3"},
        {"STR(2.5)", "         3"},
        {"STR(-2.5, 4)", "  -3"},
        {"STR(123456, 3)", "***"},
        {"STR(12.345, 5, 3)", "12,35"},
        {"DTOC(datum)", "16.03.2026"},
        {"DTOC(leer)", "  .  .    "},
        {"DTOS(datum)", "20260316"},
        {"DTOS(leer)", "        "},
        {"DATE()", "16.03.2026"},
        {"datum + 14", "30.03.2026"},
        {"datum - CTOD(\"01.03.2026\")", "15"},
        {"leer + 3", "  .  .    "},
        {"EMPTY(leer)", ".T."},
        {"EMPTY(\"   \")", ".T."},
        {"EMPTY(menge)", ".F."},
        {"YEAR(datum) * 100 + MONTH(datum)", "202603"},
        {"CTOD(\"31.02.2026\")", "  .  .    "},
    });
}

// A plain = is satisfied when the left text begins with the right one, while == compares the whole
// text but disregards trailing blanks. That is why name equals "Mei" with the first operator and
// not with the second.
TEST(ReportExpression, IifOperatorsAndTexts)
{
    // The minus between texts moves the trailing blanks of the left one to the end, so the
    // ten-character name and "X" give "MeierX" and five blanks. The remainder takes the sign of
    // the divisor: -7 % 3 is 2, since -7 = 3 * -3 + 2. A division by zero is shown as asterisks
    // and is not an error.
    runCases({
        {"IIF(betrag > 1000, \"hoch\", \"niedrig\")", "hoch"},
        {"IIF(EMPTY(leer), \"offen\", DTOC(leer))", "offen"},
        {"IIF(.F., 1/0, 7)", "7"}, // only the branch taken is evaluated
        {"ALLTRIM(name) + \", \" + \"Hans\"", "Meier, Hans"},
        {"name - \"X\"", "MeierX     "},
        {"UPPER(\"straße\")", "STRAßE"},
        {"LOWER(\"ÄRGER\")", "ärger"},
        {"LEFT(name, 3) + RIGHT(\"abcdef\", 2) + SUBSTR(\"abcdef\", 2, 3) + SUBSTR(\"abc\", 5)", "Meiefbcd"},
        {"LEN(name)", "10"},
        {"LEN(TRIM(name)) + LEN(LTRIM(\"  x\"))", "6"},
        {"VAL(\"12,5 kg\")", "12,5"},
        {"VAL(\"abc\")", "0"},
        {"ROUND(1.005, 2)", "1,01"},
        {"ROUND(-0.125, 2)", "-0,13"},
        {"INT(-7.9)", "-7"},
        {"ABS(-3.25)", "3,25"},
        {"PADL(\"7\", 3, \"0\") + PADR(\"ab\", 4) + \"|\" + PADC(\"ab\", 6, \"*\")", "007ab  |**ab**"},
        {"PADL(menge, 4)", "   3"},
        {"SPACE(2) + REPLICATE(\"-\", 3)", "  ---"},
        {"name = \"Mei\"", ".T."},
        {"name == \"Mei\"", ".F."},
        {"name == \"Meier\"", ".T."},
        {"name <> \"Schulz\" .AND. name # \"Meier\"", ".F."},
        {"\"eie\" $ name", ".T."},
        {"NOT flag OR menge >= 3", ".T."},
        {"!flag", ".F."},
        {"leer < datum", ".T."},
        {"menge * betrag", "3703,50"},
        {"10 / 4", "2,50"},
        {"1 / 0", "**********"},
        {"-7 % 3", "2"},
        {"2 ^ 3 + 2 ** 1", "10,00"},
        {"-betrag + 0.5", "-1234,00"},
        {"(1 + 2) * 3", "9"},
        {"curDrucken.betrag + curDrucken->menge", "1237,50"},
        {"MAX(3, menge, 2) + MIN(4, 5)", "7"},
        {"DTOC(MIN(datum, CTOD(\"01.01.2026\")))", "01.01.2026"},
        {"iif(Flag, [ja], 'nein')", "ja"},
    });
}

TEST(ReportExpression, ExactComparisonFollowsTheSetting)
{
    // With exact set, = no longer accepts a mere beginning. The padded name still equals "Meier",
    // because trailing blanks do not count, but it no longer equals the empty text.
    EvalSettings exact;
    exact.exact = true;
    EXPECT_EQ(shown(QStringLiteral("name = \"Mei\""), exact), QStringLiteral(".F."));
    EXPECT_EQ(shown(QStringLiteral("name = \"Meier\""), exact), QStringLiteral(".T."));
    EXPECT_EQ(shown(QStringLiteral("name = \"\"")), QStringLiteral(".T.")); // xBase: anything begins with ""
    EXPECT_EQ(shown(QStringLiteral("name = \"\""), exact), QStringLiteral(".F."));
}

TEST(ReportExpression, FaultyExpressionsAreRefusedWithGermanMessages)
{
    // Positions in the messages count from 1: in "betrag betrag" the second word follows six
    // letters and a blank and so stands at 8. Types are named in German as well, and the count of
    // arguments is checked against what the function expects.
    const struct {
        const char *expression;
        const char *message;
    } cases[] = {
        {"betrag +", "Der Ausdruck endet unerwartet."},
        {"nichtda * 2", "Das Feld \"nichtda\" ist nicht vorhanden."},
        {"FOO(1)", "Unbekannte Funktion \"FOO\"."},
        {"name + 1", "Der Operator \"+\" passt nicht zu den Typen Text und Zahl."},
        {"LEFT(name)", "Die Funktion LEFT erwartet 2 Argument(e), nicht 1."},
        {"UPPER(betrag)", "Die Funktion UPPER erwartet als 1. Argument Text, nicht Zahl."},
        {"\"offen", "Der Text ab Stelle 1 ist nicht abgeschlossen."},
        {"&makro", "Unerwartetes Zeichen \"&\" an Stelle 1."},
        {"betrag betrag", "Unerwartet \"betrag\" an Stelle 8."},
        {"IIF(flag, 1)", "Die Funktion IIF erwartet 3 Argument(e), nicht 2."},
        {"flag AND 1", "Der Operator \"AND\" passt nicht zu den Typen Wahrheitswert und Zahl."},
    };
    const Row row = sampleRow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        // Only parse() is called, so these faults must be found from names and types alone, before
        // any value is read.
        Result<Expression> e = Expression::parse(QString::fromUtf8(c.expression), row);
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.error(), QString::fromUtf8(c.message));
    }
}

TEST(ReportExpression, TypesKnownOnlyAtRunTimeAreCheckedThen)
{
    // IIF with branches of two types: the sum is checked when evaluated.
    EXPECT_EQ(shown(QStringLiteral("IIF(flag, \"a\", 1) + 1")),
              QStringLiteral("Fehler: Der Operator \"+\" passt nicht zu den Typen Text und Zahl."));
    // The same expression as above with the other branch: IIF yields the number 1, and the sum is
    // valid. Refusing it while parsing would therefore be wrong.
    EXPECT_EQ(shown(QStringLiteral("IIF(.F., \"a\", 1) + 1")), QStringLiteral("2"));
    // The length is an ordinary number as far as parsing can tell; the limit of one million
    // characters applies once the value is known.
    EXPECT_EQ(shown(QStringLiteral("SPACE(2000000)")),
              QStringLiteral("Fehler: Die Funktion SPACE soll einen Text von 2000000 Zeichen bilden; das ist zu lang."));
}

// The nesting must be counted while parsing goes down, so that such input ends with a message and
// not with an exhausted stack. The unclosed brackets show this: they are refused for their depth
// before their missing end is reached.
TEST(ReportExpression, DeeplyNestedExpressionsAreRefusedAndShallowOnesRead)
{
    const QString refused = QStringLiteral("Der Ausdruck ist zu tief verschachtelt (höchstens 256 Ebenen).");
    const Row row = sampleRow();
    auto repeated = [](const char *piece, int times) { return QString::fromUtf8(piece).repeated(times); };
    const struct {
        const char *what;
        // Each entry deepens the expression in another way: brackets, signs, NOT, powers grouped
        // to the right, calls, and chains of operators. A chain has no visible nesting, but every
        // further operator takes the result so far as its left operand.
        QString expression;
    } deep[] = {
        {"brackets", repeated("(", 20000) + QStringLiteral("1") + repeated(")", 20000)},
        {"unclosed brackets", repeated("(", 20000)},
        {"signs", repeated("-", 50000) + QStringLiteral("1")},
        {"NOT", repeated("NOT ", 50000) + QStringLiteral("flag")},
        {"powers", repeated("2^", 50000) + QStringLiteral("2")},
        {"function calls", repeated("ABS(", 20000) + QStringLiteral("1") + repeated(")", 20000)},
        {"a long chain", QStringLiteral("1") + repeated(" + 1", 100000)},
        {"a long chain of texts", QStringLiteral("name") + repeated(" - name", 100000)},
    };
    for (const auto &c : deep) {
        SCOPED_TRACE(c.what);
        Result<Expression> e = Expression::parse(c.expression, row);
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.error(), refused);
    }
    // Nesting well within the limit reads and evaluates.
    EXPECT_EQ(shown(repeated("(", 200) + QStringLiteral("menge") + repeated(")", 200)), QStringLiteral("3"));
    // An even number of signs cancels out, so 200 of them leave the 3 of menge as it is.
    EXPECT_EQ(shown(repeated("-", 200) + QStringLiteral("menge")), QStringLiteral("3"));
    // The chain adds 1 two hundred times to 3, which gives 203 and stays below the limit of 256
    // levels.
    EXPECT_EQ(shown(QStringLiteral("menge") + repeated(" + 1", 200)), QStringLiteral("203"));
}

// In C++, converting a floating-point number to an integer type that cannot hold it is undefined.
// Counts such as 10^300, or 10^20 with 64 bits, must therefore be bounded while they are still
// floating-point.
TEST(ReportExpression, HugeCountsAreRefusedOrBoundedWithoutConversionFaults)
{
    // Counts too large to be written out are reported as "mehr als 1000000", while 2000000 is
    // named exactly. Other counts are bounded without an error: 999999 decimals in a width of five
    // leave 2,500, and a hugely negative number of places rounds 2.345 to 2.
    runCases({
        {"STR(1, 10^300)", "Fehler: Die Funktion STR soll einen Text von mehr als 1000000 Zeichen bilden; das ist zu lang."},
        {"STR(1, 10, 10^300)", "Fehler: Die Funktion STR soll einen Text von mehr als 1000000 Zeichen bilden; das ist zu lang."},
        {"STR(1, 2000000)", "Fehler: Die Funktion STR soll einen Text von 2000000 Zeichen bilden; das ist zu lang."},
        {"SPACE(10^20)", "Fehler: Die Funktion SPACE soll einen Text von mehr als 1000000 Zeichen bilden; das ist zu lang."},
        {"STR(2.5, 5, 999999)", "2,500"},
        {"ROUND(2.345, -10^300)", "2"},
        {"ROUND(2.345, 2)", "2,35"},
    });
    // More places than a double holds change nothing.
    EXPECT_TRUE(shown(QStringLiteral("ROUND(2.345, 10^300)")).startsWith(QStringLiteral("2,34500000")));
}

TEST(ReportValue, NumbersWithoutKnownDecimalsShowWhatTheyNeed)
{
    // In binary, 0.1 + 0.2 is slightly more than 0.3. Without known decimals the display drops
    // such a remainder and any trailing zeros.
    EXPECT_EQ(displayText(Value::number(0.1 + 0.2)), QStringLiteral("0,3"));
    // A value that vanishes in rounding also loses its sign, so no "-0" is shown.
    EXPECT_EQ(displayText(Value::number(-0.00000000001)), QStringLiteral("0"));
    EXPECT_EQ(displayText(Value::number(1e15)), QStringLiteral("1000000000000000"));
    // Given decimals decide the form: with none, 2.5 is rounded up to 3 and not cut off.
    EXPECT_EQ(displayText(Value::number(2.5, 0)), QStringLiteral("3"));
    // A null variant takes on the empty value of the requested type: a blank date here, and in the
    // next line a zero with the two decimals asked for.
    EXPECT_EQ(displayText(Value::fromVariant(QVariant(), ValueType::Date)), QStringLiteral("  .  .    "));
    EXPECT_EQ(displayText(Value::fromVariant(QVariant(), ValueType::Number, 2)), QStringLiteral("0,00"));
}
