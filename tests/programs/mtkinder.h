#pragma once

// Child processes for the tests of writers that run at once on several
// workstations: the test binary started again with VAZIDO_MT_CHILD naming a
// role. A test file registers its role (MtKindRolle); in the child the role
// opens the parent's data folder (mtKindSitzung), waits for the common start
// and does its work; the parent starts the children and waits for them
// (mtKinderLaufen). A role prints "fertig" when it is done.

#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbengine.h"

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

// In a child: a session on the parent's data folder, once all children may
// begin; nullptr when the database does not open.
inline std::shared_ptr<db::Session> mtKindSitzung()
{
    auto db = db::Database::open(EngineFolder::engineConfig(
        qEnvironmentVariable("VAZIDO_MT_CHILD_ENGINE") == QLatin1String("postgres") ? db::Engine::Postgres
                                                                                    : db::Engine::Sqlite,
        qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER")));
    if (!db)
        return nullptr;
    auto s = db::Session::create(*db);
    if (!s)
        return nullptr;
    QElapsedTimer warten;
    warten.start();
    while (!QFile::exists(qEnvironmentVariable("VAZIDO_MT_CHILD_START")) && warten.elapsed() < 60000)
        QThread::msleep(2);
    return *s;
}

// In a child: a workstation of its own for the object's life - the scripted
// interaction, the settings, and a session on the parent's data folder
// (mtKindSitzung) that waits long for locks (the tests assert the outcome,
// not speed) and is the current one; `sitzung` is empty when the database
// does not open.
struct MtKindArbeitsplatz {
    vz::ui::ScriptedInteraction ui;
    projektumgebung env;
    std::shared_ptr<db::Session> sitzung;

    MtKindArbeitsplatz()
    {
        ui.install();
        setProjektUmgebung(&env);
        // the log files go to the data folder, as the parent's
        env.set(QStringLiteral("setpath"), qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER") + QLatin1Char('/'));
        sitzung = mtKindSitzung();
        if (sitzung) {
            sitzung->settings().lockWaitMs = 5 * 60 * 1000;
            db::setCurrentSession(sitzung);
        }
    }
    ~MtKindArbeitsplatz()
    {
        db::setCurrentSession(nullptr);
        setProjektUmgebung(nullptr);
    }
};

// In a child: its number, from 1.
inline int mtKindNummer()
{
    return qEnvironmentVariableIntValue("VAZIDO_MT_CHILD_PROC");
}

// Plays the role `name` in a child: what the role prints goes into the
// child's output file, its result is the exit status.
class MtKindRolle : public ::testing::Environment {
public:
    MtKindRolle(QString name, std::function<int(QTextStream &)> rolle) : m_name(std::move(name)), m_rolle(std::move(rolle))
    {
    }
    void SetUp() override
    {
        if (qEnvironmentVariable("VAZIDO_MT_CHILD") != m_name)
            return;
        int code = 3;
        {
            QFile file(qEnvironmentVariable("VAZIDO_MT_CHILD_OUT"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = m_rolle(out);
                out.flush();
            }
        }
        ::_exit(code);
    }

private:
    QString m_name;
    std::function<int(QTextStream &)> m_rolle;
};

// In the parent: a child in the role on the data folder, started; it
// begins once the file `start` exists and writes what it prints to `aus`.
inline std::unique_ptr<QProcess> mtKindProzess(const QString &rolle, int nummer, db::Engine engine,
                                               const EngineFolder &folder, const QString &start, const QString &aus)
{
    auto proc = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("VAZIDO_MT_CHILD"), rolle);
    e.insert(QStringLiteral("VAZIDO_MT_CHILD_ENGINE"),
             engine == db::Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    e.insert(QStringLiteral("VAZIDO_MT_CHILD_FOLDER"), folder.folder());
    e.insert(QStringLiteral("VAZIDO_MT_CHILD_OUT"), aus);
    e.insert(QStringLiteral("VAZIDO_MT_CHILD_PROC"), QString::number(nummer));
    e.insert(QStringLiteral("VAZIDO_MT_CHILD_START"), start);
    proc->setProcessEnvironment(e);
    proc->setStandardOutputFile(QProcess::nullDevice());
    proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MtZeit.EmptyTimes")});
    return proc;
}

// In the parent: starts `anzahl` children in the role on the data folder,
// lets them begin together and waits for them; each must end with status 0
// after printing "fertig".
inline void mtKinderLaufen(const QString &rolle, int anzahl, db::Engine engine, const EngineFolder &folder)
{
    std::vector<std::unique_ptr<QProcess>> kinder;
    QStringList ausgaben;
    const QString start = folder.dir().file(QStringLiteral("start-%1").arg(rolle));
    for (int p = 0; p < anzahl; ++p) {
        const QString aus = folder.dir().file(QStringLiteral("%1-%2.txt").arg(rolle).arg(p));
        ausgaben.append(aus);
        auto proc = mtKindProzess(rolle, p + 1, engine, folder, start, aus);
        ASSERT_TRUE(proc->waitForStarted(60000));
        kinder.push_back(std::move(proc));
    }
    QThread::msleep(300); // the children open their databases
    {
        QFile f(start);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (auto &p : kinder) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    for (const QString &aus : ausgaben) {
        QFile f(aus);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("fertig\n"));
    }
}

} // namespace vz::test
