#include "platform/uiwidgets/bildschirmflaeche.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vz::ui {
namespace {

std::optional<QRect> &gesetzt()
{
    static std::optional<QRect> flaeche;
    return flaeche;
}

// The frame's corner at `von` moved as little as puts a frame of `laenge`
// between `anfang` and `anfang + platz`; the start when it is longer.
int einpassen(int von, int laenge, int anfang, int platz)
{
    if (laenge >= platz)
        return anfang;
    return std::clamp(von, anfang, anfang + platz - laenge);
}

} // namespace

QRect verfuegbareFlaeche(const QWidget &fenster)
{
    if (gesetzt())
        return *gesetzt();
    const QScreen *schirm = fenster.screen();
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry() : QRect();
}

BildschirmflaecheSetzen::BildschirmflaecheSetzen(const QRect &flaeche)
    : m_vorher(gesetzt())
{
    gesetzt() = flaeche;
}

BildschirmflaecheSetzen::~BildschirmflaecheSetzen()
{
    gesetzt() = m_vorher;
}

void inFlaecheEinpassen(QWidget &fenster, const QRect &flaeche)
{
    if (!fenster.isWindow() || flaeche.isEmpty()
        || (fenster.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // the frame the window system adds (none before the window is shown)
    const QRect rahmen = fenster.frameGeometry();
    const QSize zusatz = rahmen.size() - fenster.size();
    const QSize platz = flaeche.size() - zusatz;
    const QSize groesse(std::max(std::min(fenster.width(), platz.width()), fenster.minimumWidth()),
                        std::max(std::min(fenster.height(), platz.height()), fenster.minimumHeight()));
    if (groesse != fenster.size())
        fenster.resize(groesse);
    const QSize aussen = groesse + zusatz;
    const QPoint ecke(einpassen(rahmen.x(), aussen.width(), flaeche.x(), flaeche.width()),
                      einpassen(rahmen.y(), aussen.height(), flaeche.y(), flaeche.height()));
    if (ecke != rahmen.topLeft())
        fenster.move(ecke);
}

} // namespace vz::ui
