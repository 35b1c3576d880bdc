/*
 * Provides two ready-made services for short-lived texts and the pointer that selects the one in
 * force. transientText answers the installed service or, while none is set, the console one, which
 * writes to standard error. RecordingTransientText logs each call without waiting; install
 * remembers the service before it and the destructor puts that one back, so nested recorders must
 * end in reverse order.
 */
#include "platform/ui/transienttext.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace vz::ui {
namespace {

class ConsoleTransientText : public TransientText {
public:
    void show(const QString &text) override { write(text); }
    void pause(const QString &text, int milliseconds) override
    {
        write(text);
        if (milliseconds <= 0)
            return;
        // On the application's own thread a local event loop keeps timers and events running
        // during the wait; another thread, or a program without an application object, simply
        // sleeps.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
            QEventLoop loop;
            QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            QThread::msleep(static_cast<unsigned long>(milliseconds));
        }
    }
    void showAndWait(const QString &text) override { write(text); }
    void clear() override {}

private:
    static void write(const QString &text)
    {
        if (text.isEmpty())
            return;
        QTextStream err(stderr);
        err << text << Qt::endl;
    }
};

ConsoleTransientText g_console;
TransientText *g_current = nullptr;

} // namespace

TransientText &transientText()
{
    return g_current ? *g_current : static_cast<TransientText &>(g_console);
}

void setTransientText(TransientText *service)
{
    g_current = service;
}

RecordingTransientText::~RecordingTransientText()
{
    if (m_installed)
        setTransientText(m_previous);
}

void RecordingTransientText::install()
{
    // A second call would store this object as its own predecessor.
    if (m_installed)
        return;
    m_previous = g_current;
    setTransientText(this);
    m_installed = true;
}

void RecordingTransientText::show(const QString &text)
{
    m_entries.append({Kind::Show, text, 0});
    m_current = text;
}

void RecordingTransientText::pause(const QString &text, int milliseconds)
{
    m_entries.append({Kind::Pause, text, milliseconds});
    m_current.clear();
}

void RecordingTransientText::showAndWait(const QString &text)
{
    m_entries.append({Kind::ShowAndWait, text, 0});
    m_current.clear();
}

void RecordingTransientText::clear()
{
    m_entries.append({Kind::Clear, {}, 0});
    m_current.clear();
}

} // namespace vz::ui
