#pragma once

#include <QString>
#include <QStringList>

class frmbasisform;

// The print of ticked team lists from the composing form ("Drucken"):
// `listen` are the ticked list numbers from top to bottom. No list gives
// "Sie habe keinen Datensatz ausgewählt"; the layout of the installation
// (vz::plan::teamlistenLayout of setting `plz`) missing from the lists folder
// gives "Die Liste '<path>' ist nicht vorhanden!" and nothing else. The rows
// are built into curDrucken of the form's session
// (programs/planutil/teamlistendruck.h) and shown in the maximised preview,
// whose print button asks for the printer; lists without entries show
// nothing and say nothing. Writes no table. True when the preview was shown.
bool teamlistenDrucken(frmbasisform &form, const QStringList &listen);
