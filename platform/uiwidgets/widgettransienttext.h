#pragma once

#include "platform/ui/transienttext.h"

#include <QObject>
#include <QPointer>

class QEventLoop;
class QLabel;
class QWidget;

namespace vz::ui {

// The transient text window of the desktop programs: a small frameless
// window at the top right corner of the main window that never takes the
// focus. A key press or mouse click anywhere in the program removes it; the
// key or click that ends a wait (pause, showAndWait) is taken by the wait.
class WidgetTransientText : public QObject, public TransientText {
    Q_OBJECT

public:
    WidgetTransientText();
    ~WidgetTransientText() override;

    // The window the text stands over (without one: the active window).
    void setMainWindow(QWidget *window) { m_main = window; }

    void show(const QString &text) override;
    void pause(const QString &text, int milliseconds) override;
    void showAndWait(const QString &text) override;
    void clear() override;

    // The text that stands now ("" when none).
    QString currentText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLabel *m_label = nullptr;
    QPointer<QWidget> m_main;
    QEventLoop *m_wait = nullptr;
};

} // namespace vz::ui
