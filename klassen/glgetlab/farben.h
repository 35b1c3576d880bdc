#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace vz::kl {

// The colour of a setting of three numbers 0 to 255 joined by commas
// ("236,233,216"); nothing when the setting holds anything else.
std::optional<QColor> einstellungsfarbe(const QString &name);

// The colour init of the input controls: the disabled background and text
// colours from the settings DisabledBackColor and DisabledForeColor, read now
// (a later change of the settings reaches only controls created afterwards).
// A setting that does not hold three numbers leaves that colour as the
// platform draws it.
void farbInit(QWidget *control);

// Takes the platform's disabled colours back (the members of composites whose
// own creation code skips the colour init).
void plattformFarben(QWidget *control);

// Sets the text colour of a label in every state, disabled included.
void textfarbeSetzen(QWidget *label, const QColor &farbe);

// The colour of the start masks' entry column: setting
// `startmaske_menüfarbe`, else orange (250, 170, 80).
QColor startmaskeMenuefarbe();

// The text colour of a disabled start-mask entry: the column's colour, much
// darker, so that it reads on the column and clearly duller than the black of
// an enabled entry.
QColor startmaskeGesperrtFarbe();

} // namespace vz::kl
