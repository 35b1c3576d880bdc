#pragma once

#include "klassen/projekt/tbbuchen.h"

// The toolbar of the outside-invoice booking form: as tbbuchen without the
// navigation buttons (new, save, discard, delete, "Tour", invoice); the pad
// and the mirroring are those of tbbuchen, so lNavButton drives bars 1 to 4
// of the pad (Ctrl+E and the others) although the toolbar shows no
// navigation button.
class tbbuchenohne : public tbbuchen {
    Q_OBJECT

public:
    explicit tbbuchenohne(QWidget *parent = nullptr);
};
