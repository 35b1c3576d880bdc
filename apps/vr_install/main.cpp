// Creates a local installation in the given folder (lokaleInstallationAnlegen,
// programs/dictionary/lokaleinstallation.h): the data folder with its embedded
// SQLite database, the lists folder with the report layouts the program
// carries, then KORVA.INI (readable by its owner only) with a random
// administrator id and password. The password is printed once and stored only
// as a salted hash. A failed run leaves nothing of the installation; a run
// that was stopped before it completed is finished by the next one.
//
// Exit code: 0 when installed, 1 when refused or failed, 2 on a wrong call.
#include "programs/dictionary/lokaleinstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    if (argc != 2) {
        err << "Aufruf: vazido_install <Installationsordner>" << Qt::endl;
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const LokaleInstallation inst = lokaleInstallationAnlegen(ordner, [&](const LokaleInstallation &neu) {
        out << "Lokale Installation angelegt in " << QDir(ordner).absolutePath() << Qt::endl;
        out << "Administrator: " << neu.kennung << Qt::endl;
        out << "Kennwort (wird nur jetzt angezeigt): " << neu.passwort << Qt::endl;
        return out.status() == QTextStream::Ok;
    });
    if (!inst.fehler.isEmpty()) {
        err << inst.fehler << Qt::endl;
        return 1;
    }
    return 0;
}
