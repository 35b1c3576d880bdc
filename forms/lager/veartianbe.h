#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/lagerutil/anfangsbestand.h"

#include <QDate>
#include <QList>
#include <QVariantList>

class butweiterabbrechen;
class cmdbutton;
class getgrid;
class geteingabefeld;
class getkontroll;
class QTableWidgetItem;

// Form veartianbe, "Anfangsbestand": the opening stock of the business year,
// a stock document of kind 3 (the first by number). Opened without
// arguments from the stock flyout; modal, with its own tables.
//
// The grid shows the rows of vz::lager::anfangsbestandLesen ("Nur neue
// Artikel": the lines without position only); quantity (not on a line
// carried over, `jaab`) and average price take input within their masks.
// "Speichern" saves through vz::lager::anfangsbestandSpeichern (one level)
// and closes; a refusal or failure keeps the form with its entries. Without
// an opening-stock document the form offers to create one for the business
// year (dated its first day). Once a closing inventory exists, or with
// read-only rights, nothing can be saved.
class veartianbe : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SArtikel, SBez, SLort, SMenge, SPreis, SEk };

    explicit veartianbe(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veartianbe() override;

    geteingabefeld *sayLiefKopf_Nr = nullptr;
    geteingabefeld *getLsDatum = nullptr;
    geteingabefeld *getSummeDS = nullptr;
    geteingabefeld *getSummeEk = nullptr;
    getkontroll *getctrlNurNeue = nullptr;
    getgrid *gridLiBe = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;
    cmdbutton *butListeDrucken = nullptr;

    bool Init() override;
    bool geaendert() override;
    bool Speichern() override;
    bool Verwerfen() override;

    qint64 belegnummer() const { return m_nr; }
    const QList<vz::lager::Anfangsbestandszeile> &zeilen() const { return m_zeilen; }

    // "Berichte drucken".
    void berichteDrucken();

private:
    bool speichernMoeglich() const;
    bool cursorfuellen();
    void gridZeigen();
    void summenZeigen();
    void zelleGeaendert(QTableWidgetItem *item);

    qint64 m_nr = 0;
    QDate m_datum;
    bool m_abschluss = false; // a closing inventory exists
    bool m_geaendert = false;
    bool m_imFuellen = false;
    QList<vz::lager::Anfangsbestandszeile> m_zeilen;
};

// Enters the opening-stock form in the table of forms.
void veartianbeAnmelden();
