#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class cmdbutton;
class getkontroll;
class lbsizer;
class labfuehrungstext;
class QCheckBox;

namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// The master lists of the yard's partners - customers (kund), suppliers
// (lief) and offices (abam) - and their detail forms. One list class and one
// detail class carry the behaviour; each form is a description (what differs
// between them is data) entered under its own name by its thin module.
//
// The list: a filter panel fills the working cursor, the list shows it
// (deactivated rows only when "deaktive Datensätze anzeigen" is ticked, on
// RGB 255, 200, 200), the free-text search and the font-size spinner beside
// it; Neu, Bearbeiten and Löschen (with the reference checks: existence
// queries in the given order), the shortcut menu; as a picker (Auswahl) the
// panel is preset by the lookup's mode and the selected keys go back joined
// at their full width. Print and spreadsheet go through curDrucken built from
// the list's cells; the personal-data log records them.
//
// The detail: runs in the list's (or the opening form's) open tables on the
// current row; a new number is proposed when the mask opens (the largest
// stored number read as a number, plus 1); the save checks the number again
// inside its transaction (frmbasisform::neuerSchluessel), stores, mirrors to
// the web database after the commit (speichernUndSpiegeln) and only then
// writes the personal-data log.
namespace stamm {

// One column of the list: a field of the cursor, or the VAT picture.
struct Listenspalte {
    const char *kopf;
    const char *feld;
    int breite;
    enum Art { Text, Plz, Mwst } art = Text;
};

// One field of curDrucken: its name and definition, and the list column
// (1-based) it is taken from.
struct Druckfeld {
    const char *name;
    const char *definition; // "C (50)", "I"
    int spalte;
    enum Art { Text, Zahl, JaBeiBild } art = Text;
};

// A reference that keeps a row from being deleted: rows of `tabelle` whose
// `feld` equals the key.
struct Verweis {
    const char *tabelle;
    const char *feld;
    const char *text; // the message (ersterTreffer) or the line (gesammelt)
};

// The kind of entry of a detail field.
enum class Feldart {
    Text,    // a text of `laenge` characters
    Nummer,  // the key: upper case while typed
    Plz,     // up to 5 digits, 0 = none, shown with leading zeros
    Blz,     // up to 8 digits, 0 = none
    Blzid,   // shown, never typed
    Datum,   // shown, never typed (the creation day)
    Logisch, // a check box
    Memo,
    Iban,
    Bic,
    Anrede,  // a combo with the stored salutations (or the fixed list)
    Zahl,    // a number "##.##"
    Tage,    // a whole number "###"
    Suchen,  // a lookup (klasse: suchenzbed, suchenlbed)
    Ustc,    // the VAT-code combo
};

struct Detailfeld {
    const char *feld;
    const char *beschriftung;
    Feldart art = Feldart::Text;
    int laenge = 0;
    int rahmen = 0; // index into Beschreibung::rahmen
    const char *tipp = nullptr;
    const char *klasse = nullptr; // the lookup class of Suchen
};

struct Beschreibung {
    // ---- the list
    const char *form;          // "stkundue": also the program name
    const char *titel;         // "Kunden"
    // a setting whose text, when set, is the caption of list and detail
    const char *titelSetting = nullptr;
    const char *tabelle;       // "kund"
    const char *schluessel;    // "kund_nr"
    const char *panel;         // "suchenkundue"
    const char *cursor;        // "curkund"
    QList<std::pair<const char *, const char *>> tabellen; // further tables and their tags
    QList<Listenspalte> spalten;
    // the tip of a row: these columns (1-based) joined by a blank
    QList<int> tippSpalten{1};
    // the panel's choices in selection mode 1/3 and 2/4; whether both
    // values of 1/3 receive the text
    const char *nummernwahl;
    const char *namenwahl;
    bool bisWertAuchSetzen = true;
    // the delete: the first hit stops with its message, or every hit adds
    // its line to one message
    QList<Verweis> verweise;
    bool verweiseGesammelt = false;
    const char *verweisKopf = nullptr;
    // the personal-data log
    const char *logNeu;
    const char *logBearbeitet;
    const char *logGeloescht;
    bool logGeloeschtMitName = true;
    // Whether a deletion removes every row of the number (customers) or only
    // the current one.
    bool alleZeilenDerNummer = false;
    const char *logGedruckt;
    const char *logExportiert;
    QList<Druckfeld> druck;
    // ---- the detail
    const char *detailTitel;   // "Kunden bearbeiten"
    // tables the detail opens in its session while it is open, where the
    // opening form lacks them
    QList<std::pair<const char *, const char *>> detailTabellen;
    QStringList rahmen;        // frame captions
    QList<Detailfeld> felder;
    const char *namensfeld;    // the required name ("name1")
    const char *namensMeldung; // "Bitte Füllen Sie das Feld Name1 aus"
    QStringList besitzerFelder; // the owner's names after "Diese Nummer ist bereits vergeben an:"
    const char *angelegtFeld = nullptr; // "angelegtdat"
    QString ersteNummer;       // "1000" when the table is empty
    QStringList festeAnreden;  // a fixed salutation list (empty: the stored ones)
    const char *mwstSetting = "mwst"; // a new row is subject to VAT when it is not "0"
    bool nummerBeimAendernSchreiben = true;
    // the office: asks whether every user may see a new office
    bool benutzerlistenFragen = false;
    // the check box "Alle markieren" below the list (marks in column 1)
    bool alleMarkieren = false;
    // the list's font size once it is open (0: the catalogue entry's)
    double schriftgroesse = 0;
    // installation variants, applied when the detail opens
    void (*varianten)(class detail &) = nullptr;
};

// The largest stored number of `feld` read as a number (its leading digits;
// none counts 0) plus 1, written without blanks; `erste` when there is none.
QString neueNummer(vz::db::Session &sitzung, const QString &tabelle, const QString &feld, const QString &erste);

// The office lists of the users: `liste` (numbers each followed by a
// carriage return) with `nummer` added, or nullopt when it stays as it is
// ("*": every office; the number is there already).
std::optional<QString> benutzerlisteMit(const QString &liste, const QString &nummer);

class liste : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit liste(const Beschreibung &b, QWidget *parent = nullptr);
    ~liste() override;

