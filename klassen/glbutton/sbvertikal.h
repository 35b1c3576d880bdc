#pragma once

#include <QFrame>
#include <QWidget>

class cmdbutton;
class cmdsbdown;
class cmdsbup;

// A vertical scroll bar built from buttons: the arrow Cmdsbup above the track
// SBWeg, the arrow Cmdsbdown below it and the thumb cmdSBSchieber on the
// track. The container that holds it sets nGesamt and nSeite before use and
// reads nOffset (1 to nGesamt) whenever it needs the position; the control
// raises no event and calls nothing on its container.
class sbvertikal : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int nGesamt READ nGesamt WRITE setNGesamt)
    Q_PROPERTY(int nSeite MEMBER nSeite)
    Q_PROPERTY(int nOffset MEMBER nOffset)
    Q_PROPERTY(double nEinzelschritt MEMBER nEinzelschritt)
    Q_PROPERTY(int nDifferenz MEMBER nDifferenz)

public:
    explicit sbvertikal(QWidget *parent = nullptr);

    int nGesamt() const { return m_gesamt; }
    void setNGesamt(int gesamt);
    // positions moved by a click on the track
    int nSeite = 10;
    // the current position
    int nOffset = 1;
    // pixels per position: (track height - thumb height) / nGesamt
    double nEinzelschritt = 0;
    // the distance between the mouse and the thumb's top when it was grabbed
    int nDifferenz = 0;

    QFrame *SBWeg;
    cmdsbup *Cmdsbup;
    cmdsbdown *Cmdsbdown;
    cmdbutton *cmdSBSchieber;

    // The steps of the mouse, y in the container's coordinates (public for
    // the tests; the mouse handlers call them).
    void wegGedrueckt(int y);
    void obenGedrueckt();
    void untenGedrueckt();
    void schieberGedrueckt(int y);
    void schieberGezogen(int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // the track's top and height, the thumb's height, the upper arrow's height
    int wegOben() const;
    int wegHoehe() const;
    int schieberHoehe() const;
    int pfeilHoehe() const;
    // F: the free travel of the thumb
    int freieStrecke() const;
    // the thumb's top for the present position (p = nOffset * 100 / nGesamt)
    int schieberTop(int zuschlag) const;
    void schieberSetzen(int top);
    void anordnen();

    int m_gesamt = 100;
    bool m_ziehen = false;
};
