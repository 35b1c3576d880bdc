// Time texts on the three-day axis, durations, overlaps, rounding and the
// hours notations, as tables of cases; the h,mm checks and the employment
// check with their messages.

#include "platform/ui/interaction.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using vz::mt::Uhrzeit;

namespace {

// Runs the time functions against tables of literal inputs and expected results. A time is a text
// whose flag picks its day on one axis of minutes: V starts at 0, a blank at 1440, F at 2880. The
// fixture installs a scripted interaction and registers a project environment before each test;
// the functions take neither as an argument, so a test reads messages from ui.shown() and changes
// settings through env. Malformed texts belong to the tables too, with the exact value they yield.
class MtZeit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.install();
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
    }
    // The environment is registered by address and env is a member of the fixture, so the pointer
    // is cleared before env is destroyed.
    void TearDown() override { setProjektUmgebung(nullptr); }

    vz::ui::ScriptedInteraction ui;
    projektumgebung env;
};

// With true as second argument the day offset is left out: "24:10F" is 2880 + 1450 = 4330 on the
// axis and 1450 without its flag.
TEST_F(MtZeit, TimeTextsReadOntoTheAxisAndBack)
{
    struct Fall {
        const char *text;
        int achse;
        int ohneKennung;
    };
    // The texts are read by fixed columns. "7:30 " lacks the leading blank, so the minutes start
    // at its "0" and 7 * 60 + 0 = 420 remains, while " 7:30 " gives 450. A missing flag counts as
    // a blank, a negative text gets no offset, and flags are case sensitive, so "07:30f" stays at
    // 450.
    const Fall faelle[] = {
        {"00:00V", 0, 0},          {"23:59V", 1439, 1439},   {"00:00 ", 1440, 0},      {"24:00 ", 2880, 1440},
        {"24:00F", 4320, 1440},    {"24:10F", 4330, 1450},   {"07:30", 1890, 450},     {"07:30 ", 1890, 450},
        {"-01:30", -90, -90},      {"  :  ", 1440, 0},       {"", 1440, 0},            {" 7:30 ", 1890, 450},
        // one-digit hours read only as far as the digits allow
        {"7:30 ", 1860, 420},      {"7:30", 1860, 420},
        // letters are no digits; an unknown flag adds nothing
        {"ab:cd ", 1440, 0},       {"07:3x ", 1863, 423},    {"07:30X", 450, 450},     {"07:30f", 450, 450},
        {"07:30 F", 3330, 450},    {"99:59F", 8879, 5999},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        const QString t = QString::fromLatin1(f.text);
        EXPECT_EQ(mtZeitInMinuten(t), f.achse);
        EXPECT_EQ(mtZeitInMinuten(t, true), f.ohneKennung);
        EXPECT_EQ(Uhrzeit::lesen(t).minuten(), f.achse);
    }
}

TEST_F(MtZeit, AxisValuesWriteAsSixCharactersAndReadBack)
{
    // 8879 is "99:59F", the last value with two-digit hours. Only this direction is a round trip:
    // "24:00 " and "00:00F" both read as 2880, and 2880 is written as "00:00F".
    for (int m = 0; m <= 8879; ++m) {
        const QString t = mtMinutenInZeit(m);
        ASSERT_EQ(t.size(), 6) << m;
        ASSERT_EQ(mtZeitInMinuten(t), m) << t.toStdString();
    }
    EXPECT_EQ(mtMinutenInZeit(2880), QStringLiteral("00:00F"));
    EXPECT_EQ(mtMinutenInZeit(4320), QStringLiteral("24:00F"));
    EXPECT_EQ(mtMinutenInZeit(1890), QStringLiteral("07:30 "));
    EXPECT_EQ(mtMinutenInZeit(1439), QStringLiteral("23:59V"));
    // a negative value has the signed form that reads back
    for (int m : {-1, -90, -1500, -5999}) {
        const QString t = mtMinutenInZeit(m);
        EXPECT_TRUE(t.startsWith(u'-')) << t.toStdString();
        EXPECT_EQ(mtZeitInMinuten(t), m) << t.toStdString();
    }
    EXPECT_EQ(mtMinutenInZeit(-90), QStringLiteral("-01:30"));
    // The time and its flag come from two separate fields here; an empty flag field becomes the
    // blank flag, so the text still has six characters.
    EXPECT_EQ(Uhrzeit::ausFeldern(u"07:30", u"F").text(), QStringLiteral("07:30F"));
    EXPECT_EQ(Uhrzeit::ausFeldern(u"07:30", u"").text(), QStringLiteral("07:30 "));
}

