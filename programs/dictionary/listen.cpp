/*
 * Serves report layouts embedded as a Qt resource and copies those a folder lacks into it. The
 * name list read from the resource decides what counts as shipped: reading, the name test and the
 * copying all go through it.
 */
#include "programs/dictionary/listen.h"

#include "platform/core/localpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

namespace {

const QString kResource = QStringLiteral(":/vazido/listen");

} // namespace

QStringList vazidoListen()
{
    static const QStringList namen = QDir(kResource).entryList({QStringLiteral("*.frx")}, QDir::Files, QDir::Name);
    return namen;
}

QByteArray vazidoListe(const QString &datei)
{
    // The match is exact in case, unlike in vazidoListeMitgeliefert, and a name with a folder part
    // matches no entry.
    if (!vazidoListen().contains(datei))
        return {};
    QFile f(kResource + u'/' + datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool vazidoListeMitgeliefert(const QString &name)
{
    // Blanks go before the extension is added: " STD_UEPERS " becomes "STD_UEPERS.frx" and matches
    // "std_uepers.frx".
    return vazidoListen().contains(name.trimmed() + QStringLiteral(".frx"), Qt::CaseInsensitive);
}

ListenErgaenzung vazidoListenErgaenzen(const QString &ordner)
{
    ListenErgaenzung ergebnis;
    const QDir dir(QFileInfo(ordner).absoluteFilePath());
    if (!QFileInfo(dir.path()).isDir()) {
        ergebnis.fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(dir.path());
        return ergebnis;
    }
    for (const QString &name : vazidoListen()) {
        const QString ziel = dir.filePath(name);
        if (QFileInfo::exists(vz::findExisting(ziel)))
            continue;
        // a temporary name of this run (created new, never taken over), with
        // the rights a new file of the user gets
        const QString zwischen = dir.filePath(QStringLiteral(".%1.%2.%3.tmp")
                                                  .arg(name)
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const QByteArray inhalt = vazidoListe(name);
        QFile neu(zwischen);
        if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            ergebnis.fehler = QStringLiteral("Die Liste %1 kann nicht geschrieben werden: %2").arg(ziel, neu.errorString());
            return ergebnis;
        }
        // The order matters: flush hands Qt's buffer to the system, fsync then forces it to disk,
        // and both need the file still open. The rename comes after, so the final name does not
        // appear before the content is stored.
        const bool geschrieben = neu.write(inhalt) == inhalt.size() && neu.flush() && ::fsync(neu.handle()) == 0;
        // Taken before close(), which resets the file's error.
        QString grund = neu.errorString();
        neu.close();
        // a rename never replaces a file: one made meanwhile stays
        if (!geschrieben || !neu.rename(ziel)) {
            // After a good write it was the rename that failed, so its message is the one to
            // report.
            if (geschrieben)
                grund = neu.errorString();
            QFile::remove(zwischen);
            // A target that exists now was made meanwhile; it is kept and not listed as written.
            if (geschrieben && QFileInfo::exists(ziel))
                continue;
            ergebnis.fehler = QStringLiteral("Die Liste %1 kann nicht geschrieben werden: %2").arg(ziel, grund);
            return ergebnis;
        }
        // lokaleInstallationAnlegen deletes the listed files when its run fails, so a layout that
        // was already there must not get in.
        ergebnis.angelegt.append(name);
    }
    return ergebnis;
}
