#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QVariantList>

class cmdbutton;
class geteuro;
class getdatumkalender;
class labfuehrungstext;

// The close-date dialog `veauftueab`: asks for one date and leaves it in
// ToAwKey (a date value) after "Weiter", which also asks the shell for the
// transfer of the order headers (setting mobil_ExportEinzeln "E Auftkopf");
// "Abbrechen" leaves ""; Esc and the close box leave ToAwKey alone. The mode:
// 2 "Auftragsanfrage erledigen", 5 "Status auf <Arbeit erledigt> setzen",
// any other (none) "Auftrag abschließen". Program right `veauftueab`.
class veauftueab : public frmbasisform {
    Q_OBJECT
public:
    explicit veauftueab(int pnArt = 1, QWidget *parent = nullptr);
    ~veauftueab() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    // Caption and date label of a mode.
    static std::pair<QString, QString> beschriftung(int pnArt);

    labfuehrungstext *labDatum = nullptr;
    getdatumkalender *getDatum = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    int m_art;
};

// The plan-budget dialog `veauftuepl`, "Plan-Budget ändern": the remaining
// budgets and the six planned costs of a planned job, staff and outside
// invoices editable. Its value after "Weiter" is `cReturn`: six fields of 15
// characters (staff, vehicles, machines, material, fixed prices, outside
// invoices) in "############.##" with the settings' decimal separator; ""
// on every other way out. It opens no table and has no rights entry.
class veauftuepl : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString cReturn MEMBER cReturn)
public:
    // The eight amounts in the order: rest budget, rest material budget,
    // staff, vehicles, machines, material, fixed prices, outside invoices.
    explicit veauftuepl(const QVariantList &betraege, QWidget *parent = nullptr);
    ~veauftuepl() override;

    QString cReturn;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    // The result text of the six amounts.
    static QString ergebnis(const QList<double> &sechs);

    geteuro *getRestBudget = nullptr;
    geteuro *getRestBudgetMat = nullptr;
    geteuro *getPersBudget = nullptr;
    geteuro *getFuhrBudget = nullptr;
    geteuro *getMasBudget = nullptr;
    geteuro *getMatBudget = nullptr;
    geteuro *getFesBudget = nullptr;
    geteuro *getFreBudget = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    QVariantList m_betraege;
};

// Enters veauftueab and veauftuepl in the table of forms.
void veauftueDialogeAnmelden();
