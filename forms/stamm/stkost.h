#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

// Form stkost, the cost centres (table `kost`) under the installation's word
// (setting `labKost`): every cost centre by number with its name and its
// expense budget post. Neu, Bearbeiten and Löschen work through the detail
// stkostbe. A cost centre that an order, disposition, plan, object, person,
// vehicle, delivery, supplier's invoice, purchase order, tour plan or request
// names, or that a group of kind "K" lists, is not deleted (the places named
// in one message).
class stkost : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stkost(QWidget *parent = nullptr);
    ~stkost() override;

    olelistboxstammdaten9 *oleListbox = nullptr;

    // The installation's word for a cost centre (`labKost`, "Kostenstelle").
    static QString wort();

    bool Init() override;
    bool LoeschenTesten() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
};
