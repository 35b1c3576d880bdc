#include "platform/db/values.h"
#include "platform/db/valuetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vz::db;

namespace {

FieldDef numeric(int width, int decimals)
{
    FieldDef f;
    f.name = QStringLiteral("betrag");
    f.type = FieldType::Numeric;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// What an N field stores for a number, computed the long way: the decimal
// text rounded once, checked against the width, read back per engine.
std::optional<QVariant> byText(Engine engine, const FieldDef &f, const QVariant &value)
{
    const auto text = roundedText(value, f.decimals);
    if (!text || !fitsWidth(*text, f.width))
        return std::nullopt;
    if (engine == Engine::Postgres)
        return QVariant(*text);
    if (f.decimals == 0)
        return QVariant(text->toLongLong());
    return QVariant(text->toDouble());
}

bool sameStored(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) // the same double, the sign of zero included
        return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    return a == b;
}

} // namespace

// Numbers that need no rounding skip the decimal text; every value, however
// close to a half or to the width, is stored exactly as the rounding of its
// decimal text gives it.
TEST(DbValues, NumbersAreStoredAsTheirRoundedDecimalTextGivesThem)
{
    const QList<QVariant> values{0.005, 1.005, 2.675, -0.125, 0.125, 1e15, -1e15, 999999999999999.0,
                                 99999999999999.9, 9999999999.99, -9999999999.99, 99999.995, 0.1 + 0.2, 1.3 * 0.35,
                                 1.025 * 60, 123.45, -123.45, 0.0, -0.0, 1e-9, -0.001, 0.5, -0.5, 2.5, 7.0,
                                 1234567.891, 4503599627370497.0, 1e300, std::nextafter(0.125, 1.0),
                                 std::nextafter(0.125, 0.0), 1.0f / 3.0f, 0, 7, -42, 99999, 100000, 999999999,
                                 qlonglong(999999999999999), qlonglong(1000000000000000), qlonglong(-123456789012)};
    const QList<QPair<int, int>> shapes{{10, 0}, {12, 2}, {6, 2}, {4, 2}, {5, 2}, {3, 2}, {8, 3}, {16, 2},
                                        {15, 0}, {15, 14}, {20, 4}, {1, 0}, {17, 15}};
    for (const Engine engine : {Engine::Sqlite, Engine::Postgres})
        for (const auto &[width, decimals] : shapes) {
            FieldDef f = numeric(width, decimals);
            for (const QVariant &v : values) {
                SCOPED_TRACE(QStringLiteral("%1 in N %2,%3 (%4)")
                                 .arg(v.toString())
                                 .arg(width)
                                 .arg(decimals)
                                 .arg(engine == Engine::Sqlite ? u"SQLite" : u"PostgreSQL")
                                 .toStdString());
                const auto expected = byText(engine, f, v);
                QVariant held;
                const auto stored = toStorage(engine, f, v, held);
                ASSERT_EQ(stored.ok(), expected.has_value()) << (stored ? "" : qPrintable(stored.error().text));
                if (!expected) {
                    EXPECT_EQ(stored.error().number, errc::NumericOverflow);
                    continue;
                }
                EXPECT_TRUE(sameStored(*stored, *expected)) << qPrintable(stored->toString()) << " / "
                                                            << qPrintable(expected->toString());
                EXPECT_TRUE(sameStored(*toStorage(engine, f, v), *expected));
                // what the field holds is what reading the stored value gives
                EXPECT_TRUE(sameStored(held, fromStorage(engine, f, *stored)))
                    << qPrintable(held.toString()) << " / " << qPrintable(fromStorage(engine, f, *stored).toString());
            }
        }
}

