#pragma once

#include <QString>

namespace vz::db {
class Session;
}

namespace vz::kl {

// The text-block choice of a text field (a right click, Ctrl+Enter in a memo):
// opens `totebaaw` with mode 2 and "*" and answers the long texts `langtext`
// of the chosen blocks found in `teba`, in the order of the result, joined
// without separator ("" without a choice); `ToAwKey` is left empty. A refused
// query is reported and answers "" (nothing is appended).
QString textbausteineWaehlen(vz::db::Session &sitzung);

} // namespace vz::kl
