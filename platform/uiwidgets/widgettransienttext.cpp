/*
 * Shows a short text in one reused label above the program and can hold the caller until a key, a
 * click or a timeout. The waits run a local event loop whose address stands in m_wait; the
 * application-wide event filter finds it there and ends it. A set m_wait therefore means that a
 * wait is running, and at most one runs at a time.
 */
#include "platform/uiwidgets/widgettransienttext.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace vz::ui {

WidgetTransientText::WidgetTransientText()
{
    m_label = new QLabel;
    m_label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_label->setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setFrameShape(QFrame::Box);
    m_label->setMargin(6);
    m_label->setObjectName(QStringLiteral("transienterText"));
    qApp->installEventFilter(this);
}

WidgetTransientText::~WidgetTransientText()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_wait)
        m_wait->quit();
    // The label has no parent that would delete it.
    delete m_label;
}

void WidgetTransientText::show(const QString &text)
{
    if (text.isEmpty()) {
        clear();
        return;
    }
    m_label->setText(text);
    m_label->adjustSize();
    place();
    m_label->show();
    m_label->raise();
}

void WidgetTransientText::pause(const QString &text, int milliseconds)
{
    if (!text.isEmpty())
        show(text);
    // Without a positive time, or while another wait runs, no loop starts and the text is cleared
    // at once.
    if (milliseconds > 0 && !m_wait) {
        QEventLoop loop;
        m_wait = &loop;
        // The loop is the timer's context: if a key ends the wait early, the pending shot goes
        // with the loop.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        m_wait = nullptr;
    }
    clear();
}

void WidgetTransientText::showAndWait(const QString &text)
{
    show(text);
    if (!m_wait) {
        QEventLoop loop;
        m_wait = &loop;
        loop.exec();
        // The loop lives on the stack, so the pointer must not outlast it.
        m_wait = nullptr;
    }
    clear();
}

void WidgetTransientText::clear()
{
    m_label->hide();
    m_label->clear();
}

QString WidgetTransientText::currentText() const
{
    return m_label->isVisible() ? m_label->text() : QString();
}

bool WidgetTransientText::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
        if (m_wait) {
            m_wait->quit();
            return true; // the key or click ends the wait and goes no further
        }
        // Without a wait the text goes, but the key or click still reaches its target.
        if (m_label->isVisible())
            clear();
    }
    return QObject::eventFilter(watched, event);
}

void WidgetTransientText::place()
{
    QWidget *main = m_main ? m_main.data() : QApplication::activeWindow();
    if (main == m_label)
        main = nullptr;
    QRect area;
    if (main)
        area = QRect(main->mapToGlobal(QPoint(0, 0)), main->size());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // right() is the last pixel inside: left 100 and width 800 give 899, so a label 200 wide
    // starts at 689.
    if (area.isValid())
        m_label->move(area.right() - m_label->width() - 10, area.top() + 10);
}

} // namespace vz::ui
