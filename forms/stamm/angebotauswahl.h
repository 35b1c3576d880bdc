#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// "Auswahl Angebote": the offers of the offer database (a second database,
// programs/dictionary/angebotdictionary.h). Mode 1 lists the offers of kind 1
// (to offices), every other mode those of the other kinds; the search text
// does not filter. The offers are read by status and number and listed in
// that order (no sort): the number right-aligned in six characters, the
// status picture (blue "angelegt", green "übernommen", shown as a legend),
// date, head text in one line, addressee, the total of the offer's items and
// the order it was taken over into; a row's tool tip shows number and head
// text. Shows itself for a single offer too. Result: the 6-character numbers
// of the chosen rows; Abbrechen empties ToAwKey. Without an offer database,
// or with one of another layout, a German message and "" in ToAwKey.
class toangeaw : public frmauswahlneu {
    Q_OBJECT
public:
    toangeaw();
    bool datenumgebungOeffnen() override;
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override { return {}; }
};
