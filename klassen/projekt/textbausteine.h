#pragma once

#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

namespace vz::kl {

// The text-block selection `totebaaw` (mode 2, all blocks "*"; several can be
// chosen): `text` with the long texts of the chosen blocks appended in the
// order of the result, without a separator; ToAwKey is empty afterwards.
// Nothing when a block could not be read (reported).
std::optional<QString> textbausteineAnhaengen(vz::db::Session &sitzung, const QString &text);

} // namespace vz::kl
