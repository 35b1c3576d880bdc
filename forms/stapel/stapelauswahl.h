#pragma once

#include "klassen/glauswahl/dateiauswahl.h"
#include "klassen/glauswahl/frmauswahl.h"

// The selection forms of text batches: the handheld-terminal files waiting in
// the folder of setting `MobilDatPfad` and the batch heads of `stapko`.
// Entered in the table of forms by stapelAuswahlAnmelden().

namespace vz::stapel {

// "Auswahl Buchungsstapel" over the batch heads (tostapkoaw): the batch name
// as stored, the number right-aligned in six characters and the status word
// ("angelegt", "freigegeben", "gebucht", else empty), by batch name in every
// mode. Modes 1 and 2 match the beginning of the name; 3 and 4 list every
// head with the row of the passed name current. The result is the batch
// name; ToAwKey is emptied as it opens.
vz::kl::Auswahlbeschreibung stapkoAuswahl();

// The status word of a batch head.
QString stapelStatus(int status);

} // namespace vz::stapel

// "Auswahl Buchungsstapel" over the "*.txt" files of `MobilDatPfad`; the
// result is the chosen file's name.
class tostapelaw : public dateiauswahl {
    Q_OBJECT
public:
    tostapelaw();
};

// Enters every member of this module in the table of forms.
void stapelAuswahlAnmelden();
