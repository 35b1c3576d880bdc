#pragma once

#include <QRect>

#include <optional>

class QWidget;

namespace vz::ui {

// The part of the desktop a window may take: the available geometry of the
// screen the window is on (task bars and docks left out), or the area set by
// BildschirmflaecheSetzen while one lives.
QRect verfuegbareFlaeche(const QWidget &fenster);

// For its lifetime every window has `flaeche` available, whatever the screens
// say (tests and the renders, which run on a screen of their own); the area
// before it holds again after.
class BildschirmflaecheSetzen {
public:
    explicit BildschirmflaecheSetzen(const QRect &flaeche);
    ~BildschirmflaecheSetzen();
    BildschirmflaecheSetzen(const BildschirmflaecheSetzen &) = delete;
    BildschirmflaecheSetzen &operator=(const BildschirmflaecheSetzen &) = delete;

private:
    std::optional<QRect> m_vorher;
};

// Puts a top-level window inside `flaeche`, its frame included: a window
// wider or higher than the area becomes as wide or as high as the area allows
// (not below its minimum size; its sizer, when it has one, scales its
// controls to the new size), then it moves as little as brings it inside. A
// window that still does not fit keeps its top-left corner at the area's. A
// maximised or full-screen window, a child widget and an empty area are left
// alone.
void inFlaecheEinpassen(QWidget &fenster, const QRect &flaeche);

} // namespace vz::ui
