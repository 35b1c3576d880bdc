/*
 * Turns the texts of a session's data settings into typed fields and uses them to write and read
 * dates. apply() stores the trimmed text first and then sets the matching field, so text() answers
 * even where the value left the field unchanged. dateText() and parseDate() both resolve
 * dateFormat through formOf(), so one table decides the order of day, month and year for output
 * and input.
 */
#include "platform/db/settings.h"

#include <QRegularExpression>

#include <string_view>

namespace vz::db {

namespace {

// order also holds the terminating zero of its literal, so only its first three characters are
// parts of a date.
struct DateForm {
    const char *name;
    char order[4]; // 'd', 'm', 'y'
    char16_t separator;
};

constexpr DateForm kDateForms[] = {
    {"american", "mdy", u'/'}, {"ansi", "ymd", u'.'},    {"british", "dmy", u'/'}, {"french", "dmy", u'/'},
    {"german", "dmy", u'.'},   {"italian", "dmy", u'-'}, {"japan", "ymd", u'/'},   {"usa", "mdy", u'-'},
    {"mdy", "mdy", u'/'},      {"dmy", "dmy", u'/'},     {"ymd", "ymd", u'/'},
};

// An unknown name falls back to german instead of failing. The fallback goes by position, so an
// entry added before german must move the index too.
const DateForm &formOf(const QString &name)
{
    for (const DateForm &f : kDateForms)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f;
    return kDateForms[4]; // german
}

std::optional<bool> onOff(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("on"))
        return true;
    if (v == QLatin1String("off"))
        return false;
    return std::nullopt;
}

std::optional<int> number(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

bool DataSettings::apply(const QString &name, const QString &value)
{
    const QString key = name.trimmed().toLower();
    const QString v = value.trimmed();
    if (v.isEmpty())
        return false;
    static const QStringList numeric = {QStringLiteral("setdecimals"), QStringLiteral("sethours"),
                                        QStringLiteral("setmemowidth"), QStringLiteral("setreprocess"),
                                        QStringLiteral("setblocksize"), QStringLiteral("setrefresh")};
    // Only the leading digits count here: "0 seconds" is refused, and so is a number too large for
    // int, for which toInt() gives 0. "AUTOMATIC" has no leading digits and passes.
    if (numeric.contains(key)) {
        static const QRegularExpression lead(QStringLiteral("^(-?\\d+)"));
        const auto m = lead.match(v);
        if (m.hasMatch() && m.captured(1).toInt() == 0)
            return false;
    }
    m_texts.insert(key, v);

    if (key == QLatin1String("setexact")) {
        if (const auto b = onOff(v))
            exact = *b;
    } else if (key == QLatin1String("setansi")) {
        if (const auto b = onOff(v))
            ansi = *b;
    } else if (key == QLatin1String("setnear")) {
        if (const auto b = onOff(v))
            nearSeek = *b;
    } else if (key == QLatin1String("setdeleted")) {
        if (const auto b = onOff(v))
            deleted = *b;
    } else if (key == QLatin1String("setcentury")) {
        if (const auto b = onOff(v))
            century = *b;
    } else if (key == QLatin1String("setdate")) {
        dateFormat = QString::fromLatin1(formOf(v).name);
    } else if (key == QLatin1String("setmarkto")) {
        // v is not empty at this point, so there is a first character to take, here and for
        // front() below.
        markTo = v.left(1);
    } else if (key == QLatin1String("setpoint")) {
        point = v.front();
    } else if (key == QLatin1String("setseparator")) {
        separator = v.front();
    } else if (key == QLatin1String("setdecimals")) {
        if (const auto n = number(v); n && *n > 0 && *n <= 18)
            decimals = *n;
    } else if (key == QLatin1String("sethours")) {
        if (const auto n = number(v); n && (*n == 12 || *n == 24))
            hours = *n;
    } else if (key == QLatin1String("setmemowidth")) {
        if (const auto n = number(v); n && *n > 0)
            memoWidth = *n;
    } else if (key == QLatin1String("setreprocess")) {
        static const QRegularExpression seconds(QStringLiteral("^(\\d+)(\\s+seconds?)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = seconds.match(v);
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            // Limiting to 3600 before multiplying keeps the product within int: "5 SECONDS" gives
            // 5000, "7200" gives 3600000.
            if (n > 0)
                lockWaitMs = qMin(n, 3600) * 1000;
        }
    }
    return true;
}

QString DataSettings::text(const QString &name) const
{
    return m_texts.value(name.trimmed().toLower());
}

QString DataSettings::dateText(const QDate &date) const
{
    const DateForm &f = formOf(dateFormat);
    const QChar sep = markTo.isEmpty() ? QChar(f.separator) : markTo.front();
    const int yearWidth = century ? 4 : 2;
    // Day and month take 4 places and the separators 2: 10 blanks with century on, 8 with it off.
    if (!date.isValid())
        return QString(4 + yearWidth + 2, u' ');
    QStringList parts;
    // 5 March 2005 gives 05.03.2005 with the defaults, but 03/05/05 with american, century off and
    // no markTo.
    for (char c : std::string_view(f.order, 3)) {
        if (c == 'd')
            parts.append(QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0')));
        else if (c == 'm')
            parts.append(QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0')));
        else
            parts.append(QStringLiteral("%1").arg(century ? date.year() : date.year() % 100, yearWidth, 10,
                                                  QChar(u'0')));
    }
    return parts.join(sep);
}

std::optional<QDate> DataSettings::parseDate(const QString &text) const
{
    QString stripped = text;
    // An unfilled input mask that holds only blanks and separators thus counts as the empty date,
    // not as an error.
    stripped.remove(QRegularExpression(QStringLiteral("[\\s./-]")));
    if (stripped.isEmpty())
        return QDate();
    // The first and last groups take up to four digits because the year stands first in ymd
    // formats and last in the others. QDate later refuses a day or month that is too large.
    static const QRegularExpression parts(QStringLiteral("^\\s*(\\d{1,4})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{1,4})\\s*$"));
    const auto m = parts.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const DateForm &f = formOf(dateFormat);
    int d = 0, mo = 0, y = 0;
    QString yearText;
    for (int i = 0; i < 3; ++i) {
        const QString p = m.captured(i + 1);
        switch (f.order[i]) {
        case 'd': d = p.toInt(); break;
        case 'm': mo = p.toInt(); break;
        default: yearText = p; break;
        }
    }
    y = yearText.toInt();
    // The number of digits typed decides, not the value: "05" becomes 2005 and "75" becomes 1975,
    // while "0005" stays the year 5.
    if (yearText.size() <= 2)
        y += y < 50 ? 2000 : 1900;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace vz::db
