#pragma once

#include "programs/umgebung/umgebung.h"

// The settings of the report program: those of projektumgebung less the
// settings the report program has no use for (an ini or memo line naming one
// of them is a faulty entry with its status-bar text, and reading one gives
// ""), four settings of its own that nothing reads, and other defaults for a
// number of texts, the money pictures, the print layouts, the business-year
// dates and `plz` and `euro` (numbers here). The start-mask colours keep the
// base class's grey.
class projektumgebung_report : public projektumgebung {
public:
    projektumgebung_report();

    // The names of the settings this class lacks (lower case).
    static const QStringList &fehlendeEinstellungen();
};
