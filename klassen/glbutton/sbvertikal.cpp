/*
 * Turns mouse presses and drags on four child widgets into a position from 1 to the total and puts
 * the thumb where that position belongs. The event filter receives the children's mouse events,
 * converts them to this widget's coordinates and calls one step method, which changes nOffset
 * first and then moves the thumb. The geometry is read back from the children, so anordnen must
 * have placed them before a step computes anything. A drag runs the other way: the thumb's pixel
 * place yields nOffset.
 */
#include "klassen/glbutton/sbvertikal.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "platform/ui/interaction.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int breite = 17;

} // namespace

sbvertikal::sbvertikal(QWidget *parent) : QWidget(parent)
{
    SBWeg = new QFrame(this);
    SBWeg->setObjectName(QStringLiteral("SBWeg"));
    SBWeg->setFrameShape(QFrame::Box);
    SBWeg->setAutoFillBackground(true);
    QPalette pal = SBWeg->palette();
    pal.setBrush(QPalette::Window, QBrush(pal.color(QPalette::Mid), Qt::BDiagPattern));
    SBWeg->setPalette(pal);
    Cmdsbup = new cmdsbup(this);
    Cmdsbup->setObjectName(QStringLiteral("Cmdsbup"));
    Cmdsbdown = new cmdsbdown(this);
    Cmdsbdown->setObjectName(QStringLiteral("Cmdsbdown"));
    cmdSBSchieber = new cmdbutton(this);
    cmdSBSchieber->setObjectName(QStringLiteral("cmdSBSchieber"));
    cmdSBSchieber->setCaption(QString());
    cmdSBSchieber->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : {static_cast<QWidget *>(SBWeg), static_cast<QWidget *>(Cmdsbup),
                       static_cast<QWidget *>(Cmdsbdown), static_cast<QWidget *>(cmdSBSchieber)})
        w->installEventFilter(this);
    resize(breite, 200);
    // A resize before the widget is shown delivers its resizeEvent only later, so the children are
    // laid out here directly.
    anordnen();
}

void sbvertikal::setNGesamt(int gesamt)
{
    // A total of at least 1 keeps the divisions by m_gesamt valid and the clamp's bounds in order.
    m_gesamt = std::max(1, gesamt);
    nOffset = std::clamp(nOffset, 1, m_gesamt);
    nEinzelschritt = double(freieStrecke()) / m_gesamt;
}

int sbvertikal::pfeilHoehe() const { return Cmdsbup->height(); }
int sbvertikal::wegOben() const { return SBWeg->y(); }
int sbvertikal::wegHoehe() const { return SBWeg->height(); }
int sbvertikal::schieberHoehe() const { return cmdSBSchieber->height(); }
int sbvertikal::freieStrecke() const { return wegHoehe() - schieberHoehe(); }

int sbvertikal::schieberTop(int zuschlag) const
{
    const double p = double(nOffset) * 100.0 / m_gesamt;
    // At height 200 the free travel is 149: position 50 of 100 gives 74.5, rounded to 75, plus the
    // 17 pixel arrow, so top 92.
    return int(std::lround(freieStrecke() * p / 100.0)) + pfeilHoehe() + zuschlag;
}

void sbvertikal::schieberSetzen(int top)
{
    cmdSBSchieber->move(0, top);
}

void sbvertikal::anordnen()
{
    const int w = width();
    // A quarter of the height caps the arrows when space is short: height 40 gives arrows and
    // thumb of 10 and a track of 20.
    const int pfeil = std::min(breite, std::max(1, height() / 4));
    Cmdsbup->setGeometry(0, 0, w, pfeil);
    Cmdsbdown->setGeometry(0, height() - pfeil, w, pfeil);
    SBWeg->setGeometry(0, pfeil, w, std::max(0, height() - 2 * pfeil));
    cmdSBSchieber->resize(w, pfeil);
    // Needs the new track and thumb heights, so it follows their resizing.
    nEinzelschritt = double(freieStrecke()) / m_gesamt;
    // Position 1 of 100 would compute to one pixel below the track's top, hence the separate case.
    schieberSetzen(nOffset <= 1 ? wegOben() : schieberTop(0));
    cmdSBSchieber->raise();
}

void sbvertikal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anordnen();
}

void sbvertikal::wegGedrueckt(int y)
{
    // Compares with the thumb's top edge only; a press exactly level with it changes nothing.
    const int oben = cmdSBSchieber->y();
    if (y < oben)
        nOffset = std::max(1, nOffset - nSeite);
    else if (y > oben)
        nOffset = std::min(m_gesamt, nOffset + nSeite);
    else
        return;
    schieberSetzen(schieberTop(2));
}

void sbvertikal::obenGedrueckt()
{
    // Position 3 steps to 2 by the formula; 2 and 1 both end at 1, flush with the track's top.
    if (nOffset - 1 > 1) {
        --nOffset;
        schieberSetzen(schieberTop(0));
    } else {
        nOffset = 1;
        schieberSetzen(wegOben());
    }
}

void sbvertikal::untenGedrueckt()
{
    if (nOffset + 1 < m_gesamt) {
        ++nOffset;
        schieberSetzen(schieberTop(0));
    } else {
        nOffset = m_gesamt;
        schieberSetzen(freieStrecke() + pfeilHoehe());
    }
}

void sbvertikal::schieberGedrueckt(int y)
{
    nDifferenz = y - cmdSBSchieber->y();
}

void sbvertikal::schieberGezogen(int t)
{
    const int oben = wegOben();
    const int strecke = freieStrecke();
    if (t < oben) {
        nOffset = 1;
        schieberSetzen(schieberTop(2));
        return;
    }
    // The upper end is judged by the mouse itself, this one by the thumb's top, the mouse less the
    // grab distance.
    if (t - nDifferenz >= oben + wegHoehe() - schieberHoehe()) {
        nOffset = m_gesamt;
        schieberSetzen(strecke + pfeilHoehe() + 2);
        return;
    }
    if (strecke <= 0)
        return;
    // the thumb never leaves the track at its top, and the position stays
    // within 1 and nGesamt
    const int top = std::max(oben, t - nDifferenz);
    // Grabbed 5 pixels down and dragged to 97, the thumb's top is 92: 75 of 149 pixels is 50.3
    // percent, so position 50 of 100.
    const double q = double(top - oben) * 100.0 / strecke;
    nOffset = std::clamp(int(m_gesamt * q / 100.0), 1, m_gesamt);
    schieberSetzen(top);
    vz::ui::interaction().notice(QString::number(int(q)) + QStringLiteral(" %"));
}

bool sbvertikal::eventFilter(QObject *watched, QEvent *event)
{
    const auto typ = event->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto *maus = static_cast<QMouseEvent *>(event);
    auto *w = static_cast<QWidget *>(watched);
    const int y = w->mapTo(this, maus->position().toPoint()).y();
    if (typ == QEvent::MouseButtonPress) {
        if (watched == SBWeg && maus->button() == Qt::LeftButton)
            wegGedrueckt(y);
        else if (watched == Cmdsbup)
            obenGedrueckt();
        else if (watched == Cmdsbdown)
            untenGedrueckt();
        else if (watched == cmdSBSchieber) {
            schieberGedrueckt(y);
            // Releasing the button does not clear this flag; the move branch therefore also checks
            // that the left button is held.
            m_ziehen = maus->button() == Qt::LeftButton;
        }
    } else if (watched == cmdSBSchieber && m_ziehen && (maus->buttons() & Qt::LeftButton)) {
        schieberGezogen(y);
    }
    return QWidget::eventFilter(watched, event);
}
