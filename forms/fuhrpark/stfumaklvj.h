#pragma once

#include "klassen/glforms/frmbasisform.h"

class labfuehrungstext;
class olelistbox;
class cmdbutton;

namespace vz::kl {
class suchenfeld;
}

// Form stfumaklvj, "Kosten und Leistungen der Vorjahre": the yearly rows of
// `fumaklar` (costs, performance, hours and km readings of closed years) of
// the vehicles ("F") or machines (any other kind) of `cFumaSatzart`, read
// only. Without a vehicle chosen in the lookup it lists every vehicle of the
// kind, by number and year; a vehicle chosen lists its rows only ("Alle"
// lists all again). Amounts as "1.234,50 €", hours with two decimals, km
// readings whole.
class stfumaklvj : public frmbasisform {
    Q_OBJECT
public:
    enum Spalte { SNummer = 1, SBez, SJahr, SKz, SKosten, SLeistung, SStunden, SKmJahr, SKmAnfang, SKmEnde };

    explicit stfumaklvj(QWidget *parent = nullptr);
    ~stfumaklvj() override;

    QString cSatzart;
    labfuehrungstext *labFahrzeug = nullptr;
    vz::kl::suchenfeld *getSuchenFuma = nullptr;
    cmdbutton *butAlle = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;
    // The rows of one vehicle ("" every vehicle of the kind).
    void listboxfuellen(const QString &nr = {});

private:
    QString m_nr;
};
