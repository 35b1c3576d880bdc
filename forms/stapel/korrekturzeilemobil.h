#pragma once

#include "forms/stapel/korrekturzeilescanner.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapeleinzelzeile.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class geteingabefeld;
class getzeit;
class labfuehrungstext;
class saytext;

namespace vz::kl {
class suchenfeld;
}
namespace vz::mt {
class Kontext;
}

// Form "Stapelkorrektur Einzeln" (`vemokomobbe`): adds one booking ("N", the
// only mode in use) to the mobile batch the older mobile correction holds in
// its working cursors `curStapel`, `curPers` and `curFuma`. It takes the batch
// and date of the first line and the batch's first staff row as its template
// person; the duration follows the clock times less the pause of that
// person's day model. The order, activity and object lookups and the check
// pattern are the scanner line form's; what differs is stapeleinzelzeile.h.
// The booking's rows stay in the caller's cursors: the caller saves or books
// them with the batch.
class KorrekturZeileMobil : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit KorrekturZeileMobil(QWidget *parent = nullptr);
    ~KorrekturZeileMobil() override;

    vz::kl::suchenfeld *getAuft = nullptr;
    saytext *sayAuftText = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    labfuehrungstext *labObje = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    saytext *sayDatum = nullptr;
    labfuehrungstext *labVon = nullptr, *labBis = nullptr;
    getzeit *getVon = nullptr, *getBis = nullptr;
    labfuehrungstext *labDauer = nullptr;
    geteingabefeld *getDauer = nullptr;    // decimal hours
    geteingabefeld *getDauerAnz = nullptr; // hours.minutes
    QGroupBox *rahmenDauer = nullptr;
    std::array<vz::kl::suchenfeld *, 4> getFuma{};
    std::array<geteingabefeld *, 4> getFumaStd{};

    vz::stap::Einzelzeilenregeln regeln;
    vz::stap::Mobileinzelstart start;

    // The time stamp of a booking without start time (tests set it).
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };
    // The durations' pause source (tests set it); by default the time engine
    // over the caller's session.
    std::optional<vz::stap::Dauerquellen> quellen;

    bool Init() override;
    bool MaskeInit() override;
    bool MaskeFuellen() override { return MaskeInit(); }
    bool MaskeSpeichern() override;
    bool testen() override;

    void auftragGewaehlt();
    void zeitenrechnen();
    vz::stap::Mobileinzelzeile eingabe() const;

private:
    void dauerZeigen(const vz::stap::Mobileinzelzeile &z);
    KorrekturzeileTabellen m_tabellen;
    std::shared_ptr<vz::mt::Kontext> m_kontext;
};
