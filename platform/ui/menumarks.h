#pragma once

#include <QSet>
#include <QString>

namespace vz::ui {

// The check marks of menu bars: bar `bar` (counted from 1) of the menu
// `popup` (its name, case ignored) is marked or not. The shell installs a
// service that marks the entries of its menus; without one, the default
// service only keeps the marks, so that a procedure can still toggle and ask
// them (nothing is shown).
class MenuMarks {
public:
    virtual ~MenuMarks() = default;
    virtual bool isMarked(const QString &popup, int bar) const = 0;
    virtual void setMarked(const QString &popup, int bar, bool marked) = 0;
    // Marks an unmarked bar and unmarks a marked one; answers the new state.
    bool toggle(const QString &popup, int bar)
    {
        const bool now = !isMarked(popup, bar);
        setMarked(popup, bar, now);
        return now;
    }
};

// The service that only keeps the marks (the default, and tests).
class KeptMenuMarks : public MenuMarks {
public:
    bool isMarked(const QString &popup, int bar) const override;
    void setMarked(const QString &popup, int bar, bool marked) override;
    void clear() { m_marked.clear(); }

private:
    QSet<QString> m_marked; // "popup|bar", popup lower case
};

// The service in force.
MenuMarks &menuMarks();
// Installs `service` (not owned; nullptr restores the default service).
void setMenuMarks(MenuMarks *service);

} // namespace vz::ui
