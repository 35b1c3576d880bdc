#pragma once

// Child processes of the running test program that do one thing at the same
// moment (two workstations saving at once). The parent starts each child as
// this executable with a gtest filter whose tests the child never reaches (a
// global test environment of the test file does the child's work and ends
// the process), and with the variables <praefix>_KIND "1", _SIGNAL (a folder
// shared by all), _PROZESS (1, 2, ...) and _AUSGABE (the child's output file)
// beside `weitere`. Each child, once ready, calls kindBereitUndWarten; when all
// are ready the parent gives the signal; it answers what each child wrote.

#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vz::test {

// In the child: reports ready and waits (at most a minute) for the signal.
inline void kindBereitUndWarten(const QString &praefix)
{
    const QString ordner = qEnvironmentVariable(qPrintable(praefix + QStringLiteral("_SIGNAL")));
    QFile(ordner + QStringLiteral("/bereit") + qEnvironmentVariable(qPrintable(praefix + QStringLiteral("_PROZESS"))))
        .open(QIODevice::WriteOnly);
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(ordner + QStringLiteral("/los")) && uhr.elapsed() < 60000)
        QThread::msleep(1);
}

// In the parent: runs `anzahl` children at once and answers their outputs in
// the order of their numbers (fewer after a failure, which is reported).
inline QStringList gleichzeitigLaufen(const QString &praefix, int anzahl, const QString &filter,
                                      const QProcessEnvironment &weitere)
{
    TempDir signal;
    std::vector<std::unique_ptr<QProcess>> kinder;
    for (int i = 1; i <= anzahl; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(weitere);
        e.insert(praefix + QStringLiteral("_KIND"), QStringLiteral("1"));
        e.insert(praefix + QStringLiteral("_SIGNAL"), signal.path());
        e.insert(praefix + QStringLiteral("_PROZESS"), QString::number(i));
        e.insert(praefix + QStringLiteral("_AUSGABE"), signal.path() + QStringLiteral("/aus") + QString::number(i));
        p->setProcessEnvironment(e);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        if (!p->waitForStarted(60000)) {
            ADD_FAILURE() << "child " << i << " did not start";
            return {};
        }
        kinder.push_back(std::move(p));
    }
    const auto alleBereit = [&] {
        for (int i = 1; i <= anzahl; ++i)
            if (!QFile::exists(signal.path() + QStringLiteral("/bereit") + QString::number(i)))
                return false;
        return true;
    };
    QElapsedTimer uhr;
    uhr.start();
    while (!alleBereit() && uhr.elapsed() < 60000)
        QThread::msleep(2);
    QFile(signal.path() + QStringLiteral("/los")).open(QIODevice::WriteOnly);
    QStringList ausgaben;
    for (int i = 0; i < anzahl; ++i) {
        if (!kinder[i]->waitForFinished(120000)) {
            ADD_FAILURE() << "child " << i + 1 << " did not end";
            return ausgaben;
        }
        EXPECT_EQ(kinder[i]->exitCode(), 0) << "child " << i + 1;
        QFile f(signal.path() + QStringLiteral("/aus") + QString::number(i + 1));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "child " << i + 1 << " wrote nothing";
            return ausgaben;
        }
        ausgaben.append(QString::fromUtf8(f.readAll()));
    }
    return ausgaben;
}

} // namespace vz::test
