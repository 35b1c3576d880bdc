#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

class getdatum;
class geteingabefeld;

namespace vz::kl {
class filterpanel;
class suchenfeld;
} // namespace vz::kl

// Form stvspe, "Verrechnungssätze": the overview of the staff hour rates
// (`lobe` rows of kind 1), chosen through the filter panel suchenvspe (all,
// currently valid, from a date, one person, a wage group). Each row is the
// rates of one person ("Standard": a blank person, the rates of every person
// without rates of their own) valid from a date: "Intern", "Extern" and
// "Intern II", as the costing reads them (bhStdSatz). New and changed rows
// are edited in the detail stvspebe; the surcharge rows of other kinds are
// neither shown nor touched.
class stvspe : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stvspe(QWidget *parent = nullptr);
    ~stvspe() override;

    olelistboxstammdaten9 *oleListbox = nullptr;
    vz::kl::filterpanel *panel = nullptr;

    bool Init() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
};

// Form stvspebe, "Verrechnungssatz": one rate row of a person (the person by
// suchenpers, empty for "Standard"; a given person must exist), its
// valid-from date and the three rates (not negative). One row per person and
// date: a second is refused. A new row's "Intern II" starts as its "Intern"
// rate until it is typed itself.
//
// Opened by name (the person card after saving a new person, with setting
// `StammdatenModus` "N" and the person number), it works in the session of
// the form that opens it and opens `lobe` and the persons there while it is
// open when that form lacks them; it saves the rate table only.
class stvspebe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stvspebe(QWidget *parent = nullptr);
    ~stvspebe() override;

    vz::kl::suchenfeld *getPers = nullptr;
    getdatum *getGiltab = nullptr;
    geteingabefeld *getEwert = nullptr;
    geteingabefeld *getEwert_ex = nullptr;
    geteingabefeld *getEwert2 = nullptr;

    // The person a new row starts with.
    void setPerson(const QString &person) { m_person = person; }

    bool Init() override;
    void Unload() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

private:
    QString m_person;
    QStringList m_eigeneTabellen;
    bool m_intern2Getippt = false;
};

// Enters stvspe and stvspebe in the table of forms.
void stvspeAnmelden();
