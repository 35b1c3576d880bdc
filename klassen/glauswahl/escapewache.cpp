/*
 * Watches the whole application's events from construction on and notes an Escape press in a flag
 * that nothing resets, so a run can ask pruefen between its steps.
 */
#include "klassen/glauswahl/escapewache.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

Escapewache::Escapewache(QWidget *bereich) : m_bereich(bereich)
{
    // Without an application object there is nothing to filter, and the flag stays false.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

Escapewache::~Escapewache() = default;

bool Escapewache::pruefen()
{
    // Key presses made during the run wait in the queue; unless they are delivered here,
    // eventFilter has not seen them yet.
    QCoreApplication::processEvents();
    return m_gedrueckt;
}

bool Escapewache::eventFilter(QObject *ziel, QEvent *ereignis)
{
    if (m_bereich) {
        auto *w = qobject_cast<QWidget *>(ziel);
        if (!w || (w != m_bereich && !m_bereich->isAncestorOf(w)))
            return QObject::eventFilter(ziel, ereignis);
    }
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(ereignis)->key() == Qt::Key_Escape)
            m_gedrueckt = true;
        return true;
    case QEvent::ShortcutOverride:
        // the key goes to its widget as a key press, never to a shortcut
        ereignis->accept();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return QObject::eventFilter(ziel, ereignis);
    }
}
