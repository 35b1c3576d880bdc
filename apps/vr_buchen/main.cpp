// The start program of the booking program. It installs the screen services,
// creates the application object projektapplikationbuchen and hands control
// to its Do, which reads the settings (KORVA.INI of the working folder, or
// Korva.ini of the chosen tenant's folder), opens the database, shows the
// booking start mask and the standard toolbar, logs the user in, runs the
// main menu START_BUCHEN, opens the quick entry form and runs the program
// until it is left. Started by another program of the system, it receives the
// user id and the tenant folder as its two arguments and the password on its
// standard input.
//
// Exit code: 0 after a normal run, 1 when the start was refused or nobody
// logged in.
#include "anwendung/projektapplikationbuchen.h"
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
    cExe = QStringLiteral("VR_BUCHEN");
    nMaskeSleep = 0.2;
    return programmLaufen<projektapplikationbuchen>(w, dienste, QStringLiteral("HAUPT"), uebergabe);
}
