#include "tests/support/environment.h"

#include "platform/core/clock.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace vz::test {

QDateTime defaultMoment()
{
    return QDateTime(QDate(2026, 3, 16), QTime(9, 5, 0));
}

void restoreTestClock()
{
    Clock::setFixed(defaultMoment());
}

namespace {

class ClockCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (Clock::isFixed() && Clock::now() == defaultMoment())
            return;
        ADD_FAILURE() << "the test ends with the clock at "
                      << (Clock::isFixed() ? Clock::now().toString(Qt::ISODate).toStdString()
                                           : std::string("the running time"))
                      << " instead of the fixed test moment (vz::test::restoreTestClock)";
        restoreTestClock();
    }
};

} // namespace

void installClockCheck()
{
    // listeners hear the end of a test in reverse order: this one before the
    // printer, which then reports the failure with the test
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClockCheck);
}

void setUpProcess()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    restoreTestClock();
}

bool inCi()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace vz::test
