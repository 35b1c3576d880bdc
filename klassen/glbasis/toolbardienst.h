#pragma once

#include <QString>

namespace vz::kl {

// The shared toolbars, as the forms use them. One toolbar object exists per
// toolbar class name, counted by the forms that use it: a form shows it when
// it loads, refreshes it when it is refreshed, hides it when it is deactivated
// and releases it when it unloads; the last release destroys it. The
// application installs the service (klassen/gltoolba); without one every call
// does nothing.
class ToolbarDienst {
public:
    virtual ~ToolbarDienst() = default;
    // One more user of the class; creates the toolbar on the first request.
    virtual void showToolBar(const QString &klasse) = 0;
    // Shows the toolbar, re-reads the active form's button flags, docks it.
    virtual void refreshToolBar(const QString &klasse) = 0;
    // Hides the toolbar (the form lost the focus).
    virtual void deactivateToolBar(const QString &klasse) = 0;
    // One user less; the last one destroys the toolbar.
    virtual void releaseToolBar(const QString &klasse) = 0;
    // Defines the toolbar's menu pad again (a form that first shows).
    virtual void addMenu(const QString &klasse) = 0;
    // The number of forms using the class (0: no toolbar of that class exists).
    virtual int benutzer(const QString &klasse) const = 0;
};

ToolbarDienst &toolbarDienst();
// Installs `dienst` (not owned; nullptr restores the one that does nothing).
void setToolbarDienst(ToolbarDienst *dienst);

} // namespace vz::kl
