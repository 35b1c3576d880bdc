#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vz::report {

// The types of expression values, as xBase knows them: texts (character and
// memo columns), numbers (numeric, integer and double columns), dates, date
// and time, logicals.
enum class ValueType { Text, Number, Date, DateTime, Logical };

// German name of a type, for messages ("Text", "Zahl", "Datum", ...).
QString typeName(ValueType type);

// One value of an expression. A number carries the count of decimals it is
// shown with where that is known (a column N 10,2 gives 2; a literal 1.50
// gives 2), -1 where it is not. The empty date is an invalid QDate.
class Value {
public:
    Value() = default; // the empty text

    static Value text(QString text);
    static Value number(double number, int decimals = -1);
    static Value date(QDate date);
    static Value dateTime(QDateTime moment);
    static Value logical(bool value);
    // The empty value of a type: "", 0, the empty date, .F.
    static Value empty(ValueType type);
    // A value read from a row source: `variant` taken as `type`; a null or
    // unreadable variant is the type's empty value.
    static Value fromVariant(const QVariant &variant, ValueType type, int decimals = -1);

    ValueType type() const { return m_type; }
    const QString &toText() const { return m_text; }
    double toNumber() const { return m_number; }
    int decimals() const { return m_decimals; }
    QDate toDate() const { return m_type == ValueType::DateTime ? m_moment.date() : m_date; }
    QDateTime toDateTime() const { return m_moment; }
    bool toLogical() const { return m_logical; }

    // EMPTY(): a text of blanks only, 0, the empty date, .F.
    bool isEmpty() const;

    bool operator==(const Value &other) const;

private:
    ValueType m_type = ValueType::Text;
    QString m_text;
    double m_number = 0;
    int m_decimals = -1;
    QDate m_date;
    QDateTime m_moment;
    bool m_logical = false;
};

// The characters numbers are written with: the decimal point and the
// thousands separator. The system writes German numbers (1.234,56).
struct NumberFormat {
    QChar point = u',';
    QChar separator = u'.';
};

// The text a value is shown with when no picture is given: a text as it is;
// a number with its decimals (all it needs where they are unknown) and the
// decimal point of `format`, without thousands separators; a date as
// dd.mm.yyyy ("  .  .    " for the empty date); date and time as
// dd.mm.yyyy hh:mm:ss; a logical as ".T." or ".F.". A number that is not
// finite (a division by zero) is shown as ten asterisks.
QString displayText(const Value &value, const NumberFormat &format = {});

// STR(n, width, decimals): rounded half away from zero, right-aligned in
// `width` characters; fewer decimals where the number does not fit, `width`
// asterisks where its whole part does not.
QString strText(double number, int width = 10, int decimals = 0, const NumberFormat &format = {});

// DTOC(d): dd.mm.yyyy, "  .  .    " for the empty date.
QString dtocText(const QDate &date);
// DTOS(d): yyyymmdd, eight blanks for the empty date.
QString dtosText(const QDate &date);

// TRANSFORM(value, picture). A picture is an optional function part "@..."
// followed, after a blank, by a template.
//   Functions: Z a zero number shows as blanks; L leading zeros; ! upper case;
//   B left-justified (leading blanks dropped); T leading and trailing blanks
//   dropped. Other letters are ignored.
//   Numbers: "9" and "#" hold a digit (a blank where none is needed), "," the
//   thousands separator (shown only between digits), "." the decimal point,
//   every other character stands as written: "##,###,###.## €" shows 1234.5
//   as "    1.234,50 €". A number too wide for the template fills it with
//   asterisks; a number that is not finite does too. Without a template the
//   number is shown as displayText shows it.
//   Texts: "X", "9", "#", "A", "N" take the next character, "!" takes it in
//   upper case, other characters stand as written.
//   Dates, date and time, logicals: as displayText.
QString transformText(const Value &value, QStringView picture, const NumberFormat &format = {});

// VAL(text): leading blanks skipped, an optional sign, digits, the decimal
// point of `format` and digits; reading stops at the first other character
// ("12,5 kg" is 12.5, "abc" is 0).
double valNumber(QStringView text, const NumberFormat &format = {});

// UPPER() and LOWER() one character at a time, so that the length stays
// (ß stays ß).
QString upperText(QStringView text);
QString lowerText(QStringView text);

} // namespace vz::report
