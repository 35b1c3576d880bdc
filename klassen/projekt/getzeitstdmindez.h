#pragma once

#include "klassen/glgetlab/geteingabefeld.h"

#include <optional>

// An amount of hours (value 0, input mask "99.99"). With setting
// `VEAUFTFFEingabeInStundenMinuten` "1" the number is read as hours and
// minutes (7.30 is seven hours thirty minutes): the whole hours must lie in 0
// to 23 ("ungültige Stundenangabe in Uhrzeit") and the two decimals in 0 to 59
// ("ungültige Minutenangabe in Uhrzeit"); the field then keeps the focus.
// Otherwise the number is decimal hours, rounded to the whole minute when it
// is left (0.33 becomes 0.3333..., twenty minutes, shown as 0.33); the value
// keeps the minute exactly while the text shown stays as it was.
class getzeitstdmindez : public geteingabefeld {
    Q_OBJECT
public:
    explicit getzeitstdmindez(QWidget *parent = nullptr);

    // True when the number is acceptable; in the hours-and-minutes mode the
    // message has been shown otherwise. The decimals are compared as typed
    // (two places), so 7.59 passes exactly.
    bool testen();
    QVariant wert() const override;

protected:
    bool klassenpruefung() override;

private:
    std::optional<double> m_minutengenau;
    QString m_textDazu;
};
