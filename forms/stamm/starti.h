#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QHash>
#include <QList>
#include <QString>

class getcombobox;
class geteingabefeld;
class getgrid;
class getkontroll;
class getmemo;
class getnummer;
class QPushButton;

namespace vz::kl {
class suchenfeld;
}

// Form starti, "Material": the card of one article (`arti`). Above the fields
// the article lookup ("Suchen") shows the article found. The card shows the
// article's number (upper case, 10 characters, typed only while a new article
// is entered), name, long text, group (`suchenartigrup`), unit
// (`getcboeinheit`), cost type, VAT code, the flags stock article, no web
// export and deactivated, the picture path, the price-finding rule with the
// three sales prices and their mark-ups, the rent price, the minimum and
// reorder levels, and the three supplier slots (supplier by `suchenlief`,
// order number, order quantity; the delivery time of slot 3). The figures
// (vz::lager::artikelKennzahlen: the stock, the prices receipts, issues and
// inventories compute, the suppliers' purchase prices, the year's receipts
// and issues) are shown and never typed.
//
// The stock rows (`artibest`) are listed with place, store and stock; a
// storage place picked by `suchenlort` and "Hinzufügen" adds a row with stock
// 0 and the place's store, written with the article in the card's one save.
//
// Opened with setting `stammdatenmodus` "B" (the article of ToAwKey shown),
// "K" (a new article copied from the article of ToAwKey: every field but the
// number and the figures; no stock rows), "N" (an empty new article) or
// nothing (the first article). On closing, ToAwKey holds the number (10
// characters) of the new or copied article saved last, "" when none was.
//
// A new number is refused while a stored article holds it ("Diese Nummer ist
// bereits angelegt !"), checked again inside the save's transaction. The name
// must be given; a group, supplier or VAT code typed must exist. An article
// that stock rows, stock-document lines, purchase-order lines, material
// bookings or plan material name is not deleted ("Artikel bereits zugeordnet
// bei", each place on a line).
class starti : public frmstammdaten {
    Q_OBJECT

public:
    // A stock row as the list shows it.
    struct Lagerplatz {
        QString lort_nr;
        QString bez;
        QString lage_nr;
        double bestand = 0;
        bool neu = false; // added here, not saved yet
    };

    explicit starti(QWidget *parent = nullptr);
    ~starti() override;

    vz::kl::suchenfeld *getSuchen = nullptr;
    getnummer *getArti_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    getmemo *getText = nullptr;
    vz::kl::suchenfeld *getArtigrup = nullptr;
    getcombobox *getEinheit = nullptr;
    getcombobox *getKosttyp = nullptr;
    getcombobox *getUstc = nullptr;
    getkontroll *chkLager = nullptr;
    getkontroll *chkNoweb = nullptr;
    getkontroll *chkDeaktiv = nullptr;
    geteingabefeld *getBildpfad = nullptr;
    getcombobox *getPreisfind = nullptr;
    QList<vz::kl::suchenfeld *> getLief;      // supplier slots 1 to 3
    QList<geteingabefeld *> getBestnr;        // order numbers of the slots
    QList<geteingabefeld *> getBestmenge;     // order quantities of the slots
    geteingabefeld *getLiefzeit3 = nullptr;
    // every bound field of the card by its field name (the figures among them)
    geteingabefeld *feld(const QString &name) const;

    getgrid *grdLager = nullptr;
    vz::kl::suchenfeld *getLort = nullptr;
    QPushButton *cmdLagerplatz = nullptr;

    // The stock rows of the article shown, stored and added.
    QList<Lagerplatz> lagerplaetze() const { return m_plaetze; }
    // Adds the storage place of getLort as a stock row (after the checks).
    void lagerplatzHinzufuegen();
    // Shows the article of that number; false when there is none.
    bool artikelZeigen(const QString &nummer);

    bool Init() override;
    bool unmodal() override;
    void Unload() override;
    bool Neu() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    // Deletes the article shown after the guard and the question, in one
    // level that repeats the guard once the row is deleted.
    bool Loeschen() override;
    bool CursorFuellen() override;
    void Refresh() override;

protected:
    // The number stands in the article's frame, not on the card itself.
    QList<QWidget *> schluesselfelder() const override;

private:
    void aufbauen();
    void bearbeitbar();
    bool plaetzeSchreiben();
    void plaetzeZeigen();

    QString m_modus;
    QString m_vorlage; // ToAwKey when the card opened
    QList<Lagerplatz> m_plaetze;
    // the rows of m_plaetze the last save put into the buffer of `artibest`
    QList<qint64> m_angehaengt;
    QString m_zuletztNeu;
    QHash<QString, geteingabefeld *> m_felder;
};

// Enters the article card in the table of forms.
void startiAnmelden();
