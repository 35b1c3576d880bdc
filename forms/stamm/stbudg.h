#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class getcombobox;

// Form stbudg, "Budget": the budget amounts (table `budg`) per business year,
// revenue budget post and expense budget post, as the budget check seeks
// them. The combo "Jahr" shows the budgets of one year or of all years; Neu,
// Bearbeiten and Löschen work through the detail stbudgbe. The argument the
// start mask passes ("E") is kept in cArt. Budgets are not mirrored to the
// web database.
class stbudg : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stbudg(const QString &art = {}, QWidget *parent = nullptr);
    ~stbudg() override;

    getcombobox *cboJahr = nullptr;
    olelistboxstammdaten9 *oleListbox = nullptr;
    // The argument the form was opened with.
    QString cArt;

    bool Init() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    // The years of the combo: "Alle" and every stored year.
    void jahreFuellen();
};
