#include "klassen/glbericht/frmfortschritt.h"

#include "platform/uiwidgets/fortschrittsbalken.h"

#include <QApplication>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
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

    m_anzeige = new Fortschrittsbalken(Fortschrittsbalken::Rahmen::Vertieft, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_anzeige);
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
    m_anzeige->setProzent(pnProzent);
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
    return m_anzeige->prozentText();
}

double frmfortschritt::balkenBreite() const
{
    return m_anzeige->balkenBreite();
}

bool frmfortschritt::balkenSichtbar() const
{
    return m_anzeige->balkenSichtbar();
}
