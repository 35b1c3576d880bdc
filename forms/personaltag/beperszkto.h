#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/personaltag/tageszuschlaege.h"

#include <array>

class butweiterabbrechen;
class getbetrag;
class gettext100;
class labfuehrungstext;
class QLineEdit;

namespace vz::kl {
class suchenfeld;
}

// Enters `beperszkto` in the table of forms, opened with (person, day, order,
// disposition, batch flag, hour rate) as the booking forms, the batch
// corrections and the month overview call it.
void beperszktoAnmelden();

// "Tageszuschläge erfassen": up to 20 surcharge values of one person for one
// day (programs/personaltag/tageszuschlaege.h). On `zeitwert` the form opens a
// session of its own; with the batch flag it works on the opener's cursor
// `curMobZeit` in the opener's session (its `zkto`, `lobe`, `auftkopf` there)
// and writes no table. The program right of its own name: without a rights
// row full, read only: "Buchen" (and F10) disabled. F10 books.
class beperszkto : public frmbasisform {
    Q_OBJECT
public:
    static constexpr int kZeilen = 20;

    explicit beperszkto(const QVariantList &argumente, QWidget *parent = nullptr);
    ~beperszkto() override;

    bool Init() override;
    // "Buchen": the rows written, the form closed; false (the form stays
    // open with its rows) after a refused value or a failed booking.
    Q_INVOKABLE bool Buchen();

    const vz::pt::Tageszuschlagsaufruf &aufruf() const { return m_aufruf; }
    // The rows as the form holds them (read from the controls).
    QList<vz::pt::Tageszuschlag> zeilen();

    // The controls of row n (0 to 19).
    std::array<vz::kl::suchenfeld *, kZeilen> getZkto_Nr{};
    std::array<getbetrag *, kZeilen> getZS{};
    std::array<getbetrag *, kZeilen> sayPreis{};
    std::array<gettext100 *, kZeilen> txtText{};
    std::array<QLineEdit *, kZeilen> Suchenauftragtext{};
    std::array<getbetrag *, kZeilen> GetDisp_Nr{};
    labfuehrungstext *labName = nullptr;
    labfuehrungstext *LabAuftrag = nullptr;
    labfuehrungstext *labStdSatz = nullptr;
    labfuehrungstext *labWert = nullptr;
    butweiterabbrechen *butBuchen = nullptr;

    // The steps of a row's controls (what the lookup and leaving the value
    // field run): the account checks after a hit, the value's checks.
    bool kontoPruefen(int n);
    bool wertPruefen(int n);

private:
    void laden();
    void zeileZeigen(int n);
    void auftragZeigen(int n);
    void maskeSetzen(int n);
    void betragRechnen(int n);
    vz::pt::Zuschlagseingabe eingabe(int n) const;

    vz::pt::Tageszuschlagsaufruf m_aufruf;
    vz::pt::Tageszuschlagsregeln m_regeln;
    QList<vz::pt::Tageszuschlag> m_zeilen;
    int m_wiesatz = 0;
};
