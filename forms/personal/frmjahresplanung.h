#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class cmdbutton;
class cmdhelp;
class getdatumkalender;
class getspnjahr;
class jahresraster;

namespace vz::kl {
class suchenfeld;
}

// The opening parameters of a year calendar, as a caller passes them
// (pcPers_nr, plNeu, pdDatum, pdDatumBis): no arguments at all give no person,
// plNeu false and both dates today; a missing or empty end date is the start
// date; a missing or empty start date is today.
struct JahresplanungAufruf {
    QString pcPers_nr;
    bool plNeu = false;
    QDate pdDatum;
    QDate pdDatumBis;

    static JahresplanungAufruf aus(const QVariantList &argumente);
};

// What a member of the year calendar is: the settings the frame works with.
struct Jahresplanungsart {
    QString formklasse;    // "Planungurlaub"
    QString caption;       // "Planung Urlaub"
    QString programmname;  // the module name and key of the program right ("befzpers")
    QString hilfedokument; // "06_PlanungUrlaub.pdf", in the folder docs
    // The personal-data log's texts of "Buchen" and "Löschen" (the dates
    // follow: "dd.MM.yyyy - dd.MM.yyyy").
    QString logBuchen;
    QString logLoeschen;
    // "\<Löschen" shown (false: hidden and disabled).
    bool loeschen = true;
    // "Löschen" runs the common checks of "Buchen" first (false: none).
    bool loeschenPrueft = true;
    // A successful "Löschen" sets the result true.
    bool loeschenSetztErgebnis = true;
    // The programs (glLaufendesProgramm: "VR_BUCHEN", "VR_PLANUNG",
    // "VR_PERSINF") in which a user linked to a staff record cannot change the
    // person: the lookup's controls are disabled.
    QStringList personGesperrtIn;
    // The given person is looked up in Init (true) or once the form is shown.
    bool personInInit = true;
    // The 372 fixed cells (zsontag) show only "Fe" on a holiday, and a click
    // on a mark selects (VonBisClick); false: the half-day calendar, whose
    // marks are text over the cells ("Fe" drawn over "Sa"/"So") that let the
    // mouse through to the grid, and whose halves the member paints.
    bool festeZellen = true;
    // plNeu true disables the person text and its search button (the
    // fixed-cell members).
    bool neuSperrtPerson = true;
};

// The frame of the person year calendars (form on frmstammdaten): one person's
// year as the grid jahresraster (12 month rows by 31 day columns), the year
// spinner, the person lookup, the range in two date fields, "Buchen",
// "Löschen", "Verlassen" and the help button. The frame owns opening with the
// parameters, the marks of a year (KalenderZeigen), the redraw rules of the
// spinner, the person lookup and finden, the range from the mouse
// (VonBisDatum), the common checks and the frame of a planning run, leaving,
// help, the read-only right and the person lock. A member adds what is planned
// through the hooks below: its loading in finden (personLaden), its own checks
// (eigenePruefungen), its plan display (planZeigen: the member's
// UrlaubZeigen/ArbeitszeitZeigen) and its writing and removal (planSchreiben),
// which calls the member's GUI-free unit in programs/personaltag.
//
// A planning run ("Buchen"; "Löschen" likewise unless the member says it runs
// no checks): no person ("Sie müssen eine Person auswählen !", focus on the
// person text), the member's checks, the range rule of ptKalenderBereichPruefen
// ("Bitte überprüfen Sie die Datumsfelder!", focus on the from date); then the
// buttons are disabled, the member writes and commits; only when it did, the
// personal-data log gets its line (logText), cReturn becomes true; then the
// plan is drawn again for the spinner's year (also after a failure: from the
// stored rows), the buttons are enabled again and the focus goes to the
// person text.
//
// Opening: the year spinner, the marks and the plan all take the start date's
// year. Leaving with "Verlassen" sets cReturn true; Escape and the close box
// leave it as it is; both save pending changes without asking
// (geaendertspeichern) and stay open when that save fails.
class frmjahresplanung : public frmstammdaten {
    Q_OBJECT
    Q_PROPERTY(int VonBisClick MEMBER VonBisClick)
    Q_PROPERTY(bool cReturn MEMBER cReturn)

public:
    frmjahresplanung(const Jahresplanungsart &art, const JahresplanungAufruf &aufruf, QWidget *parent = nullptr);
    ~frmjahresplanung() override;

    const Jahresplanungsart &art() const { return m_art; }

    // A cursor object of the form's tables (a member's constructor appends
    // its own or makes one of the frame's writable, table-buffered); `quelle`
    // names the table when the alias differs.
    static vz::db::CursorObject tabellenobjekt(const QString &name, const QString &tag, bool schreibbar = false,
                                               const QString &quelle = {});

