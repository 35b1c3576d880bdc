#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QHash>
#include <QString>

class getcbofirm;
class getkontroll;

// The selection lists of persons: the person list, the staff-rate list and
// the older person list that answers the form's value. Entered in the table
// of forms by personalAuswahlAnmelden().


// "Auswahl Personen": the persons by number (modes 1, 3) or by name (2, 4),
// the works choice "Betrieb" (STANDARD, ALLE, every works) and the box
// "ausgeschiedene Personen " (persons who left before today are listed only
// when it is ticked); a change of either refills the list. Mode 1 matches the
// number, mode 2 surname and first name joined by a blank. Parameters: the
// multi-selection flag, the mode and the search text ("*" when not passed).
// ToAwKey is emptied as it opens; the result is the 10-character numbers of
// the chosen rows in list order.
class topersawneu : public frmauswahl {
    Q_OBJECT
public:
    topersawneu();

    getcbofirm *getcboFirm = nullptr;
    getkontroll *chkAusgeschieden = nullptr;
    // The works choice, padded to 10.
    QString firm_nr;

    bool Init() override;

private:
    bool m_offen = false;
};

// "Auswahl Verrechnungssätze Personen": the hourly rates (lobe type 1) of
// the standard (blank person) and of the persons of the works choice, each
// with its valid-from date. Result: the person number (10) and the date as
// yyyymmdd, 18 characters, of the chosen row. An empty search text in modes
// 1 and 2 lists the standard rates first and then the persons' rates (later
// refills the persons' alone); "STANDARD" the standard rates alone; any other
// text matches the number (mode 1) or the name's beginning (mode 2); modes 3
// and 4 list every person's rates and select the row of the passed key.
// Persons who left are listed. Parameters as the person list's.
class tolobeaw : public frmauswahl {
    Q_OBJECT
public:
    tolobeaw();

    getcbofirm *getcboFirm = nullptr;
    QString firm_nr;

    bool Init() override;
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int n) const override;
    QString zeilenErgebnis(int zeile) const override;

private:
    QString m_muster; // the pattern as the fill uses it ("STANDARD*" turns into "*")
    bool m_offen = false;
};

// "Auswahl-Personen": surname and first name in the plain list, by surname
// and first name, several rows; the works choice as the person list's, but
// "STANDARD" after the works list of the user's record (`gluser.rechtefirm`),
// preset from setting `AuswahlPersonenVorgabe`. Its value: the 10-character
// numbers of the chosen rows; "" after Abbrechen. No mode, no message.
class topersaw : public frmauswahl {
    Q_OBJECT
public:
    topersaw();

    getcbofirm *getcboFirm = nullptr;
    QString firm_nr;

    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;

private:
    bool m_offen = false;
};

namespace vz::personal {
vz::kl::Auswahlbeschreibung pegpAuswahl(); // topegpaw: person groups
vz::kl::Auswahlbeschreibung logpAuswahl(); // tologpawneu: rate groups
} // namespace vz::personal

class getoption;

// "Auswahl Personen-Teams": the staff teams with the number and name of
// their vehicle team (blank without one); mode 1 and 3 match the number,
// mode 2 the beginning of the name; one row.
class totepeawneu : public frmauswahl {
    Q_OBJECT
public:
    totepeawneu();
    int ListboxFuellen() override;

protected:
    QHash<QString, QString> m_fahrzeugteams; // team_nr trimmed -> name
};

// "Auswahl PersonenTeams": the staff teams in the plain list (widths from
// setting `ColumnsToTepeAw`), in the order of the option group "Sortiert
// nach" ("Bezeichnung", "Nummer"; at opening "Nummer" in modes 1 and 3); a
// click on an option refills. Opens with no row selected unless a row's key
// equals the passed text in modes 3 and 4.
class totepeaw : public totepeawneu {
    Q_OBJECT
public:
    totepeaw();
    getoption *optSortierung = nullptr;

    bool Init() override;
    void Weiter() override;

protected:
    bool schluesselOrdnung() const override;
    int startZeile(int n) const override;

private:
    bool m_offen = false;
};

// Enters every member of this module in the table of forms.
void personalAuswahlAnmelden();
