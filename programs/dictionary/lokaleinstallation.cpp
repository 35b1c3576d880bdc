#include "programs/dictionary/lokaleinstallation.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "programs/dictionary/listen.h"
#include "programs/dictionary/vazidodictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

constexpr QFileDevice::Permissions kNurEigentuemer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOrdnerNurEigentuemer = kNurEigentuemer | QFileDevice::ExeOwner;

// The database file and the files SQLite keeps beside it.
QStringList datenbankDateien(const QString &datei)
{
    return {datei, datei + QStringLiteral("-wal"), datei + QStringLiteral("-shm"), datei + QStringLiteral("-journal")};
}

bool entfernen(const QStringList &dateien)
{
    bool alle = true;
    for (const QString &d : dateien)
        if (QFileInfo::exists(d) && !QFile::remove(d))
            alle = false;
    return alle;
}

// Makes the folder (its parents as needed) for its owner only.
bool ordnerAnlegen(const QString &pfad)
{
    const QFileInfo info(pfad);
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(info.absoluteFilePath(), kOrdnerNurEigentuemer);
}

// The line of setting `prgpfad`: the folder of the system's programs, which
// lie beside the installer. A folder the ini file cannot hold as it is (a
// character outside Windows-1252, a line break, a backslash, which the path
// rules read as a separator, blanks at either end) gets no line: an empty
// setting names the folder of the running program, which is the same.
QString programmordnerZeile()
{
    const QString ordner = QCoreApplication::applicationDirPath();
    bool verlustfrei = false;
    vz::toCp1252(ordner, &verlustfrei);
    if (ordner.isEmpty() || !verlustfrei || ordner != ordner.trimmed() || ordner.contains(u'\\')
        || ordner.contains(u'\r') || ordner.contains(u'\n'))
        return {};
    return QStringLiteral("prgpfad=") + ordner + QStringLiteral("/\r\n");
}

QByteArray iniText(const QString &kennung, const QString &hash)
{
    QString ini;
    ini += QStringLiteral("[Vazido]\r\n");
    ini += QStringLiteral("; lokale Installation mit eingebetteter Datenbank\r\n");
    ini += QStringLiteral("setpath=dat\\\r\n");
    ini += QStringLiteral("datenpfad=.\\\r\n");
    ini += programmordnerZeile();
    ini += QStringLiteral("standardkennwort=") + kennung + QStringLiteral("\r\n");
    ini += QStringLiteral("standardpasswort=") + hash + QStringLiteral("\r\n");
    return vz::toCp1252(ini);
}

// The lists folder "listen" (where the default of setting `listenpfad`,
// ".\listen\", finds it) with the shipped layouts it lacks; what the run made
// is noted, so that a failed run removes it again.
struct Listenanlage {
    QString ordner;
    bool neuerOrdner = false;
    QStringList dateien;
};

QString listenAnlegen(Listenanlage &anlage)
{
    if (!QFileInfo(anlage.ordner).isDir()) {
        if (!QDir().mkdir(anlage.ordner, kOrdnerNurEigentuemer))
            return QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(anlage.ordner);
        anlage.neuerOrdner = true;
    }
    const ListenErgaenzung ergaenzt = vazidoListenErgaenzen(anlage.ordner);
    anlage.dateien = ergaenzt.angelegt;
    return ergaenzt.fehler;
}

void listenEntfernen(const Listenanlage &anlage)
{
    for (const QString &datei : anlage.dateien)
        QFile::remove(QDir(anlage.ordner).filePath(datei));
    if (anlage.neuerOrdner)
        QDir().rmdir(anlage.ordner);
}

} // namespace

QString lokaleInstallationMarke()
{
    return QStringLiteral("vazido_install.unvollstaendig");
}

