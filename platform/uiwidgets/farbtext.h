#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace vz::ui {

// A colour written as text the way the settings hold it: three whole numbers
// from 0 to 255 for red, green and blue, separated by commas ("45,100,160";
// blanks around the numbers are allowed). Any other text gives no colour.
std::optional<QColor> farbeAusText(const QString &text);

// The colour as such a text ("45,100,160").
QString farbeAlsText(const QColor &farbe);

} // namespace vz::ui
