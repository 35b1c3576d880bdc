/*
 * Draws a progress display from plain frames and labels. The constructor builds a fixed frame with
 * a bar inside it and the percentage below; setProzent then sets the label, the stored width and
 * the bar's size together, and hides the bar at zero or less. balkenSichtbar asks the bar's own
 * hidden flag, so it answers the same before the window is shown.
 */
#include "platform/uiwidgets/fortschrittsbalken.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
// 100 percent times 4.5 gives the 450 pixels of the frame, so these two must change together.
constexpr double kPixelProProzent = 4.5;
constexpr int kRahmenBreite = 450;
constexpr int kBalkenHoehe = 20;
} // namespace

Fortschrittsbalken::Fortschrittsbalken(Rahmen rahmen, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fortschrittsbalken"));
    setFocusPolicy(Qt::NoFocus);

    auto *links = new QLabel(QStringLiteral("0%"), this);
    links->setObjectName(QStringLiteral("Labführungstext1"));
    auto *rechts = new QLabel(QStringLiteral("100%"), this);
    rechts->setObjectName(QStringLiteral("Labführungstext2"));
    m_rahmen = new QFrame(this);
    m_rahmen->setObjectName(QStringLiteral("Box3d1"));
    if (rahmen == Rahmen::Vertieft) {
        m_rahmen->setFrameShape(QFrame::Panel);
        m_rahmen->setFrameShadow(QFrame::Sunken);
    } else {
        m_rahmen->setFrameShape(QFrame::Box);
    }
    // Two pixels more each way leave a one-pixel line round the bar, which sits at 1,1.
    m_rahmen->setFixedSize(kRahmenBreite + 2, kBalkenHoehe + 2);
    m_balken = new QFrame(m_rahmen);
    m_balken->setObjectName(QStringLiteral("shpBalken"));
    m_balken->setAutoFillBackground(true);
    QPalette farbe = m_balken->palette();
    farbe.setColor(QPalette::Window, farbe.color(QPalette::Highlight));
    m_balken->setPalette(farbe);
    m_balken->move(1, 1);
    m_balken->hide();
    m_prozent = new QLabel(QStringLiteral("0%"), this);
    m_prozent->setObjectName(QStringLiteral("labFortschritt"));
    m_prozent->setAlignment(Qt::AlignCenter);

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(links);
    zeile->addWidget(m_rahmen);
    zeile->addWidget(rechts);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(zeile);
    layout->addWidget(m_prozent);
}

Fortschrittsbalken::~Fortschrittsbalken() = default;

void Fortschrittsbalken::setProzent(double prozent)
{
    if (prozent > 0) {
        m_prozent->setText(QString::number(std::lround(prozent)) + QLatin1Char('%'));
        m_breite = kPixelProProzent * prozent;
        // At 120 percent m_breite is 540, but the bar stays at 450; at 33.4 the label reads 33%
        // and the bar is 150 wide.
        m_balken->setFixedSize(int(std::lround(qMin(m_breite, double(kRahmenBreite)))), kBalkenHoehe);
        m_balken->show();
    } else {
        m_prozent->setText(QStringLiteral("0%"));
        m_breite = 0;
        m_balken->hide();
    }
}

QString Fortschrittsbalken::prozentText() const
{
    return m_prozent->text();
}

bool Fortschrittsbalken::balkenSichtbar() const
{
    return !m_balken->isHidden();
}
