#include "platform/core/prozessstart.h"

#include <csignal>

namespace vz {

void prozessStart()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace vz
