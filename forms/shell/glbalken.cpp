#include "forms/shell/glbalken.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double kPixelProProzent = 4.5;
constexpr int kRahmenBreite = 450;
constexpr int kBalkenHoehe = 20;
} // namespace

glbalken::glbalken(double gesamt, double aktuell, const QString &titel, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowDoesNotAcceptFocus),
      nGesamt(gesamt), nAktuell(aktuell)
{
    setObjectName(QStringLiteral("FORTSCHRITT1"));
    setWindowTitle(titel);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto *links = new QLabel(QStringLiteral("0%"), this);
    auto *rechts = new QLabel(QStringLiteral("100%"), this);
    m_rahmen = new QFrame(this);
    m_rahmen->setFrameShape(QFrame::Box);
    m_rahmen->setFixedSize(kRahmenBreite + 2, kBalkenHoehe + 2);
    m_balken = new QFrame(m_rahmen);
    m_balken->setObjectName(QStringLiteral("balken"));
    m_balken->setAutoFillBackground(true);
    QPalette farbe = m_balken->palette();
    farbe.setColor(QPalette::Window, farbe.color(QPalette::Highlight));
    m_balken->setPalette(farbe);
    m_balken->move(1, 1);
    m_balken->hide();
    m_prozent = new QLabel(QStringLiteral("0%"), this);
    m_prozent->setObjectName(QStringLiteral("labProzent"));
    m_prozent->setAlignment(Qt::AlignCenter);

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(links);
    zeile->addWidget(m_rahmen);
    zeile->addWidget(rechts);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(zeile);
    layout->addWidget(m_prozent);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    balkenzeichnen();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    vz::ui::formOpened(this);
}

glbalken::~glbalken()
{
    vz::ui::formClosed(this);
}

void glbalken::balkenzeichnen()
{
    const int prozent = glFortschrittProzent(nGesamt, nAktuell);
    if (prozent > 0) {
        m_prozent->setText(QString::number(prozent) + QLatin1Char('%'));
        m_breite = kPixelProProzent * prozent;
        m_balken->setFixedSize(static_cast<int>(std::lround(m_breite)), kBalkenHoehe);
        m_balken->show();
    } else {
        m_prozent->setText(QStringLiteral("0%"));
        m_breite = 0;
        m_balken->hide();
    }
}

QString glbalken::prozentText() const
{
    return m_prozent->text();
}

bool glbalken::balkenSichtbar() const
{
    return !m_balken->isHidden();
}

void glbalken::aktualisieren(double aktuell, const QString &titel)
{
    nAktuell = aktuell;
    setWindowTitle(titel);
    balkenzeichnen();
}

void glbalkenAnmelden()
{
    glSetFortschrittFenster([](double gesamt, double aktuell, const QString &titel) {
        auto fenster = std::make_unique<glbalken>(gesamt, aktuell, titel);
        fenster->show();
        return std::unique_ptr<glFortschrittFenster>(std::move(fenster));
    });
}
