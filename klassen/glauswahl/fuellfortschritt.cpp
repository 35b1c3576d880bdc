#include "klassen/glauswahl/fuellfortschritt.h"

#include "programs/glutil/globerflaeche.h"

#include <QCoreApplication>
#include <QKeyEvent>

Fuellfortschritt::Fuellfortschritt(qsizetype gesamt, const QString &wort, bool mitEscape)
    : m_gesamt(gesamt), m_wort(wort), m_mitEscape(mitEscape)
{
    if (m_mitEscape && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

Fuellfortschritt::~Fuellfortschritt()
{
    if (m_prozent >= 0)
        glWaitWindow(QString());
}

QString Fuellfortschritt::text(int prozent, const QString &wort)
{
    return QString::number(prozent).rightJustified(3, u' ') + QStringLiteral(" %") + wort;
}

bool Fuellfortschritt::weiter()
{
    if (m_abgebrochen)
        return false;
    const int prozent = m_gesamt > 0 ? int(m_gelesen * 100 / m_gesamt) : 100;
    ++m_gelesen;
    if (prozent != m_prozent) {
        m_prozent = prozent;
        glWaitWindow(text(prozent, m_wort));
        if (m_mitEscape)
            QCoreApplication::processEvents();
    }
    return !m_abgebrochen;
}

bool Fuellfortschritt::eventFilter(QObject *ziel, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(ereignis)->key() == Qt::Key_Escape)
            m_abgebrochen = true;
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
