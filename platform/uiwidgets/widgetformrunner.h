#pragma once

#include "platform/ui/formrunner.h"

#include <QDialog>

namespace vz::ui {

// The form runner of the desktop programs: shows a form's dialog modally and
// waits until it closes. The form's first-shown step runs from the event loop
// once the dialog is on the screen.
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
