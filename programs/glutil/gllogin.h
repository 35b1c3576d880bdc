#pragma once

#include "platform/db/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The login: who works with a program and with which rights. The outcome is
// written into the settings object: `kennwort` (the user id as entered),
// `passwort`, `user_nr`, the user's personal data, the three rights strings,
// the works and office lists, the staff number and the user's memo
// `gluser.mini`.
//
// Passwords. `gluser.passwort` (set by the administrator, compared without
// regard to case) holds a salted one-way hash of the trimmed password in
// upper case (glPasswortHash); `gluser.pwkrypt` (the user's own password of
// the strict mode, setting `pwkrypt` "1", compared exactly) a salted hash of
// the trimmed password as typed (glPwkryptHash). Rows of older installations
// may still hold `passwort` in the clear and `pwkrypt` scrambled with
// glCrypt; such rows log in, and the login that gets past the password test
// writes the hash form of both in their place, in one transaction (a hash is
// told apart by its "$argon2" beginning, which neither older form can have).
//
// The entered password stays in setting `passwort` for the program's run
// only: the business-year switch logs in again with it, and a program of the
// system started by this one receives it on a channel only that program can
// read (gluebergabe.h). It is never shown, written to a file or logged. A
// login step that ends with nobody logged in empties it.
//
// The built-in administrator: settings `standardkennwort` and
// `standardpasswort`, no built-in value. `standardpasswort` holds a salted
// hash written by the installer, or the plain value of an older
// installation. The pair counts only when both settings are set; it has no
// row in `gluser`, rights 254 times "9" in each string, and "*" as `user_nr`,
// `user_firm_nr` and `rechteaemt`.

// What differs between the programs that log in.
struct LoginProgramm {
    // The running program's name as `glprog` knows it ("VR_START",
    // "VR_PLANUNG"); see glLaufendesProgramm().
    QString name;
    // The automatic login compares the account name with `gluser.netlogin`
    // without regard to case (main program) or exactly (planning program).
    bool netloginOhneGrossKlein = false;
    // `user_firm_nr` and `rechteaemt` from the user's works and office lists.
    bool listen = true;
    // `user_pers_nr` from the user's staff number (planning program).
    bool persNr = false;
    // An empty `mwst` after the user's memo becomes "0" and nine blanks.
    bool mwstVorbesetzen = false;
    // Setting `eingeloggt` becomes true once the login step is over.
    bool eingeloggtSetzen = false;
    // With `listen`: `rechteaemt` from the office list as well (false: only
    // `user_firm_nr` from the works list).
    bool aemter = true;
    // The built-in administrator gets "*" as `rechteaemt` too (false: the
    // setting keeps its value).
    bool adminAemter = true;
    // How the automatic login (setting `autologin` "1") finds the user by the
    // account name: in `gluser.netlogin` (see netloginOhneGrossKlein), as
    // `gluser.user_nr` (the name trimmed, in upper case and cut to the 10
    // characters of the field, compared exactly), or not at all.
    enum class Konto { Netlogin, UserNr, Keine };
    Konto konto = Konto::Netlogin;

    // The main and system program (class projektapplikation).
    static LoginProgramm haupt(const QString &name);
    // The planning program.
    static LoginProgramm planung(const QString &name = QStringLiteral("VR_PLANUNG"));
};

// The running executable's file name without folder and extension, in upper
// case.
QString glLaufendesProgramm();

// The name of the account this program runs under, the name the automatic
// login looks for in `gluser.netlogin`. It is the operating system's name of
// the process's user, never an environment variable, which anybody starting
// the program could set to another user's name.
QString glKontoName();

// ---- passwords ---------------------------------------------------------------

// The stored form of a password set by the administrator: the salted hash of
// the trimmed text in upper case.
QString glPasswortHash(const QString &passwort);
// The stored form of a user's own password (strict mode): the salted hash of
// the trimmed text as typed.
QString glPwkryptHash(const QString &passwort);

