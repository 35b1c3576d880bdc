#pragma once

#include "klassen/glforms/frmstammdatenkartei.h"

#include <QList>
#include <functional>
#include <optional>

class geteingabefeld;
class getcombobox;
class getdatum;
class getkontroll;
class getmemo;
class labfuehrungstext;
class QLabel;
class QPushButton;

namespace vz::kl {
class suchenfeld;
}

// Form stfuma, the vehicle card: one register entry of `fuma` - a vehicle
// ("Fahrzeuge", kind "F"), a machine ("Maschinen", "M") or an inventory item
// ("Inventar", "I"), the kind taken from `cFumaSatzart` when the card starts -
// on the pages "Allgemein", "Sonstiges" and "Bild / Anlage". Only rows of its
// kind are visible; the same number may be a vehicle and a machine.
//
// Opened with setting `stammdatenmodus` "B" (ToAwKey: the number shown), "K"
// (a new record copied from the vehicle of ToAwKey, every field but the
// number; a later "Neu" copies again while ToAwKey names it, else it makes an
// empty record), "N" (an empty new record) or anything else (the first row).
//
// The rate displays show the rates valid today of the chosen billing kinds
// (bhFumavesalesen); a billing kind chosen fills the lists still empty in a
// fixed order; a group chosen offers its billing kinds.
//
// Saving checks the number, a number taken within the kind, the billing
// kinds (not for inventory) and the works, then writes the row, the empty
// technical-data row of a vehicle that has none and every pending change in
// one transaction. Only after the commit, in order: the order question
// (setting `FahrzeugGleichAuftrag` "1", no order of the vehicle yet; the
// hand-over text in `FahrzeugGleichAuftragFelder`, the new-order menu
// `auftrag` by name, the setting emptied when the menu returns), the cost
// centre and the row to the web database (`Webauftrag` or `Mobil` "1"; the
// row by kind and number), the device lines (`Mobil` "1", not inventory, no
// leaving date) and the queue word "E Fuma".
//
// Deleting refuses a vehicle with booking lines (`auftfuma`); otherwise one
// transaction deletes its `tefm`, `fumakost`, `fumateda`, `fumawart` and
// `fumavesa` rows and the row, each by bound kind and number, and looks again
// for booking lines inside it; a hit or any failure rolls all back and the
// card stays on the vehicle. The web row (`Webauftrag` "1", by kind and
// number) and the queue word follow the commit.
class stfuma : public frmstammdatenkartei {
    Q_OBJECT

public:
    explicit stfuma(QWidget *parent = nullptr);
    ~stfuma() override;

    // A test seam: called at the named points of a save ("speichern.geprueft"
    // after the checks, before the write) and of a deletion ("loeschen.vorher"
    // before the level; "loeschen.geloescht" inside it after the statements).
    // False makes the step fail there.
    using Pruefpunkt = std::function<bool(const char *punkt)>;
    static void setPruefpunkt(Pruefpunkt punkt);

    // The card's kind and the number handed in (modes "B" and "K").
    QString cFumaSatzart;
    QString cFuma_nr;

    // ---- above the pages
    vz::kl::suchenfeld *getSuchenFuma = nullptr;
    geteingabefeld *txtFuma_nr = nullptr;
    QPushButton *cmdTechnDaten = nullptr;
    geteingabefeld *txtBez1 = nullptr;

    // ---- page "Allgemein"
    getcombobox *cboFirm = nullptr;
    labfuehrungstext *labHuel = nullptr;
    geteingabefeld *txtHuel_nr = nullptr;
    geteingabefeld *txtTankkarte = nullptr;
    getmemo *edtBem = nullptr;
    labfuehrungstext *labGruppe = nullptr;
    getcombobox *cboFmgp = nullptr;
    // the billing kinds: set 1 internal, set 1 external, set 2 internal, set 2 external
    QList<getcombobox *> cboVerart;
    QList<QLabel *> labSatz;
    QLabel *labBereitIn = nullptr;
    QLabel *labBereitEx = nullptr;
    getkontroll *chkNoweb = nullptr;
    geteingabefeld *txtAnztage = nullptr;
    geteingabefeld *txtStdtag = nullptr;
    QLabel *labStdJahr = nullptr;
    getdatum *datVkdat = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;
    vz::kl::suchenfeld *getEhst = nullptr;
    vz::kl::suchenfeld *getAhst = nullptr;
    vz::kl::suchenfeld *getKost = nullptr;
    geteingabefeld *txtBez2 = nullptr;
    geteingabefeld *txtBez3 = nullptr;

    // ---- page "Sonstiges"
    vz::kl::suchenfeld *getLief = nullptr;
    vz::kl::suchenfeld *getLeaslief = nullptr;
    vz::kl::suchenfeld *getVerslief = nullptr;
    vz::kl::suchenfeld *getWartlief = nullptr;
    vz::kl::suchenfeld *getKund = nullptr;
    QLabel *labVkdatText = nullptr;

    // ---- page "Bild / Anlage"
    QWidget *Seite3 = nullptr;
    geteingabefeld *txtBildpfad = nullptr;
    QPushButton *cmdBild = nullptr;
    QLabel *imgBild = nullptr;
    geteingabefeld *txtAnlage = nullptr;
    QPushButton *cmdAnlage = nullptr;
    QPushButton *cmdAnlageOeffnen = nullptr;

    bool Init() override;
    bool unmodal() override;
    bool Neu() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool LoeschenTesten() override;
    bool F3SucheEin() override;
    void Refresh() override;

    // Fills the rate displays from the rate set valid today: 0 all (with the
    // standby rates), 1 to 4 one display.
    void verrechnungssaetzeZeigen(int welche = 0);
    // A billing kind chosen in list 1 to 4.
    void verrechnungsartGewaehlt(int liste);
    // A group chosen: the question whether to take its billing kinds.
    void gruppeGewaehlt();
    // "Techn.Daten": the technical data of the current vehicle.
    void technischeDaten();
    // Page 3.
    void bildWaehlen();
    void bildAnsehen();
    void anlageWaehlen();
    void anlageOeffnen();
    // Goes to the vehicle of that number; false when there is none.
    bool fahrzeugZeigen(const QString &nummer);

    // Whether the current record was started by New and is not saved yet.
    bool neuerSatz() const { return m_neu; }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void aufbauen();
    void listenFuellen();
    void artAnwenden();
    void technischeDatenFreigeben();
    void lookupsSchreiben();
    QString nummer() const;
    bool pruefpunkt(const char *punkt) const;
    // Whether the vehicle has booking lines (no value: they could not be read).
    std::optional<bool> buchungenVorhanden(vz::db::Session &s, const QString &nr) const;
    void nachDemSpeichern(bool neu);
    void auftragAnbieten();
    QString geraetezeile() const;

    bool m_neu = false;
    QList<std::pair<vz::kl::suchenfeld *, QString>> m_lookups;
};

// Enters the vehicle card and the technical data in the table of forms.
void fahrzeugkarteAnmelden();
