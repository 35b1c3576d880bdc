#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class cmdbutton;
class getcombobox;
class getdatumkalender;
class getkontroll;
class labfuehrungstext;

namespace vz::ui {
class Terminplaner;
}

// The print panels of the overviews.

// The reports of the form's report group (its `regrkey`): the catalogue
// entries of that group shown in the catalogue (`glrepo.anzeigen`), by number,
// in the combo (only the name visible, the value the report number) and in
// the cursor `curRegr` of the form's tables. A user whose report-group right
// (`glregr.byte` of the group in `rechteausw`) is "0" or blank, or whose form
// names no group of `glregr`, finds the whole panel disabled. "Drucken" starts
// the chosen report through the report start (`ToRepoKey`: the group padded
// to 10, the report number of 6) with the key of the form's selected row in
// `ToAwKey` while "Einzeln" is ticked; both transfer values are empty
// afterwards, and the list of the form's first page gets the focus back when
// that page is the one shown.
class druckenregr : public QWidget {
    Q_OBJECT
public:
    explicit druckenregr(QWidget *parent = nullptr);

    // The key of the row selected in the form's list, asked when "Drucken" is
    // pressed; the form sets it (none: the report gets no key).
    std::function<QString()> ckey;

    getkontroll *getctrlEinzel = nullptr;
    getcombobox *getcboglRegr = nullptr;
    cmdbutton *butDrucken = nullptr;

    // Reads the reports and the right (also at the first show, when the form
    // has opened its tables by then).
    void Init();
    // The click of "Drucken".
    void drucken();

private:
    QString regrkey() const;
};

// Prints the form's scheduler widget (`schedulename`: its path of object
// names on the form, as "Pageframe1.Page2.olescheduler1") for the days from
// `getDatumVon` to `getDatumBis`, titled `ckopfzeile` and `cdetailzeile`, or
// "Ausdruck" and "Übersicht" when `ckopfzeile` is empty; the widget shows its
// former period again afterwards. Without a `schedulename` the panel is
// disabled.
class druckschedulervonbis : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString schedulename READ schedulename WRITE setSchedulename)
    Q_PROPERTY(QString ckopfzeile MEMBER ckopfzeile)
    Q_PROPERTY(QString cdetailzeile MEMBER cdetailzeile)
public:
    explicit druckschedulervonbis(QWidget *parent = nullptr);

    QString schedulename() const { return m_schedulename; }
    void setSchedulename(const QString &name);
    QString ckopfzeile;
    QString cdetailzeile;

    getdatumkalender *getDatumVon = nullptr;
    getdatumkalender *getDatumBis = nullptr;
    labfuehrungstext *labBis = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;

    // The scheduler widget `schedulename` names (nullptr when the form has
    // none there).
    vz::ui::Terminplaner *terminplaner() const;
    // The click of "Drucken": "Sie müssen einen Zeitraum einstellen!" while a
    // date is empty (the focus goes into the from date); true when printed.
    bool drucken();

private:
    QString m_schedulename;
};
