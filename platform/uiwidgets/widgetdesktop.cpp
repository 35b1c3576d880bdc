/*
 * Hands a link to the program the desktop has for its scheme and answers a refusal as a German
 * sentence; a link without a scheme is refused before Qt is asked.
 */
#include "platform/uiwidgets/widgetdesktop.h"

#include <QDesktopServices>

namespace vz::ui {

Uebergabe WidgetDesktop::oeffneUrl(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return {false, QStringLiteral("Der Link \"%1\" ist ungültig.").arg(url.toString())};
    if (!QDesktopServices::openUrl(url))
        return {false, QStringLiteral("Der Link konnte nicht geöffnet werden: auf diesem Arbeitsplatz ist kein "
                                      "Programm für \"%1:\"-Links eingerichtet.")
                           .arg(url.scheme())};
    return {true, {}};
}

} // namespace vz::ui
