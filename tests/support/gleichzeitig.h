#pragma once

// Child processes of the running test program that do one thing at the same
// moment (two workstations saving at once). The parent starts each child as
// this executable with a gtest filter whose tests the child never reaches (a
// global test environment of the test file does the child's work and ends
// the process), and with the variables <praefix>_KIND "1", _SIGNAL (a folder
// shared by all), _PROZESS (1, 2, ...) and _AUSGABE (the child's output file)
// beside `weitere`. Each child, once ready, calls kindBereitUndWarten; when all
// are ready the parent gives the signal; it answers what each child wrote.

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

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

// In a child: waits (at most a minute) until child `prozess` reported ready,
// for a child whose part must begin after another's preparation.
inline void kindWartenAuf(const QString &praefix, int prozess)
{
    const QString datei = qEnvironmentVariable(qPrintable(praefix + QStringLiteral("_SIGNAL"))) + QStringLiteral("/bereit")
                          + QString::number(prozess);
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(datei) && uhr.elapsed() < 60000)
        QThread::msleep(1);
}

// The variables that name a test's database to its children (engine and data
// folder), and in the child the configuration that opens it.
inline QProcessEnvironment datenbankFuerKinder(const QString &praefix, db::Engine engine, const QString &ordner)
{
    QProcessEnvironment e;
    e.insert(praefix + QStringLiteral("_ENGINE"),
             engine == db::Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    e.insert(praefix + QStringLiteral("_ORDNER"), ordner);
    return e;
}

inline db::DatabaseConfig kindKonfiguration(const QString &praefix)
{
    db::DatabaseConfig c;
    c.engine = qEnvironmentVariable(qPrintable(praefix + QStringLiteral("_ENGINE"))) == QLatin1String("postgres")
        ? db::Engine::Postgres
        : db::Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable(qPrintable(praefix + QStringLiteral("_ORDNER")));
    if (c.engine == db::Engine::Postgres) {
        c.host = pgSocketDir().value_or(QString());
        c.databaseName = pgDatabaseName();
        c.userName = QStringLiteral("postgres");
    }
    return c;
}

// In a child: a session on the test's database (kindKonfiguration) whose
// lock waits last `lockWaitMs`; nullptr when it cannot be opened.
inline std::shared_ptr<db::Session> kindSitzung(const QString &praefix, int lockWaitMs)
{
    db::DatabaseConfig c = kindKonfiguration(praefix);
    c.lockWaitMs = lockWaitMs;
    auto datenbank = db::Database::open(c);
    if (!datenbank)
        return nullptr;
    auto sitzung = db::Session::create(*datenbank);
    return sitzung ? *sitzung : nullptr;
}

// The global test environment of a test file whose children do `arbeit`: in
// a child of `praefix` it runs the work with the child's output file and ends
// the process with its code; in the parent it does nothing.
class KindRolle : public ::testing::Environment {
public:
    KindRolle(QString praefix, std::function<int(QTextStream &)> arbeit)
        : m_praefix(std::move(praefix)), m_arbeit(std::move(arbeit))
    {
    }
    void SetUp() override
    {
        if (qEnvironmentVariable(qPrintable(m_praefix + QStringLiteral("_KIND"))).isEmpty())
            return;
        int code = 3;
        {
            QFile file(qEnvironmentVariable(qPrintable(m_praefix + QStringLiteral("_AUSGABE"))));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = m_arbeit(out);
                out.flush();
            }
        }
        ::_exit(code);
    }

private:
    QString m_praefix;
    std::function<int(QTextStream &)> m_arbeit;
};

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
