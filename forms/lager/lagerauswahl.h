#pragma once

#include "klassen/glauswahl/dateiauswahl.h"
#include "klassen/glauswahl/frmauswahl.h"

#include <QString>

class QComboBox;
class QLabel;
class getkontroll;
class getoption;

namespace vz::db {
class Query;
class Session;
} // namespace vz::db

// The selection forms of stock: material groups, stores, storage places,
// suppliers, purchase orders, delivery documents, the import files of store
// and inventory batches, and the article selection. Every member is entered
// in the table of forms under its name by lagerAuswahlAnmelden().
//
// The protocol members build their pattern from the search text whatever
// follows it in the call; mode 2 matches at the beginning of the text, except
// for the material groups, which match anywhere.

namespace vz::lager {

vz::kl::Auswahlbeschreibung artigrupAuswahl(); // toartigrupaw
vz::kl::Auswahlbeschreibung lageAuswahl();     // tolageaw
vz::kl::Auswahlbeschreibung liefAuswahl();     // toliefaw

// The rows the article selection lists, as its fill asks for them.
struct Artikelfilter {
    enum class Lager { NurLager, Alle, NichtLager };
    Lager lager = Lager::Alle;
    QString lage_nr;        // a store: only articles with a stock row there (with NurLager); empty: every store
    QString artigrup_nr;    // a group; empty: every group
    bool deaktivierte = false;
    bool arbeitskleidung = false; // only cost type 9
    int modus = 1;
    vz::kl::Suchmuster muster;
};

// The most articles one fill lists.
constexpr int kArtikelHoechstzahl = 32000;

// The statement of the article fill: the articles that pass the filter, in
// number order, one more than the most listed (which tells that there are
// more); the pattern and every value bound.
vz::db::Result<vz::db::Query> artikelAbfrage(const vz::db::Session &sitzung, const Artikelfilter &filter);
// The list rows of the articles that pass the filter (at most the most
// listed; `mehr` tells whether more would pass): number, name with the longer
// text, price, stock.
vz::db::Result<QStringList> artikelZeilen(vz::db::Session &sitzung, const Artikelfilter &filter, bool &mehr);

} // namespace vz::lager

// "Auswahl Lagerorte": the storage places, only those of the store passed as
// third argument (upper-cased and padded to ten; empty: every store); the
// columns number, description and the description of the place's store.
class tolortaw : public frmauswahl {
    Q_OBJECT
public:
    tolortaw();
    QString lage_nr; // the store of the call, padded to ten; empty: none
    bool Init() override;
    int ListboxFuellen() override;
};

// "Auswahl Bestellscheine": the purchase orders with their supplier. Mode 1
// matches the number right-aligned in six characters, a blank and the order's
// number `bsnr`; mode 2 the reference `az` trimmed, a blank and the
// supplier's names. The key is the number right-aligned in six characters; a
// single hit gives it without leading blanks. Columns: number, date, `bsnr`,
// supplier, order, date as yyyymmdd (the date column sorts by it).
class tobestaw : public frmauswahlneu {
    Q_OBJECT
public:
    tobestaw();
    int ListboxFuellen() override;

protected:
    void einzelTreffer() override;
};

// "Auswahl Lieferscheine / Rechnungen": the stock documents of the kind passed
// as third argument (0: every kind). Every mode but 4 searches the text
// anywhere: modes 1 and 2 in the supplier number and names, mode 3 in the
// delivery-note and invoice numbers and the internal number; mode 4 takes the
// text as a date and lists the documents delivered or invoiced on or after
// it; other modes list every document of the kind. Order: by supplier
// (modes 1, 2), by delivery-note number (3), else newest delivery date
// first. The result is the internal number as a number (no padding); a
// single hit also queues Shift+Tab for the caller.
class toliefkopfaw : public frmauswahl {
    Q_OBJECT
public:
    toliefkopfaw();
    QLabel *lblSortierung = nullptr;
    bool Init() override;
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    void einzelTreffer() override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// The import files of store batches ("Auswahl Buchungsstapel-Lager",
// "Lager*.dat") and of inventory batches ("Auswahl Buchungsstapel-Inventar",
// "Inventar*.txt") in the import folder (setting `ImportPfad`).
class tolagerstapelaw : public dateiauswahl {
    Q_OBJECT
public:
    tolagerstapelaw();
};
class toinventarstapelaw : public dateiauswahl {
    Q_OBJECT
public:
    toinventarstapelaw();
};

// "Auswahl Material": the articles, filtered by stock keeping ("nur Lager",
// "Alle", "Nicht Lager"), by store (with "nur Lager"), by article group and by
// the deactivated mark, restricted by the caller to work clothing (third
// argument) or to articles without stock keeping (fourth; the filter is then
// fixed on "Nicht Lager"). The user's standard store (setting
// `BenutzerStandardLager`, empty or "*": none) presets the store and "nur
// Lager"; without a search text setting `ArtikelAuswahlNurLager` "1" opens on
// "nur Lager". Mode 1 matches the number, the other modes the name followed by
// the longer text. The fill is one indexed statement in number order of at
// most 32,000 rows (more: a message). One article is chosen; the result is
// its 10-character number.
class toartiaw : public frmauswahl {
    Q_OBJECT
public:
    toartiaw();
    getoption *optFilter = nullptr; // 1 nur Lager, 2 Alle, 3 Nicht Lager
    QComboBox *cboLager = nullptr;  // "Alle Läger" (ALLE), then the stores
    QComboBox *cboGruppe = nullptr; // "Alle" (empty), then the groups
    getkontroll *chkDeaktiv = nullptr;
    bool ak = false; // work clothing only

    bool Init() override;
    int ListboxFuellen() override;
    // The filter the controls give now.
    vz::lager::Artikelfilter filter() const;

private:
    void listenFuellen();
    void geaendert();
    bool m_offen = false;
};

// Enters every member of this module in the table of forms.
void lagerAuswahlAnmelden();
