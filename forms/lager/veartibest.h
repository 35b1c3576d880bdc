#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "platform/db/schema.h"
#include "programs/lagerutil/bestellung.h"

#include <QList>
#include <QSet>
#include <QVariantList>

class cmdbutton;
class cmdhelp;
class getbetrag;
class getcboeinheit;
class getcombobox;
class getdatum;
class geteingabefeld;
class getgrid;
class getmemo;
class labfuehrungstext;
class QTableWidgetItem;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// Form veartibest, "Bestellschein": the card of one purchase order, hosted by
// the purchase-order list stbestue (it works in the list's open tables and
// its line cursor curBestBe). The argument is not used. Setting
// `StammdatenModus` gives the mode: "B" the order `bestkopf` stands on, "N" a
// new order whose header is written at once (vz::lager::bestellungAnlegen),
// "K" a copy of the order `bestkopf` stands on (saved as a new order with all
// its lines; the source stays), "L" the delete question, the card never shown.
//
// The lines live in the form and in curBestBe; "Hinzufügen"/"Ändern" apply
// the entry area, a double click loads a line into it, "Löschen" removes it.
// Saving writes header and lines in one level (vz::lager::bestellungSpeichern)
// and closes; a refusal keeps the card with all its entries. The totals are
// vz::lager::belegSummen.
class veartibest : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SPos, SArtiNr, SArtikel, SMenge, SEinheit, SRabatt, SPreis, SLagerort, SLiefbestnr };

    explicit veartibest(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veartibest() override;

    // header
    vz::kl::suchenfeld *getLief = nullptr;
    geteingabefeld *getBest_nr = nullptr;
    geteingabefeld *getBsnr = nullptr;
    getdatum *getDatum = nullptr;
    geteingabefeld *getVorg_nr = nullptr;
    getmemo *getText = nullptr;
    getmemo *getFusstext = nullptr;
    // the lines
    getgrid *getgrid1 = nullptr;
    // entry area
    getcombobox *getcboArtikelart = nullptr;
    vz::kl::suchenfeld *getArti_Nr = nullptr;
    getbetrag *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getbetrag *getRabattproz = nullptr;
    getbetrag *getPreis = nullptr;
    vz::kl::suchenfeld *getLort = nullptr;
    vz::kl::suchenfeld *getAuft_nr = nullptr;
    vz::kl::suchenfeld *getKost_nr = nullptr;
    vz::kl::suchenfeld *getAhst_nr = nullptr;
    geteingabefeld *getLiefbestnr = nullptr;
    geteingabefeld *getBestand = nullptr;
    geteingabefeld *getLetzterEk = nullptr;
    geteingabefeld *getDsEk = nullptr;
    cmdbutton *cmdNeuArtikel = nullptr;
    cmdbutton *cmdKopftext = nullptr;
    cmdbutton *cmdFusstext = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;
    cmdbutton *cmdUebernehmen = nullptr;
    cmdbutton *cmdEntfernen = nullptr;
    // totals
    getbetrag *getFracht = nullptr;
    getbetrag *getVersich = nullptr;
    getbetrag *getMwstproz = nullptr;
    geteingabefeld *getMwstbetrag = nullptr;
    getbetrag *getSkontoproz = nullptr;
    geteingabefeld *getSkontobetrag = nullptr;
    geteingabefeld *getNetto = nullptr;
    geteingabefeld *getGesamt = nullptr;
    geteingabefeld *getAbzglSkonto = nullptr;

    bool Init() override;
    bool QueryUnload() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Drucken();

    // The order's number (0 for a copy not saved yet).
    qint64 nummer() const { return m_nr; }
    // The lines as the card holds them (the columns of curBestBe).
    const QList<vz::db::RowValues> &zeilen() const { return m_zeilen; }
    // The totals last computed.
    const vz::lager::Belegsummen &summen() const { return m_summen; }
    // Whether a line is loaded into the entry area ("Ändern").
    bool zeileGeladen() const { return m_geladen >= 0; }

    // The supplier lookup accepted: skonto and VAT from the supplier.
    void lieferantGewaehlt();
    // The article kind combo: "LAGER" or "FREI".
    void artikelartGewaehlt();
    bool freierArtikel() const;
    // The article lookup accepted: storage place, figures, unit and the
    // supplier's slot (vz::lager::bestellvorschlag).
    bool artikelGewaehlt();
    // The storage place accepted; false when it was refused.
    bool lagerortGewaehlt();
    // The work order accepted; false when it was refused.
    bool auftragGewaehlt();
    // "Hinzufügen" / "Ändern"; false when a check refused.
    bool zeileUebernehmen();
    // A double click on line `zeile` of the grid.
    void zeileLaden(int zeile);
    // "Löschen" on the loaded line (after the question).
    void zeileEntfernen();
    void eingabeLeeren();
    void summenBerechnen();
    // The text modules of group "STD_BEST" for the header or footer text:
    // each chosen module's long text (trimmed) becomes the text of an empty
    // field, or follows it after a carriage return.
    void textbausteine(getmemo *feld);
    // The new-article button: the article master starti (no mode); an
    // article it hands back in ToAwKey is looked up as if typed.
    void neuerArtikel();
    // The order's archive process at installation 106 (the list's
    // archivVorg, the stored vorg_nr, the process of the order's id, else a
    // new one), shown and put into archivVorg.
    void vorgangErmitteln();
    qint64 vorgang() const { return m_vorgang; }

private:
    bool bestellungLaden();
    void kopfZeigen(const vz::db::RowValues &kopf);
    void gridZeigen();
    bool zeilenSchreiben();
    void zelleGeaendert(QTableWidgetItem *item);
    QString lieferant() const;
    vz::db::RowValues artikel(const QString &arti_nr) const;
    QString ersterLagerort(const QString &arti_nr) const;
    QString lagerortName(const QString &lort_nr) const;
    void artikelZahlen(const vz::db::RowValues &arti);
    void schliessen();

    QString m_modus;
    qint64 m_nr = 0;
    qint64 m_vorgang = 0;
    vz::db::RowValues m_kopf;
    QList<vz::db::RowValues> m_zeilen;
    // positions of stored lines still in the card (a line added here takes a
    // position of its own, also that of a removed stored line)
    QSet<qint64> m_gespeichert;
    QList<vz::lager::Lagerplatz> m_lagerplaetze;
    vz::lager::Belegsummen m_summen;
    int m_geladen = -1;
    bool m_neu = false;
    bool m_imFuellen = false;
    bool m_imSchliessen = false;
};

// Enters the purchase-order card in the table of forms.
void veartibestAnmelden();
