#include "platform/uiwidgets/widgetformrunner.h"

#include <QPointer>
#include <QTimer>

namespace vz::ui {

bool WidgetFormRunner::runModal(Form &form)
{
    if (!form.prepare())
        return false;
    formOpened(&form);
    if (!form.isClosed()) {
        if (auto *dialog = qobject_cast<QDialog *>(form.object())) {
            Form *f = &form;
            QTimer::singleShot(0, dialog, [f] {
                if (!f->isClosed())
                    f->firstShown();
            });
            dialog->exec();
        } else {
            // Not a dialog: nobody can use it modally here.
            form.escape();
        }
    }
    formClosed(&form);
    return true;
}

DialogForm::DialogForm(const QString &formName, QWidget *parent)
    : QDialog(parent), m_formName(formName)
{
}

void DialogForm::done(int result)
{
    m_closed = true;
    QDialog::done(result);
}

} // namespace vz::ui
