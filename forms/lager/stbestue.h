#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "platform/db/cursor.h"

#include <QHash>
#include <QString>

#include <optional>

class cmdbutton;
class cmdhelp;
class druckenregr;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class filterpanel;
} // namespace vz::kl

// Form stbestue, "Bestellscheine": the list of purchase orders. Its program
// right `stbestue` also guards the price-request dialog.
//
// It owns the table set in which the purchase-order card `veartibest`, the
// price-request dialog `veaddlief` and the delivery-note card `veartilire`
// work (vz::lager::Bestelltabellen, with the line cursors curBestBe and
// curLiBe); all three are opened by name.
//
// The panel getOrgForm (suchenorgformbestkopf) fills curBestkopf, newest
// number first, and calls listboxfuellen("A"). Edit ("B"), new ("N") and
// delete ("L") open the card with `StammdatenModus` set and `bestkopf` on the
// chosen order (installation 106: `archivVorg` its process number); after the
// card the list is read again. "Lieferschein" starts a delivery note from the
// order: mode "N", `ToAwKey` empty, the order the card's second argument.
class stbestue : public frmbasisform {
    Q_OBJECT
public:
    enum Spalte { SNummer = 1, SBsnr, SDatum, SLieferant, SGesamt, SDatumKey };
    enum Aktion { ABearbeiten = 2, ALoeschen = 3, ANeu = 4 };

    explicit stbestue(QWidget *parent = nullptr);
    ~stbestue() override;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *getOrgForm = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *cmdBearbeiten = nullptr;
    cmdbutton *cmdNeu = nullptr;
    cmdbutton *cmdLoeschen = nullptr;
    cmdbutton *cmdPreisanfrage = nullptr;
    cmdbutton *cmdLieferschein = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    bool Init() override;
    void firstShown() override;

    // "A" rebuilds the list from curBestkopf.
    Q_INVOKABLE bool listboxfuellen(const QString &was = QStringLiteral("A"));
    // Action `nummer` (2 edit, 3 delete, 4 new) on the current row; 0 shows
    // the shortcut menu first, which dismissed does nothing.
    Q_INVOKABLE void aktion(int nummer = 0);
    void bearbeiten();
    void neu();
    void loeschen();
    // "Preisanfrage": the dialog veaddlief on the chosen order; after its
    // "DRUCK" the requests are printed (preisanfrageDrucken).
    void preisanfrage();
    // One price request per supplier of order `nr` (its own first, then
    // `versand`; one not stored is named and skipped) through the catalogue
    // entry of setting `bestellscheinformular`; then `anfragedat` is set in a
    // level of its own. Answers the number of requests printed.
    int preisanfrageDrucken(qint64 nr);
    void lieferschein();

    // The bars of the shortcut menu.
    static QList<std::pair<QString, int>> menuebalken();
    // The order of the current row; 0 without one.
    qint64 gewaehlt() const;

private:
    // Puts `bestkopf` on the order (as the card reads it); false when it is
    // not stored.
    bool bestellungWaehlen(qint64 nr);
    void karteOeffnen(const QString &modus);
};

// Enters the purchase-order list in the table of forms, and its print form
// `awbestell` with the report forms.
void stbestueAnmelden();
