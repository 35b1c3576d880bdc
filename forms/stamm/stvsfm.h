#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

#include <QList>

class getdatum;
class geteingabefeld;

namespace vz::kl {
class filterpanel;
class suchenfeld;
} // namespace vz::kl

// Form stvsfm, "Verrechnungssätze": the overview of the rate sets
// (`fumavesa`) of the vehicles or the machines, the kind in `cFumaSatzart`
// ("F" when empty), chosen through the filter panel suchenvsfm. Opened with a
// vehicle number (the vehicle overview), the panel starts on "Einzeln" with
// that vehicle. Each row is one rate set of a vehicle ("Standard": a blank
// vehicle, the sets of the kind as a whole) valid from a date; new and
// changed sets are edited in the detail stvsfmbe.
class stvsfm : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stvsfm(const QString &fahrzeug = {}, QWidget *parent = nullptr);
    ~stvsfm() override;

    olelistboxstammdaten9 *oleListbox = nullptr;
    vz::kl::filterpanel *panel = nullptr;

    // The kind shown ("F" vehicles, "M" machines).
    QString art() const { return m_art; }

    bool Init() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    QString m_art;
    QString m_fahrzeug;
};

// Form stvsfmbe, "Verrechnungssatz": one rate set: the vehicle of the kind
// (suchenfuma; empty for "Standard"; a given vehicle must exist in the kind),
// the valid-from date and the 27 rates grouped by set as the costing reads
// them: set 1 and set 2 internal and external (flat amount, hour, kilometre,
// the fourth billing kind), the standby rates internal and external, set 3
// ("Intern II") with its standby rate and set 4 (the second set of Intern
// II). No rate is negative; one set per vehicle and date.
class stvsfmbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stvsfmbe(const QString &art, QWidget *parent = nullptr);
    ~stvsfmbe() override;

    vz::kl::suchenfeld *getFuma = nullptr;
    getdatum *getGiltab = nullptr;
    // the rate fields by field name ("estd1_in")
    geteingabefeld *satz(const QString &feld) const;

    bool Init() override;
    void Unload() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

private:
    QString m_art;
    QList<geteingabefeld *> m_saetze;
    QStringList m_eigeneTabellen;
};

// Enters stvsfm (a vehicle number as its first argument) in the table of
// forms.
void stvsfmAnmelden();
