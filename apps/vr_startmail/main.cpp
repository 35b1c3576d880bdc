// The start program of the mail service program. It installs the screen
// services, creates the application object projektapplikationmail and hands
// control to its Do, which reads the settings (KORVA.INI of the working
// folder, or Korva.ini of the chosen tenant's folder), opens the database,
// shows the mail start mask and the standard toolbar, logs the user in (with
// setting `autologin` "1" by the name of the account the program runs under,
// as user id), runs the main menu STARTMAIL, opens the mail service form and
// runs the program until it is left. Started by another program of the
// system, it receives the user id and the tenant folder as its two arguments
// and the password on its standard input.
//
// Exit code: 0 after a normal run, 1 when the start was refused or nobody
// logged in.
#include "anwendung/projektapplikationmail.h"
#include "anwendung/startprogramm.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<StartUebergabe> uebergabe = glUebergabeLesen(app.arguments().mid(1));

    hauptfenster w;
    Bildschirmdienste dienste(w);
    cExe = QStringLiteral("VR_STARTMAIL");
    nMaskeSleep = 0.2;
    return programmLaufen<projektapplikationmail>(w, dienste, QStringLiteral("HAUPT"), uebergabe);
}
