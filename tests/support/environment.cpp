#include "tests/support/environment.h"

#include "platform/core/clock.h"

#include <QLocale>
#include <QTimeZone>

namespace vz::test {

QDateTime defaultMoment()
{
    return QDateTime(QDate(2026, 3, 16), QTime(9, 5, 0));
}

void setUpProcess()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Clock::setFixed(defaultMoment());
}

bool inCi()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace vz::test
