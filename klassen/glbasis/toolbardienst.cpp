/*
 * Holds the installed toolbar service and hands out a do-nothing substitute while none is
 * installed, so callers need no null check.
 */
#include "klassen/glbasis/toolbardienst.h"

namespace vz::kl {

namespace {

class KeinDienst : public ToolbarDienst {
public:
    void showToolBar(const QString &) override {}
    void refreshToolBar(const QString &) override {}
    void deactivateToolBar(const QString &) override {}
    void releaseToolBar(const QString &) override {}
    void addMenu(const QString &) override {}
    int benutzer(const QString &) const override { return 0; }
};

ToolbarDienst *&installiert()
{
    static ToolbarDienst *dienst = nullptr;
    return dienst;
}

} // namespace

ToolbarDienst &toolbarDienst()
{
    static KeinDienst keiner;
    return installiert() ? *installiert() : keiner;
}

void setToolbarDienst(ToolbarDienst *dienst)
{
    // Only the pointer is kept, so it must be reset before the service is destroyed.
    installiert() = dienst;
}

} // namespace vz::kl
