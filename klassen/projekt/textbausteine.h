#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace vz::db {
class Session;
}

namespace vz::kl {

// The text-block selection `totebaaw` (mode 2, all blocks "*"; several can be
// chosen): `text` with the long texts of the chosen blocks appended in the
// order of the result, without a separator; ToAwKey is empty afterwards.
// Nothing when a block could not be read (reported). `gruppe`: the selection
// shows that group of blocks (handed over as its third argument).
std::optional<QString> textbausteineAnhaengen(vz::db::Session &sitzung, const QString &text,
                                              const QString &gruppe = {});
// The same selection, answering the long texts of the chosen blocks in the
// order of the result (none when nothing was chosen), for a field that joins
// them its own way.
std::optional<QStringList> textbausteineWaehlen(vz::db::Session &sitzung, const QString &gruppe = {});

// Offers text blocks on a text field: a right click on the field's viewport
// (where a plain-text edit gets its mouse presses) or Ctrl+Enter in the field
// runs `oeffnen` and goes no further; the field's own context menu is off.
// The filter belongs to the field.
void textbausteineAnbieten(QPlainTextEdit *feld, std::function<void()> oeffnen);

} // namespace vz::kl
