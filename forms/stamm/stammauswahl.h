#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QHash>
#include <QString>

#include <memory>

class QAbstractButton;
class getcombobox;
class getkontroll;

namespace vz::db {
class Session;
}
namespace vz::kl {
class suchenfeld;
}

// The selection forms of the small master tables (delivery and payment
// terms, text-module groups, ledger accounts, works, tours, order text
// modules) and the two older lists that answer the form's value (tours,
// streets). Every member is entered in the table of forms under its name by
// stammAuswahlAnmelden().

namespace vz::stamm {

// The descriptions of the members that differ only in table and columns.
vz::kl::Auswahlbeschreibung lbedAuswahl();     // tolbedaw
vz::kl::Auswahlbeschreibung zbedAuswahl();     // tozbedaw
vz::kl::Auswahlbeschreibung tebagrupAuswahl(); // totebagrupaw
vz::kl::Auswahlbeschreibung sakoAuswahl();     // tosakoaw
vz::kl::Auswahlbeschreibung firmAuswahl();     // tofirmaw
vz::kl::Auswahlbeschreibung tourAuswahl();     // totourawneu
vz::kl::Auswahlbeschreibung textauftAuswahl(); // totextauftaw
// "Auswahl " and setting labKund ("Kunde"), on frmauswahlneu: the customers
// by number or by the names, street, postal code (five digits) and town
// joined, which must begin with the text. Result: kund_nr (10).
vz::kl::Auswahlbeschreibung kundAuswahl(); // tokundaw

} // namespace vz::stamm

// "Auswahl-Tour": every tour by name in the plain list (the number hidden);
// always shows, also empty, no message. Its value: the tour_nr of the row
// chosen with Weiter or a double click; "" after Abbrechen, Escape or the
// close box. Takes one parameter, which it does not use.
class totouraw : public frmauswahl {
    Q_OBJECT
public:
    totouraw();
    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;
};

// "Auswahl-Straße": the streets with their district by street name (only
// those of the district passed, unless it is 0), street and district shown,
// key and district number hidden. Parameters: district number, street key,
// object key (both without effect) and the multi-selection flag. Its value:
// per chosen row street name, district name, stra_nr and district number,
// each followed by the character U+00FF: with several rows every chosen row
// in list order and the district number as listed, with one the current row
// and the district number right-aligned in four characters. "" after
// Abbrechen, Escape or the close box.
class tostraaw : public frmauswahl {
    Q_OBJECT
public:
    tostraaw();
    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;

    // The separator of the value's parts.
    static QChar trenner() { return QChar(0x00FF); }
};

// "Auswahl Banken": the banks by code (mode 1, the code as 8 characters
// right-aligned), BIC (2) or name (3), every bank in code order in the other
// modes; the search text always matches from its start. Result: code (8) and
// bank id (6), 14 characters, of the first chosen row only; several rows
// open on the first row in every mode. The bank fields of the framework open
// it through vz::kl::tobankaw.
class tobankaw : public frmauswahl {
    Q_OBJECT
public:
    tobankaw();
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Gruppen": the groups of the kind passed (third parameter; the
// fourth, an office, has no effect), by number or name; a pattern only when
// called with four parameters. Shows itself for a single row too. Result per
// chosen row: grup_nr (20) and the kind letter. No row: the kind's message
// (none for an unknown kind).
class togrupaw : public frmauswahl {
    Q_OBJECT
public:
    togrupaw();

protected:
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Steuersätze": every named tax code in code order, the search text
// does not filter; codes without a name or whose name begins with "FREI" are
// left out. Result: ustc_nr (10). Abbrechen empties ToAwKey.
class toustcaw : public frmauswahlneu {
    Q_OBJECT
public:
    toustcaw();

protected:
    vz::kl::Suchmuster musterBilden() const override { return {}; }
};

// "Auswahl Textbausteine": the text modules by number or name, several may
// be chosen, the first row current in every mode. The search text is the
// pattern as passed (modes 1 and 2; none above). The group field getTebagrup
// filters by text-module group and refills the list when a group is chosen or
// the field is left; a group passed as third parameter stands there (at 10
// characters) and cannot be changed. Result: the teba_nr (10) of each chosen
// row, joined.
class totebaaw : public frmauswahl {
    Q_OBJECT
public:
    totebaaw();
    bool Init() override;

