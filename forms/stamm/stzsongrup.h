#pragma once

#include "klassen/gluebersicht/frmstammdatenlisteneu.h"

// Form stzsongrup, "Sondertage-Gruppen": the list editor of the groups of
// special days (`zsongrup`: number and name). A new number must be free; no
// stored row refuses the deletion of a group.
class stzsongrup : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    explicit stzsongrup(QWidget *parent = nullptr);
    ~stzsongrup() override;

    bool testen() override;
};
