/*
 * Replays queued keys as if typed, one per timer call. keyboard() fills the queue and planen()
 * sets a zero timer; weiter() then lets eineTaste() deliver one key and plans again while keys
 * remain. eineTaste() picks the target anew for each key, tries shortcuts first and otherwise
 * sends key events. Queue and planning flag are shared statics without a lock, so calls belong on
 * the GUI thread.
 */
#include "klassen/glbasis/tastenpuffer.h"

#include "klassen/glbasis/aktiveform.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQueue>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace vz::kl {

namespace {

QQueue<QKeyCombination> &puffer()
{
    static QQueue<QKeyCombination> tasten;
    return tasten;
}

bool &geplant()
{
    static bool ja = false;
    return ja;
}

QWidget *zielWidget()
{
    if (QWidget *w = QApplication::focusWidget())
        return w;
    if (QWidget *form = aktiveForm()) {
        if (QWidget *w = form->focusWidget())
            return w;
        return form;
    }
    return QApplication::activeWindow();
}

bool passt(const QList<QKeySequence> &folgen, const QKeySequence &taste)
{
    for (const QKeySequence &f : folgen)
        if (f.matches(taste) == QKeySequence::ExactMatch)
            return true;
    return false;
}

bool kuerzelAusloesen(QWidget *ziel, const QKeySequence &taste)
{
    for (QWidget *w = ziel; w; w = w->parentWidget()) {
        for (QAction *a : w->actions()) {
            if (a->isEnabled() && passt(a->shortcuts(), taste)) {
                a->trigger();
                return true;
            }
        }
        // Direct children are enough, since the outer loop visits each parent in turn up to the
        // window.
        for (QShortcut *s : w->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly)) {
            if (s->isEnabled() && passt(s->keys(), taste)) {
                emit s->activated();
                return true;
            }
        }
        if (w->isWindow())
            break;
    }
    return false;
}

// The text a key types: printable keys without Ctrl, Alt or Meta type their
// character (small unless Shift is held), Enter and Tab their control code.
QString tastenText(QKeyCombination taste)
{
    const Qt::KeyboardModifiers mod = taste.keyboardModifiers();
    if (mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = taste.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (key == Qt::Key_Tab)
        return QStringLiteral("\t");
    // Below 0x1000000 Qt's key codes are character codes; keys such as Escape start there. Key_A
    // (0x41) gives "a", with Shift "A".
    if (key >= 0x20 && key < 0x1000000) {
        const char32_t zeichenCode = char32_t(key);
        const QString zeichen = QString::fromUcs4(&zeichenCode, 1);
        return (mod & Qt::ShiftModifier) ? zeichen.toUpper() : zeichen.toLower();
    }
    return {};
}

void eineTaste()
{
    if (puffer().isEmpty())
        return;
    const QKeyCombination taste = puffer().dequeue();
    QPointer<QWidget> ziel = zielWidget();
    if (!ziel)
        return;
    if (kuerzelAusloesen(ziel, QKeySequence(taste)))
        return;
    const QString text = tastenText(taste);
    QKeyEvent druck(QEvent::KeyPress, taste.key(), taste.keyboardModifiers(), text);
    QCoreApplication::sendEvent(ziel, &druck);
    // The press may have destroyed the target, for instance by closing its form; the QPointer is
    // then null and the release is dropped.
    if (ziel) {
        QKeyEvent los(QEvent::KeyRelease, taste.key(), taste.keyboardModifiers(), text);
        QCoreApplication::sendEvent(ziel, &los);
    }
}

void planen();

void weiter()
{
    // Cleared before the key is delivered: if the key opens a dialog with its own event loop, a
    // keyboard() call there can still plan a timer.
    geplant() = false;
    eineTaste();
    if (!puffer().isEmpty())
        planen();
}

void planen()
{
    if (geplant())
        return;
    geplant() = true;
    QTimer::singleShot(0, qApp, weiter);
}

} // namespace

void keyboard(QKeyCombination taste)
{
    puffer().enqueue(taste);
    planen();
}

void keyboard(const QKeySequence &tasten)
{
    for (int i = 0; i < tasten.count(); ++i)
        puffer().enqueue(tasten[i]);
    if (!puffer().isEmpty())
        planen();
}

void tastenpufferLeeren()
{
    puffer().clear();
}

bool tastenpufferLeer()
{
    return puffer().isEmpty();
}

void tastenpufferAbarbeiten()
{
    // The queue is tested anew each time, so keys put in by a step are taken too. A timer still
    // pending may then find the queue empty, which eineTaste() accepts.
    while (!puffer().isEmpty())
        eineTaste();
}

} // namespace vz::kl
