#pragma once

#include "platform/ui/desktop.h"

namespace vz::ui {

// The desktop service of the desktop programs: links open through Qt's
// desktop services (the program the desktop has for the link's scheme); new
// mails go to the mail program through xdg-email as in ProzessDesktop.
class WidgetDesktop : public ProzessDesktop {
public:
    Uebergabe oeffneUrl(const QUrl &url) override;
};

} // namespace vz::ui
