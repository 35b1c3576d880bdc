#pragma once

#include <QString>

#include <optional>

// The main window's caption of the programs, built in one place for the
// start of every program, the business-year switch and the report toolbar's
// year choice.

namespace vz::kl {

// The installation's name as the captions and the start masks' header show
// it: the trimmed name1, a blank and the trimmed name2.
QString installationsname(const QString &name1, const QString &name2);

// The parts of a caption, in their order.
struct Fensterueberschrift {
    // The program ("KORVA Vazido Planung"); after a year switch setting
    // `screencaption`, a blank and the data's version.
    QString titel = {};
    // What stands between the title and the name.
    QString trenner = QStringLiteral(" - ");
    // The installation's name (installationsname). When it is empty or
    // blanks only, it is left out together with the separator.
    QString name = {};
    // What follows the name (after a year switch: 17 blanks and the past
    // year chosen).
    QString zusatz = {};
    // The program's version: five blanks, "(Version ", the version and ")"
    // close the caption; none when not given.
    std::optional<QString> version = std::nullopt;
};

QString ueberschriftText(const Fensterueberschrift &teile);

} // namespace vz::kl
