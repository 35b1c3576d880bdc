#pragma once

#include "forms/stapel/korrekturzeilescanner.h"
#include "programs/stapelutil/scanzeitkonten.h"

#include <array>

class QGroupBox;
class geteingabefeld;

namespace vz::kl {
class suchenfeld;
}

// Form "Korrektur Zeitkonten" (`vemokoscanzkto`): the two order surcharges of
// the marked line and the four day surcharges of the batch in the scanner
// batch correction's working cursor `curStapel` (the marked line is the
// cursor's current row when the form opens). The account lookups offer the
// surcharge accounts; a typed number of any existing account is taken. The
// check and the write into the caller's cursor are scanzeitkonten.h; after a
// save ToAwKey is "OK", otherwise "". The caller books the values with the
// batch.
class KorrekturZeitkonten : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit KorrekturZeitkonten(QWidget *parent = nullptr);
    ~KorrekturZeitkonten() override;

    QGroupBox *rahmenKonten = nullptr, *rahmenAuftrag = nullptr, *rahmenTag = nullptr;
    // order 1, order 2, day 1 to day 4
    std::array<vz::kl::suchenfeld *, 6> getZkto{};
    std::array<geteingabefeld *, 6> getZS{};

    qint64 markiert = 0;

    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override { return MaskeFuellen(); }
    bool MaskeSpeichern() override;
    bool Speichern() override;

    // The pairs as they stand.
    vz::stap::Zeitkonten eingabe() const;

private:
    KorrekturzeileTabellen m_tabellen;
};
