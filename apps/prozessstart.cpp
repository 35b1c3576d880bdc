// Linked into every program of apps/ (apps/CMakeLists.txt): runs the
// start-up every program shares before main.
#include "platform/core/prozessstart.h"

namespace {

[[maybe_unused]] const bool g_gestartet = (vz::prozessStart(), true);

} // namespace
