#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QEvent;
class QMouseEvent;

namespace vz::kl {

// What every button of the library shares: its Click, which the form that
// places the button may replace, and its right click.
//
// Click(rechts) runs the instance's own Click when the form supplied one
// (setClick), else the behaviour of the class. A left click (mouse, Space,
// the access key) runs Click(false). A right click runs the instance's own
// RightClick when the form supplied one (setRightClick); otherwise, on the
// classes marked "right click = left click", Click(true), so that a Click
// supplied by the form tells the right button from the left by its argument;
// on the other classes it does nothing.
class KnopfKlick {
public:
    using Aktion = std::function<void(bool rechts)>;

    virtual ~KnopfKlick() = default;

    // The instance's own Click (an empty function restores the class's).
    void setClick(Aktion aktion) { m_click = std::move(aktion); }
    // The instance's own RightClick (an empty function restores the class's).
    void setRightClick(std::function<void()> aktion) { m_rightClick = std::move(aktion); }

    void Click(bool rechts = false);
    void RightClick();

    // Whether a right click runs Click(true).
    bool rechtsWieLinks() const { return m_rechtsWieLinks; }
    // Whether a right click does anything at all.
    bool nimmtRechtsklick() const { return m_rechtsWieLinks || bool(m_rightClick); }

protected:
    // The class's own behaviour of Click.
    void setKlassenClick(Aktion aktion) { m_klasse = std::move(aktion); }
    void setRechtsWieLinks(bool ja) { m_rechtsWieLinks = ja; }

    // For the buttons' event handlers: a right button pressed and released
    // over the button is one right click. Answer true when the event was
    // taken.
    bool rechtsDruecken(QAbstractButton *knopf, QMouseEvent *event);
    bool rechtsLoslassen(QAbstractButton *knopf, QMouseEvent *event);
    // The status bar repeats the button's status text (QEvent::StatusTip)
    // through glKommentar, also on forms that are not the main window. True
    // when the event was taken.
    static bool statustextZeigen(QEvent *event);

private:
    Aktion m_click;
    Aktion m_klasse;
    std::function<void()> m_rightClick;
    bool m_rechtsWieLinks = false;
    bool m_rechtsGedrueckt = false;
};

} // namespace vz::kl