// A B field's double and an I field's int are stored as their decimal text
// reads back (-0 as 0); a double that is no number is refused.
TEST(DbValues, DoublesAndWholeNumbersAreStoredAsTheirDecimalTextGivesThem)
{
    FieldDef b;
    b.name = QStringLiteral("b");
    b.type = FieldType::Double;
    const QList<QVariant> doubles{0.1 + 0.2, -0.0, 0.0, 1e300, -1e-320, std::nextafter(1.0, 2.0), 123.45, -7.0, 42,
                                  QStringLiteral("2.50")};
    for (const QVariant &v : doubles) {
        SCOPED_TRACE(v.toString().toStdString());
        const auto stored = toStorage(Engine::Sqlite, b, v);
        ASSERT_TRUE(stored.ok());
        EXPECT_TRUE(sameStored(*stored, QVariant(decimalText(v)->toDouble()))) << stored->toDouble();
    }
    for (const double kein : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(toStorage(Engine::Sqlite, b, kein).ok());
    FieldDef i;
    i.name = QStringLiteral("i");
    i.type = FieldType::Integer;
    for (const QVariant &v : {QVariant(0), QVariant(-1), QVariant(std::numeric_limits<int>::max()),
                              QVariant(std::numeric_limits<int>::min()), QVariant(2.6), QVariant(qlonglong(7))})
        for (const Engine engine : {Engine::Sqlite, Engine::Postgres}) {
            SCOPED_TRACE(v.toString().toStdString());
            const auto stored = toStorage(engine, i, v);
            ASSERT_TRUE(stored.ok());
            EXPECT_TRUE(sameStored(*stored, QVariant(int(roundedText(v, 0)->toLongLong()))));
        }
}

// Texts are cut to the width and kept without trailing blanks; the field
// holds them padded to the width.
TEST(DbValues, TextsAreStoredTrimmedAndHeldPadded)
{
    FieldDef f;
    f.name = QStringLiteral("text");
    f.type = FieldType::Character;
    f.width = 5;
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString value, stored, held;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abc  ")},
        {QStringLiteral("abcde"), QStringLiteral("abcde"), QStringLiteral("abcde")},
        {QStringLiteral("ab   "), QStringLiteral("ab"), QStringLiteral("ab   ")},
        {QStringLiteral("abcdefg"), QStringLiteral("abcde"), QStringLiteral("abcde")},
        {QStringLiteral("abcd  x"), QStringLiteral("abcd"), QStringLiteral("abcd ")},
        {QStringLiteral("     "), QString(), QStringLiteral("     ")},
        {QString(), QString(), QStringLiteral("     ")},
        {smile + smile + QStringLiteral("abcd"), smile + smile + QStringLiteral("abc"),
         smile + smile + QStringLiteral("abc")},
        {smile + QStringLiteral(" "), smile, smile + QStringLiteral("    ")},
        {smile + smile + smile + smile + smile, smile + smile + smile + smile + smile,
         smile + smile + smile + smile + smile},
        // a half of a pair alone counts as a character
        {QStringLiteral("abcd") + QChar(0xD83D), QStringLiteral("abcd") + QChar(0xD83D),
         QStringLiteral("abcd") + QChar(0xD83D)},
        {QChar(0xDE00) + smile, QChar(0xDE00) + smile, QChar(0xDE00) + smile + QStringLiteral("   ")},
    };
    for (const auto &c : cases)
        for (const Engine engine : {Engine::Sqlite, Engine::Postgres}) {
            SCOPED_TRACE(c.value.toStdString());
            QVariant held;
            const auto stored = toStorage(engine, f, c.value, held);
            ASSERT_TRUE(stored.ok());
            EXPECT_EQ(stored->toString(), c.stored);
            EXPECT_FALSE(stored->toString().isNull()); // bound as a text, never as NULL
            EXPECT_EQ(held.toString(), c.held);
            EXPECT_EQ(fromStorage(engine, f, *stored).toString(), c.held);
            EXPECT_EQ(toStorage(engine, f, c.value)->toString(), c.stored);
        }
    // a single character given as one, and a null character refused
    QVariant held;
    EXPECT_EQ(toStorage(Engine::Sqlite, f, QVariant(QChar(u'x')), held)->toString(), QStringLiteral("x"));
    EXPECT_EQ(held.toString(), QStringLiteral("x    "));
    const auto nul = toStorage(Engine::Sqlite, f, QString(u'a') + QChar(0), held);
    ASSERT_FALSE(nul.ok());
    EXPECT_EQ(nul.error().text, QStringLiteral("Der Text für das Feld „text“ enthält ein Nullzeichen."));
}

// Dates are written and read as "yyyy-MM-dd" without the format parser; the
// texts it would read (and refuse) give the same dates as with it.
TEST(DbValues, DatesAreStoredAsTheirIsoTextAndReadBackAsTheParserReadsThem)
{
    FieldDef f;
    f.name = QStringLiteral("datum");
    f.type = FieldType::Date;
    for (const QDate &d : {QDate(2025, 1, 1), QDate(1999, 12, 31), QDate(2024, 2, 29), QDate(1000, 1, 1),
                           QDate(9999, 12, 31), QDate(999, 7, 3)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const auto stored = toStorage(Engine::Sqlite, f, d);
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(stored->toString(), d.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(fromStorage(Engine::Sqlite, f, *stored).toDate(), d);
    }
    for (const char *text : {"2025-03-07", "2025-03-07 12:00:00", "2025-02-30", "2025-13-01", "2025-00-10", "0000-01-01",
                             "2025-3-07", "2025-03-7x", "20250307", "2025/03/07", "  2025-03-07", "2025-03-0a", ""}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(fromStorage(Engine::Sqlite, f, t).toDate(), QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")));
    }
}

// Moments are stored as "yyyy-MM-dd HH:mm:ss" of their local time and read
// back as the format parser reads the stored text, whatever its form.
TEST(DbValues, MomentsAreStoredAsTheirTextAndReadBackAsTheParserReadsThem)
{
    FieldDef f;
    f.name = QStringLiteral("ts");
    f.type = FieldType::DateTime;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const QDateTime &t : {QDateTime(QDate(2026, 12, 15), QTime(7, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
                               QDateTime(QDate(1000, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(12, 30, 5)),
                               QDateTime(QDate(999, 7, 3), QTime(1, 2, 3)),
                               QDateTime(QDate(2026, 3, 16), QTime(9, 15, 30, 999))}) {
        SCOPED_TRACE(t.toString(Qt::ISODateWithMs).toStdString());
        const auto stored = toStorage(Engine::Sqlite, f, t);
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(stored->toString(), t.toString(format)) << "milliseconds dropped";
        EXPECT_EQ(fromStorage(Engine::Sqlite, f, *stored).toDateTime(), QDateTime::fromString(t.toString(format), format));
    }
    for (const char *text : {"2026-12-15 07:00:00", "2026-12-15T07:00:00", "2026-12-15 07:00:00.250", "2026-12-15 07:00:00+01",
                             "2026-12-15 24:00:00", "2026-12-15 23:60:00", "2026-12-15 23:59:60", "2026-02-30 10:00:00",
                             "0000-01-01 00:00:00", "2026-12-15 7:00:00", "2026-12-15 07:00", "2026-12-15", "2026-12-15x07:00:00",
                             "2026-12-15 07:0a:00", " 2026-12-15 07:00:00", ""}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(fromStorage(Engine::Sqlite, f, t).toDateTime(),
                  QDateTime::fromString(t.left(19).replace(u'T', u' '), format));
    }
}
