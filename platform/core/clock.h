#pragma once

#include <QDate>
#include <QDateTime>

namespace vz {

// The one source of "now" and "today" in the system. Tests fix it; nothing else
// reads the machine's clock directly.
class Clock {
public:
    static QDateTime now();
    static QDate today();

    // Freeze the clock at `moment` (tests). An invalid moment unfreezes it.
    static void setFixed(const QDateTime &moment);
    static void reset();
    static bool isFixed();
};

} // namespace vz
