#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/lagerutil/materialuebersicht.h"

#include <QList>
#include <QString>

class cmddrucken;
class cmdexcel;
class cmdhelp;
class druckenregr;
class getkontroll;
class labfuehrungstext;
class lbsizer;
class olelistbox;
class QTabWidget;
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form veartiue, "Materialübersicht": the articles with stock, unit, prices
// and suppliers (page "Artikel") and the year's receipt and issue figures
// (page "Übersicht Statistik"), one row per article of curArtikel on both.
//
// The panel getOrgform (suchenorgformarti, "Standard" at the start) fills
// curArtikel; the free-text search narrows it; "deaktivierte anzeigen" lists
// deactivated articles too (light red). The rows come from programs/lagerutil
// (vz::lager::materialzeilenLesen: names read by key, the row cap of 32,000);
// the print and the spreadsheet build curDrucken from the rows' values in the
// first list's order.
//
// The shortcut menu (right click; double click and Enter edit) opens the
// article master `starti` by name ("B", "K", "N" in `StammdatenModus`, the
// article in `ToAwKey`), the article journal (report "QLAGER    101" with the
// article in `ToRepoSeek`) and the stock recomputation
// (vz::lager::bestaendeNeuErmitteln), which read-only rights disable.
class veartiue : public frmbasisform {
    Q_OBJECT

public:
    enum Spalte { SAktiv = 1, SNummer, SBez, SLager, SBestand, SEinheit, SVkPreis, SLieferant, SEkPreis, SZeile };
    enum Aktion { AMenue = 0, ABearbeiten = 2, AKopieren = 3, ANeu = 4, ABestaende = 10, AJournal = 20 };
    static constexpr int kHoechstzeilen = 32000;

    explicit veartiue(QWidget *parent = nullptr);
    ~veartiue() override;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *getOrgform = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    getkontroll *getctrlDeaktivierte = nullptr;
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    olelistbox *oleListbox = nullptr;
    olelistbox *oleListbox2 = nullptr;
    lbsizer *Lbsizer1 = nullptr;
    cmddrucken *Cmddrucken1 = nullptr;
    cmdexcel *Cmdexcel1 = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    // The rows listed, in the order they were read; hidden column SZeile of
    // both lists holds a row's place here.
    QList<vz::lager::Materialzeile> zeilen;

    bool Init() override;
    void firstShown() override;

    // Fills both lists from curArtikel (the search's text applied again).
    Q_INVOKABLE bool listboxfuellen();
    // Action `nummer`; 0 shows the shortcut menu first.
    Q_INVOKABLE void aktion(int nummer = AMenue);
    // "P" the print preview of the first list, "E" the spreadsheet file; false
    // when nothing was put out.
    Q_INVOKABLE bool uebersichtdrucken(const QString &art);
    bool uebersichtdrucken() override;
    // "Bestände aktualisieren": asks, recomputes every article's stock, refills.
    void bestandsaktualisierung();

    // The bars of the shortcut menu; `lesend`: the recomputation disabled.
    static QList<vz::kl::KurzmenueBalken> menuebalken(bool lesend);
    // The row of list row `zeile` of `liste`; nullptr for none.
    const vz::lager::Materialzeile *zeileVon(const olelistbox *liste, int zeile) const;

private:
    bool artikelFuellen();
    olelistbox *aktiveListe() const;
    bool druckcursorBauen();
    void starti(const QString &modus, const QString &artikel);
};

// Enters the material overview in the table of forms.
void veartiueAnmelden();