LokaleInstallation lokaleInstallationAnlegen(const QString &ordner,
                                             const std::function<bool(const LokaleInstallation &)> &bekanntgeben)
{
    LokaleInstallation ergebnis;
    const QString wurzel = QFileInfo(ordner).absoluteFilePath();
    const QDir root(wurzel);
    const bool neuerOrdner = !QFileInfo::exists(wurzel);
    if (neuerOrdner && !ordnerAnlegen(wurzel)) {
        ergebnis.fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(wurzel);
        return ergebnis;
    }

    const QString iniPfad = root.filePath(QStringLiteral("KORVA.INI"));
    const QString marke = root.filePath(lokaleInstallationMarke());
    const QString datenordner = root.filePath(QStringLiteral("dat"));
    const QString dbDatei = QDir(datenordner).filePath(vz::db::sqliteFileName());
    bool neuerDatenordner = false;
    Listenanlage listen;
    listen.ordner = root.filePath(QStringLiteral("listen"));
    [&] {
        QLockFile sperre(root.filePath(QStringLiteral("vazido_install.lock")));
        sperre.setStaleLockTime(0); // stale only when the process that holds it is gone
        if (!sperre.tryLock(0)) {
            ergebnis.fehler = sperre.error() == QLockFile::LockFailedError
                ? QStringLiteral("Im Ordner %1 läuft bereits eine Installation.").arg(wurzel)
                : QStringLiteral("Im Ordner %1 kann nicht geschrieben werden.").arg(wurzel);
            return;
        }

        // What this run made goes when it fails.
        const auto scheitern = [&](const QString &text) {
            entfernen(datenbankDateien(dbDatei) << iniPfad << marke);
            listenEntfernen(listen);
            if (neuerDatenordner)
                QDir().rmdir(datenordner);
            ergebnis = LokaleInstallation();
            ergebnis.fehler = text;
        };

        if (QFileInfo::exists(marke)) {
            // an earlier run stopped before it completed: what it made goes
            if (!entfernen(datenbankDateien(dbDatei) << iniPfad)) {
                ergebnis.fehler = QStringLiteral("Die unvollständige Installation in %1 lässt sich nicht entfernen.")
                                      .arg(wurzel);
                return;
            }
        } else {
            for (const QString &vorhanden : {iniPfad, dbDatei})
                if (QFileInfo::exists(vorhanden)) {
                    ergebnis.fehler = vorhanden + QStringLiteral(" ist bereits vorhanden.");
                    return;
                }
            QFile m(marke);
            if (!m.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                ergebnis.fehler = QStringLiteral("Im Ordner %1 kann nicht geschrieben werden.").arg(wurzel);
                return;
            }
        }

        if (!QFileInfo(datenordner).isDir()) {
            neuerDatenordner = true;
            if (!QDir().mkdir(datenordner, kOrdnerNurEigentuemer)) {
                neuerDatenordner = false;
                scheitern(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(datenordner));
                return;
            }
        }

        // The database: an empty file for the owner only, which SQLite takes
        // as a new database; the files it keeps beside it get the same rights.
        QString failure;
        {
            QFile leer(dbDatei);
            if (!leer.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !leer.setPermissions(kNurEigentuemer)) {
                failure = leer.errorString();
            } else {
                leer.close();
                vz::db::DatabaseConfig config;
                config.engine = vz::db::Engine::Sqlite;
                config.dataFolder = datenordner;
                auto db = vz::db::Database::open(config, vz::db::OpenMode::Existing);
                if (!db)
                    failure = db.error().text;
                else if (const vz::db::Status s =
                             vazidoCreateDatabase(**db, vazidoInstallationsZeilen(vz::Clock::today()));
                         !s)
                    failure = s.error().text;
            }
        }
        if (!failure.isEmpty()) {
            scheitern(QStringLiteral("Die Datenbank kann nicht angelegt werden: ") + failure);
            return;
        }
        vz::db::testHook("installation.datenbankAngelegt");

        if (const QString fehler = listenAnlegen(listen); !fehler.isEmpty()) {
            scheitern(QStringLiteral("Die Listen können nicht angelegt werden: ") + fehler);
            return;
        }

        // KORVA.INI last, whole or not at all
        ergebnis.kennung = QStringLiteral("ADM") + vz::randomPassword(5).toUpper();
        // the login form takes a password of up to ten characters, upper case
        ergebnis.passwort = vz::randomPassword(10).toUpper();
        const QByteArray ini = iniText(ergebnis.kennung, vz::hashPassword(ergebnis.passwort));
        QSaveFile f(iniPfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !f.setPermissions(kNurEigentuemer)
            || f.write(ini) != ini.size() || !f.commit()) {
            scheitern(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(iniPfad));
            return;
        }
        vz::db::testHook("installation.iniGeschrieben");

        if (bekanntgeben && !bekanntgeben(ergebnis)) {
            scheitern(QStringLiteral("Das Kennwort des Administrators kann nicht ausgegeben werden."));
            return;
        }
        if (!QFile::remove(marke))
            ergebnis.fehler =
                QStringLiteral("Die Datei %1 lässt sich nicht löschen; die Installation gilt als unvollständig.")
                    .arg(marke);
    }();
    // the lock file is gone with the lock: a folder made for a failed run goes too
    if (!ergebnis.fehler.isEmpty() && ergebnis.kennung.isEmpty() && neuerOrdner)
        QDir().rmdir(wurzel);
    return ergebnis;
}
