// The start program of the system program (program code VR_SYSTEM), which
// keeps the master data of the installation, the users and their rights and
// the system programs. It installs the screen services, creates the
// application object projektapplikationsystem and hands control to its Do,
// which reads the settings (KORVA.INI of the working folder, or Korva.ini of
// the chosen tenant's folder), opens and updates the database, shows the
// system start mask and the standard toolbar, logs the user in and runs the
// program until it is left. Started by the main program's entry
// "Einstellungen", it receives the user id and the tenant folder as its two
// arguments and the password on its standard input.
//
// Exit code: 0 after a normal run, 1 when the start was refused (ini file
// missing, database not usable or too old) or nobody logged in.
#include "anwendung/projektapplikationsystem.h"
#include "anwendung/startprogramm.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // what the program was handed by the one that started it (read first:
    // the channel is closed at once)
    const std::optional<StartUebergabe> uebergabe = glUebergabeLesen(app.arguments().mid(1));

    hauptfenster w;
    Bildschirmdienste dienste(w);
    cExe = QStringLiteral("VR_SYSTEM");
    nMaskeSleep = 0.2;
    return programmLaufen<projektapplikationsystem>(w, dienste, QStringLiteral("SYS"), uebergabe);
}
