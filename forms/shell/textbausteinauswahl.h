#pragma once

#include <QString>

// The selection of text modules (table `teba`) as the e-mail dialog calls
// it: form "totebaaw", caption "Auswahl Textbausteine", the list of module
// numbers and names, several rows may be chosen. `pnModus` 2 compares the
// pattern with the name and the long text, 1 with the number; `pcMuster` is
// the finished pattern ("*" takes all; "*" and "?" as the selection dialogs
// read them); with `pcGruppe` only the modules of that group are listed.
// No module: "Es wurden keine Textbausteine gefunden !" and `ToAwKey` "";
// one: its key without the list; several: the list, "Weiter" or a double
// click leaves the keys of the chosen modules in `ToAwKey`, 10 characters
// each, joined; "Abbrechen" leaves "". The caller reads `ToAwKey` and
// empties it.
//
// The form opens its own set of tables (teba, read-only).
void textbausteineWaehlen(int pnModus, const QString &pcMuster, const QString &pcGruppe);
