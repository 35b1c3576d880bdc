#pragma once

#include <QStringList>

// The web export table `mob_expo`, from which the mobile devices take their
// master data (web database of setting `odbcweb`): emptied whole, or the rows
// of deleted devices removed. Each action opens its own connection and closes
// it at its end; the device numbers are bound, never joined into a statement.
namespace vz::stap {

// "Tabelle leeren": asks "Wollen Sie die Export-Tabelle wirklich leeren?"
// (default no), then empties the table and reports the outcome. True when the
// table was emptied.
bool exportTabelleLeeren();

// After a confirmed delete in the register: every row of each device (all
// kinds, plans included), then one message for all. True when every delete
// went through.
bool geraeteAusExportLoeschen(const QStringList &nummern);

} // namespace vz::stap
