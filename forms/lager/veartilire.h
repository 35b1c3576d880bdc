#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

class cmdbutton;
class getgrid;
class geteingabefeld;
class labfuehrungstext;

// Form veartilire, "Lieferschein": the card of one delivery note (a stock
// document of kind 1), hosted by the stock-document overview: it works in the
// opener's session and open tables and opens none of its own. Arguments: 1
// (called by a list), the purchase order to take over (kept, not yet read).
//
// `StammdatenModus` "N" starts a new document: its header is written at once
// in a level of its own (the number is seen by every workstation), `ToAwKey`
// may name the year of the band. "B" shows the document the opener's
// `liefkopf` stands on; `ToAwKey` "STOP" (frozen by the closing inventory),
// an integrated or cancelled document and read-only rights show it for looking
// only. "Speichern" saves through vz::lager::lieferscheinSpeichern (one level);
// a refusal is shown in one message and the form keeps its entries. On leaving
// `ToAwKey` holds the saved number, or "!!!DELETED!!!" when a new document was
// discarded (its header deleted).
class veartilire : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SPos, SArtikel, SLort, SMenge, SPreis, SRabatt, SWert };

    explicit veartilire(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veartilire() override;

    geteingabefeld *getNummer = nullptr;
    geteingabefeld *getLief = nullptr;
    geteingabefeld *getLsnr = nullptr;
    geteingabefeld *getFracht = nullptr;
    geteingabefeld *getVers = nullptr;
    geteingabefeld *getMwst = nullptr;
    geteingabefeld *getSkonto = nullptr;
    labfuehrungstext *labGesamt = nullptr;
    getgrid *getgrid1 = nullptr;
    cmdbutton *butZeile = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;
    bool geaendert() override;
    bool Speichern() override;
    bool Verwerfen() override;

    qint64 nummer() const { return m_nr; }
    bool istNeu() const { return m_neu; }
    bool nurLesen() const { return m_nurLesen; }
    qint64 bestellung() const { return m_best_nr; }

    // "Neue Position": an empty line at the end.
    void zeileAnfuegen();

private:
    struct Zeile {
        int posnr = 0;
        QString arti_nr;
        QString lort_nr;
        QString auft_nr;
        QString kost_nr;
        QString ahst_nr;
        qint64 disp_nr = 0;
        double menge = 0;
        double epreis = 0;
        double rabattproz = 0;
        double mwstproz = 0;
        double eendpreis = 0;
        bool geaendert = false;
    };

    bool kopfLesen();
    bool zeilenLesen();
    void gridZeigen();
    void zelleGeaendert(int zeile, int spalte);
    void summenZeigen();
    QString gitterText(int zeile, int spalte) const;

    qint64 m_nr = 0;
    QDate m_lsdatum;
    qint64 m_best_nr = 0;
    bool m_neu = false;
    bool m_nurLesen = false;
    bool m_geaendert = false;
    bool m_imFuellen = false;
    QList<Zeile> m_zeilen;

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
