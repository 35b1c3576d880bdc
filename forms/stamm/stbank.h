#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class gettext30;

// Form stbank, "Banken": the overview of the bank register (table `bank`),
// which customers, suppliers and staff name by bank code and bank id. It lists
// the banks by bank code and id with BIC, name and town; the search field
// above the list keeps the banks whose bank code or BIC begins with the
// typed text or whose name holds it. New and changed banks are typed into the
// detail stbankbe.
//
// A bank that a customer, a supplier or a person names (`blz` and `blzid` of
// `kund`, `lief`, `pers`) is not deleted: "Bank bereits zugeordnet bei" with
// every place found and "Der Löschvorgang wird abgebrochen!".
class stbank : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stbank(QWidget *parent = nullptr);
    ~stbank() override;

    olelistboxstammdaten9 *oleListbox = nullptr;
    gettext30 *getSuche = nullptr;

    // Fills the list: the banks that pass the search field (a new bank is
    // listed whether or not it passes).
    bool Init() override;
    bool LoeschenTesten() override;

    // The list key of a bank: its bank code in 8 and its id in 6 places.
    static QString schluessel(const QVariant &blz, const QVariant &blzid);

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    bool passt(const vz::db::Cursor &c) const;
};
