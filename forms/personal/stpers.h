#pragma once

#include "klassen/glforms/frmstammdatenkartei.h"

#include <functional>

class cmdbutton;
class geteingabefeld;
class getcombobox;
class getdatum;
class getkontroll;
class getmemo;
class labfuehrungstext;
class QLabel;
namespace vz::kl {
class suchenfeld;
}

// Form stpers, "Personal": the person card over the staff table `pers`, one
// person at a time on the pages "Allgemein", "Weiteres", "Zeitmodelle" and,
// with setting `stpersSonstigesAnzeigen` "1", "Sonstiges".
//
// Opened with setting `stammdatenmodus` "B" (ToAwKey: the person shown, the
// card then browses by number), "K" (a new record copied from the person of
// ToAwKey: every field but the number and the password; a person gone starts
// a plain new record), "N" (a plain new record, person group "ARB       ") or
// anything else (the first person by name).
//
// Saving checks the fields in a fixed order (the key field first), then writes
// the staff table and the password in one transaction; only after the commit
// come the personal-data log record ("Datensatz neu: " or "Datensatz
// geändert: "), the device lines of `mob_unit` (setting `Mobil` "1", persons
// without exit date), for a new person the rate form `stvspebe` (mode "N",
// the number), and the queue word "E Pers" in `mobil_ExportEinzeln`.
//
// Deleting refuses a person with staff hours; otherwise one transaction
// deletes the person's `zeitwert`, `zeitperi`, `zpla`, `purl`, `lobe` and
// `tepe` rows by bound statements and the person row, looks again for staff
// hours inside it, and commits; a hit or any failure rolls everything back
// and the card stays on the person. Log record and queue word follow the
// commit.
//
// The password `persinfpw` is kept as the staff-information program reads it
// (scrambled by glCrypt). The card never shows it: the field shows a fixed
// mask when one is stored; untouched it keeps the stored value, typed it
// replaces it, emptied it removes it.
class stpers : public frmstammdatenkartei {
    Q_OBJECT

public:
    explicit stpers(QWidget *parent = nullptr);
    ~stpers() override;

    // What the password field shows when a password is stored.
    static const QString &passwortMaske();

    // A test seam: called at the named points of a save ("speichern.geprueft"
    // after the checks, before the level; "speichern.geschrieben" inside the
    // level after the writes), of a deletion ("loeschen.vorher" before the
    // level; "loeschen.geloescht" inside it after the statements) and of a new
    // person's target times ("vorverarbeitung.geschrieben" inside their level
    // after the writes). False makes the step fail there.
    using Pruefpunkt = std::function<bool(const char *punkt)>;
    static void setPruefpunkt(Pruefpunkt punkt);

    // ---- controls above the pages
    geteingabefeld *txtPers_nr = nullptr;
    getcombobox *cboAnrede = nullptr;
    geteingabefeld *txtName1 = nullptr;
    geteingabefeld *txtName2 = nullptr;
    getcombobox *getcboOgr3 = nullptr;
    getcombobox *getcboOgr1 = nullptr;
    getcombobox *getcboOgr4 = nullptr;
    labfuehrungstext *labKost = nullptr;
    // lookups: cost centre (suchenkost), budget post of type "U" (suchenhhst),
    // standard order (suchenauftragneu)
    vz::kl::suchenfeld *getKost_Nr = nullptr;
    labfuehrungstext *labHhst = nullptr;
    vz::kl::suchenfeld *gethhst_nr = nullptr;
    labfuehrungstext *labZEKey = nullptr;
    geteingabefeld *getZEKey = nullptr;
    geteingabefeld *getSuchenPers = nullptr;
    // The search field's button: a click lists all persons by number, a
    // right click by name.
    cmdbutton *butSuchenPers = nullptr;

    // ---- page "Allgemein"
    geteingabefeld *txtStrasse = nullptr;
    geteingabefeld *txtPlz = nullptr;
    geteingabefeld *txtOrt = nullptr;
    geteingabefeld *txtOrtsteil = nullptr;
    geteingabefeld *txtTel1 = nullptr;
    geteingabefeld *txtTel2 = nullptr;
    geteingabefeld *txtFax = nullptr;
    getdatum *getEindat = nullptr;
    getdatum *getAusdat = nullptr;
    getdatum *getGebdat = nullptr;
    // slots 1 to 3 of the time models (the same fields as page 3)
    QList<getcombobox *> cboModellAllgemein;
    QList<getdatum *> datModellAllgemein;
    QLabel *labIntern1 = nullptr;
    QLabel *labIntern2 = nullptr;
    QLabel *labExtern = nullptr;
    geteingabefeld *getMittellohn = nullptr;
    getkontroll *chkSaisonma = nullptr;

    // ---- page "Weiteres"
    geteingabefeld *txtLehrberuf = nullptr;
    geteingabefeld *txtAusberuf = nullptr;
    geteingabefeld *txtKfzklassen = nullptr;
    getkontroll *chkKfzberechtigt = nullptr;
    getmemo *edtText = nullptr;
    QLabel *imgBild = nullptr;
    // "...": chooses the picture file (a cancelled dialog removes the picture).
    cmdbutton *butBild = nullptr;
    geteingabefeld *getPasswort = nullptr;
    geteingabefeld *getPzekey = nullptr;
    geteingabefeld *getID = nullptr;
    getkontroll *getctrlNoWeb = nullptr;
    vz::kl::suchenfeld *Suchenauftragneu1 = nullptr;

    // ---- page "Zeitmodelle": slots 1 to 12
    QWidget *Seite3 = nullptr;
    QList<getcombobox *> cboModell;
    QList<getdatum *> datModell;

    // ---- page "Sonstiges" (only with the setting)
    QWidget *Seite4 = nullptr;
    getmemo *edtChefinfo = nullptr;

    // The person number the card was opened with (ToAwKey).
    QString kopiepers_nr;

    bool Init() override;
    bool unmodal() override;
    bool Neu() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool LoeschenTesten() override;
    // F3 puts the focus into the search field.
    bool F3SucheEin() override;

    // Whether the current record was started by New and is not saved yet.
    bool neuePerson() const { return m_neu; }
    // Jumps to the person of that number (search field, mode "B"); false when
    // there is none (the card stays).
    bool personZeigen(const QString &nummer);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void aufbauen();
    void listenFuellen();
    void installationsvarianten();
    void passwortZeigen();
    QString nummer() const;
    QString logname() const;
    bool pruefpunkt(const char *punkt) const;
    bool buchungenVorhanden(vz::db::Session &s, const QString &nr, bool *gelesen) const;
    void nachDemSpeichern(bool neu, const QString &modusVorher);
    // The target times of a new person from its first day to today.
    bool vorverarbeitung(const QString &nr);
    // The search field: 1 a number typed (Enter) goes to that person, none
    // found the person picker by number; 2 (Ctrl+Enter) the picker by the
    // name text; 3 the button, all persons by number; 4 its right click, by
    // name.
    void suchen(int modus);
    // Chooses the picture file.
    void bildWaehlen();
    // The frame shows the picture of `bildpfad`.
    void bildZeigen();

    bool m_neu = false;
    bool m_passwortGetippt = false;
    QString m_modus;
};

// Enters the staff forms in the table of forms.
void personalformenAnmelden();
