#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "platform/db/cursor.h"

#include <QHash>
#include <optional>

#include <QString>

class cmdbutton;
class cmdhelp;
class druckenregr;
class getbetrag;
class getkontroll;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form veartilireue, "Lieferscheine / Rechnungen": the overview of the
// delivery notes and supplier invoices (stock documents of kind 1) and their
// cancellations. Its program right is that of the card, `veartilire`.
//
// It owns the table set in which the delivery-note card `veartilire` and the
// invoice dialog `veartilirerg` work (vz::lager::Lieferbelegtabellen, with
// the card's line cursor curLiBe); both are opened by name.
//
// The panel getOrgForm (suchenorgformliefkopf) fills curLiefkopf; unless
// "Stornierte anzeigen" is checked, both documents of a cancelled pair leave
// it; the free-text search narrows it. listboxfuellen("A") lists the rows of
// kind 1 (vz::lager::belegzeile) with their sum; "B" rewrites the row the card
// edited (or removes it after "!!!DELETED!!!"), "N" appends the document whose
// number the card left in `ToAwKey`.
//
// Edit, new and cancel run on the current row (buttons, the shortcut menu,
// double click); a document at or before the first closing inventory opens
// for looking only ("STOP") and is never cancelled. "Rechnung" enters one
// invoice into the marked delivery notes of one supplier (through
// vz::lager::rechnungEintragen, one document per save); it is disabled with
// read-only rights. Installation 106 shows the archive process and opens the
// archive form after it.
class veartilireue : public frmbasisform {
    Q_OBJECT

public:
    enum Spalte {
        SNummer = 1,
        SBuchdatum,
        SLieferant,
        SLsnr,
        SLsdatum,
        SRgnr,
        SRgdatum,
        SBrutto,
        SVorgang,
        SBuchKey,
        SLsKey,
        SRgKey
    };
    enum Aktion { ABearbeiten = 2, AStornieren = 3, ANeu = 4 };

    explicit veartilireue(QWidget *parent = nullptr);
    ~veartilireue() override;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *getOrgForm = nullptr;
    getkontroll *getchkStorno = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    olelistbox *oleListbox = nullptr;
    labfuehrungstext *labSumme = nullptr;
    getbetrag *saybgBrutto = nullptr;
    cmdbutton *Cmdbutton2 = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;
    cmdbutton *CmdNeu = nullptr;
    cmdbutton *cmdneuvj = nullptr;
    cmdbutton *butRg = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;
    labfuehrungstext *labVorgangDMS = nullptr;

    // Empty, or the calendar year (4 digits) while it differs from the
    // business year: the band of cmdneuvj.
    QString jahr;
    // The number of the first closing inventory (0: none), read at opening.
    qint64 abschlussNr = 0;
    // The sum of the gross totals of the listed rows.
    double summe = 0;

    bool Init() override;
    void firstShown() override;

    // "A" rebuilds from curLiefkopf, "B" updates row `zeile` after an edit,
    // "N" appends the document named in `ToAwKey`.
    Q_INVOKABLE bool listboxfuellen(const QString &was = QStringLiteral("A"), int zeile = -1);
    // Action `nummer` on the current row; 0 shows the shortcut menu first.
    Q_INVOKABLE void aktion(int nummer = 0);
    void bearbeiten();
    void neu(const QString &jahrDesBands);
    void stornieren();
    // "Rechnung": one invoice for the marked delivery notes.
    void rechnungZuordnen();

    // The bars of the shortcut menu.
    static QList<std::pair<QString, int>> menuebalken();

private:
    bool belegeFuellen();
    bool stornierteEntfernen();
    void stornoGeaendert();
    void zeileAnhaengen(const vz::db::RowValues &kopf, const QHash<QString, QString> &lieferanten);
    void zeileSetzen(int zeile, const vz::db::RowValues &kopf, const QString &lieferant, bool alle);
    // The header of a number as stored (the overview's liefkopf cursor is put
    // on it, as the card reads it); none when it is not stored.
    std::optional<vz::db::RowValues> belegSuchen(qint64 nr);
    qint64 zeilennummer(int zeile) const;
    void karteOeffnen();
};

// Enters the stock-document overview in the table of forms.
void veartilireueAnmelden();
