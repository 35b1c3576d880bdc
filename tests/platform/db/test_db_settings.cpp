// The data settings of a session and the field lists working cursors are
// made from.

#include "platform/db/fieldlist.h"
#include "platform/db/settings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vz::db;

namespace {

// Each step applies one setting and then reads the member behind it, so the return value and the
// stored state are checked apart: a refused value has to leave the member as it was.
TEST(DbDataSettings, AppliesOnOffAndNumbersAsTheSettingsObjectHoldsThem)
{
    DataSettings s;
    EXPECT_TRUE(s.exact);
    EXPECT_FALSE(s.ansi);
    EXPECT_TRUE(s.deleted);
    EXPECT_FALSE(s.nearSeek);

    EXPECT_TRUE(s.apply(QStringLiteral("SETEXACT"), QStringLiteral("OFF")));
    EXPECT_FALSE(s.exact);
    // The key comes in lower case and the value with blanks around it, while the step before used
    // upper case and no blanks; both spellings have to reach their setting.
    EXPECT_TRUE(s.apply(QStringLiteral("setansi"), QStringLiteral(" on ")));
    EXPECT_TRUE(s.ansi);
    EXPECT_FALSE(s.apply(QStringLiteral("setdeleted"), QString())) << "an empty setting is not applied";
    EXPECT_TRUE(s.deleted);
    EXPECT_FALSE(s.apply(QStringLiteral("setdecimals"), QStringLiteral("0"))) << "a numeric 0 is not applied";
    EXPECT_EQ(s.decimals, 4);
    EXPECT_TRUE(s.apply(QStringLiteral("setdecimals"), QStringLiteral("2")));
    EXPECT_EQ(s.decimals, 2);
    EXPECT_TRUE(s.apply(QStringLiteral("setmemowidth"), QStringLiteral("80")));
    EXPECT_EQ(s.memoWidth, 80);
    EXPECT_TRUE(s.apply(QStringLiteral("setreprocess"), QStringLiteral("2 SECONDS")));
    EXPECT_EQ(s.lockWaitMs, 2000);
    // AUTOMATIC is accepted but brings no number of seconds, so the 2000 ms from "2 SECONDS" stay
    // in force.
    EXPECT_TRUE(s.apply(QStringLiteral("setreprocess"), QStringLiteral("AUTOMATIC")));
    EXPECT_EQ(s.lockWaitMs, 2000);
    // settings without an effect here are kept as text
    EXPECT_TRUE(s.apply(QStringLiteral("setsafety"), QStringLiteral("off")));
    EXPECT_EQ(s.text(QStringLiteral("SETSAFETY")), QStringLiteral("off"));
    EXPECT_TRUE(s.apply(QStringLiteral("setpoint"), QStringLiteral(",")));
    EXPECT_EQ(s.point, QChar(u','));
}

TEST(DbDataSettings, DatesInTheDateFormat)
{
    DataSettings s;
    EXPECT_EQ(s.dateText(QDate(2026, 3, 16)), QStringLiteral("16.03.2026"));
    // A null date gives ten blanks, as wide as 16.03.2026.
    EXPECT_EQ(s.dateText(QDate()), QStringLiteral("          "));
    struct Case {
        const char *text;
        QDate date;
    };
    // Two-digit years turn at 50: 49 becomes 2049, 50 becomes 1950. A text of blanks and
    // separators alone is a valid empty date, so it parses to a null QDate instead of failing.
    const Case cases[] = {
        {"16.03.2026", QDate(2026, 3, 16)}, {"1.2.49", QDate(2049, 2, 1)}, {"1.2.50", QDate(1950, 2, 1)},
        {"31.12.99", QDate(1999, 12, 31)},  {"  .  .    ", QDate()},      {"29.02.2024", QDate(2024, 2, 29)},
    };
    for (const Case &c : cases) {
        const auto d = s.parseDate(QString::fromLatin1(c.text));
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.date) << c.text;
    }
    // The 30th of February has the right form but is no calendar day, so the result is an empty
    // optional, not a null date as for the blank form.
    EXPECT_FALSE(s.parseDate(QStringLiteral("30.02.2024")).has_value());
    EXPECT_FALSE(s.parseDate(QStringLiteral("morgen")).has_value());
    s.apply(QStringLiteral("setdate"), QStringLiteral("ansi"));
    EXPECT_EQ(s.dateText(QDate(2026, 3, 16)), QStringLiteral("2026.03.16"));
    EXPECT_EQ(*s.parseDate(QStringLiteral("26.03.16")), QDate(2026, 3, 16));
}

TEST(DbFieldList, ReadsAndWritesTheFormGlFelderGives)
{
    const QString text = QStringLiteral("NAME  C (20),NR  N (6,0),BETRAG  N (10,2),FAKTOR  B (8),TEXT  M,TAG  D,"
                                        "ZEIT  T,JA  L,LFD  I");
    auto fields = parseFieldList(text);
    ASSERT_TRUE(fields.ok()) << fields.error().text.toStdString();
    ASSERT_EQ(fields->size(), 9);
    // Names are held in lower case, yet the round trip below expects the upper-case text again.
    EXPECT_EQ((*fields)[0].name, QStringLiteral("name"));
    EXPECT_EQ((*fields)[0].type, FieldType::Character);
    EXPECT_EQ((*fields)[0].width, 20);
    EXPECT_EQ((*fields)[2].decimals, 2);
    EXPECT_EQ((*fields)[3].type, FieldType::Double);
    EXPECT_EQ((*fields)[8].type, FieldType::Integer);
    EXPECT_EQ(fieldListText(*fields), text) << "the text round-trips";

    auto loose = parseFieldList(QStringLiteral("kurz c(3), geld y"));
    ASSERT_TRUE(loose.ok());
    EXPECT_EQ((*loose)[0].width, 3);
    EXPECT_EQ((*loose)[1].type, FieldType::Numeric) << "currency";
    EXPECT_EQ((*loose)[1].decimals, 4);

    // The entries break different rules: no width, an unknown type, width 0, decimals that fill
    // the whole width, a name repeated in other case, the name vz_recno, a leading digit, an empty
    // list and a trailing comma.
    for (const char *bad : {"NAME C", "NAME  X (3)", "NAME  C (0)", "NAME  N (5,5)", "A  C (1),a  C (2)",
                            "vz_recno  I", "1NAME  C (2)", "", "NAME  C (2),"}) {
        auto r = parseFieldList(QString::fromLatin1(bad));
        EXPECT_FALSE(r.ok()) << bad;
        if (!r.ok()) {
            EXPECT_FALSE(r.error().text.isEmpty());
        }
    }
}

} // namespace
