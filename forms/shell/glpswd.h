#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vz::db {
class Database;
class Session;
}

// Form glpswd (form object "frmKennworteingabe", caption "Passworteingabe"):
// the login form. Modal, centred, without close box and without minimise and
// maximise buttons; it needs no logged-in user and tests no program right.
// "Weiter" writes the entries to settings `kennwort` and `passwort` and
// closes; "Abbrechen" empties `kennwort` and closes; Escape closes without
// touching `kennwort`. A field is left with Enter or Tab.
//
// Classic mode (setting `pwkrypt` not "1"): user id and password, each up to
// 10 characters and upper case; leaving the password presses "Weiter".
//
// Strict mode (`pwkrypt` "1"): the password keeps its case (up to 15
// characters, bold); the status line, the new password and its repetition and
// the button "Passwort ändern" are shown. Leaving the user id looks the user
// up; leaving the password tests it: a user without his own password
// (`gluser.pwkrypt` empty) must choose one once his current password is right
// (`pwneupflicht` 1), and a user who asked to change his (2) may do so once
// his own password is right; the new one must follow the rules (glPasswortRegeln)
// and is stored in hash form at once. The form opens its own data session on
// the database given.
class glpswd : public frmbasisform {
    Q_OBJECT

public:
    explicit glpswd(std::shared_ptr<vz::db::Database> db = {}, QWidget *parent = nullptr);
    ~glpswd() override;

    // Nobody is logged in yet: no right to test, full access.
    bool vorlauf() override;
    // The form opens its own session on the database given, not a data
    // environment.
    bool datenumgebungOeffnen() override { return true; }
    // Empties the entries; the cursor in the user id.
    bool Init() override;
    void firstShown() override;

    bool streng() const { return m_streng; }

    void Weiter();
    void Abbrechen();
    // "Passwort ändern": switches on the change of the own password.
    void PasswortAendern();
    // Whether a new password follows the rules (with their messages).
    bool checkpw(const QString &pcText);
    // "NEU" prepares the form for a due new password, "UPD" for a change.
    void maskeinit(const QString &pcWas);

    // Leaving the fields (Enter or Tab). False when the cursor stays or the
    // form placed it itself.
    bool KennwortVerlassen();
    bool PasswortVerlassen();
    bool PwNeuVerlassen();
    bool PwNeuWdhVerlassen();

    // 0 normal login, 1 a new password is due, 2 the user asked to change it.
    int pwneupflicht = 0;

    QLabel *labBenutzer = nullptr;
    QLineEdit *getKennwort = nullptr;
    QLabel *labPasswort = nullptr;
    QLineEdit *getPasswort = nullptr;
    QPushButton *butWeiter = nullptr;
    QPushButton *butAbbrechen = nullptr;
    QLabel *labStatus = nullptr;
    QLabel *labPwNeu = nullptr;
    QLineEdit *getPwNeu = nullptr;
    QLabel *labWiederholung = nullptr;
    QLineEdit *getPwNeuWdh = nullptr;
    QPushButton *CmdPwkrypt = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void status(const QString &text);
    void neueFelder(bool an);
    // The verification that enabled the new-password fields no longer holds.
    void pruefungVerwerfen();
    vz::db::Session *session();

    std::shared_ptr<vz::db::Database> m_db;
    std::shared_ptr<vz::db::Session> m_session;
    bool m_streng = false;
    // The user whose current password was tested right and who may now store
    // a new one; empty when none.
    QString m_geprueft;
};

// Runs the login form through the form runner.
void glpswdAnzeigen(std::shared_ptr<vz::db::Database> db);
