#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include <QString>
#include <QVariantList>

namespace vz::kl {
class vebuchfuma;
} // namespace vz::kl

// The vehicle and machine booking form: one kind per instance ("F" "Fahrzeuge
// buchen", "M" "Maschinen buchen"), the vehicle or machine lines of that kind
// on one disposition with the disposition's header (the vehicle part of the
// booking masks restricted to the kind). Its current record is a disposition;
// the navigation walks through all dispositions by booking date, order and
// number (`auftdisp_3`), also those without lines of the kind. Opened with
// kind, order and disposition number it shows that disposition (`Was` 1, the
// disposition's staff hours as the entry's hours) or starts a new booking on
// the order when there is none (`Was` 2); either way it closes after the first
// successful save. With the kind alone it opens on the newest disposition of
// status 5 with a total of its kind (`Was` 0); with none, only "Neu" and
// invoicing are available. The save writes only its kind's total and moves
// the ledger row of the disposition's vehicle by that kind's share; the
// other kind's lines, total and share stay.
class veauftfm : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int Was MEMBER Was)
    Q_PROPERTY(QString satzart MEMBER satzart)
public:
    // Kind, order number, disposition number; order and number count only
    // together.
    explicit veauftfm(const QVariantList &argumente = {});
    ~veauftfm() override;

    // 0 browsing, 1 opened on a given disposition, 2 opened to book on a
    // given order.
    int Was = 0;
    // "F" vehicles, "M" machines.
    QString satzart;
    // The entry's default hours: the staff hours of a disposition given at
    // opening, else 0.
    double nAnzStdPers = 0;

    vz::kl::vebuchfuma &fahrzeuge() const;

    bool Init() override;
    void cursorfuellen() override;

protected:
    // The condition program `VEAUFTFM_VorSpeichern` (kind, order number,
    // disposition number) after the mask's checks: a refusal stops quietly.
    bool kopfErgaenzen() override;
    // Only the kind's total; the ledger row moved by the kind's share.
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void nachSpeichern() override;
    // A disposition picked in the header bar: the view on it.
    void dispositionZeigen(const QString &schluessel) override;

private:
    // The search area: the dispositions of the search date with a total of
    // the kind (`toauftdispaw` mode 5), by order (`toauftdispaw`) or by
    // vehicle of the kind (`toauftfumaaw`) from the date on; the booking
    // chosen is shown after the save question.
    void suchbereichAnlegen();
    QVariantList m_argumente;
};

// Enters the vehicle and machine booking form in the table of forms
// ("veauftfm") with the vehicle part of its mask.
void veauftfmAnmelden();
