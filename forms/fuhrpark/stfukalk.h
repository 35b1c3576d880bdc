#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QHash>

class geteingabefeld;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form stfukalk, "Kalk. Verrechnung": the costing rows of `fumakalk` of the
// vehicles ("F") or machines (any other kind) of `cFumaSatzart`, two per
// vehicle: the pre-calculation (`vornach` 0, "Vorkalkulation") and the
// post-calculation (1, "Nachkalkulation"), each with the calculated and the
// internal and external hour rates, hours, tyres, depreciation kind and base,
// interest base, fuel and power consumption and hours of use.
//
// The user chooses the vehicle in the lookup (none: the fields are disabled).
// A confirmed value goes into the buffered row of that vehicle and column (a
// row is added only when a value is not 0); rows of several vehicles stay
// buffered until one save writes them (toolbar save and discard, one
// transaction) or a discard drops them. Values beyond a field's mask get the
// field's message and keep the stored value.
class stfukalk : public frmstammdaten {
    Q_OBJECT

public:
    explicit stfukalk(QWidget *parent = nullptr);
    ~stfukalk() override;

    // The kind the form works on: "F", else "M".
    QString cSatzart;

    labfuehrungstext *labFuma = nullptr;
    vz::kl::suchenfeld *getSuchenFuma = nullptr;
    // The value fields by column (0 pre-, 1 post-calculation) and field name.
    geteingabefeld *feld(int vornach, const QString &name) const;
    // The fields of a row in the order shown.
    static const QStringList &feldnamen();

    bool Init() override;
    bool Speichern() override;
    bool Verwerfen() override;

    // Shows the rows of a vehicle ("" none).
    void fahrzeugGewaehlt(const QString &nr);
    // The value of one field into the buffered row; false when it cannot be
    // written.
    bool uebernehmen(int vornach, const QString &name);

private:
    void zeigen();
    bool zeileSuchen(int vornach);

    QHash<QString, geteingabefeld *> m_felder;
    QString m_nr;
};
