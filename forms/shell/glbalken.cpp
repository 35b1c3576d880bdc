/*
 * Provides the progress window that glFortschritt works with. glbalkenAnmelden installs a factory
 * which builds and shows a glbalken and hands its ownership to the caller; later counts arrive
 * through aktualisieren and are drawn by balkenzeichnen. The constructor reports the window to the
 * form runner as opened and the destructor as closed, so destroying it is what ends it.
 */
#include "forms/shell/glbalken.h"

#include "platform/uiwidgets/fortschrittsbalken.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

glbalken::glbalken(double gesamt, double aktuell, const QString &titel, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowDoesNotAcceptFocus),
      nGesamt(gesamt), nAktuell(aktuell)
{
    setObjectName(QStringLiteral("FORTSCHRITT1"));
    setWindowTitle(titel);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    m_anzeige = new Fortschrittsbalken(Fortschrittsbalken::Rahmen::Linie, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_anzeige);
    // Keeps the window at the size its content asks for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Drawing and sizing come before the move, because centring uses the final rect().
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
    m_anzeige->setProzent(glFortschrittProzent(nGesamt, nAktuell));
}

QString glbalken::prozentText() const
{
    return m_anzeige->prozentText();
}

double glbalken::balkenBreite() const
{
    return m_anzeige->balkenBreite();
}

bool glbalken::balkenSichtbar() const
{
    return m_anzeige->balkenSichtbar();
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
