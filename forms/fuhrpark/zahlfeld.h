#pragma once

#include "klassen/glgetlab/geteingabefeld.h"

// A number field after an input mask ("99999.99 L", "9999999.9") of the
// vehicle forms: a value beyond the mask or no number gets the control's
// message and keeps its value.
class Zahlfeld : public geteingabefeld {
public:
    Zahlfeld(QWidget *parent, const QString &maske) : geteingabefeld(parent, Wertart::Zahl, maske, QStringLiteral("K"), 0)
    {
        setWert(0.0);
    }
};
