/*
 * Turns the program's box descriptions into Qt message boxes and its texts into status bar
 * messages and tooltips. show() builds one box per call, keeps a pointer to each button it adds,
 * and maps the clicked pointer back to an Answer. The status bar is optional: while none is set,
 * or once it is destroyed, texts for it are dropped.
 */
#include "platform/uiwidgets/widgetinteraction.h"

#include "platform/ui/interaction_p.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolTip>
#include <QCursor>

namespace vz::ui {

Answer WidgetInteraction::show(const MessageBox &box)
{
    // The hook comes before the box is built, because exec() below runs an event loop and no
    // transaction level may be open by then.
    detail::beforeShow(box);

    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(box.title);
    // texts of the system end their lines with CR LF or a lone CR
    QString text = box.text;
    // CR LF goes first: "a\r\nb" becomes "a\nb". The other way round its CR would turn into a line
    // feed of its own and leave an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    mb.setText(text);
    switch (box.icon) {
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Error: mb.setIcon(QMessageBox::Critical); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    }

    // Buttons the box does not offer stay null, so a default answer without its button, such as
    // Yes on an OK box, is ignored below.
    QPushButton *ok = nullptr, *yes = nullptr, *no = nullptr, *cancel = nullptr;
    switch (box.buttons) {
    case Buttons::Ok:
        ok = mb.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        mb.setEscapeButton(ok);
        break;
    case Buttons::YesNo:
        yes = mb.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        no = mb.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = mb.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        no = mb.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        cancel = mb.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        mb.setEscapeButton(cancel);
        break;
    }
    switch (box.defaultAnswer) {
    case Answer::Ok: if (ok) mb.setDefaultButton(ok); break;
    case Answer::Yes: if (yes) mb.setDefaultButton(yes); break;
    case Answer::No: if (no) mb.setDefaultButton(no); break;
    case Answer::Cancel: if (cancel) mb.setDefaultButton(cancel); break;
    }

    for (;;) {
        mb.exec();
        QAbstractButton *clicked = mb.clickedButton();
        // The null test is needed: with nothing clicked in an OK box, clicked would equal the null
        // `yes` and answer Yes.
        if (clicked && clicked == ok) return Answer::Ok;
        if (clicked && clicked == yes) return Answer::Yes;
        if (clicked && clicked == no) return Answer::No;
        if (clicked && clicked == cancel) return Answer::Cancel;
        if (box.buttons == Buttons::Ok) return Answer::Ok;
        if (box.escapable) return Answer::Cancel;
        // a yes/no box is left only through its buttons
    }
}

void WidgetInteraction::setStatusText(const QString &text)
{
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

void WidgetInteraction::notice(const QString &text)
{
    if (m_statusBar)
        m_statusBar->showMessage(text, 5000);
    // The tooltip appears at the mouse pointer, also when there is no status bar.
    QToolTip::showText(QCursor::pos(), text);
}

} // namespace vz::ui
