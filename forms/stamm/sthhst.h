#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class getcombobox;

// Form sthhst, the budget posts (table `hhst`) under the installation's words
// (setting `labUhst` " / " `labEhst`): every post by kind and number, with its
// name. The combo "Art" above the list shows the posts of one kind (E income,
// U expense, A and B the yard's posts; their captions from `labEhst`,
// `labUhst`, `labAhst`) or of all kinds. Neu, Bearbeiten and Löschen work
// through the detail sthhstbe. A post is identified by its kind and its
// number: one number may exist in several kinds, also in the web mirror.
//
// A post that a budget-post field of an order, disposition, budget, cost
// centre, works, vehicle, person, delivery or purchase order holds, or that a
// group of kind "H" lists, is not deleted (the places named in one message).
class sthhst : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit sthhst(QWidget *parent = nullptr);
    ~sthhst() override;

    getcombobox *cboArt = nullptr;
    olelistboxstammdaten9 *oleListbox = nullptr;

    // The kinds of budget posts in order: letter and caption.
    static QList<QPair<QString, QString>> arten();

    bool Init() override;
    bool LoeschenTesten() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    // The kind the combo shows ("" all).
    QString gewaehlteArt() const;
};
