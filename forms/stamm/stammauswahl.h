#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QHash>
#include <QString>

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

// Enters every member of this module in the table of forms.
void stammAuswahlAnmelden();
