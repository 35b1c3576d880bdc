#include "klassen/glgetlab/farben.h"

#include "platform/uiwidgets/farbtext.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vz::kl {

namespace {
// The roles a control paints its field and its text with (text boxes and
// edit boxes: Base and Text; combos, spinners' buttons and check boxes:
// Button, ButtonText, Window and WindowText).
constexpr QPalette::ColorRole hintergrund[] = {QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole schrift[] = {QPalette::Text, QPalette::ButtonText, QPalette::WindowText};
} // namespace

std::optional<QColor> einstellungsfarbe(const QString &name)
{
    return vz::ui::farbeAusText(ProjektUmgebung().text(name));
}

void farbInit(QWidget *control)
{
    if (!control)
        return;
    QPalette p = control->palette();
    if (const auto farbe = einstellungsfarbe(QStringLiteral("DisabledBackColor")))
        for (QPalette::ColorRole r : hintergrund)
            p.setColor(QPalette::Disabled, r, *farbe);
    if (const auto farbe = einstellungsfarbe(QStringLiteral("DisabledForeColor")))
        for (QPalette::ColorRole r : schrift)
            p.setColor(QPalette::Disabled, r, *farbe);
    control->setPalette(p);
}

void plattformFarben(QWidget *control)
{
    if (!control)
        return;
    const QPalette platt = QApplication::palette(control);
    QPalette p = control->palette();
    for (QPalette::ColorRole r : hintergrund)
        p.setColor(QPalette::Disabled, r, platt.color(QPalette::Disabled, r));
    for (QPalette::ColorRole r : schrift)
        p.setColor(QPalette::Disabled, r, platt.color(QPalette::Disabled, r));
    control->setPalette(p);
}

void textfarbeSetzen(QWidget *label, const QColor &farbe)
{
    if (!label)
        return;
    QPalette p = label->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::WindowText, farbe);
        p.setColor(g, QPalette::Text, farbe);
    }
    label->setPalette(p);
}

QColor startmaskeMenuefarbe()
{
    return einstellungsfarbe(QStringLiteral("startmaske_menüfarbe")).value_or(QColor(250, 170, 80));
}

QColor startmaskeGesperrtFarbe()
{
    return startmaskeMenuefarbe().darker(210);
}

} // namespace vz::kl
