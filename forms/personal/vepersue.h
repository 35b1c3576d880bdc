#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

class cmdbutton;
class cmddrucken;
class cmdexcel;
class cmdhelp;
class druckenregr;
class getdatumkalenderwtag;
class getkontroll;
class lbsizer;
class olelistbox;
class olescheduler;
class personalscheduler;
class QTabWidget;
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form vepersue, "Personenübersicht": the hub of the staff records.
//
// The person panel getOrgForm (suchenorgform: "Standard" at the start, the
// user's works) fills the cursor curPersonen; the free-text search narrows it.
// The list on the page "Personen" has one row per person of the cursor and 14
// cells, for the overview date (getDatum, today at the start; "<", "Heute",
// ">"): short day status ("OK" blank), birthday picture, number, "name1,
// name2", both balances in hours, vacation entitlement, taken, planned and
// remaining, the special day of the day plan, long day status ("in Ordnung"
// blank), works and wage group. Persons who left before today are listed only
// with "ausgeschiedene Personen" (light red); "Abweichungen anzeigen" marks a
// status other than 0 red and makes a double click open the day book instead
// of the person card. Sort column, direction and selection survive a rebuild.
//
// The shortcut menu (right click, "Menü") opens every staff form by name
// (aktion), for the current row of the active page; print and spreadsheet of
// the list as shown (uebersichtdrucken), the reports of the report group
// "PERSONAL" (druckenRegr). The second page is the scheduler page
// (personalscheduler), which follows every fill and sort of the list. The
// overview writes no table.
class vepersue : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(int nAnz MEMBER nAnz)

public:
    // The list's cells.
    enum Zelle {
        ZStatusKurz = 1,
        ZGeburtstag,
        ZNummer,
        ZName,
        ZSaldo,
        ZSaldo2,
        ZUrlaubAnspruch,
        ZUrlaubGenommen,
        ZUrlaubGeplant,
        ZUrlaubRest,
        ZSondertag,
        ZStatusLang,
        ZBetrieb,
        ZLohngruppe
    };
    // The actions of the shortcut menu, by their numbers.
    enum Aktion {
        AMonatsuebersicht = 1,
        ABearbeiten = 2,
        AKopieren = 3,
        ANeu = 4,
        AUrlaub = 5,
        AZeitmodelle = 6,
        ABereitschaft = 7,
        AVorverarbeitung = 8,
        AVerrechnungssaetze = 9,
        AKalkulation = 10,
        AArbeitskleidung = 12,
        ATagesuebersicht = 13,
        AUrlaubsanspruch = 11,
        ATermin = 16
    };

    explicit vepersue(QWidget *parent = nullptr);
    ~vepersue() override;

    // The running program's code ("VR_START", "VR_PLANUNG"); the actions 9 to
    // 11 exist in the main program only (vz::kl::setProgrammcode, shared with
    // the vehicle overview). Default: glLaufendesProgramm().
    static void setProgrammcode(std::function<QString()> code);

    // Rows added by the last build.
    int nAnz = 0;

    vz::kl::filterpanel *getOrgForm = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    getdatumkalenderwtag *getDatum = nullptr;
    cmdbutton *butKorrektur = nullptr;
    cmdbutton *Cmdbutton2 = nullptr;
    cmdbutton *Cmdbutton3 = nullptr;
    getkontroll *getctrlAusgeschiedene = nullptr;
    getkontroll *getctrlABW = nullptr;
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    // The scheduler page on Page2 (made in Init, on the form's session).
    personalscheduler *planSeite = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;
    cmddrucken *Cmddrucken1 = nullptr;
    cmdexcel *Cmdexcel1 = nullptr;
    lbsizer *Lbsizer1 = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    bool Init() override;
    void firstShown() override;

    // The overview date.
    QDate datum() const;
    // Sets the overview date and rebuilds the list.
    void setDatum(const QDate &d);

    // Builds the list from curPersonen for the overview date.
    Q_INVOKABLE bool listboxfuellen();
    // The list after the free-text search narrowed the cursor.
    Q_INVOKABLE void rechercheFuellen();
    // The dispatcher: action `nummer`, 0 shows the shortcut menu first.
    Q_INVOKABLE void aktion(int nummer = 0);
    // "R" the print preview of the list, "E" the spreadsheet file; false when
    // nothing was put out.
    Q_INVOKABLE bool uebersichtdrucken(const QString &art);
    bool uebersichtdrucken() override;

    // The special-day text of a day plan from the descriptions of the kinds of
    // its two halves (empty: none): both empty, none; equal, the description;
    // otherwise both trimmed joined by " // ", and the whole trimmed.
    static QString sondertagText(const QString &bez1, const QString &bez2);
    // The bars of the shortcut menu.
    static QList<std::pair<QString, int>> menuebalken();

private:
    // The panel's fill followed by the list (not during the free-text
    // search's own rebuild).
    bool personenFuellen();
    void datumGeaendert();
    // The scheduler while its page is shown, else none.
    olescheduler *aktiverPlan() const;
    // The current row of the active page with its person's number and name;
    // -1 none.
    int aktuelleZeile(QString *nummer, QString *name) const;
    // curDrucken from the rows of the list; false when it cannot be built.
    bool druckcursorBauen();

    QDate m_gebautFuer;
    bool m_ausRecherche = false;
    // The user sorted the list by a column header.
    bool m_sortiert = false;
};

// Enters the staff overview and the clothing list in the table of forms.
void personaluebersichtAnmelden();