// Whether `eingabe` is the password the stored `gluser.passwort` holds:
// without regard to case, blanks at either end aside; a hash is verified, a
// clear value of an older row compared. An empty stored value never matches.
bool glPasswortPasst(const QString &gespeichert, const QString &eingabe);
// Whether `eingabe` is the password the stored `gluser.pwkrypt` holds:
// exactly, blanks at either end aside; a hash is verified, a value scrambled
// with glCrypt compared with the entry scrambled the same way.
bool glPwkryptPasst(const QString &gespeichert, const QString &eingabe);

// Whether a user id and password are the built-in administrator's pair: both
// settings set, the user id equal to `standardkennwort` and the password to
// `standardpasswort` (all trimmed, compared exactly; a hash is verified).
bool glStandardAdmin(const QString &kennwort, const QString &passwort);
// Gives the settings the built-in administrator's rights (`rechteaemt` "*"
// only with `aemter`).
void glStandardAdminRechte(bool aemter = true);

// The rules for a new personal password (strict mode), on the trimmed text:
// at least 6 characters (else the message " Mindestlänge Passwort  6
// Stellen. " with a CR), and an upper-case letter (A to Z, Ä, Ö, Ü), a
// lower-case letter (a to z, ä, ö, ü), a digit and a special character (any
// other character); a missing class is named in the notice "Das Passwort muss
// Grossbuchstaben, Kleinbuchstaben, Ziffern und Sonderzeichen enthalten!".
bool glPasswortRegeln(const QString &pcText);

// ---- the user table ----------------------------------------------------------

// What the login and the login form read of a user.
struct GlUser {
    QString user_nr;
    QString passwort;
    QString pwkrypt;
    bool deaktiv = false;
};

// The `gluser` row whose `user_nr` equals `user_nr` exactly (blanks at either
// end aside); no value when there is none. A read that fails gives the error.
vz::db::Result<std::optional<GlUser>> glUserLesen(vz::db::Session &session, const QString &user_nr);

// Stores a user's own new password (the trimmed text) in the hash form in
// `pwkrypt` at once, in a transaction of its own. Also turns a clear
// `passwort` of an older row into its hash form.
vz::db::Status glPwkryptSpeichern(vz::db::Session &session, const QString &user_nr, const QString &neu);

// ---- the login ---------------------------------------------------------------

// login() of the application classes. Works on settings `kennwort` and
// `passwort`: the administrator's pair gets the administrator's rights and
// answers false; an empty user id (or an empty password unless the user was
// identified by the account name) answers false silently; then the user's
// row ("Falsches Kennwort!"), the password ("Falsches Passwort!"), the
// deactivation ("Benutzer wurde als deaktiv gekennzeichnet!"), the user's data
// and rights and memo copied into the settings, and the program right
// ("Sie haben keine Berechtigung für diesen Programmteil !"). True when the
// user is accepted.
bool glLogin(vz::db::Session &session, const LoginProgramm &programm);

// What the program that started this one handed over: a user id and, on the
// channel, a password (empty when its user was logged in by the account name).
struct LoginUebergabe {
    QString kennwort;
    QString passwort;
};

// How the login step finds its user.
struct LoginStart {
    std::optional<LoginUebergabe> uebergabe;
    // The account name for the automatic login (setting `autologin` "1").
    QString kontoName;
    // Opens the login form, which writes `kennwort` and `passwort` (or empties
    // `kennwort` when the user cancels).
    std::function<void()> formular;
};

// The login step of the start: setting `keinpasswort` "1" (the built-in
// administrator without a check), the handed-over user id and password, the
// automatic login by the account name, then the login form, again and again
// until a user is accepted or the form leaves `kennwort` empty. A refused
// handed-over or automatic login ends the step with nobody. True when a user
// (or the administrator) is logged in.
bool glLoginSchritt(vz::db::Session &session, const LoginProgramm &programm, const LoginStart &start);

// Whether the logged-in user was identified by the account name (his password
// is then not tested, also when glLogin runs again later, at the year switch).
bool glAnmeldungPerKonto();
// Forgets how the user was identified (a new login step does this first).
void glAnmeldungVergessen();
