/*
 * Routes boxes, notices and status texts to one exchangeable service. interaction() returns the
 * one set by setInteraction, or the console service when there is none. ScriptedInteraction runs
 * the before-show hook, takes its answer from a queue and records the result.
 */
#include "platform/ui/interaction.h"

#include <QTextStream>

#include <cstdio>

namespace vz::ui {
namespace {

class ConsoleInteraction : public Interaction {
public:
    Answer show(const MessageBox &box) override
    {
        QTextStream err(stderr);
        err << box.title << ": " << box.text << Qt::endl;
        return box.defaultAnswer;
    }
    void setStatusText(const QString &) override {}
    void notice(const QString &text) override
    {
        QTextStream err(stderr);
        err << text << Qt::endl;
    }
};

ConsoleInteraction g_console;
Interaction *g_current = nullptr;
std::function<void(const MessageBox &)> g_beforeShow;

} // namespace

Interaction &interaction()
{
    return g_current ? *g_current : static_cast<Interaction &>(g_console);
}

void setInteraction(Interaction *service)
{
    g_current = service;
}

void setBeforeShowHook(std::function<void(const MessageBox &)> hook)
{
    g_beforeShow = std::move(hook);
}

namespace detail {
void beforeShow(const MessageBox &box)
{
    // Calling an empty std::function throws, so having no hook must be tested for.
    if (g_beforeShow)
        g_beforeShow(box);
}
} // namespace detail

ScriptedInteraction::ScriptedInteraction() = default;

ScriptedInteraction::~ScriptedInteraction()
{
    if (m_installed)
        setInteraction(m_previous);
}

void ScriptedInteraction::install()
{
    if (m_installed)
        return;
    // Read before setInteraction overwrites it; null is a valid predecessor and brings the console
    // back.
    m_previous = g_current;
    setInteraction(this);
    m_installed = true;
}

Answer ScriptedInteraction::show(const MessageBox &box)
{
    // The hook runs first: if it throws, no queued answer is used up and nothing is recorded.
    detail::beforeShow(box);
    Answer a = m_script.isEmpty() ? box.defaultAnswer : m_script.takeFirst();
    if (a == Answer::Cancel && !box.escapable)
        a = box.defaultAnswer; // such a box cannot be cancelled
    // Records the answer actually returned, after any replacement above.
    m_shown.append({box, a});
    return a;
}

void ScriptedInteraction::setStatusText(const QString &text)
{
    m_status = text;
    m_statusHistory.append(text);
}

void ScriptedInteraction::notice(const QString &text)
{
    m_notices.append(text);
}

void ScriptedInteraction::clear()
{
    // Empties script and records only; the service stays installed.
    m_script.clear();
    m_shown.clear();
    m_status.clear();
    m_statusHistory.clear();
    m_notices.clear();
}

} // namespace vz::ui
