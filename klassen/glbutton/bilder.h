#pragma once

#include <QIcon>
#include <QString>

namespace vz::kl {

// A picture of the buttons: the file of that name (found without regard to
// case) in the application's picture folder, setting `bmppfad` (a path as
// settings hold it; default the folder "bmp" of the installation). When the
// file is missing, or the folder cannot be reached, the pictures the library
// knows by name get an icon of the desktop's theme or of the style instead;
// others give a null icon. Nothing is reported: a missing picture is a matter
// of looks.
QIcon knopfBild(const QString &datei);

} // namespace vz::kl
