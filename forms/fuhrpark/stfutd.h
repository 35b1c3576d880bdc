#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QList>

class geteingabefeld;
class getdatum;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form stfutd, "Technische Daten": the technical data of vehicles and
// machines (`fumateda`, one row per kind and number). It edits existing rows
// only: the row of a vehicle comes with the vehicle card's save, and the form
// has no new, delete or navigation (toolbar save and discard). The user
// chooses the vehicle in the lookup, restricted to the form's kind; a vehicle
// without a row shows empty fields and nothing is stored for it.
//
// Opened with (kind, number) from the vehicle card on that vehicle's row, or
// without arguments from the start mask with the kind of `cFumaSatzart` and no
// vehicle chosen. When `cFumaSatzart` is "F" or "M" both tables are filtered
// to that kind. Changes to several vehicles' rows stay buffered together
// until one save writes them (one transaction) or a discard drops them.
class stfutd : public frmstammdaten {
    Q_OBJECT

public:
    explicit stfutd(const QString &satzart = {}, const QString &fumaNr = {}, QWidget *parent = nullptr);
    ~stfutd() override;

    // The kind the form works on.
    QString cSatzart;

    labfuehrungstext *labFuma = nullptr;
    vz::kl::suchenfeld *getFuma = nullptr;
    getdatum *getZulassdat = nullptr;
    // The text fields in the order of the table, by field name.
    QList<geteingabefeld *> felder;
    geteingabefeld *feld(const QString &name) const;

    bool Init() override;
    bool Speichern() override;
    bool testen() override;
    bool CursorFuellen() override;

    // Shows the row of the vehicle chosen in the lookup (none: empty fields).
    void fahrzeugZeigen();

private:
    void aufbauen();
    bool zeileSuchen(const QString &nummer);
    QString kennung() const;

    QString m_nummer;
};
