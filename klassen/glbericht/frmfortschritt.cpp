#include "klassen/glbericht/frmfortschritt.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double kPixelProProzent = 4.5;
constexpr int kRahmenBreite = 450;
constexpr int kBalkenHoehe = 20;
constexpr qint64 kNeuzeichnenMs = 50;
} // namespace

frmfortschritt::frmfortschritt(const QString &caption, QWidget *parent)
    : QWidget(parent ? parent : QApplication::activeModalWidget(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmfortschritt"));
    setWindowTitle(caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto *links = new QLabel(QStringLiteral("0%"), this);
    links->setObjectName(QStringLiteral("Labführungstext1"));
    auto *rechts = new QLabel(QStringLiteral("100%"), this);
    rechts->setObjectName(QStringLiteral("Labführungstext2"));
    m_rahmen = new QFrame(this);
    m_rahmen->setObjectName(QStringLiteral("Box3d1"));
    m_rahmen->setFrameShape(QFrame::Panel);
    m_rahmen->setFrameShadow(QFrame::Sunken);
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
    layout->addLayout(zeile);
    layout->addWidget(m_prozent);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_stopTaste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    m_stopTaste->setContext(Qt::ApplicationShortcut);
    connect(m_stopTaste, &QShortcut::activated, this, [this] { stopAnfordern(); });

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_zuletzt.start();
}

frmfortschritt::~frmfortschritt() = default;

void frmfortschritt::updateprogress(double, double, double pnProzent)
{
    if (!(pnProzent > 0))
        return;
    m_prozent->setText(QString::number(std::lround(pnProzent)) + QLatin1Char('%'));
    m_breite = kPixelProProzent * pnProzent;
    m_balken->setFixedSize(int(std::lround(qMin(m_breite, double(kRahmenBreite)))), kBalkenHoehe);
    m_balken->show();
    zwischendurch();
}

void frmfortschritt::zwischendurch()
{
    if (m_zuletzt.elapsed() >= kNeuzeichnenMs) {
        QCoreApplication::processEvents();
        m_zuletzt.restart();
    }
}

QString frmfortschritt::prozentText() const
{
    return m_prozent->text();
}

bool frmfortschritt::balkenSichtbar() const
{
    return !m_balken->isHidden();
}