    const Beschreibung &beschreibung() const { return m_b; }

    olelistboxstammdaten9 *oleListbox = nullptr;
    vz::kl::filterpanel *panel = nullptr;
    vz::kl::gettxtrecherche *recherche = nullptr;
    lbsizer *sizer = nullptr;
    QCheckBox *chkDeaktiv = nullptr;
    QCheckBox *chkAlle = nullptr; // where the description has "Alle markieren"
    cmdbutton *butExcel = nullptr;

    bool Init() override;
    bool MaskeFuellen(const QString &pcModus) override;
    bool LoeschenTesten() override;
    bool Loeschen() override;
    QList<qint64> loeschSaetze() override;
    void butAn() override;
    void butAus() override;
    // "R" print into the preview, "E" spreadsheet file.
    Q_INVOKABLE bool uebersichtdrucken(const QString &pcTyp);
    bool uebersichtdrucken() override { return uebersichtdrucken(QStringLiteral("R")); }

    // Whether the form runs inside the report program (view only).
    static bool imReportprogramm();

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
    QList<vz::kl::KurzmenueBalken> kurzmenueBalken() const override;

    bool kurzmenueErlaubt() const override { return !imReportprogramm(); }

private:
    // The list as the description's columns show it.
    Liste listenbeschreibung();
    bool druckcursorFuellen();
    const Beschreibung &m_b;
};

class detail : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit detail(const Beschreibung &b, QWidget *parent = nullptr);
    ~detail() override;

    const Beschreibung &beschreibung() const { return m_b; }

    // The entry control of a field (nullptr when the form has none) and its
    // caption.
    QWidget *feld(const QString &name) const;
    labfuehrungstext *beschriftung(const QString &name) const { return m_beschriftungen.value(name); }
    labfuehrungstext *labDeaktiviert = nullptr;
    // The bank part (where the description has a bank code): the bank pick,
    // clearing the bank data, the bank master form.
    cmdbutton *butBanken = nullptr;
    cmdbutton *butBankLoeschen = nullptr;
    cmdbutton *butBankNeu = nullptr;
    // "Banken": the bank selection by bank code, BIC or name; a chosen bank
    // fills Bank, BLZ, BLZID and BIC (account number and IBAN stay).
    Q_INVOKABLE void bankSuchen();
    // A right click or Ctrl+Enter in the remark: the text modules chosen in
    // totebaaw are appended to it.
    void textbausteineAnhaengen();

    bool Init() override;
    void Unload() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool testen() override;
    bool MaskeSpeichern() override;
    // Leaving never asks: what was not saved is dropped.
    bool geaendert() override { return false; }
    // The opening form's cursor objects, and the main table when the detail
    // opened it there itself (so that the save writes it).
    QList<glCursorObjekt> cursorObjekte() const override;
    std::optional<QStringList> updateTables() const override;

    QString neuenummer();

private:
    QVariant feldwert(const Detailfeld &f) const;
    void feldSetzen(const Detailfeld &f, const QVariant &wert);
    QString text(const char *feld) const;
    bool benutzerlistenErgaenzen(const QString &nummer);
    // The salutation combo: the fixed list or the salutations stored.
    void anredenLaden();
    const Beschreibung &m_b;
    QHash<QString, QWidget *> m_felder;
    QHash<QString, labfuehrungstext *> m_beschriftungen;
    QStringList m_eigeneTabellen; // tables opened for the time it is open
    bool m_angehaengt = false;
    QString m_ibanGelesen;
};

// What customers and suppliers share: the list's columns and the print
// fields after the key (the VAT column and `ust` for customers), the fields of
// the frames " Name / Anschrift " (0) and " Kontakt " (1) after the key
// (`email_rg` for customers), and those of " Bemerkung " (3) and
// " Bankverbindung" (4).
QList<Listenspalte> partnerSpalten(const char *nummer, bool mwst);
QList<Druckfeld> partnerDruck(const char *nummer, bool ust);
QList<Detailfeld> anschriftUndKontakt(const Detailfeld &nummer, bool emailRechnung);
QList<Detailfeld> bemerkungUndBank();

// The caption of list (`detailTitel` false) or detail.
QString titel(const Beschreibung &b, bool detail);

// Opens the list `b` as the table of forms calls it: no arguments (the
// master list), or (plAuswahl[, pnModus, pcSuchen]).
void listeOeffnen(const Beschreibung &b, const QVariantList &args);
// Opens the detail `b` by name from another form (a lookup's new button):
// in the active form's session, on its current row.
void detailOeffnen(const Beschreibung &b);

} // namespace stamm