    // ---- properties
    bool cReturn = false;
    QString cPers_nr;    // the person shown (10 characters; blank: none)
    QDate dDatum;        // start date given at opening
    QDate dDatumBis;     // end date given at opening
    bool lNeu = false;   // the caller fixed the person
    QString cZkto_Saldo; // the person's balance account (10 characters)
    int VonBisClick = 0; // which end a click on a mark sets next (fixed cells)
    QList<QDate> mdZkal; // the holidays of the shown year
    QString cprogrammname;

    // ---- controls
    vz::kl::suchenfeld *getPers_Nr = nullptr;
    getspnjahr *getSpnJahr = nullptr;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    jahresraster *raster = nullptr;
    cmdbutton *Command1 = nullptr; // "\<Buchen"
    cmdbutton *Command2 = nullptr; // "\<Löschen"
    cmdbutton *butVerlassen = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    // The range of the date fields (an empty or unreadable field: an invalid date).
    QDate vonDatum() const;
    QDate bisDatum() const;
    // The spinner's year.
    int jahr() const;
    // The person's names as the log takes them: name1 and name2 trimmed, ",".
    QString logName() const { return m_logName; }

    // ---- the frame's methods
    bool Init() override;
    void firstShown() override;
    // The weekend and holiday marks of a year (holidays from zkal).
    Q_INVOKABLE void KalenderZeigen(int pnJahr);
    // The from (1) or to (2) date from a point of the grid in form
    // coordinates; nothing outside the label rows and columns; an empty date
    // for a day the month lacks.
    Q_INVOKABLE void VonBisDatum(int pnX, int pnY, int pnVonBis);
    // Loads cPers_nr (false after "Person konnte nicht gefunden werden!").
    Q_INVOKABLE bool finden();
    // Marks and plan of the spinner's year.
    void neuZeichnen();
    // "\<Buchen" and "\<Löschen": the planning run (true when the member wrote).
    Q_INVOKABLE virtual bool Buchen();
    Q_INVOKABLE virtual bool PlanLoeschen();
    // "\<Verlassen": cReturn true, then the base's Verlassen.
    Q_INVOKABLE bool VerlassenKlick();
    // Saves pending changes without a question (the save's success; true
    // without changes).
    bool geaendertspeichern(bool plAusWhenValid = false) override;
    // Help: the member's document, or its missing-document message.
    Q_INVOKABLE void Hilfe();
    void Unload() override;

protected:
    // ---- what a member adds (each default does nothing and answers true)
    // The member's loading of the found person in finden, before the date
    // fields are enabled and the plan is drawn.
    virtual bool personLaden() { return true; }
    // The member's own checks of a run (between the person and the range
    // check): false after the member showed its message and set the focus.
    virtual bool eigenePruefungen(bool /*loeschen*/) { return true; }
    // The plan display (UrlaubZeigen / ArbeitszeitZeigen): clears the plan
    // drawn before and paints the person's plan of the year. Empty person:
    // only clears.
    virtual void planZeigen(const QString & /*pcPers_nr*/, int /*pnJahr*/) {}
    // Writes the plan of the range ("Buchen", or "Löschen" with loeschen
    // true) through the member's unit, in one transaction; true once it
    // committed. On false the member has reported the failure and nothing
    // of the run is stored; the frame then only redraws.
    virtual bool planSchreiben(const QDate & /*von*/, const QDate & /*bis*/, bool /*loeschen*/) { return false; }
    // The personal-data log's text of a committed run: the member's log text,
    // the from date, " - ", the to date (dd.MM.yyyy).
    virtual QString logText(const QDate &von, const QDate &bis, bool loeschen) const;
    // Whether the date fields are enabled once a person is found (the
    // vacation calendar's person-information program says no).
    virtual bool datumsfelderFreigeben() const { return true; }
    // Whether the writing buttons may be used (the read-only right says no).
    virtual bool schreibenErlaubt() const;

    // The focus on the person text.
    void personFokus();

private:
    void aufbauen();
    void personVorbesetzen();
    void personLookupSperren();
    bool personGewaehlt(int pnModus);
    bool pruefen(bool loeschen);
    bool lauf(bool loeschen);
    void knoepfeFreigeben(bool frei);
    void jahrBetreten();
    void jahrVerlassen();
    void jahrGeschritten();

    Jahresplanungsart m_art;
    JahresplanungAufruf m_aufruf;
    QString m_logName;
    int m_jahrBeimBetreten = 0;
    bool m_imLauf = false;
};

// Enters a member in the table of forms: opened by name with the caller's
// arguments (JahresplanungAufruf), modally, it answers cReturn, so callers of
// oeffneFormWert reload their view on true. F is built from a
// JahresplanungAufruf.
template <class F>
void jahresplanungAnmelden(const QString &name)
{
    vz::kl::formMitWertAnmelden(name, [](const QVariantList &argumente) {
        F form(JahresplanungAufruf::aus(argumente));
        vz::ui::formRunner().runModal(form);
        return QVariant(form.cReturn);
    });
}
