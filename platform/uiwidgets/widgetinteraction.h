#pragma once

#include "platform/ui/interaction.h"

#include <QPointer>

class QStatusBar;

namespace vz::ui {

// The interaction service of the desktop programs: modal message boxes with the
// German standard buttons, the main window's status bar, transient notices.
class WidgetInteraction : public Interaction {
public:
    Answer show(const MessageBox &box) override;
    void setStatusText(const QString &text) override;
    void notice(const QString &text) override;

    void setStatusBar(QStatusBar *bar) { m_statusBar = bar; }

private:
    QPointer<QStatusBar> m_statusBar;
};

} // namespace vz::ui
