#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "platform/db/schema.h"
#include "programs/lagerutil/belegwerte.h"
#include "programs/lagerutil/lieferscheinspeichern.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

class cmdbutton;
class cmdhelp;
class getdatumkalender;
class getgrid;
class geteingabefeld;
class labfuehrungstext;
class QTableWidgetItem;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// Form veartilire, "Lieferscheine / Rechnungen": the card of one delivery note
// (a stock document of kind 1), hosted by the stock-document overview or the
// purchase-order list: it works in the opener's session and open tables and
// its line cursor curLiBe, and opens none of its own. Arguments: 1 (called by
// a list) and the purchase order to take over (0: none).
//
// `StammdatenModus` "N" starts a new document: its header is written at once
// in a level of its own (the number is seen by every workstation), `ToAwKey`
// may name the year of the band; a purchase order given as argument fills
// supplier, figures and lines. "B" shows the document the opener's `liefkopf`
// stands on; `ToAwKey` "STOP" (frozen by the closing inventory) leaves the
// supplier, delivery-note and invoice fields open but refuses the save; an
// integrated or cancelled document and read-only rights show it for looking
// only.
//
// The lines live in the form and in curLiBe (written again after each
// change); "Hinzufügen"/"Ändern" apply the entry area, a double click loads a
// line into it, "Löschen" removes a line of a new document. Saving goes
// through vz::lager::lieferscheinSpeichern (one level) and closes the card; a
// refusal is shown in one message and the card keeps every entry. On leaving
// `ToAwKey` holds the saved new number (ten characters), "!!!DELETED!!!" when
// a new document was discarded (its header deleted), else "".
class veartilire : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SPos, SArtiNr, SArtikel, SMenge, SRabatt, SPreis, SLagerort, SAuftrag };

    explicit veartilire(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veartilire() override;

    // header
    vz::kl::suchenfeld *getLief = nullptr;
    geteingabefeld *getLsnr = nullptr;
    getdatumkalender *getLsdatum = nullptr;
    geteingabefeld *getRgnr = nullptr;
    getdatumkalender *getRgdatum = nullptr;
    geteingabefeld *getBuchdatum = nullptr;
    geteingabefeld *getNummer = nullptr;
    geteingabefeld *getVorg_nr = nullptr;
    labfuehrungstext *labBestellung = nullptr;
    labfuehrungstext *labIntegriert = nullptr;
    labfuehrungstext *labStorno = nullptr;
    // the lines
    getgrid *getgrid1 = nullptr;
    // entry area
    vz::kl::suchenfeld *getArti_Nr = nullptr;
    geteingabefeld *getEinheit = nullptr;
    cmdbutton *cmdNeuerArtikel = nullptr;
    geteingabefeld *getMenge = nullptr;
    geteingabefeld *getRabattproz = nullptr;
    geteingabefeld *getPreis = nullptr;
    vz::kl::suchenfeld *getLort = nullptr;
    vz::kl::suchenfeld *getAuft_nr = nullptr;
    vz::kl::suchenfeld *getKost_nr = nullptr;
    vz::kl::suchenfeld *getAhst_nr = nullptr;
    geteingabefeld *getBestand = nullptr;
    geteingabefeld *getLetzterEk = nullptr;
    geteingabefeld *getDsEk = nullptr;
    cmdbutton *cmdUebernehmen = nullptr;
    cmdbutton *cmdEntfernen = nullptr;
    // totals
    geteingabefeld *getFracht = nullptr;
    geteingabefeld *getVersich = nullptr;
    geteingabefeld *getNetto = nullptr;
    geteingabefeld *getMwstproz = nullptr;
    geteingabefeld *getMwstbetrag = nullptr;
    geteingabefeld *getGesamt = nullptr;
    geteingabefeld *getSkontoproz = nullptr;
    geteingabefeld *getSkontobetrag = nullptr;
    geteingabefeld *getAbzglSkonto = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    bool Init() override;
    void firstShown() override;
    bool QueryUnload() override;
    bool geaendert() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Loeschen() override;
    Q_INVOKABLE bool Drucken();

    qint64 nummer() const { return m_nr; }
    bool istNeu() const { return m_neu; }
    // Whether the card saves nothing (read-only rights, integrated, cancelled,
    // frozen).
    bool nurLesen() const { return m_nurLesen || m_eingefroren; }
    bool eingefroren() const { return m_eingefroren; }
    // The purchase order taken over (0: none).
    qint64 bestellung() const { return m_best_nr; }
    // The lines as the card holds them (the columns of curLiBe).
    const QList<vz::db::RowValues> &zeilen() const { return m_zeilen; }
    // The totals last computed.
    const vz::lager::Belegsummen &summen() const { return m_summen; }
    // Whether a line is loaded into the entry area ("Ändern").
    bool zeileGeladen() const { return m_geladen >= 0; }

    // The supplier lookup accepted: cash discount and VAT from the supplier.
    void lieferantGewaehlt();
    // The article lookup accepted: storage place, figures and unit.
    bool artikelGewaehlt();
    // "Neuen Artikel anlegen": the article master, then the lookup on the
    // article it hands back.
    void neuerArtikel();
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
    // The totals and shares; a changed "Gesamt abzgl. Skonto" marks every
    // line changed, so all are booked again with their new values.
    void summenBerechnen();

private:
    bool belegLesen();
    bool bestellungUebernehmen();
    // Installation 106: a new document without a process gets one.
    void archivvorgangAnlegen();
    void kopfZeigen(const vz::db::RowValues &kopf);
    void gridZeigen();
    bool zeilenSchreiben();
    void zelleGeaendert(QTableWidgetItem *item);
    void sperren();
    void eingabeSperren(bool gesperrt);
    QString lieferant() const;
    double lieferantenRabatt() const;
    vz::db::RowValues artikel(const QString &arti_nr) const;
    QString lagerortName(const QString &lort_nr) const;
    void artikelZahlen(const vz::db::RowValues &arti);
    std::optional<double> betrag(geteingabefeld *feld, const QString &name) const;
    std::optional<vz::lager::Kopfwerte> kopfwerte() const;
    // The step after a committed save, before the card closes.
    void nachDemSpeichern();
    void schliessen();

    qint64 m_nr = 0;
    qint64 m_best_nr = 0;
    vz::db::RowValues m_kopf;
    QList<vz::db::RowValues> m_zeilen;
    // positions of the lines stored in `liefbewe`
    QSet<int> m_gespeichert;
    QList<vz::lager::Lagerplatz> m_lagerplaetze;
    vz::lager::Belegsummen m_summen;
    std::optional<double> m_referenz; // "Gesamt abzgl. Skonto" of the previous computation
    int m_geladen = -1;
    bool m_neu = false;
    bool m_nurLesen = false;
    bool m_eingefroren = false;
    bool m_integriert = false;
    bool m_storniert = false;
    bool m_imFuellen = false;
    bool m_imSchliessen = false;

    // ---- order bookings, cancelling and deleting (veartilire_buchen.cpp)
public:
    // After a committed save: each line due for an order (vz::lager::
    // auftragsbuchungen) opens its booking form by name, modal, in position
    // order, setting `Disp_Nr` 0 before and after; no level is open while a
    // form waits. The lines' stored `disp_nr` are read again into the card's
    // lines and `curLiBe`.
    void auftragsbuchungen();
    // Deleting or cancelling (the toolbar's delete, `StammdatenModus` "L"):
    // a document without lines is deleted after "Wollen Sie diesen Datensatz
    // wirklich löschen ?" ("!!!DELETED!!!" in `ToAwKey`), one with lines
    // cancelled after the cancel question (vz::lager::storno, one level; the
    // cancellation's number right-aligned in 10 characters in `ToAwKey`, the
    // opener's `liefkopf` on it by `liefkopf_1`). Full rights only. Answers
    // true when the card is to close (whatever the answer); false after a
    // failure (shown, nothing written) or without rights.
    bool loeschen();

private:
    bool stornoAusfuehren();
    // The stored disposition numbers (by position) into the card's lines.
    void dispositionenUebernehmen(const QHash<int, qint64> &dispositionen);
};

// Enters the card in the table of forms.
void veartilireAnmelden();