    vz::kl::suchenfeld *getTebagrup = nullptr;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int n) const override { return n > 0 ? 0 : -1; }

private:
    bool m_offen = false;
};

// "Auswahl " and setting labKost ("Kostenstelle"): the cost centres by number
// or name, a pattern with any number of parameters. Parameters after mode and
// text: the multi-selection flag, the expense budget post and the office;
// a post or office passed lists only the cost centres of it. Columns number,
// name, post and office (headed by labUhst and labAbam). Result: kost_nr (20).
class tokostawneu : public frmauswahl {
    Q_OBJECT
public:
    tokostawneu();
};

// "Auswahl Tätigkeiten": the activities by number or name with unit name,
// booking kind, account and rate; a pattern with two or three parameters.
// Parameters after mode and text: hide the deactivated ones, multi-selection.
// Result: aart_nr (10).
class toaartaw : public frmauswahl {
    Q_OBJECT
public:
    toaartaw();
    int ListboxFuellen() override;

private:
    QHash<qlonglong, QString> m_einheiten; // unit number -> name, read per fill
};

// Budget posts ("Auswahl Haushaltsstellen", by kind "Auswahl " and the
// kind's label): parameters after mode and text the kind (E, U, A, B, UB,
// X), the office and the multi-selection flag; a pattern only with four
// parameters. Listed: the posts of the kind (A with E and B with U while
// setting AlteHHST is "1"), of the office passed unless setting
// AlleUnterabschnitte is other than "0", and still valid (a valid-until date
// after today). By number (column 2) or name (3). Result per row: hhst_nr
// (20) and the kind letter. No row: the kind's message (none for B, X and
// others). Above mode 2 the row of the kind and the number passed is current.
class tohhstaw : public frmauswahl {
    Q_OBJECT
public:
    tohhstaw();
    bool Init() override;
    int ListboxFuellen() override;

protected:
    int startZeile(int n) const override;
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl " and setting labAbam: the offices by number or by name and
// second name joined. The drop-down getcboAbam, "Alle" (1) or "Standard" (2,
// the start), lists every office or only those the user may see; a change
// refills the list. Result: abam_nr (10).
class toabamaw : public frmauswahl {
    Q_OBJECT
public:
    toabamaw();

    getcombobox *getcboAbam = nullptr;
    bool nurEigene() const;
};

// "Auswahl Ortsteile": the districts, whose number is shown and matched as
// its digits. Above mode 2 the row of the number passed (10 characters
// right-aligned) is current. Result: a single hit as the digits, each chosen
// row as 10 characters right-aligned.
class toortsaw : public frmauswahl {
    Q_OBJECT
public:
    toortsaw();
    int ListboxFuellen() override;

protected:
    void einzelTreffer() override;
    int startZeile(int n) const override;
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Strassen": the streets with their district name. The district
// field getOrts filters ("Filter löschen" empties it); leaving or choosing in
// it refills the list. Result: stra_nr (10).
class tostraawneu : public frmauswahl {
    Q_OBJECT
public:
    tostraawneu();
    int ListboxFuellen() override;

    vz::kl::suchenfeld *getOrts = nullptr;
    QAbstractButton *cmdOrtLoeschen = nullptr;

private:
    QHash<qlonglong, QString> m_orte; // district number -> name, read per fill
};

// "Auswahl " and setting labObje ("Objekt"): the objects with street and
// district; mode 2 matches the name, the street's or the district's name.
// The third parameter allows several rows. The district field getOrts and
// the object-group field getGrup (groups of kind O: an object belongs when
// a line of the group's member list is its number) filter, each with a
// "Filter löschen" button; a change refills the list. Result: obje_nr (20).
class toobjeaw : public frmauswahl {
    Q_OBJECT
public:
    toobjeaw();
    int ListboxFuellen() override;

    vz::kl::suchenfeld *getOrts = nullptr;
    vz::kl::suchenfeld *getGrup = nullptr;
    QAbstractButton *cmdOrtLoeschen = nullptr;
    QAbstractButton *cmdGrupLoeschen = nullptr;
};

// The service catalogue: "Auswahl Festpreise" (tokarbaw) and "Auswahl
// Verzeichnis" (toleveaw), both under the right of tokarbaw. Parameters
// after mode and text: the kind (`LV`, "ALLE" every kind), the order
// (`Auft_Nr`) and the multi-selection flag; a pattern with any number of
// parameters. The box getctrlAlle ("Alle Festpreise anzeigen ", ticked when
// setting LVanzeigen is "1") lists every kind of every order. A single hit
// moves the caller's focus one field back (Shift+Tab).
class Festpreisauswahl : public frmauswahl {
    Q_OBJECT
public:
    getkontroll *getctrlAlle = nullptr;
    bool Init() override;
    int ListboxFuellen() override;

protected:
    Festpreisauswahl(const QString &name, const QString &titel, bool verzeichnis);
    void einzelTreffer() override;

private:
    bool m_verzeichnis;
};

// The catalogue items: karb_nr, name, unit, unit price, offer and offer item,
// kind; the checkbox hidden. Result: karb_nr (10).
class tokarbaw : public Festpreisauswahl {
    Q_OBJECT
public:
    tokarbaw();
};

// The directory entries: the item key (order number, "-", position), the
// name and the order's text; ticking or unticking the box refills the list.
// Result: the item key at 20 characters.
class toleveaw : public Festpreisauswahl {
    Q_OBJECT
public:
    toleveaw();

protected:
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Textbausteine" over the caller's session (it opens no tables of
// its own): the modules of the group that the caller left in ToAwKey (which
// it empties), "ANGEBOT" when none. Result: teba_nr (10).
class totextaw : public frmauswahl {
    Q_OBJECT
public:
    totextaw();
    bool Init() override;
    int ListboxFuellen() override;

private:
    std::shared_ptr<vz::db::Session> m_sitzung; // the caller's
    QString m_gruppe;
};

// Enters every member of this module in the table of forms.
void stammAuswahlAnmelden();
