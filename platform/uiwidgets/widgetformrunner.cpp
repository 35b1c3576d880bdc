#include "platform/uiwidgets/widgetformrunner.h"

#include "platform/ui/interaction_p.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace vz::ui {

namespace {

// The program's main window: the first shown one.
QWidget *hauptfenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

// Ends the wait of a modeless form once its dialog is hidden for good (done,
// close, hide), as exec() ends then.
class Warten : public QObject {
public:
    Warten(QDialog *dialog, QEventLoop *schleife) : QObject(dialog), m_dialog(dialog), m_schleife(schleife)
    {
        dialog->installEventFilter(this);
        connect(dialog, &QDialog::finished, schleife, &QEventLoop::quit);
        connect(dialog, &QObject::destroyed, schleife, &QEventLoop::quit);
    }

    bool eventFilter(QObject *ziel, QEvent *event) override
    {
        // a minimised window is hidden by the window system, yet still visible
        if (ziel == m_dialog && event->type() == QEvent::Hide && !m_dialog->isVisible())
            m_schleife->quit();
        return false;
    }

private:
    QDialog *m_dialog;
    QEventLoop *m_schleife;
};

// Shows the dialog without blocking any other window and returns once it is
// closed. A dialog without a parent stays in front of the main window (its
// transient parent) without becoming its child.
void nebenherZeigen(QDialog &dialog, Form &form)
{
    QWidget *haupt = dialog.parentWidget() ? nullptr : hauptfenster();
    QPointer<QWindow> vorne;
    if (haupt && haupt->windowHandle()) {
        dialog.createWinId();
        if ((vorne = dialog.windowHandle()))
            vorne->setTransientParent(haupt->windowHandle());
    }
    QPointer<QDialog> d(&dialog);
    QEventLoop schleife;
    auto *warten = new Warten(&dialog, &schleife);
    // closed, it leaves the list of open forms at once, not only when the
    // loops of forms opened after it have ended
    Form *f = &form;
    QObject::connect(&dialog, &QDialog::finished, warten, [f] { formClosed(f); });
    dialog.show();
    if (!form.isClosed() && dialog.isVisible())
        schleife.exec(QEventLoop::DialogExec);
    if (!d)
        return;
    delete warten;
    if (vorne)
        vorne->setTransientParent(nullptr);
}

} // namespace

bool WidgetFormRunner::runModal(Form &form)
{
    // the mark belongs to this form, not to those it opens
    const bool ohneWarten = takeModelessOpening();
    if (!form.prepare())
        return false;
    formOpened(&form);
    if (!form.isClosed()) {
        if (auto *dialog = qobject_cast<QDialog *>(form.object())) {
            // a form runs its own event loop: the rule of the boxes holds
            // (no transaction level may be open)
            detail::beforeShow({Icon::Information, Buttons::Ok, QStringLiteral("Maske"), form.formName()});
            Form *f = &form;
            QTimer::singleShot(0, dialog, [f] {
                if (!f->isClosed())
                    f->firstShown();
            });
            // a form that is modal itself, or one opened while a modal window
            // is open (it would be blocked), is shown modally
            if (ohneWarten && !dialog->isModal() && !QApplication::activeModalWidget())
                nebenherZeigen(*dialog, form);
            else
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