TEST_F(MtZeit, EmptyTimes)
{
    struct Fall {
        const char *text;
        bool leer;
    };
    // Blanks around a single colon are empty whatever their number, but a second colon is not, and
    // one filled half, hours or minutes, is enough to make a time.
    const Fall faelle[] = {{"", true},       {"      ", true},  {"  :  ", true},   {"  :   ", true},
                           {" : ", true},    {"07:   ", false}, {"07:30 ", false}, {"  :30 ", false},
                           {"::", false}};
    for (const Fall &f : faelle)
        EXPECT_EQ(mtZeitEmpty(QString::fromLatin1(f.text)), f.leer) << f.text;
}

TEST_F(MtZeit, DurationsFollowTheNightRule)
{
    struct Fall {
        const char *von, *bis;
        int minuten;
    };
    // A negative difference between equal flags is taken as a shift over midnight and gets a day:
    // 22:00 to 06:00 is 1800 - 2760 + 1440 = 480. Different flags already name the days, so "08:00
    // " to "07:00V" stays 420 - 1920 = -1500. Equal times give 0, not a whole day.
    const Fall faelle[] = {
        {"22:00 ", "06:00 ", 480},  {"22:00", "06:00", 480},    {"22:00V", "06:00 ", 480},
        {"06:00 ", "06:00 ", 0},    {"08:00 ", "07:00V", -1500}, {"07:00 ", "15:30 ", 510},
        {"23:00 ", "01:00F", 120},  {"08:00 ", "07:59 ", 1439},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(mtDauerInMinuten(QString::fromLatin1(f.von), QString::fromLatin1(f.bis)), f.minuten)
            << f.von << " " << f.bis;
}

TEST_F(MtZeit, OverlapsAndSignedDistances)
{
    struct Schnitt {
        const char *a1, *b1, *a2, *b2;
        int minuten;
    };
    // Ranges that only touch share 0 minutes, and disjoint ones give 0 rather than a negative
    // number. The flags count: 23:00 to 02:00F and 00:00F to 06:00F share 2880 to 3000, which is
    // 120.
    const Schnitt schnitte[] = {
        {"08:00 ", "12:00 ", "12:00 ", "16:00 ", 0},  {"08:00 ", "12:00 ", "10:00 ", "11:00 ", 60},
        {"10:00 ", "11:00 ", "08:00 ", "12:00 ", 60}, {"08:00 ", "12:00 ", "11:00 ", "13:00 ", 60},
        {"11:00 ", "13:00 ", "08:00 ", "12:00 ", 60}, {"07:00 ", "09:00 ", "10:00 ", "11:00 ", 0},
        {"22:00 ", "02:00F", "23:00V", "01:00 ", 0},  {"23:00 ", "02:00F", "00:00F", "06:00F", 120},
    };
    for (const Schnitt &s : schnitte)
        EXPECT_EQ(mtZeitpaarSchnitt(QString::fromLatin1(s.a1), QString::fromLatin1(s.b1), QString::fromLatin1(s.a2),
                                    QString::fromLatin1(s.b2)),
                  s.minuten)
            << s.a1 << s.b1 << s.a2 << s.b2;

    struct Abstand {
        const char *v;
        int minuten;
    };
    // Inside the range 09:00 gives its 60 minutes from the start; outside, the distance to the
    // nearer end is negative on both sides. The two ends are cases of their own: the start gives
    // the full length 240, the end 0.
    const Abstand abstaende[] = {{"09:00 ", 60}, {"07:00 ", -60}, {"08:00 ", 240}, {"12:00 ", 0}, {"13:00 ", -60}};
    for (const Abstand &a : abstaende)
        EXPECT_EQ(mtRaster(QStringLiteral("08:00 "), QStringLiteral("12:00 "), QString::fromLatin1(a.v)), a.minuten)
            << a.v;

    // The digits after the colon are hundredths of an hour here, so "07:50" is 7.5 hours or 450
    // minutes. One hundredth is 0.6 minutes and rounds to 1.
    EXPECT_EQ(mtZeitDezInMinuten(QStringLiteral("07:50")), 450);
    EXPECT_EQ(mtZeitDezInMinuten(QStringLiteral("-07:50")), -450);
    EXPECT_EQ(mtZeitDezInMinuten(QStringLiteral("00:01")), 1);
    EXPECT_EQ(mtZeitDezInMinuten(QStringLiteral("01:25F")), 75) << "no flag offset";
}

TEST_F(MtZeit, RoundingUpDownIntoTheNextFlagAndWithStepZero)
{
    struct Fall {
        const char *zeit;
        int schritt;
        const char *ergebnis;
    };
    // A positive step rounds up, a negative one down, and 0 only completes the text to six
    // characters. Rounding works on the minutes within the hour, so INT_MIN takes 07:07 down to
    // 07:00. "1649:40F" is minute 101860, that is 07:00 at 1860 plus 100000, which fits a step
    // limited to 100000.
    const Fall faelle[] = {
        {"07:00", 15, "07:00 "},   {"07:07 ", 15, "07:15 "},  {"07:55 ", 15, "08:00 "},  {"23:55 ", 15, "00:00F"},
        {"23:50F", 15, "24:00F"},  {"07:58 ", -5, "07:55 "},  {"07:04V", -5, "07:00V"},  {"23:59V", 5, "00:00 "},
        {"07:30", 0, "07:30 "},    {"07:33F", 0, "07:33F"},   {"  :  ", -5, "00:00 "},   {"07:15 ", -15, "07:15 "},
        // bad steps and texts: as far as the digits allow, never a crash
        {"07:07 ", INT_MIN, "07:00 "}, {"07:07 ", INT_MAX, "1649:40F"}, {"x", 15, "00:00 "},   {"", -5, "00:00 "},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(mtZeitrunden(QString::fromLatin1(f.zeit), f.schritt), QString::fromLatin1(f.ergebnis))
            << f.zeit << " " << f.schritt;
}

TEST_F(MtZeit, HoursAndTheHmmNotation)
{
    EXPECT_EQ(mtMinutenInStunden(0), 0);
    EXPECT_DOUBLE_EQ(mtMinutenInStunden(50), 50.0 / 60.0);
    // The minutes are rounded to whole ones before the division; 90.4 / 60 would otherwise give
    // about 1.507.
    EXPECT_DOUBLE_EQ(mtMinutenInStunden(90.4), 1.5);
    EXPECT_EQ(mtStundenInMinuten(0), 0);
    EXPECT_EQ(mtStundenInMinuten(0.5), 30);
    EXPECT_EQ(mtStundenInMinuten(50.0 / 60.0), 50);
    EXPECT_EQ(mtStundenInMinuten(7.75), 465);

    struct Format {
        double minuten;
        const char *text;
        double hmm;
        double betrag;
    };
    // In this notation the two decimals are minutes, so 7385 minutes become 123 hours and 5
    // minutes, 123.05. The sign must survive an hour part of 0, as in "-0:45"; mtMinInStdMin drops
    // it and gives the amount.
    const Format formate[] = {
        {450, "7:30", 7.30, 7.30},  {-450, "-7:30", -7.30, 7.30}, {-45, "-0:45", -0.45, 0.45},
        {0, "0:00", 0, 0},          {7385, "123:05", 123.05, 123.05},
    };
    for (const Format &f : formate) {
        SCOPED_TRACE(f.minuten);
        EXPECT_EQ(mtStdMinFormat(f.minuten), QString::fromLatin1(f.text));
        EXPECT_DOUBLE_EQ(mtStdMinDezFormat(f.minuten), f.hmm);
        EXPECT_DOUBLE_EQ(mtMinInStdMin(f.minuten), f.betrag);
    }

    EXPECT_DOUBLE_EQ(mtStdMinInDez(7.30), 7.5);
    EXPECT_DOUBLE_EQ(mtStdMinInDez(7.45), 7.75);
    EXPECT_DOUBLE_EQ(mtStdMinInDez(7.90), 8.5) << "no minutes check";
    EXPECT_EQ(mtStdMinInMin(7.30), 450);
    // 16.59 has no exact binary form, so cutting its fraction instead of rounding it could lose a
    // minute; 16 * 60 + 59 is 1019.
    EXPECT_EQ(mtStdMinInMin(16.59), 1019);
    EXPECT_DOUBLE_EQ(mtDezInStdMin(7.5), 7.30);
    EXPECT_DOUBLE_EQ(mtDezInStdMin(7.25), 7.15);
    EXPECT_DOUBLE_EQ(mtDezInStdMin(-7.5), -7.30);

    // Kind 1 writes hours with two decimals in ten characters, 2 the h:mm text, 3 grouped minutes
    // in ten characters; kind 4 yields an empty string.
    EXPECT_EQ(mtMinutenformat(450, 1), QStringLiteral("      7,50"));
    EXPECT_EQ(mtMinutenformat(123456, 1), QStringLiteral("  2.057,60"));
    EXPECT_EQ(mtMinutenformat(-90, 1), QStringLiteral("     -1,50"));
    EXPECT_EQ(mtMinutenformat(450, 2), QStringLiteral("7:30"));
    EXPECT_EQ(mtMinutenformat(1234567, 3), QStringLiteral(" 1.234.567"));
    EXPECT_EQ(mtMinutenformat(450, 4), QString());
    // The separators are taken from the environment at the call, so changing both settings shows
    // in the next text.
    env.set(QStringLiteral("setpoint"), QStringLiteral("."));
    env.set(QStringLiteral("setseparator"), QStringLiteral(","));
    EXPECT_EQ(mtMinutenformat(123456, 1), QStringLiteral("  2,057.60"));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(MtZeit, TheHmmChecksShowTheirMessages)
{
    struct Fall {
        double wert;
        int minuten;
        const char *meldung;
    };
    // A refused value gives 0 together with one box, and both complaints share that box when hours
    // and minutes are wrong. 1e20 and NaN have to be refused as doubles, because converting them
    // to int is undefined.
    const Fall faelle[] = {
        {16.59, 1019, nullptr},
        {7.30, 450, nullptr},
        {-7.30, -450, nullptr},
        {17.00, 0, " Ungültiger Stunderwert > 16 \r\r"},
        {7.60, 0, " Ungültiger Minutenwert > 59"},
        {17.60, 0, " Ungültiger Stunderwert > 16 \r\r Ungültiger Minutenwert > 59"},
        {1e20, 0, " Ungültiger Stunderwert > 16 \r\r"},
        {std::nan(""), 0, " Ungültiger Stunderwert > 16 \r\r"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert);
        ui.clear();
        EXPECT_EQ(mtDezZeitInMin(f.wert), f.minuten);
        if (f.meldung) {
            ASSERT_EQ(ui.shown().size(), 1);
            EXPECT_EQ(ui.shown().front().box.text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(ui.shown().front().box.title, QStringLiteral("Meldung"));
        } else {
            EXPECT_TRUE(ui.shown().isEmpty());
        }
    }
    ui.clear();
    EXPECT_TRUE(mtMinutenTesten(7.59));
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_FALSE(mtMinutenTesten(7.60));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().front().box.text, QStringLiteral(" Ungültiger Minutenwert > 59"));
    // The same minutes text has a different title here than from mtDezZeitInMin, which uses
    // "Meldung".
    EXPECT_EQ(ui.shown().front().box.title, QStringLiteral("Fehler"));
}

TEST_F(MtZeit, EmploymentCheckAndCycleNames)
{
    const QDate ein(2024, 3, 1), aus(2025, 6, 30);
    struct Fall {
        QDate datum, ein, aus;
        bool ok;
        const char *meldung;
    };
    // Entry and exit day both belong to the employment, and a null date sets no limit. In the last
    // case 1 February lies after the exit and before the entry; the entry is tested first and
    // gives the message.
    const Fall faelle[] = {
        {QDate(2024, 3, 1), ein, aus, true, nullptr},
        {QDate(2025, 6, 30), ein, aus, true, nullptr},
        {QDate(2024, 2, 29), ein, aus, false,
         "Das ausgewählte Datum 29.02.2024 liegt vor dem Eintrittsdatum 01.03.2024 der Person!"},
        {QDate(2025, 7, 1), ein, aus, false,
         "Das ausgewählte Datum 01.07.2025 liegt nach dem Austrittsdatum 30.06.2025 der Person!"},
        {QDate(1990, 1, 1), QDate(), QDate(), true, nullptr},
        {QDate(2024, 2, 1), ein, QDate(2024, 1, 1), false,
         "Das ausgewählte Datum 01.02.2024 liegt vor dem Eintrittsdatum 01.03.2024 der Person!"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datum.toString().toStdString());
        ui.clear();
        // The silent call comes first, so an empty list proves the last argument suppresses the
        // box, and the single box after the second call can only be that call's.
        EXPECT_EQ(mtPersTesten(f.datum, f.ein, f.aus, false), f.ok);
        EXPECT_TRUE(ui.shown().isEmpty());
        EXPECT_EQ(mtPersTesten(f.datum, f.ein, f.aus, true), f.ok);
        ASSERT_EQ(ui.shown().size(), f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_EQ(ui.shown().front().box.text, QString::fromUtf8(f.meldung));
        }
    }

    EXPECT_EQ(mtZmodArt(7), QStringLiteral("Wochenmodell"));
    EXPECT_EQ(mtZmodArt(14), QStringLiteral("Doppelwochenmodell"));
    // A multiple of seven is named by its weeks, 21 / 7 = 3, with words of their own for one and
    // two weeks; other lengths are named in days.
    EXPECT_EQ(mtZmodArt(21), QStringLiteral("3 Wochenmodell"));
    EXPECT_EQ(mtZmodArt(28), QStringLiteral("4 Wochenmodell"));
    EXPECT_EQ(mtZmodArt(10), QStringLiteral("10 Tage Modell"));
}

} // namespace
