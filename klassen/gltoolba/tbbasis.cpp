/*
 * Gives the toolbars their common behaviour: docking, finding and switching buttons, and copying a
 * form flag onto buttons and menu bars. Init calls the subclass's AddMenu and Destroy its
 * DestroyMenu, while a subclass's Refresh can hand its flags to spiegeln. Enabled state goes
 * through the toolbar actions, so Refresh can undo what Deactivate disabled.
 */
#include "klassen/gltoolba/tbbasis.h"

#include "klassen/glbasis/aktiveform.h"

#include <QMainWindow>

tbbasis::tbbasis(QWidget *parent) : QToolBar(parent ? parent : vz::kl::toolbarFenster())
{
    setWindowTitle(QStringLiteral("Toolbar1"));
    // no control box: the main window's toolbar menu does not offer to close it
    toggleViewAction()->setVisible(false);
    setFloatable(false);
}

bool tbbasis::Init()
{
    AddMenu();
    // Hidden before docking, because andocken keeps the visibility it finds.
    hide();
    andocken();
    return true;
}

void tbbasis::Deactivate()
{
    for (QAction *a : actions())
        a->setEnabled(false);
}

void tbbasis::Destroy()
{
    hide();
    DestroyMenu();
}

void tbbasis::andocken()
{
    QMainWindow *fenster = vz::kl::toolbarFenster();
    if (!fenster)
        return;
    // Already docked at the top: adding it again would move it behind the other toolbars there.
    if (parentWidget() == fenster && fenster->toolBarArea(this) == Qt::TopToolBarArea)
        return;
    const bool verborgen = isHidden();
    fenster->addToolBar(Qt::TopToolBarArea, this);
    if (verborgen)
        hide();
}

QAbstractButton *tbbasis::knopf(const QString &name) const
{
    return findChild<QAbstractButton *>(name, Qt::FindDirectChildrenOnly);
}

void tbbasis::setKnopfAktiv(QWidget *knopf, bool aktiv)
{
    if (!knopf)
        return;
    // The action governs the enabled state of its widget, so the switch is made there; a widget
    // without an action on this toolbar is set directly.
    for (QAction *a : actions()) {
        if (widgetForAction(a) == knopf) {
            a->setEnabled(aktiv);
            return;
        }
    }
    knopf->setEnabled(aktiv);
}

cmdbutton *tbbasis::textKnopfAnlegen(const QString &name, const QString &caption, const QString &tip,
                                     std::function<void()> klick)
{
    auto *k = knopfAnlegen<cmdbutton>(name);
    k->setCaption(caption);
    if (!tip.isEmpty()) {
        k->setToolTip(tip);
        k->setStatusTip(tip);
    }
    k->setClick([f = std::move(klick)](bool) {
        if (f)
            f();
    });
    return k;
}

void tbbasis::trenner()
{
    addSeparator();
}

void tbbasis::spiegeln(const char *flag, const QList<QAbstractButton *> &knoepfe, vz::kl::MenuPad *pad,
                       const QList<int> &bars)
{
    // Read once, so buttons and bars get the same value.
    const bool an = vz::kl::formFlag(vz::kl::aktiveForm(), flag);
    for (QAbstractButton *k : knoepfe)
        setKnopfAktiv(k, an);
    if (pad)
        for (int b : bars)
            pad->setBarAktiv(b, an);
}

void tbbasis::barsAus(vz::kl::MenuPad &pad, const QList<int> &bars)
{
    for (int b : bars)
        pad.setBarAktiv(b, false);
}
