#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/lagerutil/preisanfrage.h"

#include <QList>
#include <QVariantList>

class cmdbutton;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// Form veaddlief, "Lieferanten für Preisanfrage ": the further suppliers of a
// purchase order's price request, opened by the purchase-order list with the
// order's number. It works in the list's open tables and right (`stbestue`;
// read-only rights disable "Weiter" and "Löschen").
//
// The list starts with the order's own supplier, then the suppliers of
// `versand`; the supplier lookup adds one not listed yet. "Weiter" stores the
// list through vz::lager::preisanfrageSpeichern (one level, at installation
// 106 with the archive process and its documents) and answers "DRUCK" in
// ToAwKey once that committed; a failure is shown, ToAwKey is "" and the
// dialog stays with its list. "Abbrechen" answers "" and stores nothing.
class veaddlief : public frmbasisform {
    Q_OBJECT
public:
    enum Spalte { SNummer = 1, SName };

    explicit veaddlief(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veaddlief() override;

    labfuehrungstext *labTitel = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *cmdLoeschen = nullptr;
    cmdbutton *cmdAlleLoeschen = nullptr;
    cmdbutton *cmdWeiter = nullptr;
    cmdbutton *cmdAbbrechen = nullptr;

    bool Init() override;

    // The supplier the lookup yielded, added when it is stored and not listed.
    void lieferantHinzufuegen(const QString &lief_nr);
    void loeschen();
    void alleLoeschen();
    // False when the save was refused (the dialog stays).
    bool weiter();
    void abbrechen();

    const QList<vz::lager::Anfragelieferant> &liste() const { return m_liste; }

private:
    void listeZeigen(int markiert);

    qint64 m_nr = 0;
    vz::lager::Preisanfrage m_anfrage;
    QList<vz::lager::Anfragelieferant> m_liste;
};

// Enters the price-request dialog in the table of forms.
void veaddliefAnmelden();
