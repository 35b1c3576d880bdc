#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/austausch/schnittstellen.h"

class cmdbutton;
class gettext10;
class gettext50;
class gettext100;
class labfuehrungstext;
class olelistbox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// Form glimex, "Schnittstellen": the interface definitions of table imex. The
// left list holds every definition (number, kind, description); the one
// clicked fills the mask and the entry list on the right, which shows its
// record layout (programs/austausch/schnittstellen.h) with the start
// positions, the computed or declared record length and the separator; an
// entry whose expression holds unequal parentheses is red. "Neu" and
// "Kopieren" start a new definition (its layout text the seven-line header,
// edited before it is stored), "Speichern" stores the mask (the duplicate
// check runs on changes too), "Löschen" deletes after a question, "Bearbeiten"
// edits the layout text in glmemo, "Drucken" prints the entry list with the
// layout glimex. The program ("...") is chosen only below the base folder of
// setting DatenPfad. Program right GLIMEX.
class glimex : public frmbasisform {
    Q_OBJECT

public:
    explicit glimex(QWidget *parent = nullptr);

    bool Init() override;

    // The operations of the form.
    void listboxfuellen();
    void memo_lesen();
    void listimexfuellen();
    void anzeigen(int zeile);
    void neu();
    void kopieren();
    void speichern();
    void loeschen();
    void bearbeiten();
    void drucken();
    void programmWaehlen();
    void pfadWaehlen();

    // "", "Bearbeiten" or "Neu".
    QString imexmodus;

    olelistbox *lstImex = nullptr;     // the definitions
    olelistbox *lstEintraege = nullptr; // the entries of the shown layout
    gettext10 *getImexNr = nullptr;
    gettext50 *getBez = nullptr;
    QComboBox *cboTyp = nullptr;
    QComboBox *cboStartWo = nullptr;
    gettext50 *getProgramm = nullptr;
    gettext100 *getPfad = nullptr;
    gettext100 *getDatei = nullptr;
    QCheckBox *chkGeprueft = nullptr;
    QSpinBox *spnTage = nullptr;
    QLineEdit *sayNeudatum = nullptr;
    QLineEdit *sayUpddatum = nullptr;
    QLineEdit *saySatzart = nullptr;
    QLineEdit *sayDetailBez = nullptr;
    QLineEdit *sayBefehl = nullptr;
    QLineEdit *sayPosnr = nullptr;
    labfuehrungstext *labSatzlaenge = nullptr;
    labfuehrungstext *labTrennzeichen = nullptr;
    cmdbutton *cmdNeu = nullptr;
    cmdbutton *cmdKopieren = nullptr;
    cmdbutton *cmdSpeichern = nullptr;
    cmdbutton *cmdLoeschen = nullptr;
    cmdbutton *cmdBearbeiten = nullptr;
    cmdbutton *cmdDrucken = nullptr;
    cmdbutton *cmdProgramm = nullptr;
    cmdbutton *cmdPfad = nullptr;

    // The file and folder choices; tests put their own.
    using Dateiwahl = std::function<QString(QWidget *eltern, const QString &ordner)>;
    static void setProgrammwahl(Dateiwahl wahl);
    static void setOrdnerwahl(Dateiwahl wahl);

private:
    vz::austausch::Schnittstelle maske() const;
    void maskeLeeren();
    void detailZeigen(int zeile);
    qint64 gewaehlterSatz() const;

    qint64 m_satz = 0; // the record shown
    QString m_entwurf;  // the layout text of a new definition whose save was refused
    vz::austausch::Satzbeschreibung m_satzbeschreibung;
};

// Enters glimex in the table of forms.
void glimexAnmelden();
