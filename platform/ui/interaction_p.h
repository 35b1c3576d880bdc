#pragma once

#include "platform/ui/interaction.h"

namespace vz::ui::detail {
// Runs the hook installed with setBeforeShowHook; every service calls it first.
void beforeShow(const MessageBox &box);
} // namespace vz::ui::detail
