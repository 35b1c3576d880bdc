#pragma once

#include "klassen/glauswahl/frmauswahl.h"

// A selection form over the files of a folder that a setting names: one row
// per file matching a name pattern (without regard to case; files of
// subfolders are not listed), its name and its date of last change as
// dd.mm.yyyy, sorted by name. Without arguments; ToAwKey is emptied as it
// opens; one file is chosen and its name is the result. A setting that names
// no folder, or a folder that does not exist, lists no file (the member's
// message).
class dateiauswahl : public frmauswahl {
    Q_OBJECT
public:
    struct Quelle {
        QString einstellung; // the setting naming the folder ("importpfad"); empty value: the working folder
        QString muster;      // "Lager*.dat"
    };
    dateiauswahl(const vz::kl::Auswahlbeschreibung &beschreibung, const Quelle &quelle);
    int ListboxFuellen() override;

private:
    Quelle m_quelle;
};
