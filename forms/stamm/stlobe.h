#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

class getcombobox;
class getdatum;
class geteingabefeld;

namespace vz::kl {
class suchenfeld;
}

// Form stlobe, "Auftragszuschläge": the overview of the surcharge rows of the
// rates (`lobe` of kind 5, a percentage of the staff hour rate, and kind 6, an
// amount) by account, person ("Standard" for every person) and valid-from
// date; new and changed rows are edited in the detail stlobebe. Rows of other
// kinds (the hour rates) are neither shown nor touched.
class stlobe : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stlobe(QWidget *parent = nullptr);
    ~stlobe() override;

    olelistboxstammdaten9 *oleListbox = nullptr;

    bool Init() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
};

// Form stlobebe, "Auftragszuschlag": the detail of stlobe. A row has its kind
// (5 "Prozent", 6 "Betrag"), the account (suchenzkto; it must exist), the
// person (suchenpers; empty: "Standard"; a given person must exist), the valid-from date and the
// values of the three rate kinds. One row per person, account and date: a
// second one is refused. A percentage lies between 0 and 1000, an amount is
// not negative.
class stlobebe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stlobebe(QWidget *parent = nullptr);
    ~stlobebe() override;

    getcombobox *getTyp = nullptr;
    vz::kl::suchenfeld *getZkto = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    getdatum *getGiltab = nullptr;
    geteingabefeld *getEwert = nullptr;
    geteingabefeld *getEwert_ex = nullptr;
    geteingabefeld *getEwert2 = nullptr;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
};
