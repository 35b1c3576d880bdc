/*
 * Holds the check marks of menu bars as a set of text keys and hands out either the service
 * installed with setMenuMarks or a function-local default.
 */
#include "platform/ui/menumarks.h"

namespace vz::ui {

namespace {

QString key(const QString &popup, int bar)
{
    // Name and bar form one key: " Datei " with bar 3 gives "datei|3".
    return popup.trimmed().toLower() + u'|' + QString::number(bar);
}

KeptMenuMarks &keptMarks()
{
    static KeptMenuMarks marks;
    return marks;
}

MenuMarks *g_current = nullptr;

} // namespace

bool KeptMenuMarks::isMarked(const QString &popup, int bar) const
{
    return m_marked.contains(key(popup, bar));
}

void KeptMenuMarks::setMarked(const QString &popup, int bar, bool marked)
{
    if (marked)
        m_marked.insert(key(popup, bar));
    else
        m_marked.remove(key(popup, bar));
}

MenuMarks &menuMarks()
{
    return g_current ? *g_current : static_cast<MenuMarks &>(keptMarks());
}

void setMenuMarks(MenuMarks *service)
{
    g_current = service;
}

} // namespace vz::ui
