#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include <QString>
#include <QVariantList>

namespace vz::kl {
class vebuchpers;
} // namespace vz::kl

// The staff booking form "Personen buchen": one person's staff line on one
// disposition, with the disposition's header, the person's times, pause,
// surcharge slots, rate and day figures (the person part of the booking
// masks). Its current record is a staff line; the navigation walks through all
// staff lines by booking date, then person (`auftpers_2`). Opened with order,
// disposition, person and line number it shows that line (`Was` 1) or starts
// a new booking on the order when there is none (`Was` 2); either way it
// closes after the first successful save. Without them it opens on the newest
// staff line of a disposition of status 5 (`Was` 0); with none, only "Neu"
// and invoicing are available. A shown disposition booked by the team entry
// (more than one staff line) is not changed here.
class veauftpe : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int Was MEMBER Was)
public:
    // Order number, disposition number, person number, line number; fewer
    // than four are ignored.
    explicit veauftpe(const QVariantList &argumente = {});
    ~veauftpe() override;

    // 0 browsing, 1 opened on a given staff line, 2 opened to add one to a
    // given order.
    int Was = 0;

    vz::kl::vebuchpers &personen() const;

    bool Init() override;

    // Shows the staff line under the main table's pointer.
    void cursorfuellen() override;
    // The team-booking test: false (with its message, `Team` set) when the
    // shown disposition has more than one staff line.
    bool teamtesten();
    // The buttons to the vehicle, machine and material booking forms, by
    // name, with the shown booking's order and disposition.
    void fahrzeugebuchen();
    void maschinenbuchen();
    void materialbuchen();

protected:
    // The team-booking test of a shown booking and the person required.
    bool vorSpeichern() override;
    // The disposition's `dispanzstd`: the hours of its staff line.
    bool kopfErgaenzen() override;
    // The staff booking's writer options: only the staff and surcharge totals
    // (surcharges from the slot values), the ledger row moved by the staff
    // share, `dispanzstd`, its planned job closed on every save and the done
    // box closing on the booking day with the order's plans.
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr) override;
    void nachSpeichern() override;
    void nachUmbuchen(const QString &neuerSchluessel) override;
    // A disposition picked in the header bar: its first staff line.
    void dispositionZeigen(const QString &schluessel) override;

private:
    // Steps back from the newest staff line to one whose disposition has
    // status 5; false when there is none (the pointer then on the first line).
    bool letzteGebuchteZeile();
    // The main table on a staff line by its key (order 20, number 6, person
    // 10, line 6) in tag auftpers_1, then back in its order; `praefix`: the
    // first line whose key begins with it.
    bool zeileSuchen(const QString &schluessel, bool praefix = false);
    void personZeigen(const QString &persNr);
    QString zeilenschluessel() const;

    QVariantList m_argumente;
    QString m_persNr;
    int m_lfdNr = 0;
};

// Enters the staff booking form in the table of forms ("veauftpe") with the
// person part of its mask.
void veauftpeAnmelden();
