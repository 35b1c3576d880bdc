#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

#include <functional>

class box3d;
class cmdbutton;
class cmddreipunkt;
class geteingabefeld;
class getcombobox;
class getkontroll;
class gettext10;
class gettext20;
class gettext30;
class labaendernneu;
class labfuehrungstext;
class labrahmentext;
class olelistbox;
namespace vz::kl {
class filterpanel;
}

namespace vz::kl {
class suchenfeld;
}

// Form stuserue, caption "Benutzerverwaltung": the users of the system
// (table gluser) with their login id, password, staff link, contact data,
// attachment folder and deactivation mark. It creates users (also as a copy
// of another user's rights), deletes a user or hands all of his records over
// to another user and then deletes him, resets the personal passwords of the
// marked users, and opens the rights, deputy and parameter forms, which work
// on the gluser row this form stands on.
//
// Its own set of open tables (read-only with the read right of `stuserue`):
// gluser, pers, firm, abam, glprog, glregr and the tables whose records name
// a user (auftkopf, auftplan, auft, bestkopf, liefkopf, teli, rechkonr); the
// working cursor curUser holds the rows of the list.
//
// Passwords are stored only as salted hashes (glPasswortHash of the upper-case
// text); the password field never shows what is stored, and saving an existing
// user with an empty password field keeps his password.
//
// Handing a user's records over to another user, and deleting him, is one
// transaction: when any of the tables cannot be written, nothing of it stays
// written and the user stays as he was.
class stuserue : public frmbasisform {
    Q_OBJECT

public:
    explicit stuserue(QWidget *parent = nullptr);
    ~stuserue() override;

    bool Init() override;

    // ---- the form's methods
    // Fills the list from curUser; the row index selected before is selected
    // again.
    Q_INVOKABLE void listboxfuellen();
    // Shows the selected user (mode "B").
    void maskefuellen();
    // New user (mode "N").
    void userneu();
    // Empties the fields.
    void maskeloeschen();
    // Checks and saves; false when a check failed or the table refused.
    bool userspeichern();
    // The checks before a save, with their messages.
    bool testen();
    // Deletes the selected user, or hands his records to the user chosen in
    // the replacement list and deletes him.
    void userloeschen();

    // ---- the buttons
    void bearbeiten();
    void neu();
    void kopieren();
    void speichern();
    void loeschen();
    void rechte();
    void vertreter();
    void parameter();
    void passwortZuruecksetzen();

    // "N" new user or copy, "B" a user shown, "" after a save.
    QString cModus;
    // The rights fields of the user last shown, kept for a copy.
    QString rechteprog, rechtefunk, rechteausw, rechteabam, rechtefirm;

    // ---- controls
    olelistbox *oleListbox = nullptr;
    vz::kl::filterpanel *suchenUser = nullptr;
    box3d *boxStammdaten = nullptr;
    labrahmentext *labStammdaten = nullptr;
    gettext10 *getUser_nr = nullptr;
    gettext10 *getPasswort = nullptr;
    gettext30 *getNetlogin = nullptr;
    vz::kl::suchenfeld *suchenPers = nullptr;
    gettext20 *getAnrede = nullptr;
    gettext30 *getName1 = nullptr;
    gettext30 *getName2 = nullptr;
    gettext20 *getZimmer = nullptr;
    gettext20 *getTel1 = nullptr;
    gettext20 *getTel2 = nullptr;
    gettext20 *getFax = nullptr;
    geteingabefeld *getEmail = nullptr;
    geteingabefeld *getAnlapfad = nullptr;
    cmddreipunkt *butAnlapfad = nullptr;
    getkontroll *chkDeaktiv = nullptr;
    getkontroll *chkVorjahre = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butKopieren = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butLoeschen = nullptr;
    getcombobox *cboErsetzen = nullptr;
    cmdbutton *butRechte = nullptr;
    cmdbutton *butVertreter = nullptr;
    cmdbutton *butParameter = nullptr;
    cmdbutton *butPasswort = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    labfuehrungstext *labNurLesen = nullptr;
    labaendernneu *labAendernNeu = nullptr;

    // Fills the replacement list from gluser.
    void ersetzenFuellen();

    // The folder picker of "...": answers the chosen folder, "" when none was
    // chosen. Default: the system's folder dialog; tests install their own.
    using Ordnerwahl = std::function<QString(QWidget *eltern, const QString &start)>;
    static void setOrdnerwahl(Ordnerwahl wahl);

    // The tables this form writes, in the order a hand-over writes them: the
    // six tables whose records name a user, then gluser.
    std::optional<QStringList> updateTables() const override;

private:
    bool vollzugriff() const { return nStatus == 2; }
    void knoepfeSchalten(bool benutzerGezeigt);
    void modusSetzen(const QString &modus, const QString &label);
    void folgeformOeffnen(const QString &name);
    void nachSpeichernAnzeigen(bool neuerBenutzer);
    QString listeText(int zeile, int spalte) const;
    bool aufBenutzerStellen(const QString &user_nr);
    void personUebernehmen();
    void ordnerWaehlen();
};

// Enters the user administration into the table of forms (vz::kl::oeffneForm),
// opened without arguments.
void stuserueAnmelden();
