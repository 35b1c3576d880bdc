#pragma once

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/gltoolba/menupad.h"

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QString>
#include <QToolBar>

#include <functional>

// The base of every toolbar, built from the buttons of klassen/glbutton. A
// toolbar holds no form of its own: its buttons call the verbs of the form
// that is active when they are clicked (vz::kl::aktiveForm()), and its
// Refresh mirrors that form's button flags onto its buttons and onto the bars
// of its menu pad, so that button, menu bar and shortcut key are enabled or
// disabled together. The application object keeps one toolbar per class name
// and counts its users (nInstanz); forms reach it only through
// vz::kl::toolbarDienst().
//
// While a modal form is open Qt blocks the input of every other window, the
// main window with its docked toolbars included: the toolbar stays visible
// and follows the form's flags, but its buttons cannot be clicked. What
// reaches the form there are the shortcuts of its menu pad: the pad's entries
// (aktionen()) are added to the form's own window, see formAktionen() in
// klassen/gltoolba/toolbarklassen.h. A modeless form (one an entry of the
// start mask or a menu opened) leaves the toolbar clickable; the click
// activates the main window, and the form stays the active form it acts on.
class tbbasis : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(int nInstanz MEMBER nInstanz)

public:
    // Parented to the main window of vz::kl::toolbarFenster() when there is
    // one; the caption is "Toolbar1" until a subclass sets its own.
    explicit tbbasis(QWidget *parent = nullptr);

    // How many users hold this toolbar; only the application object sets it.
    int nInstanz = 0;

    // Defines the menu pad (AddMenu) and docks the toolbar at the top of the
    // main window; it stays hidden until its first Refresh shows it. False
    // when the toolbar cannot be made (then it is not used).
    virtual bool Init();
    // Mirrors the active form's button flags (the subclasses).
    virtual void Refresh() {}
    // Disables every control of the toolbar (the form lost the focus).
    virtual void Deactivate();
    // Hides the toolbar and withdraws its pad (DestroyMenu); the last user
    // has given it back.
    virtual void Destroy();
    // Defines the toolbar's pad on the main menu bar (the subclasses).
    virtual void AddMenu() {}
    // Withdraws the pad: disables its bars or removes it (the subclasses).
    virtual void DestroyMenu() {}

    // The entries of the toolbar's menu pad, with their shortcuts: what a form
    // that uses this toolbar adds to its own window. Empty for a toolbar
    // without a pad.
    virtual QList<QAction *> aktionen() const { return {}; }

    // Docks the toolbar at the top edge of the main window (again, when the
    // user moved it elsewhere); a hidden toolbar stays hidden.
    void andocken();
    // A member by name ("Cmdspeichern"); nullptr when the toolbar has none.
    QAbstractButton *knopf(const QString &name) const;
    // Enables or disables a member through its toolbar action, so that
    // Deactivate and Refresh agree; nothing for nullptr.
    void setKnopfAktiv(QWidget *knopf, bool aktiv);

protected:
    // Appends a button of class T (the buttons of klassen/glbutton) under the
    // member name `name`.
    template <class T>
    T *knopfAnlegen(const QString &name)
    {
        auto *k = new T(this);
        k->setObjectName(name);
        addWidget(k)->setObjectName(name);
        return k;
    }
    // Appends a captioned button (class cmdbutton) with a tool tip and a
    // Click of its own.
    cmdbutton *textKnopfAnlegen(const QString &name, const QString &caption, const QString &tip,
                                std::function<void()> klick);
    void trenner();

    // The mirror rule for one flag: each member (nullptr ones skipped) and
    // each bar of `pad` is enabled exactly when the active form has the flag
    // and it is true; a flag the form lacks, or no active form, disables them.
    void spiegeln(const char *flag, const QList<QAbstractButton *> &knoepfe, vz::kl::MenuPad *pad = nullptr,
                  const QList<int> &bars = {});
    static void barsAus(vz::kl::MenuPad &pad, const QList<int> &bars);
};
