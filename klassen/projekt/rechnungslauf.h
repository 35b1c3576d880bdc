#pragma once

#include <QString>

#include <memory>

namespace vz::db {
class Session;
}

namespace vz::kl {

// What an invoice-run form offers the dialogs that work in its tables (the
// proposal `toawrevo`, the number range `tovbrgnr`): the session with its
// working cursors `curDrucken` (`lOk`, `Auft_Nr`, `Auft_Text`, `Name`,
// `abam_bez`, `Betrag`, `ebetrag`, `abam_nr`, `kund_nr`, `uhst_nr`,
// `ehst_nr`, `ustc_nr`), `curAktualisieren` (`auft_nr`) and `curMwst`
// (`ustbasisbg`; tag `curMWSt_1` on the 60-character invoice key followed by
// `ustc_nr`), what one invoice covers (`getcboRgnrPro`, "1" to "4"), the
// range of invoice numbers and the alias it selects first. The form passes
// itself (a QObject) as the dialogs' first argument.
class Rechnungslaufform {
public:
    virtual ~Rechnungslaufform() = default;
    virtual std::shared_ptr<vz::db::Session> rechnungslaufSitzung() const = 0;
    virtual QString getcboRgnrPro() const = 0;
    virtual qint64 nVonrgnr() const = 0;
    virtual qint64 nBisrgnr() const = 0;
    virtual void setRgnrBereich(qint64 von, qint64 bis) = 0;
    virtual QString ersterAlias() const = 0;
};

} // namespace vz::kl
