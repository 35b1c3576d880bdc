#include "platform/core/clock.h"

#include <atomic>
#include <mutex>

namespace vz {
namespace {
std::mutex g_mutex;
QDateTime g_fixed;
std::atomic<bool> g_isFixed{false};
} // namespace

QDateTime Clock::now()
{
    if (g_isFixed.load()) {
        std::lock_guard lock(g_mutex);
        return g_fixed;
    }
    return QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setFixed(const QDateTime &moment)
{
    std::lock_guard lock(g_mutex);
    g_fixed = moment;
    g_isFixed.store(moment.isValid());
}

void Clock::reset()
{
    setFixed(QDateTime());
}

bool Clock::isFixed()
{
    return g_isFixed.load();
}

} // namespace vz
