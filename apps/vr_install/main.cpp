// Creates a local installation in the given folder: KORVA.INI (readable by its
// owner only) with a random administrator id and password, and the data folder
// with its embedded SQLite database (every table of the dictionary and the
// installation record). The password is printed once and stored only as a
// salted hash. When the database cannot be created, nothing of the
// installation stays.
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/db/database.h"
#include "programs/dictionary/vazidodictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    if (argc != 2) {
        err << "Aufruf: vazido_install <Installationsordner>" << Qt::endl;
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString iniPath = root.filePath(QStringLiteral("KORVA.INI"));
    if (QFile::exists(iniPath)) {
        err << iniPath << " ist bereits vorhanden." << Qt::endl;
        return 1;
    }
    const QString dataFolder = root.filePath(QStringLiteral("dat"));
    const QString dbFile = QDir(dataFolder).filePath(vz::db::sqliteFileName());
    if (QFile::exists(dbFile)) {
        err << dbFile << " ist bereits vorhanden." << Qt::endl;
        return 1;
    }
    if (!root.mkpath(QStringLiteral("dat"))) {
        err << "Der Ordner " << root.filePath(QStringLiteral("dat")) << " kann nicht angelegt werden." << Qt::endl;
        return 1;
    }

    const QString id = QStringLiteral("ADM") + vz::randomPassword(5).toUpper();
    // the login form takes a password of up to ten characters, upper case
    const QString password = vz::randomPassword(10).toUpper();
    const QString hash = vz::hashPassword(password);

    QString ini;
    ini += QStringLiteral("[Vazido]\r\n");
    ini += QStringLiteral("; lokale Installation mit eingebetteter Datenbank\r\n");
    ini += QStringLiteral("setpath=dat\\\r\n");
    ini += QStringLiteral("datenpfad=.\\\r\n");
    ini += QStringLiteral("standardkennwort=") + id + QStringLiteral("\r\n");
    ini += QStringLiteral("standardpasswort=") + hash + QStringLiteral("\r\n");

    QFile f(iniPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(vz::toCp1252(ini)) < 0 || !f.flush()) {
        err << "Die Datei " << iniPath << " kann nicht geschrieben werden." << Qt::endl;
        f.remove();
        return 1;
    }
    f.close();

    QString failure;
    {
        vz::db::DatabaseConfig config;
        config.engine = vz::db::Engine::Sqlite;
        config.dataFolder = dataFolder;
        auto db = vz::db::Database::open(config, vz::db::OpenMode::Create);
        if (!db)
            failure = db.error().text;
        else if (const vz::db::Status s = vazidoCreateDatabase(**db); !s)
            failure = s.error().text;
    }
    if (!failure.isEmpty()) {
        err << "Die Datenbank kann nicht angelegt werden: " << failure << Qt::endl;
        // the file was not there before: what the failed creation left goes
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(dbFile + suffix);
        QFile::remove(iniPath);
        return 1;
    }

    out << "Lokale Installation angelegt in " << root.absolutePath() << Qt::endl;
    out << "Administrator: " << id << Qt::endl;
    out << "Kennwort (wird nur jetzt angezeigt): " << password << Qt::endl;
    return 0;
}
