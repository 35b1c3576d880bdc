#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include <QString>
#include <QVariantList>

class cmdbutton;

namespace vz::kl {
class vebucharti;
} // namespace vz::kl

// The material booking form "Material buchen": the material lines (kinds 1
// to 3: stock articles at a storage place, articles not kept in stock, free
// text lines) of one disposition with the disposition's header (the material
// part of the booking masks). In rent mode ("MIETE", caption "Ausgangs-
// lieferscheine für Miete buchen") it books rented articles on rent
// dispositions. Its current record is a disposition; the navigation walks the
// dispositions by booking date, order and number (`auftdisp_3`), filtered to
// rent dispositions in rent mode and to others above status 2 otherwise.
// Opened with order and disposition number it shows that disposition (`was`
// 1) or starts a new booking on the order (`was` 2); with a delivery-note
// line (order, 0, article, quantity, storage place, date, text, stock article,
// document, position) it starts a new booking with that line (`was` 3) and
// hands the saved number back in setting `Disp_Nr`; with any of these it
// closes after the first successful save. Without arguments it opens on the
// newest disposition of status 5 with a material total (rent: the newest
// rent disposition). The save replaces the disposition's material lines
// (their stock given back, the list's lines issued anew), writes only the
// material total and moves the ledger row by the material share with fuel
// and oil.
class veauftar : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int was MEMBER was)
    Q_PROPERTY(bool miete MEMBER miete)
public:
    explicit veauftar(const QVariantList &argumente = {});
    ~veauftar() override;

    // 0 browsing, 1 a given disposition, 2 a new booking on a given order,
    // 3 a new booking with a delivery-note line.
    int was = 0;
    bool miete = false;
    // "Materialentnahmeschein" / "Lieferschein drucken".
    cmdbutton *butListeDrucken = nullptr;

    vz::kl::vebucharti &material() const;

    bool Init() override;
    void cursorfuellen() override;
    // The print of the shown disposition's material lines (`awartiau`).
    void listeDrucken();

protected:
    // The disposition's expense post: the order's material expense post
    // (`uhst_nrmat`) where the order keeps one apart from its `uhst_nr`.
    bool kopfErgaenzen() override;
    // Only the material total, the kinds 1 to 3 replaced, fuel and oil in the
    // ledger row moved by the material share; rent in rent mode.
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void nachSpeichern() override;

private:
    void lieferscheinzeile();

    QVariantList m_argumente;
    int m_dispNr = 0;
};

// Enters the material booking form in the table of forms ("veauftar") with
// the material part of its mask.
void veauftarAnmelden();
