#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QString>

// The selection of report catalogue entries "Auswahl Auswertung": lists the
// entries of `glrepo` with their number, description, group and report key
// (group padded to 10 + number padded to 6) and answers in `toawkey` with the
// report keys of the marked rows, 16 characters each, joined in list order
// (the list is sorted by the report key).
//
// The call (aufrufen(pnModus, pcSuch)): mode 1 matches the typed text in
// capitals with "*" appended against the entry number (in any group), mode 2
// with "*" on both sides against the description; "*" stands for any run of
// characters, "?" for one. An empty text lists every entry. Modes 3 and above
// list every entry and make the row whose report key equals pcSuch current.
// No entry: "Es wurden keine Auswertungen gefunden !" and "" in `toawkey`;
// one entry: its key at once, without the list. "Abbrechen" leaves `toawkey`
// as it was.
class torepoaw : public frmauswahl {
    Q_OBJECT
public:
    explicit torepoaw(QWidget *parent = nullptr);

    int ListboxFuellen() override;

protected:
    QString nichtGefunden() const override { return QStringLiteral("Es wurden keine Auswertungen gefunden !"); }
};

// Runs the selection modally with the call given; the answer is in setting
// `toawkey` (vz::kl::auswahlErgebnis() reads and clears it).
void torepoawWaehlen(int pnModus, const QString &pcSuch = {});
