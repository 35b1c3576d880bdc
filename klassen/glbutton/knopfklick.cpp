/*
 * Decides what a click runs and pairs right button press and release into one right click, since
 * Qt's clicked signal covers the left button only.
 */
#include "klassen/glbutton/knopfklick.h"

#include "programs/glutil/glmeldung.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QStatusTipEvent>

namespace vz::kl {

void KnopfKlick::Click(bool rechts)
{
    if (m_click)
        m_click(rechts);
    else if (m_klasse)
        m_klasse(rechts);
}

void KnopfKlick::RightClick()
{
    if (m_rightClick)
        m_rightClick();
    else if (m_rechtsWieLinks)
        Click(true);
}

bool KnopfKlick::rechtsDruecken(QAbstractButton *knopf, QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return false;
    // Remembered until the release: a click counts only when both happen over the button.
    m_rechtsGedrueckt = knopf->rect().contains(event->position().toPoint());
    event->accept();
    return true;
}

bool KnopfKlick::rechtsLoslassen(QAbstractButton *knopf, QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return false;
    event->accept();
    const bool klick = m_rechtsGedrueckt && knopf->rect().contains(event->position().toPoint());
    // Cleared before RightClick runs, so the press is used up whatever the action does. The button
    // may have been disabled since the press, hence the check.
    m_rechtsGedrueckt = false;
    if (klick && knopf->isEnabled())
        RightClick();
    return true;
}

bool KnopfKlick::statustextZeigen(QEvent *event)
{
    if (event->type() != QEvent::StatusTip)
        return false;
    glKommentar(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
}

} // namespace vz::kl
