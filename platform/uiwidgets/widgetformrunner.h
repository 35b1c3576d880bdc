#pragma once

#include "platform/ui/formrunner.h"

#include <QDialog>

namespace vz::ui {

// The form runner of the desktop programs: shows a form's dialog and waits
// until it closes. The form's first-shown step runs from the event loop once
// the dialog is on the screen.
//
// The form opened first under a ModelessOpening (platform/ui/formrunner.h) is
// shown without blocking anything: the main window with its toolbars and
// menus and the other open forms stay usable, and the runner waits for it in
// an event loop of its own. A dialog without a parent gets the main window as
// its transient parent, so it stays in front of it. Two such forms open at
// once wait in nested loops: the one opened first, closed first, is hidden at
// once and its opener goes on when the later one has closed. Every other form
// (opened from inside a form, modal by itself, or opened while a modal
// window is open) runs modally (exec()). Before a form is shown the
// interaction service's before-show hook runs with the box "Maske" and the
// form's name, so the data layer's guard against open transaction levels
// covers forms as it covers boxes.
class WidgetFormRunner : public FormRunner {
public:
    bool runModal(Form &form) override;
};

// A form built on a plain dialog, for the runners. Escape and the window's
// close button call escape(), which by default closes the form; a form that
// refuses to close there stays open. The form framework replaces this with its
// base form.
class DialogForm : public QDialog, public Form {
    Q_OBJECT

public:
    explicit DialogForm(const QString &formName, QWidget *parent = nullptr);

    QString formName() const override { return m_formName; }
    QString caption() const override { return windowTitle(); }
    void escape() override { closeForm(QDialog::Rejected); }
    bool isClosed() const override { return m_closed; }
    QObject *object() override { return this; }

    void done(int result) override;
    void reject() override { escape(); }

protected:
    // Closes the form with `result`, also before it was ever shown.
    void closeForm(int result = QDialog::Accepted) { done(result); }

private:
    QString m_formName;
    bool m_closed = false;
};

} // namespace vz::ui
