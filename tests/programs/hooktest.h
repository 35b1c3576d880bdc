#pragma once

// Hook programs for the tests of the hook runner: shell scripts written into
// a folder, and the test binary itself under a hook's name, which then plays
// the role named by VAZIDO_HOOK_ROLLE on the exchange file (see
// test_glhook.cpp): it writes its arguments into VAZIDO_HOOK_AUSGABE and
// changes the exchange as the role says.

#include "platform/db/cursor.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMap>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace vz::test {

// The time values as the dictionary declares them.
inline const char *const kHookZeitwert = R"(
table zeitwert
kind shared
field pers_nr      C 10
field datum        D
field auft_nr      C 30
field zkto_nr      C 10
field wert         N 12 2
field status       N 2 0
field schutz       N 1 0
field kst3_nr      C 20
field betrag       N 10 2
field text         C 100
field in_rb        N 1 0
tag zeitwert_1     pers_nr+DTOS(datum)+auft_nr+zkto_nr
tag zeitwert_3     pers_nr+zkto_nr+DTOS(datum)
end
)";

// An installation folder as the working folder for the life of the object,
// with its hook folder "fxp", where the condition programs are found; the
// folder before is the working folder again afterwards.
class HookInstallation {
public:
    HookInstallation() : m_vorher(QDir::currentPath())
    {
        QDir().mkpath(fxp());
        QDir::setCurrent(m_ordner.path());
    }
    ~HookInstallation() { QDir::setCurrent(m_vorher); }
    HookInstallation(const HookInstallation &) = delete;
    HookInstallation &operator=(const HookInstallation &) = delete;
    QString fxp() const { return m_ordner.file(QStringLiteral("fxp")); }

private:
    TempDir m_ordner;
    QString m_vorher;
};

// A script `name` in `ordner` with the body given after "#!/bin/sh".
inline QString hookSkript(const QString &ordner, const QString &name, const QByteArray &rumpf)
{
    const QString pfad = ordner + u'/' + name;
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write("#!/bin/sh\n" + rumpf + "\n");
        f.close();
    }
    ::chmod(QFile::encodeName(pfad).constData(), 0755);
    return pfad;
}

// A script `name` in `ordner` that writes its arguments, one a line, into
// `ausgabe` (which appears whole, once the program has run).
inline QString argumentSkript(const QString &ordner, const QString &name, const QString &ausgabe)
{
    const QByteArray aus = QFile::encodeName(ausgabe);
    return hookSkript(ordner, name, "printf '%s\\n' \"$@\" > \"" + aus + ".tmp\"; mv \"" + aus + ".tmp\" \"" + aus + "\"");
}

// Waits (bounded) for the file a program started without waiting writes.
inline bool aufDateiWarten(const QString &pfad)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(pfad) && t.elapsed() < 30000)
        QThread::msleep(20);
    return QFileInfo::exists(pfad);
}

// The test binary under the name `name` in `ordner`.
inline QString hookProgramm(const QString &ordner, const QString &name)
{
    const QString pfad = ordner + u'/' + name;
    QFile::link(QCoreApplication::applicationFilePath(), pfad);
    return pfad;
}

// Sets the role the test binary plays as a hook for its lifetime.
class HookRolle {
public:
    HookRolle(const QString &rolle, const QString &ausgabe)
    {
        qputenv("VAZIDO_HOOK_ROLLE", rolle.toUtf8());
        qputenv("VAZIDO_HOOK_AUSGABE", QFile::encodeName(ausgabe));
    }
    ~HookRolle()
    {
        qunsetenv("VAZIDO_HOOK_ROLLE");
        qunsetenv("VAZIDO_HOOK_AUSGABE");
    }
    HookRolle(const HookRolle &) = delete;
    HookRolle &operator=(const HookRolle &) = delete;
};

// The lines a hook wrote (its arguments, one a line).
inline QStringList hookAusgabe(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The values of a person's day in a cursor of the time values (an empty
// person: every person's), by account.
inline QMap<QString, double> hookTag(db::Cursor &c, const QString &person, const QDate &tag)
{
    QMap<QString, double> out;
    for (db::Status s = c.first(); s.ok() && !c.eof(); s = c.skip()) {
        if ((person.isEmpty() || c.value(QStringLiteral("pers_nr")).toString().trimmed() == person)
            && c.value(QStringLiteral("datum")).toDate() == tag)
            out.insert(c.value(QStringLiteral("zkto_nr")).toString().trimmed(), c.value(QStringLiteral("wert")).toDouble());
    }
    return out;
}

} // namespace vz::test
